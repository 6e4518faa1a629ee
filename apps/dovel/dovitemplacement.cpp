/*
 * Adjusts the position an item is heading for so that its edges land on the grid or on guides of
 * nearby items. placeAmongItems runs the steps in order: clear the old lines, check the reasons
 * not to snap, apply the grid, let the guides move the result further, show the new lines. The
 * axes are handled separately, and an edge is caught only when it is nearer than the gravity. The
 * guide pass collects proposals in one AxisRecord per axis and moves the target only after the
 * search is complete.
 */
#include "dovitemplacement.h"

#include "dovdragtargetitem.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovscenetile.h"
#include "dovsnapguide.h"
#include "dovtoplevelgraphicsitem.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QPen>
#include <cmath>
#include <optional>

namespace {

// A shift proposed or chosen on one axis: a distance, or "hold" (keep the
// rectangle's current coordinate).
struct Shift
{
  bool hold = false;
  double distance = 0;
  static Shift holding() { return Shift{true, 0}; }
  static Shift by(double d) { return Shift{false, d}; }
};

using Extent = std::pair<double, double>;

// What caught one axis: the best shift found and, per edge, whether a guide
// caught it and the extent of the guides that did.
struct AxisRecord
{
  // Empty until the first proposal; apply dereferences it, so callers test it first.
  std::optional<Shift> best;
  bool caught[2] = {false, false};
  Extent extent[2];

  // A guide asking for the same shift joins the winner and widens its extent: (0, 50) and (30,
  // 200) become (0, 200). Between two distances the shorter wins, so -5 replaces 8, but -5 does
  // not replace 5, because an equal length leaves the first in place.
  void propose(int edge, const Shift& d, const Extent& x)
  {
    const int other = 1 - edge;
    if (best && ((d.hold && best->hold) || (!d.hold && !best->hold && d.distance == best->distance))) {
      if (caught[edge])
        extent[edge] = {std::min(extent[edge].first, x.first), std::max(extent[edge].second, x.second)};
      else {
        extent[edge] = x;
        caught[edge] = true;
      }
      return;
    }
    if (!best || d.hold || best->hold || std::abs(d.distance) < std::abs(best->distance)) {
      best = d;
      extent[edge] = x;
      caught[edge] = true;
      // If the other edge was caught, it was by the shift just given up, so its guide line would
      // no longer touch the item.
      caught[other] = false;
    }
  }

  // The new near coordinate for this record: the current one for hold,
  // else the target moved by the shift.
  double apply(double current, double target) const { return best->hold ? current : target + best->distance; }
};

// Near is the top or left edge, far the bottom or right. The values index caught and extent, and
// propose relies on 1 - edge giving the other one.
enum
{
  NearEdge = 0,
  FarEdge = 1
};

// Proposals of one guide at position p for an axis whose target edges are
// n and f and whose current edges are r and r2.
void proposeGuide(AxisRecord& record, double p, double n, double f, double r, double r2, double gravity,
                  const Extent& extent)
{
  // The shifts that would bring each edge onto the guide. Target edges 96 and 196, a guide at 200
  // and gravity 25 give dn = 104, which is too far, and df = 4, which would put the near edge at
  // 100.
  const double dn = p - n;
  const double df = p - f;
  // A guide already on a current edge proposes to hold the item there, so small moves do not pull
  // it off: with r = 100, gravity 25 and a target of 110, the proposal is to stay at 100.
  if (p == r && std::abs(dn) < gravity) {
    record.propose(NearEdge, Shift::holding(), extent);
    if (std::abs(df) < gravity)
      record.propose(FarEdge, p == r2 ? Shift::holding() : Shift::by(df), extent);
  } else if (p == r2 && std::abs(df) < gravity) {
    if (std::abs(dn) < gravity)
      record.propose(NearEdge, Shift::by(dn), extent);
    record.propose(FarEdge, Shift::holding(), extent);
  } else {
    if (std::abs(dn) < gravity)
      record.propose(NearEdge, Shift::by(dn), extent);
    if (std::abs(df) < gravity)
      record.propose(FarEdge, Shift::by(df), extent);
  }
}

} // namespace

