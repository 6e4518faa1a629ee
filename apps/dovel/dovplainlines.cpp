#include "dovplainlines.h"

#include "dovsegmentclip.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {

// The runs of a segment from (a0, b0) to (a1, b1), a0 <= a1, along its
// longer axis a: at each pixel of a the pixel of b under the line at the
// pixel's centre; a run ends where the line enters the next pixel of b.
void addRuns(std::vector<DovPlainLines::Run>& runs, double a0, double b0, double a1, double b1)
{
  const int first = int(std::floor(a0));
  const int last = int(std::floor(a1));
  const double span = a1 - a0;
  const double slope = span > 0 ? (b1 - b0) / span : 0;
  if (slope == 0) {
    runs.push_back({int(std::floor(b0)), first, last});
    return;
  }
  int i = first;
  while (i <= last) {
    const double centre = std::clamp(i + 0.5, a0, a1);
    const int line = int(std::floor(b0 + slope * (centre - a0)));
    // The last pixel of a whose centre is still over this pixel of b.
    const double end = slope > 0 ? std::ceil(a0 + (line + 1 - b0) / slope - 0.5) - 1
                                 : std::floor(a0 + (line - b0) / slope - 0.5);
    const int j = int(std::clamp(end, double(i), double(last)));
    runs.push_back({line, i, j});
    i = j + 1;
  }
}

} // namespace

DovPlainLines::DovPlainLines(QPainter* painter) : m_painter(painter), m_outer(s_active)
{
  const QPaintDevice* device = painter->device();
  m_enabled = s_enabled && device && device->devicePixelRatio() == 1;
  m_bounds = QRectF(painter->window()).adjusted(-1, -1, 1, 1);
  s_active = this;
}

DovPlainLines::~DovPlainLines()
{
  flush();
  s_active = m_outer;
}

bool DovPlainLines::take(QPainter* painter, const QPolygonF& points, const QPen& pen)
{
  if (!m_enabled || painter != m_painter || points.isEmpty() || pen.style() != Qt::SolidLine ||
      pen.brush().style() != Qt::SolidPattern ||
      !(pen.widthF() == 0 || (pen.isCosmetic() && pen.widthF() == 1)))
    return false;
  const QColor colour = pen.color();
  if (colour.alpha() != 255 || painter->opacity() != 1 || painter->testRenderHint(QPainter::Antialiasing) ||
      painter->compositionMode() != QPainter::CompositionMode_SourceOver)
    return false;
  const QTransform& transform = painter->worldTransform();
  const QPointF first = transform.map(points.front());
  QPointF low = first;
  QPointF high = first;
  for (const QPointF& point : points) {
    const QPointF mapped = transform.map(point);
    if (!std::isfinite(mapped.x()) || !std::isfinite(mapped.y()))
      return false;
    low = QPointF(std::min(low.x(), mapped.x()), std::min(low.y(), mapped.y()));
    high = QPointF(std::max(high.x(), mapped.x()), std::max(high.y(), mapped.y()));
  }
  const QRgb rgb = colour.rgba();
  if (rgb != m_colour) {
    flush();
    m_colour = rgb;
  }
  // A short line costs the painter little: stroked at once, it lights the
  // pixels it always did. Lines of the colour collected may be drawn in any
  // order.
  constexpr qreal kShort = 128;
  if (high.x() - low.x() < kShort && high.y() - low.y() < kShort) {
    painter->setBrush(Qt::NoBrush);
    painter->setPen(pen);
    painter->drawPolyline(points);
    return true;
  }
  if (points.size() == 1)
    addSegment(transform.map(points.front()), transform.map(points.front()));
  for (qsizetype k = 1; k < points.size(); ++k)
    addSegment(transform.map(points.at(k - 1)), transform.map(points.at(k)));
  return true;
}

void DovPlainLines::addSegment(QPointF a, QPointF b)
{
  if (!clipSegment(m_bounds, a, b))
    return;
  if (std::abs(b.x() - a.x()) >= std::abs(b.y() - a.y())) {
    if (a.x() > b.x())
      std::swap(a, b);
    addRuns(m_rows, a.x(), a.y(), b.x(), b.y());
  } else {
    if (a.y() > b.y())
      std::swap(a, b);
    addRuns(m_columns, a.y(), a.x(), b.y(), b.x());
  }
}

void DovPlainLines::draw()
{
  QPainter* painter = m_painter;
  const QTransform world = painter->worldTransform();
  const qreal opacity = painter->opacity();
  painter->setWorldTransform(QTransform());
  painter->setOpacity(1);
  const QColor colour = QColor::fromRgba(m_colour);
  // Runs of one row (or column) that meet are filled as one.
  auto fill = [painter, &colour](std::vector<Run>& runs, bool rows) {
    std::sort(runs.begin(), runs.end(), [](const Run& x, const Run& y) {
      return x.line != y.line ? x.line < y.line : x.from < y.from;
    });
    size_t k = 0;
    while (k < runs.size()) {
      Run merged = runs[k++];
      while (k < runs.size() && runs[k].line == merged.line && runs[k].from <= merged.to + 1)
        merged.to = std::max(merged.to, runs[k++].to);
      const int length = merged.to - merged.from + 1;
      painter->fillRect(rows ? QRect(merged.from, merged.line, length, 1)
                             : QRect(merged.line, merged.from, 1, length),
                        colour);
    }
    runs.clear();
  };
  fill(m_rows, true);
  fill(m_columns, false);
  painter->setOpacity(opacity);
  painter->setWorldTransform(world);
}
