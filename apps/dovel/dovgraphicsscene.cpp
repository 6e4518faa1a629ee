#include "dovgraphicsscene.h"

#include "dovblankcanvasgraphicsitem.h"
#include "dovbookmarkgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcommentgraphicsitem.h"
#include "dovconnectionbundle.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlowdetailpaint.h"
#include "dovplainlines.h"
#include "dovscenetile.h"
#include "dovscenetilegroup.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"
#include "vexuicore/safetextdocument.h"

#include <QEvent>
#include <QGraphicsSceneHelpEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <QTransform>
#include <algorithm>
#include <cmath>

DovGraphicsScene::DovGraphicsScene(DovGraphicsItemDelegate* delegate, QObject* parent)
    : QGraphicsScene(parent), m_delegate(delegate)
{
  // Colours of the theme show in every kept plain form.
  connect(DovGUITheme::instance(), &DovGUITheme::themeChanged, this, &DovLowDetailPaint::noteGlobalChange);
}

bool DovGraphicsScene::s_keepPlainRecords = true;
bool DovGraphicsScene::s_bundleConnections = true;
quint64 DovGraphicsScene::s_bundlePasses = 0;

quint64 DovGraphicsScene::s_stackingSerial = 0;

DovGraphicsScene::~DovGraphicsScene()
{
  // Qt deletes the tiles after this object's members are gone.
  forEachTile([](DovSceneTile* tile) { tile->detachFromOwner(); });
  for (DovSceneTileGroup* group : std::as_const(m_tileGroups))
    group->detachFromOwner();
}

void DovGraphicsScene::freezeTiles()
{
  forEachTile([](DovSceneTile* tile) { tile->freeze(); });
  for (DovSceneTileGroup* group : std::as_const(m_tileGroups))
    group->freeze();
}

void DovGraphicsScene::growSceneRectTo(const QRectF& rect)
{
  if (m_growthHolds > 0) {
    m_pendingGrowth |= rect;
    return;
  }
  const QRectF current = sceneRect();
  const QRectF united = m_contentGrown ? current | rect : rect;
  m_contentGrown = true;
  if (united != current)
    setSceneRect(united);
}

void DovGraphicsScene::resetSceneRect()
{
  m_contentGrown = false;
  setSceneRect(QRectF());
}

