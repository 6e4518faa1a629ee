#pragma once
// Cutting a line segment to a rectangle (Liang-Barsky), for the painters
// that draw long connections only where they can be seen: the connection's
// own stroke, the bundle of one-pixel lines and the far-out plain lines.

#include <QPointF>
#include <QRectF>

#include <algorithm>

// Cuts the segment from `a` to `b` to `bounds`; false when nothing is left.
inline bool clipSegment(const QRectF& bounds, QPointF& a, QPointF& b)
{
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  double t0 = 0;
  double t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - bounds.left(), bounds.right() - a.x(), a.y() - bounds.top(),
                       bounds.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0)
        return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1)
      return false;
  }
  const QPointF start = a;
  a = start + QPointF(dx * t0, dy * t0);
  b = start + QPointF(dx * t1, dy * t1);
  return true;
}
