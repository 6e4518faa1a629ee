/*
 * Shows the coordinate system gallery as a modal dialog over the main window; the action keeps no
 * state of its own and stays enabled whatever is open.
 */
#include "dovtoolsbrowsecoordinatesystemsaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"

#include "qvexext/qvexcoordsysgallery.h"

DovToolsBrowseCoordinateSystemsAction::DovToolsBrowseCoordinateSystemsAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("&Browse Coordinate Systems..."),
                                  dovconst::kActToolsBrowseCoordinateSystems, parent)
{
  setToolTip(tr("Browse Coordinate Systems"));
  setStatusTip(tr("Browse all coordinate systems"));
  updateState();
}

void DovToolsBrowseCoordinateSystemsAction::updateState() { dovfileactions::setEnabledIfChanged(this, true); }

void DovToolsBrowseCoordinateSystemsAction::onTriggered()
{
  // The gallery can live on the stack because exec() returns only after it closes.
  QVEXCoordSysGallery gallery(1, DovApp::mainWindow());
  gallery.exec();
}
