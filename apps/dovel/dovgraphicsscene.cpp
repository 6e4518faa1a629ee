#include "dovgraphicsscene.h"

#include "dovblankcanvasgraphicsitem.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"

#include <QEvent>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>

DovGraphicsScene::DovGraphicsScene(DovGraphicsItemDelegate* delegate, QObject* parent)
    : QGraphicsScene(parent), m_delegate(delegate)
{}

DovGraphicsScene::~DovGraphicsScene() = default;

void DovGraphicsScene::growSceneRectTo(const QRectF& rect)
{
  if (m_growthHolds > 0) {
    m_pendingGrowth |= rect;
    return;
  }
  const QRectF current = sceneRect();
  const QRectF united = current | rect;
  if (united != current)
    setSceneRect(united);
}

void DovGraphicsScene::holdSceneRectGrowth() { ++m_growthHolds; }

void DovGraphicsScene::releaseSceneRectGrowth()
{
  if (m_growthHolds == 0 || --m_growthHolds > 0)
    return;
  const QRectF pending = m_pendingGrowth;
  m_pendingGrowth = QRectF();
  if (!pending.isNull())
    growSceneRectTo(pending);
}

void DovGraphicsScene::openEditBracket()
{
  m_editBracketOpen = true;
  if (m_delegate)
    m_delegate->startUpdates();
}

void DovGraphicsScene::closeEditBracket()
{
  m_editBracketOpen = false;
  if (m_delegate)
    m_delegate->endUpdates();
}

void DovGraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  QGraphicsScene::mousePressEvent(event);
  // Only a left press that an item took starts a run of edits: a press on
  // the empty canvas (rubber band) edits nothing.
  if (!m_editBracketOpen && event->button() == Qt::LeftButton && mouseGrabberItem())
    openEditBracket();
}

void DovGraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  if (event->buttons() == Qt::NoButton && !mouseGrabberItem())
    prepareResizeHandlesNear(event->scenePos());
  QGraphicsScene::mouseMoveEvent(event);
}

void DovGraphicsScene::prepareResizeHandlesNear(const QPointF& scenePos)
{
  DovGUITheme* theme = m_delegate ? m_delegate->theme() : nullptr;
  const double reach = theme ? std::max(theme->resizeEdgeSize(), 1.0) : 15.0;
  for (DovTopLevelGraphicsItem* node : std::as_const(m_topLevelItems)) {
    if (node->resizeItemMade() || !node->isVisible())
      continue;
    const QRectF area = node->sceneBoundingRect().adjusted(-reach, -reach, reach, reach);
    if (area.contains(scenePos) && node->hasResizeHandles())
      node->ensureResizeItem();
  }
}

void DovGraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  QGraphicsScene::mouseReleaseEvent(event);
  if (m_editBracketOpen) {
    closeEditBracket();
    emit doneEditing();
  }
}

void DovGraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
  // A double click is its own run of edits (for example a collapse it toggles).
  if (!m_editBracketOpen)
    openEditBracket();
  QGraphicsScene::mouseDoubleClickEvent(event);
  closeEditBracket();
}

bool DovGraphicsScene::event(QEvent* event)
{
  switch (event->type()) {
  case QEvent::WindowActivate:
    m_windowActive = true;
    break;
  case QEvent::WindowDeactivate:
    if (m_windowActive) {
      // Another view of this scene is still the active window: the scene and
      // its items stay active (no focus loss, selection kept bright).
      if (hasActiveView(this)) {
        event->accept();
        return true;
      }
      m_windowActive = false;
    }
    break;
  default:
    break;
  }
  return QGraphicsScene::event(event);
}

void DovGraphicsScene::helpEvent(QGraphicsSceneHelpEvent* event)
{
  QGraphicsItem* item = itemAt(event->scenePos(), QTransform());
  if (!item) {
    // Leave a tool tip that is showing as it is.
    event->accept();
    return;
  }
  if (auto* dovItem = dynamic_cast<DovGraphicsItem*>(item)) {
    DovObjProps* info = dovItem->objectInfo();
    if (info && info->hasProperty(DovObjProps::PropHiddenLink) &&
        info->property(DovObjProps::PropHiddenLink).toBool()) {
      event->accept();
      return;
    }
  }
  QGraphicsScene::helpEvent(event);
}

void DovGraphicsScene::addTopLevelItem(DovTopLevelGraphicsItem* item)
{
  m_topLevelItems.insert(item);
  m_stackingStale = true;
}

void DovGraphicsScene::removeTopLevelItem(DovTopLevelGraphicsItem* item)
{
  if (m_topLevelItems.remove(item))
    m_stackingStale = true;
}

