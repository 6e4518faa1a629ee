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
  // The whole columns' shares of the two pixels, by the fraction's byte.
  std::array<quint32, 256> nearShare;
  std::array<quint32, 256> farShare;
  for (quint32 fraction = 0; fraction < 256; ++fraction) {
    nearShare[fraction] = share(255 - fraction);
    farShare[fraction] = share(fraction);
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
    qint64 position = nextY + (from - next) * increment;
    for (qint64 along = from; along < to; ++along, position += increment) {
      const qint64 across = position >> 16;
      const quint32 fraction = quint32(position >> 8) & 0xff;
      if (across < acrossLeast || across >= acrossMost) {
        shade(along, position, 64);
        continue;
      }
      quint16* pixel = remaining + qsizetype(along - alongLeast) * alongStride +
                       qsizetype(across - acrossLeast) * acrossStride;
      cover(pixel, nearShare[fraction]);
      cover(pixel + acrossStride, farShare[fraction]);
    }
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
