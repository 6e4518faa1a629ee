/*
 * Lists deployment parameters from the current document but deletes them on the server, with the
 * base class asking the user in between. The document's own parameter manager is only read here.
 */
#include "testenv_dovtoolsdeletedeploymentparametersaction.h"

#include "dovconstactions.h"
#include "dovsuperdocview.h"
#include "dovtoolsactionstate.h"

#include "dovdoc.h"
#include "dovparameters.h"

#include "uiserverrest.h"

TESTENV_DovToolsDeleteDeploymentParametersAction::TESTENV_DovToolsDeleteDeploymentParametersAction(
    QObject* parent)
    : TESTENV_DovToolsDeleteServerObjectsAction(QStringLiteral("Delete Deployment Parameters..."),
                                                dovconst::kActToolsDeleteDeploymentParams,
                                                QStringLiteral("Delete specified deployment parameters"),
                                                QStringLiteral("Delete Deployment Parameters"), parent)
{}

QStringList TESTENV_DovToolsDeleteDeploymentParametersAction::listNames(bool& available) const
{
  DovSuperDocView* view = dovtoolsstate::viewInUse();
  // A view without a current canvas counts as having no document.
  DovDoc* doc = view && view->currentCanvas() ? view->currentDocument() : nullptr;
  GlobalParameterMgr* parameters = doc ? doc->globalParameterMgr() : nullptr;
  // False makes the base return without a dialog. A manager that lists no parameters still counts
  // as available, so the dialog then opens with nothing to pick.
  available = parameters != nullptr;
  return parameters ? parameters->getParameters(2) : QStringList();
}

void TESTENV_DovToolsDeleteDeploymentParametersAction::deleteName(const QString& name) const
{
  ui::server::rest::deleteDeploymentParameter(name);
}
