#pragma once
// The graphics scene of one canvas. On top of Qt's scene it brackets every
// mouse gesture that an item takes as one run of canvas edits (so the moves
// and resizes of one drag become one undo step), draws the background grid,
// keeps tool tips of hidden connections away, and stays active while one of
// its views is still the active window.

#include <QGraphicsObject>
#include <QGraphicsScene>
#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRectF>
#include <QSet>
#include <algorithm>
#include <vector>

class DovGraphicsItemDelegate;
class DovSceneTile;
class DovSceneTileGroup;
class DovTopLevelGraphicsItem;

class DovGraphicsScene : public QGraphicsScene
{
  Q_OBJECT
public:
  // The delegate is kept for the scene's lifetime and not owned.
  DovGraphicsScene(DovGraphicsItemDelegate* delegate, QObject* parent);
  ~DovGraphicsScene() override;

  DovGraphicsItemDelegate* itemDelegate() const { return m_delegate; }
  // A gesture's run of edits was started and not yet ended.
  bool isEditBracketOpen() const { return m_editBracketOpen; }
  // A window activation arrived and no deactivation that was let through.
  bool isWindowActive() const { return m_windowActive; }

  // Grows the scene rectangle to take in `rect`. While growth is held (a
  // batch of items being made), the rectangles are gathered and applied
  // once when the hold ends, so the views adjust once instead of per item.
  // The first growth after the scene was made or emptied replaces the
  // rectangle Qt grew on its own, which also takes in passing items such as
  // the empty canvas's hint, so the rectangle (and the thumbnail a save
  // draws of it) depends on the content only.
  void growSceneRectTo(const QRectF& rect);
  void holdSceneRectGrowth();
  void releaseSceneRectGrowth();
  // Back to the rectangle Qt grows on its own, for an emptied scene.
  void resetSceneRect();

  // Paints again where an item stood before it moved (`area`, in scene
  // coordinates). Until Qt hands the request to the views' viewports it
  // waits in view coordinates that a scroll of the view does not move along
  // with the picture; pendingLeftArea names it meanwhile, so that a view
  // scrolling before then asks for the area again where it now shows.
  void repaintLeftArea(const QRectF& area);
  const QRectF& pendingLeftArea() const { return m_pendingLeftArea; }

  // The top-level items in the scene, kept by the items themselves so that
  // the pointer's nearness to nodes is found without walking every item.
  void addTopLevelItem(DovTopLevelGraphicsItem* item);
  void removeTopLevelItem(DovTopLevelGraphicsItem* item);
  // A top-level item was put into a tile or taken out of one.
  void noteParentChanged(DovTopLevelGraphicsItem* item);
  // A top-level item of the content was hidden to be destroyed later
  // (markRetiredItem), or taken back.
  void noteRetiredItem(DovTopLevelGraphicsItem* item, bool retired);
  // The union of the content's scene rectangles (contentBoundingRect).
  // Each tile's children are measured by the tile's kept extent of them
  // (DovSceneTile::childrenExtent, what Qt's measure of the tile's
  // descendants gives), which is what the item-by-item union gives: an
  // item's descendants lie within its direct children. Only the items at top
  // level, and the children of a tile that holds a retired item, are
  // measured one by one.
  QRectF contentBounds();
  const QSet<DovTopLevelGraphicsItem*>& topLevelItemSet() const { return m_topLevelItems; }
  // A top-level item's z value or parent changed: the plain picture's
  // order is stale.
  void noteStackingChanged() { notePlacementChange(); }
  // The tiles (square ones in their groups' order) and the content's items
  // at top level, in Qt's stacking order. Kept in order as tiles come and
  // go; the few items at top level are placed in it again on first use
  // after a change of theirs.
  const QList<QGraphicsItem*>& stackingOrder();

