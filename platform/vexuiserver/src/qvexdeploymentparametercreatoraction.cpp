/*
 * Offers a menu action that asks for a name and defines a deployment parameter of that name on the
 * server. Triggering it runs create(), which checks the connection, the name and the server's
 * existing parameters in turn, and shows a message and stops at the first obstacle. On success the
 * manager announces the change, and the action then emits either a request to replace the
 * parameter it was made for or plain news of the creation. The m_referenced flag chooses between
 * the two and also changes which names are proposed and accepted.
 */
#include "qvexdeploymentparametercreatoraction.h"

#include "qvexservermanager.h"
#include "uiserverrest.h"

#include "qvexext/qvexmessagebox.h"
#include "qvexext/qvexquerydialog.h"
#include "seams/calls.h"
#include "ui/param/model/form.h"

#include <QApplication>

namespace {

// Asked anew for each dialog, because the active window can change in between; it is null when no
// window of the program is active.
QWidget* dialogParent() { return QApplication::activeWindow(); }

} // namespace

QVEXDeploymentParameterCreatorAction::QVEXDeploymentParameterCreatorAction(QVEXServerManager* manager,
                                                                           const QString& parameter,
                                                                           QObject* parent)
    : QAction(parent), m_manager(manager), m_parameter(parameter)
{
  setObjectName(QStringLiteral("createDeploymentParameter"));
  if (parameter.isEmpty()) {
    setText(tr("&Create Deployment Parameter..."));
    setStatusTip(tr("Create a deployment parameter on Vessen"));
  } else {
    setText(tr("&Create Deployment Parameter from '%1'...").arg(parameter));
    setStatusTip(tr("Create a deployment parameter on Vessen and use it in place of \"%1\"").arg(parameter));
  }
  // Reflects the connection at construction time, so create() checks it again when triggered.
  setEnabled(manager && manager->canCreateDeploymentParams());
  connect(this, &QAction::triggered, this, [this] { create(); });
}

// With an empty parameter the action gets the general wording, and create() reports success
// through parameterCreated.
QVEXDeploymentParameterCreatorAction::QVEXDeploymentParameterCreatorAction(QVEXServerManager* manager,
                                                                           QObject* parent)
    : QVEXDeploymentParameterCreatorAction(manager, QString(), parent)
{}

void QVEXDeploymentParameterCreatorAction::create()
{
  if (!m_manager || !m_manager->canCreateDeploymentParams()) {
    QVEXMessageBox::showError(dialogParent(), tr("Connect to Vessen to create deployment parameters."),
                              QString(), tr("Create Deployment Parameter"));
    return;
  }
  // A parameter that is to be replaced needs a name of its own; one made
  // again on the server keeps its name.
  const QString proposed = m_referenced ? QString() : m_parameter;
  // NAME ties the form together: the first line defines the field, the second gives its default,
  // and toDict() is read under the same key.
  ui::param::model::Form form(QStringList{QStringLiteral("GUI TEXT NAME Deployment Parameter Name:"),
                                          QStringLiteral("DEFAULT_VALUE NAME ") + proposed},
                              nullptr);
  QVEXQueryDialog dialog(&form, dialogParent());
  dialog.setWindowTitle(tr("Create Deployment Parameter"));
  if (dialog.exec() != QDialog::Accepted)
    return;
  const QString name = form.toDict(false).value(QStringLiteral("NAME")).trimmed();
  if (name.isEmpty()) {
    // Nothing is made without a name; the user hears why.
    QVEXMessageBox::showError(dialogParent(), tr("No deployment parameter was created: it needs a name."),
                              QString(), tr("Create Deployment Parameter"));
    return;
  }
  // Recorded before the remaining checks, so a name refused below is recorded too, while a
  // cancelled dialog or an empty name is not.
  platform::seams::Calls::record(QStringLiteral("vexuiserver"), QStringLiteral("createDeploymentParameter"),
                                 {name, m_parameter});
  if (m_referenced && name == m_parameter) {
    QVEXMessageBox::showError(dialogParent(),
                              tr("The deployment parameter needs a name other than \"%1\".").arg(name),
                              QString(), tr("Create Deployment Parameter"));
    return;
  }
  // Tested before creating because createDeploymentParameter() answers false both for a name
  // already taken and for a malformed one; with the first ruled out, the message below can blame
  // the spelling.
  if (ui::server::rest::deploymentParameters().contains(name)) {
    QVEXMessageBox::showError(dialogParent(),
                              tr("Vessen already has a deployment parameter named \"%1\".").arg(name),
                              QString(), tr("Create Deployment Parameter"));
    return;
  }
  if (!ui::server::rest::createDeploymentParameter(name)) {
    QVEXMessageBox::showError(dialogParent(), tr("\"%1\" is not a valid parameter name.").arg(name),
                              tr("A name starts with a letter or \"_\" and holds only letters, digits and "
                                 "\"_\"."),
                              tr("Create Deployment Parameter"));
    return;
  }
  // Emitted first, so directly connected listeners know of the changed parameter list before they
  // are asked to use the new name.
  emit m_manager->deploymentParametersChanged();
  // With m_referenced set and m_parameter "OUT", entering "DEST" emits
  // parameterReplaceRequest("DEST"); without the flag, the same entry emits
  // parameterCreated("DEST").
  if (!m_parameter.isEmpty() && m_referenced && name != m_parameter)
    emit parameterReplaceRequest(name);
  else
    emit parameterCreated(name);
}
