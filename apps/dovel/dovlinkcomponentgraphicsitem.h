#pragma once
// The line of one connection on the canvas: where it starts and ends (the
// attach points of its two port items), the short stems at both ends, the
// user's vertices and the path through them in the application's routing
// style, its look (pen, colours, hidden and revealed states, label and
// breakpoint glyphs) and its gestures (vertex drags, end reconnection,
// vertex insertion). Edits never touch the document directly: they are
// reported through the item delegate.

#include "dovcomponentgraphicsitem.h"

#include <vexuicore/colour.h>

#include <QLineF>
#include <QList>
#include <QMetaObject>
#include <QPainterPath>
#include <QPointF>
#include <QPointer>
#include <QPolygonF>
#include <QTransform>
#include <QVariant>

#include <array>
#include <memory>

class DovBookmarkGraphicsItem;
class DovConnectionBundle;
class DovGUITheme;
class DovLinkFeatureCountItem;
class DovLinkHighlightItem;
class DovPortCanvasItem;
class DovTopLevelGraphicsItem;

class DovLinkComponentGraphicsItem : public DovComponentGraphicsItem
{
  Q_OBJECT
  Q_PROPERTY(QList<QPointF> visiblePoints READ visiblePoints)
  Q_PROPERTY(int numVisiblePoints READ numVisiblePoints)
  Q_PROPERTY(QPointF vertexOne READ vertexOne)
  Q_PROPERTY(QPointF selectionPoint READ selectionPoint)
  Q_PROPERTY(QString vex_from_object_id READ fromObjectIdString)
  Q_PROPERTY(QString vex_to_object_id READ toObjectIdString)
  Q_PROPERTY(QString vex_fromNode_id READ fromNodeIdString)
  Q_PROPERTY(QString vex_toNode_id READ toNodeIdString)
  Q_PROPERTY(QString vex_penWidth READ penWidthName)
  Q_PROPERTY(QString vex_penStyle READ penStyleName)
  Q_PROPERTY(QString vex_penColour READ penColourName)
  Q_PROPERTY(QString vex_stemPenColour READ stemPenColourName)
  Q_PROPERTY(bool vex_hidden READ isHidden)
  Q_PROPERTY(bool vex_revealed READ isRevealed)

public:
  // Directions of orthogonalSegmentTo.
  enum Direction
  {
    Down = 0,
    Up = 1,
    Left = 2,
    Right = 3
  };

  DovLinkComponentGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel);
  ~DovLinkComponentGraphicsItem() override;

  // Geometry, all in item coordinates.
  QList<QPointF> allPoints() const;
  QList<QPointF> visiblePoints() const;
  int numVisiblePoints() const;
  QList<QPointF> vertices() const { return m_vertices; }
  QPointF fromPoint() const { return m_fromPoint; }
  QPointF toPoint() const { return m_toPoint; }
  QPointF vertexOne() const;
  QPointF selectionPoint();
  DovPortCanvasItem* fromPortItem() const;
  DovPortCanvasItem* toPortItem() const;

  QPainterPath linePath(const QList<QPointF>& filter, int inset) const;
  QPainterPath linePath(int inset) const;
  QPainterPath visibleLinePath(int inset) const;
  QList<QPointF> fromStemSegment(int inset) const;
  QList<QPointF> toStemSegment(int inset) const;
  bool isOnStem(const QPointF& point) const;
  int segmentAt(const QPointF& point) const;
  int nearestVertexIndex(const QPointF& point) const;
  double percentAtPoint(const QPointF& point) const;
  QPointF projectOnSegment(const QPointF& point, int segment) const;
  QLineF hoveredSegment() const;

  int hoverIndex() const { return m_hoverIndex; }
  QPointF hoverPoint() const { return m_hoverPoint; }
  int grabbedIndex() const { return m_grabbedIndex; }
  DovLinkFeatureCountItem* featureCountItem() const { return m_countLabel; }
  // Whether a count waits for its label until the connection is drawn.
  bool isCountLabelDeferred() const
  {
    return !m_countLabel && (m_countLabelWanted != CountLabelWanted::No || m_countChangeDeferred);
  }
  // Takes a change of the feature count alone while the connection is out
  // of every shown view: the record is read afresh by whoever asks, and the
  // item, its label and its names are refreshed just before a view shows
  // it (or by any other change). False when the change is wanted now.
  bool deferCountChange();
  bool hasDeferredCountChange() const { return m_countChangeDeferred; }
  // Refreshes the connections of the scene whose count change waits and
  // that lie in or near the rectangle (scene coordinates), and makes the
  // labels that wait for those in sight. Views call it before they paint,
  // so a label is there and right in the first paint that shows it.
  static void applyDeferredCountChanges(QGraphicsScene* scene, const QRectF& sceneRect);

  // The path-building steps shared with the port's connect-drag preview.
  static void curveSegmentTo(QPainterPath& path, const QPointF& from, const QPointF& to);
  static int orthogonalSegmentTo(QPainterPath& path, int incoming, const QPointF& from, const QPointF& to);
  // A whole connection from start to end in the given routing style.
  static QPainterPath routedPath(int style, const QPointF& start, const QPointF& end);

  // Appearance.
  bool isHidden() const;
  bool isRevealed() const;
  bool isCollapsed() const;
  int penWidth() const;
  int penStyle() const;
  int portStemPenWidth() const;
  ui::core::Colour<int> stemColour() const;
  ui::core::Colour<int> lineColour() const;

  // DovGraphicsItem / DovComponentGraphicsItem
  void objectModified(int flags) override;
  // Also drops what the route was laid out from: the next general change
  // lays it out again instead of comparing (see m_laidOutFrom).
  void releaseObjectInfo() override;
  QRectF textRect() const override;
  QPointF anchorPoint(qreal fraction) const override;
  QPainterPath shape() const override;
  DovHighlightItem* highlightItem(bool force) override;
  bool startEditing(bool viaMainComponent = false, bool selectAll = false,
                    DovSuperDocOperation* operation = nullptr) override;
  bool activate() override { return false; }
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // The whole connection, stems included, as one-pixel lines without
  // smoothing, dashes or count label; in the selection colour while selected.
  void paintLowDetail(DovPlainSink& sink) override;
  bool hasPlainForm() const override { return true; }

  // Moves every vertex by the delta and reports them all (modification 128).
  void moveVertices(const QPointF& delta);
  // Lets the end ports restack the stems they draw.
  void updatePortStems();
  // Back in sight after it was kept hidden while its object was away (the
  // object came back as it went): the ports it ends at draw its stems
  // again. An end whose port item was made anew meanwhile lays the
  // connection out again.
  void reattachToPorts();
  // A spare connection item (hidden, out of the registry, with no count
  // label) is taken for the connection `id`: it forgets its ends, route,
  // looks, gestures and marks, as a new item has none, and registers under
  // `id`; the caller builds it then.
  void takeConnection(DovObjectID id);
  // Told by a port this connection draws a stem at after the port moved:
  // an end port's move moves that end. The ports tell their connections
  // directly (a signal connection per end cost more than the item).
  void endPortMoved(const DovPortCanvasItem* port);
  // The collapsed bookmark an end is drawn to while its port's node is
  // folded into it; null when the end is drawn at its port.
  DovBookmarkGraphicsItem* fromBookmark() const;
  DovBookmarkGraphicsItem* toBookmark() const;
  // Both ends lie in one collapsed bookmark: the connection is not drawn.
  bool isInsideCollapsedBookmark() const;
  // Hands the middle line to a bundle the scene draws before its items
  // (DovGraphicsScene::drawConnectionBundle) when it is a plain solid
  // one-pixel line: not selected, hovered, hidden, cut by a count label or
  // seen through. False when the connection must stroke it itself.
  // `routing` is the connection style the view draws in. A connection
  // whose line misses the bundle's area is marked so for the scene's
  // gathering pass `pass` (DovGraphicsScene::missedInGathering): its paint
  // in that pass does not measure it again.
  // `sceneArea` is the bundle's area in scene coordinates and `sceneScale`
  // the level of detail of `sceneToDevice`: one gathering measures many
  // connections placed by a translation alone.
  bool addToBundle(DovConnectionBundle& bundle, const QTransform& sceneToDevice, const QRectF& sceneArea,
                   double sceneScale, int routing, quint64 pass);
  // The bundle drawn in the scene's paint pass `pass` holds the middle line.
  void setBundlePass(quint64 pass) { m_bundlePass = pass; }

public slots:
  void fromNodeMoved();
  void toNodeMoved();
  void resize() override;
  // A collapsed bookmark an end is drawn to moved or changed its size.
  void bookmarkMoved();

