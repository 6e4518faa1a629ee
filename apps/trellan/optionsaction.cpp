/*
 * Sets up the options command and, when it is triggered, calls showDovelOptions with the parent
 * widget and then emits executed().
 */
#include "optionsaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

OptionsAction::OptionsAction(QObject* parent) : QVEXCommandBasedAction(parent)
{
  TrellanActionSupport::setTexts(this, tr("VEX Opt&ions..."), tr("VEX Opt&ions..."), tr("Edit options"),
                                 QKeySequence(tr("Ctrl+,")));
  // Qt's default context ties a shortcut to the active window; this one lets Ctrl+, work while any
  // window of the application is active.
  setShortcutContext(Qt::ApplicationShortcut);
  setIcon(QVEXResourceManager::getResourceIcon(qvexres::Icon::kSettings));
  connect(this, &QAction::triggered, this, &OptionsAction::execute);
}
void OptionsAction::execute()
{
  showDovelOptions(TrellanActionSupport::widgetOf(parent()), 0, 14, nullptr, nullptr);
  emit executed();
}
