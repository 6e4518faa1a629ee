#include "dovfeaturecachebutton.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovmainwindow.h"
#include "dovvisualizermanager.h"
#include "vexuicore/safetextdocument.h"

#include <QCoreApplication>
#include <QGraphicsSceneContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QStringList>

DovFeatureCacheButton::DovFeatureCacheButton(DovGraphicsItem* item)
    : DovAbstractCanvasButton(item, QStringLiteral("cache")), m_owner(item)
{
  updateInfo(item ? item->objectInfo() : nullptr);
  m_suppressRepeatClicks = true;
  m_selectOnPress = false;
  m_objectId = item ? item->objectId() : 0;
  connect(this, &DovAbstractCanvasButton::clicked, this, &DovFeatureCacheButton::toggle);
}

QString DovFeatureCacheButton::cacheState() const
{
  const QString element = imageState();
  if (element == QLatin1String("view") || element == QLatin1String("inspecting"))
    return QStringLiteral("up-to-date");
  if (element.contains(QLatin1String("stale")))
    return QStringLiteral("stale");
  if (element == QLatin1String("updating"))
    return QStringLiteral("updating");
  return QStringLiteral("missing");
}

void DovFeatureCacheButton::updateInfo(DovObjProps* info)
{
  // Without a record there is no cache to show.
  if (!info) {
    setVisible(false);
    setToolTip(QString());
    return;
  }
  const int state = info->property(DovObjProps::PropCacheState).toInt();
  setVisible(state != DovObjProps::CacheNone);
  m_isOn = info->property(DovObjProps::PropCacheViewing).toBool();
  auto tr = [](const char* text) { return QCoreApplication::translate("DovFeatureCacheButton", text); };
  QStringList lines;
  switch (state) {
  case DovObjProps::CacheNone:
    setToolTip(QString());
    return;
  case DovObjProps::CacheUpdating:
    setImageName(QStringLiteral("updating"));
    lines << tr("Cache is Updating");
    break;
  case DovObjProps::CacheUpToDate:
    setImageName(m_isOn ? QStringLiteral("view") : QStringLiteral("inspecting"));
    lines << tr("Click to inspect cached features") << tr("Cache is Up-to-date");
    break;
  case DovObjProps::CacheStale:
    setImageName(m_isOn ? QStringLiteral("stale_inspecting") : QStringLiteral("stale"));
    lines << tr("Click to inspect cached features")
          << tr("Cache is stale or contains features from a failed translation");
    break;
  default:
    break;
  }
  const QString count = info->property(DovObjProps::PropCountText).toString();
  if (!count.isEmpty())
    lines << tr("Feature Count: %1").arg(count);
  // The count is the engine's text: shown as written.
  setToolTip(ui::core::plainToolTip(lines.join(QLatin1Char('\n'))));
}

void DovFeatureCacheButton::toggle(bool on)
{
  // The modifiers as they are now, not as they were when the click came.
  const Qt::KeyboardModifiers modifiers = QGuiApplication::queryKeyboardModifiers();
  if (modifiers & (Qt::ShiftModifier | Qt::ControlModifier)) {
    DovMainWindow* window = DovApp::mainWindow();
    DovVisualizerManager* manager = window ? window->visualizerManager() : nullptr;
    if (!manager)
      return;
    // Added to what the inspector shows, or taken out of it.
    if (on)
      manager->visualizeAssociatedCaches(DovObjectIDList{m_objectId}, false);
    else
      manager->removeAssociatedCaches(DovObjectIDList{m_objectId});
    return;
  }
  // Only this object's caches: the canvas shows them exclusively.
  if (DovGraphicsItemDelegate* d = delegate())
    d->visualizeCaches(m_objectId);
}

void DovFeatureCacheButton::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
  DovGraphicsItemDelegate* d = delegate();
  QMenu* menu = d && m_owner ? d->cacheButtonMenu(m_owner) : nullptr;
  if (!menu) {
    event->ignore();
    return;
  }
  menu->exec(event->screenPos());
  menu->deleteLater();
  event->accept();
}
