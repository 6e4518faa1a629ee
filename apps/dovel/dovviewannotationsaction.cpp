/*
 * Keeps a toggle and the workspace's attached annotations in step, in both directions.
 * updateState() brings the action in line with the document, and onToggled() turns a toggle into
 * an operation on that node class.
 */
#include "dovviewannotationsaction.h"

#include "dovannotationdisplaystate.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "showhidenodeclassesoperation.h"

DovViewAnnotationsAction::DovViewAnnotationsAction(QObject* parent)
    : QVEXAbstractToggledAction(tr("View Attached A&nnotations"), QStringLiteral("ViewAnnotations"), parent)
{
  setIconText(tr("Hide"));
  setToolTip(tr("Show/hide annotations"));
  setStatusTip(toolTip());
  // A context menu's copy shows the state straight away.
  if (!qobject_cast<DovMainWindow*>(parent))
    updateState();
}

void DovViewAnnotationsAction::updateState()
{
  dovannotationdisplaystate::update(this, DovObjProps::Annotation, false);
}

void DovViewAnnotationsAction::onToggled(bool checked)
{
  // Without a ready document no operation is built, so the history gets no entry.
  if (!DovApp::isDocumentReady())
    return;
  (new ShowHideNodeClassesOperation(checked, DovObjProps::Annotation))
      ->execute(checked ? tr("Show Attached Annotations") : tr("Hide Attached Annotations"), false);
}
