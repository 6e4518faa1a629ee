/*
 * Replaces one named connection by another in the parameters that use it. The constructor splits
 * the usages into deployment parameters, which are only reported, and the rest, which can be
 * edited. A trigger warns about the first group, offers connections of the same kind and passes
 * the choice on, and the edits then run as one compound operation.
 */
#include "swapnamedconnectionaction.h"

#include "choicepromptlines.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovparametereditoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "objectcommandstate.h"
#include "runparameterdialog.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "ui/param/model/namedconnection.h"
#include "ui/param/model/namedconnectionmgr.h"
#include "vexuicore/safetextdocument.h"
#include "vexuicore/text.h"

#include <memory>

SwapNamedConnectionAction::SwapNamedConnectionAction(DovDoc* document,
                                                     const QList<DovParameterOwnerEntry>& usages,
                                                     bool database, const QString& connectionName,
                                                     QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Replace Connection..."), QStringLiteral("CreateUserParameter"),
                                  parent),
      m_database(database), m_connectionName(connectionName), m_document(document)
{
  GlobalParameterMgr* parameters = document ? document->globalParameterMgr() : nullptr;
  for (const DovParameterOwnerEntry& usage : usages) {
    // Without a document or a parameter manager no usage can be recognised as a deployment
    // parameter, so all of them land in the editable list.
    if (parameters && parameters->getParameterKind(usage.parameterName) == DeploymentParameterKind)
      m_deploymentParameters.append(usage.parameterName);
    else
      m_usages.append(usage);
  }
  setToolTip(
      ui::core::plainToolTip(tr("Replace connection \"%1\"").replace(QLatin1String("%1"), connectionName)));
  setStatusTip(tr("Replace all occurrences of \"%1\" with another connection")
                   .replace(QLatin1String("%1"), connectionName));
  updateState();
}

void SwapNamedConnectionAction::updateState()
{
  // Deployment parameters alone disable the command: two of them and no other usage gives
  // disabled, two and one other gives enabled. With neither kind it stays enabled on an unlocked
  // canvas, and onTriggered then returns at once.
  objectcommands::setEnabledIfChanged(this, !objectcommands::currentCanvasLocked() &&
                                                !(!m_deploymentParameters.isEmpty() && m_usages.isEmpty()));
}

QStringList SwapNamedConnectionAction::replacements() const
{
  QStringList result;
  NamedConnectionMgr* connections = NamedConnectionMgr::instance();
  for (const QString& name : connections->getNamedConnections()) {
    if (name == m_connectionName)
      continue;
    // Declared outside the try block because the type is compared after it.
    std::unique_ptr<IVEXNamedConnection> connection;
    try {
      connection = connections->getNamedConnection(name);
    } catch (const WebServiceException&) {
      // A connection that cannot be read is not offered.
      continue;
    }
    // The kind is a two-way split, database or not, so for a connection that is not a database one
    // every other non-database connection qualifies, whatever its exact type.
    if (connection && (connection->type() == QLatin1String("database")) == m_database)
      result.append(name);
  }
  return result;
}

QString SwapNamedConnectionAction::substituteConnectionName(const QString& value, const QString& from,
                                                            const QString& to)
{
  // The whole value names the connection, as plain or as parsable text.
  if (value == from)
    return to;
  // The result keeps the form it was found in, so an encoded value gets the encoded new name. A
  // value that merely contains the name, such as "Roads copy" for "Roads", matches neither test
  // and comes back unchanged.
  if (value == ui::core::vexParsableTextEncode(from))
    return ui::core::vexParsableTextEncode(to);
  return value;
}

bool SwapNamedConnectionAction::replaceWith(const QString& replacement) const
{
  // Picking the current connection again ends here, before any operation is built, so it leaves no
  // undo step.
  if (!m_document || replacement.isEmpty() || replacement == m_connectionName)
    return false;
  // The compound goes to the active super document, and to the parent of this action's document
  // only when none is active.
  auto* compound = new DovSuperDocCompoundOperation(DovApp::activeDocument() ? DovApp::activeDocument()
                                                                             : m_document->parent());
  for (const DovParameterOwnerEntry& usage : m_usages) {
    if (!usage.owner)
      continue;
    // The value is read at the moment of replacing, not when the action was built, so the edit
    // starts from what the parameter holds now.
    const QString value = usage.owner->parameterValue(usage.parameterName, 0);
    // A usage may name a document of its own; the action's document stands in when it does not.
    compound->addOperation(new DovParameterEditOperation(
        usage.document ? usage.document : m_document, usage.owner, usage.parameterName, value,
        substituteConnectionName(value, m_connectionName, replacement), true));
  }
  compound->execute(tr("Replace Connection '%0' with '%1'")
                        .replace(QLatin1String("%0"), m_connectionName)
                        .replace(QLatin1String("%1"), replacement));
  return true;
}

void SwapNamedConnectionAction::onTriggered()
{
  if (m_usages.isEmpty())
    return;
  // The warning appears only when both groups have members, since the check above has already
  // dealt with an empty editable list. Declining it leaves every usage as it was.
  if (!m_deploymentParameters.isEmpty() &&
      !QVEXMessageBox::showWarning(
          DovApp::mainWindow() ? static_cast<QWidget*>(DovApp::mainWindow()) : DovApp::dialogParent(),
          tr("Deployment Parameter Referenced"),
          tr("Connection '%1' is referenced by one or more deployment parameters: '%2'. The values of "
             "deployment parameters are defined in Vessen so can not be replaced by Pendra.")
              .replace(QLatin1String("%1"), m_connectionName)
              .replace(QLatin1String("%2"), m_deploymentParameters.join(QStringLiteral(", "))),
          QString(), tr("Deployment Parameter Referenced"), QString(), true, false,
          tr("Do you wish to continue and replace all other references to this connection?")))
    return;
  const QStringList choices = replacements();
  // The current name is both the first choice and the preselected one, so accepting the prompt
  // untouched changes nothing.
  QString chosen = m_connectionName;
  if (!promptForChoice(tr("Replace Connection '%1'").replace(QLatin1String("%1"), m_connectionName),
                       tr("Replace '%0' with:").replace(QLatin1String("%0"), m_connectionName),
                       QStringList{m_connectionName} + choices, chosen))
    return;
  replaceWith(chosen);
}
