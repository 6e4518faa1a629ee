#pragma once
// The scene item of one workspace object that the canvas shows at top level
// (a node or a connection). Its components, held by its component
// container, draw the object; far zoomed out the views draw it as one plain
// shape through paintPlain. It decides the item flags,
// the stacking, dragging with snapping, the routing of clicks to its
// components, the reaction to document changes and the selection outline,
// and reports canvas edits through the item delegate.

#include "dovgraphicsitem.h"
#include "dovhighlightstack.h"

#include <QLineF>
#include <QList>
#include <QPointer>
#include <QSet>
#include <memory>
#include <optional>

class DovComponentContainerItem;
class DovComponentGraphicsItem;
class DovDragTargetItem;
class DovMoveArrows;
class DovPlainRecord;
class DovPlainSink;
class DovResizeItem;
class DovSceneTile;
class DovSnapGuide;
class DovTopLevelComponentManager;
class QGraphicsLineItem;

class DovTopLevelGraphicsItem : public DovGraphicsItem
{
  Q_OBJECT
  Q_PROPERTY(QString highlightType READ highlightTypeName)

public:
  enum
  {
    Type = DovGraphicsItem::TopLevelType
  };
  // Axis flags of a placement: 1 moves y (horizontal guides and grid lines),
  // 2 moves x (vertical ones).
  enum PlacementAxis
  {
    PlaceY = 1,
    PlaceX = 2,
    PlaceBoth = 3
  };

  DovTopLevelGraphicsItem(DovGraphicsItemDelegate* delegate, DovObjectID id);
  ~DovTopLevelGraphicsItem() override;

  // Answers of the main component.
  DovObjectID objectId() const override;
  DovObjProps* objectInfo() const override;
  QPointF objectPosition() const override;
  QRectF textRect() const override;
  bool startEditing(bool viaMainComponent = false, bool selectAll = false,
                    DovSuperDocOperation* operation = nullptr) override;
  bool activate() override;

  void objectModified(int flags) override;
  // While a node of a large document is first built, each component that
  // takes its size arranges the whole node again and the main component
  // reports its size after each arrangement. While one lives, a request
  // for an arrangement only shows or hides the components (which of them
  // the sizing reaches), and the arrangement and the main component's
  // report come once, when the last hold of the item ends, from the sizes
  // the last of them would have seen.
  class ArrangementHold
  {
  public:
    explicit ArrangementHold(DovTopLevelGraphicsItem* item);
    ~ArrangementHold();
    ArrangementHold(const ArrangementHold&) = delete;
    ArrangementHold& operator=(const ArrangementHold&) = delete;

  private:
    friend class DovTopLevelGraphicsItem;
    // The living holds are chained, so that an item that goes while held
    // clears its holds: a guarded pointer would give every item a record
    // of its own for life.
    DovTopLevelGraphicsItem* m_item;
    ArrangementHold* m_previous = nullptr;
    ArrangementHold* m_next = nullptr;
    static inline ArrangementHold* s_last = nullptr;
  };
  bool holdsArrangement() const { return m_arrangementHolds > 0; }
  // The main component's size report waits for the end of the hold.
  void holdMainReport() { m_mainReportHeld = true; }
  DovTopLevelGraphicsItem* topLevelItem() const override;
  // The scene keeps its top-level items under tiles (DovSceneTile) for
  // Qt's walks; the item is still a top-level item of the content, and
  // this answers so: its parent outside tiles (none for a node or a
  // connection). Qt's own QGraphicsItem::parentItem() names the tile.
  QGraphicsItem* parentItem() const;
  // The tile that holds the item; null while the item is at top level.
  DovSceneTile* sceneTile() const;
  // Placed by the scene among its tiles (DovGraphicsScene::placeItem): a z
  // change places it again.
  bool isPlacedInTiles() const { return m_placedInTiles; }
  void setPlacedInTiles() { m_placedInTiles = true; }
  DovGraphicsItem* mainComponent() const override;
  int type() const override { return Type; }
  bool isHovered() const override { return m_hovered; }
  QRectF layoutRect() const override;
  QPointF anchorPoint(qreal fraction) const override;
  void onSelectionChanged() override;

  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // Far zoomed out (DovLowDetailPaint) the views draw the object as one
  // plain shape through this; `sceneToDevice` maps the scene to the
  // painter's device. It draws nothing while the components are drawn
  // whole (a title edited in place).
  void paintPlain(QPainter* painter, const QTransform& sceneToDevice) const;
  // The plain shape itself, for a painter that knows the components are not
  // drawn whole (DovComponentContainerItem::isPaintedPlain); it may leave
  // the painter's world transform changed.
  void paintPlainForm(QPainter* painter, const QTransform& sceneToDevice) const;
  // The same shapes given to a sink, in scene coordinates.
  void plainForm(DovPlainSink& sink) const;
  // Adds the object's plain form to a kept record: nothing while hidden.
  void recordPlainForm(DovPlainRecord& record) const;
  // Something the plain form shows changed (a move, a layout, a property,
  // the selection, hover, a highlight, the visibility): the kept record
  // that holds it (its tile's, or its own at top level) is made again
  // before the next far-out paint.
  void notePlainChange();
  // Changes of geometry inside this item, which the bounds its parts keep
  // are stamped with (kept here: a table of every item's count misses the
  // cache at every change of a large canvas).
  quint64 layoutChanges() const { return m_layoutChanges; }
  void noteLayoutChangeInside() { ++m_layoutChanges; }
  // The kept plain form of an item at top level (outside tiles), made
  // again when stale.
  const DovPlainRecord& plainRecord(quint64 generation, int style) const;

