#include "dovlinkcomponentgraphicsitem.h"

#include "dovplainsink.h"
#include "graphicsitemcontainer.h"

#include "dovapp.h"
#include "dovbookmarkgraphicsitem.h"
#include "dovbreakpointitem.h"
#include "dovcanvas.h"
#include "dovconnectionbundle.h"
#include "dovdiffcanvas.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"
#include "dovlinkfeaturecountitem.h"
#include "dovlinkhighlightitem.h"
#include "dovlowdetailpaint.h"
#include "dovportcanvasitem.h"
#include "dovsegmentclip.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovdoc.h"
#include "qvexext/qvexthemesettings.h"

#include <QApplication>
#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPalette>
#include <QSet>
#include <QStyleOptionGraphicsItem>
#include <QVector2D>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

// Strokes a connection's line. A line reaching far beyond the painted device
// (a connection across a large workspace) is first flattened and cut to the
// device, so the paint engine strokes what can be seen instead of the whole
// length; the cuts lie outside the device by more than the pen's width, so
// the result looks the same. Dashed lines keep the engine's own stroking
// (their dashes would shift).
void strokeVisible(QPainter* painter, const QPainterPath& path, const QPen& pen)
{
  const QTransform world = painter->worldTransform();
  const QPaintDevice* device = painter->device();
  const QRectF deviceRect = device ? QRectF(0, 0, device->width(), device->height()) : QRectF();
  if (pen.isCosmetic() && !deviceRect.isEmpty() && !world.isRotating() && painter->paintEngine() &&
      painter->paintEngine()->type() == QPaintEngine::Raster) {
    // The raster engine cuts a one-pixel line to a rectangular clip once
    // and blends its pixels straight away; without a clip of the painter's
    // own it tests every pixel it blends against the device, which makes a
    // bundle of long antialiased lines about four times slower. The clip is
    // the device (within whatever the painter clips to already), so the
    // pixels drawn are the same; a partial repaint also cuts the line to
    // the repainted rectangle instead of walking its whole length.
    painter->save();
    painter->setClipRect(painter->combinedTransform().inverted().mapRect(deviceRect), Qt::IntersectClip);
    painter->strokePath(path, pen);
    painter->restore();
    return;
  }
  const QRectF pathRect = world.mapRect(path.controlPointRect());
  if (deviceRect.isEmpty() || pen.style() != Qt::SolidLine || pen.isCosmetic() || world.isRotating() ||
      (pathRect.width() <= 4 * deviceRect.width() && pathRect.height() <= 4 * deviceRect.height())) {
    painter->strokePath(path, pen);
    return;
  }
  const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(world);
  const double reach = pen.widthF() * scale + 4;
  const QRectF keep = deviceRect.adjusted(-reach, -reach, reach, reach);
  QPen devicePen(pen);
  devicePen.setWidthF(pen.widthF() * scale);
  painter->save();
  painter->resetTransform();
  painter->setPen(devicePen);
  painter->setBrush(Qt::NoBrush);
  for (const QPolygonF& polygon : path.toSubpathPolygons(world)) {
    QPolygonF run;
    for (int i = 1; i < polygon.size(); ++i) {
      QPointF a = polygon.at(i - 1);
      QPointF b = polygon.at(i);
      const bool wholeStart = keep.contains(a);
      if (!clipSegment(keep, a, b)) {
        if (run.size() > 1)
          painter->drawPolyline(run);
        run.clear();
        continue;
      }
      if (run.isEmpty() || !wholeStart) {
        if (run.size() > 1)
          painter->drawPolyline(run);
        run.clear();
        run << a;
      }
      run << b;
      // The segment left the kept area: the run ends here.
      if (!keep.contains(polygon.at(i))) {
        if (run.size() > 1)
          painter->drawPolyline(run);
        run.clear();
      }
    }
    if (run.size() > 1)
      painter->drawPolyline(run);
  }
  painter->restore();
}

// Hidden connections always show stems of this length, whatever the theme
// says, so their end markers sit clear of the ports.
constexpr int kHiddenStemLength = 20;
// Width of the hit band along the connection, independent of the pen.
constexpr int kHitWidth = 32;

QList<QPointF> toPointList(const QVariant& value)
{
  if (!value.isValid())
    return {};
  if (value.canConvert<QList<QPointF>>())
    return value.value<QList<QPointF>>();
  QList<QPointF> points;
  for (const QVariant& entry : value.toList()) {
    if (entry.canConvert<QPointF>())
      points.append(entry.toPointF());
  }
  return points;
}

ui::core::Colour<int> toColourRecord(const QVariant& value)
{
  if (value.canConvert<ui::core::Colour<int>>())
    return value.value<ui::core::Colour<int>>();
  if (value.metaType().id() == QMetaType::QColor)
    return DovGUITheme::fromColor(value.value<QColor>());
  if (value.metaType().id() == QMetaType::QString)
    return ui::core::Colour<int>::fromString(value.toString());
  return ui::core::Colour<int>{};
}

} // namespace

DovLinkComponentGraphicsItem::DovLinkComponentGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel)
    : DovComponentGraphicsItem(id, topLevel, nullptr)
{
  setFlag(QGraphicsItem::ItemIsSelectable);
  // The paint is told what part is repainted (crossesArea).
  setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
  setAcceptHoverEvents(true);
  // The count label is made when a count first arrives: most connections
  // never carry one, and an item less per connection keeps large canvases
  // quick to build and paint (see objectModified).
}

namespace {

// How far around a view a waiting count change is already applied: wider
// than a count label reaches beyond its connection.
constexpr qreal kDeferredCountMargin = 200;

// Connections that wait for sight with a count change or for their count
// label (GUI thread only).
QSet<DovLinkComponentGraphicsItem*>& waitingForSight()
{
  static QSet<DovLinkComponentGraphicsItem*> items;
  return items;
}

} // namespace

void DovLinkComponentGraphicsItem::updateCountLabel(DovObjProps* info)
{
  if (m_countLabel) {
    m_countLabel->prepareForUpdate();
    return;
  }
  // A breakpoint glyph stands in the label's rectangle, so a connection
  // with a breakpoint needs the label at once.
  const bool breakpoint = info && info->property(DovObjProps::PropHasBreakpoint).toBool();
  if (!breakpoint && (!info || info->property(DovObjProps::PropCountText).toString().isEmpty())) {
    m_countLabelWanted = CountLabelWanted::No;
    updateWaitingForSight();
    return;
  }
  // One payload may name every connection of a large workspace: only those
  // in sight get their label now, the others when a view is about to show
  // them or when they are first drawn.
  if (breakpoint || isInShownView()) {
    makeCountLabel();
  } else if (m_countLabelWanted == CountLabelWanted::No) {
    m_countLabelWanted = CountLabelWanted::Yes;
    updateWaitingForSight();
  }
}

void DovLinkComponentGraphicsItem::makeCountLabel()
{
  m_countLabelWanted = CountLabelWanted::No;
  updateWaitingForSight();
  if (m_countLabel)
    return;
  m_countLabel = new DovLinkFeatureCountItem(this);
  m_countLabel->prepareForUpdate();
}

void DovLinkComponentGraphicsItem::updateWaitingForSight()
{
  if (m_countChangeDeferred || (!m_countLabel && m_countLabelWanted != CountLabelWanted::No))
    waitingForSight().insert(this);
  else
    waitingForSight().remove(this);
}

bool DovLinkComponentGraphicsItem::isInShownView(qreal margin) const
{
  QGraphicsScene* s = scene();
  if (!s)
    return false;
  const QRectF bounds = sceneBoundingRect().adjusted(-margin, -margin, margin, margin);
  const QList<QGraphicsView*> views = s->views();
  for (QGraphicsView* view : views) {
    if (!view->isVisible())
      continue;
    const QRectF shown = view->mapToScene(view->viewport()->rect()).boundingRect();
    if (shown.intersects(bounds))
      return true;
  }
  return false;
}

bool DovLinkComponentGraphicsItem::deferCountChange()
{
  // Only a connection laid out before, without a breakpoint (its glyph
  // shows the count in place of the label), not being dragged, and out of
  // sight; a single payload may name every connection of the workspace.
  if (!m_laidOut || m_laidOutWithBreakpoint || m_grabbedIndex != -2 || isInShownView(kDeferredCountMargin))
    return false;
  invalidateObjectInfo();
  m_plainLineLook.known = false;
  m_countChangeDeferred = true;
  updateWaitingForSight();
  return true;
}

