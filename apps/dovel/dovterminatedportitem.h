#pragma once
// The stop symbol beside a port whose rejected features end the translation:
// a filled octagon a short way outside the node, joined to the port by a
// thick line. It reads everything through its port.

#include <QGraphicsObject>
#include <QLineF>
#include <QPainterPath>

class DovPortCanvasItem;

class DovTerminatedPortItem : public QGraphicsObject
{
  Q_OBJECT
public:
  explicit DovTerminatedPortItem(DovPortCanvasItem* port);
  ~DovTerminatedPortItem() override;

  void updateGeometry();
  QRectF symbolRect() const { return m_symbolRect; }
  QLineF stem() const { return m_stem; }

  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  void contextMenuEvent(QGraphicsSceneContextMenuEvent* event) override;

private:
  DovPortCanvasItem* m_port;
  QRectF m_symbolRect;
  QPainterPath m_octagon;
  QLineF m_stem;
};
