/*
 * Draws an annotation's box and, when it has an anchor, a tail toward that object. A refresh of
 * the annotation's info looks up the anchor and follows its moves; the refresh, an anchor move and
 * a scene position change all recompute m_line, from which the shape, bounds, exit edge and
 * painting are derived. Box and line are in the annotation's coordinates but are drawn in this
 * item's own, so the item has to stay at its parent's origin.
 */
#include "dovbubbleitem.h"

#include "dovcommentgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovscenetile.h"
#include "dovtoplevelgraphicsitem.h"

#include <vexuicore/settingsmanager.h>

#include <QPainter>
#include <QPainterPathStroker>
#include <QtMath>

namespace {

// The comparison is relative, so zero matches only zero; the null line (0, 0, 0, 0) therefore
// still counts as two equal points.
bool samePoint(const QPointF& a, const QPointF& b)
{
  return qFuzzyCompare(a.x(), b.x()) && qFuzzyCompare(a.y(), b.y());
}

// The rectangle's edges in the order top, right, bottom, left, each with
// the edge number it reports.
QList<QPair<int, QLineF>> edgesOf(const QRectF& r)
{
  return {{DovBubbleItem::TopEdge, QLineF(r.topLeft(), r.topRight())},
          {DovBubbleItem::RightEdge, QLineF(r.topRight(), r.bottomRight())},
          {DovBubbleItem::BottomEdge, QLineF(r.bottomRight(), r.bottomLeft())},
          {DovBubbleItem::LeftEdge, QLineF(r.bottomLeft(), r.topLeft())}};
}

// True only where the two segments really meet. QLineF also fills the point for crossings beyond
// their ends, so read it only after a true result.
bool crosses(const QLineF& a, const QLineF& b, QPointF* at = nullptr)
{
  return a.intersects(b, at) == QLineF::BoundedIntersection;
}

} // namespace

DovBubbleItem::DovBubbleItem(DovCommentGraphicsItem* annotation)
    : QGraphicsObject(annotation), m_annotation(annotation)
{
  setFlag(QGraphicsItem::ItemStacksBehindParent);
  // Without this flag itemChange would not hear of scene position changes, and the tail would stay
  // behind when the annotation or an ancestor moves.
  setFlag(QGraphicsItem::ItemSendsScenePositionChanges);
  // Presses belong to the annotation and its top-level item.
  setAcceptedMouseButtons(Qt::NoButton);
  connect(annotation, &DovGraphicsItem::infoChanged, this, &DovBubbleItem::prepareForRefresh);
}

DovGUITheme* DovBubbleItem::theme() const
{
  DovGraphicsItemDelegate* d = m_annotation->delegate();
  DovGUITheme* t = d ? d->theme() : nullptr;
  return t ? t : DovGUITheme::instance();
}

QRectF DovBubbleItem::box() const { return m_annotation->boundingRect(); }

void DovBubbleItem::prepareForRefresh(DovObjProps* info)
{
  DovGraphicsItemDelegate* d = m_annotation->delegate();
  // Id 0 stands for no anchor, which is also the result without info or a delegate.
  const DovObjectID id = info ? info->property(DovObjProps::PropAnchorId).value<DovObjectID>() : 0;
  DovGraphicsItem* anchor = d && id ? d->itemForObject(id) : nullptr;
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  // Reconnecting only when the anchor differs keeps repeated refreshes from stacking connections,
  // which would run anchorMoved several times for one move.
  if (anchor != m_anchor) {
    if (m_anchor)
      disconnect(m_anchor, &DovGraphicsItem::positionChanged, this, &DovBubbleItem::anchorMoved);
    if (anchor)
      connect(anchor, &DovGraphicsItem::positionChanged, this, &DovBubbleItem::anchorMoved);
    m_anchor = anchor;
  }
  m_line = computeLine();
  notePlainChange();
  update();
}

void DovBubbleItem::anchorMoved()
{
  // The bounds include the tail, so the scene is told before m_line changes.
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_line = computeLine();
  notePlainChange();
}

void DovBubbleItem::updateLine()
{
  // The box may have changed with the annotation's size as well.
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_line = computeLine();
  notePlainChange();
}

void DovBubbleItem::notePlainChange() const
{
  // Far zoomed out the annotation's plain form draws the tail.
  if (DovTopLevelGraphicsItem* top = m_annotation->topLevelItem())
    top->notePlainChange();
}

QVariant DovBubbleItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  // Both notices arrive after the change, so the mapping in computeLine already uses the new
  // position.
  if (change == QGraphicsItem::ItemScenePositionHasChanged || change == QGraphicsItem::ItemSceneHasChanged)
    updateLine();
  return QGraphicsObject::itemChange(change, value);
}

