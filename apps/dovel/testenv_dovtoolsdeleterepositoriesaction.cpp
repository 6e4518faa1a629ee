/*
 * Gives the base class the server's repository names to offer and deletes the picked ones through
 * REST.
 */
#include "testenv_dovtoolsdeleterepositoriesaction.h"

#include "dovconstactions.h"

#include "uiserverrest.h"

TESTENV_DovToolsDeleteRepositoriesAction::TESTENV_DovToolsDeleteRepositoriesAction(QObject* parent)
    : TESTENV_DovToolsDeleteServerObjectsAction(
          QStringLiteral("Delete Repositories..."), dovconst::kActToolsDeleteRepositories,
          QStringLiteral("Delete specified repositories"), QStringLiteral("Delete Repositories"), parent)
{}

QStringList TESTENV_DovToolsDeleteRepositoriesAction::listNames(bool& available) const
{
  // The names come straight from the server, so the dialog follows whether or not a document is
  // open.
  available = true;
  return ui::server::rest::repositories();
}

void TESTENV_DovToolsDeleteRepositoriesAction::deleteName(const QString& name) const
{
  ui::server::rest::deleteRepository(name);
}
