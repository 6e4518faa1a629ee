#include "dovsuperdocviewsynchronizer.h"

#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdiffcanvas.h"
#include "dovdoc.h"
#include "dovgraphicsitem.h"
#include "dovmaindoc.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocview.h"

#include <QScopedValueRollback>
#include <QTabBar>
#include <cmath>
#include <tuple>
#include <utility>

// While the synchroniser selects on a canvas, what the canvas reports of
// it is not the user's: afterwards the canvas's last known selection is
// what it shows, so that the next report holds only the user's change.
// Made without a synchroniser or a canvas it is a fault of the caller: it
// then does nothing, and the selection goes on unguarded rather than the
// user's session ending.
class DovSuperDocViewSynchronizer::SyncSelectionSignalBlocker
{
public:
  SyncSelectionSignalBlocker(DovSuperDocViewSynchronizer* syncer, DovCanvas* canvas, bool leftSide)
      : m_syncer(syncer), m_canvas(canvas), m_leftSide(leftSide)
  {
    Q_ASSERT(syncer != nullptr);
    Q_ASSERT(canvas != nullptr);
    if (!syncer || !canvas) {
      qWarning("SyncSelectionSignalBlocker: %s", !syncer ? "no synchroniser" : "no canvas");
      m_syncer = nullptr;
      return;
    }
    m_wasBusy = std::exchange(m_syncer->m_busy, true);
  }
  ~SyncSelectionSignalBlocker()
  {
    if (!m_syncer)
      return;
    m_syncer->m_busy = m_wasBusy;
    m_syncer->lastSelection(m_canvas, m_leftSide) = selectionPersistentIDs(m_canvas);
  }
  SyncSelectionSignalBlocker(const SyncSelectionSignalBlocker&) = delete;
  SyncSelectionSignalBlocker& operator=(const SyncSelectionSignalBlocker&) = delete;

private:
  DovSuperDocViewSynchronizer* m_syncer;
  DovCanvas* m_canvas;
  bool m_leftSide;
  bool m_wasBusy = false;
};

DovSuperDocViewSynchronizer::DovSuperDocViewSynchronizer(DovSuperDocView* first, DovSuperDocView* second,
                                                         QObject* parent)
    : QObject(parent), m_first(first), m_second(second)
{
  for (auto [from, to] : {std::pair{first, second}, std::pair{second, first}}) {
    DovSuperDocView* changed = from;
    DovSuperDocView* other = to;
    connect(changed, &DovSuperDocView::currentCanvasChanged, this,
            [this, changed, other] { onCurrentChanged(changed, other); });
    connect(changed, &QTabWidget::currentChanged, this,
            [this, changed, other] { onCurrentChanged(changed, other); });
  }
  // A click on the left's current tab while out of step tries the pairing
  // again (the counterpart may have come since).
  connect(first, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (m_navigation && !m_inStep && index == m_first->currentIndex()) {
      QScopedValueRollback<bool> guard(m_busy, true);
      pairTab(m_first->currentWidget(), m_second);
      bindCanvases();
    }
  });
}

DovCanvas* DovSuperDocViewSynchronizer::leftCanvas() const { return m_first->currentCanvas(); }
DovCanvas* DovSuperDocViewSynchronizer::rightCanvas() const { return m_second->currentCanvas(); }

void DovSuperDocViewSynchronizer::onSyncNavigationChanged(bool syncNavigation)
{
  m_navigation = syncNavigation;
  if (syncNavigation) {
    // The right side is brought to the left's document, zoom, place and
    // drag mode, whatever the tab switch says.
    QScopedValueRollback<bool> guard(m_busy, true);
    pairTab(m_first->currentWidget(), m_second);
  }
  bindCanvases();
  if (syncNavigation)
    if (DovCanvas* left = leftCanvas(); left && rightCanvas())
      copyNavigation(left, rightCanvas());
}

void DovSuperDocViewSynchronizer::onSyncTabsChanged(bool syncTabs)
{
  m_tabs = syncTabs;
  if (syncTabs && !m_busy) {
    QScopedValueRollback<bool> guard(m_busy, true);
    pairTab(m_first->currentWidget(), m_second);
    bindCanvases();
  }
}