void DovLinkComponentGraphicsItem::applyDeferredCountChange()
{
  if (m_countChangeDeferred) {
    // The change as the scene controller would have delivered it: through
    // the top-level item, which hands it to this, its main component.
    DovTopLevelGraphicsItem* top = topLevelItem();
    if (top && top->mainComponent() == this)
      top->objectModified(DovObjProps::ModGeneral);
    else
      objectModified(DovObjProps::ModGeneral);
  }
  // A label that waits is made once the connection is in sight.
  if (!m_countLabel && m_countLabelWanted != CountLabelWanted::No && isInShownView())
    makeCountLabel();
}

void DovLinkComponentGraphicsItem::applyDeferredCountChanges(QGraphicsScene* scene, const QRectF& sceneRect)
{
  const QSet<DovLinkComponentGraphicsItem*>& waiting = waitingForSight();
  if (waiting.isEmpty() || !scene)
    return;
  const QRectF nearby = sceneRect.adjusted(-kDeferredCountMargin, -kDeferredCountMargin, kDeferredCountMargin,
                                           kDeferredCountMargin);
  QList<QPointer<DovLinkComponentGraphicsItem>> due;
  for (DovLinkComponentGraphicsItem* item : waiting)
    if (item->scene() == scene && nearby.intersects(item->sceneBoundingRect()))
      due.append(item);
  for (const QPointer<DovLinkComponentGraphicsItem>& item : std::as_const(due))
    if (item)
      item->applyDeferredCountChange();
}

DovLinkComponentGraphicsItem::~DovLinkComponentGraphicsItem()
{
  // The ports drop the stems they drew for this connection. The ports we
  // listened to are asked too: they may no longer be registered.
  QSet<DovPortCanvasItem*> ports;
  for (DovPortCanvasItem* port :
       {fromPortItem(), toPortItem(), m_fromPort.data(), m_toPort.data(), m_portUnderDraggedEnd.data()}) {
    if (port)
      ports.insert(port);
  }
  for (DovPortCanvasItem* port : std::as_const(ports))
    port->removeStem(this);
  m_vertices.clear();
  waitingForSight().remove(this);
}

// ---------------------------------------------------------------------------
// Point lists

int DovLinkComponentGraphicsItem::stemLength() const
{
  DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
  const int length = theme ? int(theme->linkStemLength()) : 0;
  return std::max(0, length);
}

bool DovLinkComponentGraphicsItem::propertyFlag(const DovObjProps* info, int key)
{
  return info && info->hasProperty(key) && info->property(key).toBool();
}

QList<QPointF> DovLinkComponentGraphicsItem::allPoints() const { return pointsWithStems(isHidden()); }

QList<QPointF> DovLinkComponentGraphicsItem::pointsWithStems(bool hidden) const
{
  const double stem = hidden ? kHiddenStemLength : stemLength();
  QList<QPointF> points;
  points.reserve(m_vertices.size() + 4);
  points << m_fromPoint << m_fromPoint + QPointF(stem, 0);
  points << m_vertices;
  points << m_toPoint - QPointF(stem, 0) << m_toPoint;
  return points;
}

QList<QPointF> DovLinkComponentGraphicsItem::visiblePoints() const
{
  const double stem = stemLength();
  QList<QPointF> points;
  points.reserve(m_vertices.size() + 2);
  points << m_fromPoint + QPointF(stem, 0);
  points << m_vertices;
  points << m_toPoint - QPointF(stem, 0);
  return points;
}

int DovLinkComponentGraphicsItem::numVisiblePoints() const { return visiblePoints().size(); }

QPointF DovLinkComponentGraphicsItem::vertexOne() const
{
  return m_vertices.isEmpty() ? QPointF() : m_vertices.first();
}

QPointF DovLinkComponentGraphicsItem::selectionPoint()
{
  const QRectF bounds = boundingRect();
  if (m_vertices.isEmpty())
    return bounds.center() - bounds.topLeft();
  const QList<QPointF> points = visiblePoints();
  return QRectF(points.at(0), points.at(1)).normalized().center() - bounds.topLeft();
}

DovPortCanvasItem* DovLinkComponentGraphicsItem::portItemFor(int key) const
{
  DovObjProps* info = objectInfo();
  if (!info || !delegate())
    return nullptr;
  const DovObjectID portId = info->property(key).toULongLong();
  if (portId == 0)
    return nullptr;
  return qobject_cast<DovPortCanvasItem*>(delegate()->itemForObject(portId));
}

DovPortCanvasItem* DovLinkComponentGraphicsItem::fromPortItem() const
{
  return portItemFor(DovObjProps::PropFromPort);
}

DovPortCanvasItem* DovLinkComponentGraphicsItem::toPortItem() const
{
  return portItemFor(DovObjProps::PropToPort);
}

QString DovLinkComponentGraphicsItem::fromObjectIdString() const
{
  DovPortCanvasItem* port = fromPortItem();
  return port ? port->objectIdString() : QString();
}

QString DovLinkComponentGraphicsItem::toObjectIdString() const
{
  DovPortCanvasItem* port = toPortItem();
  return port ? port->objectIdString() : QString();
}

QString DovLinkComponentGraphicsItem::fromNodeIdString() const
{
  DovPortCanvasItem* port = fromPortItem();
  return port && port->topLevelItem() ? port->topLevelItem()->objectIdString() : QString();
}

QString DovLinkComponentGraphicsItem::toNodeIdString() const
{
  DovPortCanvasItem* port = toPortItem();
  return port && port->topLevelItem() ? port->topLevelItem()->objectIdString() : QString();
}

// ---------------------------------------------------------------------------
// Paths

void DovLinkComponentGraphicsItem::curveSegmentTo(QPainterPath& path, const QPointF& from, const QPointF& to)
{
  const double dx = std::abs(to.x() - from.x());
  const double control = dx > 50 ? 0.8 * dx : 40;
  path.cubicTo(QPointF(from.x() + control, from.y()), QPointF(to.x() - control, to.y()), to);
}

int DovLinkComponentGraphicsItem::orthogonalSegmentTo(QPainterPath& path, int incoming, const QPointF& from,
                                                      const QPointF& to)
{
  bool verticalFirst = false;
  switch (incoming) {
  case Left:
    verticalFirst = to.x() > from.x();
    break;
  case Right:
    verticalFirst = from.x() > to.x();
    break;
  case Down:
    verticalFirst = to.y() >= from.y();
    break;
  case Up:
    verticalFirst = from.y() >= to.y();
    break;
  default:
    break;
  }

  if (verticalFirst && from.x() > to.x()) {
    const double midY = (from.y() + to.y()) / 2;
    path.lineTo(from.x(), midY);
    path.lineTo(to.x(), midY);
  } else if (verticalFirst) {
    path.lineTo(from.x(), to.y());
    path.lineTo(to.x(), to.y());
  } else {
    const double midX = (from.x() + to.x()) / 2;
    path.lineTo(midX, from.y());
    path.lineTo(midX, to.y());
  }
  const QPointF last = path.currentPosition();
  path.lineTo(to);

  if (to.x() > last.x())
    return Right;
  if (last.x() > to.x())
    return Left;
  return to.y() <= last.y() ? Up : Down;
}

QPainterPath DovLinkComponentGraphicsItem::routedPath(int style, const QPointF& start, const QPointF& end)
{
  QPainterPath path(start);
  if (style == 1)
    curveSegmentTo(path, start, end);
  else if (style == 2)
    orthogonalSegmentTo(path, Right, start, end);
  else
    path.lineTo(end);
  return path;
}

QList<QPointF> DovLinkComponentGraphicsItem::fromStemSegment(int inset) const
{
  return fromStemOf(allPoints(), inset);
}

QList<QPointF> DovLinkComponentGraphicsItem::toStemSegment(int inset) const
{
  return toStemOf(allPoints(), inset);
}

QList<QPointF> DovLinkComponentGraphicsItem::fromStemOf(const QList<QPointF>& points, int inset)
{
  if (points.size() < 2 || points.at(0) == points.at(1))
    return {};
  return {points.at(0), QPointF(points.at(1).x() - inset / 2.0, points.at(1).y())};
}

