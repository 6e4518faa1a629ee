/*
 * Turns engine geometries into flat shapes and paints them fitted to the widget. collectShapes
 * flattens a geometry into a list, setShapes stores that list, and painting maps world points to
 * pixels through toWidget, which relies on extent. The zoom factor multiplies the fit around the
 * centre of the extent, and shapes and optional grid share that mapping. Fit and grid spacing are
 * worked out from the current shapes and widget size when needed, so the setters just store state
 * and ask for a repaint.
 */
#include "qvexfeaturegeometryview.h"

#include <vexobj/obsoletestrings.h>

#include <QAction>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

using namespace vex::v1_1;

QVEXFeatureGeometryView::QVEXFeatureGeometryView(QWidget* parent) : QWidget(parent)
{
  setObjectName("featureGeometryView");
  setMinimumSize(120, 90);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
  createActions();
}

void QVEXFeatureGeometryView::createActions()
{
  struct Entry
  {
    const char* name;
    QKeySequence keys;
  };
  // The order matters: the connections below pick actions by index, so moving an entry would
  // attach a handler to the wrong action.
  const Entry entries[] = {
      {"Zoom In", QKeySequence("Ctrl++")},          {"Zoom Out", QKeySequence("Ctrl+-")},
      {"Zoom to Extents", QKeySequence("Ctrl+E")},  {"Pan", QKeySequence("Ctrl+P")},
      {"Select", QKeySequence("Ctrl+S")},           {"Previous Part", QKeySequence("Ctrl+[")},
      {"Next Part", QKeySequence("Ctrl+]")},        {"Show Vertices", QKeySequence("Ctrl+V")},
      {"Show Coordinates", QKeySequence("Ctrl+K")}, {"Reset View", QKeySequence("Ctrl+R")}};
  for (const Entry& e : entries) {
    auto* a = new QAction(tr(e.name), this);
    a->setShortcut(e.keys);
    // With this context a shortcut fires only while the drawing widget itself has keyboard focus.
    a->setShortcutContext(Qt::WidgetShortcut);
    addAction(a);
    actions_.append(a);
  }
  connect(actions_[0], &QAction::triggered, this, [this] {
    // Steps multiply, so zooming in and then out returns to the same scale unless a limit was hit.
    // The limits are 64 and 1/64 of the fitted scale.
    zoom_ = std::min(zoom_ * 1.25, 64.0);
    update();
  });
  connect(actions_[1], &QAction::triggered, this, [this] {
    zoom_ = std::max(zoom_ / 1.25, 1.0 / 64);
    update();
  });
  auto fit = [this] {
    zoom_ = 1.0;
    update();
  };
  connect(actions_[2], &QAction::triggered, this, fit);
  connect(actions_[9], &QAction::triggered, this, [this, fit] {
    showVertices_ = false;
    fit();
  });
  actions_[7]->setCheckable(true);
  connect(actions_[7], &QAction::toggled, this, [this](bool on) {
    showVertices_ = on;
    update();
  });
}

// Walks the geometry depth first and appends to out without clearing it, so one list can gather
// several features. Nested members keep the owner of the outermost call, which lets a whole
// feature be highlighted together.
void QVEXFeatureGeometryView::collectShapes(IGeometry* geometry, int owner, QList<Shape>& out)
{
  if (!geometry)
    return;
  const GeometryKind kind = geometry->kind();
  if (kind == GeometryKind::Collection) {
    auto* c = static_cast<IGeometryCollection*>(geometry);
    for (uint32_t i = 0; i < c->count(); ++i)
      collectShapes(c->member(i), owner, out);
    return;
  }
  if (kind == GeometryKind::MultiPart) {
    auto* m = static_cast<IGeometryParts*>(geometry);
    for (uint32_t i = 0; i < m->partCount(); ++i)
      collectShapes(m->part(i), owner, out);
    return;
  }
  if (geometry->vertexCount() == 0)
    return;
  Shape shape;
  shape.kind = kind;
  shape.owner = owner;
  shape.points.reserve(qsizetype(geometry->vertexCount()));
  for (uint32_t i = 0; i < geometry->vertexCount(); ++i) {
    const Coordinate c = geometry->vertex(i);
    // A single NaN or infinite coordinate would spoil the extent and with it the mapping of every
    // shape, so such vertices are dropped and the rest are kept.
    if (std::isfinite(c.x) && std::isfinite(c.y))
      shape.points.append(QPointF(c.x, c.y));
  }
  if (kind == GeometryKind::Text) {
    VEXObsoleteStringImp text;
    static_cast<ITextGeometry*>(geometry)->text(text);
    shape.text = QString::fromUtf8(text.bytes());
  }
  // Painting text takes the first point of the shape, so a shape left without points must not
  // enter the list.
  if (!shape.points.isEmpty())
    out.append(shape);
}

