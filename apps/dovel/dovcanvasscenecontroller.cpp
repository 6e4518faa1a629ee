#include "dovcanvasscenecontroller.h"

#include "connectobjectsaction.h"
#include "dovapp.h"
#include "dovbannercomponentitem.h"
#include "dovblankcanvasgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcanvasobjectinfo.h"
#include "dovcommentgraphicsitem.h"
#include "dovcomponentcontaineritem.h"
#include "dovcomponentgraphicsitem.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlinkhighlightitem.h"
#include "dovmainwindow.h"
#include "dovnavigatorview.h"
#include "dovnewuserdialog.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovobjmenucreator.h"
#include "dovportcanvasitem.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovvisualizermanager.h"
#include "editpropertiesaction.h"
#include "linkaddpointaction.h"
#include "linkreconnectoperation.h"
#include "nodeexpandcollapseaction.h"
#include "qdovstatusbar.h"
#include "qvexext/ivexupdatableaction.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include <qvexext/qvexcursor.h>
#include <qvexext/qvexhelpassistant.h>
#include <qvexlog/qvexlogmanager.h>

#include <QAction>
#include <QElapsedTimer>
#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QScopedValueRollback>
#include <QSet>
#include <QSignalBlocker>
#include <QTimer>

#include <algorithm>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Kind within a mask: not zero and no bit outside the mask.
bool kindWithin(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }

// Every kind of object the canvas shows.
constexpr int kCanvasKinds = DovObjProps::CanvasMask;
// Flags that concern a whole top-level item rather than one of its parts.
constexpr int kTopLevelFlags = DovObjProps::ModNeverOnChild;

// Documents with more top-level objects than this are put on the canvas in
// slices from the event loop. A slice, with what Qt does for its items and
// the paint that may follow it before the next slice, aims at 35 ms, so the
// window answers input within a tenth of a second even on a busy machine;
// each slice runs for 10 to 40 ms of that.
constexpr int kSlicedLoadThreshold = 1500;
constexpr qint64 kSliceCycleMilliseconds = 35;
constexpr qint64 kSliceShortestMilliseconds = 10;
constexpr qint64 kSliceLongestMilliseconds = 40;
// While it loads, the canvas paints at most every quarter second, and at
// most once in twenty times what its last paint took (the time measured
// may hold other work the event loop did), however long that is: a paint
// of a growing scene costs in proportion to what it shows, so a paint
// forced at a fixed rate would take over the load once enough is in view.
constexpr qint64 kLoadPaintMilliseconds = 250;
// A selection is made at once (its items made first) up to this many
// objects still waiting for their slices; more are selected as they come.
constexpr qsizetype kLongestSelectionMadeAtOnce = 500;
constexpr qint64 kLoadTimePerPaintTime = 20;
// Slices after the region in view is made that let the canvas paint.
constexpr int kPaintsAfterViewLoaded = 2;

// Qt's scene without an index keeps its items in one sorted array, so each
// item leaving it costs in proportion to the items in the scene. A removal
// whose work (top-level items removed times items in the scene) passes this
// figure (about 40 ms of it) hides its items at once, takes them out of
// every lookup, and destroys them from the event loop in slices of 10 ms.
constexpr qint64 kRetireWorkThreshold = 10'000'000;
constexpr int kRetireSliceMilliseconds = 10;

// At the program's end a scene with more registered items than this is left
// as it is: destroying a large scene item by item takes longer than the rest
// of quitting together, and nothing the user made is in it.
constexpr int kLeaveAtExitThreshold = 5000;
bool s_programEnding = false;
// A canvas that goes destroys a scene of more scene items than this from the
// event loop in slices (about 50 ms of work at once).
constexpr qsizetype kDestroyInSlicesItems = 10'000;

// The controllers (with their scenes) left at the program's end, reachable
// until the process ends so that no leak is reported for them.
QList<DovCanvasSceneController*>& controllersLeftAtExit()
{
  static auto* left = new QList<DovCanvasSceneController*>;
  return *left;
}

// The controllers whose scenes a closed canvas left to be destroyed in
// slices, until their last slice.
QList<DovCanvasSceneController*>& scenesInDestruction()
{
  static auto* destroying = new QList<DovCanvasSceneController*>;
  return *destroying;
}

// The contents of a collapsed bookmark keep their items, hidden: they are
// drawn (and sized) like the rest, and come back as they were when the
// bookmark opens. Objects hidden for any other reason have no item.
bool keepsHiddenItem(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  if (!object || !object->isTopLevel() || object->objectType() == 0 || object->hiddenFlag() ||
      !object->isHiddenInCollapsedBookmark())
    return false;
  return !doc->parent() || doc->parent()->showHideNodeState(object->objectType());
}

// How near an object is to `area` (document coordinates): 0 in or near it,
// 1 within a view's size around it, 2 farther. Nodes, bookmarks and
// annotations count by their position, connections by the nearest of the
// objects they depend on.
int ringOf(const DovObject* object, const QRectF& area)
{
  if (!object)
    return 2;
  // A margin takes in what a node's drawn banner and ports add to its
  // stored rectangle.
  const QRectF near = area.adjusted(-200, -200, 200, 200);
  const QRectF around = near.adjusted(-area.width(), -area.height(), area.width(), area.height());
  auto ring = [&](const DovObject* part) {
    if (!part)
      return 2;
    const QRectF rect = part->boundingRect().normalized();
    auto meets = [&rect](const QRectF& r) {
      return rect.isNull() ? r.contains(rect.topLeft()) : r.intersects(rect);
    };
    return meets(near) ? 0 : meets(around) ? 1 : 2;
  };
  const QList<DovObject*> dependencies = object->dependencies();
  if (dependencies.isEmpty())
    return ring(object);
  int nearest = 2;
  for (const DovObject* dependency : dependencies) {
    nearest = std::min(nearest, ring(dependency));
    if (nearest == 0)
      break;
  }
  return nearest;
}

// Splits objects into those in or near `area` (document coordinates), those
// around it and the rest, each in the given order.
void splitByView(const QList<DovObjectID>& ids, DovDoc* doc, const QRectF& area, QList<DovObjectID>& inView,
                 QList<DovObjectID>& around, QList<DovObjectID>& elsewhere)
{
  if (!doc || area.isEmpty()) {
    elsewhere.append(ids);
    return;
  }
  for (DovObjectID id : ids) {
    const int ring = ringOf(doc->objectWithID(id), area);
    (ring == 0 ? inView : ring == 1 ? around : elsewhere).append(id);
  }
}

// QGraphicsSvgItem's item type: SVG pictures are recognised without linking
// the SVG widgets module.
constexpr int kSvgItemType = 13;

} // namespace

DovCanvasSceneController::DovCanvasSceneController(DovCanvas* canvas)
    : QObject(canvas), m_theme(DovGUITheme::instance()), m_canvas(canvas)
{
  m_toolBarBuilder.canvas = canvas;
  m_menuCreator = new DovObjMenuCreator(canvas);
}

DovCanvasSceneController::~DovCanvasSceneController()
{
  setNotifier(nullptr);
  // The scene's items unregister while the scene goes; the hint stays out.
  m_clearing = true;
  m_retiredItems.clear();
  m_keptItems.clear();
  m_spareConnections.clear();
  m_popupToolBars.clear();
  m_hiddenToolBars.clear();
  DovCommentGraphicsItem::releaseSceneFilters(m_scene);
  delete m_scene.data();
  delete m_blankHint.data();
  delete m_menuCreator.data();
}

DovObjMenuCreator* DovCanvasSceneController::menuCreator() const { return m_menuCreator.data(); }

DovBlankCanvasGraphicsItem* DovCanvasSceneController::blankCanvasHint() const { return m_blankHint.data(); }

DovDoc* DovCanvasSceneController::document() const { return m_canvas ? m_canvas->document() : nullptr; }

DovGraphicsScene* DovCanvasSceneController::scene()
{
  if (!m_scene) {
    m_scene = new DovGraphicsScene(this, this);
    m_scene->setBackgroundBrush(QBrush(m_theme->canvasColor(), Qt::SolidPattern));
    // Items move all the time while editing: an index would only cost.
    m_scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    connect(m_scene, &QGraphicsScene::selectionChanged, this, [this] {
      if (!m_applyingSelection)
        m_selectOnArrival.clear();
    });
    // No minimum render size: a port's stem of a cosmetic pen has a bounding
    // rectangle of zero height and would never be drawn.
    connect(m_theme, &DovGUITheme::themeChanged, this, &DovCanvasSceneController::onThemeChanged,
            Qt::UniqueConnection);
    delete m_blankHint.data();
    m_blankHint = new DovBlankCanvasGraphicsItem(m_canvas);
  }
  return m_scene;
}

