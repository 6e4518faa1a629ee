// Animated scrolling and zooming of the canvas: a queue of steps, each an
// animated scroll, an animated zoom or an immediate change of the view's
// scene rectangle, run one after the other.

#include "dovcanvas.h"

#include "dovcanvasscenecontroller.h"
#include "dovdoc.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovtoplevelgraphicsitem.h"

#include <qvexext/qvexthemesettings.h>

#include <QEasingCurve>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <algorithm>
#include <cmath>

namespace {

// Runs view changes one at a time from m_stepQueue. animationActionFinished takes the first step,
// builds its animation and starts it; the animation's finished signal calls the same method again,
// until the queue is empty. Steps that need no animation are dealt with in the same loop, without
// waiting for a signal. m_animating tells the queueing methods whether a chain is already running
// or whether they must start one. Scroll and zoom targets are worked out when a step is taken, so
// each builds on where the step before it left the view.
QRectF grownByMargins(const QRectF& rect) { return rect.marginsAdded(DovCanvas::sceneMargins()); }

void prepare(QVariantAnimation* animation) { animation->setEasingCurve(QEasingCurve::InOutSine); }

} // namespace

// The view's rectangle includes its frame and scroll bars, so the result is a little larger than
// what the viewport shows. With the viewport at (1, 1) inside the view, the rectangle starts at
// (-1, -1) in viewport coordinates.
QRectF DovCanvas::viewRectInScene() const
{
  // The view's own rectangle in the viewport's coordinates.
  const QRect own = m_view->rect().translated(-m_view->viewport()->pos());
  return m_view->mapToScene(own).boundingRect();
}

// Hidden items are ignored. The immediate form leaves the queue alone; the animated one waits
// behind the steps already queued.
void DovCanvas::scrollToObject(DovObjectID id, bool animate)
{
  DovTopLevelGraphicsItem* item = topLevelItemFor(id);
  if (!item || !item->isVisible())
    return;
  if (!animate) {
    m_view->ensureVisible(item, 50, 50);
    return;
  }
  m_stepQueue.append({AnimationStep::EnsureVisibleStep, item->sceneBoundingRect(), {}});
  // While a chain runs, its finished signal will reach the new step. Starting here as well would
  // run two animations at once.
  if (!m_animating)
    animationActionFinished();
}

void DovCanvas::scrollToObjectNoAnimate(DovObjectID id)
{
  DovTopLevelGraphicsItem* item = topLevelItemFor(id);
  if (item && item->isVisible())
    m_view->ensureVisible(item, 50, 50);
}

// Unlike scrollToObject, this does not ask whether the item is visible. An object that fits the
// view is centred, a larger one only brought into view. That choice uses the view's size now, not
// its size when the step runs.
void DovCanvas::enqueueScrollToObject(DovObjectID id)
{
  DovTopLevelGraphicsItem* item = topLevelItemFor(id);
  if (!item)
    return;
  const QRectF rect = item->sceneBoundingRect();
  const QRectF view = viewRectInScene();
  const int kind = rect.width() <= view.width() && rect.height() <= view.height()
                       ? AnimationStep::CenterStep
                       : AnimationStep::EnsureVisibleStep;
  m_stepQueue.append({kind, rect, {}});
  if (!m_animating)
    animationActionFinished();
}

// Replaces the waiting steps, but an animation already running plays to its end before the new
// steps begin.
void DovCanvas::animateToRect(const QRectF& rect, int zoomLimit)
{
  m_stepQueue.clear();
  const QRectF visible = visibleSceneRect();
  const QList<QVariant> limit{zoomLimit};
  // Both sides must be smaller. With 800 x 600 visible, 400 x 300 is panned to first, while 900 x
  // 100 takes the zoom first.
  if (rect.width() < visible.width() && rect.height() < visible.height()) {
    // Small: pan to it, zoom in, then pan again.
    m_stepQueue.append({AnimationStep::CenterStep, rect, {}});
    m_stepQueue.append({AnimationStep::ZoomStep, rect, limit});
    // The second centring is needed because scroll bar values depend on the scale, which the zoom
    // has just changed.
    m_stepQueue.append({AnimationStep::CenterStep, rect, {}});
  } else {
    // Large: zoom out first, then pan.
    m_stepQueue.append({AnimationStep::ZoomStep, rect, limit});
    m_stepQueue.append({AnimationStep::CenterStep, rect, {}});
  }
  if (!m_animating)
    animationActionFinished();
}

