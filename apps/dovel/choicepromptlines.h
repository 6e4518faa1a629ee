#pragma once
// The definition lines of a one-choice prompt: the macro "CHOICEMAC" with
// the preselected value, its choice line over the encoded choices, and the
// further parameters the caller adds as ("DEFAULT_MACRO", "GUI") pairs.

#include <QPair>
#include <QString>
#include <QStringList>

// The choice macro's name.
const QString& choicePromptMacro();

// (lines, moreLines): the default lines first, the GUI lines second. An odd
// number of extra lines adds none of them.
QPair<QStringList, QStringList> choicePromptLines(const QString& prompt, const QStringList& choices,
                                                  const QString& value, const QStringList& extraLines);
