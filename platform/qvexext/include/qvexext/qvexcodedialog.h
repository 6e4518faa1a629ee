#pragma once
// A modal plain-text editor for code and header texts. prompt() shows the
// text under a title and hands back the edited text when accepted. Scripted
// runs record the kind "code" with the title and the text; a text answer is
// the edited text, true keeps the text, anything else cancels.

#include "qvexext/qvexdialog.h"

#include <QStringList>

class QPlainTextEdit;

class QVEXCodeDialog : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXCodeDialog(int options, QWidget* parent, const QStringList& extras = {});

  QString text() const;
  void setText(const QString& text);

  // Shows `text` titled `title`; on acceptance `out` gets the edited text.
  static bool prompt(QVEXCodeDialog& dialog, const QString& text, const QString& title, QString& out,
                     bool modal = true);

private:
  QPlainTextEdit* editor_;
};
