/*
 * Offers the batch command as an action and, when triggered, just emits executed() with the Batch
 * translator kind, leaving the work to the connected receiver.
 */
#include "batchaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

BatchAction::BatchAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  // The shortcut goes through tr(), so a translation can change the key.
  TrellanActionSupport::setTexts(this, tr("Create &Batch..."), tr("&Batch"),
                                 tr("Create a multi-translation batch script"), QKeySequence(tr("Ctrl+B")));
  connect(this, &QAction::triggered, this, &BatchAction::execute);
}
void BatchAction::execute() { emit executed(QVEXTranslator::Batch); }