// Returns the target rectangle including margins, without waiting for the animation; an object
// with no item here gives an empty one and moves nothing.
QRectF DovCanvas::zoomToObject(DovObjectID id, int zoomLimit)
{
  DovTopLevelGraphicsItem* item = topLevelItemFor(id);
  if (!item)
    return QRectF(0, 0, 0, 0);
  QRectF rect = item->sceneBoundingRect();
  // A connection is shown together with the two objects it joins.
  if (m_document) {
    if (DovLink* link = m_document->linkWithID(displayedObject(id))) {
      DovCanvasSceneController* controller = sceneController();
      for (DovPort* port : {link->fromPort(), link->toPort()}) {
        if (!port)
          continue;
        // An end without an item in this scene is left out, and the link's own rectangle still
        // counts.
        if (DovTopLevelGraphicsItem* endItem =
                DovGraphicsItem::topLevelItemFor(controller, port->topLevel()->id()))
          rect = rect.united(endItem->sceneBoundingRect());
      }
    }
  }
  rect = grownByMargins(rect);
  animateToRect(rect, zoomLimit);
  return rect;
}

void DovCanvas::zoomToSelections()
{
  if (!hasSelection())
    return;
  const QRectF rect = selectionBoundingRect(scene());
  // A selection already wholly in view causes no movement. The limit of 50 restrains zooming in,
  // but does not pull a view that is already closer back to 50.
  if (!visibleSceneRect().contains(rect))
    animateToRect(rect, 50);
}

void DovCanvas::zoomToExtents()
{
  const QRectF rect = grownByMargins(contentBoundingRect());
  scene()->setSceneRect(rect);
  // A workspace too large for the least zoom a user picks is still shown
  // whole: the view takes the scale that fits it, at once.
  const QRect viewport = m_view->viewport()->rect();
  const double defaultScale = QVEXThemeSettings::instance()->defaultZoomScale();
  // Four pixels are taken off each side below, and the rectangle's sides are divisors, so tiny
  // viewports and empty rectangles must not get there.
  if (viewport.width() > 4 && viewport.height() > 4 && rect.width() > 0 && rect.height() > 0 &&
      defaultScale > 0) {
    // The smaller ratio makes both sides fit. A viewport of 804 x 604 and a rectangle of 16000 x
    // 6000 give min(0.05, 0.1) = 0.05, which is level 5 at a default scale of 1.
    const double scale =
        std::min((viewport.width() - 4) / rect.width(), (viewport.height() - 4) / rect.height());
    const int level = int(std::trunc(100 * scale / defaultScale));
    if (level < kMinimumZoomLevel) {
      // Must come first, or a running zoom would overwrite the transform set next.
      stopAnimations();
      m_view->setTransform(QTransform::fromScale(scale, scale));
      m_view->setSceneRect(rect);
      m_view->centerOn(rect.center());
      // A level truncated to 0 is recorded as 1. The document and m_zoomWithoutDocument both get
      // it, as later zooms start from one or the other.
      const int shown = std::max(1, level);
      if (m_document)
        m_document->setZoomScale(shown);
      m_zoomWithoutDocument = shown;
      emit zoomChanged(shown);
      return;
    }
  }
  animateToRect(rect, 100);
  m_stepQueue.append({AnimationStep::FitSceneRectStep, rect, {}});
}

