#include "qvextgutilities.h"

#include "qvextgnotifier.h"

#include "qvexext/qvexcursor.h"
#include "transformermgr.h"
#include "vex/brelk_rest_api/documentmanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"

QVEXTgUtilities* QVEXTgUtilities::instance()
{
  static QVEXTgUtilities* utilities = new QVEXTgUtilities();
  return utilities;
}

void QVEXTgUtilities::reloadTransformers()
{
  {
    QVEXScopedCursor wait(Qt::WaitCursor);
    if (TransformerMgr* catalogue = TransformerMgr::getTransformerMgr())
      catalogue->reloadTransformers();
  }
  emit QVEXTgNotifier::instance()->transformersReloaded();
}

void QVEXTgUtilities::refreshRemoteTransformers()
{
  if (vex::brelk_rest_api::RemoteTransformerManager::instance())
    vex::brelk_rest_api::DocumentManager::instance()->refresh();
}
