/*
 * Draws a coloured band around the parent canvas item. shape() works the band out from the
 * parent's current outline at each call, and both boundingRect() and paint() build on it, so no
 * path is cached here. The owner chooses the colours and shows or hides the item.
 */
#include "dovhighlightitem.h"

#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovportcanvasitem.h"
#include "dovscenetile.h"
#include "dovtoplevelgraphicsitem.h"

#include <QPainter>
#include <QPainterPathStroker>

bool isDiffHighlightType(int type)
{
  // A range test: it relies on the comparison types having consecutive values.
  return type >= DovObjProps::DiffAddition && type <= DovObjProps::DiffModificationFiltered;
}

DovHighlightItem::DovHighlightItem(DovGraphicsItem* parent)
    : QGraphicsItem(parent), m_theme(parent && parent->delegate() ? parent->delegate()->theme() : nullptr)
{
  if (m_theme) {
    m_fillColor = m_theme->highlightColor();
    m_outlineBuffer = m_theme->selectionOutlineBuffer();
  }
  // The band is painted under the parent, so it does not cover the parent's contents.
  setFlag(ItemStacksBehindParent);
  setVisible(false);
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
}

void DovHighlightItem::setColors(const QColor& fill, const std::optional<QColor>& outline)
{
  m_fillColor = fill;
  // Without a theme an invalid colour stays invalid.
  if (!m_fillColor.isValid() && m_theme)
    m_fillColor = m_theme->highlightColor();
  m_outlineColor = outline;
  // A hidden item needs no repaint; it is painted with the new colours once it is shown.
  if (isVisible())
    update();
}

void DovHighlightItem::setWidth(double width)
{
  // Has to come before the width changes, because the scene must still be able to ask for the old
  // bounds.
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_width = width;
}

QRectF DovHighlightItem::grownShapeBounds() const
{
  const QRectF bounds = shape().boundingRect();
  // Bounds of 100 by 40 with the width 18 become 136 by 76. The margin also holds the comparison
  // frame, which reaches 8.5 sideways and 9.5 up and down beyond the shape: the 1 and 2 added in
  // paint() plus half the 15 wide pen.
  if (bounds.width() > 0 && bounds.height() > 0)
    return bounds.adjusted(-m_width, -m_width, m_width, m_width);
  return bounds;
}

QRectF DovHighlightItem::boundingRect() const { return grownShapeBounds(); }

QPainterPath DovHighlightItem::shape() const
{
  QGraphicsItem* parent = parentItem();
  if (!parent)
    return QPainterPath();

  QPainterPath source;
  if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(parent)) {
    // The node's outline, in the top-level item's coordinates.
    if (auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(top->mainComponent()))
      source = top->mapFromItem(node, node->outlinePath());
    else
      source = parent->shape();
  } else if (auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(parent)) {
    source = node->outlinePath();
  } else if (auto* port = dynamic_cast<DovPortCanvasItem*>(parent)) {
    // A port's highlight is its highlight rectangle itself, not a band.
    return port->highlightShape();
  } else {
    source = parent->shape();
  }

  // The stroke is centred on the outline: with the width 18, 9 lie inside it and 9 outside.
  QPainterPathStroker stroker;
  stroker.setWidth(m_width);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(source);
}

void DovHighlightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  painter->setRenderHint(QPainter::Antialiasing, true);
  const QPainterPath path = shape();
  painter->fillPath(path, QBrush(m_fillColor, Qt::SolidPattern));
  // The comparison frame is drawn only around whole nodes.
  if (m_outlineColor && dynamic_cast<DovTopLevelGraphicsItem*>(parentItem())) {
    painter->setPen(QPen(QBrush(*m_outlineColor), 15, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRoundedRect(path.boundingRect().adjusted(-1, -2, 1, 2), 20, 20, Qt::AbsoluteSize);
  }
}