QList<QPointF> DovLinkComponentGraphicsItem::toStemOf(const QList<QPointF>& points, int inset)
{
  if (points.size() < 2)
    return {};
  const QPointF a = points.at(points.size() - 2);
  const QPointF b = points.at(points.size() - 1);
  if (a == b)
    return {};
  return {QPointF(a.x() + inset / 2.0, a.y()), b};
}

QPainterPath DovLinkComponentGraphicsItem::linePath(const QList<QPointF>& filter, int inset) const
{
  return routedLinePath(allPoints(), filter, inset, DovLowDetailPaint::connectionStyle());
}

QPainterPath DovLinkComponentGraphicsItem::routedLinePath(const QList<QPointF>& points,
                                                          const QList<QPointF>& filter, int inset,
                                                          int style) const
{
  if (points.size() < 2)
    return {};

  QPainterPath middle;
  QPointF prev = points.at(1);
  int direction = Right;
  bool started = false;
  if (points.size() > 3) {
    for (int i = 2; i <= points.size() - 2; ++i) {
      const QPointF p = points.at(i);
      if (filter.isEmpty() || (filter.contains(prev) && filter.contains(p))) {
        if (!started)
          middle.moveTo(prev);
        if (style == 2)
          direction = orthogonalSegmentTo(middle, direction, prev, p);
        else if (style == 1)
          curveSegmentTo(middle, prev, p);
        else
          middle.lineTo(p);
        started = true;
      }
      prev = p;
    }
  }

  QPainterPath result;
  result.addPath(middle);

  const int count = points.size();
  if (filter.isEmpty() || (filter.contains(points.at(0)) && filter.contains(points.at(1)))) {
    const QList<QPointF> stem = fromStemOf(points, inset);
    if (stem.size() == 2) {
      result.moveTo(stem.at(0));
      result.lineTo(stem.at(1));
    }
  }
  if (filter.isEmpty() || (filter.contains(points.at(count - 2)) && filter.contains(points.at(count - 1)))) {
    const QList<QPointF> stem = toStemOf(points, inset);
    if (stem.size() == 2) {
      result.moveTo(stem.at(0));
      result.lineTo(stem.at(1));
    }
  }
  return result;
}

QPainterPath DovLinkComponentGraphicsItem::linePath(int inset) const { return linePath({}, inset); }

QPainterPath DovLinkComponentGraphicsItem::visibleLinePath(int inset) const
{
  return linePath(visiblePoints(), inset);
}

// ---------------------------------------------------------------------------
// Point queries

bool DovLinkComponentGraphicsItem::isOnStem(const QPointF& point) const
{
  const QList<QPointF> p = allPoints();
  if (p.size() < 2)
    return false;
  const int h = (penWidth() + 4) / 2;
  const int n = p.size();
  const QRectF fromStem(p.at(0).x(), p.at(0).y() - 32, p.at(1).x() - h - p.at(0).x(),
                        p.at(1).y() - p.at(0).y() + 64);
  const QRectF toStem(p.at(n - 2).x() + h, p.at(n - 2).y() - 32, p.at(n - 1).x() - (p.at(n - 2).x() + h),
                      p.at(n - 1).y() - p.at(n - 2).y() + 64);
  return fromStem.contains(point) || toStem.contains(point);
}

int DovLinkComponentGraphicsItem::segmentAt(const QPointF& point) const
{
  const QList<QPointF> v = visiblePoints();
  if (v.size() == 2)
    return 0;
  for (int i = 0; i + 1 < v.size(); ++i) {
    const QPointF d = v.at(i) - point;
    QLineF probe(point, point + QPointF(d.y(), -d.x()));
    if (probe.length() > 0)
      probe.setLength(5 * std::hypot(d.x(), d.y()));
    const QLineF cross(2 * point - probe.p2(), probe.p2());
    if (QLineF(v.at(i), v.at(i + 1)).intersects(cross) == QLineF::BoundedIntersection)
      return i;
  }
  return -1;
}

int DovLinkComponentGraphicsItem::nearestVertexIndex(const QPointF& point) const
{
  const QList<QPointF> v = visiblePoints();
  std::map<double, int> byDistance;
  for (int i = 0; i < v.size(); ++i) {
    const QPointF d = v.at(i) - point;
    byDistance.insert_or_assign(std::hypot(d.x(), d.y()), i - 1);
  }
  return byDistance.empty() ? -2 : byDistance.begin()->second;
}

double DovLinkComponentGraphicsItem::percentAtPoint(const QPointF& point) const
{
  const QPainterPath path = linePath(penWidth());
  if (path.isEmpty())
    return 0;
  auto distance = [&](double t) {
    const QPointF d = path.pointAtPercent(std::clamp(t, 0.0, 1.0)) - point;
    return std::hypot(d.x(), d.y());
  };
  double lo = 0;
  double hi = 1;
  double mid = 0.5;
  for (;;) {
    mid = (lo + hi) / 2;
    const double d1 = distance((lo + mid) / 2);
    const double d2 = distance((mid + hi) / 2);
    if (d2 > d1) {
      if (mid - 1e-5 > lo)
        hi = mid;
      else
        break;
    } else {
      if (hi - 1e-5 > mid)
        lo = mid;
      else
        break;
    }
  }
  return mid;
}

QPointF DovLinkComponentGraphicsItem::projectOnSegment(const QPointF& point, int segment) const
{
  if (segment < 0)
    return {};
  const QList<QPointF> v = visiblePoints();
  if (v.size() < segment + 2)
    return {};
  const QPointF c = v.at(segment);
  const QPointF b = v.at(segment + 1);
  const float px = float(point.x() - c.x());
  const float py = float(point.y() - c.y());
  const float bx = float(b.x() - c.x());
  const float by = float(b.y() - c.y());
  const float lengthSquared = bx * bx + by * by;
  if (lengthSquared <= 0.0f)
    return {};
  const float t = (px * bx + py * by) / lengthSquared;
  if (t > 0.0f && t < 1.0f)
    return c + double(t) * (b - c);
  return {};
}

QLineF DovLinkComponentGraphicsItem::hoveredSegment() const
{
  const QList<QPointF> v = visiblePoints();
  const int k = m_hoverIndex;
  if (k < 0 || k >= v.size())
    return QLineF(QPointF(), QPointF());
  if (k == 0)
    return QLineF(v.at(0), v.at(1));
  if (k == v.size() - 1)
    return QLineF(v.at(k - 1), v.at(k));
  const QLineF probe(m_hoverPoint + QPointF(0, 10), m_hoverPoint - QPointF(0, 10));
  const QLineF before(v.at(k - 1), v.at(k));
  if (before.intersects(probe) == QLineF::BoundedIntersection)
    return before;
  const QLineF after(v.at(k), v.at(k + 1));
  if (after.intersects(probe) == QLineF::BoundedIntersection)
    return after;
  return QLineF(QPointF(), QPointF());
}

// ---------------------------------------------------------------------------
// Shape and bounds

QPainterPath DovLinkComponentGraphicsItem::shape() const
{
  // Both ends folded into one box: nothing to draw or to hit.
  if (isInsideCollapsedBookmark())
    return {};
  // Stroking the path is the dear part of a hit test: the outline is kept
  // until the points or the routing style change.
  const QList<QPointF> points = allPoints();
  const int style = DovApp::connectionStyle();
  if (m_shapeStyle != style || m_shapePoints != points) {
    m_shape = hitOutline();
    m_shapePoints = points;
    m_shapeStyle = style;
  }
  return m_shape;
}

QPainterPath DovLinkComponentGraphicsItem::hitOutline() const
{
  QPainterPathStroker stroker;
  stroker.setWidth(kHitWidth);
  stroker.setCapStyle(Qt::RoundCap);
  return stroker.createStroke(linePath(kHitWidth));
}

QRectF DovLinkComponentGraphicsItem::calculateBoundingRect() const
{
  // The bounds are those of the hit outline, which is kept only once a hit
  // test asks for it: most connections of a large workspace never come
  // under the pointer, and their outlines would hold about half a kilobyte
  // each.
  QRectF bounds;
  if (isInsideCollapsedBookmark())
    bounds = QRectF();
  else if (m_shapeStyle == DovApp::connectionStyle() && m_shapePoints == allPoints())
    bounds = m_shape.boundingRect();
  else
    bounds = hitOutline().boundingRect();
  if (bounds.width() != 0 || bounds.height() != 0)
    bounds.adjust(-0.5, -0.5, 0.5, 0.5);
  return bounds | textRect();
}

