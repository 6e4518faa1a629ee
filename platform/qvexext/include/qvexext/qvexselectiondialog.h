#pragma once
// Lets the user tick items of a list. Scripted kind "selection": the answer
// is the list of chosen items (or true to keep `selected`, false to cancel).

#include <QString>
#include <QStringList>

class QWidget;

bool QVEXSelectionDialog(const QStringList& items, const QStringList& selected, const QStringList& iconKeys,
                         const QString& title, bool singleSelection, bool showSelectAll, bool sorted,
                         bool allowEmpty, QStringList& result, QWidget* parent, const QString& helpKey = {},
                         const QString& extra = {});
bool QVEXSelectionDialog(const QStringList& items, const QString& title, QWidget* parent,
                         bool singleSelection, bool showSelectAll, bool sorted, bool allowEmpty);
