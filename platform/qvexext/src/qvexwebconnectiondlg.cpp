/*
 * Hosts the web connection editor widget between OK and Cancel, and can run without a user. In
 * normal use exec() is the plain modal loop and the buttons end it. When dialogs are scripted,
 * exec() shows nothing: it records the call, takes an answer, feeds any fields in it to the widget
 * and returns the result itself.
 */
#include "qvexext/qvexwebconnectiondlg.h"

#include "scripting.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

QVEXWebConnectionDlg::QVEXWebConnectionDlg(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("QVEXWebConnectionDlg"));
  setWindowTitle(tr("Edit Web Connection"));
  m_widget = new QVEXWebConnectionWidget(this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_widget);
  layout->addWidget(buttons);
  resize(520, 400);
}

int QVEXWebConnectionDlg::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QDialog::exec();
  const platform::seams::DialogRecord record = qvexext::detail::makeRecord(
      QStringLiteral("connection"), parentWidget(), windowTitle(), {m_widget->connectionName()});
  const platform::seams::DialogAnswer answer = DialogScript::take(record, false);
  QVariant value = answer.value;
  // The callback gets the live dialog and may change it. An invalid return value leaves the
  // scripted answer in force.
  if (answer.callback) {
    const QVariant replaced = answer.callback(this);
    if (replaced.isValid())
      value = replaced;
  }
  int result = value.toBool() ? QDialog::Accepted : QDialog::Rejected;
  // A map means "fill in these fields and press OK". toBool() gives false for a map, so the result
  // is set to Accepted here, even for an empty map.
  if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash) {
    m_widget->applyFields(value.toMap());
    result = QDialog::Accepted;
  }
  // Neither accept() nor reject() ran on this path, so result() has to be brought in line by hand.
  setResult(result);
  return result;
}