void DovGraphicsScene::drawPlainPicture(QPainter* painter, const QRectF& rect)
{
  if (m_stackingStale) {
    m_stackingOrder = QList<DovTopLevelGraphicsItem*>(m_topLevelItems.cbegin(), m_topLevelItems.cend());
    std::sort(m_stackingOrder.begin(), m_stackingOrder.end(),
              [](const DovTopLevelGraphicsItem* a, const DovTopLevelGraphicsItem* b) {
                if (a->zValue() != b->zValue())
                  return a->zValue() < b->zValue();
                return a->creationSerial() < b->creationSerial();
              });
    m_stackingStale = false;
  }
  painter->save();
  // One-pixel plain shapes: antialiasing would only blur them.
  painter->setRenderHint(QPainter::Antialiasing, false);
  const QTransform base = painter->worldTransform();
  for (DovTopLevelGraphicsItem* item : std::as_const(m_stackingOrder)) {
    if (!item->isVisible())
      continue;
    const QTransform toScene = item->sceneTransform();
    // Grown by a unit: a straight connection can have no height.
    if (!toScene.mapRect(item->boundingRect()).adjusted(-1, -1, 1, 1).intersects(rect))
      continue;
    painter->setOpacity(item->effectiveOpacity());
    item->paintPlain(painter, base);
  }
  painter->restore();
}

void DovGraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
  QGraphicsScene::drawBackground(painter, rect);
  DovGUITheme* theme = m_delegate ? m_delegate->theme() : nullptr;
  if (!theme || !theme->gridShow())
    return;
  const int gx = int(theme->gridSizeH());
  const int gy = int(theme->gridSizeV());
  painter->save();
  painter->setPen(theme->gridColor());
  // A grid step below 1 draws no lines in that direction (it would never end).
  if (gx >= 1) {
    const double right = rect.left() + rect.width();
    for (int x = int(gx * std::ceil(rect.left() / gx)); x < right; x += gx)
      painter->drawLine(x, int(rect.top()), x, int(rect.top() + rect.height()));
  }
  if (gy >= 1) {
    const double bottom = rect.top() + rect.height();
    for (int y = int(gy * std::ceil(rect.top() / gy)); y < bottom; y += gy)
      painter->drawLine(int(rect.left()), y, int(rect.left() + rect.width()), y);
  }
  painter->restore();
}

void clearSceneSelection(QGraphicsScene* scene)
{
  if (scene)
    scene->clearSelection();
}

static QRectF unitedSceneRects(const QList<QGraphicsItem*>& items)
{
  QRectF united;
  for (QGraphicsItem* item : items)
    // The hint and its pictures and texts are no content.
    if (!dynamic_cast<DovBlankCanvasGraphicsItem*>(item->topLevelItem()))
      united = united.united(item->sceneBoundingRect());
  return united;
}

namespace {
// The item data key of the retired mark.
constexpr int kRetiredItemKey = 0x52455449;
} // namespace

void markRetiredItem(QGraphicsItem* item, bool retired)
{
  if (item)
    item->setData(kRetiredItemKey, retired ? QVariant(true) : QVariant());
}

bool isRetiredItem(const QGraphicsItem* item) { return item && item->data(kRetiredItemKey).toBool(); }

QRectF contentBoundingRect(QGraphicsScene* scene)
{
  if (!scene)
    return QRectF();
  // Top-level items and their direct children (a node's outline, handles
  // and drag arrow) only: everything deeper lies within them (components
  // within their container, pictures and titles within their component,
  // a port's stems within its connection), and a large canvas holds ten
  // times more deeper items than top-level ones.
  QRectF united;
  const QList<QGraphicsItem*> items = scene->items();
  for (QGraphicsItem* item : items) {
    if (item->parentItem() || dynamic_cast<DovBlankCanvasGraphicsItem*>(item) || isRetiredItem(item))
      continue;
    united = united.united(item->sceneBoundingRect());
    for (QGraphicsItem* child : item->childItems())
      united = united.united(child->sceneBoundingRect());
  }
  return united;
}

QRectF selectionBoundingRect(QGraphicsScene* scene)
{
  return scene ? unitedSceneRects(scene->selectedItems()) : QRectF();
}

bool isEditingSelection(QGraphicsScene* scene)
{
  if (!scene)
    return false;
  for (QGraphicsItem* item : scene->selectedItems())
    if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item))
      if (top->isEditing())
        return true;
  return false;
}

void finishEditingSelection(QGraphicsScene* scene)
{
  if (!scene)
    return;
  for (QGraphicsItem* item : scene->selectedItems())
    if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item))
      top->finishEditing();
}

bool hasActiveView(QGraphicsScene* scene)
{
  if (!scene)
    return false;
  for (QGraphicsView* view : scene->views())
    if (view->isActiveWindow())
      return true;
  return false;
}
