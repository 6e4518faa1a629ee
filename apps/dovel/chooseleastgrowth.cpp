/*
 * Compares two candidates by the area their merged rectangle with the reference has beyond both
 * rectangles.
 */
#include "chooseleastgrowth.h"

#include "dovobject.h"

#include <QRectF>

namespace {
qreal area(const QRectF& r) { return r.width() * r.height(); }

// Two 10 by 10 squares with a gap of 10 between them merge to 30 by 10: 300 - 100 - 100 = 100.
// Overlapping rectangles can give a negative result.
qreal growth(const QRectF& reference, const QRectF& candidate)
{
  return area(reference | candidate) - area(candidate) - area(reference);
}
} // namespace

DovObject* chooseLeastGrowth(const DovObject* reference, DovObject* candidate, DovObject* best)
{
  if (!candidate)
    return best;
  if (!best)
    return candidate;
  // Without a reference the rectangle is null, merging returns the other one unchanged, both
  // growths are 0 and the current best stays.
  const QRectF r = reference ? reference->boundingRect() : QRectF();
  return growth(r, best->boundingRect()) > growth(r, candidate->boundingRect()) ? candidate : best;
}
