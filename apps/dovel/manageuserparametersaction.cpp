/*
 * Runs the user parameter manager on the current document and turns its outcome into one compound
 * operation. onTriggered() shows the dialog and passes an accepted one to applyManagerResult(),
 * which compares the edited form with the document's parameters, checks the result and only then
 * queues the steps. The enabled state depends on the current view, which setView() replaces
 * whenever the main window reports another one.
 */
#include "manageuserparametersaction.h"

#include "appendparametermoveoperations.h"
#include "deletemultipleparameteroperation.h"
#include "deleteunreferencedpublishedparametersoperation.h"
#include "deploymentparameteraddoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "publishedparamaddoperation.h"
#include "publishedparameditdefinitionoperation.h"
#include "qvexuserparametermgr.h"
#include "userparametermanagerresult.h"

#include "dovdoc.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/model/form.h"

ManageUserParametersAction::ManageUserParametersAction(DovSuperDocView* view, QObject* parent)
    : ManageUserParametersAction(view, QString(), parent)
{}

ManageUserParametersAction::ManageUserParametersAction(DovSuperDocView* view,
                                                       const QString& parameterToSelect, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Manage User Parameters..."), QStringLiteral("ManageUserParameter"),
                                  parent),
      IAddToToolBarAction(true), m_view(view), m_parameterToSelect(parameterToSelect)
{
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kParameter));
  setToolTip(tr("Manage user parameters"));
  setStatusTip(tr("Manage user parameters including adding, removing, and configuring"));
  setIconText(tr("Parameters"));
  // Only an action parented to the main window follows its view changes; with another parent it
  // keeps the view it was given.
  if (auto* window = qobject_cast<DovMainWindow*>(parent))
    connect(window, &DovMainWindow::superDocViewChanged, this, &ManageUserParametersAction::setView);
  updateState();
}

void ManageUserParametersAction::setView(DovSuperDocView* view)
{
  m_view = view;
  updateState();
}

void ManageUserParametersAction::updateState()
{
  DovCanvas* canvas = m_view ? m_view->currentCanvas() : nullptr;
  bool enabled = canvas && canvas->document();
  if (enabled) {
    DovMainWindow* window = DovApp::mainWindow();
    // The lock is asked of the main window's tab widget; the action's own view answers only when
    // there is no main window.
    DovSuperDocView* shown = window ? window->tabWidget() : m_view.data();
    enabled = !(shown && shown->isCurrentCanvasLocked());
  }
  if (isEnabled() != enabled)
    setEnabled(enabled);
}

QString ManageUserParametersAction::undoText(int added, int changed, int deleted)
{
  // The markers are filled in after translation, so a translator may reorder them. Counts 2, 0 and
  // 1 give "2 added, 0 changed, 1 deleted".
  return tr("Manage User Parameters: %0 added, %1 changed, %2 deleted")
      .replace(QLatin1String("%0"), QString::number(added))
      .replace(QLatin1String("%1"), QString::number(changed))
      .replace(QLatin1String("%2"), QString::number(deleted));
}

void ManageUserParametersAction::onTriggered()
{
  // Checked again here because the view pointer clears itself when the view is destroyed.
  DovCanvas* canvas = m_view ? m_view->currentCanvas() : nullptr;
  DovDoc* document = canvas ? canvas->document() : nullptr;
  GlobalParameterMgr* parameters = document ? document->globalParameterMgr() : nullptr;
  if (!parameters)
    return;
  QVEXUserParameterMgr manager(parameters, DovApp::dialogParent());
  const ui::param::def::Form form = parameters->getQuery(UserParameterKind)->definition();
  manager.setForm(form, m_parameterToSelect);
  if (manager.exec() != QDialog::Accepted)
    return;
  applyManagerResult(document, manager);
}

bool ManageUserParametersAction::applyManagerResult(DovDoc* document, const QVEXUserParameterMgr& manager)
{
  GlobalParameterMgr* parameters = document->globalParameterMgr();
  const ui::param::def::Form& edited = manager.editedForm();
  // The rename map lets a renamed parameter be told from one deleted and another added.
  const UserParameterManagerResult result =
      UserParameterManagerResult::compute(parameters, edited, manager.controllerRenameMap());
  QString message;
  // Checked before the compound is created, so a refusal leaves the document untouched and nothing
  // to clean up.
  if (!result.check(parameters, &message)) {
    QVEXMessageBox::showError(DovApp::dialogParent(), message, QString(), DovApp::applicationDisplayName());
    return false;
  }
  const QSet<QString>& created = manager.controllerParameterList();

  auto* compound = new DovSuperDocCompoundOperation(document->parent());
  // Steps are queued only for what really occurred, deletions ahead of additions.
  if (!result.deleted.isEmpty())
    compound->addOperation(new DeleteMultipleParameterOperation(document, result.deleted));
  // Queued when anything was deleted, survived or was created; a result with additions alone does
  // without it.
  if (result.deleted.size() + result.survivors.size() + created.size() > 0)
    compound->addExtraOperation(new DeleteUnreferencedPublishedParametersOperation(document));
  if (!created.isEmpty())
    compound->addOperation(
        new DeploymentParameterAddOperation(document, QStringList(created.cbegin(), created.cend())));
  // The old definitions go along with the new ones, which gives the operation both sides of the
  // change.
  if (!result.newDefinitions.isEmpty())
    compound->addOperation(
        new PublishedParamEditDefinitionOperation(document, result.newDefinitions, result.oldDefinitions));
  if (!result.added.isEmpty())
    compound->addOperation(new PublishedParamAddOperation(document, result.added, true));
  // Comes last because the order and groups of the edited form may name parameters that the steps
  // above add.
  appendParameterMoveOperations(compound, document, QString(), edited.parameters);
  compound->execute(
      undoText(int(result.added.size()), int(result.newDefinitions.size()), int(result.deleted.size())));
  // Also true when the user accepted without changing anything; false is kept for a failed check.
  return true;
}