void DovCanvas::stopAnimations()
{
  m_stepQueue.clear();
  m_animating = false;
  // The running animations are the canvas's own children; a stopped one
  // neither reports finished nor moves the view again, and deletes itself.
  const QList<QAbstractAnimation*> running =
      findChildren<QAbstractAnimation*>(QString(), Qt::FindDirectChildrenOnly);
  // Only direct children are found. The scroll animations inside a group belong to that group and
  // stop with it.
  for (QAbstractAnimation* animation : running) {
    disconnect(animation, &QAbstractAnimation::finished, this, &DovCanvas::animationActionFinished);
    animation->stop();
  }
}

void DovCanvas::animationActionFinished()
{
  for (;;) {
    if (m_stepQueue.isEmpty()) {
      m_animating = false;
      return;
    }
    const AnimationStep step = m_stepQueue.takeFirst();
    QAbstractAnimation* animation = nullptr;
    switch (step.kind) {
    case AnimationStep::EnsureVisibleStep:
      animation = ensureVisibleAnimationForRect(step.rect);
      break;
    case AnimationStep::CenterStep:
      animation = centerAnimationForRect(step.rect);
      break;
    case AnimationStep::ZoomStep: {
      const int limit = step.arguments.isEmpty() ? 100 : step.arguments.first().toInt();
      bool fits = true;
      animation = zoomAnimationForRect(step.rect, limit, fits);
      if (!fits) {
        // Even 10 % cannot show it all: show its top-left part afterwards.
        const AnimationStep ensure{AnimationStep::EnsureVisibleStep, step.rect, {}};
        // Centring on the same rectangle would undo the top-left position, so the extra step goes
        // behind it: centre, fit becomes centre, ensure visible, fit. Without such a step it goes
        // first.
        const bool centredNext = !m_stepQueue.isEmpty() &&
                                 m_stepQueue.first().kind == AnimationStep::CenterStep &&
                                 m_stepQueue.first().rect == step.rect;
        m_stepQueue.insert(centredNext ? 1 : 0, ensure);
      }
      break;
    }
    case AnimationStep::FitSceneRectStep: {
      // The scene rectangle is at least as large as the visible area and centred on the content.
      // Content from x 0 to 100 with 0 to 200 visible gives a width of 200 around 50, so -50 to
      // 150.
      const QRectF united = step.rect.united(visibleSceneRect());
      QRectF fitted(QPointF(0, 0), united.size());
      fitted.moveCenter(step.rect.center());
      m_view->setSceneRect(fitted);
      break;
    }
    default:
      break;
    }
    // The parent set here is also what lets stopAnimations find the animation. The flag is set
    // before the start, so a request made meanwhile only queues.
    if (animation) {
      connect(animation, &QAbstractAnimation::finished, this, &DovCanvas::animationActionFinished);
      // Owned by the canvas as well, so closing a view mid-animation frees it.
      animation->setParent(this);
      m_animating = true;
      animation->start(QAbstractAnimation::DeleteWhenStopped);
      return;
    }
  }
}