void QVEXFeatureGeometryView::setShapes(const QList<Shape>& shapes)
{
  shapes_ = shapes;
  // New shapes start fitted, while the highlighted owners stay as they are and apply to the new
  // list.
  zoom_ = 1.0;
  update();
}

void QVEXFeatureGeometryView::clear()
{
  shapes_.clear();
  highlighted_.clear();
  update();
}

void QVEXFeatureGeometryView::setHighlighted(const QList<int>& owners)
{
  highlighted_ = owners;
  update();
}

QRectF QVEXFeatureGeometryView::extent() const
{
  QRectF r;
  bool first = true;
  for (const Shape& s : shapes_) {
    for (const QPointF& p : s.points) {
      if (first) {
        // The first point seeds the rectangle; starting from the default one would pull the origin
        // into every extent.
        r = QRectF(p, QSizeF(0, 0));
        first = false;
      } else {
        r.setLeft(std::min(r.left(), p.x()));
        r.setRight(std::max(r.right(), p.x()));
        r.setTop(std::min(r.top(), p.y()));
        r.setBottom(std::max(r.bottom(), p.y()));
      }
    }
  }
  // A single point or a straight line still gets an area to be drawn in.
  const double pad = std::max({r.width(), r.height(), 1.0}) * 0.05;
  // Keeps the divisions in toWidget and gridSpacing away from zero. A lone point has a pad of
  // 0.05, grows to 1 by 1 here and ends as 1.1 by 1.1; with no shapes the same happens around the
  // origin.
  if (r.width() <= 0)
    r.adjust(-pad * 10, 0, pad * 10, 0);
  if (r.height() <= 0)
    r.adjust(0, -pad * 10, 0, pad * 10);
  return r.adjusted(-pad, -pad, pad, pad);
}

QPointF QVEXFeatureGeometryView::toWidget(const QPointF& world) const
{
  const QRectF e = extent();
  const double sx = width() / e.width();
  const double sy = height() / e.height();
  // The smaller ratio is used for both axes, so everything fits at zoom 1 and proportions are
  // kept.
  const double scale = std::min(sx, sy) * zoom_;
  const QPointF centre = e.center();
  // y grows upwards in the world, downwards on the screen.
  return QPointF(width() / 2.0 + (world.x() - centre.x()) * scale,
                 height() / 2.0 - (world.y() - centre.y()) * scale);
}

void QVEXFeatureGeometryView::setBackgroundMap(bool shown, int opacity)
{
  opacity = std::clamp(opacity, 0, 100);
  // Compared after clamping, so asking for 150 when 100 is already set causes no repaint.
  if (shown == backgroundShown_ && opacity == backgroundOpacity_)
    return;
  backgroundShown_ = shown;
  backgroundOpacity_ = opacity;
  update();
}

double QVEXFeatureGeometryView::gridSpacing() const
{
  const QRectF e = extent();
  const double scale = std::min(width() / e.width(), height() / e.height()) * zoom_;
  // Zero tells the caller to draw no grid. The negated test also catches NaN, and a widget without
  // width or height ends here.
  if (!(scale > 0) || !std::isfinite(scale))
    return 0;
  // The world width of the wider side as drawn, cut into about six.
  const double span = std::max(width(), height()) / scale;
  const double rough = span / 6.0;
  if (!(rough > 0) || !std::isfinite(rough))
    return 0;
  // Shapes spanning 100 by 50 in a 320 by 240 widget give an extent 110 wide, so rough is 18.3,
  // power is 10 and the step becomes 20.
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  for (double step : {1.0, 2.0, 5.0}) {
    if (rough <= step * power)
      return step * power;
  }
  // Reached when rough exceeds five times the power: 73 gives 100.
  return 10.0 * power;
}

