#include "qvexext/qvexcodedialog.h"

#include "scripting.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

QVEXCodeDialog::QVEXCodeDialog(int options, QWidget* parent, const QStringList& extras) : QVEXDialog(parent)
{
  Q_UNUSED(options);
  Q_UNUSED(extras);
  setObjectName(QStringLiteral("codeDialog"));
  editor_ = new QPlainTextEdit(this);
  editor_->setObjectName(QStringLiteral("code"));
  editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(editor_);
  layout->addWidget(buttons);
  resize(640, 480);
}

QString QVEXCodeDialog::text() const { return editor_->toPlainText(); }

void QVEXCodeDialog::setText(const QString& text) { editor_->setPlainText(text); }

bool QVEXCodeDialog::prompt(QVEXCodeDialog& dialog, const QString& text, const QString& title, QString& out,
                            bool modal)
{
  Q_UNUSED(modal);
  dialog.setWindowTitle(title);
  dialog.setText(text);
  using platform::seams::DialogScript;
  if (DialogScript::isScripted()) {
    platform::seams::DialogRecord record =
        qvexext::detail::makeRecord(QStringLiteral("code"), dialog.parentWidget(), title, {text});
    record.helpKey = dialog.helpContexts().isEmpty() ? QString() : dialog.helpContexts().first().first;
    const QVariant value = DialogScript::take(record, false).value;
    if (value.typeId() == QMetaType::QString) {
      out = value.toString();
      return true;
    }
    if (value.typeId() == QMetaType::Bool && value.toBool()) {
      out = text;
      return true;
    }
    return false;
  }
  if (dialog.QDialog::exec() != QDialog::Accepted)
    return false;
  out = dialog.text();
  return true;
}