void DovCanvasSceneController::setNotifier(DovDocAppNotifier* notifier)
{
  if (notifier == m_notifier)
    return;
  if (m_scene)
    clearScene();
  if (m_notifier) {
    disconnect(m_notifier, nullptr, this, nullptr);
    disconnect(this, nullptr, m_notifier, nullptr);
  }
  m_notifier = notifier;
  if (!notifier)
    return;

  QVEXScopedCursor waitCursor(Qt::WaitCursor);
  connect(this, &DovCanvasSceneController::objectUpdated, notifier, &DovDocAppNotifier::updateObject);
  auto* registry = qobject_cast<DovDocCanvasNotifier*>(notifier);
  if (registry && registry->registeredCount() > kSlicedLoadThreshold) {
    scene();
    m_bindPending = true;
    reportLoading(true);
    // A timer rather than a posted call: the event loop delivers every
    // posted event in one pass, input and paints only after them.
    QTimer::singleShot(1, Qt::PreciseTimer, this, [this, notifier = QPointer<DovDocAppNotifier>(notifier)] {
      if (m_bindPending && notifier == m_notifier)
        bindPendingObjects();
    });
  } else {
    const QList<qulonglong> ids = notifier->objectIDsInOrder(kCanvasKinds);
    if (ids.isEmpty()) {
      DovGraphicsScene* s = scene();
      if (m_blankHint && m_blankHint->scene() != s)
        s->addItem(m_blankHint);
    } else if (ids.size() > kSlicedLoadThreshold) {
      scene();
      startSlicedLoad(ids);
    } else {
      DovGraphicsScene* s = scene();
      s->holdSceneRectGrowth();
      for (qulonglong id : ids)
        addItemForObject(id);
      s->releaseSceneRectGrowth();
    }
  }
  notifier->discardPendingChanges();

  connect(notifier, &QObject::destroyed, this, &DovCanvasSceneController::detachNotifier);
  connect(notifier, &DovDocAppNotifier::graphCleared, this, &DovCanvasSceneController::clearScene);
  connect(notifier, &DovDocAppNotifier::objectsAdded, this, &DovCanvasSceneController::addItemsToScene);
  connect(notifier, &DovDocAppNotifier::objectsModified, this, &DovCanvasSceneController::modifySceneItems);
  connect(notifier, &DovDocAppNotifier::objectsRemoved, this,
          &DovCanvasSceneController::removeItemsFromScene);
  if (auto* canvasNotifier = qobject_cast<DovDocCanvasNotifier*>(notifier)) {
    connect(canvasNotifier, &DovDocCanvasNotifier::changeSelection, this,
            &DovCanvasSceneController::updateSelection);
    connect(canvasNotifier, &DovDocCanvasNotifier::generatePopupActions, this,
            &DovCanvasSceneController::showPopupActions);
    connect(canvasNotifier, &DovDocCanvasNotifier::keptItemsReleased, this,
            &DovCanvasSceneController::releaseKeptItems);
    connect(this, &DovCanvasSceneController::updatesDone, canvasNotifier,
            &DovDocCanvasNotifier::endUpdates_slot);
  }
  connect(this, &DovCanvasSceneController::updatesStarted, notifier, &DovDocAppNotifier::startUpdates);
  // The scoped cursor restores the cursor on every way out.
}

void DovCanvasSceneController::bindPendingObjects()
{
  m_bindPending = false;
  const QList<qulonglong> ids = m_notifier ? m_notifier->objectIDsInOrder(kCanvasKinds) : QList<qulonglong>();
  if (!ids.isEmpty())
    startSlicedLoad(ids);
  if (m_pendingItems.isEmpty()) {
    DovGraphicsScene* s = scene();
    if (ids.isEmpty() && m_blankHint && m_blankHint->scene() != s)
      s->addItem(m_blankHint);
    cancelLoading();
  }
}

void DovCanvasSceneController::reportLoading(bool loading)
{
  if (loading == m_loadingReported)
    return;
  m_loadingReported = loading;
  if (!loading)
    emit loadProgress(1, 1);
  emit loadingChanged(loading);
}

void DovCanvasSceneController::startSlicedLoad(const QList<qulonglong>& ids)
{
  // Slices from the event loop; ids that come while a load runs join its
  // queue.
  const bool wasLoading = !m_pendingItems.isEmpty();
  QList<DovObjectID> fresh;
  for (qulonglong id : ids)
    if (!m_itemRegistry.contains(id) && !m_pendingItems.contains(id)) {
      m_pendingItems.insert(id);
      fresh.append(id);
    }
  if (!wasLoading || m_viewOrderPending) {
    // A new load: its first slice puts it in the view's order.
    m_loadOrder.append(fresh);
    m_viewOrderPending = !m_pendingItems.isEmpty();
  } else {
    // What the view shows comes first, ahead of what still waits: the first
    // frames show the workspace where the user looks.
    QList<DovObjectID> inView;
    QList<DovObjectID> elsewhere;
    splitByView(fresh, document(), viewedDocumentArea(), inView, elsewhere, elsewhere);
    m_loadOrder.reserve(m_loadOrder.size() + fresh.size());
    m_loadOrder.insert(m_loadNext, inView.size(), DovObject::INVALID_ID);
    std::copy(inView.cbegin(), inView.cend(), m_loadOrder.begin() + m_loadNext);
    if (!inView.isEmpty()) {
      m_viewPartEnd = std::max<qsizetype>(m_viewPartEnd, m_loadNext) + inView.size();
      m_viewLoadedReported = false;
    }
    m_loadOrder.append(elsewhere);
  }
  if (m_pendingItems.isEmpty())
    return;
  if (!wasLoading) {
    m_viewPartEnd = 0;
    m_orderedArea = QRectF();
    m_viewLoadedReported = false;
    m_reorderClock.invalidate();
    m_paintCost = 0;
    m_paintCostClock.invalidate();
    m_betweenSlicesCost = 0;
    m_betweenSlicesClock.invalidate();
    scene()->setFilling(true);
    reportLoading(true);
  }
  // The first slice too comes from the event loop: binding a large document
  // (ordering its objects), often right after its read, is already a block
  // of its own, and the window answers in between.
  scheduleNextSlice();
}

QRectF DovCanvasSceneController::viewedDocumentArea() const
{
  // The scene's y axis points down, the document's up.
  const QRectF visible = m_canvas ? m_canvas->visibleSceneRect() : QRectF();
  return QRectF(visible.left(), -visible.bottom(), visible.width(), visible.height());
}

bool DovCanvasSceneController::orderQueueByView(const QElapsedTimer& clock, qint64 budget)
{
  // Ids that join the queue meanwhile are split with the rest. When the
  // view has moved since the split began, it begins again (twice at most),
  // so that the first items are those of the view the user has then.
  constexpr qsizetype kIdsPerStep = 512;
  constexpr int kLongestRestarts = 2;
  const QRectF area = viewedDocumentArea();
  if (m_viewSplit.next < m_loadNext ||
      (area != m_viewSplit.area && m_viewSplit.restarts++ < kLongestRestarts)) {
    m_viewSplit.inView.clear();
    m_viewSplit.around.clear();
    m_viewSplit.elsewhere.clear();
    m_viewSplit.next = m_loadNext;
    m_viewSplit.area = area;
  }
  while (m_viewSplit.next < m_loadOrder.size()) {
    const qsizetype count = std::min(kIdsPerStep, m_loadOrder.size() - m_viewSplit.next);
    splitByView(m_loadOrder.mid(m_viewSplit.next, count), document(), m_viewSplit.area, m_viewSplit.inView,
                m_viewSplit.around, m_viewSplit.elsewhere);
    m_viewSplit.next += count;
    if (m_viewSplit.next < m_loadOrder.size() && clock.elapsed() >= budget)
      return false;
  }
  m_loadOrder.resize(m_loadNext);
  m_loadOrder.append(m_viewSplit.inView);
  m_viewPartEnd = m_loadNext + m_viewSplit.inView.size();
  m_orderedArea = m_viewSplit.area;
  m_viewLoadedReported = false;
  m_loadOrder.append(m_viewSplit.around);
  m_loadOrder.append(m_viewSplit.elsewhere);
  m_viewSplit = {};
  return true;
}

bool DovCanvasSceneController::isViewLoaded() const
{
  if (!isLoading())
    return true;
  // Ordered for no view (the canvas had no size yet), or for one the view
  // has since left: what shows now is not known to be made.
  const QRectF area = viewedDocumentArea();
  return !m_viewOrderPending && m_loadNext >= m_viewPartEnd && !m_orderedArea.isEmpty() &&
         m_orderedArea.adjusted(-200, -200, 200, 200).contains(area);
}

void DovCanvasSceneController::reorderForMovedView()
{
  // The user scrolled or zoomed, or the other side of a comparison took
  // this one along: what now shows comes next. A view still within the
  // margin of the area ordered for is served by that order; a view that
  // keeps moving is ordered again at most a few times a second.
  constexpr qint64 kShortestReorderMilliseconds = 200;
  if (m_viewOrderPending || m_loadNext >= m_loadOrder.size())
    return;
  const QRectF area = viewedDocumentArea();
  if (area.isEmpty() ||
      (!m_orderedArea.isEmpty() && m_orderedArea.adjusted(-200, -200, 200, 200).contains(area)))
    return;
  if (m_reorderClock.isValid() && m_reorderClock.elapsed() < kShortestReorderMilliseconds)
    return;
  m_reorderClock.start();
  m_viewOrderPending = true;
  m_viewSplit = {};
}

