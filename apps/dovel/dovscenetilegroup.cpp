/*
 * Keeps one bounding area for a block of tiles, so that a walk can pass over the whole block with
 * one test. Tiles that change are put on a list, and the next request for the area takes in just
 * those, unless the shared epoch has moved on and every tile is asked. Only fitBounds lets the
 * area shrink.
 */
#include "dovscenetilegroup.h"

#include "dovgraphicsscene.h"
#include "dovlowdetailpaint.h"
#include "dovscenetile.h"

#include <QGraphicsScene>

DovSceneTileGroup::DovSceneTileGroup(DovGraphicsScene* scene, qreal z, quint64 stackingSerial)
    : m_owner(scene), m_stackingSerial(stackingSerial)
{
  setFlag(ItemContainsChildrenInShape);
  setAcceptedMouseButtons(Qt::NoButton);
  setAcceptHoverEvents(false);
  setZValue(z);
}

DovSceneTileGroup::~DovSceneTileGroup()
{
  // The tiles go first, while they can still tell the group they leave.
  const QList<QGraphicsItem*> tiles = childItems();
  // Left to QGraphicsItem's own destructor, the tiles would die after m_changedTiles is gone,
  // while each one still noted there calls forgetTile. The loop runs over a copy because every
  // deletion alters the group's children.
  qDeleteAll(tiles);
  if (m_owner)
    m_owner->forgetTileGroup(this);
}

QRectF DovSceneTileGroup::boundingRect() const
{
  if (m_frozen)
    return m_bounds;
  if (DovLowDetailPaint::isActive() && !holdsFocusItem(this))
    return DovSceneTile::outOfSightArea();
  return coveredArea();
}

void DovSceneTileGroup::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

QRectF DovSceneTileGroup::coveredArea() const
{
  if (DovLowDetailPaint::isActive() || m_frozen)
    return m_bounds;
  if (m_seenEpoch != DovSceneTile::changeEpoch()) {
    m_seenEpoch = DovSceneTile::changeEpoch();
    dropTileChanges();
    m_bounds |= tilesArea();
    return m_bounds;
  }
  for (DovSceneTile* tile : std::as_const(m_changedTiles))
    m_bounds |= tile->coveredArea();
  dropTileChanges();
  return m_bounds;
}

void DovSceneTileGroup::dropTileChanges() const
{
  for (DovSceneTile* tile : std::as_const(m_changedTiles))
    tile->noteGroupMeasured();
  m_changedTiles.clear();
}

QRectF DovSceneTileGroup::tilesArea() const
{
  QRectF area;
  for (const QGraphicsItem* child : childItems())
    if (child->type() == DovSceneTile::Type)
      area |= static_cast<const DovSceneTile*>(child)->coveredArea();
  return area;
}

void DovSceneTileGroup::noteTileChange(DovSceneTile* tile) { m_changedTiles.append(tile); }

void DovSceneTileGroup::forgetTile(DovSceneTile* tile) { m_changedTiles.removeAll(tile); }

bool DovSceneTileGroup::fitBounds()
{
  dropTileChanges();
  m_seenEpoch = DovSceneTile::changeEpoch();
  // A tile's coveredArea never gives up ground, so tiles must be fitted before their group for it
  // to shrink with them. Bounds 100 wide fitted to 60 return true; empty bounds return false.
  const QRectF fitted = tilesArea();
  const bool shrank = !m_bounds.isEmpty() && !fitted.contains(m_bounds);
  m_bounds = fitted;
  return shrank;
}

DovSceneTileGroup* tileGroupOf(const QGraphicsItem* tile)
{
  QGraphicsItem* parent = tile ? tile->parentItem() : nullptr;
  return parent && parent->type() == DovSceneTileGroup::Type ? static_cast<DovSceneTileGroup*>(parent)
                                                             : nullptr;
}