protected:
  QRectF calculateBoundingRect() const override;
  void onSelectionChanged() override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  QString fromObjectIdString() const;
  QString toObjectIdString() const;
  QString fromNodeIdString() const;
  QString toNodeIdString() const;
  QString penWidthName() const;
  QString penStyleName() const;
  QString penColourName() const;
  QString stemPenColourName() const;
  static bool propertyFlag(const DovObjProps* info, int key);
  // Makes the count label on a count, now when the connection is in a shown
  // view, else when it is first drawn.
  void updateCountLabel(DovObjProps* info);
  void makeCountLabel();
  // In or within margin (scene units) of what a shown view shows.
  bool isInShownView(qreal margin = 0) const;
  void applyDeferredCountChange();
  // Keeps the connection listed while a count change or its label waits.
  void updateWaitingForSight();
  bool isBreakpointHit() const;
  bool isEnabled() const;
  int stemLength() const;
  QColor themePenColour() const;
  DovPortCanvasItem* portItemFor(int key) const;
  void setEndFromPort(DovPortCanvasItem* port, bool fromEnd);
  // The collapsed bookmark that hides the node of an end, if any.
  DovBookmarkGraphicsItem* collapsedBookmarkOf(bool fromEnd) const;
  void updateBreakpointGlyphs(bool visible);
  // Something the paint draws may lie in `area` (item coordinates) for the
  // connection drawn at `scale` in `routing` style; `hidden` is isHidden(),
  // read once by the caller.
  bool crossesArea(const QRectF& area, double scale, int routing, bool hidden) const;
  // The plain straight line, drawn `width` wide, may reach into `area`.
  bool lineReachesArea(const QRectF& area, double scale, int width) const;
  // allPoints and penWidth for a connection hidden or not (isHidden reads
  // the record; a paint asks once).
  QList<QPointF> pointsWithStems(bool hidden) const;
  int penWidthWhen(bool hidden) const;
  // penWidthWhen, penStyle and stemColour with the marks that choose them
  // (isBreakpointHit, isRevealed) read once by the caller.
  int penWidthWhen(bool hidden, bool breakpointHit) const;
  int penStyleWhen(bool revealed, bool breakpointHit) const;
  ui::core::Colour<int> stemColourWhen(bool breakpointHit) const;
  // The stems of fromStemSegment and toStemSegment for `points` (allPoints).
  static QList<QPointF> fromStemOf(const QList<QPointF>& points, int inset);
  static QList<QPointF> toStemOf(const QList<QPointF>& points, int inset);
  // The line through `points` (allPoints) in `style`, for linePath.
  QPainterPath routedLinePath(const QList<QPointF>& points, const QList<QPointF>& filter, int inset,
                              int style) const;
  // What the route, the stems and the look were last laid out from: a
  // general change that leaves all of it as it was (a feature count, a
  // name) only refreshes the item.
  struct LayoutInputs
  {
    // Guarded: a port item made again at the same address is another port.
    QPointer<DovPortCanvasItem> from;
    QPointer<DovPortCanvasItem> to;
    // Where the item and its end ports stand in the scene.
    std::array<QPointF, 3> places;
    std::array<QVariant, 8> properties;
    bool operator==(const LayoutInputs& o) const;
  };
  LayoutInputs layoutInputs(DovObjProps* info) const;
  // What a bundle's gathering reads of every connection it measures (most
  // miss its area): the marks, the width and style of the line not hidden.
  // Read again after a change of the record or a load of the theme.
  struct PlainLineLook
  {
    const DovGUITheme* theme = nullptr;
    quint64 themeGeneration = 0;
    int width = 0;
    int style = 0;
    bool known = false;
    bool hidden = false;
    bool breakpointHit = false;
  };
  const PlainLineLook& plainLineLook() const;

  QPointF m_fromPoint;
  QPointF m_toPoint;
  QList<QPointF> m_vertices;
  int m_hoverIndex = -2;
  QPointF m_hoverPoint;
  // The last paint pass whose bundle took the middle line (setBundlePass)
  // or whose gathering found the line out of its area (marked).
  quint64 m_bundlePass = 0;
  int m_grabbedIndex = -2;
  // A grabbed end was moved past the drag distance; a plain click on an end
  // asks for no reconnection.
  bool m_endDragged = false;
  QPointer<DovPortCanvasItem> m_portUnderDraggedEnd;
  // The end ports this item listens to and has registered its stem with.
  QPointer<DovPortCanvasItem> m_fromPort;
  QPointer<DovPortCanvasItem> m_toPort;
  // The collapsed bookmarks the ends are drawn to; followed while they move.
  QPointer<DovBookmarkGraphicsItem> m_fromBookmark;
  QPointer<DovBookmarkGraphicsItem> m_toBookmark;
  DovLinkFeatureCountItem* m_countLabel = nullptr;
  // A count arrived while the connection was out of every view: its label
  // is made when the connection is first drawn (see paint).
  enum class CountLabelWanted
  {
    No,
    Yes,
    Scheduled
  };
  CountLabelWanted m_countLabelWanted = CountLabelWanted::No;
  // A count change waits until the connection comes into sight.
  bool m_countChangeDeferred = false;
  // Beside the flag above: no padding of their own.
  bool m_laidOut = false;
  bool m_laidOutWithBreakpoint = false;
  // Kept while the record is (about 340 bytes a connection); a connection
  // of a large load that was never shown keeps neither.
  std::unique_ptr<LayoutInputs> m_laidOutFrom;
  mutable PlainLineLook m_plainLineLook;
  // The route stroked to the hit-test width.
  QPainterPath hitOutline() const;
  // The hit-test outline and the points and routing style it was made for.
  mutable QPainterPath m_shape;
  mutable QList<QPointF> m_shapePoints;
  // The routed line as polylines (curves flattened), and the points they
  // were made for: far zoomed out each paint draws them.
  QList<QPolygonF> m_lowDetailLines;
  QList<QPointF> m_lowDetailPoints;
  // The routing styles of the outline and of the polylines, side by side.
  mutable int m_shapeStyle = -1;
  int m_lowDetailStyle = -1;
};

// Comma-separated decimal components (and alpha when asked); empty for a
// colour whose components are out of range.
QString colourToString(const ui::core::Colour<int>& colour, bool withAlpha);
