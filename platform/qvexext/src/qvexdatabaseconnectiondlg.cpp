/*
 * Wraps a connection editor widget in a dialog with OK, Cancel and Test. The connection is handed
 * to the widget, edited there and taken back with releaseConnection(). exec() can be answered by a
 * script, which may also fill in the fields. Testing looks up the stored record by name and
 * reports the result in a message box.
 */
#include "qvexext/qvexdatabaseconnectiondlg.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexwebconnectionwidget.h"
#include "scripting.h"

#include "ui/param/model/namedconnection.h"
#include "ui/param/model/namedconnectionmgr.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

QVEXDatabaseConnectionDlg::QVEXDatabaseConnectionDlg(const QString& format, QWidget* parent)
    : QDialog(parent), m_format(format)
{
  setObjectName(QStringLiteral("QVEXDatabaseConnectionDlg"));
  setWindowTitle(tr("Edit Database Connection"));
  m_widget = new QVEXWebConnectionWidget(this);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  QPushButton* test = buttons->addButton(tr("Test"), QDialogButtonBox::ActionRole);
  connect(test, &QPushButton::clicked, this, &QVEXDatabaseConnectionDlg::onTest);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_widget);
  layout->addWidget(buttons);
  resize(520, 400);
}

void QVEXDatabaseConnectionDlg::setNamedConnection(std::unique_ptr<IVEXNamedConnection> connection,
                                                   bool editable)
{
  // Ownership moves into the widget; the dialog keeps no pointer to the connection.
  m_widget->setNamedConnection(std::move(connection), editable);
}

std::unique_ptr<IVEXNamedConnection> QVEXDatabaseConnectionDlg::releaseConnection()
{
  return m_widget->releaseConnection();
}

int QVEXDatabaseConnectionDlg::exec()
{
  using platform::seams::DialogScript;
  if (!DialogScript::isScripted())
    return QDialog::exec();
  const platform::seams::DialogRecord record = qvexext::detail::makeRecord(
      QStringLiteral("connection"), parentWidget(), windowTitle(), {m_widget->connectionName(), m_format});
  const platform::seams::DialogAnswer answer = DialogScript::take(record, false);
  QVariant value = answer.value;
  if (answer.callback) {
    // The callback may work on the dialog directly; its return value counts only if valid.
    const QVariant replaced = answer.callback(this);
    if (replaced.isValid())
      value = replaced;
  }
  // A plain answer is read as yes or no. A map fills the fields and always accepts, even when it
  // is empty and toBool() gave false.
  int result = value.toBool() ? QDialog::Accepted : QDialog::Rejected;
  if (value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash) {
    m_widget->applyFields(value.toMap());
    result = QDialog::Accepted;
  }
  setResult(result);
  return result;
}

bool QVEXDatabaseConnectionDlg::onTest()
{
  const QString name = m_widget->connectionName();
  // No connection is ever opened: the fixture says how the server answers.
  const QJsonObject fixture = NamedConnectionMgr::instance()->record(name);
  // An empty record means the name is unknown. A record without "testError" gives an empty text,
  // which counts as success below.
  m_lastTestError = fixture.isEmpty() ? tr("No connection named '%1' is stored.").arg(name)
                                      : fixture.value(QStringLiteral("testError")).toString();
  if (m_lastTestError.isEmpty()) {
    QVEXMessageBox::showInformation(this, tr("Connection to '%1' succeeded.").arg(name), QString(),
                                    tr("Test Connection"));
    return true;
  }
  // The reason stays in m_lastTestError after the box is closed, until the next test overwrites
  // it.
  QVEXMessageBox::showError(this, tr("Connection to '%1' failed.").arg(name), m_lastTestError,
                            tr("Test Connection"));
  return false;
}