void QVEXFeatureGeometryView::paintBackgroundMap(QPainter& painter) const
{
  const double spacing = gridSpacing();
  const QRectF e = extent();
  // Must stay the same formula as in toWidget, or the visible range would not match where the
  // lines land.
  const double scale = std::min(width() / e.width(), height() / e.height()) * zoom_;
  if (!(spacing > 0) || !(scale > 0))
    return;
  // The world rectangle the widget shows.
  const QPointF centre = e.center();
  const double halfW = width() / 2.0 / scale;
  const double halfH = height() / 2.0 / scale;
  const double left = centre.x() - halfW;
  const double right = centre.x() + halfW;
  const double bottom = centre.y() - halfH;
  const double top = centre.y() + halfH;
  // A view zoomed far out could ask for millions of lines: none are drawn.
  if ((right - left) / spacing > 200 || (top - bottom) / spacing > 200)
    return;
  // Opacity, pen and font are restored at the end so that they do not carry over to the shapes.
  painter.save();
  painter.setOpacity(backgroundOpacity_ / 100.0);
  painter.fillRect(rect(), QColor(232, 240, 228));
  painter.setPen(QPen(QColor(150, 170, 150), 1));
  QFont font = painter.font();
  font.setPointSizeF(std::max(6.0, font.pointSizeF() - 2));
  painter.setFont(font);
  // Lines are counted, not stepped: far from the origin adding the spacing
  // may not change a coordinate at all.
  const double firstX = std::ceil(left / spacing);
  // Rounds up to the first grid line inside the view: with a spacing of 20, a lower edge of -16.25
  // gives index 0, then lines at 0, 20, 40 and so on.
  const double firstY = std::ceil(bottom / spacing);
  for (int i = 0; i <= 200; ++i) {
    const double x = (firstX + i) * spacing;
    if (x > right)
      break;
    const double px = toWidget(QPointF(x, 0)).x();
    painter.drawLine(QPointF(px, 0), QPointF(px, height()));
    painter.drawText(QPointF(px + 2, height() - 3), QString::number(x, 'g', 8));
  }
  for (int i = 0; i <= 200; ++i) {
    const double y = (firstY + i) * spacing;
    if (y > top)
      break;
    const double py = toWidget(QPointF(0, y)).y();
    painter.drawLine(QPointF(0, py), QPointF(width(), py));
    painter.drawText(QPointF(2, py - 2), QString::number(y, 'g', 8));
  }
  painter.restore();
}

void QVEXFeatureGeometryView::paintEvent(QPaintEvent*)
{
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  if (shapes_.isEmpty()) {
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(rect(), Qt::AlignCenter, tr("No geometry"));
    return;
  }
  if (backgroundShown_)
    paintBackgroundMap(painter);
  for (int pass = 0; pass < 2; ++pass) {
    // Highlighted shapes are drawn last so that they stay on top.
    for (const Shape& s : shapes_) {
      const bool lit = highlighted_.contains(s.owner);
      // The first pass draws the plain shapes, the second the highlighted ones.
      if (lit != (pass == 1))
        continue;
      const QColor stroke = lit ? QColor(230, 120, 0) : QColor(30, 90, 180);
      QPolygonF poly;
      poly.reserve(s.points.size());
      for (const QPointF& p : s.points)
        poly.append(toWidget(p));
      painter.setPen(QPen(stroke, lit ? 2.5 : 1.5));
      switch (s.kind) {
      case GeometryKind::Area: {
        QColor fill = stroke;
        fill.setAlpha(70);
        painter.setBrush(fill);
        painter.drawPolygon(poly);
        break;
      }
      case GeometryKind::Line:
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(poly);
        break;
      case GeometryKind::Text:
        painter.setBrush(stroke);
        // Marks the anchor with a dot and sets the text slightly right of and above it, in pixels,
        // so zooming does not change its size.
        painter.drawEllipse(poly.first(), 2, 2);
        painter.drawText(poly.first() + QPointF(4, -4), s.text);
        break;
      default:
        painter.setBrush(stroke);
        for (const QPointF& p : poly)
          painter.drawEllipse(p, 3.5, 3.5);
        break;
      }
      if (showVertices_) {
        painter.setBrush(Qt::NoBrush);
        for (const QPointF& p : poly)
          painter.drawRect(QRectF(p - QPointF(2, 2), QSizeF(4, 4)));
      }
    }
  }
}