  // Puts a top-level item of the content under the tile (DovSceneTile) of
  // its z value and kind whose square holds the middle of its extent, or
  // under a wide tile of its z value when it is too large for a square (far
  // off or raised in front it stays at top level); makes the tile on first
  // need and adds the item to the scene when it is in none. An item whose
  // tile still holds it stays where it is.
  void placeItem(DovTopLevelGraphicsItem* item);
  // A tile's items reach beyond its area: they are placed again from the
  // event loop, and the tile measured again.
  void scheduleTileCheck(DovSceneTile* tile);
  void forgetTile(DovSceneTile* tile);
  void forgetTileGroup(DovSceneTileGroup* group);
  int tileCount() const { return int(m_tiles.size() + m_wideTiles.size()); }
  // The scene is out of every view, waiting to be destroyed: its tiles keep
  // their last measures (DovSceneTile::freeze).
  void freezeTiles();
  // Measures what each tile covers; the views call it before a far-out
  // paint, inside which the tiles keep the last measure.
  // Only the tiles whose children changed since are measured, unless any
  // geometry may have changed (DovSceneTile::noteEveryChildChange).
  void refreshTileAreas();
  // Whether more objects are in `rect` than a paint draws whole within a
  // tenth of a second or so (thousands of nodes at one place): a view of
  // such an area draws it plain at any zoom.
  bool isCrowded(const QRectF& rect) const;
  static constexpr int kCrowdedObjects = 5000;
  void queueTileRefresh(DovSceneTile* tile) { m_tilesToRefresh.append(tile); }
  // The scene is being filled in slices (nearly every tile gains children
  // between two passes of the event loop). The tiles measure their direct
  // children at any time (DovSceneTile::noteChildChange), filled or not.
  void setFilling(bool filling) { m_filling = filling; }
  bool isFilling() const { return m_filling; }
  // A fill under a full update (the slices of a sliced load) is over. Qt
  // marked no new item dirty then, but it marked the parents of every item
  // whose geometry changed as holding dirty children, and only a walk of
  // Qt's dirty items clears those marks. Left, they make the next change
  // anywhere (the first move of a node) walk every marked tile and node and
  // ask each node's container for its bounds. After the next paint of a
  // view (which ends the full update), the marks are reset without
  // measuring any item.
  void dropFillDirtyMarks() { m_dropFillMarks = true; }
  // A view painted the scene (DovGraphicsView::paintEvent).
  void noteViewPainted();
  // The side of a tile's square; an item larger than that goes to a wide tile.
  static constexpr qreal kTileSize = 4096;
  // The process-wide order in which items became top-level items of a scene
  // or children of a tile: Qt stacks items of equal z in that order.
  static quint64 nextStackingSerial() { return ++s_stackingSerial; }
  // Far zoomed out (DovLowDetailPaint) the views draw every node and
  // connection in `rect` as one plain shape, in Qt's stacking order (z
  // value, then the order the items entered the scene), over the
  // background; Qt's own walk then skips the objects' parts.
  void drawPlainPicture(QPainter* painter, const QRectF& rect);
  // The whole scene rectangle drawn over `painter`'s device, as render()
  // with its default rectangles draws it in `mode`. A scene of many
  // thousands of objects at a far-out scale (the picture a save keeps of a
  // large workspace) is drawn as a far-out view draws it, each object as
  // its plain shape, instead of every part of every object.
  void renderWhole(QPainter* painter, Qt::AspectRatioMode mode);
  // Far out the plain forms are drawn from records kept per tile (and per
  // item at top level) and made again after a change; off, every paint
  // asks every item (the pictures must be the same either way).
  static void setKeepPlainRecords(bool keep) { s_keepPlainRecords = keep; }
  static bool keepsPlainRecords() { return s_keepPlainRecords; }