QRectF DovLinkComponentGraphicsItem::textRect() const
{
  return m_countLabel ? m_countLabel->labelRect() : QRectF();
}

QPointF DovLinkComponentGraphicsItem::anchorPoint(qreal fraction) const
{
  if (fraction < 0 || fraction > 1) {
    const QList<QPointF> points = allPoints();
    const int half = points.size() / 2;
    return (points.at(half - 1) + points.at(half)) / 2;
  }
  const QPainterPath path = linePath(penWidth());
  return path.isEmpty() ? QPointF() : path.pointAtPercent(fraction);
}

// ---------------------------------------------------------------------------
// Updates

DovBookmarkGraphicsItem* DovLinkComponentGraphicsItem::collapsedBookmarkOf(bool fromEnd) const
{
  // Read from the document: the port items of objects hidden from the start
  // may not be there.
  DovObjProps* info = objectInfo();
  DovGraphicsItemDelegate* d = delegate();
  DovCanvas* canvas = d ? d->canvas() : nullptr;
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  if (!info || !doc)
    return nullptr;
  const DovObjectID portId =
      info->property(fromEnd ? DovObjProps::PropFromPort : DovObjProps::PropToPort).toULongLong();
  DovObject* port = portId != 0 ? doc->objectWithID(portId) : nullptr;
  const DovObject* endNode = port ? port->topLevel() : nullptr;
  // Nearly every end node is shown itself: asked of the node at hand, without
  // looking it up again in the document.
  if (!endNode || !endNode->isHiddenInCollapsedBookmark())
    return nullptr;
  const DovObjectID node = endNode->id();
  const DovObjectID shown = canvas->displayedObject(node);
  if (shown == node)
    return nullptr;
  DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(d, shown);
  return top ? qobject_cast<DovBookmarkGraphicsItem*>(top->mainComponent()) : nullptr;
}

void DovLinkComponentGraphicsItem::bookmarkMoved()
{
  prepareGeometryChange();
  setEndFromPort(fromPortItem(), true);
  setEndFromPort(toPortItem(), false);
  resize();
  emit positionChanged();
}

void DovLinkComponentGraphicsItem::setEndFromPort(DovPortCanvasItem* port, bool fromEnd)
{
  // An end inside a collapsed bookmark is drawn to the bookmark's box.
  DovBookmarkGraphicsItem* bookmark = collapsedBookmarkOf(fromEnd);
  if (!port && !bookmark)
    return;
  QPointer<DovBookmarkGraphicsItem>& followed = fromEnd ? m_fromBookmark : m_toBookmark;
  QPointer<DovBookmarkGraphicsItem>& other = fromEnd ? m_toBookmark : m_fromBookmark;
  if (followed != bookmark) {
    DovBookmarkGraphicsItem* left = followed;
    followed = bookmark;
    if (left && left != other)
      disconnect(left, &DovGraphicsItem::positionChanged, this, nullptr);
    if (bookmark)
      connect(bookmark, &DovGraphicsItem::positionChanged, this, &DovLinkComponentGraphicsItem::bookmarkMoved,
              Qt::UniqueConnection);
  }
  const QPointF hidden = port ? port->scenePos() : bookmark->sceneBoundingRect().center();
  const QPointF point = bookmark ? mapFromScene(bookmark->crossingEnd(hidden, fromEnd))
                                 : mapFromItem(port, port->attachPoint());
  if (fromEnd)
    m_fromPoint = point;
  else
    m_toPoint = point;
}

DovBookmarkGraphicsItem* DovLinkComponentGraphicsItem::fromBookmark() const { return m_fromBookmark; }

DovBookmarkGraphicsItem* DovLinkComponentGraphicsItem::toBookmark() const { return m_toBookmark; }

bool DovLinkComponentGraphicsItem::isInsideCollapsedBookmark() const
{
  return m_fromBookmark && m_fromBookmark == m_toBookmark;
}

void DovLinkComponentGraphicsItem::fromNodeMoved()
{
  prepareGeometryChange();
  setEndFromPort(fromPortItem(), true);
  resize();
  emit positionChanged();
}

void DovLinkComponentGraphicsItem::toNodeMoved()
{
  prepareGeometryChange();
  setEndFromPort(toPortItem(), false);
  resize();
  emit positionChanged();
}

void DovLinkComponentGraphicsItem::endPortMoved(const DovPortCanvasItem* port)
{
  if (!port)
    return;
  if (port == m_fromPort)
    fromNodeMoved();
  if (port == m_toPort)
    toNodeMoved();
}

void DovLinkComponentGraphicsItem::resize()
{
  DovGraphicsItem::resize();
  m_hoverIndex = -2;
  m_hoverPoint = QPointF();
  if (DovTopLevelGraphicsItem* top = topLevelItem())
    top->resize();
}

bool DovLinkComponentGraphicsItem::LayoutInputs::operator==(const LayoutInputs& o) const
{
  return from == o.from && to == o.to && places == o.places && properties == o.properties;
}

DovLinkComponentGraphicsItem::LayoutInputs DovLinkComponentGraphicsItem::layoutInputs(DovObjProps* info) const
{
  LayoutInputs inputs;
  if (!info)
    return inputs;
  inputs.from = fromPortItem();
  inputs.to = toPortItem();
  inputs.places = {scenePos(), inputs.from ? inputs.from->scenePos() : QPointF(),
                   inputs.to ? inputs.to->scenePos() : QPointF()};
  int n = 0;
  for (int key : {DovObjProps::PropVertices, DovObjProps::PropPenWidth, DovObjProps::PropPenStyle,
                  DovObjProps::PropColour, DovObjProps::PropEnabled, DovObjProps::PropHiddenLink,
                  DovObjProps::PropHasBreakpoint, DovObjProps::PropBreakpointHit})
    inputs.properties[n++] = info->property(key);
  return inputs;
}

void DovLinkComponentGraphicsItem::releaseObjectInfo()
{
  DovComponentGraphicsItem::releaseObjectInfo();
  m_laidOutFrom.reset();
  m_plainLineLook.known = false;
}

const DovLinkComponentGraphicsItem::PlainLineLook& DovLinkComponentGraphicsItem::plainLineLook() const
{
  const DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
  const quint64 generation = QVEXThemeSettings::instance()->generation();
  PlainLineLook& kept = m_plainLineLook;
  if (kept.known && kept.theme == theme && kept.themeGeneration == generation)
    return kept;
  const DovObjProps* look = lookInfo();
  kept.hidden = propertyFlag(look, DovObjProps::PropHiddenLink);
  kept.breakpointHit = propertyFlag(look, DovObjProps::PropBreakpointHit);
  kept.width = penWidthWhen(false, kept.breakpointHit);
  kept.style = penStyleWhen(false, kept.breakpointHit);
  kept.theme = theme;
  kept.themeGeneration = generation;
  // A record that could not be read is asked again next time.
  kept.known = look != nullptr;
  return kept;
}

void DovLinkComponentGraphicsItem::objectModified(int flags)
{
  // Any change reads the whole record again: a waiting count change is
  // taken with it.
  if (m_countChangeDeferred) {
    m_countChangeDeferred = false;
    updateWaitingForSight();
  }
  m_plainLineLook.known = false;
  DovComponentGraphicsItem::objectModified(flags);
  updateCountLabel(objectInfo());
  // A general change that leaves the ends, bend points and look as they
  // were (counts arriving while a workspace runs) keeps the route and the
  // stems: only the drawing is refreshed.
  constexpr int kLightFlags = DovObjProps::ModGeneral | DovObjProps::ModKeepItemCache;
  if (m_laidOut && m_laidOutFrom && (flags & ~kLightFlags) == 0) {
    if (layoutInputs(objectInfo()) == *m_laidOutFrom) {
      update();
      return;
    }
  }
  m_laidOut = false;
  prepareGeometryChange();
  m_vertices.clear();

  if (DovObjProps* info = objectInfo()) {
    DovPortCanvasItem* from = fromPortItem();
    DovPortCanvasItem* to = toPortItem();
    // A port this connection no longer ends at stops drawing its stem.
    if (m_fromPort && m_fromPort != from && m_fromPort != to)
      m_fromPort->removeStem(this);
    if (m_toPort && m_toPort != to && m_toPort != from)
      m_toPort->removeStem(this);
    m_fromPort = from;
    m_toPort = to;

    // The end ports tell this item of their moves (endPortMoved) through
    // the stems they keep for it.
    setEndFromPort(from, true);
    if (from)
      from->updateStem(this);
    setEndFromPort(to, false);
    if (to)
      to->updateStem(this);
    updatePortStems();

    for (const QPointF& point : toPointList(info->property(DovObjProps::PropVertices)))
      m_vertices.append(mapFromDocument(point));

    if (auto* highlight = static_cast<DovLinkHighlightItem*>(existingHighlightItem()))
      highlight->setExtraWidth(penWidth());
    resize();
    if (!m_laidOutFrom)
      m_laidOutFrom = std::make_unique<LayoutInputs>();
    *m_laidOutFrom = layoutInputs(info);
    constexpr int kHasBreakpoint = 6; // of LayoutInputs::properties
    m_laidOutWithBreakpoint = m_laidOutFrom->properties[kHasBreakpoint].toBool();
    m_laidOut = true;
  }
  emit positionChanged();
}