void DovGraphicsScene::repaintLeftArea(const QRectF& area)
{
  // Queued after Qt's own handing on of the update, which update() queues
  // unless one is queued already.
  update(area);
  if (m_pendingLeftArea.isNull())
    QMetaObject::invokeMethod(
        this, [this] { m_pendingLeftArea = QRectF(); }, Qt::QueuedConnection);
  m_pendingLeftArea |= area;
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
  auto prepare = [&](QGraphicsItem* item) {
    if (item->type() != DovTopLevelGraphicsItem::Type)
      return;
    auto* node = static_cast<DovTopLevelGraphicsItem*>(item);
    if (node->resizeItemMade() || !node->isVisible() || !m_topLevelItems.contains(node))
      return;
    const QRectF area = node->sceneBoundingRect().adjusted(-reach, -reach, reach, reach);
    if (area.contains(scenePos) && node->hasResizeHandles())
      node->ensureResizeItem();
  };
  // Only the groups and tiles around the pointer are looked into.
  auto near = [&](const QRectF& area) {
    return area.adjusted(-reach, -reach, reach, reach).contains(scenePos);
  };
  auto prepareTile = [&](QGraphicsItem* tile) {
    if (tile->type() != DovSceneTile::Type || !near(static_cast<DovSceneTile*>(tile)->coveredArea()))
      return;
    for (QGraphicsItem* child : tile->childItems())
      prepare(child);
  };
  for (DovSceneTileGroup* group : std::as_const(m_tileGroups))
    if (near(group->coveredArea()))
      for (QGraphicsItem* tile : group->childItems())
        prepareTile(tile);
  for (DovSceneTile* tile : std::as_const(m_wideTiles))
    prepareTile(tile);
  stackingOrder();
  // A copy: a node making its handles may change the order.
  const QList<QGraphicsItem*> loose = m_looseInStackingOrder;
  for (QGraphicsItem* item : loose)
    prepare(item);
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

namespace {

// The items, in the order, that Qt's help event looks at.
QList<QGraphicsItem*> itemsForHelp(const QGraphicsScene* scene, const QGraphicsSceneHelpEvent* event)
{
  QWidget* viewport = event->widget();
  auto* view = viewport ? qobject_cast<QGraphicsView*>(viewport->parentWidget()) : nullptr;
  if (!view)
    return scene->items(event->scenePos(), Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
  const QRectF pointRect(QPointF(viewport->mapFromGlobal(event->screenPos())), QSizeF(1, 1));
  if (!view->isTransformed())
    return scene->items(pointRect, Qt::IntersectsItemShape, Qt::DescendingOrder);
  const QTransform viewTransform = view->viewportTransform();
  if (viewTransform.type() <= QTransform::TxScale)
    return scene->items(viewTransform.inverted().mapRect(pointRect), Qt::IntersectsItemShape,
                        Qt::DescendingOrder, viewTransform);
  return scene->items(viewTransform.inverted().map(pointRect), Qt::IntersectsItemShape, Qt::DescendingOrder,
                      viewTransform);
}

// The full tool tip of a transformer's item (its document's delegate
// summarises its parameters; the name when it gives nothing); empty for
// any other item.
QString transformerToolTip(DovGraphicsItem* item)
{
  const DovObjProps* info = item->objectInfo();
  if (!info || info->objectType() != DovObjProps::Transformer)
    return QString();
  DovGraphicsItemDelegate* delegate = item->delegate();
  DovCanvas* canvas = delegate ? delegate->canvas() : nullptr;
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  auto* node = dynamic_cast<DovTransformerNode*>(doc ? doc->objectWithID(item->objectId()) : nullptr);
  if (!node)
    return QString();
  DovSuperDoc* super = doc->parent();
  const QString tip = super && super->delegate() ? super->delegate()->transformerToolTip(node) : QString();
  // A bare name is the file's: a tip takes it for markup when it looks so.
  return tip.isEmpty() ? ui::core::plainToolTip(node->name()) : tip;
}

} // namespace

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
  // Qt shows the tool tip of the first item under the pointer that has one.
  // A transformer's record names it only: its full tool tip lists its
  // parameters from its definition's form, too dear to make for every node
  // of a large workspace, and is made here, from the node as it is now.
  // The other items' tool tips live in their records, and are lent to the
  // item for Qt's look only, so that none goes stale on the item.
  QGraphicsItem* lentTo = nullptr;
  for (QGraphicsItem* candidate : itemsForHelp(this, event)) {
    if (auto* dovItem = dynamic_cast<DovGraphicsItem*>(candidate)) {
      if (const QString tip = transformerToolTip(dovItem); !tip.isEmpty()) {
        dovItem->setToolTip(tip);
      } else if (dovItem->toolTip().isEmpty()) {
        if (const QString recordTip = dovItem->recordToolTip(); !recordTip.isEmpty()) {
          dovItem->setToolTip(recordTip);
          lentTo = dovItem;
        }
      }
    }
    if (!candidate->toolTip().isEmpty())
      break;
  }
  QGraphicsScene::helpEvent(event);
  if (lentTo)
    lentTo->setToolTip(QString());
}

void DovGraphicsScene::addTopLevelItem(DovTopLevelGraphicsItem* item)
{
  m_topLevelItems.insert(item);
  noteParentChanged(item);
  notePlacementChange();
}

void DovGraphicsScene::noteParentChanged(DovTopLevelGraphicsItem* item)
{
  if (!m_topLevelItems.contains(item))
    return;
  if (item->sceneTile())
    m_untiledItems.remove(item);
  else
    m_untiledItems.insert(item);
}

void DovGraphicsScene::removeTopLevelItem(DovTopLevelGraphicsItem* item)
{
  m_untiledItems.remove(item);
  if (m_topLevelItems.remove(item))
    notePlacementChange();
  // Going or leaving the scene (an item is retired after it is removed).
  m_retiredItems.remove(item);
}

void DovGraphicsScene::noteRetiredItem(DovTopLevelGraphicsItem* item, bool retired)
{
  m_looseItemsStale = true;
  if (retired)
    m_retiredItems.insert(item);
  else
    m_retiredItems.remove(item);
}

DovGraphicsScene::StackingKey DovGraphicsScene::stackingKeyOf(const DovSceneTile* tile)
{
  // A square tile stands where its group does, then in the group's order.
  const DovSceneTileGroup* group = tileGroupOf(tile);
  return {tile->zValue(), group ? group->stackingSerial() : tile->stackingSerial(),
          group ? tile->stackingSerial() : 0};
}

void DovGraphicsScene::insertStackingEntry(QGraphicsItem* item, const StackingKey& key)
{
  if (m_stackingStale)
    return;
  const auto at = std::upper_bound(m_stackingKeys.begin(), m_stackingKeys.end(), key);
  const qsizetype index = qsizetype(at - m_stackingKeys.begin());
  m_stackingKeys.insert(at, key);
  m_stackingOrder.insert(index, item);
  m_stackingKeyOf.insert(item, key);
}

void DovGraphicsScene::eraseStackingEntry(const QGraphicsItem* item)
{
  if (m_stackingStale)
    return;
  const auto found = m_stackingKeyOf.constFind(item);
  if (found == m_stackingKeyOf.cend())
    return;
  const StackingKey key = found.value();
  m_stackingKeyOf.erase(found);
  // Among entries of equal keys (items never stacked anew), by its address.
  auto at = std::lower_bound(m_stackingKeys.begin(), m_stackingKeys.end(), key);
  for (qsizetype index = qsizetype(at - m_stackingKeys.begin());
       index < m_stackingOrder.size() && !(key < m_stackingKeys[size_t(index)]); ++index) {
    if (m_stackingOrder.at(index) != item)
      continue;
    m_stackingOrder.remove(index);
    m_stackingKeys.erase(m_stackingKeys.begin() + index);
    return;
  }
  // Not where its key put it: sorted anew on first use.
  m_stackingStale = true;
}

void DovGraphicsScene::appendLooseEntries(std::vector<StackingEntry>& entries)
{
  for (DovTopLevelGraphicsItem* item : std::as_const(m_untiledItems))
    if (!item->sceneTile())
      entries.push_back({item, {item->zValue(), item->stackingSerial(), 0}});
}

void DovGraphicsScene::sortStackingOrder()
{
  std::vector<StackingEntry> entries;
  entries.reserve(size_t(m_tiles.size() + m_wideTiles.size() + m_untiledItems.size()));
  forEachTile([&entries](DovSceneTile* tile) { entries.push_back({tile, stackingKeyOf(tile)}); });
  appendLooseEntries(entries);
  std::sort(entries.begin(), entries.end());
  m_stackingOrder.clear();
  m_stackingOrder.reserve(qsizetype(entries.size()));
  m_stackingKeys.clear();
  m_stackingKeys.reserve(entries.size());
  m_stackingKeyOf.clear();
  m_stackingKeyOf.reserve(qsizetype(entries.size()));
  m_looseInStackingOrder.clear();
  for (const StackingEntry& entry : entries) {
    m_stackingOrder.append(entry.item);
    m_stackingKeys.push_back(entry.key);
    m_stackingKeyOf.insert(entry.item, entry.key);
    if (!isSceneTile(entry.item))
      m_looseInStackingOrder.append(entry.item);
  }
  m_stackingStale = false;
  m_looseStackingStale = false;
}

void DovGraphicsScene::replaceLooseStackingEntries()
{
  // Only the entries' addresses are compared: an item may have gone.
  const QList<QGraphicsItem*> before = m_looseInStackingOrder;
  for (const QGraphicsItem* item : before)
    eraseStackingEntry(item);
  std::vector<StackingEntry> entries;
  entries.reserve(size_t(m_untiledItems.size()));
  appendLooseEntries(entries);
  std::sort(entries.begin(), entries.end());
  m_looseInStackingOrder.clear();
  for (const StackingEntry& entry : entries) {
    insertStackingEntry(entry.item, entry.key);
    m_looseInStackingOrder.append(entry.item);
  }
  m_looseStackingStale = false;
}

const QList<QGraphicsItem*>& DovGraphicsScene::stackingOrder()
{
  if (m_stackingStale)
    sortStackingOrder();
  else if (m_looseStackingStale)
    replaceLooseStackingEntries();
  // An entry that was not where its key put it leaves the whole order stale.
  if (m_stackingStale)
    sortStackingOrder();
  return m_stackingOrder;
}

void DovGraphicsScene::renderWhole(QPainter* painter, Qt::AspectRatioMode mode)
{
  const QPaintDevice* device = painter ? painter->device() : nullptr;
  const QRectF source = sceneRect();
  if (!device || source.isEmpty()) {
    render(painter, QRectF(), QRectF(), mode);
    return;
  }
  // The scale render() fits the scene rectangle to the device with.
  const QRectF target(0, 0, device->width(), device->height());
  qreal xScale = target.width() / source.width();
  qreal yScale = target.height() / source.height();
  if (mode == Qt::KeepAspectRatio)
    xScale = yScale = std::min(xScale, yScale);
  else if (mode == Qt::KeepAspectRatioByExpanding)
    xScale = yScale = std::max(xScale, yScale);
  const QTransform toDevice = QTransform::fromScale(xScale, yScale).translate(-source.left(), -source.top());
  const double scale =
      QStyleOptionGraphicsItem::levelOfDetailFromTransform(toDevice * painter->worldTransform());
  // Drawn part by part, a few thousand objects take a tenth of a second.
  constexpr qsizetype kManyObjects = 5000;
  if (m_topLevelItems.size() < kManyObjects || !DovGUITheme::instance()->isLowDetailScale(scale)) {
    // A few objects are drawn whole at any scale.
    m_renderInFull = true;
    render(painter, QRectF(), QRectF(), mode);
    m_renderInFull = false;
    return;
  }
  painter->save();
  painter->setClipRect(target, Qt::IntersectClip);
  painter->setWorldTransform(toDevice, true);
  refreshTileAreas();
  {
    const DovLowDetailPaint lowDetail(true);
    drawBackground(painter, source);
    drawPlainPicture(painter, source);
    drawForeground(painter, source);
  }
  painter->restore();
}

void DovGraphicsScene::drawPlainPicture(QPainter* painter, const QRectF& rect)
{
  painter->save();
  // One-pixel plain shapes: antialiasing would only blur them.
  painter->setRenderHint(QPainter::Antialiasing, false);
  const QTransform base = painter->worldTransform();
  // The connections' one-pixel lines, merged where they share pixels.
  DovPlainLines lines(painter);
  // Only a title edited in place (a text item with the focus) keeps its
  // node drawn whole: without one no node needs asking.
  const QGraphicsItem* focus = focusItem();
  const bool editing = !DovLowDetailPaint::isActive() || (focus && focus->type() == QGraphicsTextItem::Type);
  if (!editing && s_keepPlainRecords) {
    // The kept records: a tile's children and an item at top level are
    // asked again only after a change of their own.
    const quint64 generation = DovLowDetailPaint::generation();
    const int style = DovLowDetailPaint::connectionStyle();
    for (QGraphicsItem* outer : stackingOrder()) {
      if (isSceneTile(outer)) {
        auto* tile = static_cast<DovSceneTile*>(outer);
        if (!tile->coveredArea().adjusted(-1, -1, 1, 1).intersects(rect))
          continue;
        if (!tile->isWide()) {
          tile->plainRecord(generation, style).replay(painter, base, rect);
          continue;
        }
        // A wide tile's items reach far: each keeps its own record, made
        // again only after its own change, as at top level.
        for (QGraphicsItem* child : outer->childItems())
          if (child->type() == DovTopLevelGraphicsItem::Type)
            static_cast<DovTopLevelGraphicsItem*>(child)
                ->plainRecord(generation, style)
                .replay(painter, base, rect);
      } else if (outer->type() == DovTopLevelGraphicsItem::Type) {
        static_cast<DovTopLevelGraphicsItem*>(outer)
            ->plainRecord(generation, style)
            .replay(painter, base, rect);
      }
    }
    lines.flush();
    painter->restore();
    return;
  }
  auto draw = [&](QGraphicsItem* outer) {
    if (outer->type() != DovTopLevelGraphicsItem::Type || !outer->isVisible())
      return;
    auto* item = static_cast<DovTopLevelGraphicsItem*>(outer);
    const QTransform toScene = item->sceneTransform();
    // Grown by a unit: a straight connection can have no height.
    if (!toScene.mapRect(item->boundingRect()).adjusted(-1, -1, 1, 1).intersects(rect))
      return;
    painter->setOpacity(item->effectiveOpacity());
    if (editing)
      item->paintPlain(painter, base);
    else
      item->paintPlainForm(painter, base);
  };
  // Qt's order: the top-level items and tiles by z value and arrival, and
  // within a tile its children in the order Qt keeps for them.
  for (QGraphicsItem* outer : stackingOrder()) {
    if (!isSceneTile(outer)) {
      draw(outer);
      continue;
    }
    if (!static_cast<DovSceneTile*>(outer)->coveredArea().adjusted(-1, -1, 1, 1).intersects(rect))
      continue;
    for (QGraphicsItem* child : outer->childItems())
      draw(child);
  }
  lines.flush();
  painter->restore();
}

void DovGraphicsScene::placeItem(DovTopLevelGraphicsItem* item)
{
  // Nested in another item (not one of the canvas's): not the scene's to place.
  if (item->QGraphicsItem::parentItem() && !item->sceneTile())
    return;
  DovSceneTile* current = item->sceneTile();
  item->setPlacedInTiles();
  const QRectF extent = itemExtent(item);
  const qreal z = item->zValue();
  const qreal tileZ = z + stackingLayerOffset(item);
  if (current && current->scene() == this && current->zValue() == tileZ && current->allows(extent))
    return;
  DovSceneTile* target = nullptr;
  // Far off (or not a number) an item stays at top level.
  const QPointF middle = extent.center();
  constexpr qreal kFarOff = 1e12;
  // Raised in front of everything (hovered, selected) an item stays at top
  // level until lowered: no tile is made for a passing z value.
  constexpr qreal kRaised = 1e30;
  const bool placeable =
      std::abs(middle.x()) < kFarOff && std::abs(middle.y()) < kFarOff && std::abs(z) < kRaised;
  const bool fitsSquare = extent.width() <= kTileSize && extent.height() <= kTileSize;
  // A wide tile keeps the large items of its z value that it took.
  if (current && current->isWide() && current->scene() == this && current->zValue() == z && placeable &&
      !fitsSquare)
    return;
  if (placeable)
    target = fitsSquare ? tileAt(middle, tileZ) : wideTileAt(z);
  if (target) {
    if (target != current) {
      item->setParentItem(target);
      keepArrivalOrder(item);
    }
  } else if (current) {
    item->setParentItem(nullptr);
  } else if (item->scene() != this) {
    addItem(item);
  }
  if (!item->sceneTile() && item->scene() == this && std::abs(item->zValue()) < kRaised)
    noteNewestAtTopLevel(item->zValue(), item->stackingSerial());
  notePlacementChange();
}

void DovGraphicsScene::noteViewPainted()
{
  if (!m_dropFillMarks || m_filling)
    return;
  m_dropFillMarks = false;
  // Qt resets every dirty mark, without walking the items, when it comes to
  // process its dirty items and finds a full update of the scene pending. A
  // paint ends the full update: a tile made dirty now queues the processing,
  // and the full update that follows turns it into that reset (the view
  // paints once more, whole, as it did after the fill).
  QGraphicsItem* any = !m_tiles.isEmpty()       ? static_cast<QGraphicsItem*>(*m_tiles.cbegin())
                       : !m_wideTiles.isEmpty() ? m_wideTiles.constFirst()
                                                : nullptr;
  if (!any)
    return;
  any->update();
  update();
}

DovSceneTile* DovGraphicsScene::wideTileAt(qreal z)
{
  // Items at top level stack by their z value and the order they came
  // there; the items of one wide tile stack together where the tile stands.
  // So an item joins the open wide tile of its z value only while nothing
  // else came to top level at that z since the tile did (else the item
  // would go under that newcomer); otherwise a new wide tile is opened.
  // A full one is closed too.
  DovSceneTile* open = m_openWideTiles.value(z);
  if (open && m_newestAtTopLevel.value(z) == open->stackingSerial() &&
      open->childCount() < DovSceneTile::kWideTileItems)
    return open;
  const qreal reach = 1e12;
  auto* tile =
      new DovSceneTile(this, QRectF(-reach, -reach, 2 * reach, 2 * reach), z, nextStackingSerial(), true);
  addItem(tile);
  m_wideTiles.append(tile);
  m_openWideTiles.insert(z, tile);
  noteNewestAtTopLevel(z, tile->stackingSerial());
  insertStackingEntry(tile, stackingKeyOf(tile));
  m_looseItemsStale = true;
  return tile;
}

qreal DovGraphicsScene::stackingLayerOffset(const DovTopLevelGraphicsItem* item)
{
  // Items of one z value in different tiles stack as their tiles do, not as
  // they arrived: a note could go under the bookmark beside it, or a node
  // under a bookmark that holds it, depending on which square was made
  // first. The kinds keep to the order a workspace is drawn in when it
  // opens, bookmarks at the back and annotations in front of the nodes,
  // through tiles of their own a fraction above the z value.
  constexpr qreal kLayerStep = 1.0 / 4096;
  const DovGraphicsItem* main = item->mainComponent();
  if (dynamic_cast<const DovBookmarkGraphicsItem*>(main))
    return 0;
  if (dynamic_cast<const DovCommentGraphicsItem*>(main))
    return 2 * kLayerStep;
  return kLayerStep;
}

void DovGraphicsScene::keepArrivalOrder(DovTopLevelGraphicsItem* item)
{
  // Without tiles Qt stacks items of equal z in the order they entered the
  // scene; one that comes back to a tile (after a raise, a move) takes its
  // place among the tile's items by that order again instead of the end.
  // An item newer than every other of the tile comes last, where Qt put it.
  if (item->sceneTile()->takesNewest(quint64(item->creationSerial())))
    return;
  const QList<QGraphicsItem*> siblings = item->sceneTile()->childItems();
  QGraphicsItem* before = nullptr;
  for (qsizetype i = siblings.size() - 1; i >= 0; --i) {
    QGraphicsItem* sibling = siblings.at(i);
    if (sibling == item || sibling->zValue() != item->zValue() ||
        sibling->type() != DovTopLevelGraphicsItem::Type)
      continue;
    if (static_cast<DovTopLevelGraphicsItem*>(sibling)->creationSerial() < item->creationSerial())
      break;
    before = sibling;
  }
  if (before)
    item->stackBefore(before);
}

DovSceneTile* DovGraphicsScene::tileAt(const QPointF& point, qreal z)
{
  const qint64 column = qint64(std::floor(point.x() / kTileSize));
  const qint64 row = qint64(std::floor(point.y() / kTileSize));
  const QPair<quint64, double> key = tileKey(column, row, z);
  if (DovSceneTile* tile = m_tiles.value(key))
    return tile;
  if (!m_tileLayers.contains(z))
    m_tileLayers.append(z);
  const QRectF square(qreal(column) * kTileSize, qreal(row) * kTileSize, kTileSize, kTileSize);
  const qreal margin = kTileSize / 2;
  DovSceneTileGroup* group = tileGroupAt(column, row, z);
  auto* tile =
      new DovSceneTile(this, square.adjusted(-margin, -margin, margin, margin), z, nextStackingSerial());
  tile->setParentItem(group);
  m_tiles.insert(key, tile);
  insertStackingEntry(tile, stackingKeyOf(tile));
  m_looseItemsStale = true;
  return tile;
}

DovSceneTileGroup* DovGraphicsScene::tileGroupAt(qint64 column, qint64 row, qreal z)
{
  constexpr qint64 side = DovSceneTileGroup::kBlockSquares;
  // Rounded down for negative squares too.
  const qint64 blockColumn = column >= 0 ? column / side : -((-column + side - 1) / side);
  const qint64 blockRow = row >= 0 ? row / side : -((-row + side - 1) / side);
  const QPair<quint64, double> key((quint64(quint32(blockColumn)) << 32) | quint32(blockRow), z);
  // A tile stacks above the wide tiles and items that came to top level at
  // its z value before it, as it did at top level: it joins the open group
  // of its block only while none came since the group did (else its items
  // would go under that newcomer); otherwise the block opens a new group.
  // Square tiles of one z value stack as their groups do, as they stacked
  // in the order they were made before (the items of neighbouring squares
  // meet only at the squares' edges).
  DovSceneTileGroup* open = m_openTileGroups.value(key);
  if (open && m_newestBesideGroups.value(z) < open->stackingSerial())
    return open;
  auto* group = new DovSceneTileGroup(this, z, nextStackingSerial());
  addItem(group);
  m_tileGroups.append(group);
  m_openTileGroups.insert(key, group);
  // Another group closes no group, but a wide tile still.
  m_newestAtTopLevel[z] = std::max(m_newestAtTopLevel.value(z), group->stackingSerial());
  return group;
}

void DovGraphicsScene::scheduleTileCheck(DovSceneTile* tile)
{
  m_tilesToCheck.insert(tile);
  if (m_tileCheckQueued)
    return;
  m_tileCheckQueued = true;
  QTimer::singleShot(0, this, &DovGraphicsScene::checkTiles);
}

void DovGraphicsScene::checkTiles()
{
  m_tileCheckQueued = false;
  const QSet<DovSceneTile*> tiles = std::exchange(m_tilesToCheck, {});
  bool shrank = false;
  QSet<DovSceneTile*> touched = tiles;
  for (DovSceneTile* tile : tiles) {
    const QList<QGraphicsItem*> children = tile->childItems();
    for (QGraphicsItem* child : children) {
      if (child->type() != DovTopLevelGraphicsItem::Type)
        continue;
      auto* item = static_cast<DovTopLevelGraphicsItem*>(child);
      placeItem(item);
      if (DovSceneTile* now = item->sceneTile())
        touched.insert(now);
    }
  }
  QSet<DovSceneTileGroup*> groups;
  for (DovSceneTile* tile : std::as_const(touched)) {
    shrank = tile->fitBounds() || shrank;
    if (DovSceneTileGroup* group = tileGroupOf(tile))
      groups.insert(group);
  }
  for (DovSceneTileGroup* group : std::as_const(groups))
    shrank = group->fitBounds() || shrank;
  // The areas the tiles no longer cover are outside Qt's clip for updates
  // of their items: one whole repaint draws them as they are.
  if (shrank)
    update();
}

namespace {
// How far an object's place may lie outside a view for the object to count
// as in sight (most nodes are smaller).
constexpr qreal kCrowdingMargin = 400;
} // namespace

QList<DovSceneTile*> DovGraphicsScene::tilesReaching(const QRectF& rect) const
{
  QList<DovSceneTile*> reaching;
  const qreal reach = kTileSize / 2;
  const double left = std::floor((rect.left() - reach) / kTileSize) - 1;
  const double right = std::floor((rect.right() + reach) / kTileSize) + 1;
  const double top = std::floor((rect.top() - reach) / kTileSize) - 1;
  const double bottom = std::floor((rect.bottom() + reach) / kTileSize) + 1;
  const double lookUps = (right - left + 1) * (bottom - top + 1) * double(m_tileLayers.size());
  if (!(lookUps < double(m_tiles.size()))) {
    for (DovSceneTile* tile : std::as_const(m_tiles))
      if (tile->allowedArea().intersects(rect))
        reaching.append(tile);
  } else {
    for (const double z : std::as_const(m_tileLayers))
      for (auto column = qint64(left); column <= qint64(right); ++column)
        for (auto row = qint64(top); row <= qint64(bottom); ++row)
          if (DovSceneTile* tile = m_tiles.value(tileKey(column, row, z)))
            if (tile->allowedArea().intersects(rect))
              reaching.append(tile);
  }
  for (DovSceneTile* tile : std::as_const(m_wideTiles))
    if (tile->allowedArea().intersects(rect))
      reaching.append(tile);
  return reaching;
}

bool DovGraphicsScene::isCrowded(const QRectF& rect) const
{
  // The tiles' counts first: an upper bound of what is in sight, enough
  // for nearly every view; the items of the tiles in reach are looked at
  // only when it passes the limit.
  int bound = 0;
  QList<DovSceneTile*> near;
  for (DovSceneTile* tile : tilesReaching(rect)) {
    bound += tile->childCount();
    near.append(tile);
  }
  if (bound <= kCrowdedObjects)
    return false;
  // By their places (a tile stands at the scene's origin untransformed):
  // measuring each item's bounds would cost more than the paint saves.
  const QRectF reach = rect.adjusted(-kCrowdingMargin, -kCrowdingMargin, kCrowdingMargin, kCrowdingMargin);
  int inSight = 0;
  for (DovSceneTile* tile : std::as_const(near))
    for (QGraphicsItem* child : tile->childItems())
      if (child->isVisible() && reach.contains(child->pos()) && ++inSight > kCrowdedObjects)
        return true;
  return false;
}

void DovGraphicsScene::refreshTileAreas()
{
  // Measured again, a tile is queued anew at its next change.
  const QList<DovSceneTile*> changed = std::exchange(m_tilesToRefresh, {});
  for (DovSceneTile* tile : changed)
    tile->noteRefreshed();
  if (m_refreshedEpoch == DovSceneTile::changeEpoch()) {
    for (DovSceneTile* tile : changed) {
      tile->coveredArea();
      if (DovSceneTileGroup* group = tileGroupOf(tile))
        group->coveredArea();
    }
    return;
  }
  m_refreshedEpoch = DovSceneTile::changeEpoch();
  forEachTile([](DovSceneTile* tile) { tile->coveredArea(); });
  for (DovSceneTileGroup* group : std::as_const(m_tileGroups))
    group->coveredArea();
}

namespace {

// Removes the entry that holds `value` (each is held once).
template <typename Key, typename Value>
void eraseValue(QHash<Key, Value*>& hash, const Value* value)
{
  for (auto it = hash.begin(); it != hash.end(); ++it) {
    if (it.value() == value) {
      hash.erase(it);
      return;
    }
  }
}

} // namespace

void DovGraphicsScene::forgetTile(DovSceneTile* tile)
{
  m_tilesToCheck.remove(tile);
  m_tilesToRefresh.removeAll(tile);
  if (tile->isWide()) {
    m_wideTiles.removeOne(tile);
    eraseValue(m_openWideTiles, tile);
  } else {
    eraseValue(m_tiles, tile);
  }
  eraseStackingEntry(tile);
  m_looseItemsStale = true;
}

void DovGraphicsScene::forgetTileGroup(DovSceneTileGroup* group)
{
  m_tileGroups.removeOne(group);
  eraseValue(m_openTileGroups, group);
  notePlacementChange();
}

void DovGraphicsScene::drawBackground(QPainter* painter, const QRectF& rect)
{
  QGraphicsScene::drawBackground(painter, rect);
  drawGrid(painter, rect);
  drawConnectionBundle(painter, rect);
}

void DovGraphicsScene::drawForeground(QPainter* painter, const QRectF& rect)
{
  QGraphicsScene::drawForeground(painter, rect);
  m_bundlePainter = nullptr;
  m_gatherPainter = nullptr;
}

void DovGraphicsScene::drawItems(QPainter* painter, int numItems, QGraphicsItem* items[],
                                 const QStyleOptionGraphicsItem options[], QWidget* widget)
{
  // Qt's own drawItems paints the whole subtree of every top-level item the
  // list reaches: a tile group spans a large block, so a picture of one
  // view's worth of the scene drew most of the workspace. The list itself
  // holds only what lies in the picture's area (the tiles and groups let
  // Qt's search skip the rest).
  const QTransform view = painter->worldTransform();
  if (!m_renderInFull && !DovLowDetailPaint::isActive() &&
      DovGUITheme::instance()->isLowDetailScale(QStyleOptionGraphicsItem::levelOfDetailFromTransform(view))) {
    // Far out, as a view at that scale draws it: each object as its plain
    // shape (DovGraphicsView::render opens the low-detail paint before Qt
    // collects the items; a render that did not is drawn the same way).
    QRectF area;
    if (painter->hasClipping())
      area = painter->clipBoundingRect();
    else
      for (int i = 0; i < numItems; ++i)
        area |= items[i]->sceneBoundingRect();
    refreshTileAreas();
    const DovLowDetailPaint lowDetail(true);
    drawPlainPicture(painter, area);
    return;
  }
  painter->save();
  const qreal opacity = painter->opacity();
  for (int i = 0; i < numItems; ++i) {
    QGraphicsItem* item = items[i];
    if (isSceneTile(item) || item->flags().testFlag(QGraphicsItem::ItemHasNoContents))
      continue;
    const qreal itemOpacity = item->effectiveOpacity();
    if (itemOpacity <= 0)
      continue;
    painter->save();
    // An item is also clipped by the shapes of the ancestors that clip
    // their children, as in a view's paint.
    for (QGraphicsItem* ancestor = item->parentItem(); ancestor; ancestor = ancestor->parentItem())
      if (ancestor->flags().testFlag(QGraphicsItem::ItemClipsChildrenToShape)) {
        painter->setWorldTransform(ancestor->deviceTransform(view));
        painter->setClipPath(ancestor->shape(), Qt::IntersectClip);
      }
    painter->setWorldTransform(item->deviceTransform(view));
    if (item->flags().testFlag(QGraphicsItem::ItemClipsToShape))
      painter->setClipPath(item->shape(), Qt::IntersectClip);
    painter->setOpacity(opacity * itemOpacity);
    item->paint(painter, &options[i], widget);
    painter->restore();
  }
  painter->restore();
}

void DovGraphicsScene::drawConnectionBundle(QPainter* painter, const QRectF& rect)
{
  m_bundlePainter = nullptr;
  m_gatherPainter = nullptr;
  m_lastBundleSize = 0;
  // Far out the plain picture draws every connection; other engines and
  // painters that blend otherwise (or a high-density device) draw each line.
  const QPaintEngine* engine = painter->paintEngine();
  const QPaintDevice* device = painter->device();
  if (!s_bundleConnections || DovLowDetailPaint::isActive() || !engine ||
      engine->type() != QPaintEngine::Raster || !device || device->devicePixelRatioF() != 1 ||
      !painter->testRenderHint(QPainter::Antialiasing) || painter->opacity() < 1 ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver)
    return;
  const QTransform toDevice = painter->combinedTransform();
  if (toDevice.isRotating())
    return;
  const QRect deviceArea(0, 0, device->width(), device->height());
  const QRect area = toDevice.mapRect(rect).toAlignedRect().adjusted(-1, -1, 1, 1) & deviceArea;
  const QList<QGraphicsItem*>& order = stackingOrder();
  if (area.isEmpty() || order.isEmpty())
    return;
  // A connection shorter than this in the device strokes its own line
  // (measured in the whole device: a repaint of a small part of a fan
  // gathers the lines that cross it).
  constexpr qreal kLongLine = 128;
  const QRectF shown(area);
  const QRectF whole(deviceArea);
  DovConnectionBundle bundle(area, deviceArea);
  const int routing = DovLowDetailPaint::connectionStyle();
  const QRectF sceneArea = toDevice.inverted().mapRect(shown);
  const double sceneScale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(toDevice);
  // Connections the gathering finds out of the area are marked for this
  // pass; their paint returns at once.
  const quint64 pass = ++s_bundlePasses;
  m_gatherPass = pass;
  m_gatherPainter = painter;
  QList<DovLinkComponentGraphicsItem*> members;
  // False when something other than a connection stands in the layer.
  auto gather = [&](QGraphicsItem* item) {
    auto* top =
        item->type() == DovTopLevelGraphicsItem::Type ? static_cast<DovTopLevelGraphicsItem*>(item) : nullptr;
    auto* link = top ? dynamic_cast<DovLinkComponentGraphicsItem*>(top->mainComponent()) : nullptr;
    if (!link)
      return !toDevice.mapRect(itemExtent(item)).intersects(shown);
    const QRectF extent = toDevice.mapRect(link->sceneBoundingRect());
    const QRectF inDevice = extent & whole;
    if (extent.intersects(shown) && std::max(inDevice.width(), inDevice.height()) >= kLongLine &&
        link->addToBundle(bundle, toDevice, sceneArea, sceneScale, routing, pass))
      members.append(link);
    return true;
  };
  const qreal lowest = order.first()->zValue();
  for (QGraphicsItem* entry : order) {
    if (entry->zValue() != lowest)
      break;
    if (!isSceneTile(entry)) {
      if (!gather(entry))
        return;
      continue;
    }
    // The fixed area a tile's items stay within rules most tiles out at
    // once; what they cover is measured only for the tiles near the view.
    const auto* tile = static_cast<DovSceneTile*>(entry);
    if (!tile->allowedArea().intersects(sceneArea) ||
        !toDevice.mapRect(tile->coveredArea()).intersects(shown))
      continue;
    for (QGraphicsItem* child : entry->childItems())
      if (!gather(child))
        return;
  }
  if (!bundle.pays())
    return;
  painter->save();
  painter->resetTransform();
  bundle.drawOnto(painter);
  painter->restore();
  m_bundlePass = pass;
  m_bundlePainter = painter;
  for (DovLinkComponentGraphicsItem* link : std::as_const(members))
    link->setBundlePass(m_bundlePass);
  m_lastBundleSize = int(members.size());
}

void DovGraphicsScene::drawGrid(QPainter* painter, const QRectF& rect)
{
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
    if (!dynamic_cast<const DovBlankCanvasGraphicsItem*>(contentTopItem(item)))
      united = united.united(item->sceneBoundingRect());
  return united;
}

namespace {
// The item data key of the retired mark.
constexpr int kRetiredItemKey = 0x52455449;
} // namespace

void markRetiredItem(QGraphicsItem* item, bool retired)
{
  if (!item)
    return;
  item->setData(kRetiredItemKey, retired ? QVariant(true) : QVariant());
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(item->scene()))
    if (item->type() == DovTopLevelGraphicsItem::Type)
      canvasScene->noteRetiredItem(static_cast<DovTopLevelGraphicsItem*>(item), retired);
}

