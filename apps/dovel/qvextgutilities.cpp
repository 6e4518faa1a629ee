#include "qvextgutilities.h"

#include "qvextgnotifier.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovinserttransformeraction.h"
#include "dovmainwindow.h"

#include "dovdoc.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "qvexext/qvexcursor.h"
#include "transformercfg.h"
#include "transformermgr.h"
#include "vex/brelk_rest_api/documentmanager.h"
#include "vex/brelk_rest_api/remotetransformermanager.h"
#include "vexuicore/text.h"

#include <QSet>

#include <algorithm>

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

TransformerCfg* QVEXTgUtilities::transformer(const QString& name, int version) const
{
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  return catalogue ? catalogue->getTransformer(name, version) : nullptr;
}

QHash<QString, TransformerCfg*> QVEXTgUtilities::newestTransformers() const
{
  QHash<QString, TransformerCfg*> newest;
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  if (!catalogue)
    return newest;
  catalogue->restartIteration();
  while (TransformerCfg* definition = catalogue->getNextTransformer()) {
    TransformerCfg*& kept = newest[definition->name()];
    if (!kept || definition->version() > kept->version())
      kept = definition;
  }
  return newest;
}

QStringList QVEXTgUtilities::visibleTransformerNames() const
{
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  if (!catalogue)
    return {};
  QStringList names = catalogue->getVisibleTransformers();
  names.removeDuplicates();
  return names;
}

QStringList QVEXTgUtilities::brelkTransformerNames() const
{
  QStringList names;
  if (auto* exchange = vex::brelk_rest_api::RemoteTransformerManager::instance())
    for (const auto& document : exchange->catalogue())
      if (!document.hidden)
        names << document.name;
  names.removeDuplicates();
  return names;
}

QStringList QVEXTgUtilities::transformerCategories() const
{
  TransformerMgr* catalogue = TransformerMgr::getTransformerMgr();
  if (!catalogue)
    return {};
  QStringList localized;
  for (const QString& category : catalogue->getCategories())
    localized << catalogue->getLocalizedCategoryName(category);
  localized.removeDuplicates();
  std::sort(localized.begin(), localized.end(), ui::core::naturalStringCompare);
  return localized;
}

QList<DovDoc*> QVEXTgUtilities::subDocuments() const
{
  QList<DovDoc*> documents;
  if (DovSuperDoc* workspace = DovApp::instance() ? DovApp::activeDocument() : nullptr)
    for (DovSubDoc* sub : workspace->subDocuments())
      documents << sub;
  return documents;
}

DovCanvas* QVEXTgUtilities::currentCanvas() const
{
  DovMainWindow* window = DovApp::instance() ? DovApp::mainWindow() : nullptr;
  return window ? window->currentCanvas() : nullptr;
}

DovDoc* QVEXTgUtilities::currentDocument() const
{
  DovCanvas* canvas = currentCanvas();
  return canvas ? canvas->document() : nullptr;
}

bool QVEXTgUtilities::insert(const QString& name, bool custom, int version)
{
  DovCanvas* canvas = currentCanvas();
  if (!canvas || canvas->isLocked() || name.isEmpty())
    return false;
  if (!custom && !transformer(name, version))
    return false;
  // A null position puts the new transformer at the pointer.
  DovInsertTransformerAction action(name, custom, canvas, version, QPointF(), nullptr);
  action.onTriggered();
  return true;
}

bool QVEXTgUtilities::insertTransformerVersion(const QString& name, int version)
{
  return insert(name, false, version);
}

bool QVEXTgUtilities::insertCustomTransformer(const QString& name) { return insert(name, true, -1); }
