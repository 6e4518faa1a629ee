#pragma once
// The frame of resize handles around a node, bookmark or annotation: bands
// beside the edges and, when both directions are resizable, squares at the
// corners. Dragging a handle resizes the object and every other selected node
// by the same amounts, each within its own minimum size.

#include <QGraphicsObject>
#include <QRectF>
#include <QSet>

class DovNodeComponentGraphicsItem;
class DovTopLevelGraphicsItem;

class DovResizeItem : public QGraphicsObject
{
  Q_OBJECT
  Q_PROPERTY(QRectF sceneBoundingRect READ sceneBoundingRect)

public:
  // Zones are bit sets of the edges; corners are unions of two edges.
  enum Zone
  {
    NoZone = 0,
    TopZone = 1,
    BottomZone = 2,
    LeftZone = 4,
    RightZone = 8,
    TopLeftZone = 5,
    TopRightZone = 9,
    BottomLeftZone = 6,
    BottomRightZone = 10
  };
  // Handle rectangles, in the order they are kept.
  enum Handle
  {
    TopBand,
    BottomBand,
    LeftBand,
    RightBand,
    TopLeftCorner,
    TopRightCorner,
    BottomLeftCorner,
    BottomRightCorner,
    HandleCount
  };

  DovResizeItem(DovTopLevelGraphicsItem* owner, int mode);

  int mode() const { return m_mode; }
  void setMode(int mode);
  // Recomputes the handles from the container's rectangle (while editable).
  void updateGeometry();
  int zoneAt(const QPointF& point) const;
  void updateCursor(const QPointF& point);
  int activeZone() const { return m_activeZone; }
  QRectF handleRect(Handle handle) const { return m_handles[handle]; }

  // Applies one step of the drag to one node; false when the step was limited
  // (minimum size, fixed policy) or moved the node to keep an edge.
  bool resizeNode(DovNodeComponentGraphicsItem* node, double dx, double dy);

  QPainterPath shape() const override;
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
  bool isEditable() const;
  void updateZones();
  void applyVisibility();
  QSet<DovNodeComponentGraphicsItem*> selectedNodeComponents() const;

  DovTopLevelGraphicsItem* m_owner;
  int m_mode = 0;
  QRectF m_handles[HandleCount];
  int m_activeZone = 0;
};
