#include "testenv_dovtoolsdeletewebservicesaction.h"

#include "dovconstactions.h"

#include "uiserverrest.h"

TESTENV_DovToolsDeleteWebServicesAction::TESTENV_DovToolsDeleteWebServicesAction(QObject* parent)
    : TESTENV_DovToolsDeleteServerObjectsAction(QStringLiteral("Delete Web Services from Vessen..."),
                                                dovconst::kActToolsDeleteDeploymentParams,
                                                tr("Delete specified web services from the connected Vessen"),
                                                QStringLiteral("Delete Web Services from Vessen"), parent)
{}

QStringList TESTENV_DovToolsDeleteWebServicesAction::listNames(bool& available) const
{
  available = true;
  return ui::server::rest::webServices();
}

void TESTENV_DovToolsDeleteWebServicesAction::deleteName(const QString& name) const
{
  ui::server::rest::deleteWebService(name);
}
