/*
 * Draws a port's feature count as a label placed against two other items: the port gives its
 * height, the port's topmost ancestor its left edge. paint takes its box from labelRect, so the
 * drawn place and the reported one agree. Both work in the label's own coordinates, to which the
 * port's and node's rectangles are mapped first.
 */
#include "dovportfeaturecountitem.h"

#include "dovguitheme.h"
#include "dovportcanvasitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>

DovPortFeatureCountItem::DovPortFeatureCountItem(DovPortCanvasItem* owner) : DovFeatureCountItem(owner) {}

DovPortFeatureCountItem::~DovPortFeatureCountItem() = default;

QRectF DovPortFeatureCountItem::labelRect() const
{
  // Only the position changes below; the size stays that of labelBox. With the port's centre at y
  // 20 and a box 12 high, the top goes to 14. Without an owner the box is returned unmoved.
  QRectF box = labelBox();
  DovGraphicsItem* port = owner();
  if (!port)
    return box;
  const QRectF portRect = mapRectFromItem(port, port->boundingRect());
  box.moveTop(portRect.center().y() - box.height() / 2);
  if (QGraphicsItem* node = port->topLevelItem())
    box.moveLeft(mapRectFromItem(node, node->boundingRect()).right());
  return box;
}

void DovPortFeatureCountItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  DovGraphicsItem* port = owner();
  DovGUITheme* guiTheme = theme();
  // The early returns all come before painter->save, so none leaves a saved state behind.
  if (!port || !guiTheme || !port->objectInfo() || !port->isVisible())
    return;
  const QRectF portRect = port->boundingRect();
  if (portRect.width() <= 0 || portRect.height() <= 0)
    return;
  const QString text = label();
  if (text.isEmpty())
    return;
  const int mode = countMode();
  painter->save();
  const QColor fill = guiTheme->featureCountFillColor(mode, isLabelHovered(), false);
  const QColor textColour = guiTheme->featureCountPenColor(mode);
  painter->setFont(guiTheme->objectFont(0));
  const QRectF box = labelRect();
  if (mode == DovObjProps::CountRejectedPort) {
    // Half the height as radius makes the ends half circles: a box 14 high gets radius 7.
    const float radius = float(box.height() / 2);
    const QPen pen = painter->pen();
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(fill, Qt::SolidPattern));
    painter->drawRoundedRect(box, radius, radius, Qt::AbsoluteSize);
    painter->setPen(pen);
  } else if (port->isHovered()) {
    drawBackground(painter, box, fill);
  }
  drawText(painter, box, text, textColour);
  painter->restore();
}

void DovPortFeatureCountItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  DovFeatureCountItem::mousePressEvent(event);
  // Kept here rather than passed to the node beneath, so that a following
  // double-click reaches the label.
  event->accept();
}