  DovComponentContainerItem* componentContainer() const { return m_container; }
  QList<DovComponentGraphicsItem*> components() const;
  // Chosen on first use from the object kind; the managers are process-wide.
  DovTopLevelComponentManager* componentManager() const { return m_componentManager; }
  void setComponentManager(DovTopLevelComponentManager* manager) { m_componentManager = manager; }
  // The drag arrow and the resize handles are made on first need (a drag,
  // a hover near the node, a selection, or a call here): most nodes of a
  // large document never need them. Null for kinds that have none.
  DovDragTargetItem* dragTarget();
  DovResizeItem* resizeItem();
  // Whether the item would make resize handles (made or not yet).
  bool hasResizeHandles() const;
  // Makes the resize handles when the object has them and they are not made.
  void ensureResizeItem() { resizeItem(); }
  bool resizeItemMade() const { return existingResizeItem() != nullptr; }
  // A node's four edges; made when first asked for (a drag near the node),
  // and kept up to date with its size from then on.
  const QList<DovSnapGuide*>& snapGuides() const;
  const QList<QGraphicsLineItem*>& guideLines() const;
  DovMoveArrows* moveArrows() const;
  // The process-wide order in which top-level items entered a scene; 0 before.
  int creationSerial() const { return m_creationSerial; }
  // When the item last became a top-level item or a tile's child
  // (DovGraphicsScene::nextStackingSerial): Qt stacks equal z values so.
  quint64 stackingSerial() const { return m_stackingSerial; }

  // Brings the item to the front (1e32) or back to its document z order,
  // only while stacking follows hover and selection.
  void setRaised(bool raised);
  bool raiseEnabled() const { return m_raiseEnabled; }
  void setRaiseEnabled(bool enabled) { m_raiseEnabled = enabled; }
  // False while the canvas is locked.
  void setMovable(bool movable);
  bool isMovable() const { return m_movable; }
  bool isEditing() const;
  void finishEditing();
  // Moves a node by delta, or a connection's vertices.
  void translateBy(const QPointF& delta);
  // Places the item at a scene position; the move reaches the document
  // through the position report.
  void moveTo(const QPointF& position);
  void showPopupToolbar();
  void hidePopupToolbar();
  // A spare connection item, hidden and out of the registry, is taken for
  // another connection: it forgets the pointer, the highlights, the raise,
  // the tool tip and its kept measures, and stacks as a new item would.
  void forgetFormerObject();

  // The selection outline, made on first need; null when suppressed.
  QGraphicsItem* highlightItem();
  // The rectangle the selection outline covers, in this item's coordinates,
  // also before the outline is made (it is made on first need only); empty
  // when the node shows selection through its picture instead.
  QRectF highlightBounds();
  void pushHighlight(int type);
  void popHighlight();
  void setDiffHighlight(int type);
  std::optional<int> topHighlight() const;
  const QList<int>& highlightStack() const { return m_highlightStack.types(); }
  QString highlightTypeName() const;

  // Snapping of a dragged or resized item to the grid and to the guides of
  // the items around it; shows the guide lines of the result.
  void placeAmongItems(QPointF& target, QRectF rect, QSet<DovTopLevelGraphicsItem*>* moving, int axisFlags);
  void clearGuideLines();
  void snapToGrid(QPointF& target, QRectF rect, int axisFlags);
  void showGuideLines(const QList<QLineF>& lines);
  bool dragTargetSuppressesSnapping();

public slots:
  void resize() override;

protected:
  QRectF calculateBoundingRect() const override;
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
  bool isNodeKind() const;
  int kind() const;
  void applyRaised(bool raised);
  void showHighlightStack();
  void rebuildSelectionHighlight(bool selected);
  void growSceneRect();
  void collectTravellers(DovTopLevelGraphicsItem* item, QSet<DovTopLevelGraphicsItem*>& set) const;
  void deleteMoveArrows();
  void releaseArrangement();
  // The manager the container chose, or the one of the object's kind.
  DovTopLevelComponentManager* chosenComponentManager();

  DovTopLevelComponentManager* m_componentManager = nullptr;
  DovComponentContainerItem* m_container = nullptr;
  // What dragging the item and snapping to it use, its highlight outline
  // and its resize handles: few items of a large canvas are ever selected,
  // dragged or snapped to, so it is made on first need.
  struct Gesture;
  Gesture& gesture() const;
  mutable std::unique_ptr<Gesture> m_gesture;
  // The items the record holds, without making it.
  QGraphicsItem* existingHighlightItem() const;
  DovResizeItem* existingResizeItem() const;
  DovHighlightStack m_highlightStack;
  bool m_movable = true;
  bool m_hovered = false;
  bool m_raiseEnabled = true;
  // Built while hidden (inside a bookmark loaded collapsed): the children
  // hidden with it were left out, and the drawing waits for the first show.
  bool m_completeOnShow = false;
  int m_creationSerial = 0;
  quint64 m_stackingSerial = 0;
  mutable std::unique_ptr<DovPlainRecord> m_plainRecord;
  quint64 m_layoutChanges = 0;
  int m_arrangementHolds = 0;
  bool m_arrangementPending = false;
  bool m_mainReportHeld = false;
  bool m_hasSnapGuides = false;
  bool m_placedInTiles = false;
};