void DovSuperDocViewSynchronizer::onSyncSelectionChanged(bool toExternalMaster, bool betweenCanvases)
{
  m_toMaster = toExternalMaster;
  m_betweenCanvases = betweenCanvases;
  // Every canvas of both sides is shown in turn, so that each starts its
  // reports from what it shows selected now, not from when the user first
  // reaches its tab; each side then shows its main document.
  {
    QScopedValueRollback<bool> guard(m_busy, true);
    for (DovSuperDocView* view : {m_first, m_second}) {
      for (int i = 0; i < view->count(); ++i) {
        view->setCurrentIndex(i);
        if (DovCanvas* canvas = view->canvasAt(i))
          lastSelection(canvas, view == m_first) = selectionPersistentIDs(canvas);
      }
      if (view->count() > 0)
        view->setCurrentIndex(0);
    }
  }
  bindCanvases();
  if (m_navigation && leftCanvas() && rightCanvas())
    copyNavigation(leftCanvas(), rightCanvas());
}

void DovSuperDocViewSynchronizer::onCurrentChanged(DovSuperDocView* from, DovSuperDocView* to)
{
  if (m_busy)
    return;
  QScopedValueRollback<bool> guard(m_busy, true);
  if (m_tabs)
    pairTab(from->currentWidget(), to);
  bindCanvases();
  if (m_navigation && from->currentCanvas() && to->currentCanvas())
    copyNavigation(from->currentCanvas(), to->currentCanvas());
}

bool DovSuperDocViewSynchronizer::pairTab(QWidget* page, DovSuperDocView* target)
{
  m_inStep = false;
  auto* canvas = qobject_cast<DovCanvas*>(page);
  if (!canvas)
    return false;
  DovDoc* doc = canvas->document();
  if (!doc) {
    m_activeDocument = nullptr;
    emit activeDocChanged(nullptr);
    return false;
  }
  DovSuperDoc* targetDoc = target->superDocument();
  if (dynamic_cast<DovMainDoc*>(doc)) {
    if (targetDoc)
      target->setActiveDocument(targetDoc->mainDocument());
    m_inStep = true;
  } else if (dynamic_cast<DovSubDoc*>(doc)) {
    // Titles are compared exactly. Only to a tab the other side shows: a
    // side being taken down must not make canvases again. A custom
    // transformer the other side lacks (or has closed) shows the
    // placeholder there, which mirrors nothing.
    DovDoc* other = targetDoc ? targetDoc->document(doc->title()) : nullptr;
    if (other && other->isVisible() && target->canvasOf(other)) {
      target->setActiveDocument(other);
      m_inStep = true;
    } else if (auto* diff = qobject_cast<DovDiffSuperDocView*>(target)) {
      diff->addBlankCanvas(doc->title());
    }
  }
  m_activeDocument = doc;
  emit activeDocChanged(doc);
  return m_inStep;
}

void DovSuperDocViewSynchronizer::bindCanvases()
{
  for (const QMetaObject::Connection& c : std::as_const(m_canvasConnections))
    disconnect(c);
  m_canvasConnections.clear();
  DovCanvas* left = leftCanvas();
  DovCanvas* right = rightCanvas();
  for (auto [source, target, leftSide] : {std::tuple{left, right, true}, std::tuple{right, left, false}}) {
    if (!source)
      continue;
    lastSelection(source, leftSide);
    const bool side = leftSide;
    DovCanvas* from = source;
    if (m_toMaster)
      m_canvasConnections << connect(source, &DovCanvas::selectionDone, this, [this, from, side] {
        if (!m_busy)
          reportSelection(from, side);
      });
    else if (m_betweenCanvases)
      m_canvasConnections << connect(source, &DovCanvas::selectionDone, this, [this, side] {
        if (!m_busy)
          side ? mirrorSelection(leftCanvas(), rightCanvas()) : mirrorSelection(rightCanvas(), leftCanvas());
      });
    if (!m_navigation || !target)
      continue;
    DovCanvas* to = target;
    m_canvasConnections << connect(source, &DovCanvas::zoomChanged, this, [this, from, to] {
      if (!m_busy)
        mirrorZoom(from, to);
    });
    m_canvasConnections << connect(source, &DovCanvas::viewportChanged, this, [this, from, to] {
      if (!m_busy)
        mirrorScroll(from, to);
    });
    // The drag mode goes from left to right only.
    if (leftSide)
      m_canvasConnections << connect(source, &DovCanvas::dragModeChanged, this,
                                     [to](DovCanvas::DragMode mode) {
                                       if (to->dragMode() != int(mode))
                                         to->setDragMode(int(mode));
                                     });
  }
}

