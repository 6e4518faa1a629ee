/*
 * Draws the stop symbol of a port and offers the rejected-feature choices on a right click.
 * updateGeometry() derives the symbol square, octagon and stem from the port, and painting, bounds
 * and hit testing only read those stored shapes. They are empty after construction, so
 * updateGeometry() has to run first, and again whenever the port's attach point or bounds change.
 */
#include "dovterminatedportitem.h"

#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovportcanvasitem.h"
#include "dovrejectedfeathandlingaction.h"
#include "dovscenetile.h"

#include <qvexext/qvexutils.h>

#include <QGraphicsSceneContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPen>

DovTerminatedPortItem::DovTerminatedPortItem(DovPortCanvasItem* port) : QGraphicsObject(port), m_port(port)
{
  // The stem starts at the port's centre; stacking behind the parent lets the port cover that end.
  setFlag(QGraphicsItem::ItemStacksBehindParent);
  setZValue(1);
}

DovTerminatedPortItem::~DovTerminatedPortItem() = default;

void DovTerminatedPortItem::updateGeometry()
{
  if (!m_port)
    return;
  DovGUITheme* theme = m_port->delegate() ? m_port->delegate()->theme() : DovGUITheme::instance();
  const double stemLength = theme ? theme->rejectedPortStemLength() : 5;
  const double size = theme ? theme->rejectedPortSymbolSize() : 15;
  const QPointF attach = mapFromParent(m_port->attachPoint());
  // Must come before the shapes change, because boundingRect() is computed from them and the scene
  // still needs the old area.
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  // With the attach point at (10, 0), a stem length of 5 and a size of 15, the square spans x 15
  // to 30 and y -7.5 to 7.5.
  m_symbolRect = QRectF(attach.x() + stemLength, attach.y() - size / 2, size, size);
  m_octagon = ui::ext::createOctagon(m_symbolRect);
  m_stem = QLineF(mapFromParent(m_port->boundingRect().center()), m_symbolRect.center());
}

QRectF DovTerminatedPortItem::boundingRect() const
{
  return m_symbolRect | QRectF(m_stem.p1(), m_stem.p2()).normalized();
}

void DovTerminatedPortItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  DovGUITheme* theme = m_port && m_port->delegate() ? m_port->delegate()->theme() : DovGUITheme::instance();
  const QColor colour = theme ? theme->featureLinkPenColor() : QColor();
  painter->save();
  painter->setPen(QPen(QBrush(colour), 4, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  painter->drawLine(m_stem);
  // The stem runs on to the symbol's centre, so the octagon in the same colour covers its end and
  // no gap shows.
  painter->fillPath(m_octagon, QBrush(colour));
  painter->restore();
}

void DovTerminatedPortItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
  // The bounds also take in the stem; a click there is ignored so that it can go on to another
  // item.
  if (!m_symbolRect.contains(event->pos())) {
    event->ignore();
    return;
  }
  event->accept();
  // The menu and its actions live for this one opening only.
  QMenu menu;
  menu.setObjectName(QStringLiteral("TerminatedPortMenu"));
  QMenu* handling = menu.addMenu(tr("Workspace: Rejected Feature Handling"));
  handling->addAction(new DovRejectedFeatHandlingAction(DovRejectedFeatHandlingAction::Continue, handling));
  handling->addAction(new DovRejectedFeatHandlingAction(DovRejectedFeatHandlingAction::Terminate, handling));
  menu.exec(event->screenPos());
}
