#include "qvexext/qvexpasswordpromptdialog.h"

#include "scripting.h"

#include <QGuiApplication>
#include <QInputDialog>

QString QVEXPasswordPromptDialog::password(const QString& prompt, QWidget* parent)
{
  using platform::seams::DialogScript;
  const QString title = QGuiApplication::applicationDisplayName();
  if (DialogScript::isScripted()) {
    // Only the prompt is recorded, never the answer.
    return DialogScript::take(
               qvexext::detail::makeRecord(QStringLiteral("password"), parent, title, {prompt}), QString())
        .value.toString();
  }
  bool ok = false;
  const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Password, QString(), &ok);
  return ok ? text : QString();
}
