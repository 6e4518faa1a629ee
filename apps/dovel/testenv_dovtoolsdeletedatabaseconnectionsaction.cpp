/*
 * Supplies the database connection names and their deletion through REST calls; the base class
 * runs the selection dialog between the two.
 */
#include "testenv_dovtoolsdeletedatabaseconnectionsaction.h"

#include "dovconstactions.h"

#include "uiserverrest.h"

TESTENV_DovToolsDeleteDatabaseConnectionsAction::TESTENV_DovToolsDeleteDatabaseConnectionsAction(
    QObject* parent)
    : TESTENV_DovToolsDeleteServerObjectsAction(
          QStringLiteral("Delete Database Connections from Vessen..."),
          dovconst::kActToolsDeleteDatabaseConnections,
          QStringLiteral("Delete specified database connections from the connected Vessen"),
          QStringLiteral("Delete Database Connections from Vessen"), parent)
{}

QStringList TESTENV_DovToolsDeleteDatabaseConnectionsAction::listNames(bool& available) const
{
  // The list needs no open document, so the base goes on to its dialog even when the list comes
  // back empty.
  available = true;
  return ui::server::rest::databaseConnections(QString(), nullptr);
}

void TESTENV_DovToolsDeleteDatabaseConnectionsAction::deleteName(const QString& name) const
{
  // Runs once for each name picked in the base's dialog.
  ui::server::rest::deleteDatabaseConnection(name);
}