void DovLinkComponentGraphicsItem::moveVertices(const QPointF& delta)
{
  QList<QPointF> documentPoints;
  documentPoints.reserve(m_vertices.size());
  for (QPointF& vertex : m_vertices) {
    vertex += delta;
    documentPoints.append(mapToDocument(vertex));
  }
  if (delegate())
    delegate()->reportObjectUpdate(this, DovObjProps::ModVerticesReplaced,
                                   QVariant::fromValue(documentPoints));
}

void DovLinkComponentGraphicsItem::reattachToPorts()
{
  DovPortCanvasItem* from = fromPortItem();
  DovPortCanvasItem* to = toPortItem();
  if (!from || !to || from != m_fromPort || to != m_toPort) {
    objectModified(DovObjProps::ModGeneral | DovObjProps::ModStructure);
    return;
  }
  from->updateStem(this);
  to->updateStem(this);
  updatePortStems();
}

void DovLinkComponentGraphicsItem::takeConnection(DovObjectID id)
{
  prepareGeometryChange();
  setSelected(false);
  setToolTip(QString());
  unsetCursor();
  for (DovPortCanvasItem* port : {m_fromPort.data(), m_toPort.data()})
    if (port)
      port->removeStem(this);
  m_fromPort = nullptr;
  m_toPort = nullptr;
  m_portUnderDraggedEnd = nullptr;
  for (DovBookmarkGraphicsItem* bookmark : {m_fromBookmark.data(), m_toBookmark.data()})
    if (bookmark)
      disconnect(bookmark, nullptr, this, nullptr);
  m_fromBookmark = nullptr;
  m_toBookmark = nullptr;
  delete m_countLabel;
  m_countLabel = nullptr;
  m_countLabelWanted = CountLabelWanted::No;
  m_countChangeDeferred = false;
  updateWaitingForSight();
  m_fromPoint = QPointF();
  m_toPoint = QPointF();
  m_vertices.clear();
  m_hoverIndex = -2;
  m_hoverPoint = QPointF();
  m_bundlePass = 0;
  m_grabbedIndex = -2;
  m_endDragged = false;
  m_laidOut = false;
  m_laidOutWithBreakpoint = false;
  m_laidOutFrom.reset();
  m_plainLineLook = PlainLineLook();
  m_shape = QPainterPath();
  m_shapePoints.clear();
  m_lowDetailLines.clear();
  m_lowDetailPoints.clear();
  m_shapeStyle = -1;
  m_lowDetailStyle = -1;
  invalidateBoundingRect();
  takeObject(id);
}

void DovLinkComponentGraphicsItem::updatePortStems()
{
  // Only this connection's stems follow its stacking; the others of the
  // same port are unchanged (a writer's port may hold thousands).
  if (DovPortCanvasItem* to = toPortItem())
    to->updateStemZValue(this);
  if (DovPortCanvasItem* from = fromPortItem())
    from->updateStemZValue(this);
}

DovHighlightItem* DovLinkComponentGraphicsItem::highlightItem(bool)
{
  if (DovHighlightItem* existing = existingHighlightItem())
    return existing;
  auto* highlight = new DovLinkHighlightItem(this, penWidth());
  setHighlightItem(highlight);
  return highlight;
}

// ---------------------------------------------------------------------------
// Appearance

bool DovLinkComponentGraphicsItem::isHidden() const
{
  return propertyFlag(lookInfo(), DovObjProps::PropHiddenLink);
}

bool DovLinkComponentGraphicsItem::isBreakpointHit() const
{
  return propertyFlag(lookInfo(), DovObjProps::PropBreakpointHit);
}

bool DovLinkComponentGraphicsItem::isEnabled() const
{
  const DovObjProps* info = lookInfo();
  return info && info->property(DovObjProps::PropEnabled).toBool();
}

bool DovLinkComponentGraphicsItem::isCollapsed() const
{
  if (!isHidden() || isBreakpointHit() || isSelected())
    return false;
  DovGraphicsItemDelegate* d = delegate();
  return !(d && d->isLinkEndSelected(const_cast<DovLinkComponentGraphicsItem*>(this)));
}

bool DovLinkComponentGraphicsItem::isRevealed() const { return isHidden() && !isCollapsed(); }

int DovLinkComponentGraphicsItem::penWidth() const { return penWidthWhen(isHidden()); }

int DovLinkComponentGraphicsItem::penWidthWhen(bool hidden) const
{
  return penWidthWhen(hidden, isBreakpointHit());
}

int DovLinkComponentGraphicsItem::penWidthWhen(bool hidden, bool breakpointHit) const
{
  DovObjProps* info = objectInfo();
  if (!breakpointHit) {
    if (hidden)
      return 2;
    if (info && info->hasProperty(DovObjProps::PropPenWidth))
      return info->property(DovObjProps::PropPenWidth).toInt();
  }
  DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
  return theme ? int(theme->penWidth(info)) : 4;
}

int DovLinkComponentGraphicsItem::portStemPenWidth() const { return isHidden() ? 4 : penWidth(); }

int DovLinkComponentGraphicsItem::penStyle() const { return penStyleWhen(isRevealed(), isBreakpointHit()); }

int DovLinkComponentGraphicsItem::penStyleWhen(bool revealed, bool breakpointHit) const
{
  if (breakpointHit)
    return Qt::SolidLine;
  if (revealed)
    return Qt::DashLine;
  DovObjProps* info = objectInfo();
  if (!info || !info->hasProperty(DovObjProps::PropPenStyle))
    return Qt::SolidLine;
  return info->property(DovObjProps::PropPenStyle).toInt();
}

QColor DovLinkComponentGraphicsItem::themePenColour() const
{
  DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
  return theme ? theme->penColor(lookInfo()) : QColor();
}

ui::core::Colour<int> DovLinkComponentGraphicsItem::stemColour() const
{
  return stemColourWhen(isBreakpointHit());
}

ui::core::Colour<int> DovLinkComponentGraphicsItem::stemColourWhen(bool breakpointHit) const
{
  const DovObjProps* info = lookInfo();
  if (!breakpointHit && info && info->hasProperty(DovObjProps::PropColour) && isEnabled())
    return toColourRecord(info->property(DovObjProps::PropColour));
  return DovGUITheme::fromColor(themePenColour());
}

ui::core::Colour<int> DovLinkComponentGraphicsItem::lineColour() const
{
  if (isCollapsed()) {
    ui::core::Colour<int> transparent;
    transparent.c1 = transparent.c2 = transparent.c3 = 0;
    transparent.alpha = 0;
    transparent.spec = ui::core::kRGB;
    return transparent;
  }
  if (isHidden()) {
    if (isBreakpointHit())
      return DovGUITheme::fromColor(themePenColour());
    DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
    return DovGUITheme::fromColor(theme ? theme->penColorRevealed() : QColor(192, 192, 192));
  }
  return stemColour();
}

QString DovLinkComponentGraphicsItem::penWidthName() const
{
  const int width = penWidth();
  if (width == 2)
    return QStringLiteral("2");
  if (width <= 4)
    return QStringLiteral("Normal");
  if (width > 8)
    return QStringLiteral("ExtraThick");
  return QStringLiteral("Thick");
}