QLineF DovBubbleItem::clipLineToRect(const QPointF& start, const QRectF& rect)
{
  // The line stops at the centre, so from outside it meets just the near side. From (0, 0) toward
  // the rectangle (100, -20, 40, 40) it aims at (120, 0) and is cut at (100, 0) on the left edge.
  const QLineF toCentre(start, rect.center());
  for (const auto& edge : edgesOf(rect)) {
    QPointF at;
    if (crosses(toCentre, edge.second, &at))
      return QLineF(start, at);
  }
  return QLineF(0, 0, 0, 0);
}

QLineF DovBubbleItem::computeLine() const
{
  DovGraphicsItem* anchor = m_anchor;
  const DovObjProps* anchorInfo = anchor ? anchor->objectInfo() : nullptr;
  if (!anchor || !anchorInfo)
    return QLineF(0, 0, 0, 0);
  const QRectF b = box();
  const QPointF centre = b.center();
  const int anchorKind = anchorInfo->objectType();

  // The object type is tested as a bit mask here. On a link the tail runs to a point given as a
  // fraction, 0.5 when none is stored, and is not clipped, as there is no rectangle to stop at.
  if (anchorKind & (DovObjProps::FeatureLink | DovObjProps::AttributeLink)) {
    const DovObjProps* info = m_annotation->objectInfo();
    const QVariant fraction = info ? info->property(DovObjProps::PropAnchorPosition) : QVariant();
    const QPointF point = anchor->anchorPoint(fraction.isValid() ? fraction.toDouble() : 0.5);
    return QLineF(centre, m_annotation->mapFromItem(anchor, point));
  }

  DovTopLevelGraphicsItem* top = anchor->topLevelItem();
  // Aiming at the whole top-level item ends the tail on its outer edge rather than at a component
  // within it.
  QRectF target = top ? m_annotation->mapRectFromItem(top, top->boundingRect())
                      : m_annotation->mapRectFromItem(anchor, anchor->boundingRect());
  if (anchorKind == DovObjProps::Bookmark && !anchorInfo->property(DovObjProps::PropCollapsed).toBool() &&
      b.adjusted(-50, -50, 50, 50).intersects(target)) {
    // Near or inside an expanded bookmark: point at its header band, from
    // above when the box sits below the header.
    target = m_annotation->mapRectFromItem(anchor, anchor->layoutRect());
    // Raising the top by 500 moves the rectangle's centre up by 250, exactly the point tested
    // here, so the clipped tail ends on the header's lower edge and stands steeper. With a header
    // (0, 0, 400, 40) and a box centred at (100, 300), it aims at (200, -230) and ends near x =
    // 149 instead of 193.
    const QLineF upward(centre, target.center() - QPointF(0, 250));
    if (crosses(upward, QLineF(target.bottomLeft(), target.bottomRight())))
      target.setTop(target.top() - 500);
  }
  return clipLineToRect(centre, target);
}

bool DovBubbleItem::isDegenerate() const { return samePoint(m_line.p1(), m_line.p2()); }

int DovBubbleItem::exitEdge() const
{
  const QRectF b = box();
  // The tail leaves the box only if it starts inside and its tip lies outside. Through a corner,
  // the first edge in the order of edgesOf is reported.
  if (isDegenerate() || b.contains(m_line.p2()) || !b.contains(m_line.p1()))
    return NoEdge;
  for (const auto& edge : edgesOf(b)) {
    if (crosses(m_line, edge.second))
      return edge.first;
  }
  return NoEdge;
}

QPainterPath DovBubbleItem::bodyPath() const
{
  const QRectF b = box();
  const DovObjProps* info = m_annotation->objectInfo();
  const qreal radius = theme()->borderRadius(info ? info->objectType() : DovObjProps::Annotation);
  QPainterPath path;
  path.addRoundedRect(b, radius, radius, Qt::AbsoluteSize);
  // The fold belongs to a box standing alone. With a fold of 10, a box 100 by 60 loses the
  // triangle (100, 60), (100, 50), (90, 60).
  if (m_anchor)
    return path;
  const qreal fold = theme()->annotationFoldSize();
  QPainterPath corner;
  corner.moveTo(b.right(), b.bottom());
  corner.lineTo(b.right(), b.bottom() - fold);
  corner.lineTo(b.right() - fold, b.bottom());
  corner.closeSubpath();
  return path.subtracted(corner).simplified();
}

QPainterPath DovBubbleItem::tailPath() const
{
  QPainterPath path;
  if (isDegenerate())
    return path;
  const QPointF start = m_line.p1();
  const QPointF end = m_line.p2();
  const QPointF d = end - start;
  const qreal length = qSqrt(d.x() * d.x() + d.y() * d.y());
  // A unit vector at right angles to the line; the degenerate case has returned above, so the
  // length is not zero. For a line from (0, 0) to (0, 100) it is (1, 0), which puts the base
  // corners at (20, 0) and (-20, 0).
  const QPointF u = QPointF(d.y(), -d.x()) / length;
  path.moveTo(end);
  path.lineTo(start + 20 * u);
  path.lineTo(start - 20 * u);
  path.closeSubpath();
  return path;
}