DovObjPersistentIDSet& DovSuperDocViewSynchronizer::lastSelection(DovCanvas* canvas, bool leftSide)
{
  auto& last = leftSide ? m_lastLeft : m_lastRight;
  auto it = last.find(canvas);
  if (it != last.end())
    return *it;
  // What the canvas shows selected when first seen is where its reports
  // start; a canvas made later at the same address starts afresh.
  connect(canvas, &QObject::destroyed, this, [this, canvas] {
    m_lastLeft.remove(canvas);
    m_lastRight.remove(canvas);
  });
  return *last.insert(canvas, selectionPersistentIDs(canvas));
}

void DovSuperDocViewSynchronizer::copyNavigation(DovCanvas* from, DovCanvas* to)
{
  mirrorZoom(from, to);
  mirrorScroll(from, to);
  if (from == leftCanvas() && to->dragMode() != from->dragMode())
    to->setDragMode(from->dragMode());
}

void DovSuperDocViewSynchronizer::mirrorZoom(DovCanvas* from, DovCanvas* to)
{
  if (from->zoomLevel() == to->zoomLevel())
    return;
  QScopedValueRollback<bool> guard(m_busy, true);
  // Announced, so the tool bar's zoom box follows a mirrored side too; the
  // guard keeps the other side from mirroring it back.
  to->setZoomLevel(true, from->zoomLevel());
}

void DovSuperDocViewSynchronizer::mirrorScroll(DovCanvas* from, DovCanvas* to)
{
  QScopedValueRollback<bool> guard(m_busy, true);
  // A side scrolled by hand while the other still moves to a chosen card
  // ends that move: both show what the user scrolled to.
  if (!from->isAnimating() && to->isAnimating())
    to->stopAnimations();
  // Both sides show the same part of the workspace: the same scene point
  // in the top-left corner. The corner is placed as such, not by making
  // the other side's rectangle visible: while the two canvases differ in
  // size (a window or a pane being resized reaches one before the other)
  // that would move the corner a little with every step, and the mirror
  // back would carry it on.
  const QPointF corner = from->visibleSceneRect().topLeft();
  const QPointF distance = to->visibleSceneRect().topLeft() - corner;
  const double pixel = to->zoomLevel() > 0 ? 100.0 / to->zoomLevel() : 1.0;
  if (std::abs(distance.x()) >= pixel || std::abs(distance.y()) >= pixel)
    to->showSceneCorner(corner);
}

DovObjPersistentIDSet DovSuperDocViewSynchronizer::selectionPersistentIDs(DovCanvas* canvas)
{
  DovObjPersistentIDSet ids;
  if (!canvas || !canvas->document())
    return ids;
  for (const DovObjProps* props : canvas->selectedObjects())
    if (DovObject* object = canvas->document()->objectWithID(props->objectId()))
      ids.insert(object->topLevel()->persistentID());
  return ids;
}

QList<DovObjectID> DovSuperDocViewSynchronizer::objectIDs(DovCanvas* canvas,
                                                          const QList<DovObjProps::PersistentID>& ids)
{
  QList<DovObjectID> objectIds;
  if (!canvas || !canvas->document())
    return objectIds;
  QHash<DovObjProps::PersistentID, DovObjectID> cache;
  for (const auto& id : ids)
    if (DovObjectID objectId = canvas->document()->toObjectID(id, ids.size() > 4 ? &cache : nullptr))
      objectIds << objectId;
  return objectIds;
}

void DovSuperDocViewSynchronizer::reportSelection(DovCanvas* canvas, bool leftSide)
{
  if (!canvas->document())
    return;
  DovObjPersistentIDSet& last = lastSelection(canvas, leftSide);
  const DovObjPersistentIDSet now = selectionPersistentIDs(canvas);
  const bool clearAll = !last.isEmpty() && now.isEmpty();
  const DovObjPersistentIDSet select = DovObjPersistentIDSet(now).subtract(last);
  const DovObjPersistentIDSet deselect = DovObjPersistentIDSet(last).subtract(now);
  last = now;
  emit canvasSelectionChanged(select, deselect, canvas->document(), clearAll);
}