void DovCanvasSceneController::loadNextSlice()
{
  // The last waiting objects may have been made on demand between two
  // slices (asked for by an item, the navigator or a removal): this slice
  // still ends the load, or the canvas would stay held from painting and
  // reported loading.
  if (m_pendingItems.isEmpty() && m_loadOrder.isEmpty())
    return;
  QElapsedTimer clock;
  clock.start();
  if (m_paintCostClock.isValid()) {
    m_paintCost = m_paintCostClock.elapsed();
    m_paintCostClock.invalidate();
  } else if (m_betweenSlicesClock.isValid()) {
    m_betweenSlicesCost = m_betweenSlicesClock.elapsed();
  }
  m_betweenSlicesClock.invalidate();
  // Each paint of a growing scene sorts and visits every top-level item:
  // while it loads, the canvas is painted about four times a second instead
  // of after every slice (input is still answered after every slice), and
  // of a large scene less often, so that its paints, each of which costs in
  // proportion to the scene, keep to a small share of the load.
  const qint64 paintInterval = std::max<qint64>(m_paintCost * kLoadTimePerPaintTime, kLoadPaintMilliseconds);
  // The slice leaves room for what follows it: Qt's work on the new items,
  // and the paint when this slice lets the canvas paint.
  qint64 budget = std::clamp(kSliceCycleMilliseconds - m_betweenSlicesCost, kSliceShortestMilliseconds,
                             kSliceLongestMilliseconds);
  // Nodes first drawn make the parts they keep for that (titles, port
  // pictures): the paints just after the region in view is made are not
  // held, so that it shows whole rather than as empty boxes.
  bool paints = !m_paintClock.isValid() || m_paintClock.elapsed() + budget >= paintInterval;
  if (m_viewPaintsLeft > 0) {
    --m_viewPaintsLeft;
    paints = true;
  }
  if (paints)
    budget = std::clamp(kSliceCycleMilliseconds - std::max(m_paintCost, m_betweenSlicesCost),
                        kSliceShortestMilliseconds, kSliceLongestMilliseconds);
  // Within the slices' time: the split visits every object once, and a
  // large queue is split over several passes of the event loop before any
  // item is made.
  reorderForMovedView();
  if (m_viewOrderPending) {
    if (!orderQueueByView(clock, budget)) {
      m_betweenSlicesClock.start();
      scheduleNextSlice();
      return;
    }
    m_viewOrderPending = false;
  }
  DovGraphicsScene* s = scene();
  // The slice's items are painted with the whole canvas: a scene that has
  // a full update pending does not mark each new item dirty, so Qt keeps no
  // per-view painted rectangle (a hash of about a kilobyte) for items that
  // were never on screen.
  s->update();
  s->holdSceneRectGrowth();
  const qsizetype sliceStart = m_loadNext;
  // The slice that makes the last item of the region in view ends there,
  // so that the canvas shows it whole at once.
  const bool viewPartPending = m_loadNext < m_viewPartEnd;
  while (m_loadNext < m_loadOrder.size() && clock.elapsed() < budget &&
         !(viewPartPending && m_loadNext == m_viewPartEnd)) {
    const DovObjectID id = m_loadOrder.at(m_loadNext++);
    if (m_pendingItems.remove(id))
      addItemForObject(id);
  }
  s->releaseSceneRectGrowth();
  const bool viewJustLoaded =
      !m_viewLoadedReported && m_loadNext >= m_viewPartEnd && !m_orderedArea.isEmpty();
  if (!m_selectOnArrival.isEmpty())
    selectArrivedItems(
        QSet<DovObjectID>(m_loadOrder.cbegin() + sliceStart, m_loadOrder.cbegin() + m_loadNext));
  // Connections made later read the ports they end at again; what they
  // fetch is dropped once more when the load ends.
  releaseUnshownRecords(sliceStart, m_loadNext);
  if (m_loadNext >= m_loadOrder.size())
    m_pendingItems.clear();
  if (m_pendingItems.isEmpty()) {
    m_selectOnArrival.clear();
    reportArrivedSelection();
    releaseUnshownRecords(0, m_loadOrder.size());
    m_loadOrder.clear();
    m_loadNext = 0;
    holdCanvasPaints(false);
    s->setFilling(false);
    s->dropFillDirtyMarks();
    if (viewJustLoaded) {
      m_viewLoadedReported = true;
      m_viewPaintsLeft = kPaintsAfterViewLoaded;
      emit viewLoaded();
    }
    reportLoading(false);
    return;
  }
  emit loadProgress(m_loadNext, int(m_loadOrder.size()));
  if (viewJustLoaded) {
    m_viewLoadedReported = true;
    m_viewPaintsLeft = kPaintsAfterViewLoaded;
    emit viewLoaded();
  }
  if (paints || viewJustLoaded) {
    holdCanvasPaints(false);
    m_paintClock.start();
    m_paintCostClock.start();
  } else {
    holdCanvasPaints(true);
    m_betweenSlicesClock.start();
  }
  scheduleNextSlice();
}

void DovCanvasSceneController::selectArrivedItems(const QSet<DovObjectID>& made)
{
  // The objects just made (top-level ids), each with the parts of it that
  // wait for their selection.
  QList<std::pair<DovGraphicsItem*, int>> arrived;
  for (auto it = m_selectOnArrival.begin(); it != m_selectOnArrival.end();) {
    if (!made.contains(DovObject::TopLevelIDPart(it.key()))) {
      ++it;
      continue;
    }
    if (DovGraphicsItem* item = m_itemRegistry.value(it.key(), nullptr))
      arrived.append({item, it.value()});
    it = m_selectOnArrival.erase(it);
  }
  if (arrived.isEmpty())
    return;
  DovGraphicsScene* s = scene();
  {
    const QSignalBlocker quiet(s);
    const QScopedValueRollback<bool> held(m_selectionReportHeld, true);
    const QScopedValueRollback<bool> applying(m_applyingSelection, true);
    for (const auto& [item, mode] : std::as_const(arrived)) {
      DovGraphicsItem* entryItem = item;
      if (!(item->flags() & QGraphicsItem::ItemIsSelectable) && item->topLevelItem())
        entryItem = item->topLevelItem();
      entryItem->setSelected(true);
      if (auto* component = dynamic_cast<DovComponentGraphicsItem*>(entryItem))
        component->setHighlight(true, mode);
    }
  }
  // Every report reads the whole selection (and the scene's every item):
  // the arrivals are reported about once a second, and when the last
  // waiting item is made.
  m_arrivalsUnreported = true;
  if (m_selectOnArrival.isEmpty() || !m_arrivalReportClock.isValid() ||
      m_arrivalReportClock.elapsed() >= 1000)
    reportArrivedSelection();
}

void DovCanvasSceneController::reportArrivedSelection()
{
  if (!m_arrivalsUnreported || !m_scene)
    return;
  m_arrivalsUnreported = false;
  m_arrivalReportClock.start();
  const QScopedValueRollback<bool> applying(m_applyingSelection, true);
  emit m_scene->selectionChanged();
  reportHeldSelection();
}

void DovCanvasSceneController::scheduleNextSlice()
{
  if (!m_sliceTimer) {
    m_sliceTimer = new QTimer(this);
    m_sliceTimer->setSingleShot(true);
    m_sliceTimer->setInterval(0);
    connect(m_sliceTimer, &QTimer::timeout, this, &DovCanvasSceneController::loadNextSlice);
  }
  m_sliceTimer->start();
}

void DovCanvasSceneController::releaseUnshownRecords(qsizetype from, qsizetype to)
{
  // Records are read at every paint and layout of a shown node, so a node
  // that was never shown holds little else: dropping them keeps a large
  // document's memory near what its items need. A node shown later, or
  // asked about, fetches them again.
  // Each node once: every component a slice makes fetches its record and
  // names its node again, and most of them are nodes of the slice itself.
  to = std::min(to, m_loadOrder.size());
  from = std::clamp<qsizetype>(from, 0, to);
  QList<DovObjectID> ids = std::exchange(m_fetchedWhileLoading, {});
  ids.reserve(ids.size() + (to - from));
  std::copy(m_loadOrder.cbegin() + from, m_loadOrder.cbegin() + to, std::back_inserter(ids));
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  for (DovObjectID id : std::as_const(ids))
    releaseUnshownRecords(id);
}

void DovCanvasSceneController::releaseUnshownRecords(DovObjectID topLevelId)
{
  DovGraphicsItem* item = m_itemRegistry.value(topLevelId, nullptr);
  DovTopLevelGraphicsItem* top = item ? item->topLevelItem() : nullptr;
  if (!top || top->isSelected() || top->isEditing())
    return;
  // A connection keeps its route, ends and label; its record (about 1.3 KB
  // with its text) is read again when it is painted, laid out again or
  // asked about.
  DovGraphicsItem* main = top->mainComponent();
  auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(main);
  if (!(node && node->bannerPartsShelved()) && !qobject_cast<DovLinkComponentGraphicsItem*>(main))
    return;
  for (DovComponentGraphicsItem* component : top->components())
    component->releaseObjectInfo();
}

void DovCanvasSceneController::holdCanvasPaints(bool hold)
{
  if (!hold)
    m_paintClock.invalidate();
  QWidget* viewport = m_canvas && m_canvas->view() ? m_canvas->view()->viewport() : nullptr;
  if (viewport && viewport->updatesEnabled() == hold)
    viewport->setUpdatesEnabled(!hold);
}

void DovCanvasSceneController::finishLoading()
{
  if (m_bindPending)
    bindPendingObjects();
  if (m_pendingItems.isEmpty())
    return;
  DovGraphicsScene* s = scene();
  s->holdSceneRectGrowth();
  while (m_loadNext < m_loadOrder.size()) {
    const DovObjectID id = m_loadOrder.at(m_loadNext++);
    if (m_pendingItems.remove(id))
      addItemForObject(id);
  }
  s->releaseSceneRectGrowth();
  cancelLoading();
}

void DovCanvasSceneController::cancelLoading()
{
  const bool wasLoading = !m_pendingItems.isEmpty() || !m_loadOrder.isEmpty() || m_loadingReported;
  m_bindPending = false;
  m_pendingItems.clear();
  m_loadOrder.clear();
  m_fetchedWhileLoading.clear();
  m_loadNext = 0;
  m_viewOrderPending = false;
  m_viewSplit = {};
  m_viewPartEnd = 0;
  m_orderedArea = QRectF();
  m_paintCostClock.invalidate();
  m_paintCost = 0;
  m_betweenSlicesClock.invalidate();
  m_betweenSlicesCost = 0;
  if (m_sliceTimer)
    m_sliceTimer->stop();
  holdCanvasPaints(false);
  if (m_scene)
    m_scene->setFilling(false);
  if (wasLoading) {
    m_loadingReported = true;
    reportLoading(false);
  }
}

void DovCanvasSceneController::detachNotifier()
{
  // The notifier is being destroyed: its connections go with it, and the
  // guarded pointer may already be null.
  if (m_scene)
    clearScene();
  m_notifier = nullptr;
}

bool DovCanvasSceneController::isBlankCanvasHintShown() const
{
  return m_blankHint && m_blankHint->scene() && m_blankHint->isVisible();
}

void DovCanvasSceneController::setBlankCanvasHintVisible(bool visible)
{
  if (m_blankHint)
    m_blankHint->setVisible(visible);
}

void DovCanvasSceneController::addItemForObject(DovObjectID id)
{
  if (DovGraphicsItem* existing = itemForObject(id))
    if (existing->topLevelItem())
      return;
  if (!m_notifier || (!m_notifier->isObjectDisplayed(id) && !keepsHiddenItem(document(), id)))
    return;
  if (!m_spareConnections.isEmpty() && !isLoading() && m_scene &&
      objectType(id) == DovObjProps::FeatureLink && takeSpareConnection(id))
    return;
  std::optional<DovNodeComponentGraphicsItem::ShelvedBuildScope> shelvedBuild;
  if (isLoading())
    shelvedBuild.emplace();
  auto* item = new DovTopLevelGraphicsItem(this, id);
  // Items made after the lock (a sliced load, a late reveal) are as fixed
  // as those the lock found.
  if (m_canvas && m_canvas->isLocked())
    item->setMovable(false);
  {
    // Arranged once, when built, rather than at each component's sizing.
    std::optional<DovTopLevelGraphicsItem::ArrangementHold> held;
    if (isLoading())
      held.emplace(item);
    item->objectModified(DovObjProps::ModBuildAll);
  }
  // A large document keeps of each node only what it draws at every zoom:
  // the banner's title, buttons and picture, the ports' pictures and stems
  // are made again when the node is first drawn at a zoom that shows them,
  // hovered or asked for.
  if (isLoading()) {
    for (DovComponentGraphicsItem* component : item->components())
      if (auto* banner = qobject_cast<DovBannerComponentItem*>(component))
        banner->shelveWithMeasures();
    // The ports are made with the main banner's parts: a node whose banner
    // keeps them keeps its ports' too.
    auto* main = qobject_cast<DovNodeComponentGraphicsItem*>(item->mainComponent());
    if (main && main->bannerPartsShelved()) {
      for (DovComponentGraphicsItem* component : item->components())
        if (auto* port = qobject_cast<DovPortCanvasItem*>(component))
          port->shelveParts();
      if (DovComponentContainerItem* container = item->componentContainer())
        container->shelveHiddenFeatureTypes();
    }
  }
  if (m_scene)
    m_scene->placeItem(item);
  else
    scene()->addItem(item);
  emit topLevelItemMade(id);
}

