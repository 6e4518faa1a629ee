/*
 * Links a toggle to the visibility of the workspace's summary annotations. updateState() reads the
 * document to set the action, and onToggled() runs the show or hide operation.
 */
#include "dovviewsummaryannotationsaction.h"

#include "dovannotationdisplaystate.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "showhidenodeclassesoperation.h"

DovViewSummaryAnnotationsAction::DovViewSummaryAnnotationsAction(DovMainWindow* parent)
    : QVEXAbstractToggledAction(tr("View &Summary Annotations"), QStringLiteral("ViewSummaryAnnotations"),
                                parent)
{
  // Only texts are set here; the state comes with the first updateState().
  setIconText(tr("Hide"));
  setToolTip(tr("Show/hide summary annotations"));
  setStatusTip(toolTip());
}

void DovViewSummaryAnnotationsAction::updateState()
{
  dovannotationdisplaystate::update(this, DovObjProps::SummaryAnnotation, true);
}

void DovViewSummaryAnnotationsAction::onToggled(bool checked)
{
  // Without a ready document the toggle makes no history entry.
  if (!DovApp::isDocumentReady())
    return;
  (new ShowHideNodeClassesOperation(checked, DovObjProps::SummaryAnnotation))
      ->execute(checked ? tr("Show Summary Annotations") : tr("Hide Summary Annotations"), false);
}