DovItemPlacement::Settings DovItemPlacement::settingsFrom(DovGUITheme* theme)
{
  Settings s;
  if (!theme)
    return s;
  s.gridSnaps = theme->gridEnabled();
  s.gridSizeH = theme->gridSizeH();
  s.gridSizeV = theme->gridSizeV();
  s.gridGravity = theme->gridGravity();
  s.guidesSnap = theme->guidesEnabled();
  s.guidesShown = theme->guideShow();
  s.guideSensitivity = theme->guideSensitivity();
  s.guideGravity = theme->guideGravity();
  return s;
}

void DovItemPlacement::placeAmongItems(DovTopLevelGraphicsItem* item, QPointF& target, const QRectF& rect,
                                       const QSet<DovTopLevelGraphicsItem*>* moving, int axes)
{
  if (!item)
    return;
  // Cleared ahead of the returns below, so no line of the previous position stays behind.
  item->clearGuideLines();
  // Ctrl places the item freely.
  if (QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier))
    return;
  DovGUITheme* theme = item->delegate() ? item->delegate()->theme() : nullptr;
  if (dragTargetSuppressesSnapping(theme, item->dragTarget()))
    return;
  const Settings settings = settingsFrom(theme);
  if (settings.gridSnaps)
    snapToGrid(target, rect, axes, settings.gridSizeH, settings.gridSizeV, settings.gridGravity);
  else if (!settings.guidesSnap && !settings.guidesShown)
    return;
  // The guides see the target as the grid left it and may pull it off the grid again.
  const QList<QLineF> lines = snapToGuides(item, target, rect, moving, axes, settings);
  item->showGuideLines(lines);
}

void DovItemPlacement::snapToGrid(DovGUITheme* theme, QPointF& target, const QRectF& rect, int axes)
{
  const Settings settings = settingsFrom(theme);
  snapToGrid(target, rect, axes, settings.gridSizeH, settings.gridSizeV, settings.gridGravity);
}

// fmod keeps the sign of v, hence the first correction. With step 150, 160 gives 10, 140 gives
// -10, -10 becomes 140 and then -10 again, and the midpoint 75 stays 75, measured from the lower
// multiple. The step must not be 0.
double DovItemPlacement::gridOffset(double v, double step)
{
  double m = std::fmod(v, step);
  if (m < 0)
    m += step;
  if (m > step - m)
    m -= step;
  return m;
}

void DovItemPlacement::snapToGrid(QPointF& target, const QRectF& rect, int axes, double sizeH, double sizeV,
                                  double gravity)
{
  auto snapAxis = [gravity](double n, double r, double w, double s) {
    // A step below 1 is no grid at all; snapping to it would divide by it.
    if (!(s >= 1))
      return n;
    // An edge already on a grid line is held before anything else is tried: with r = 0, step 150
    // and gravity 40, a target of 30 returns 0.
    if (std::fmod(r, s) == 0 && std::abs(n - r) < gravity)
      return r;
    if (std::fmod(r + w, s) == 0 && std::abs(n + w - (r + w)) < gravity)
      return (r + w) - w;
    // The nearer edge wins, the near one on a tie. For width 100, step 150 and gravity 40, a
    // target of 185 has dn = 35 and df = -15, so it becomes 200 with the far edge on 300.
    const double dn = gridOffset(n, s);
    const double df = gridOffset(n + w, s);
    if (std::abs(dn) < gravity && std::abs(dn) <= std::abs(df))
      return n - dn;
    if (std::abs(df) < gravity)
      return n - df;
    return n;
  };
  if (axes & AxisX)
    target.setX(snapAxis(target.x(), rect.x(), rect.width(), sizeH));
  if (axes & AxisY)
    target.setY(snapAxis(target.y(), rect.y(), rect.height(), sizeV));
}

