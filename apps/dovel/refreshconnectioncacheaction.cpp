/*
 * On a trigger, reloads the named connections and passes two lists, all names and those of one
 * service, to the main window.
 */
#include "refreshconnectioncacheaction.h"

#include "dovapp.h"
#include "dovmainwindow.h"

#include "qvexext/qvexcursor.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexres/qvexresourcemanager.h"
#include "ui/param/model/namedconnection.h"
#include "ui/param/model/namedconnectionmgr.h"

RefreshConnectionCacheAction::RefreshConnectionCacheAction(QObject* parent)
    : QVEXAbstractTriggeredAction(qvexres::Icon::kGenericRefresh, tr("Refresh"), QStringLiteral("refresh"),
                                  parent)
{}

// The action has no state to follow, so it stays enabled.
void RefreshConnectionCacheAction::updateState() {}

void RefreshConnectionCacheAction::onTriggered()
{
  NamedConnectionMgr* connections = NamedConnectionMgr::instance();
  // Has to come first, since both lists below are to reflect the reloaded connections.
  connections->reload();
  const QStringList names = connections->getNamedConnections();
  const QStringList server =
      connections->getNamedConnectionsByService(QStringLiteral("VEX Server"), std::nullopt);
  if (DovMainWindow* window = DovApp::mainWindow())
    window->updateNamedConnectionLists(names, server);
}
