/*
 * Defines a menu action that shows a fixed list of five coordinate system descriptions through
 * TrellanActionSupport::showList() when triggered.
 */
#include "browsecoordsysaction.h"

#include "trellanactionsupport.h"

#include <qvexext/qvexdialog.h>
#include <qvexext/qvexfilechoosers.h>
#include <qvexext/showdoveloptions.h>
#include <qvexres/qvexresourcemanager.h>
#include <qvexstring.h>
#include <ui/prompter/generatedialog.h>
#include <vexobj/formatregistry.h>

BrowseCoordSysAction::BrowseCoordSysAction(QObject* parent)
    : QAction(tr("Browse &Coordinate Systems..."), parent)
{
  setObjectName(QStringLiteral("browseCoordSys"));
  // Passing this as the context object ties the connection to the action's life. The parent is
  // looked up at each trigger, because the constructor's argument is not captured.
  connect(this, &QAction::triggered, this, [this] {
    TrellanActionSupport::showList(
        this->parent(), tr("Coordinate Systems"),
        {tr("LL84 (latitude and longitude, WGS 84)"), tr("LL83 (latitude and longitude, NAD 83)"),
         tr("SPHERICAL_MERCATOR (web map tiles)"), tr("UTM84-10N (UTM zone 10 north, WGS 84)"),
         tr("UTM84-33N (UTM zone 33 north, WGS 84)")});
  });
}
