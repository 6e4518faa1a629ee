/*
 * Shows the geographic transformation gallery as a modal dialog over the main window; updateState
 * keeps the action enabled without looking at the document or selection.
 */
#include "dovtoolsbrowsetransformationsaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"

#include "qvexext/qvextransformationgallery.h"

DovToolsBrowseTransformationsAction::DovToolsBrowseTransformationsAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Browse Geographic Trans&formations..."),
                                  dovconst::kActToolsBrowseTransformations, parent)
{
  setToolTip(tr("Browse Geographic Transformations"));
  setStatusTip(tr("Browse all geographic transformations"));
  updateState();
}

void DovToolsBrowseTransformationsAction::updateState() { dovfileactions::setEnabledIfChanged(this, true); }

void DovToolsBrowseTransformationsAction::onTriggered()
{
  // The list and the string are passed empty, and nothing is read back from the gallery after
  // exec().
  QVEXTransformationGallery gallery(1, QStringList(), QString(), DovApp::mainWindow());
  gallery.exec();
}
