#include "dovbreakpointitem.h"

#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"

#include <qvexext/qvexutils.h>

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

DovBreakpointItem::DovBreakpointItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel)
    : DovComponentGraphicsItem(id, topLevel, nullptr)
{}

DovBreakpointItem::~DovBreakpointItem() = default;

void DovBreakpointItem::setGlyphWidth(double width)
{
  DovGUITheme* theme = delegate() ? delegate()->theme() : DovGUITheme::instance();
  const double side = std::max(theme ? theme->breakpointMinimumSize() : 0.0, width);
  if (qFuzzyCompare(side, m_side) && !m_octagon.isEmpty())
    return;
  prepareGeometryChange();
  m_side = side;
  m_octagon = ui::ext::createOctagon(QRectF(-side / 2, -side / 2, side, side));
  invalidateBoundingRect();
}

QPainterPath DovBreakpointItem::shape() const { return m_octagon; }

QRectF DovBreakpointItem::calculateBoundingRect() const { return m_octagon.boundingRect(); }

bool DovBreakpointItem::startEditing(bool, bool, DovSuperDocOperation*) { return false; }

void DovBreakpointItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  DovGUITheme* theme = delegate() ? delegate()->theme() : DovGUITheme::instance();
  if (!theme || m_octagon.isEmpty())
    return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->fillPath(m_octagon, theme->breakpointFillColor(objectInfo(), isHovered()));
  // A ring in the canvas colour sets the glyph off from the connection line
  // it sits on.
  QPen ring(theme->canvasColor(), m_side / 12);
  ring.setJoinStyle(Qt::MiterJoin);
  painter->strokePath(m_octagon, ring);
  painter->restore();
}
