/*
 * Asks for a table size with two spin boxes, and can be answered by a script in place of a user.
 * exec() runs the normal modal dialog unless DialogScript is active; then it records the current
 * sizes, takes the scripted answer and writes any sizes into the spin boxes. Callers read rows()
 * and cols() afterwards on either path.
 */
#include "qvexext/qvextableinsertdlg.h"

#include "scripting.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

QVEXTableInsertDlg::QVEXTableInsertDlg(QWidget* parent) : QDialog(parent)
{
  setObjectName(QStringLiteral("QVEXTableInsertDlg"));
  setWindowTitle(tr("Insert Table"));
  auto spin = [this](const QString& name) {
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(1, 100);
    box->setValue(2);
    return box;
  };
  m_rows = spin(QStringLiteral("rows"));
  m_cols = spin(QStringLiteral("cols"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QFormLayout(this);
  layout->addRow(tr("Rows:"), m_rows);
  layout->addRow(tr("Columns:"), m_cols);
  layout->addRow(buttons);
}

int QVEXTableInsertDlg::rows() const { return m_rows->value(); }

int QVEXTableInsertDlg::cols() const { return m_cols->value(); }

int QVEXTableInsertDlg::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QDialog::exec();
  platform::seams::DialogRecord record =
      qvexext::detail::makeRecord(QStringLiteral("table"), parentWidget(), windowTitle(),
                                  {QString::number(m_rows->value()), QString::number(m_cols->value())});
  const platform::seams::DialogAnswer answer = DialogScript::take(record, false);
  QVariant value = answer.value;
  if (answer.callback) {
    // The callback gets the dialog itself; an invalid return keeps the answer's own value.
    const QVariant replaced = answer.callback(this);
    if (replaced.isValid())
      value = replaced;
  }
  int result = QDialog::Rejected;
  // A map counts as acceptance, even an empty one, and an absent key leaves its box alone. The box
  // clamps to 1..100: rows 500 without cols gives 100 by 2 on a fresh dialog.
  if (value.typeId() == QMetaType::QVariantMap) {
    const QVariantMap size = value.toMap();
    if (size.contains(QStringLiteral("rows")))
      m_rows->setValue(size.value(QStringLiteral("rows")).toInt());
    if (size.contains(QStringLiteral("cols")))
      m_cols->setValue(size.value(QStringLiteral("cols")).toInt());
    result = QDialog::Accepted;
  } else if (value.toBool()) {
    result = QDialog::Accepted;
  }
  setResult(result);
  return result;
}
