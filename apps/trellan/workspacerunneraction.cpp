/*
 * Sets up the command that asks for a workspace to run using VEX Objects and hands its path on
 * through executed().
 */
#include "workspacerunneraction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

WorkspaceRunnerAction::WorkspaceRunnerAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  TrellanActionSupport::setTexts(this, tr("&Run using VEX Objects..."), tr("&Run"),
                                 tr("Run a workspace using VEX Objects"), QKeySequence(tr("Ctrl+R")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kPlay));
  // Ctrl+R also belongs to RunFileAction. While hidden, this action is disabled by Qt and leaves
  // the key alone; only one of the two should be visible at a time.
  setVisible(false);
  connect(this, &QAction::triggered, this, &WorkspaceRunnerAction::execute);
}
void WorkspaceRunnerAction::execute()
{
  const QString path = TrellanActionSupport::chooseFile(
      parent(), tr("Select Workspace to Run using VEX Objects"), tr("VEX Workspaces (*.vxw);;All files (*)"));
  // Leaving the chooser without a file ends the command silently.
  if (!path.isEmpty())
    emit executed(path);
}
