/*
 * Runs the sequence the server clean-up tools share: ask the subclass for names, let the user
 * pick, then call the subclass once per picked name.
 */
#include "testenv_dovtoolsdeleteserverobjectsaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"

#include "qvexext/qvexselectiondialog.h"

TESTENV_DovToolsDeleteServerObjectsAction::TESTENV_DovToolsDeleteServerObjectsAction(
    const QString& text, const QString& id, const QString& toolTip, const QString& title, QObject* parent)
    : QVEXAbstractTriggeredAction(text, id, parent), m_title(title)
{
  setToolTip(toolTip);
  setStatusTip(toolTip);
}

void TESTENV_DovToolsDeleteServerObjectsAction::onTriggered()
{
  bool available = true;
  const QStringList names = listNames(available);
  // Distinct from an empty list, which still opens the dialog.
  if (!available)
    return;
  QStringList chosen;
  // Cancelling returns before the first deletion.
  if (!QVEXSelectionDialog(names, QStringList(), QStringList(), m_title, false, false, true, true, chosen,
                           DovApp::mainWindow(), QString(), QString()))
    return;
  // The const view keeps the loop from detaching the Qt list.
  for (const QString& name : std::as_const(chosen))
    deleteName(name);
}
