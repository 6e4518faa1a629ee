/*
 * Edits a stored connection and keeps the workspace in step with its name. onTriggered fetches the
 * connection, moves it into the dialog for its type and takes the edited one back when the dialog
 * is accepted. The edited connection is stored first; if its name differs from the one the action
 * was built with, renameUsages then rewrites the recorded usages.
 */
#include "editnamedconnectionaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "namedconnectionfetch.h"
#include "objectcommandstate.h"
#include "swapnamedconnectionaction.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexdatabaseconnectiondlg.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexwebconnectiondlg.h"
#include "ui/param/model/namedconnection.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "vexuicore/safetextdocument.h"

EditNamedConnectionAction::EditNamedConnectionAction(DovDoc* document,
                                                     const QList<DovParameterOwnerEntry>& usages,
                                                     const QString& connectionName, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Edit Connection..."), QStringLiteral("CreateUserParameter"), parent),
      m_usages(usages), m_connectionName(connectionName), m_document(document)
{
  setToolTip(
      ui::core::plainToolTip(tr("Edit connection \"%1\"").replace(QLatin1String("%1"), connectionName)));
  setStatusTip(tr("Edit the settings of the connection"));
  updateState();
}

void EditNamedConnectionAction::updateState()
{
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked());
}

void EditNamedConnectionAction::onTriggered()
{
  std::unique_ptr<IVEXNamedConnection> connection = namedconnectionfetch::fetchOrExplain(m_connectionName);
  // Without a connection there is nothing to edit and the command ends.
  if (!connection)
    return;
  QWidget* window = DovApp::mainWindow();
  std::unique_ptr<IVEXNamedConnection> edited;
  // Sign-in connections are edited as web connections: their tokens and
  // client settings are values like any other.
  if (connection->type() == QLatin1String("database")) {
    // The format is needed to build the dialog and is read before the connection is moved away.
    const QString format = namedconnectionfetch::databaseFormatOf(*connection);
    if (format.isEmpty())
      return;
    QVEXDatabaseConnectionDlg dialog(format, window);
    // Ownership passes to the dialog, so the local pointer is null from here on and must not be
    // used again.
    dialog.setNamedConnection(std::move(connection), true);
    if (dialog.exec() != QDialog::Accepted)
      return;
    // Taken out while the dialog still exists, as it goes out of scope at the end of this block.
    edited = dialog.releaseConnection();
  } else {
    QVEXWebConnectionDlg dialog(window);
    dialog.connectionWidget()->setNamedConnection(std::move(connection), true);
    if (dialog.exec() != QDialog::Accepted)
      return;
    edited = dialog.connectionWidget()->releaseConnection();
  }
  if (!edited)
    return;
  try {
    // Stored before the usages are renamed: if this throws a WebServiceException, the rename is
    // skipped and the workspace keeps the old name.
    NamedConnectionMgr::instance()->updateNamedConnection(*edited, QString());
    if (edited->name() != m_connectionName)
      renameUsages(edited->name());
  } catch (const WebServiceException& e) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("Unable to update connection. Please try again."),
                              getWebServiceErrorMsg(e));
  }
}

void EditNamedConnectionAction::renameUsages(const QString& newName) const
{
  // Leaving early without usages keeps an empty step out of the history.
  if (!m_document || m_usages.isEmpty())
    return;
  // The usages follow the new name in one undo step, so that the workspace
  // never changes outside its history.
  auto* compound = new DovSuperDocCompoundOperation(DovApp::activeDocument() ? DovApp::activeDocument()
                                                                             : m_document->parent());
  for (const DovParameterOwnerEntry& usage : m_usages) {
    if (!usage.owner)
      continue;
    // The current value is both the recorded old value and the text in which the connection name
    // is substituted, so it is read just before the operation is built.
    const QString value = usage.owner->parameterValue(usage.parameterName, 0);
    compound->addOperation(new DovParameterEditOperation(
        usage.document ? usage.document : m_document, usage.owner, usage.parameterName, value,
        SwapNamedConnectionAction::substituteConnectionName(value, m_connectionName, newName), true));
  }
  // Executed once, after the loop has added an operation for each usage that has an owner.
  compound->execute(tr("Rename Connection '%0' to '%1'")
                        .replace(QLatin1String("%0"), m_connectionName)
                        .replace(QLatin1String("%1"), newName));
}
