#include "dovscenetile.h"

#include "dovgraphicsscene.h"
#include "dovlowdetailpaint.h"
#include "dovplainrecord.h"
#include "dovscenetilegroup.h"
#include "dovtoplevelgraphicsitem.h"

#include <QGraphicsScene>

QRectF DovSceneTile::outOfSightArea()
{
  constexpr qreal kOutOfSight = 1e8;
  return QRectF(-kOutOfSight, -kOutOfSight, 1, 1);
}

DovSceneTile::DovSceneTile(DovGraphicsScene* scene, const QRectF& allowed, qreal z, quint64 stackingSerial,
                           bool wide)
    : m_owner(scene), m_allowed(allowed), m_stackingSerial(stackingSerial), m_wide(wide)
{
  setFlag(ItemContainsChildrenInShape);
  setAcceptedMouseButtons(Qt::NoButton);
  setAcceptHoverEvents(false);
  setZValue(z);
  // Not measured yet.
  noteChanged();
}

DovSceneTile::~DovSceneTile()
{
  if (m_groupNoted)
    if (DovSceneTileGroup* group = tileGroupOf(this))
      group->forgetTile(this);
  if (m_owner)
    m_owner->forgetTile(this);
}

QRectF DovSceneTile::boundingRect() const
{
  if (m_frozen)
    return m_bounds;
  if (DovLowDetailPaint::isActive() && !holdsFocusItem(this))
    return outOfSightArea();
  return coveredArea();
}

QRectF DovSceneTile::coveredArea() const
{
  // Inside a far-out paint the component containers report an area out of
  // sight: measured then, the children would seem to reach there. The views
  // bring the area up to date before such a paint (refreshTileAreas).
  if (DovLowDetailPaint::isActive() || m_frozen)
    return m_bounds;
  // Qt keeps the children's rectangle and marks it stale when an item below
  // changes its geometry; it then measures every item below again (after
  // every move, and for each tile after every slice of a scene being
  // filled). The direct children keep their own measures.
  if (m_measuredChanges == m_changes && m_seenEpoch == s_changeEpoch)
    return m_bounds;
  const QRectF children = childrenExtent();
  m_measuredChanges = m_changes;
  m_seenEpoch = s_changeEpoch;
  if (!children.isEmpty() && !m_bounds.contains(children)) {
    m_bounds |= children;
    if (m_owner && !m_allowed.contains(m_bounds))
      m_owner->scheduleTileCheck(const_cast<DovSceneTile*>(this));
  }
  return m_bounds;
}

void DovSceneTile::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

bool DovSceneTile::takesNewest(quint64 creationSerial)
{
  if (creationSerial < m_newestArrival)
    return false;
  m_newestArrival = creationSerial;
  return true;
}

QRectF DovSceneTile::childrenExtent() const
{
  if (m_extentChanges != m_changes || m_extentEpoch != s_changeEpoch) {
    m_extent = childrenArea();
    m_extentChanges = m_changes;
    m_extentEpoch = s_changeEpoch;
  }
  return m_extent;
}

void DovSceneTile::noteChildChange(const QGraphicsItem* item)
{
  // Tiles stand at top level or in a group at top level: Qt's outermost
  // ancestor is found without asking each item on the way for its type,
  // and below a group the tile is the ancestor whose parent is the group.
  QGraphicsItem* outer = item ? item->topLevelItem() : nullptr;
  if (!outer || outer == item)
    return;
  const int outerType = outer->type();
  if (outerType == Type) {
    static_cast<DovSceneTile*>(outer)->noteChanged();
    return;
  }
  if (outerType != DovSceneTileGroup::Type)
    return;
  const QGraphicsItem* below = item;
  while (below->parentItem() != outer)
    below = below->parentItem();
  if (below != item && below->type() == Type)
    static_cast<DovSceneTile*>(const_cast<QGraphicsItem*>(below))->noteChanged();
}

void DovSceneTile::noteChanged()
{
  ++m_changes;
  if (!m_groupNoted)
    if (DovSceneTileGroup* group = tileGroupOf(this)) {
      m_groupNoted = true;
      group->noteTileChange(this);
    }
  if (!m_refreshQueued && m_owner) {
    m_refreshQueued = true;
    m_owner->queueTileRefresh(this);
  }
}

QVariant DovSceneTile::itemChange(GraphicsItemChange change, const QVariant& value)
{
  // Put in its group, the tile tells the group of what it covers.
  if (change == ItemParentHasChanged)
    noteChanged();
  if (change == ItemChildAddedChange || change == ItemChildRemovedChange) {
    m_childCount += change == ItemChildAddedChange ? 1 : -1;
    noteChanged();
    m_plain.markStale();
  }
  return QGraphicsItem::itemChange(change, value);
}

QRectF DovSceneTile::childrenArea() const
{
  QRectF area;
  for (const QGraphicsItem* child : childItems())
    area |= child->mapRectToParent(child->boundingRect() | child->childrenBoundingRect());
  return area;
}

bool DovSceneTile::fitBounds()
{
  const QRectF fitted = childrenExtent();
  const bool shrank = !m_bounds.isEmpty() && !fitted.contains(m_bounds);
  m_bounds = fitted;
  m_measuredChanges = m_changes;
  m_seenEpoch = s_changeEpoch;
  return shrank;
}

const DovPlainRecord& DovSceneTile::plainRecord(quint64 generation, int style)
{
  if (m_plain.isCurrent(generation, style))
    return m_plain;
  m_plain.clear();
  for (const QGraphicsItem* child : childItems())
    if (child->type() == DovTopLevelGraphicsItem::Type)
      static_cast<const DovTopLevelGraphicsItem*>(child)->recordPlainForm(m_plain);
  m_plain.markMade(generation, style);
  DovPlainRecord::countMade();
  return m_plain;
}

bool isSceneTile(const QGraphicsItem* item)
{
  if (!item)
    return false;
  const int type = item->type();
  return type == DovSceneTile::Type || type == DovSceneTileGroup::Type;
}

QGraphicsItem* contentParentItem(const QGraphicsItem* item)
{
  QGraphicsItem* parent = item ? item->parentItem() : nullptr;
  return isSceneTile(parent) ? nullptr : parent;
}

QGraphicsItem* contentTopItem(QGraphicsItem* item)
{
  if (!item || isSceneTile(item))
    return nullptr;
  while (QGraphicsItem* parent = contentParentItem(item))
    item = parent;
  return item;
}

const QGraphicsItem* contentTopItem(const QGraphicsItem* item)
{
  return contentTopItem(const_cast<QGraphicsItem*>(item));
}

QRectF itemExtent(const QGraphicsItem* item)
{
  return item->mapRectToScene(item->boundingRect() | item->childrenBoundingRect());
}

bool holdsFocusItem(const QGraphicsItem* item)
{
  const QGraphicsScene* s = item->scene();
  const QGraphicsItem* focus = s ? s->focusItem() : nullptr;
  return focus && item->isAncestorOf(focus);
}
