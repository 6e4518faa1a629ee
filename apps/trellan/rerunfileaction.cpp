/*
 * Sets up the F5 command that asks for the last run to be repeated; a trigger goes straight to
 * executed(), with no dialog in between.
 */
#include "rerunfileaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

ReRunFileAction::ReRunFileAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  TrellanActionSupport::setTexts(this, tr("R&e-Run"), tr("R&e-Run"),
                                 tr("Re-run the last executed workspace or mapping file"),
                                 QKeySequence(tr("F5")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kTranslationRerun));
  connect(this, &QAction::triggered, this, &ReRunFileAction::execute);
}
// The signal names no file, so the receiver has to remember which one ran last.
void ReRunFileAction::execute() { emit executed(); }
