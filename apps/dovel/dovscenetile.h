#pragma once
// One square of a canvas scene holding the top-level items (nodes,
// connections, annotations) that lie around it at one z value. Qt's paint
// and hit-test walks visit every top-level item of a scene without an
// index; grouped under tiles that contain their children in their shape,
// the walks skip every tile out of sight with one test instead of visiting
// its items. A tile paints nothing, takes no input and never moves, so its
// children's scene coordinates are their own.
//
// The tile's bounds cover its children wherever they are (they only grow
// between checks, so an item's former place is still inside when Qt repaints
// it); when they reach beyond the square and its margin the scene is asked
// to place the tile's items again (DovGraphicsScene::checkTile).
//
// Square tiles stand in the group of their block (DovSceneTileGroup), which
// Qt's walks test before they look at its tiles; wide tiles stand at top
// level.
//
// Items larger than a square go to a wide tile of their z value instead
// (isWide): it takes them wherever they are, in the order they arrive, and
// far out Qt's walks skip all of them with one test, as for a square.
//
// Qt measures a tile whose descendants changed over every item below it,
// after every move. The tile measures itself instead, over its direct
// children (each of which Qt keeps measured until something in it
// changes), and only after one of them reported a change of its geometry,
// place, visibility or parts (noteChildChange).

#include "dovplainrecord.h"

#include <QGraphicsItem>
#include <QRectF>

class DovGraphicsScene;

class DovSceneTile : public QGraphicsItem
{
public:
  enum
  {
    Type = UserType + 0x5E1E
  };
  // `allowed` is the area the tile's items may reach: its square with the
  // margin around it.
  DovSceneTile(DovGraphicsScene* scene, const QRectF& allowed, qreal z, quint64 stackingSerial,
               bool wide = false);
  ~DovSceneTile() override;

  int type() const override { return Type; }
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  const QRectF& allowedArea() const { return m_allowed; }
  bool allows(const QRectF& extent) const { return m_allowed.contains(extent); }
  // A tile of no square, for the items too large for one.
  bool isWide() const { return m_wide; }
  // The most items a wide tile takes: a picture taken with render() draws
  // every item of each tile it finds, so a wide tile stays a small share of
  // the large items (consecutive ones lie near each other).
  static constexpr int kWideTileItems = 64;
  int childCount() const { return m_childCount; }
  // An item made later than every item the tile took so far comes last among
  // its children, where it arrived: true (and kept) when `creationSerial` is
  // such an item's.
  bool takesNewest(quint64 creationSerial);
  // The order in which the tile became a top-level item of its scene.
  quint64 stackingSerial() const { return m_stackingSerial; }
  // Measures the children again; true when the bounds shrank (the area
  // they left needs a repaint that Qt no longer clips to this tile).
  bool fitBounds();
  // The scene is going: the tile no longer reports to it.
  void detachFromOwner() { m_owner = nullptr; }
  // The scene is out of every view and only waits to be destroyed: the tile
  // keeps its last measure instead of measuring its children again.
  void freeze() { m_frozen = true; }
  // The area the children cover (also inside a far-out paint).
  QRectF coveredArea() const;
  // The plain forms of the children, in their stacking order, kept between
  // far-out paints until a child or the list of children changes.
  void notePlainChange() { m_plain.markStale(); }
  const DovPlainRecord& plainRecord(quint64 generation, int style);

  // What the children cover now (the union of their extents, as Qt's own
  // measure of everything below the tile gives it), measured again only
  // after one of them reported a change.
  QRectF childrenExtent() const;

  // Something in `item` (a child of a tile, or an item inside one) changed
  // its geometry, place, visibility or parts: its tile measures its
  // children again before it is next asked for its area.
  static void noteChildChange(const QGraphicsItem* item);
  // Any geometry may have changed: every tile measures its children again.
  static void noteEveryChildChange() { ++s_changeEpoch; }
  static quint64 changeEpoch() { return s_changeEpoch; }
  // The scene measured the tile again (DovGraphicsScene::refreshTileAreas):
  // the next change of its children queues it there once more.
  void noteRefreshed() { m_refreshQueued = false; }
  // The tile's group (DovSceneTileGroup) took in its area: the next change
  // of its children tells the group once more.
  void noteGroupMeasured() { m_groupNoted = false; }
  // Far zoomed out a tile or group reports this area, which no view shows:
  // the views draw its items' plain picture themselves, and Qt skips the
  // whole subtree.
  static QRectF outOfSightArea();

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
  // A child changed: the scene measures the tile before the next far-out
  // paint (its other tiles need no measure then).
  void noteChanged();
  // The union of the direct children's extents, each child measured by Qt.
  QRectF childrenArea() const;

  DovGraphicsScene* m_owner;
  const QRectF m_allowed;
  const quint64 m_stackingSerial;
  const bool m_wide;
  quint64 m_newestArrival = 0;
  mutable QRectF m_bounds;
  bool m_frozen = false;
  DovPlainRecord m_plain;
  // Counts the changes the children reported; each measure keeps the count
  // and the epoch it saw (every tile measures again when the epoch moves on).
  quint64 m_changes = 1;
  bool m_refreshQueued = false;
  bool m_groupNoted = false;
  int m_childCount = 0;
  mutable quint64 m_measuredChanges = 0;
  mutable quint64 m_seenEpoch = 0;
  mutable QRectF m_extent;
  mutable quint64 m_extentChanges = 0;
  mutable quint64 m_extentEpoch = 0;
  static inline quint64 s_changeEpoch = 1;
};

// Tiles and their groups are no part of the content: these look through
// them. isSceneTile is true of both.
bool isSceneTile(const QGraphicsItem* item);
// The item's parent, or null when the parent is a tile (the item is then a
// top-level item of the content).
QGraphicsItem* contentParentItem(const QGraphicsItem* item);
// The outermost ancestor below any tile (Qt's topLevelItem() names the tile).
QGraphicsItem* contentTopItem(QGraphicsItem* item);
const QGraphicsItem* contentTopItem(const QGraphicsItem* item);
// What an item and all its children cover, in scene coordinates.
QRectF itemExtent(const QGraphicsItem* item);
// The scene's focus item (a title edited in place, shown whole at any zoom)
// lies below `item`.
bool holdsFocusItem(const QGraphicsItem* item);