bool isRetiredItem(const QGraphicsItem* item) { return item && item->data(kRetiredItemKey).toBool(); }

namespace {

// A content item's share of the content's rectangle: its own and its
// direct children's (a node's outline, handles and drag arrow); everything
// deeper lies within them (components within their container, pictures and
// titles within their component, a port's stems within its connection),
// and a large canvas holds ten times more deeper items than top-level ones.
void uniteContentItem(QRectF& united, QGraphicsItem* item)
{
  if (dynamic_cast<DovBlankCanvasGraphicsItem*>(item) || isRetiredItem(item))
    return;
  united = united.united(item->sceneBoundingRect());
  for (QGraphicsItem* child : item->childItems())
    united = united.united(child->sceneBoundingRect());
}

} // namespace

QRectF DovGraphicsScene::contentBounds()
{
  // Inside a far-out paint the containers report an area out of sight, and
  // Qt would keep the tiles' rectangles measured so.
  const bool byTiles = !DovLowDetailPaint::isActive();
  QSet<const QGraphicsItem*> itemByItem;
  for (DovTopLevelGraphicsItem* retired : std::as_const(m_retiredItems))
    if (retired->scene() == this && retired->sceneTile())
      itemByItem.insert(retired->sceneTile());
  QRectF united;
  if (byTiles)
    forEachTile([&](DovSceneTile* tile) {
      if (!itemByItem.contains(tile))
        // A tile stands at the scene's origin untransformed.
        united = united.united(tile->childrenExtent());
    });
  const QList<QGraphicsItem*> all = items();
  if (byTiles && itemByItem.isEmpty() && (looseItemsCurrent(all.size()) || keepLooseItems(all))) {
    for (const QPointer<QGraphicsObject>& item : std::as_const(m_looseItems))
      uniteContentItem(united, item);
    return united;
  }
  for (QGraphicsItem* item : all) {
    // Most items lie deeper than the content's top-level items: their
    // parent is not looked at further unless it may be a tile measured
    // item by item.
    if (QGraphicsItem* parent = item->QGraphicsItem::parentItem()) {
      if ((byTiles && itemByItem.isEmpty()) || !isSceneTile(parent) ||
          (byTiles && !itemByItem.contains(parent)) || isSceneTile(item))
        continue;
    } else if (isSceneTile(item)) {
      continue;
    }
    uniteContentItem(united, item);
  }
  return united;
}

