#include "testenv_dovtoolsdeletewebconnectionsaction.h"

#include "dovconstactions.h"

#include "uiserverrest.h"

TESTENV_DovToolsDeleteWebConnectionsAction::TESTENV_DovToolsDeleteWebConnectionsAction(QObject* parent)
    : TESTENV_DovToolsDeleteServerObjectsAction(
          QStringLiteral("Delete Web Connections from Vessen..."), dovconst::kActToolsDeleteWebConnections,
          QStringLiteral("Delete specified web connections from the connected Vessen"),
          QStringLiteral("Delete Web Connections from Vessen"), parent)
{}

QStringList TESTENV_DovToolsDeleteWebConnectionsAction::listNames(bool& available) const
{
  available = true;
  return ui::server::rest::webConnections(30);
}

void TESTENV_DovToolsDeleteWebConnectionsAction::deleteName(const QString& name) const
{
  ui::server::rest::deleteWebConnection(name);
}
