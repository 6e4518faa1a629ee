#include "dovportfeaturecountitem.h"

#include "dovportcanvasitem.h"

DovPortFeatureCountItem::DovPortFeatureCountItem(DovPortCanvasItem* port)
    : DovFeatureCountItem(port, port), m_port(port)
{}

DovPortFeatureCountItem::~DovPortFeatureCountItem() = default;

QRectF DovPortFeatureCountItem::labelRect() const
{
  const QSizeF size = textBoxSize();
  if (!m_port || size.isEmpty())
    return QRectF();
  // Outside the node, level with the port: right of an output port's attach
  // point, left of any other port's.
  const QPointF attach = m_port->attachPoint();
  const bool output = m_port->portType() == DovObjProps::OutputPort;
  const double x = output ? attach.x() : attach.x() - size.width();
  return QRectF(QPointF(x, attach.y() - size.height()), size);
}