void DovCanvasSceneController::addItemsToScene(const QList<qulonglong>& given)
{
  const QList<qulonglong> ids = m_keptItems.isEmpty() ? given : reviveKeptItems(given);
  if (ids.isEmpty())
    return;
  if (ids.size() > kSlicedLoadThreshold || isLoading()) {
    scene();
    startSlicedLoad(ids);
    return;
  }
  DovGraphicsScene* s = scene();
  s->holdSceneRectGrowth();
  for (qulonglong id : ids)
    addItemForObject(id);
  s->releaseSceneRectGrowth();
}

void DovCanvasSceneController::removeItemsFromScene(const QList<qulonglong>& ids)
{
  // Each selected item the scene loses would report a selection change of
  // its own, and every listener reads the whole selection again (quadratic
  // in a large delete): the removal reports once, at its end.
  QGraphicsScene* s = m_scene;
  // Guarded: removing one item may take another one with it.
  QList<QPointer<DovTopLevelGraphicsItem>> tops;
  QSet<DovTopLevelGraphicsItem*> seen;
  for (qulonglong id : ids) {
    // Never made: nothing to remove.
    if (m_pendingItems.remove(id))
      continue;
    // A shelved feature type goes with its node, without being made first.
    DovGraphicsItem* item = m_itemRegistry.value(id, nullptr);
    if (!item)
      item = holderOfShelved(id);
    if (!item)
      item = itemForObject(id);
    DovTopLevelGraphicsItem* top = item ? item->topLevelItem() : nullptr;
    if (top && !seen.contains(top)) {
      seen.insert(top);
      tops.append(top);
    }
  }
  const bool retire = s && qint64(tops.size()) * s->items().size() > kRetireWorkThreshold;
  const auto* canvasNotifier = qobject_cast<const DovDocCanvasNotifier*>(m_notifier.data());
  bool removed = false;
  {
    const QSignalBlocker quiet(s);
    const QScopedValueRollback<bool> held(m_selectionReportHeld, retire);
    for (const QPointer<DovTopLevelGraphicsItem>& top : std::as_const(tops)) {
      if (!top)
        continue;
      // An object that may come back exactly keeps its item, hidden: its
      // return shows it again instead of building it anew, and neither pays
      // the index-free scene's shift of its item list for each of the
      // item's parts. So does its tool bar.
      const DovObjectID topId = top->objectId();
      // Only a shown item is kept: showing it again is all its return needs
      // (one hidden in a collapsed bookmark is built anew).
      if (canvasNotifier && canvasNotifier->mayKeepItem(topId) && !m_keptItems.contains(topId) &&
          top->isVisible()) {
        hideToolBarOf(topId);
        withdrawItem(top, seen);
        m_keptItems.insert(topId, top.data());
        removed = true;
        continue;
      }
      removePopupToolBar(top);
      if (retire) {
        retireItem(top, seen);
      } else {
        delete top.data();
      }
      removed = true;
    }
  }
  if (removed && s)
    emit s->selectionChanged();
  if (retire)
    reportHeldSelection();
  else
    emit selectionChanged();
}

void DovCanvasSceneController::retireItem(DovTopLevelGraphicsItem* top,
                                          const QSet<DovTopLevelGraphicsItem*>& retiring)
{
  withdrawItem(top, retiring);
  scheduleDestruction(top);
}

void DovCanvasSceneController::scheduleDestruction(DovTopLevelGraphicsItem* top)
{
  m_retiredItems.append(top);
  if (!m_retireTimer) {
    m_retireTimer = new QTimer(this);
    m_retireTimer->setSingleShot(true);
    m_retireTimer->setInterval(0);
    connect(m_retireTimer, &QTimer::timeout, this, &DovCanvasSceneController::destroyRetiredItems);
  }
  m_retireTimer->start();
}

void DovCanvasSceneController::withdrawItem(DovTopLevelGraphicsItem* top,
                                            const QSet<DovTopLevelGraphicsItem*>& retiring)
{
  // A connection's stems are children of the ports it ends at: on a port
  // that stays they go now, while the ports are still registered; on a port
  // retired with it they are hidden with the port.
  if (auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(top->mainComponent()))
    for (DovPortCanvasItem* port : {link->fromPortItem(), link->toPortItem()})
      if (port && !retiring.contains(port->topLevelItem()))
        port->removeStem(link);
  QList<QGraphicsItem*> subtree{top};
  for (qsizetype i = 0; i < subtree.size(); ++i)
    subtree += subtree.at(i)->childItems();
  {
    // Hidden, the item is out of painting, hit tests and the selection. Its
    // parts stay quiet meanwhile: their visibility reports would lay out a
    // node that is going.
    std::vector<QSignalBlocker> quiet;
    quiet.reserve(size_t(subtree.size()));
    for (QGraphicsItem* item : std::as_const(subtree))
      if (QGraphicsObject* object = item->toGraphicsObject())
        quiet.emplace_back(object);
    top->setVisible(false);
  }
  for (QGraphicsItem* item : std::as_const(subtree))
    if (auto* component = dynamic_cast<DovComponentGraphicsItem*>(item))
      unregisterItem(component);
  if (m_scene)
    m_scene->removeTopLevelItem(top);
  markRetiredItem(top, true);
}

void DovCanvasSceneController::reviveItem(DovTopLevelGraphicsItem* top)
{
  markRetiredItem(top, false);
  QList<QGraphicsItem*> subtree{top};
  for (qsizetype i = 0; i < subtree.size(); ++i)
    subtree += subtree.at(i)->childItems();
  for (QGraphicsItem* item : std::as_const(subtree))
    if (auto* component = dynamic_cast<DovComponentGraphicsItem*>(item))
      registerItem(component);
  if (m_scene)
    m_scene->addTopLevelItem(top);
  // Quiet as when it was hidden: its parts' visibility reports would lay out
  // a node that is as it was.
  std::vector<QSignalBlocker> quiet;
  quiet.reserve(size_t(subtree.size()));
  for (QGraphicsItem* item : std::as_const(subtree))
    if (QGraphicsObject* object = item->toGraphicsObject())
      quiet.emplace_back(object);
  top->setVisible(true);
  emit topLevelItemMade(top->objectId());
}

QList<qulonglong> DovCanvasSceneController::reviveKeptItems(const QList<qulonglong>& ids)
{
  const auto* canvasNotifier = qobject_cast<const DovDocCanvasNotifier*>(m_notifier.data());
  QList<qulonglong> rest;
  QList<DovLinkComponentGraphicsItem*> links;
  for (qulonglong id : ids) {
    DovTopLevelGraphicsItem* kept = m_keptItems.take(id).data();
    if (!kept) {
      rest.append(id);
      continue;
    }
    // Only the return of the objects as they went takes the item; anything
    // else builds one anew.
    if (canvasNotifier && canvasNotifier->returnsKeptItem(id) && !m_itemRegistry.contains(id) &&
        !m_pendingItems.contains(id) && m_notifier->isObjectDisplayed(id)) {
      reviveItem(kept);
      if (auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(kept->mainComponent()))
        links.append(link);
    } else {
      scheduleDestruction(kept);
      rest.append(id);
    }
  }
  // A connection's stems on the ports that stayed went with it; the ports
  // are all back now.
  for (DovLinkComponentGraphicsItem* link : std::as_const(links))
    link->reattachToPorts();
  return rest;
}

void DovCanvasSceneController::releaseKeptItems(const QList<qulonglong>& ids)
{
  for (qulonglong id : ids)
    if (DovTopLevelGraphicsItem* kept = m_keptItems.take(id).data())
      spareOrDestroy(kept);
}

namespace {

// A connection item made of its line alone (and the line's selection
// outline): what takeConnection makes new again. A count label, a
// breakpoint glyph or any other part is not taken along.
bool isPlainConnectionItem(DovTopLevelGraphicsItem* top)
{
  auto* link = qobject_cast<DovLinkComponentGraphicsItem*>(top->mainComponent());
  if (!link || link->metaObject() != &DovLinkComponentGraphicsItem::staticMetaObject ||
      link->featureCountItem() || top->components().size() != 1)
    return false;
  DovComponentContainerItem* container = top->componentContainer();
  const QList<QGraphicsItem*> topChildren = top->childItems();
  if (!container || topChildren.size() != 1 || topChildren.first() != container)
    return false;
  const QList<QGraphicsItem*> containerChildren = container->childItems();
  if (containerChildren.size() != 1 || containerChildren.first() != link)
    return false;
  const QList<QGraphicsItem*> linkChildren = link->childItems();
  return std::all_of(linkChildren.cbegin(), linkChildren.cend(), [](QGraphicsItem* child) {
    return dynamic_cast<DovLinkHighlightItem*>(child) && child->childItems().isEmpty();
  });
}

} // namespace

void DovCanvasSceneController::spareOrDestroy(DovTopLevelGraphicsItem* top)
{
  // A few: the connections of one small edit and its undo.
  constexpr qsizetype kSpareConnections = 4;
  m_spareConnections.removeAll(nullptr);
  if (m_scene && top->scene() == m_scene && m_spareConnections.size() < kSpareConnections &&
      !m_spareConnections.contains(top) && isPlainConnectionItem(top)) {
    m_spareConnections.append(top);
    return;
  }
  scheduleDestruction(top);
}

