/*
 * Draws an octagon around its origin with the connection's feature count on top. fitToWidth alone
 * changes the square and the octagon cut from it, which the bounds, hit testing and painting then
 * read. Label and hidden state are not stored but read from the object info on each call.
 */
#include "dovbreakpointitem.h"

#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovscenetile.h"
#include "dovtoplevelgraphicsitem.h"

#include <qvexext/qvexutils.h>

#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

DovBreakpointItem::DovBreakpointItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel)
    : DovComponentGraphicsItem(id, topLevel, nullptr)
{
  if (topLevel)
    setPos(topLevel->textRect().center());
  // Width 0 yields the theme's minimum size, so the glyph has a shape before a label width is
  // given.
  fitToWidth(0);
}

DovBreakpointItem::~DovBreakpointItem() = default;

double DovBreakpointItem::themeMinimumSize() const
{
  DovGUITheme* theme = delegate() ? delegate()->theme() : DovGUITheme::instance();
  return theme ? theme->breakpointMinimumSize() : 0.0;
}

void DovBreakpointItem::fitToWidth(double width)
{
  const double side = std::max(themeMinimumSize(), width);
  if (side == m_rect.width())
    return;
  // The scene must hear of the change before m_rect is replaced, because boundingRect returns
  // m_rect. Centring the square on the origin keeps its middle in place: a minimum of 20 and a
  // width of 34 give (-17, -17, 34, 34).
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_rect = QRectF(-side / 2, -side / 2, side, side);
  m_octagon = ui::ext::createOctagon(m_rect);
  invalidateBoundingRect();
}

QString DovBreakpointItem::label() const
{
  const DovObjProps* info = objectInfo();
  return info ? info->property(DovObjProps::PropCountText).toString() : QString();
}

bool DovBreakpointItem::isHiddenBreakpoint() const
{
  const DovObjProps* info = objectInfo();
  return info && info->hasProperty(DovObjProps::PropHiddenLink) &&
         info->property(DovObjProps::PropHiddenLink).toBool();
}

QPainterPath DovBreakpointItem::shape() const { return isHiddenBreakpoint() ? QPainterPath() : m_octagon; }

bool DovBreakpointItem::startEditing(bool, bool, DovSuperDocOperation*) { return false; }

void DovBreakpointItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  DovGUITheme* theme = delegate() ? delegate()->theme() : DovGUITheme::instance();
  if (!theme)
    return;
  const QPainterPath outline = shape();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // A hidden breakpoint has an empty shape, so octagon and ring are skipped while the label is
  // still drawn.
  if (!outline.isEmpty()) {
    painter->setPen(Qt::NoPen);
    painter->fillPath(outline, theme->breakpointFillColor(objectInfo(), isHovered()));
    // A ring in the canvas colour sets the glyph off from the connection line
    // it sits on.
    QPen ring(theme->canvasColor(), m_rect.width() / 12);
    ring.setJoinStyle(Qt::MiterJoin);
    painter->strokePath(outline, ring);
  }
  const QString text = label();
  if (!text.isEmpty()) {
    painter->setPen(theme->featureCountPenColor(DovObjProps::CountRejectedPort));
    painter->setFont(theme->objectFont(DovObjProps::Breakpoint));
    painter->drawText(m_rect, Qt::AlignCenter | Qt::TextDontClip, text);
  }
  painter->restore();
}