  // Draws the plain one-pixel lines of the long connections in `rect` at
  // once (DovConnectionBundle) from the background pass, when they lie on
  // each other thick enough to pay: a fan of hundreds of connections into
  // one port. Only the content's lowest layer is gathered, and only when it
  // holds nothing but connections there, so every other item still stands
  // over them; the connections taken leave their lines out of this paint.
  void drawConnectionBundle(QPainter* painter, const QRectF& rect);
  // The bundle drawn by `painter` in its current paint holds the line of
  // the connection that was given pass `pass`.
  bool drewInBundle(const QPainter* painter, quint64 pass) const
  {
    return pass != 0 && pass == m_bundlePass && painter == m_bundlePainter;
  }
  // A connection's pass with this bit: the gathering of that pass found its
  // line out of the area (DovLinkComponentGraphicsItem::addToBundle).
  static constexpr quint64 kMissedLinePass = quint64(1) << 63;
  // The gathering of `painter`'s current paint found the line of the
  // connection that was given pass `pass` out of the repainted area.
  bool missedInGathering(const QPainter* painter, quint64 pass) const
  {
    return m_gatherPass != 0 && pass == (m_gatherPass | kMissedLinePass) && painter == m_gatherPainter;
  }
  // The connections the last paint drew in a bundle (none: not bundled).
  int lastBundleSize() const { return m_lastBundleSize; }
  // Off, every connection strokes its own line (the pictures must look the
  // same either way).
  static void setBundleConnections(bool bundle) { s_bundleConnections = bundle; }

signals:
  // A mouse gesture that started a run of edits ended with the button release.
  void doneEditing();

protected:
  bool event(QEvent* event) override;
  void helpEvent(QGraphicsSceneHelpEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  // Ends the paint pass: no bundle is drawn by that painter any more.
  void drawForeground(QPainter* painter, const QRectF& rect) override;
  // The items of a picture taken with render() (of the scene or of a
  // view), which lists the items in its area, descendants included, in
  // stacking order: each is drawn alone, as a view's paint of that area
  // draws it; far out the plain picture is drawn instead.
  void drawItems(QPainter* painter, int numItems, QGraphicsItem* items[],
                 const QStyleOptionGraphicsItem options[], QWidget* widget) override;

private:
  void drawGrid(QPainter* painter, const QRectF& rect);
  void openEditBracket();
  // Nodes make their resize handles on first need; the handles reach beyond
  // the node, so a pointer that comes near a node makes them before the
  // hover is dispatched.
  void prepareResizeHandlesNear(const QPointF& scenePos);
  void closeEditBracket();
  DovSceneTile* tileAt(const QPointF& point, qreal z);
  // The group that takes a new square tile of z value `z` in the block of
  // the square at `column` and `row`.
  DovSceneTileGroup* tileGroupAt(qint64 column, qint64 row, qreal z);
  // The wide tile that takes an item of z value `z` larger than a square.
  DovSceneTile* wideTileAt(qreal z);
  // A wide tile or an item came to top level at z value `z` with that
  // stacking serial.
  void noteNewestAtTopLevel(qreal z, quint64 serial)
  {
    quint64& newest = m_newestAtTopLevel[z];
    newest = std::max(newest, serial);
    quint64& beside = m_newestBesideGroups[z];
    beside = std::max(beside, serial);
  }
  void keepArrivalOrder(DovTopLevelGraphicsItem* item);
  // Calls `visit` with every tile, squares and wide ones.
  template <typename Visit>
  void forEachTile(Visit&& visit) const
  {
    for (DovSceneTile* tile : std::as_const(m_tiles))
      visit(tile);
    for (DovSceneTile* tile : std::as_const(m_wideTiles))
      visit(tile);
  }
  // The tiles whose allowed area meets the rectangle (in any order): the
  // squares looked up by their places where that takes fewer look-ups than
  // there are tiles, so that a paint costs what it shows; the wide ones
  // each.
  QList<DovSceneTile*> tilesReaching(const QRectF& rect) const;
  static QPair<quint64, double> tileKey(qint64 column, qint64 row, double z)
  {
    return {(quint64(quint32(column)) << 32) | quint32(row), z};
  }
  // How far above its z value the tiles of an item's kind stand.
  static qreal stackingLayerOffset(const DovTopLevelGraphicsItem* item);
  void checkTiles();
  // Where an entry stands in the stacking order: by z value, then the
  // order it (a square tile: its group) came, then a tile's within its
  // group.
  struct StackingKey
  {
    qreal z = 0;
    quint64 serial = 0;
    quint64 serialInGroup = 0;
    bool operator<(const StackingKey& other) const
    {
      if (z != other.z)
        return z < other.z;
      if (serial != other.serial)
        return serial < other.serial;
      return serialInGroup < other.serialInGroup;
    }
  };
  static StackingKey stackingKeyOf(const DovSceneTile* tile);
  struct StackingEntry
  {
    QGraphicsItem* item;
    StackingKey key;
    bool operator<(const StackingEntry& other) const { return key < other.key; }
  };
  // Adds the entries of the items at top level outside every tile.
  void appendLooseEntries(std::vector<StackingEntry>& entries);
  // A tile came or goes: its entry is put in or taken out of the kept order.
  void insertStackingEntry(QGraphicsItem* item, const StackingKey& key);
  void eraseStackingEntry(const QGraphicsItem* item);
  // Sorts the whole order anew from the tiles and the items at top level.
  void sortStackingOrder();
  // Takes the top-level items' entries out and puts them in again where
  // their keys place them now.
  void replaceLooseStackingEntries();
  // An item was placed, retired, raised or lowered, or a tile came or went:
  // the items' places in the stacking order and the items kept at top level
  // are stale.
  void notePlacementChange()
  {
    m_looseStackingStale = true;
    m_looseItemsStale = true;
  }
  // True when the items kept at top level (m_looseItems) are still the
  // scene's top-level items other than tiles.
  bool looseItemsCurrent(qsizetype sceneItemCount) const;
  // Keeps the top-level items other than tiles among `all`; false (nothing
  // kept) when one of them is no QGraphicsObject, which cannot be watched.
  bool keepLooseItems(const QList<QGraphicsItem*>& all);

  DovGraphicsItemDelegate* const m_delegate;
  bool m_editBracketOpen = false;
  bool m_windowActive = false;
  int m_growthHolds = 0;
  QRectF m_pendingGrowth;
  QRectF m_pendingLeftArea;
  bool m_contentGrown = false;
  QSet<DovTopLevelGraphicsItem*> m_topLevelItems;
  // Those of m_topLevelItems in no tile (raised, selected, far off): the
  // stacking order is sorted from these and the tiles, never from every
  // item.
  QSet<DovTopLevelGraphicsItem*> m_untiledItems;
  QSet<DovTopLevelGraphicsItem*> m_retiredItems;
  QList<QGraphicsItem*> m_stackingOrder;
  // The key of each entry of m_stackingOrder, in the same order, and by
  // entry: an entry leaves from where its key put it, whatever its item's
  // state now.
  std::vector<StackingKey> m_stackingKeys;
  QHash<const QGraphicsItem*, StackingKey> m_stackingKeyOf;
  // The entries of m_stackingOrder that are no tiles.
  QList<QGraphicsItem*> m_looseInStackingOrder;
  // The whole order is sorted on first use (none kept yet).
  bool m_stackingStale = true;
  // The top-level items' entries are placed again on first use.
  bool m_looseStackingStale = true;
  // The scene's top-level items other than tiles (nodes raised or too large
  // for a tile, pop-up tool bars), as the last pass over every item found
  // them, with the number of items the scene had then: a content rectangle
  // asked for between changes (each wheel step asks) looks at these instead
  // of at every item.
  QList<QPointer<QGraphicsObject>> m_looseItems;
  qsizetype m_looseItemsSceneCount = -1;
  bool m_looseItemsStale = true;
  // Keyed by the square's packed column and row, and the tile's z value
  // (the items' own plus their kind's offset).
  QHash<QPair<quint64, double>, DovSceneTile*> m_tiles;
  // Every z value a square tile was made at.
  QList<double> m_tileLayers;
  // Every group of square tiles, and the one of each block and z value that
  // may still take more, keyed by the block's packed column and row and the
  // z value (tileGroupAt).
  QList<DovSceneTileGroup*> m_tileGroups;
  QHash<QPair<quint64, double>, DovSceneTileGroup*> m_openTileGroups;
  // The tiles for items larger than a square, and per z value the one that
  // may still take more (wideTileAt).
  QList<DovSceneTile*> m_wideTiles;
  bool m_dropFillMarks = false;
  QHash<double, DovSceneTile*> m_openWideTiles;
  // The newest stacking serial that came to top level at each z value, and
  // the newest of those that was not a group of tiles.
  QHash<double, quint64> m_newestAtTopLevel;
  QHash<double, quint64> m_newestBesideGroups;
  QSet<DovSceneTile*> m_tilesToCheck;
  // The tiles changed since the last refresh, and the epoch of changes it saw.
  QList<DovSceneTile*> m_tilesToRefresh;
  quint64 m_refreshedEpoch = 0;
  bool m_tileCheckQueued = false;
  bool m_filling = false;
  // renderWhole draws a scene of few objects whole at any scale.
  bool m_renderInFull = false;
  // The painter of the current paint pass that drew a bundle, and the pass.
  const QPainter* m_bundlePainter = nullptr;
  quint64 m_bundlePass = 0;
  // The painter and pass of the current paint's gathering.
  const QPainter* m_gatherPainter = nullptr;
  quint64 m_gatherPass = 0;
  int m_lastBundleSize = 0;
  static quint64 s_stackingSerial;
  static bool s_keepPlainRecords;
  static bool s_bundleConnections;
  static quint64 s_bundlePasses;
};

// Scene helpers used by the canvas and its scene controller.
void clearSceneSelection(QGraphicsScene* scene);
// A top-level item whose object is gone, hidden until it is destroyed: it
// is no part of the content.
void markRetiredItem(QGraphicsItem* item, bool retired = true);
bool isRetiredItem(const QGraphicsItem* item);
// Union of the scene rectangles of the content (every item but the
// blank-canvas hint, measured from the top-level items and their direct
// children); empty for a scene without content.
QRectF contentBoundingRect(QGraphicsScene* scene);
// The same union over the selected items.
QRectF selectionBoundingRect(QGraphicsScene* scene);
// A selected top-level item is editing a text in place.
bool isEditingSelection(QGraphicsScene* scene);
// Every selected top-level item ends its in-place editing.
void finishEditingSelection(QGraphicsScene* scene);
// One of the scene's views is the active window.
bool hasActiveView(QGraphicsScene* scene);