void DovCanvasSceneController::discardSpareConnections()
{
  const QList<QPointer<DovTopLevelGraphicsItem>> spares = std::exchange(m_spareConnections, {});
  for (const QPointer<DovTopLevelGraphicsItem>& spare : spares)
    if (spare)
      scheduleDestruction(spare);
}

bool DovCanvasSceneController::takeSpareConnection(DovObjectID id)
{
  DovTopLevelGraphicsItem* top = nullptr;
  while (!top && !m_spareConnections.isEmpty())
    top = m_spareConnections.takeLast().data();
  if (!top)
    return false;
  if (top->scene() != m_scene || !isPlainConnectionItem(top)) {
    scheduleDestruction(top);
    return false;
  }
  auto* link = static_cast<DovLinkComponentGraphicsItem*>(top->mainComponent());
  {
    // Quiet while it forgets: its reports would name the former connection.
    const QSignalBlocker quietTop(top);
    const QSignalBlocker quietLink(link);
    top->forgetFormerObject();
    link->takeConnection(id);
  }
  markRetiredItem(top, false);
  m_scene->addTopLevelItem(top);
  // Built while hidden (the build shows it at its end), so no change of its
  // stacking places it meanwhile; then out of its former tile and placed
  // again, it comes last among the items of its z value, as a new item does.
  top->objectModified(DovObjProps::ModBuildAll);
  top->setParentItem(nullptr);
  m_scene->placeItem(top);
  emit topLevelItemMade(id);
  return true;
}

void DovCanvasSceneController::destroyRetiredItems()
{
  QElapsedTimer clock;
  clock.start();
  while (!m_retiredItems.isEmpty() && clock.elapsed() < kRetireSliceMilliseconds)
    delete m_retiredItems.takeLast().data();
  if (!m_retiredItems.isEmpty())
    m_retireTimer->start();
}

void DovCanvasSceneController::changeSelection(const std::function<void()>& change)
{
  DovGraphicsScene* s = scene();
  const QList<QGraphicsItem*> listBefore = s->selectedItems();
  const QSet<QGraphicsItem*> before(listBefore.cbegin(), listBefore.cend());
  // A gesture or a batch that holds the reports already reports itself.
  const bool heldAlready = isMousePressed();
  {
    const QSignalBlocker quiet(s);
    const QScopedValueRollback<bool> held(m_selectionReportHeld, true);
    change();
  }
  const QList<QGraphicsItem*> listAfter = s->selectedItems();
  if (QSet<QGraphicsItem*>(listAfter.cbegin(), listAfter.cend()) == before)
    return;
  emit s->selectionChanged();
  if (!heldAlready)
    reportHeldSelection();
}

void DovCanvasSceneController::changeSelection(QGraphicsScene* scene, const std::function<void()>& change)
{
  auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene);
  auto* controller =
      canvasScene ? dynamic_cast<DovCanvasSceneController*>(canvasScene->itemDelegate()) : nullptr;
  if (controller && controller->m_scene == canvasScene)
    controller->changeSelection(change);
  else if (scene)
    change();
}

void DovCanvasSceneController::reportHeldSelection()
{
  // What each item would have reported, once: the single selected node
  // shows its tool bar, every other pop-up tool bar goes.
  const QList<QGraphicsItem*> selected = m_scene ? m_scene->selectedItems() : QList<QGraphicsItem*>();
  auto* only = selected.size() == 1 ? dynamic_cast<DovTopLevelGraphicsItem*>(selected.first()) : nullptr;
  const DovObjectID onlyId = only && only->objectInfo() ? only->objectInfo()->objectId() : 0;
  const QList<DovObjectID> withToolBars = m_popupToolBars.keys();
  for (DovObjectID id : withToolBars)
    if (!only || id != onlyId)
      hideToolBarOf(id);
  if (only)
    only->onSelectionChanged();
  else
    emit selectionChanged();
}

void DovCanvasSceneController::modifySceneItems(const DovDocAppNotifier::ModificationSet& modifications)
{
  QHash<DovTopLevelGraphicsItem*, int> pending;
  // Guarded: removing one item may take another one with it.
  QList<QPointer<DovTopLevelGraphicsItem>> pendingOrder;
  QList<DovObjectID> toAdd;
  const auto* canvasNotifier = qobject_cast<const DovDocCanvasNotifier*>(m_notifier.data());
  for (auto it = modifications.cbegin(); it != modifications.cend(); ++it) {
    const DovObjectID id = it.key();
    const int flags = int(it.value());
    int topFlags = flags & kTopLevelFlags;
    // A top-level node shown or hidden without a change of its own (its
    // bookmark collapsed or opened) is shown or hidden by its top-level item.
    // A connection draws its own hidden state (its count label keeps a fill).
    if ((flags & DovObjProps::ModVisibility) && DovObject::TopLevelIDPart(id) == id) {
      DovDoc* doc = document();
      if (!dynamic_cast<DovLink*>(doc ? doc->objectWithID(id) : nullptr))
        topFlags |= DovObjProps::ModVisibility;
    }
    // An object whose item waits for its slice is made later from its
    // properties of then: nothing to change now.
    if (!m_pendingItems.isEmpty() && m_pendingItems.contains(DovObject::TopLevelIDPart(id)))
      continue;
    DovGraphicsItem* item = itemForObject(id);
    // A row shown or hidden inside a node (its attributes folding with it)
    // changes the node's layout: the node arranges its components again.
    if ((flags & DovObjProps::ModVisibility) && DovObject::TopLevelIDPart(id) != id)
      topFlags |= DovObjProps::ModResized;
    if (!item) {
      if (topFlags != 0 && DovObject::TopLevelIDPart(id) == id)
        toAdd.append(id);
      continue;
    }
    // A count payload names every connection the engine passed: one out of
    // sight takes its new count when a view is about to show it.
    if (flags == DovObjProps::ModGeneral && canvasNotifier && canvasNotifier->isCountOnlyChange(id))
      if (auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(item); link && link->deferCountChange())
        continue;
    const int otherFlags = flags & ~kTopLevelFlags;
    constexpr int kSharedFlags =
        DovObjProps::ModGeneral | DovObjProps::ModDecoration | DovObjProps::ModToolBar;
    DovTopLevelGraphicsItem* top = item->topLevelItem();
    if (otherFlags != 0) {
      // The top-level item hands its change to its main component: a main
      // component (a connection's line) whose flags all go there takes the
      // change once, not twice.
      if ((otherFlags & ~kSharedFlags) != 0 || !top || top->mainComponent() != item)
        item->objectModified(otherFlags);
      topFlags |= flags & kSharedFlags;
    }
    if (topFlags == 0)
      continue;
    if (!top)
      continue;
    if (!pending.contains(top))
      pendingOrder.append(top);
    pending[top] |= topFlags;
  }

  for (const QPointer<DovTopLevelGraphicsItem>& top : pendingOrder) {
    if (!top)
      continue;
    DovObjProps* info = top->objectInfo();
    const DovObjectID topId = info ? info->objectId() : top->objectId();
    if (!m_notifier || (!m_notifier->isObjectDisplayed(topId) && !keepsHiddenItem(document(), topId)))
      removeItemsFromScene({topId});
    else
      top->objectModified(pending.value(top.data()));
  }

  for (DovObjectID id : toAdd)
    addItemForObject(id);
}

void DovCanvasSceneController::updateSelection(const DovDocCanvasNotifier::SelectionSet& selection)
{
  DovGraphicsScene* s = scene();
  QGraphicsItem* leftmost = nullptr;
  QGraphicsItem* rightmost = nullptr;
  QGraphicsItem* topmost = nullptr;
  QGraphicsItem* bottommost = nullptr;
  // The new selection is reported once, not once for each item (an undo
  // may select thousands).
  std::optional<QSignalBlocker> quiet(std::in_place, s);
  // Each item would report its own change and read the whole selection
  // (quadratic when an undo selects thousands): the batch reports once.
  std::optional<QScopedValueRollback<bool>> held(std::in_place, m_selectionReportHeld, true);
  const QScopedValueRollback<bool> applying(m_applyingSelection, true);
  m_selectOnArrival.clear();
  // Making thousands of items at once would hold the window for seconds:
  // those still waiting for their slices are selected as they come.
  qsizetype waiting = 0;
  if (!m_pendingItems.isEmpty())
    for (auto it = selection.cbegin(); it != selection.cend() && waiting <= kLongestSelectionMadeAtOnce; ++it)
      waiting += m_pendingItems.contains(DovObject::TopLevelIDPart(it.key())) ? 1 : 0;
  const bool deferWaiting = waiting > kLongestSelectionMadeAtOnce;
  s->clearSelection();
  for (auto it = selection.cbegin(); it != selection.cend(); ++it) {
    if (deferWaiting && m_pendingItems.contains(DovObject::TopLevelIDPart(it.key()))) {
      m_selectOnArrival.insert(it.key(), it.value());
      continue;
    }
    DovGraphicsItem* item = itemForObject(it.key());
    if (!item)
      continue;
    DovGraphicsItem* entryItem = item;
    if (!(item->flags() & QGraphicsItem::ItemIsSelectable) && item->topLevelItem())
      entryItem = item->topLevelItem();
    entryItem->setSelected(true);
    if (auto* component = dynamic_cast<DovComponentGraphicsItem*>(entryItem))
      component->setHighlight(true, it.value());

    const QPointF p = entryItem->scenePos();
    if (!leftmost) {
      leftmost = rightmost = topmost = bottommost = entryItem;
      continue;
    }
    if (p.x() < leftmost->scenePos().x())
      leftmost = entryItem;
    if (p.x() > rightmost->scenePos().x())
      rightmost = entryItem;
    if (p.y() < topmost->scenePos().y())
      topmost = entryItem;
    if (p.y() > bottommost->scenePos().y())
      bottommost = entryItem;
  }
  held.reset();
  quiet.reset();
  emit s->selectionChanged();
  reportHeldSelection();
  if (!leftmost)
    return;

  auto idOf = [](QGraphicsItem* item) { return static_cast<DovGraphicsItem*>(item)->objectId(); };
  if (m_canvas) {
    m_canvas->scrollToObject(idOf(bottommost), false);
    if (rightmost != bottommost)
      m_canvas->scrollToObject(idOf(rightmost), false);
    m_canvas->scrollToObject(idOf(leftmost), false);
    if (topmost != leftmost)
      m_canvas->scrollToObject(idOf(topmost), false);
  }
  if (!topmost->focusItem())
    if (DovGraphicsItem* main = static_cast<DovGraphicsItem*>(topmost)->mainComponent())
      main->setFocus(Qt::OtherFocusReason);
}

