#include "dovgraphicstexthintitem.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>

DovGraphicsTextHintItem::DovGraphicsTextHintItem(QGraphicsItem* parent) : QGraphicsTextItem(parent)
{
  setAcceptHoverEvents(true);
  setTextInteractionFlags(Qt::LinksAccessibleByMouse);
  setFlags(QGraphicsItem::GraphicsItemFlags());
}

void DovGraphicsTextHintItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  QGraphicsTextItem::mousePressEvent(event);
  event->accept();
}

void DovGraphicsTextHintItem::contextMenuEvent(QGraphicsSceneContextMenuEvent*)
{
  // No menu comes from a hint text; the event stays as it was delivered.
}
