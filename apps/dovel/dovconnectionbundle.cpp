#include "dovconnectionbundle.h"

#include "dovsegmentclip.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace {

// Fewer pixels than this are drawn as fast line by line.
constexpr qint64 kLeastPixels = 8192;

// Takes coverage `c` (out of 65536) of a pixel away from what shows of the
// colour below it.
inline void cover(quint16* left, quint32 c) { *left = quint16((quint32(*left) * (65536 - c) + 32768) >> 16); }

} // namespace

DovConnectionBundle::DovConnectionBundle(const QRect& area, const QRect& device)
    : m_area(area), m_cut(QRectF(area).adjusted(-1, -1, 1, 1)),
      // The engine's cut: one pixel before the device and two past its last.
      m_deviceCut(QPointF(device.left() - 1, device.top() - 1),
                  QPointF(device.right() + 2, device.bottom() + 2))
{}

void DovConnectionBundle::addPolyline(const QPolygonF& points, const QColor& colour)
{
  if (points.size() < 2 || colour.alpha() == 0)
    return;
  const QRgb rgba = colour.rgba();
  auto group = std::find_if(m_groups.begin(), m_groups.end(),
                            [rgba](const ColourGroup& candidate) { return candidate.colour == rgba; });
  if (group == m_groups.end()) {
    m_groups.append(ColourGroup{rgba, {}});
    group = m_groups.end() - 1;
  }
  bool added = false;
  for (qsizetype i = 1; i < points.size(); ++i) {
    QPointF a = points.at(i - 1);
    QPointF b = points.at(i);
    if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) || !std::isfinite(b.y()))
      continue;
    // What shows decides the pixels counted and the area covered; where the
    // engine starts and ends the line decides where it measures it.
    QPointF shownA = a;
    QPointF shownB = b;
    if (!clipSegment(m_cut, shownA, shownB) || !clipSegment(m_deviceCut, a, b))
      continue;
    group->segments.append(Segment{a, b, i == 1, i == points.size() - 1});
    // An antialiased one-pixel line touches two pixels across its length.
    m_pixels +=
        2 * qint64(std::ceil(std::max(std::abs(shownB.x() - shownA.x()), std::abs(shownB.y() - shownA.y()))));
    m_covered |= QRectF(shownA, shownB).normalized().adjusted(-2, -2, 2, 2).toAlignedRect() & m_area;
    added = true;
  }
  if (added)
    ++m_lineCount;
}

bool DovConnectionBundle::pays() const
{
  return m_lineCount > 1 && m_pixels >= kLeastPixels &&
         m_pixels >= qint64(m_covered.width()) * m_covered.height();
}

