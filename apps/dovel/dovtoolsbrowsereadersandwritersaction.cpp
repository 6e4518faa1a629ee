/*
 * Shows the format gallery as a modal dialog over the main window, and ignores how it was closed.
 */
#include "dovtoolsbrowsereadersandwritersaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovmainwindow.h"

#include "qvexext/qvexformatgallery.h"

DovToolsBrowseReadersAndWritersAction::DovToolsBrowseReadersAndWritersAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Browse R&eaders and Writers..."),
                                  dovconst::kActToolsBrowseReadersAndWriters, parent)
{
  setToolTip(tr("Browse Readers and Writers"));
  setStatusTip(tr("Browse all readers and writers"));
}

void DovToolsBrowseReadersAndWritersAction::onTriggered()
{
  // A local object is enough, since exec() blocks until the user closes the gallery.
  QVEXFormatGallery gallery(2, 1, nullptr, DovApp::mainWindow(), 0);
  gallery.exec();
}
