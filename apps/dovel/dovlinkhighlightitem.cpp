#include "dovlinkhighlightitem.h"

#include "dovlinkcomponentgraphicsitem.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>
#include <array>
#include <optional>

namespace {

// A curve piece much larger than the area drawn is cut in halves, at most
// this many times: the raster engine flattens the whole outline of a band
// at the device's scale, so a long connection cost a paint its length.
constexpr int kMaxSplitDepth = 16;

using Cubic = std::array<QPointF, 4>;

// Overlap that counts a rectangle without height or width (a straight
// piece of the line), unlike QRectF::intersects.
bool reaches(const QRectF& bounds, const QRectF& area)
{
  return bounds.left() <= area.right() && area.left() <= bounds.right() && bounds.top() <= area.bottom() &&
         area.top() <= bounds.bottom();
}

QRectF controlBounds(const Cubic& c)
{
  const double left = std::min({c[0].x(), c[1].x(), c[2].x(), c[3].x()});
  const double right = std::max({c[0].x(), c[1].x(), c[2].x(), c[3].x()});
  const double top = std::min({c[0].y(), c[1].y(), c[2].y(), c[3].y()});
  const double bottom = std::max({c[0].y(), c[1].y(), c[2].y(), c[3].y()});
  return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Appends the parts of the curve that reach the area; the curve lies
// within its control points' bounds, so a piece outside it is left out.
void addCurveWithin(QPainterPath& out, const Cubic& c, const QRectF& area, int depth)
{
  const QRectF bounds = controlBounds(c);
  if (!reaches(bounds, area))
    return;
  const bool small = bounds.width() <= 2 * area.width() && bounds.height() <= 2 * area.height();
  if (small || depth >= kMaxSplitDepth) {
    if (out.currentPosition() != c[0] || out.isEmpty())
      out.moveTo(c[0]);
    out.cubicTo(c[1], c[2], c[3]);
    return;
  }
  // De Casteljau at the middle.
  const QPointF ab = (c[0] + c[1]) / 2, bc = (c[1] + c[2]) / 2, cd = (c[2] + c[3]) / 2;
  const QPointF abc = (ab + bc) / 2, bcd = (bc + cd) / 2;
  const QPointF mid = (abc + bcd) / 2;
  addCurveWithin(out, {c[0], ab, abc, mid}, area, depth + 1);
  addCurveWithin(out, {mid, bcd, cd, c[3]}, area, depth + 1);
}

// The parts of the line that reach the area; each part left out breaks
// the line outside the area, where its caps are not seen.
QPainterPath lineWithin(const QPainterPath& line, const QRectF& area)
{
  QPainterPath out;
  QPointF last;
  for (int i = 0; i < line.elementCount(); ++i) {
    const QPainterPath::Element e = line.elementAt(i);
    if (e.isMoveTo()) {
      last = e;
    } else if (e.isLineTo()) {
      const QPointF to = e;
      if (reaches(QRectF(last, to).normalized(), area)) {
        if (out.currentPosition() != last || out.isEmpty())
          out.moveTo(last);
        out.lineTo(to);
      }
      last = to;
    } else if (e.isCurveTo() && i + 2 < line.elementCount()) {
      const Cubic c{last, QPointF(e), QPointF(line.elementAt(i + 1)), QPointF(line.elementAt(i + 2))};
      addCurveWithin(out, c, area, 0);
      last = c[3];
      i += 2;
    }
  }
  return out;
}

// What the painter can still draw on, in its item's coordinates; none
// when it cannot tell (a picture or a printer takes the whole band).
std::optional<QRectF> drawableArea(const QPainter* painter)
{
  const QPaintDevice* device = painter->device();
  bool invertible = false;
  const QTransform toItem = painter->worldTransform().inverted(&invertible);
  if (!device || !invertible ||
      (device->devType() != QInternal::Widget && device->devType() != QInternal::Pixmap &&
       device->devType() != QInternal::Image))
    return std::nullopt;
  QRectF area = toItem.mapRect(QRectF(0, 0, device->width(), device->height()));
  if (painter->hasClipping())
    area &= painter->clipBoundingRect();
  return area;
}

} // namespace

DovLinkHighlightItem::DovLinkHighlightItem(DovGraphicsItem* parent, double extraWidth)
    : DovHighlightItem(parent)
{
  setWidth(20 + extraWidth);
  setPos(0, 0);
}

void DovLinkHighlightItem::setExtraWidth(double extraWidth) { setWidth(20 + extraWidth); }

QPainterPath DovLinkHighlightItem::strokeForWidth(double width, const QRectF& area) const
{
  auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(parentItem());
  if (!link || link->isCollapsed())
    return QPainterPath();
  QPainterPathStroker stroker;
  stroker.setWidth(width);
  stroker.setCapStyle(Qt::RoundCap);
  const QPainterPath line = link->visibleLinePath(width);
  if (area.isNull())
    return stroker.createStroke(line);
  // The band reaches half its width beside the line, its outline a few
  // units more.
  const double reach = width / 2 + 8;
  return stroker.createStroke(lineWithin(line, area.adjusted(-reach, -reach, reach, reach)));
}

QPainterPath DovLinkHighlightItem::shape() const { return strokeForWidth(width()); }

QRectF DovLinkHighlightItem::boundingRect() const { return shape().boundingRect(); }

void DovLinkHighlightItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  // Only the part in reach of what is drawn: a paint costs what it shows.
  const std::optional<QRectF> drawable = drawableArea(painter);
  if (drawable && drawable->isEmpty())
    return;
  const QRectF area = drawable.value_or(QRectF());
  const QPainterPath band = strokeForWidth(width(), area);
  if (band.isEmpty())
    return;
  painter->fillPath(band, QBrush(fillColor(), Qt::SolidPattern));
  if (const std::optional<QColor> outline = outlineColor()) {
    // A thin line of the outline colour along both edges of a slightly
    // wider band.
    painter->setPen(QPen(QBrush(*outline), 5, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(strokeForWidth(width() + 2, area));
  }
}
