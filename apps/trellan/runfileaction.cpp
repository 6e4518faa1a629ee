/*
 * Sets up the Ctrl+R command that asks for a workspace or mapping file and hands its path on
 * through executed().
 */
#include "runfileaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

RunFileAction::RunFileAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  TrellanActionSupport::setTexts(this, tr("&Run..."), tr("&Run"), tr("Run a workspace or mapping file"),
                                 QKeySequence(tr("Ctrl+R")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kGenericRun));
  connect(this, &QAction::triggered, this, &RunFileAction::execute);
}
void RunFileAction::execute()
{
  const QString path =
      TrellanActionSupport::chooseFile(parent(), tr("Select Workspace or Mapping File to Run"),
                                       tr("Workspace/Mapping files (*.vxw *.vex);;All files (*)"));
  // An empty path means no file was chosen. Nothing is emitted then, so receivers of executed()
  // need not handle an empty path from here.
  if (!path.isEmpty())
    emit executed(path);
}