void DovCanvasSceneController::setProgramEnding(bool ending) { s_programEnding = ending; }

void DovCanvasSceneController::leaveSceneAtExit()
{
  detachScene();
  m_leftAtExit = true;
  controllersLeftAtExit().append(this);
}

void DovCanvasSceneController::detachScene()
{
  // Pop-up tool bars hold widgets of their own: they go now.
  for (const auto* toolBars : {&m_popupToolBars, &m_hiddenToolBars})
    for (const QPointer<QGraphicsProxyWidget>& toolBar : *toolBars)
      delete toolBar.data();
  m_popupToolBars.clear();
  m_hiddenToolBars.clear();
  if (m_blankHint && m_blankHint->scene() == m_scene)
    m_scene->removeItem(m_blankHint);
  DovCommentGraphicsItem::releaseSceneFilters(m_scene);
  // No view paints it and no theme change reaches it any more; its items
  // keep this controller as their delegate, so the controller stays too.
  const QList<QGraphicsView*> views = m_scene->views();
  for (QGraphicsView* view : views)
    view->setScene(nullptr);
  m_scene->blockSignals(true);
  disconnect(m_theme, nullptr, this, nullptr);
  if (m_retireTimer)
    m_retireTimer->stop();
  setParent(nullptr);
  m_canvas = nullptr;
  m_toolBarBuilder.canvas = nullptr;
}

int DovCanvasSceneController::scenesBeingDestroyed() { return int(scenesInDestruction().size()); }

void DovCanvasSceneController::finishDestroyingScenes()
{
  const QList<DovCanvasSceneController*> destroying = scenesInDestruction();
  scenesInDestruction().clear();
  for (DovCanvasSceneController* controller : destroying) {
    controller->m_leftItems.clear();
    delete controller;
  }
}

void DovCanvasSceneController::destroySceneInSlices()
{
  detachScene();
  m_destroyingScene = true;
  scenesInDestruction().append(this);
  // Nothing is looked up in the scene any more, and its last item leaving
  // must not put the hint back.
  m_clearing = true;
  m_itemRegistry.clear();
  m_retiredItems.clear();
  m_keptItems.clear();
  m_spareConnections.clear();
  // The content items go one by one: nodes, connections, bookmarks and
  // annotations, whether under a tile or at top level; the tiles and what
  // else is left (retired and kept items among it) go with the scene after
  // the last slice. Without an index Qt removes each leaving item from one
  // array sorted by address, which costs the entries behind it; Qt's BSP
  // index forgets an item of a destroyed subtree in constant time, and with
  // a depth of one it files only the tiles and the items at top level
  // (their children lie inside a tile or container that contains its
  // children).
  const QSet<DovTopLevelGraphicsItem*>& tops = m_scene->topLevelItemSet();
  m_leftItems.reserve(tops.size());
  for (DovTopLevelGraphicsItem* top : tops)
    m_leftItems.append(top);
  m_scene->freezeTiles();
  m_scene->setItemIndexMethod(QGraphicsScene::BspTreeIndex);
  m_scene->setBspTreeDepth(1);
  // Builds the index now: items not yet filed are forgotten by a search of
  // a list of their own.
  m_scene->items(QRectF(0, 0, 1, 1));
  // Views and theme are gone; a repaint of the whole scene is due, so Qt
  // works out no leaving item's area.
  m_scene->update();
  m_leftItemsTimer = new QTimer(this);
  m_leftItemsTimer->setSingleShot(true);
  m_leftItemsTimer->setInterval(0);
  connect(m_leftItemsTimer, &QTimer::timeout, this, &DovCanvasSceneController::destroyLeftItems);
  m_leftItemsTimer->start();
}

void DovCanvasSceneController::destroyLeftItems()
{
  QElapsedTimer clock;
  clock.start();
  while (!m_leftItems.isEmpty() && clock.elapsed() < kRetireSliceMilliseconds)
    delete m_leftItems.takeLast().data();
  if (!m_leftItems.isEmpty()) {
    m_leftItemsTimer->start();
    return;
  }
  scenesInDestruction().removeOne(this);
  // The destructor deletes the scene with the tiles and what else is left.
  deleteLater();
}

void DovCanvasSceneController::clearScene()
{
  cancelLoading();
  if (!m_scene)
    return;
  if (s_programEnding && !m_leftAtExit && m_itemRegistry.size() > kLeaveAtExitThreshold) {
    leaveSceneAtExit();
    return;
  }
  if (m_canvasEnding && !outlivesCanvas() && m_scene->items().size() > kDestroyInSlicesItems) {
    destroySceneInSlices();
    return;
  }
  if (outlivesCanvas())
    return;
  if (m_blankHint && m_blankHint->scene() == m_scene)
    m_scene->removeItem(m_blankHint);
  // The scene deletes every item, the pop-up tool bars among them: forget
  // them so that no record points at a deleted tool bar.
  for (const auto* toolBars : {&m_popupToolBars, &m_hiddenToolBars})
    for (const QPointer<QGraphicsProxyWidget>& toolBar : *toolBars)
      if (toolBar && toolBar->scene() != m_scene)
        toolBar->deleteLater();
  m_popupToolBars.clear();
  m_hiddenToolBars.clear();
  m_clearing = true;
  // The scene deletes the retired, kept and spare items with the rest.
  m_retiredItems.clear();
  m_keptItems.clear();
  m_spareConnections.clear();
  DovCommentGraphicsItem::releaseSceneFilters(m_scene);
  // The whole scene is due for a repaint: marked so first, the scene skips
  // working out each leaving item's own area in every view.
  m_scene->update();
  // Each selected item the scene deletes would report a change of its own,
  // and every listener would read what is left of the selection again
  // (quadratic in the selected items): the listeners hear of the empty
  // selection once, when the items have gone.
  const bool hadSelection = !m_scene->selectedItems().isEmpty();
  {
    const QSignalBlocker quiet(hadSelection ? m_scene.data() : nullptr);
    m_scene->clear();
  }
  m_clearing = false;
  m_scene->resetSceneRect();
  if (hadSelection)
    emit m_scene->selectionChanged();
}

void DovCanvasSceneController::onThemeChanged()
{
  if (!m_scene)
    return;
  // Kept and spare items and hidden tool bars were made in the former theme.
  releaseKeptItems(m_keptItems.keys());
  discardSpareConnections();
  for (const QPointer<QGraphicsProxyWidget>& toolBar : std::as_const(m_hiddenToolBars))
    discardToolBar(toolBar);
  m_hiddenToolBars.clear();
  m_scene->invalidate(QRectF(), QGraphicsScene::AllLayers);
  m_scene->setBackgroundBrush(QBrush(m_theme->canvasColor(), Qt::SolidPattern));
  // Throw away cached pictures so SVG items draw in the new theme.
  for (QGraphicsItem* item : m_scene->items()) {
    if (item->type() == kSvgItemType) {
      const QGraphicsItem::CacheMode mode = item->cacheMode();
      item->setCacheMode(QGraphicsItem::NoCache);
      item->setCacheMode(mode);
    }
  }
}

// ---- Item registry ---------------------------------------------------------

DovGraphicsItem* DovCanvasSceneController::itemForObject(DovObjectID id)
{
  if (DovGraphicsItem* item = m_itemRegistry.value(id, nullptr))
    return item;
  // Asked for before the objects of a large document were taken: they are
  // taken now.
  if (m_bindPending)
    bindPendingObjects();
  // An object still waiting for its slice is made now.
  if (!m_pendingItems.isEmpty()) {
    const DovObjectID top = DovObject::TopLevelIDPart(id);
    if (m_pendingItems.remove(top)) {
      addItemForObject(top);
      if (!m_selectOnArrival.isEmpty())
        selectArrivedItems({top});
      return m_itemRegistry.value(id, nullptr);
    }
  }
  // A hidden feature type of a node made in a large load is made when asked for.
  if (DovTopLevelGraphicsItem* top = holderOfShelved(id)) {
    top->componentContainer()->ensureShelvedComponents();
    return m_itemRegistry.value(id, nullptr);
  }
  return nullptr;
}

DovTopLevelGraphicsItem* DovCanvasSceneController::holderOfShelved(DovObjectID id) const
{
  DovGraphicsItem* owner = m_itemRegistry.value(DovObject::TopLevelIDPart(id), nullptr);
  DovTopLevelGraphicsItem* top = owner ? owner->topLevelItem() : nullptr;
  DovComponentContainerItem* container = top ? top->componentContainer() : nullptr;
  return container && container->holdsShelvedComponent(id) ? top : nullptr;
}

DovGraphicsItem* DovCanvasSceneController::selectableItemForObject(DovObjectID id)
{
  DovGraphicsItem* item = itemForObject(id);
  if (item && !(item->flags() & QGraphicsItem::ItemIsSelectable) && item->topLevelItem())
    return item->topLevelItem();
  return item;
}

void DovCanvasSceneController::registerItem(DovGraphicsItem* item)
{
  if (!item)
    return;
  if (m_blankHint && m_itemRegistry.isEmpty())
    m_blankHint->hideHint();
  m_itemRegistry.insert(item->objectId(), item);
}

void DovCanvasSceneController::unregisterItem(DovGraphicsItem* item)
{
  if (!item)
    return;
  // A retired item left the registry when it was retired; by the time it is
  // destroyed its id may name the item made for the object's return.
  const auto it = m_itemRegistry.find(item->objectId());
  if (it == m_itemRegistry.end() || it.value() != item)
    return;
  m_itemRegistry.erase(it);
  if (m_blankHint && m_itemRegistry.isEmpty() && !m_clearing) {
    if (m_scene && m_blankHint->scene() != m_scene) {
      m_scene->addItem(m_blankHint);
      m_blankHint->reposition();
    }
    m_blankHint->showHint();
  }
}

// ---- Answers to the items --------------------------------------------------