QPainterPath DovBubbleItem::shape() const
{
  QPainterPath path = bodyPath();
  // Uniting the two gives one outline, so paint strokes no seam where the tail joins the box.
  if (!isDegenerate())
    path = path.united(tailPath());
  return path.simplified();
}

QRectF DovBubbleItem::boundingRect() const
{
  QRectF rect = box();
  if (!isDegenerate())
    rect |= tailPath().boundingRect();
  return rect;
}

QColor DovBubbleItem::bodyColour() const
{
  const DovObjProps* info = m_annotation->objectInfo();
  if (info && info->hasProperty(DovObjProps::PropColour)) {
    const QColor colour =
        DovGUITheme::toColor(info->property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
    // A colour out of range (a damaged or foreign file) reads as the
    // theme's default below instead of leaving the note without a fill.
    if (colour.isValid())
      return theme()->annotationFillColour(colour);
  }
  // Reached without a usable colour of its own: the anchor decides first, and the user's default
  // applies only to a box without one.
  if (DovGraphicsItem* anchor = m_anchor)
    return theme()->summaryAnnotationColour(anchor->objectInfo());
  // An annotation of no colour standing alone takes the user's default
  // annotation colour rather than being drawn without a fill.
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  const QColor fallback =
      DovGUITheme::toColor(settings->getDefaultAnnotationColor(settings->getActiveTheme()));
  return fallback.isValid() ? theme()->annotationFillColour(fallback) : fallback;
}

ui::core::Colour<int> DovBubbleItem::colourRecord() const
{
  const QColor colour = bodyColour();
  ui::core::Colour<int> record;
  record.alpha = colour.isValid() ? colour.alpha() : 255;
  // Channels are stored in the colour's own model, and c4 is set for CMYK alone. An invalid colour
  // takes the default branch, with channels of -1 and full alpha.
  switch (colour.isValid() ? colour.spec() : QColor::Invalid) {
  case QColor::Rgb:
    record.c1 = colour.red();
    record.c2 = colour.green();
    record.c3 = colour.blue();
    record.spec = ui::core::kRGB;
    break;
  case QColor::Hsv:
    record.c1 = colour.hsvHue();
    record.c2 = colour.hsvSaturation();
    record.c3 = colour.value();
    record.spec = ui::core::kHSV;
    break;
  case QColor::Cmyk:
    record.c1 = colour.cyan();
    record.c2 = colour.magenta();
    record.c3 = colour.yellow();
    record.c4 = colour.black();
    record.spec = ui::core::kCMYK;
    break;
  case QColor::Hsl:
    record.c1 = colour.hslHue();
    record.c2 = colour.hslSaturation();
    record.c3 = colour.lightness();
    record.spec = ui::core::kHSL;
    break;
  default:
    record.c1 = record.c2 = record.c3 = -1;
    record.alpha = 255;
    record.spec = ui::core::kRGB;
    break;
  }
  return record;
}

QString DovBubbleItem::anchorIdText() const
{
  DovGraphicsItem* anchor = m_anchor;
  return anchor ? QString::number(anchor->objectId()) : QString();
}

void DovBubbleItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  const DovObjProps* info = m_annotation->objectInfo();
  const QRectF b = box();
  if (!info || b.width() <= 0 || b.height() <= 0 || !m_annotation->isVisible())
    return;
  DovGUITheme* t = theme();
  painter->save();
  const QColor fill = bodyColour();
  const QColor outline = t->annotationOutlineColour(fill);
  const qreal width = t->borderWidth(info);
  const QPainterPath path = shape();
  painter->setPen(Qt::NoPen);
  painter->setBrush(fill);
  painter->fillPath(path, fill);
  if (width > 0) {
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    // The stroke is centred on the path, so a width of 2 reaches 1 unit to either side.
    painter->fillPath(stroker.createStroke(path), outline);
  }
  // The theme can leave out the flap, but bodyPath cuts the corner regardless. With right 100,
  // bottom 60, fold 12 and radius 3, the flap runs from (100, 48) to (91, 48), curves to (88, 51),
  // drops to (88, 60) and closes along the cut.
  if (!m_anchor && t->annotationDrawFold()) {
    // The folded flap over the cut-off corner, its inner corner rounded.
    const qreal r = t->annotationFoldBorderRadius();
    const qreal fold = t->annotationFoldSize();
    const int diameter = int(2 * r);
    QPainterPath flap;
    flap.moveTo(b.right(), b.bottom() - fold);
    flap.lineTo(b.right() - fold + r, b.bottom() - fold);
    flap.arcTo(QRectF(b.right() - fold, b.bottom() - fold, diameter, diameter), 90, 90);
    flap.lineTo(b.right() - fold, b.bottom());
    flap.closeSubpath();
    painter->setBrush(outline);
    painter->drawPath(flap);
  }
  painter->restore();
}