void DovSuperDocViewSynchronizer::mirrorSelection(DovCanvas* from, DovCanvas* to)
{
  // Only between documents of one title, and only objects both hold.
  if (!from || !to || !from->document() || !to->document() ||
      from->document()->title() != to->document()->title())
    return;
  const QList<DovObjectID> ids = objectIDs(to, selectionPersistentIDs(from).values());
  SyncSelectionSignalBlocker blocker(this, to, to == leftCanvas());
  to->selectObjects(ids);
}

void DovSuperDocViewSynchronizer::selectOnBoth(const QList<DovObjProps::PersistentID>& left,
                                               const QList<DovObjProps::PersistentID>& right, bool zoom)
{
  DovCanvas* leftSide = leftCanvas();
  DovCanvas* rightSide = rightCanvas();
  // The right side first, then the left.
  if (rightSide) {
    SyncSelectionSignalBlocker blocker(this, rightSide, false);
    rightSide->selectObjects(objectIDs(rightSide, right));
  }
  if (leftSide) {
    SyncSelectionSignalBlocker blocker(this, leftSide, true);
    leftSide->selectObjects(objectIDs(leftSide, left));
  }
  if (zoom && (!left.isEmpty() || !right.isEmpty()))
    zoomToSelections(leftSide, rightSide);
}

void DovSuperDocViewSynchronizer::zoomToSelections(DovCanvas* left, DovCanvas* right)
{
  if (m_navigation) {
    if (left && left->hasSelection())
      left->zoomToSelections();
    else if (right)
      right->zoomToSelections();
    return;
  }
  for (DovCanvas* canvas : {left, right})
    if (canvas)
      canvas->zoomToSelections();
}

QRectF DovSuperDocViewSynchronizer::showObject(DovCanvas* canvas, DovObjectID id)
{
  DovGraphicsItem* item = canvas->sceneController() ? canvas->sceneController()->itemForObject(id) : nullptr;
  if (!item)
    return {};
  // The object with room around it to see where it connects.
  const QRectF rect = item->sceneBoundingRect().adjusted(-600, -200, 600, 200);
  canvas->animateToRect(rect, 100);
  return rect;
}

void DovSuperDocViewSynchronizer::onZoomToObject(const DovObjProps::PersistentID& id, const DovDoc* doc)
{
  if (!doc)
    return;
  const DovObjectID objectId = doc->toObjectID(id);
  if (!objectId)
    return;
  DovCanvas* found = nullptr;
  for (DovSuperDocView* view : {m_first, m_second}) {
    for (int i = 0; i < view->count(); ++i) {
      DovCanvas* canvas = view->canvasAt(i);
      if (canvas && canvas->document() == doc && doc->objectWithID(objectId)) {
        view->setCurrentIndex(i);
        found = canvas;
      }
    }
    if (found)
      break;
  }
  if (!found)
    return;
  const QRectF shown = showObject(found, objectId);
  if (m_navigation)
    return;
  if (found == leftCanvas() && rightCanvas()) {
    if (DovObjectID other = rightCanvas()->document() ? rightCanvas()->document()->toObjectID(id) : 0)
      showObject(rightCanvas(), other);
  } else if (found == rightCanvas() && leftCanvas() && !shown.isNull()) {
    leftCanvas()->animateToRect(shown, 100);
  }
}

void DovSuperDocViewSynchronizer::onFilteredObjectsChanged(const QList<DovObjProps::PersistentID>& filtered,
                                                           const QList<DovObjProps::PersistentID>& unfiltered)
{
  if (!m_inStep)
    return;
  DovCanvas* left = leftCanvas();
  // In step means the left side showed a canvas at the last pairing.
  Q_ASSERT(left != nullptr);
  if (!left) {
    qWarning("DovSuperDocViewSynchronizer: filtered objects while in step without a left canvas");
    return;
  }
  for (DovCanvas* canvas : {left, rightCanvas()})
    if (auto* diff = qobject_cast<DovDiffCanvas*>(canvas))
      diff->updateFilteredObjects(objectIDs(canvas, filtered), objectIDs(canvas, unfiltered));
}