bool DovCanvasSceneController::fetchObjectInfo(DovObjectID id, DovCanvasObjectInfo*& info)
{
  if (!m_notifier) {
    delete info;
    info = nullptr;
    return false;
  }
  if (!info) {
    info = new DovCanvasObjectInfo;
    if (isLoading())
      m_fetchedWhileLoading.append(DovObject::TopLevelIDPart(id));
  }
  if (m_notifier->forwardToObject(id, info))
    return true;
  // Never leave a record behind whose properties were not filled.
  delete info;
  info = nullptr;
  return false;
}

QList<DovObjectID> DovCanvasSceneController::objectAndChildIDs(DovObjectID id)
{
  if (id == 0 || !m_notifier)
    return {};
  return m_notifier->objectAndChildIDs(id);
}

int DovCanvasSceneController::objectType(DovObjectID id)
{
  if (id == 0 || !m_notifier)
    return 0;
  return m_notifier->objectType(id);
}

QMenu* DovCanvasSceneController::createContextMenu(DovGraphicsItem* item, const QPointF& scenePos)
{
  if (!m_menuCreator)
    return nullptr;
  if (!item)
    return m_menuCreator->createCanvasMenu(scenePos);
  // The clicked item joins the selection; the menu is for the clicked
  // object first, then the other selected objects.
  QList<DovGraphicsItem*> others;
  if (m_scene)
    for (QGraphicsItem* selected : m_scene->selectedItems())
      if (auto* dovItem = dynamic_cast<DovGraphicsItem*>(selected))
        if (DovGraphicsItem* main = dovItem->mainComponent(); main && !others.contains(main))
          others.append(main);
  item->setSelected(true);
  if (DovTopLevelGraphicsItem* top = item->topLevelItem())
    top->setSelected(true);
  others.removeAll(item->mainComponent());
  QList<DovGraphicsItem*> items{item};
  if (!others.isEmpty())
    items = QList<DovGraphicsItem*>{item->mainComponent()} + others;
  return m_menuCreator->createContextMenu(items, scenePos);
}

QGraphicsProxyWidget* DovCanvasSceneController::popupToolBarFor(DovGraphicsItem* item)
{
  if (!item || !item->objectInfo())
    return nullptr;
  return m_popupToolBars.value(item->objectInfo()->objectId()).data();
}

QGraphicsProxyWidget* DovCanvasSceneController::createPopupToolBar(DovGraphicsItem* item)
{
  if (!item || !item->objectInfo())
    return nullptr;
  if (QGraphicsProxyWidget* existing = popupToolBarFor(item))
    return existing;
  const DovObjectID id = item->objectInfo()->objectId();
  // A hidden one serves again when it was built for this very item and the
  // canvas still offers tool bars; its entries refresh as it shows.
  if (QGraphicsProxyWidget* hidden = m_hiddenToolBars.take(id).data()) {
    auto* bar = dynamic_cast<DovGraphicsToolbarProxy*>(hidden);
    if (bar && bar->target() == item && !(m_canvas && m_canvas->isLocked())) {
      markRetiredItem(bar, false);
      m_popupToolBars.insert(id, bar);
      // The object may have changed while the bar was hidden (an undo, a
      // collapse): every entry reads its state again.
      const QList<QAction*> entries = bar->actions();
      for (QAction* entry : entries)
        if (auto* updatable = qobject_cast<IVEXUpdatableAction*>(entry))
          updatable->updateState();
      return bar;
    }
    discardToolBar(hidden);
  }
  trimHiddenToolBars();
  DovGraphicsToolbarProxy* toolBar = DovGraphicsToolbarProxy::buildForSelection(m_toolBarBuilder, item);
  m_popupToolBars.insert(id, toolBar);
  if (toolBar)
    scene()->addItem(toolBar);
  return toolBar;
}

void DovCanvasSceneController::removePopupToolBar(DovGraphicsItem* item)
{
  // Without tool bars nothing to look up: the record of a removed object is
  // fetched in vain (a large delete asks for each of its items).
  if (!item || (m_popupToolBars.isEmpty() && m_hiddenToolBars.isEmpty()) || !item->objectInfo())
    return;
  const DovObjectID id = item->objectInfo()->objectId();
  for (auto* toolBars : {&m_popupToolBars, &m_hiddenToolBars}) {
    auto it = toolBars->find(id);
    if (it == toolBars->end())
      continue;
    discardToolBar(it.value());
    toolBars->erase(it);
  }
}

void DovCanvasSceneController::hidePopupToolBar(DovGraphicsItem* item)
{
  if (item && !m_popupToolBars.isEmpty() && item->objectInfo())
    hideToolBarOf(item->objectInfo()->objectId());
}

namespace {
void repaintToolBarArea(QGraphicsProxyWidget* toolBar)
{
  // A bar that goes leaves its picture behind unless its area is painted
  // again: hiding a proxy does not reach a view whose scene skips retired
  // items, and removal asks for no repaint at all.
  if (!toolBar->isVisible())
    return;
  const QRectF area = toolBar->sceneBoundingRect();
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(toolBar->scene()))
    canvasScene->repaintLeftArea(area);
  else if (toolBar->scene())
    toolBar->scene()->update(area);
}
} // namespace

void DovCanvasSceneController::discardToolBar(QGraphicsProxyWidget* toolBar)
{
  if (!toolBar)
    return;
  repaintToolBarArea(toolBar);
  if (toolBar->scene())
    toolBar->scene()->removeItem(toolBar);
  toolBar->deleteLater();
  toolBar->hide();
}

void DovCanvasSceneController::hideToolBarOf(DovObjectID id)
{
  QGraphicsProxyWidget* toolBar = m_popupToolBars.take(id).data();
  if (!toolBar)
    return;
  repaintToolBarArea(toolBar);
  toolBar->hide();
  // Out of the content's bounds, as one that went would be.
  markRetiredItem(toolBar, true);
  if (QGraphicsProxyWidget* earlier = m_hiddenToolBars.value(id).data(); earlier && earlier != toolBar)
    discardToolBar(earlier);
  m_hiddenToolBars.insert(id, toolBar);
}

void DovCanvasSceneController::trimHiddenToolBars()
{
  // A few are kept (the objects last selected, a deleted one for its undo):
  // each holds a widget of its own.
  constexpr qsizetype kKeptToolBars = 8;
  for (auto it = m_hiddenToolBars.begin(); it != m_hiddenToolBars.end();) {
    auto* bar = dynamic_cast<DovGraphicsToolbarProxy*>(it.value().data());
    if (bar && bar->target()) {
      ++it;
      continue;
    }
    discardToolBar(it.value());
    it = m_hiddenToolBars.erase(it);
  }
  while (m_hiddenToolBars.size() > kKeptToolBars) {
    discardToolBar(m_hiddenToolBars.begin().value());
    m_hiddenToolBars.erase(m_hiddenToolBars.begin());
  }
}

void DovCanvasSceneController::showPopupActions(const QList<QAction*>& actions)
{
  if (!m_scene)
    return;
  auto* focus = dynamic_cast<DovGraphicsItem*>(m_scene->focusItem());
  if (!focus || !focus->topLevelItem())
    return;
  DovTopLevelGraphicsItem* top = focus->topLevelItem();
  removePopupToolBar(top);
  auto* toolBar = dynamic_cast<DovGraphicsToolbarProxy*>(createPopupToolBar(top));
  if (!toolBar)
    return;
  toolBar->addSeparator();
  // The entries live as long as the tool bar that shows them.
  for (QAction* action : actions) {
    action->setParent(toolBar);
    toolBar->addAction(action);
  }
  top->showPopupToolbar();
}

QMenu* DovCanvasSceneController::featureCacheMenu(DovGraphicsItem* item)
{
  return m_menuCreator ? m_menuCreator->createFeatureCacheMenu(item) : nullptr;
}

QMenu* DovCanvasSceneController::cacheButtonMenu(DovGraphicsItem* item)
{
  return m_menuCreator ? m_menuCreator->createCachePopupMenu(item) : nullptr;
}

void DovCanvasSceneController::visualizeCaches(DovObjectID id)
{
  DovMainWindow* window = DovApp::mainWindow();
  if (DovVisualizerManager* manager = window ? window->visualizerManager() : nullptr)
    manager->visualizeAssociatedCaches(DovObjectIDList{id}, true);
}

bool DovCanvasSceneController::editProperties(DovGraphicsItem* item)
{
  if (!item)
    return false;
  EditPropertiesAction action(canvas(), item->objectInfo(), nullptr);
  if (!action.isVisible())
    return false;
  action.onTriggered();
  return true;
}

void DovCanvasSceneController::connectObjects(DovGraphicsItem* first, DovGraphicsItem* second)
{
  if (!first || !second || !m_canvas || m_canvas->isLocked())
    return;
  DovObjProps* firstInfo = first->objectInfo();
  DovObjProps* secondInfo = second->objectInfo();
  if (!firstInfo || !secondInfo)
    return;
  // A conditionally drawn connection is no target.
  if (secondInfo->objectType() == DovObjProps::FeatureLink &&
      secondInfo->property(DovObjProps::PropHiddenLink).toBool())
    return;
  // Triggered whatever the action's enabled state; it makes one quick
  // connect for two ports, an automatic insertion for anything else.
  ConnectObjectsAction action(m_canvas, firstInfo, secondInfo, nullptr);
  action.onTriggered();
}

void DovCanvasSceneController::insertLinkVertex(DovGraphicsItem* link, int index, const QPointF& position)
{
  if (!link || !m_canvas || m_canvas->isLocked())
    return;
  // The item hands the point over in document coordinates.
  LinkAddPointAction action(m_canvas, link->objectId(), index, position, nullptr);
  action.onTriggered();
}

void DovCanvasSceneController::objectSelectionChanged(DovGraphicsItem* item, bool selected)
{
  // The navigator of the current canvas follows the object selected here
  // (it ignores the request while the user works in it).
  if (item && selected && m_canvas && DovApp::instance()) {
    DovMainWindow* window = DovApp::mainWindow();
    DovNavigatorView* navigator = window ? window->navigatorView() : nullptr;
    DovSuperDocView* view = window ? window->currentSuperDocView() : nullptr;
    // A node's help follows the selection into the help pane (the help
    // viewer itself opens on F1 only).
    DovDoc* doc = document();
    const DovObject* object = doc ? doc->objectWithID(item->objectId()) : nullptr;
    const int kind = object ? int(object->objectType()) : 0;
    if (window && kind != 0 && (kind & ~0x7d) == 0)
      window->showTransformerHelp(m_canvas->helpKeywordFor(item->objectId()), false);
    if (navigator && view && view->currentCanvas() == m_canvas)
      navigator->selectObjectId(item->objectId());
  }
  emit selectionChanged();
}

