/*
 * Sets up the Ctrl+T command, which asks its receiver for a translation by emitting executed()
 * with a prompt mode.
 */
#include "translateaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

TranslateAction::TranslateAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  TrellanActionSupport::setTexts(this, tr("&Translate..."), tr("&Translate"), tr("Translate data"),
                                 QKeySequence(tr("Ctrl+T")));
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kTranslate));
  connect(this, &QAction::triggered, this, &TranslateAction::execute);
}
// Nothing is asked of the user here: the mode is all the receiver gets, and choosing the data is
// left to it.
void TranslateAction::execute() { emit executed(QVEXTranslator::Translate); }
