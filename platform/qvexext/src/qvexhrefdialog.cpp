#include "qvexext/qvexhrefdialog.h"

#include "scripting.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

QVEXHRefDialog::QVEXHRefDialog(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("QVEXHRefDialog"));
  setWindowTitle(tr("Insert Link"));
  m_href = new QLineEdit(this);
  m_href->setObjectName(QStringLiteral("href"));
  m_href->setPlaceholderText(QStringLiteral("https://"));
  m_display = new QLineEdit(this);
  m_display->setObjectName(QStringLiteral("display"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("Link:"), m_href);
  layout->addRow(tr("Text:"), m_display);
  layout->addRow(buttons);
}

void QVEXHRefDialog::sethref(const QString& href) { m_href->setText(href); }

void QVEXHRefDialog::setDisplayString(const QString& text) { m_display->setText(text); }

QString QVEXHRefDialog::href() const { return m_href->text().trimmed(); }

QString QVEXHRefDialog::displayString() const { return m_display->text(); }

int QVEXHRefDialog::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QDialog::exec();
  platform::seams::DialogRecord record = qvexext::detail::makeRecord(
      QStringLiteral("href"), parentWidget(), windowTitle(), {m_href->text(), m_display->text()});
  const platform::seams::DialogAnswer answer = DialogScript::take(record, false);
  QVariant value = answer.value;
  if (answer.callback) {
    const QVariant replaced = answer.callback(this);
    if (replaced.isValid())
      value = replaced;
  }
  if (value.typeId() == QMetaType::QVariantMap) {
    const QVariantMap fields = value.toMap();
    if (fields.contains(QStringLiteral("href")))
      sethref(fields.value(QStringLiteral("href")).toString());
    if (fields.contains(QStringLiteral("display")))
      setDisplayString(fields.value(QStringLiteral("display")).toString());
    setResult(QDialog::Accepted);
    return QDialog::Accepted;
  }
  const int result = value.toBool() ? QDialog::Accepted : QDialog::Rejected;
  setResult(result);
  return result;
}