// Returns null when the level would not change or the sizes allow no calculation. fits can be
// false even with a null result, when the view already stands at 10.
QAbstractAnimation* DovCanvas::zoomAnimationForRect(const QRectF& rect, int limit, bool& fits)
{
  fits = true;
  const QTransform transform = m_view->transform();
  const QRectF unit = transform.mapRect(QRectF(0, 0, 1, 1));
  if (unit.width() <= 0 || unit.height() <= 0)
    return nullptr;
  const int width = m_view->viewport()->width();
  const int height = m_view->viewport()->height();
  if (width <= 4 || height <= 4)
    return nullptr;
  const QRectF mapped = transform.mapRect(rect);
  if (mapped.width() <= 0 || mapped.height() <= 0)
    return nullptr;
  // k is relative to the present scale, while fit is a percentage of the default scale. At scale 1
  // and default 1, a viewport of 804 x 604 and a rectangle of 400 x 400 give k = 1.5 and fit =
  // 150.
  const double k = std::min((width - 4) / mapped.width(), (height - 4) / mapped.height());
  const QTransform scaled = QTransform(transform).scale(k, k);
  const double defaultScale = QVEXThemeSettings::instance()->defaultZoomScale();
  const int fit = int(std::trunc(100 * scaled.m11() / (defaultScale > 0 ? defaultScale : 1.0)));
  const int current = m_document ? m_document->zoomScale() : m_zoomWithoutDocument;

  int target = fit;
  // With fit 150 and limit 100, a current level of 80 goes to 100, 120 stays, and 200 comes down
  // to 150.
  if (fit > limit)
    target = limit >= current ? limit : std::min(fit, current);
  if (target <= 9) {
    fits = false;
    target = 10;
  }
  if (target == current)
    return nullptr;
  auto* animation = new QPropertyAnimation(this, "zoomLevel");
  animation->setParent(nullptr);
  animation->setStartValue(current);
  animation->setEndValue(target);
  prepare(animation);
  return animation;
}

// Takes absolute scroll bar values and moves both bars together. Null means both are already in
// place, which lets the queue go straight on.
QAbstractAnimation* DovCanvas::scrollAnimation(int horizontal, int vertical)
{
  auto* group = new QParallelAnimationGroup;
  const std::pair<QScrollBar*, int> bars[] = {{m_view->horizontalScrollBar(), horizontal},
                                              {m_view->verticalScrollBar(), vertical}};
  for (const auto& [bar, value] : bars) {
    if (bar->value() == value)
      continue;
    auto* animation = new QPropertyAnimation(bar, "value");
    animation->setStartValue(bar->value());
    animation->setEndValue(value);
    prepare(animation);
    group->addAnimation(animation);
  }
  if (group->animationCount() == 0) {
    delete group;
    return nullptr;
  }
  return group;
}

// Scroll bar values are scene coordinates under the view's transform. A centre mapped to x 1000 in
// a viewport 800 wide needs the value 600.
QAbstractAnimation* DovCanvas::centerAnimationForRect(const QRectF& rect)
{
  const QPointF centre = m_view->transform().map(rect.center());
  return scrollAnimation(int(std::trunc(centre.x() - m_view->viewport()->width() * 0.5)),
                         int(std::trunc(centre.y() - m_view->viewport()->height() * 0.5)));
}

QAbstractAnimation* DovCanvas::ensureVisibleAnimationForRect(const QRectF& target)
{
  constexpr int margin = 20;
  QRectF rect = target;
  const QRectF view = viewRectInScene();
  // A side too long for the view is cut to 30 from its left or top edge, so the start of the
  // object is what gets shown.
  if (rect.width() > view.width())
    rect.setWidth(30);
  if (rect.height() > view.height())
    rect.setHeight(30);
  if (view.contains(rect))
    return nullptr;

  const QRectF mapped = m_view->transform().mapRect(rect);
  const int left = m_view->horizontalScrollBar()->value();
  const int top = m_view->verticalScrollBar()->value();
  const int width = m_view->viewport()->width();
  const int height = m_view->viewport()->height();
  int horizontal = left;
  int vertical = top;
  // The left edge wins when both edges are too close. With the bar at 500 and a width of 800, a
  // left edge at 480 scrolls to 459, and a right edge at 1400 scrolls to 620.
  if (left + margin >= mapped.x())
    horizontal = int(std::trunc(mapped.x() - margin - 0.5));
  else if (mapped.x() + mapped.width() >= left + width - margin)
    horizontal = int(std::trunc(mapped.x() + mapped.width() - width + margin + 0.5));
  if (top + margin >= mapped.y())
    vertical = int(std::trunc(mapped.y() - margin - 0.5));
  else if (mapped.y() + mapped.height() >= top + height - margin)
    vertical = int(std::trunc(mapped.y() + mapped.height() - height + margin + 0.5));
  return scrollAnimation(horizontal, vertical);
}
