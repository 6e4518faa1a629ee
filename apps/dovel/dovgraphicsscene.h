#pragma once
// The graphics scene of one canvas. On top of Qt's scene it brackets every
// mouse gesture that an item takes as one run of canvas edits (so the moves
// and resizes of one drag become one undo step), draws the background grid,
// keeps tool tips of hidden connections away, and stays active while one of
// its views is still the active window.

#include <QGraphicsScene>
#include <QList>
#include <QRectF>
#include <QSet>

class DovGraphicsItemDelegate;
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
  void growSceneRectTo(const QRectF& rect);
  void holdSceneRectGrowth();
  void releaseSceneRectGrowth();

  // The top-level items in the scene, kept by the items themselves so that
  // the pointer's nearness to nodes is found without walking every item.
  void addTopLevelItem(DovTopLevelGraphicsItem* item);
  void removeTopLevelItem(DovTopLevelGraphicsItem* item);
  // A top-level item's z value changed: the plain picture's order is stale.
  void noteStackingChanged() { m_stackingStale = true; }
  // Far zoomed out (DovLowDetailPaint) the views draw every node and
  // connection in `rect` as one plain shape, in Qt's stacking order (z
  // value, then the order the items entered the scene), over the
  // background; Qt's own walk then skips the objects' parts.
  void drawPlainPicture(QPainter* painter, const QRectF& rect);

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

private:
  void openEditBracket();
  // Nodes make their resize handles on first need; the handles reach beyond
  // the node, so a pointer that comes near a node makes them before the
  // hover is dispatched.
  void prepareResizeHandlesNear(const QPointF& scenePos);
  void closeEditBracket();

  DovGraphicsItemDelegate* const m_delegate;
  bool m_editBracketOpen = false;
  bool m_windowActive = false;
  int m_growthHolds = 0;
  QRectF m_pendingGrowth;
  QSet<DovTopLevelGraphicsItem*> m_topLevelItems;
  // m_topLevelItems in stacking order, sorted again on first use after a
  // change.
  QList<DovTopLevelGraphicsItem*> m_stackingOrder;
  bool m_stackingStale = true;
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