bool DovGraphicsScene::looseItemsCurrent(qsizetype sceneItemCount) const
{
  if (m_looseItemsStale || m_looseItemsSceneCount != sceneItemCount)
    return false;
  for (const QPointer<QGraphicsObject>& item : m_looseItems)
    if (!item || item->scene() != this || item->QGraphicsItem::parentItem())
      return false;
  return true;
}

bool DovGraphicsScene::keepLooseItems(const QList<QGraphicsItem*>& all)
{
  m_looseItems.clear();
  m_looseItemsStale = true;
  for (QGraphicsItem* item : all) {
    if (item->QGraphicsItem::parentItem() || isSceneTile(item))
      continue;
    QGraphicsObject* object = item->toGraphicsObject();
    if (!object) {
      m_looseItems.clear();
      return false;
    }
    m_looseItems.append(object);
  }
  m_looseItemsSceneCount = all.size();
  m_looseItemsStale = false;
  return true;
}

QRectF contentBoundingRect(QGraphicsScene* scene)
{
  if (!scene)
    return QRectF();
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene))
    return canvasScene->contentBounds();
  QRectF united;
  const QList<QGraphicsItem*> items = scene->items();
  for (QGraphicsItem* item : items)
    if (!contentParentItem(item) && !isSceneTile(item))
      uniteContentItem(united, item);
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
