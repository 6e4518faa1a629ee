/*
 * Plugs the server's database types into the base class's list, pick and delete sequence, with a
 * REST call at either end.
 */
#include "testenv_dovtoolsdeletedatabasetypesaction.h"

#include "dovconstactions.h"

#include "uiserverrest.h"

TESTENV_DovToolsDeleteDatabaseTypesAction::TESTENV_DovToolsDeleteDatabaseTypesAction(QObject* parent)
    : TESTENV_DovToolsDeleteServerObjectsAction(
          QStringLiteral("Delete Database Types from Vessen..."), dovconst::kActToolsDeleteDatabaseTypes,
          QStringLiteral("Delete specified database types from the connected Vessen"),
          QStringLiteral("Delete Database Types from Vessen"), parent)
{}

QStringList TESTENV_DovToolsDeleteDatabaseTypesAction::listNames(bool& available) const
{
  // No document is involved, so the base is never told to stop before its dialog.
  available = true;
  return ui::server::rest::databaseTypes();
}

void TESTENV_DovToolsDeleteDatabaseTypesAction::deleteName(const QString& name) const
{
  // The name is passed on exactly as the dialog returned it.
  ui::server::rest::deleteDatabaseType(name);
}