void DovConnectionBundle::rasterise(const ColourGroup& group, quint16* remaining, const QRect& box) const
{
  // Walks each segment as the raster engine walks an antialiased one-pixel
  // line, in its fixed-point steps (positions in 1/64 pixel, the line's
  // height in 1/65536): along its longer direction each column (or row)
  // shares the line between two pixels by the fraction's top byte, the
  // ends half a pixel longer where the line starts or stops. The pixels
  // then match the engine's own but for the rounding of blending.
  // A coverage out of 255, and the colour's alpha, to one out of 65536.
  const quint64 scale = quint64(qAlpha(group.colour)) * 257 * 65793;
  auto share = [scale](quint32 coverage) { return quint32((coverage * scale + (1 << 23)) >> 24); };
  // What a whole column leaves of the two pixels (65536 less its share),
  // by the fraction's byte.
  std::array<quint32, 256> nearKept;
  std::array<quint32, 256> farKept;
  for (quint32 fraction = 0; fraction < 256; ++fraction) {
    nearKept[fraction] = 65536 - share(255 - fraction);
    farKept[fraction] = 65536 - share(fraction);
  }
  const qsizetype width = box.width();
  for (const Segment& segment : group.segments) {
    qint64 x1 = qint64(segment.a.x() * 64);
    qint64 y1 = qint64(segment.a.y() * 64);
    qint64 x2 = qint64(segment.b.x() * 64);
    qint64 y2 = qint64(segment.b.y() * 64);
    bool capBegin = segment.capBegin;
    bool capEnd = segment.capEnd;
    // Walked along x; a steep line as one along x with the axes swapped.
    const bool alongX = std::abs(x2 - x1) >= std::abs(y2 - y1);
    if (!alongX) {
      std::swap(x1, y1);
      std::swap(x2, y2);
    }
    if (x2 == x1)
      continue;
    const qint64 increment = (y2 - y1) * 65536 / (x2 - x1);
    if (x1 > x2) {
      std::swap(x1, x2);
      std::swap(y1, y2);
      std::swap(capBegin, capEnd);
    }
    qint64 y = (y1 - 32) * 1024 - ((((x1 & 63) - 32) * increment) >> 6);
    if (capBegin) {
      x1 -= 32;
      y -= increment >> 1;
    }
    if (capEnd)
      x2 += 32;
    qint64 x = x1 >> 6;
    const qint64 xs = x2 >> 6;
    const int alphaStart = x == xs ? int(x2 - x1) : int(64 - (x1 & 63));
    const int alphaEnd = x == xs ? 0 : int(x2 & 63);
    const int alongLeast = alongX ? box.left() : box.top();
    const int alongMost = alongX ? box.right() : box.bottom();
    const int acrossLeast = alongX ? box.top() : box.left();
    const int acrossMost = alongX ? box.bottom() : box.right();
    const qsizetype alongStride = alongX ? 1 : width;
    const qsizetype acrossStride = alongX ? width : 1;
    // Shades the pixels at `along` by `part` (out of 64) of a whole column:
    // the one across at the position and the one past it.
    auto shade = [&](qint64 along, qint64 position, int part) {
      if (along < alongLeast || along > alongMost)
        return;
      const qint64 across = position >> 16;
      const quint32 fraction = quint32(position >> 8) & 0xff;
      const qsizetype base = qsizetype(along - alongLeast) * alongStride;
      const quint32 near = share((255 - fraction) * quint32(part) >> 6);
      const quint32 far = share(fraction * quint32(part) >> 6);
      if (across >= acrossLeast && across <= acrossMost)
        cover(remaining + base + qsizetype(across - acrossLeast) * acrossStride, near);
      if (across + 1 >= acrossLeast && across + 1 <= acrossMost)
        cover(remaining + base + qsizetype(across + 1 - acrossLeast) * acrossStride, far);
    };
    shade(x, y, alphaStart);
    // The whole columns after the first, those in the box, and the last.
    const qint64 next = x + 1;
    const qint64 nextY = y + increment;
    const qint64 from = std::max<qint64>(next, alongLeast);
    const qint64 to = std::min<qint64>(xs, qint64(alongMost) + 1);
    const qint64 columns = std::max<qint64>(0, to - from);
    const qint64 start = nextY + (from - next) * increment;
    // The columns whose two pixels both lie in the box, [inside, beyond):
    // the line's height grows evenly, so they follow one another.
    const qint64 least = qint64(acrossLeast) * 65536;
    const qint64 most = qint64(acrossMost) * 65536;
    auto bothInside = [&](qint64 k) {
      const qint64 position = start + k * increment;
      return position >= least && position < most;
    };
    qint64 inside = 0;
    qint64 beyond = 0;
    if (increment == 0) {
      beyond = bothInside(0) ? columns : 0;
    } else {
      // Where the height meets the box's edges, then the exact columns.
      const double atLeast = double(least - start) / double(increment);
      const double atMost = double(most - start) / double(increment);
      const double first = increment > 0 ? atLeast : atMost;
      const double last = increment > 0 ? atMost : atLeast;
      inside =
          std::clamp<qint64>(qint64(std::ceil(std::clamp(first, -1.0, double(columns)))) - 1, 0, columns);
      beyond =
          std::clamp<qint64>(qint64(std::floor(std::clamp(last, -1.0, double(columns)))) + 2, 0, columns);
      while (inside < beyond && !bothInside(inside))
        ++inside;
      while (beyond > inside && !bothInside(beyond - 1))
        --beyond;
    }
    auto shadeColumns = [&](qint64 begin, qint64 end) {
      for (qint64 k = begin; k < end; ++k)
        shade(from + k, start + k * increment, 64);
    };
    shadeColumns(0, inside);
    // Offsets, not pointers: the row before the box is never formed.
    qsizetype column =
        qsizetype(from + inside - alongLeast) * alongStride - qsizetype(acrossLeast) * acrossStride;
    qint64 position = start + inside * increment;
    for (qint64 k = inside; k < beyond; ++k, position += increment, column += alongStride) {
      const quint32 fraction = quint32(position >> 8) & 0xff;
      quint16* pixel = remaining + (column + qsizetype(position >> 16) * acrossStride);
      pixel[0] = quint16((quint32(pixel[0]) * nearKept[fraction] + 32768) >> 16);
      pixel[acrossStride] = quint16((quint32(pixel[acrossStride]) * farKept[fraction] + 32768) >> 16);
    }
    shadeColumns(beyond, columns);
    if (alphaEnd && xs > x)
      shade(xs, nextY + (xs - next) * increment, alphaEnd);
  }
}

void DovConnectionBundle::drawOnto(QPainter* painter) const
{
  const QRect box = m_covered;
  if (box.isEmpty() || m_groups.isEmpty())
    return;
  std::vector<quint16> remaining(size_t(box.width()) * size_t(box.height()));
  QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
  if (image.isNull())
    return;
  for (const ColourGroup& group : m_groups) {
    std::fill(remaining.begin(), remaining.end(), quint16(65535));
    rasterise(group, remaining.data(), box);
    QRgb shade[256];
    for (int a = 0; a < 256; ++a)
      shade[a] = qPremultiply(qRgba(qRed(group.colour), qGreen(group.colour), qBlue(group.colour), a));
    const quint16* left = remaining.data();
    for (int y = 0; y < box.height(); ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < box.width(); ++x, ++left)
        line[x] = shade[255 - (quint32(*left) * 255 + 32767) / 65535];
    }
    painter->drawImage(box.topLeft(), image);
  }
}