void DovCanvasSceneController::reconnectLink(DovGraphicsItem* link, DovObjectID portId)
{
  DovDoc* doc = document();
  if (!link || !doc || m_canvas->isLocked() || !doc->linkWithID(link->objectId()))
    return;
  if (!dynamic_cast<DovFeatLink*>(doc->linkWithID(link->objectId()))) {
    showStatusMessage(tr("An attribute connection cannot be moved to another attribute: connect the "
                         "attributes anew."),
                      false);
    return;
  }
  auto* op = new LinkReconnectOperation(doc, link->objectId(), portId);
  op->execute(tr("Reconnect Link"), false);
}

void DovCanvasSceneController::showStatusMessage(const QString& text, bool right)
{
  DovMainWindow* window = DovApp::instance() ? DovApp::mainWindow() : nullptr;
  QDovStatusBar* bar = window ? window->dovStatusBar() : nullptr;
  if (!bar)
    return;
  if (right)
    bar->setRightMessage(text);
  else
    bar->setLeftMessage(text);
}

void DovCanvasSceneController::reportObjectUpdate(DovGraphicsItem* item,
                                                  DovObjProps::Modification modification,
                                                  const QVariant& value)
{
  if (!item)
    return;
  emit objectUpdated(item->objectId(), int(modification), QVariant(value));
}

void DovCanvasSceneController::endUpdates() { emit updatesDone(); }

void DovCanvasSceneController::startUpdates() { emit updatesStarted(); }

bool DovCanvasSceneController::hasMouseGrabber() { return m_scene && m_scene->mouseGrabberItem(); }

bool DovCanvasSceneController::showHelp(DovObjectID id)
{
  QString keyword;
  if (id == DovObject::INVALID_ID) {
    keyword = QStringLiteral("dov_index");
  } else if (DovDoc* doc = document()) {
    if (doc->objectWithID(id))
      keyword = doc->helpContext(id);
  }
  QVEXHelpAssistant* assistant = QVEXHelpAssistant::instance();
  if (!assistant || !assistant->hasKeyword(keyword))
    return false;
  assistant->showHelp(keyword);
  return true;
}

bool DovCanvasSceneController::isMousePressed()
{
  // Items hold their selection reports back while this answers true: while
  // the button is down (the view reports at the release) and while a batch
  // selects or removes items (the batch reports at its end).
  return m_selectionReportHeld || (m_canvas && m_canvas->isMousePressed());
}

void DovCanvasSceneController::showNewUserDialog()
{
  DovNewUserDialog::showDialog(DovApp::instance() ? DovApp::mainWindow() : nullptr, QPoint(0, 0));
}

// ---- Connection operations -------------------------------------------------

void DovCanvasSceneController::collectPortLinkIds(const QList<DovFeatPort*>& ports, QList<DovObjectID>& ids)
{
  for (DovFeatPort* port : ports)
    if (port)
      for (DovFeatLink* link : port->connectedFeatureLinks())
        ids.append(link->id());
}

QList<DovObjectID> DovCanvasSceneController::portConnectionIds(DovObjectID portId)
{
  QList<DovObjectID> ids;
  DovDoc* doc = document();
  DovObject* object = doc ? doc->objectWithID(portId) : nullptr;
  if (!object || !kindWithin(object->objectType(), DovObjProps::PortMask))
    return ids;
  if (auto* port = dynamic_cast<DovPort*>(object))
    for (DovLink* link : port->connections())
      ids.append(link->id());
  return ids;
}

void DovCanvasSceneController::updateConnectedLinks(DovGraphicsItem* item)
{
  DovObjProps* info = item ? item->objectInfo() : nullptr;
  DovDoc* doc = document();
  if (!info || !doc)
    return;
  const int kind = info->objectType();
  QList<DovObjectID> ids;
  if (kind == DovObjProps::FeaturePort) {
    DovObject* object = doc->objectWithID(info->objectId());
    if (object && object->objectType() == DovObjProps::FeaturePort)
      collectPortLinkIds({static_cast<DovFeatPort*>(object)}, ids);
  } else if (kind & DovObjProps::NetworkNodeMask) {
    DovObject* object = doc->objectWithID(info->objectId());
    if (object && kindWithin(object->objectType(), DovObjProps::NetworkNodeMask))
      if (auto* node = dynamic_cast<DovNetworkNode*>(object)) {
        collectPortLinkIds(node->inputs(), ids);
        collectPortLinkIds(node->outputs(), ids);
      }
  }
  for (DovObjectID id : ids)
    if (DovGraphicsItem* linkItem = itemForObject(id))
      linkItem->update();
}

bool DovCanvasSceneController::isLinkEndSelected(DovGraphicsItem* link)
{
  DovObjProps* info = link ? link->objectInfo() : nullptr;
  if (!info || info->objectType() != DovObjProps::FeatureLink ||
      !info->hasProperty(DovObjProps::PropHiddenLink) ||
      !info->property(DovObjProps::PropHiddenLink).toBool())
    return false;
  DovDoc* doc = document();
  DovLink* modelLink = doc ? doc->linkWithID(info->objectId()) : nullptr;
  if (!modelLink || modelLink->objectType() != DovObjProps::FeatureLink)
    return false;
  auto* featLink = static_cast<DovFeatLink*>(modelLink);
  DovFeatPort* from = featLink->visibleFromPort();
  DovFeatPort* to = featLink->visibleToPort();
  if (!from || !to)
    return false;
  DovGraphicsItem* fromItem = itemForObject(from->id());
  DovGraphicsItem* toItem = itemForObject(to->id());
  if ((fromItem && fromItem->isSelected()) || (toItem && toItem->isSelected()))
    return true;
  if (DovNetworkNode* fromNode = from->parentNode())
    if (DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(this, fromNode->id());
        top && top->isSelected())
      return true;
  if (DovNetworkNode* toNode = to->parentNode())
    if (DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(this, toNode->id()))
      return top->isSelected();
  return false;
}

void DovCanvasSceneController::raiseRelatedTopLevel(DovTopLevelGraphicsItem* item, bool raise)
{
  if (!item)
    return;
  item->setRaiseEnabled(true);
  item->setRaised(raise);
  // A related item raised here stays in front until this path lowers it.
  if (raise)
    item->setRaiseEnabled(false);
}

void DovCanvasSceneController::raiseNodeLinks(DovNetworkNode* node, bool raise)
{
  if (!node)
    return;
  QList<DovObjectID> ids;
  collectPortLinkIds(node->inputs(), ids);
  collectPortLinkIds(node->outputs(), ids);
  for (DovObjectID id : ids) {
    DovGraphicsItem* item = itemForObject(id);
    // A connection's component; its top-level item is the one to raise.
    if (item && item->type() == DovGraphicsItem::ComponentType && item->objectInfo() &&
        item->objectInfo()->objectType() == DovObjProps::FeatureLink)
      raiseRelatedTopLevel(item->topLevelItem(), raise);
  }
}

void DovCanvasSceneController::raiseLinkEnds(DovFeatLink* link, bool raise)
{
  if (!link)
    return;
  QList<DovObjectID> ids;
  if (DovFeatPort* to = link->toPort())
    if (DovNetworkNode* node = to->parentNode())
      ids.append(node->id());
  if (DovFeatPort* from = link->fromPort())
    if (DovNetworkNode* node = from->parentNode())
      ids.append(node->id());
  for (DovObjectID id : ids) {
    DovGraphicsItem* item = itemForObject(id);
    if (item && item->type() == DovGraphicsItem::ComponentType && item->objectInfo() &&
        kindWithin(item->objectInfo()->objectType(), DovObjProps::NodeMask))
      raiseRelatedTopLevel(item->topLevelItem(), raise);
  }
}

void DovCanvasSceneController::raiseRelatedItems(DovGraphicsItem* item, bool raise)
{
  DovObjProps* info = item ? item->objectInfo() : nullptr;
  DovDoc* doc = document();
  DovObject* object = info && doc ? doc->objectWithID(info->objectId()) : nullptr;
  if (!object)
    return;
  const int kind = object->objectType();
  if (kindWithin(kind, DovObjProps::NetworkNodeMask))
    raiseNodeLinks(dynamic_cast<DovNetworkNode*>(object), raise);
  else if (kind == DovObjProps::FeatureLink)
    raiseLinkEnds(dynamic_cast<DovFeatLink*>(object), raise);
}

DovGraphicsItem* DovCanvasSceneController::findConnectTarget(const QPointF& scenePos, int portType,
                                                             int kindMask)
{
  if (!m_scene)
    return nullptr;
  const double g = m_theme->portConnectionGravity();
  const QRectF area(scenePos.x() - g / 2, scenePos.y() - g / 2, g, g);
  DovGraphicsItem* best = nullptr;
  double bestDistance = 0;
  QList<DovObjectID> toExpand;
  for (QGraphicsItem* candidate :
       m_scene->items(area, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform())) {
    auto* item = dynamic_cast<DovGraphicsItem*>(candidate);
    DovObjProps* info = item ? item->objectInfo() : nullptr;
    if (!info)
      continue;
    const int kind = info->objectType();
    if ((kind & kindMask) & (DovObjProps::FeaturePort | DovObjProps::AttributePort)) {
      if (info->property(DovObjProps::PropPortType).toInt() != portType)
        continue;
      const QPointF centre = item->sceneBoundingRect().center();
      const double distance = qAbs(scenePos.y() - centre.y()) + qAbs(scenePos.x() - centre.x());
      if (!best || distance < bestDistance) {
        best = item;
        bestDistance = distance;
      }
    } else if (kindMask == DovObjProps::AttributePort && kind == DovObjProps::FeaturePort &&
               info->property(DovObjProps::PropCollapsed).toBool()) {
      toExpand.append(info->objectId());
    }
  }
  // Dragging an attribute connection over a collapsed object opens it.
  for (DovObjectID id : toExpand) {
    const DovObjProps* info = canvas() ? canvas()->objectInfoFor(id) : nullptr;
    if (!info)
      continue;
    NodeExpandCollapseAction action(canvas(), {info}, nullptr);
    action.onTriggered();
  }
  return best;
}