QString DovLinkComponentGraphicsItem::penStyleName() const
{
  switch (penStyle()) {
  case Qt::DashLine:
    return QStringLiteral("DashLine");
  case Qt::DotLine:
    return QStringLiteral("DotLine");
  case Qt::DashDotLine:
    return QStringLiteral("DashDotLine");
  case Qt::DashDotDotLine:
    return QStringLiteral("DashDotDotLine");
  default:
    return QStringLiteral("SolidLine");
  }
}

QString DovLinkComponentGraphicsItem::penColourName() const { return colourToString(lineColour(), true); }

QString DovLinkComponentGraphicsItem::stemPenColourName() const { return colourToString(stemColour(), true); }

void DovLinkComponentGraphicsItem::updateBreakpointGlyphs(bool visible)
{
  QGraphicsItem* container = parentItem();
  if (!container)
    return;
  const QRectF r = textRect();
  for (QGraphicsItem* child : container->childItems()) {
    auto* glyph = dynamic_cast<DovBreakpointItem*>(child);
    if (!glyph)
      continue;
    // The glyph belongs to the container, the label rectangle to this line.
    const QPointF position = mapToItem(glyph->parentItem(), r.center());
    if (glyph->pos() != position) {
      glyph->setPos(position);
      GraphicsItemContainer::noteLayoutChange(glyph);
    }
    glyph->fitToWidth(r.width());
    glyph->setVisible(visible);
  }
}

void DovLinkComponentGraphicsItem::paintLowDetail(DovPlainSink& sink)
{
  if (isInsideCollapsedBookmark() || isHidden())
    return;
  // What lineColour answers for a connection that is not hidden; each
  // question of the hidden mark is a look-up in the record, and far out
  // every connection in sight is asked.
  QColor line = DovGUITheme::toColor(stemColour());
  if (line.alpha() <= 0)
    return;
  if (isSelected()) {
    if (DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr) {
      line = theme->selectionColor(DovObjProps::NormalSelect);
      line.setAlpha(255);
    }
  }
  // The points allPoints gives (not hidden: stems of the theme's length),
  // compared in place with the ones the lines were made from.
  const double stem = stemLength();
  const QList<QPointF>& kept = m_lowDetailPoints;
  const qsizetype count = m_vertices.size() + 4;
  const bool samePoints =
      kept.size() == count && kept.at(0) == m_fromPoint && kept.at(1) == m_fromPoint + QPointF(stem, 0) &&
      std::equal(m_vertices.cbegin(), m_vertices.cend(), kept.cbegin() + 2) &&
      kept.at(count - 2) == m_toPoint - QPointF(stem, 0) && kept.at(count - 1) == m_toPoint;
  const int style = DovLowDetailPaint::connectionStyle();
  if (!samePoints || style != m_lowDetailStyle) {
    // Not hidden (above): allPoints, made once for the route and the check.
    m_lowDetailPoints = pointsWithStems(false);
    m_lowDetailLines = routedLinePath(m_lowDetailPoints, {}, 0, style).toSubpathPolygons();
    m_lowDetailStyle = style;
  }
  const QPen pen(line, 0);
  for (const QPolygonF& polyline : std::as_const(m_lowDetailLines))
    sink.polyline(polyline, pen);
}

bool DovLinkComponentGraphicsItem::addToBundle(DovConnectionBundle& bundle, const QTransform& sceneToDevice,
                                               const QRectF& sceneArea, double sceneScale, int routing,
                                               quint64 pass)
{
  // Whatever the paint draws over or instead of a plain line keeps the
  // line with the item (see paint).
  if (!isVisible() || isSelected() || isHovered() || m_hoverIndex >= 0 || effectiveOpacity() < 1 ||
      isInsideCollapsedBookmark())
    return false;
  const PlainLineLook& look = plainLineLook();
  if (look.hidden)
    return false;
  const int width = look.width;
  const QTransform placed = sceneTransform();
  if (routing == 0) {
    // A straight line is measured against the area; a curve may reach
    // beyond its points (crossesArea).
    const bool translated = placed.type() <= QTransform::TxTranslate;
    const QTransform toDevice = translated ? QTransform() : placed * sceneToDevice;
    if (!translated && toDevice.isRotating())
      return false;
    const QRectF area = translated ? sceneArea.translated(-placed.dx(), -placed.dy())
                                   : toDevice.inverted().mapRect(QRectF(bundle.area()));
    const double scale =
        translated ? sceneScale : QStyleOptionGraphicsItem::levelOfDetailFromTransform(toDevice);
    if (!lineReachesArea(area, scale, width)) {
      m_bundlePass = pass | DovGraphicsScene::kMissedLinePass;
      return false;
    }
  }
  if (width != 0)
    return false;
  const int style = look.style;
  if (style > Qt::SolidLine && style <= Qt::DashDotDotLine)
    return false;
  if (m_countLabel && !m_countLabel->label().isEmpty())
    return false;
  // Not hidden, so not collapsed: lineColour is the stem's colour.
  const QColor line = DovGUITheme::toColor(stemColourWhen(look.breakpointHit));
  if (line.alpha() == 0)
    return false;
  const QTransform toDevice = placed * sceneToDevice;
  if (toDevice.isRotating())
    return false;
  const QList<QPointF> points = pointsWithStems(false);
  const QList<QPointF> inner = points.mid(1, points.size() - 2);
  // Drawn straight, the middle line runs through the inner points.
  if (routing == 0) {
    if (inner.size() >= 2)
      bundle.addPolyline(toDevice.map(QPolygonF(inner)), line);
    return true;
  }
  for (const QPolygonF& polygon : routedLinePath(points, inner, 0, routing).toSubpathPolygons(toDevice))
    bundle.addPolyline(polygon, line);
  return true;
}

bool DovLinkComponentGraphicsItem::crossesArea(const QRectF& area, double scale, int routing,
                                               bool hidden) const
{
  // Only a plain straight connection is measured: curves, hover glows and
  // the markers of a hidden one reach beyond the line through its points.
  if (isHovered() || isSelected() || m_hoverIndex >= 0 || hidden || routing != 0)
    return true;
  return lineReachesArea(area, scale, penWidthWhen(false));
}

bool DovLinkComponentGraphicsItem::lineReachesArea(const QRectF& area, double scale, int width) const
{
  // The widest thing drawn along the line is the stem; a one-pixel line
  // is a pixel wide whatever the zoom.
  const double margin = std::max(width / 2.0 + 6, scale > 0 ? 3 / scale : 0.0);
  const QRectF reach = area.adjusted(-margin, -margin, margin, margin);
  // The points of pointsWithStems(false), walked without a list: most
  // connections measured miss.
  const QPointF stem(stemLength(), 0);
  QPointF previous = m_fromPoint;
  auto reaches = [&](const QPointF& next) {
    QPointF a = previous;
    QPointF b = next;
    previous = next;
    return clipSegment(reach, a, b);
  };
  if (reaches(m_fromPoint + stem))
    return true;
  for (const QPointF& vertex : m_vertices)
    if (reaches(vertex))
      return true;
  return reaches(m_toPoint - stem) || reaches(m_toPoint);
}

void DovLinkComponentGraphicsItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
  if (isInsideCollapsedBookmark())
    return;

  // Most connections a repaint visits draw nothing in it: unless a count,
  // its label or breakpoint glyphs wait for this paint, the rest of the
  // record is not read for them.
  const QGraphicsItem* container = parentItem();
  const bool awaited = m_countChangeDeferred || m_countLabel || m_countLabelWanted == CountLabelWanted::Yes ||
                       (container && container->childItems().size() > 1);
  auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene());
  // The scene's gathering for this paint found the line out of the area.
  const bool missed = canvasScene && canvasScene->missedInGathering(painter, m_bundlePass);
  if (missed && !awaited)
    return;

  // A stem out of the device draws nothing there: its outline is not built
  // (a fan of long connections has most of its stems out of the view).
  const QPaintEngine* engine = painter->paintEngine();
  const QPaintDevice* device = painter->device();
  const QRectF deviceRect = engine && engine->type() == QPaintEngine::Raster && device
                                ? QRectF(0, 0, device->width(), device->height())
                                : QRectF();
  const QTransform toDevice = painter->combinedTransform();
  auto stemShown = [&](const QPointF& a, const QPointF& b) {
    return deviceRect.isEmpty() ||
           toDevice.mapRect(QRectF(a, b).normalized().adjusted(-4, -4, 4, 4)).intersects(deviceRect);
  };
  const bool hidden = isHidden();
  const QList<QPointF> points = pointsWithStems(hidden);
  const bool bundled = canvasScene && canvasScene->drewInBundle(painter, m_bundlePass);
  // The middle line in the scene's bundle and both stems out of sight: a
  // plain connection of a fan has nothing more to draw. A long
  // connection's rectangle covers many a repaint its line does not pass (a
  // node moved beside a fan of connections).
  const bool drawsNothing =
      missed ||
      (bundled
           ? points.size() >= 2 && !stemShown(points.at(0), points.at(1)) &&
                 !stemShown(points.at(points.size() - 2), points.last())
           : option && !option->exposedRect.isNull() &&
                 !crossesArea(option->exposedRect,
                              QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform()),
                              DovLowDetailPaint::connectionStyle(), hidden));
  if (drawsNothing && !awaited)
    return;

  DovObjProps* info = objectInfo();
  if (hidden && info && info->objectType() == DovObjProps::AttributeLink)
    return;
  DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;

  const QColor line = DovGUITheme::toColor(lineColour());
  const bool visible = line.alpha() > 0;

  updateBreakpointGlyphs(visible);

  // Drawn by a painter that did not ask for waiting count changes first (a
  // picture of the scene): the text is read afresh already, the rest
  // follows right after this paint.
  if (m_countChangeDeferred)
    QMetaObject::invokeMethod(this, &DovLinkComponentGraphicsItem::applyDeferredCountChange,
                              Qt::QueuedConnection);

  // Drawn for the first time since a count arrived: the label follows right
  // after this paint (items are not added to the scene while it paints).
  if (!m_countLabel && m_countLabelWanted == CountLabelWanted::Yes) {
    m_countLabelWanted = CountLabelWanted::Scheduled;
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (m_countLabelWanted == CountLabelWanted::Scheduled)
            makeCountLabel();
        },
        Qt::QueuedConnection);
  }

  if (m_countLabel) {
    if (propertyFlag(objectInfo(), DovObjProps::PropHasBreakpoint))
      m_countLabel->setVisible(false);
    else
      m_countLabel->setVisible(visible && !m_countLabel->label().isEmpty());
  }

  if (drawsNothing)
    return;

  const QColor stem = DovGUITheme::toColor(stemColour());

  painter->save();

  QList<QPointF> inner = points;
  inner.removeFirst();
  inner.removeLast();
  const int width = penWidthWhen(hidden);
  const int style = penStyle();

  QPen stemPen = painter->pen();
  stemPen.setWidth(4);
  stemPen.setColor(stem);
  stemPen.setStyle(Qt::SolidLine);
  const QColor themeColour = themePenColour();

  auto drawStem = [&](const QList<QPointF>& segment, bool fromEnd) {
    if (segment.size() == 2 && !stemShown(segment.at(0), segment.at(1)))
      return;
    QPainterPath path;
    if (segment.size() == 2) {
      path.moveTo(segment.at(0));
      path.lineTo(segment.at(1));
    }
    if (hidden && segment.size() == 2) {
      QLinearGradient gradient(segment.at(0), segment.at(1));
      gradient.setColorAt(0, fromEnd ? stem : themeColour);
      gradient.setColorAt(1, fromEnd ? themeColour : stem);
      stemPen.setBrush(gradient);
      painter->setPen(stemPen);
      painter->setBrush(gradient);
    } else {
      painter->setBrush(stem);
      painter->setPen(stemPen);
    }
    painter->drawPath(path);
  };

  drawStem(fromStemSegment(width), true);

  if (visible && !bundled) {
    const QPainterPath middle = linePath(inner, width);
    if (m_countLabel && !m_countLabel->label().isEmpty()) {
      // The count label cuts the line: the outline is made and cut.
      QPainterPathStroker stroker;
      stroker.setDashPattern(Qt::PenStyle(style));
      stroker.setWidth(width);
      QPainterPath stroke = stroker.createStroke(middle);
      QPainterPath cut;
      cut.addRoundedRect(textRect(), 30, 30, Qt::RelativeSize);
      stroke = stroke.subtracted(cut);
      painter->setBrush(line);
      painter->setPen(Qt::NoPen);
      painter->drawPath(stroke);
    } else {
      // The same outline as the stroker makes (square caps, bevel joins),
      // drawn by the paint engine, which clips the dashes to the exposed
      // area instead of building the whole dashed outline of a long line.
      // A connection without a stored style (0) is drawn solid, as the
      // stroker draws it.
      const Qt::PenStyle penStyle =
          style >= Qt::SolidLine && style <= Qt::DashDotDotLine ? Qt::PenStyle(style) : Qt::SolidLine;
      strokeVisible(painter, middle, QPen(QBrush(line), width, penStyle, Qt::SquareCap, Qt::BevelJoin));
    }
  }

  drawStem(toStemSegment(width), false);

  painter->setPen(Qt::NoPen);
  painter->setBrush(line);

  const double dotRadius = width + 4;
  const bool showsDots = isHovered() || isSelected();
  const QList<QPointF> visibleList = showsDots || m_hoverIndex >= 0 ? visiblePoints() : QList<QPointF>();
  if (showsDots) {
    for (const QPointF& point : visibleList)
      painter->drawEllipse(point, dotRadius, dotRadius);
  }

  const int k = m_hoverIndex;
  const bool hoverValid = k >= 0 && k < visibleList.size();
  QPointF hovered;
  const QBrush highlightBrush = hoverValid ? QApplication::palette().brush(QPalette::Highlight) : QBrush();
  if (hoverValid) {
    hovered = visibleList.at(k);
    if (!m_hoverPoint.isNull()) {
      QPainterPathStroker glow;
      glow.setWidth(width + 16);
      glow.setCapStyle(Qt::RoundCap);
      QLinearGradient gradient(m_hoverPoint, hovered);
      gradient.setColorAt(0, Qt::transparent);
      gradient.setColorAt(1, line);
      const QLineF segment = hoveredSegment();
      const QPainterPath path =
          linePath({segment.p1(), segment.p2()}, theme ? int(theme->penWidth(info)) : width);
      painter->fillPath(glow.createStroke(path), gradient);
    }
    painter->setPen(Qt::NoPen);
    painter->setBrush(highlightBrush);
    painter->drawEllipse(hovered, dotRadius, dotRadius);
  }

  if (hidden && !inner.isEmpty()) {
    const double e = theme ? theme->hiddenEllipseSize() : 32;
    QPen markerPen = stemPen;
    QBrush markerBrush(stem);
    if (!isEnabled()) {
      markerPen.setColor(themeColour);
      markerBrush.setColor(themeColour);
    }
    markerPen.setWidth(2);
    painter->setPen(markerPen);
    const QPointF first = inner.first();
    const QPointF last = inner.last();
    painter->setBrush(hoverValid && hovered == first ? highlightBrush : markerBrush);
    painter->drawEllipse(first, e / 4, e / 4);
    painter->setBrush(hoverValid && hovered == last ? highlightBrush : markerBrush);
    painter->drawEllipse(last, e / 4, e / 4);
    painter->setBrush(Qt::NoBrush);
    painter->drawArc(QRectF(first.x() - e / 2, first.y() - e / 2, e, e), 1440, -2880);
    painter->drawArc(QRectF(last.x() - e / 2, last.y() - e / 2, e, e), 1440, 2880);
  }

  painter->restore();
}

// ---------------------------------------------------------------------------
// Mouse and hover

void DovLinkComponentGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
  if (isCollapsed()) {
    DovComponentGraphicsItem::hoverEnterEvent(event);
    return;
  }
  if (DovTopLevelGraphicsItem* top = topLevelItem())
    top->setRaised(true);
  DovComponentGraphicsItem::hoverEnterEvent(event);
  if (isEditable() && isOnStem(event->pos()))
    unsetCursor();
}

void DovLinkComponentGraphicsItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event)
{
  QGraphicsItem::hoverMoveEvent(event);
  if (!isEditable() || isCollapsed())
    return;
  const QPointF pos = event->pos();
  if (isOnStem(pos))
    unsetCursor();
  else if (isSelected())
    setCursor(Qt::SizeAllCursor);

  const int c = nearestVertexIndex(pos);
  m_hoverIndex = c + 1;
  m_hoverPoint = c >= 0 ? projectOnSegment(pos, c) : QPointF();
  if (c < 0 || m_hoverPoint.isNull())
    m_hoverPoint = projectOnSegment(pos, m_hoverIndex);
  update();
}

void DovLinkComponentGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
  DovComponentGraphicsItem::hoverLeaveEvent(event);
  if (isCollapsed())
    return;
  if (DovTopLevelGraphicsItem* top = topLevelItem())
    top->setRaised(isSelected());
  m_hoverIndex = -2;
  m_hoverPoint = QPointF();
}

void DovLinkComponentGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  if (!isEditable())
    return;
  if (isCollapsed() || isOnStem(event->pos())) {
    event->ignore();
    return;
  }
  DovComponentGraphicsItem::mousePressEvent(event);
  event->accept();
  if (event->button() != Qt::LeftButton)
    return;
  if (m_countLabel && m_countLabel->isVisible() && m_countLabel->labelRect().contains(event->pos()))
    return;
  const int grabbed = nearestVertexIndex(event->lastPos());
  const int n = m_vertices.size();
  if (grabbed < -1 || grabbed > n)
    return;
  m_grabbedIndex = grabbed;
  m_endDragged = false;
  if (grabbed == -1)
    m_portUnderDraggedEnd = fromPortItem();
  else if (grabbed == n)
    m_portUnderDraggedEnd = toPortItem();
}

void DovLinkComponentGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  if (!isEditable())
    return;
  QGraphicsItem::mouseMoveEvent(event);
  const QPoint down = event->buttonDownScreenPos(Qt::LeftButton);
  const QPoint now = event->screenPos();
  if (std::abs(now.x() - down.x()) + std::abs(now.y() - down.y()) < QApplication::startDragDistance())
    return;

  m_hoverIndex = -2;
  const int c = m_grabbedIndex;
  const int n = m_vertices.size();
  if (c < -1 || c > n)
    return;
  event->accept();
  const QPointF pos = event->pos();

  if (c == -1 || c >= n) {
    const bool fromEnd = c == -1;
    m_endDragged = true;
    DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
    const double s = theme ? theme->linkStemLength() : 0;
    QPointF& end = fromEnd ? m_fromPoint : m_toPoint;
    prepareGeometryChange();
    end = fromEnd ? QPointF(pos.x() - s, pos.y()) : QPointF(pos.x() + s, pos.y());

    if (m_portUnderDraggedEnd) {
      m_portUnderDraggedEnd->setHighlight(false, NormalHover);
      m_portUnderDraggedEnd->removeStem(this);
      m_portUnderDraggedEnd = nullptr;
    }

    DovObjProps* info = objectInfo();
    const int portKind = info && info->objectType() == DovObjProps::FeatureLink ? DovObjProps::FeaturePort
                                                                                : DovObjProps::AttributePort;
    // The delegate searches in scene coordinates; this item need not sit at
    // the scene origin.
    DovGraphicsItem* found =
        delegate() ? delegate()->findConnectTarget(mapToScene(end),
                                                   fromEnd ? DovObjProps::OutputPort : DovObjProps::InputPort,
                                                   portKind)
                   : nullptr;
    if (auto* port = qobject_cast<DovPortCanvasItem*>(found)) {
      m_portUnderDraggedEnd = port;
      port->setHighlight(true, PortConnect);
      port->updateStem(this);
      end = mapFromItem(port, port->attachPoint());
      port->updateStemZValue(this);
      setHighlight(isSelected(), NormalSelect);
    } else {
      setHighlight(true, Disconnect);
    }
  } else {
    m_vertices[c] = pos;
    if (delegate())
      delegate()->reportObjectUpdate(this, DovObjProps::ModVertexMoved,
                                     QVariant::fromValue(std::pair<int, QPointF>(c, mapToDocument(pos))));
  }
  resize();
}

void DovLinkComponentGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  DovComponentGraphicsItem::mouseReleaseEvent(event);
  const int n = m_vertices.size();
  if (m_grabbedIndex == -1 || m_grabbedIndex == n) {
    event->accept();
    DovObjectID portId = 0;
    if (DovPortCanvasItem* port = m_portUnderDraggedEnd) {
      port->setHighlight(false, NormalHover);
      portId = port->objectId();
      if (port != toPortItem() && port != fromPortItem())
        port->removeStem(this);
      m_portUnderDraggedEnd = nullptr;
    }
    m_grabbedIndex = -2;
    // A click that moved nothing changes nothing in the document. An end
    // let go over no port goes back to where it was: a connection is only
    // ever removed by a deletion, never by a drag that missed its target.
    if (m_endDragged && portId == 0) {
      prepareGeometryChange();
      setEndFromPort(fromPortItem(), true);
      setEndFromPort(toPortItem(), false);
      setHighlight(false, Disconnect);
      setHighlight(isSelected(), NormalSelect);
      resize();
    } else if (m_endDragged && delegate()) {
      delegate()->reconnectLink(this, portId);
    }
    // The ends the document holds keep their stems: a drop it did not apply
    // leaves the connection on them, and they tell it of their moves.
    for (DovPortCanvasItem* end : {m_fromPort.data(), m_toPort.data()})
      if (end)
        end->updateStem(this);
  }
  m_grabbedIndex = -2;
  m_endDragged = false;
}

void DovLinkComponentGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
  if (isCollapsed() || isOnStem(event->pos())) {
    event->ignore();
    return;
  }
  QGraphicsItem::mouseDoubleClickEvent(event);
  if (event->button() != Qt::LeftButton)
    return;

  // Comparison canvases open the side-by-side property view instead.
  if (auto* diff = qobject_cast<DovDiffCanvas*>(delegate() ? delegate()->canvas() : nullptr);
      diff && diff->acceptsObjectInteraction(objectId())) {
    diff->showPropertyView(objectId());
    event->accept();
    return;
  }

  if (m_countLabel && m_countLabel->isVisible() && m_countLabel->labelRect().contains(event->pos())) {
    delegate()->visualizeCaches(objectId());
    event->accept();
    return;
  }

  const int segment = segmentAt(event->pos());
  if (segment < 0)
    return;
  event->accept();
  delegate()->insertLinkVertex(this, segment, mapToDocument(event->pos()));
}

void DovLinkComponentGraphicsItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
  if (isCollapsed())
    return;
  DovComponentGraphicsItem::contextMenuEvent(event);
}

QVariant DovLinkComponentGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  if (change == QGraphicsItem::ItemSelectedHasChanged) {
    const bool selected = value.toBool();
    setHighlight(selected, NormalSelect);
    if (delegate() && !delegate()->isMousePressed())
      onSelectionChanged();
    if (DovTopLevelGraphicsItem* top = topLevelItem())
      top->setRaised(selected);
    if (delegate())
      delegate()->raiseRelatedItems(this, selected);
  }
  return DovComponentGraphicsItem::itemChange(change, value);
}

void DovLinkComponentGraphicsItem::onSelectionChanged()
{
  if (delegate())
    delegate()->objectSelectionChanged(this, isSelected());
}

bool DovLinkComponentGraphicsItem::startEditing(bool, bool, DovSuperDocOperation*) { return false; }

// ---------------------------------------------------------------------------

QString colourToString(const ui::core::Colour<int>& colour, bool withAlpha)
{
  const bool angular = colour.spec == ui::core::kHSV || colour.spec == ui::core::kHSL;
  const unsigned firstMax = angular ? 359u : 255u;
  const bool valid = unsigned(colour.c1) <= firstMax && unsigned(colour.c2) <= 255u &&
                     unsigned(colour.c3) <= 255u &&
                     !(colour.spec == ui::core::kCMYK && colour.c4 && unsigned(*colour.c4) > 255u) &&
                     unsigned(colour.alpha) <= 255u;
  if (!valid)
    return {};
  QStringList parts{QString::number(colour.c1), QString::number(colour.c2), QString::number(colour.c3)};
  if (colour.spec == ui::core::kCMYK && colour.c4)
    parts << QString::number(*colour.c4);
  if (withAlpha)
    parts << QString::number(colour.alpha);
  return parts.join(QLatin1Char(','));
}