QList<QLineF> DovItemPlacement::snapToGuides(const DovTopLevelGraphicsItem* self, QPointF& target,
                                             const QRectF& rect, const QSet<DovTopLevelGraphicsItem*>* moving,
                                             int axes, const Settings& settings)
{
  QList<QLineF> lines;
  if (!self || !self->scene())
    return lines;
  const double sensitivity = settings.guideSensitivity;
  const QRectF area =
      self->sceneBoundingRect().adjusted(-sensitivity, -sensitivity, sensitivity, sensitivity);
  // An item must lie wholly within the grown area; one that merely reaches into it is not a
  // candidate.
  const QList<QGraphicsItem*> found =
      self->scene()->items(area, Qt::ContainsItemBoundingRect, Qt::DescendingOrder, QTransform());

  AxisRecord yRecord;
  AxisRecord xRecord;
  const double gravity = settings.guideGravity;
  for (QGraphicsItem* candidate : found) {
    if (contentParentItem(candidate) || isSceneTile(candidate) || candidate == self)
      continue;
    QGraphicsObject* object = candidate->toGraphicsObject();
    auto* graphicsItem = object ? qobject_cast<DovGraphicsItem*>(object) : nullptr;
    if (!graphicsItem)
      continue;
    DovTopLevelGraphicsItem* other = graphicsItem->topLevelItem();
    if (!other || (moving && moving->contains(other)))
      continue;
    for (DovSnapGuide* guide : other->snapGuides()) {
      const int orientation = guide->orientation();
      // The orientation is tested as an axis flag, so both enums must share their values.
      if (!(axes & orientation))
        continue;
      // Guides are only recorded when they snap; shown-only guides move nothing.
      if (!settings.guidesSnap)
        continue;
      const double p = guide->position();
      if (orientation == DovSnapGuide::Horizontal)
        proposeGuide(yRecord, p, target.y(), target.y() + rect.height(), rect.y(), rect.y() + rect.height(),
                     gravity, guide->extent());
      else
        proposeGuide(xRecord, p, target.x(), target.x() + rect.width(), rect.x(), rect.x() + rect.width(),
                     gravity, guide->extent());
    }
  }

  double newY = target.y();
  // Both edges are caught when two guides ask for the same shift, such as guides at 100 and 200
  // for an item 100 high heading for 96; then both lines are drawn.
  if (yRecord.best) {
    newY = yRecord.apply(rect.y(), target.y());
    if (yRecord.caught[NearEdge]) {
      const Extent& e = yRecord.extent[NearEdge];
      lines.append(
          QLineF(std::min(rect.x(), e.first), newY, std::max(rect.x() + rect.width(), e.second), newY));
    }
    if (yRecord.caught[FarEdge]) {
      const Extent& e = yRecord.extent[FarEdge];
      // With only the far edge caught, the shift moves the far edge onto the
      // guide, which moves the near coordinate by the same amount.
      const double y = newY + rect.height();
      lines.append(QLineF(std::min(rect.x(), e.first), y, std::max(rect.x() + rect.width(), e.second), y));
    }
  }
  // Y is settled before x because the vertical lines below span the item at newY.
  double newX = target.x();
  if (xRecord.best) {
    newX = xRecord.apply(rect.x(), target.x());
    if (xRecord.caught[NearEdge]) {
      const Extent& e = xRecord.extent[NearEdge];
      lines.append(QLineF(newX, std::min(newY, e.first), newX, std::max(newY + rect.height(), e.second)));
    }
    if (xRecord.caught[FarEdge]) {
      const Extent& e = xRecord.extent[FarEdge];
      const double x = newX + rect.width();
      lines.append(QLineF(x, std::min(newY, e.first), x, std::max(newY + rect.height(), e.second)));
    }
  }
  target = QPointF(newX, newY);
  return lines;
}

bool DovItemPlacement::dragTargetSuppressesSnapping(DovGUITheme* theme, const DovDragTargetItem* dragTarget)
{
  if (!dragTarget || !dragTarget->isVisible())
    return false;
  const Settings settings = settingsFrom(theme);
  // The margin is the gravity of the snapping in use, the grid's taking precedence; the default
  // settings give the guide gravity of 25, and with all snapping off it is 0.
  double margin = 0;
  if (settings.gridSnaps)
    margin = settings.gridGravity;
  else if (settings.guidesSnap || settings.guidesShown)
    margin = settings.guideGravity;
  return dragTarget->hasCandidateNear(margin);
}

QList<QGraphicsLineItem*> DovItemPlacement::createGuideLines(QGraphicsScene* scene, DovGUITheme* theme,
                                                             const QList<QLineF>& lines)
{
  QList<QGraphicsLineItem*> items;
  if (!scene)
    return items;
  for (const QLineF& line : lines) {
    QGraphicsLineItem* item = scene->addLine(line);
    // Without a theme the lines keep Qt's default pen and z value.
    if (theme) {
      item->setPen(QPen(QBrush(theme->guideHighlightColor()), theme->guideHighlightWidth(), Qt::SolidLine,
                        Qt::RoundCap, Qt::BevelJoin));
      item->setZValue(theme->guideHighlightZ());
    }
    items.append(item);
  }
  return items;
}
