#include "dovdoccanvasnotifier.h"

#include "dovsuperdoccompoundoperation.h"
#include "linkmovepointoperation.h"
#include "objectboundingboxoperation.h"

#include "dovdoc.h"
#include "dovfeaturecountscope.h"
#include "dovobject.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"

#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTimer>
#include <QVarLengthArray>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

using Modifications = QFlags<DovObjProps::Modification>;

// Flags that a child object never keeps: they are reported on its top-level object.
constexpr int kNeverOnChild = DovObjProps::ModNeverOnChild;

void registerObjectIdName()
{
  const QByteArray name = QMetaObject::normalizedType("DovObjectID");
  const QMetaType ulonglong = QMetaType::fromType<qulonglong>();
  if (name != QByteArray(ulonglong.name()))
    QMetaType::registerNormalizedTypedef(name, ulonglong);
}

// A bend-point value: the pair itself, or whatever Qt converts to it.
std::pair<int, QPointF> readVertexMove(const QVariant& value)
{
  return value.value<std::pair<int, QPointF>>();
}

QList<QPointF> readPointList(const QVariant& value)
{
  if (value.canConvert<QList<QPointF>>())
    return value.value<QList<QPointF>>();
  QList<QPointF> points;
  if (value.canConvert<QVariantList>())
    for (const QVariant& v : value.toList())
      points.append(v.toPointF());
  return points;
}

} // namespace

DovDocCanvasNotifier::DovDocCanvasNotifier(DovDoc* document) : m_document(document)
{
  m_batchTimer = new QTimer(this);
  m_batchTimer->setSingleShot(true);
  m_batchTimer->setInterval(0);
  connect(m_batchTimer, &QTimer::timeout, this, &DovDocCanvasNotifier::endBatchUpdate);
  registerObjectIdName();

  if (m_document) {
    const QList<DovObject*> objects = m_document->getAllObjects();
    for (DovObject* object : objects) {
      if (!object)
        continue;
      if (object->parentObject()) {
        propagateToTopLevel(object, DovObjProps::ModChildren);
        onObjectModified(object, Modifications(DovObjProps::ModNewChild));
        continue;
      }
      m_topLevelObjects.insert(object->id(), object);
      startBatchTimer();
      m_pendingModified.remove(object->id());
      m_pendingAdded.insert(object->id());
    }
    // Every object listed is alive now.
    m_detachedAtClear = m_document->topLevelObjectsDetached();
  }
  // Start with every object registered and nothing pending; nobody listens yet.
  const bool blocked = blockSignals(true);
  endBatchUpdate();
  blockSignals(blocked);
}

DovDocCanvasNotifier::~DovDocCanvasNotifier() = default;

// ---- canvas side queries ---------------------------------------------------

DovObject* DovDocCanvasNotifier::registeredObject(DovObjectID id) const
{
  DovObject* object = m_topLevelObjects.value(id);
  // Objects deleted while reports were suspended (a load or restore) are
  // still listed until the document reports it was cleared: never touch them.
  if (object && m_document && m_document->objectWithID(id) != object)
    return nullptr;
  return object;
}

QList<qulonglong> DovDocCanvasNotifier::objectIDsInOrder(int /*kindMask*/)
{
  // By id, the order the objects were made in: the canvas stacks objects of
  // equal z in the order it gets them, which must not follow a hash's order
  // (it changes from run to run).
  std::vector<std::pair<DovObjectID, DovObject*>> objects;
  objects.reserve(size_t(m_topLevelObjects.size()));
  for (auto it = m_topLevelObjects.cbegin(); it != m_topLevelObjects.cend(); ++it)
    objects.emplace_back(it.key(), it.value());
  std::sort(objects.begin(), objects.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<qulonglong> result;
  result.reserve(qsizetype(objects.size()));

  // Each object's dependencies are asked for once (a connection finds the
  // nodes its ports belong to, a walk through memory that a large document
  // no longer holds in the cache) and kept for the rounds below, with only
  // the registered ones kept.
  struct Waiting
  {
    DovObjectID id;
    QVarLengthArray<DovObjectID, 2> dependencies;
  };
  std::vector<Waiting> deferred;
  // The ids of the deferred objects, in ascending order as they are taken.
  std::vector<DovObjectID> deferredIds;
  // Objects deleted while reports were suspended are never touched. When
  // every object that left the document since the list was emptied was
  // reported (the list is as a reload made it, and is then without its
  // reported removals), the look-up of each in the document, a walk
  // through memory a large document no longer holds in the cache, is
  // left out.
  const bool allAlive =
      m_document && m_detachedAtClear != ~quint64(0) &&
      m_document->topLevelObjectsDetached() - m_detachedAtClear == m_removalsReported - m_removalsAtClear;
  // The objects lie scattered in memory: each is fetched a few steps ahead.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < objects.size(); ++i) {
    if (i + kAhead < objects.size())
      __builtin_prefetch(objects[i + kAhead].second);
    const auto& [id, listed] = objects[i];
    DovObject* object = m_document && !allAlive && m_document->objectWithID(id) != listed ? nullptr : listed;
    QVarLengthArray<DovObjectID, 2> dependencies;
    if (object)
      for (DovObject* dependency : object->dependencies())
        if (dependency && m_topLevelObjects.contains(dependency->id()))
          dependencies.append(dependency->id());
    if (dependencies.isEmpty()) {
      result.append(id);
      continue;
    }
    deferredIds.push_back(id);
    deferred.push_back({id, std::move(dependencies)});
  }

  // Round by round, what no longer waits for a deferred object follows.
  while (!deferred.empty()) {
    std::vector<Waiting> waiting;
    const qsizetype before = result.size();
    for (Waiting& entry : deferred) {
      if (std::none_of(entry.dependencies.cbegin(), entry.dependencies.cend(),
                       [&deferredIds](DovObjectID other) {
                         return std::binary_search(deferredIds.cbegin(), deferredIds.cend(), other);
                       }))
        result.append(entry.id);
      else
        waiting.push_back(std::move(entry));
    }
    if (result.size() == before) {
      // A dependency cycle: what cannot be ordered goes last.
      for (const Waiting& entry : waiting)
        result.append(entry.id);
      break;
    }
    // Those still waiting keep their ascending order.
    deferredIds.clear();
    for (const Waiting& entry : waiting)
      deferredIds.push_back(entry.id);
    deferred = std::move(waiting);
  }
  return result;
}

QList<qulonglong> DovDocCanvasNotifier::objectAndChildIDs(DovObjectID id)
{
  DovObject* object = registeredObject(id);
  if (!object)
    return {};
  QList<qulonglong> ids{id};
  collectChildIDs(object, ids);
  return ids;
}

void DovDocCanvasNotifier::collectChildIDs(DovObject* object, QList<qulonglong>& ids) const
{
  const QList<DovObject*> children = object->children();
  for (DovObject* child : children) {
    if (!child || !child->isDisplayed())
      continue;
    ids.append(child->id());
    collectChildIDs(child, ids);
  }
}

int DovDocCanvasNotifier::objectType(DovObjectID id)
{
  DovObject* object = m_document ? m_document->objectWithID(id) : nullptr;
  return object ? object->objectType() : 0;
}

bool DovDocCanvasNotifier::isObjectDisplayed(DovObjectID id)
{
  DovObject* object = m_document ? m_document->objectWithID(id) : nullptr;
  return object && object->isDisplayed();
}

bool DovDocCanvasNotifier::forwardToObject(DovObjectID id, DovObjPropsSetter* setter)
{
  if (!setter || !m_document)
    return false;
  DovObject* object = m_document->objectWithID(id);
  if (!object)
    return false;
  object->writeProperties(setter);
  return true;
}

// ---- model reports -----------------------------------------------------------

void DovDocCanvasNotifier::onGraphCleared()
{
  m_topLevelObjects.clear();
  m_detachedAtClear = m_document ? m_document->topLevelObjectsDetached() : ~quint64(0);
  m_removalsAtClear = m_removalsReported;
  m_returning.clear();
  m_drawnSizes.clear();
  m_pendingAdded.clear();
  m_pendingRemoved.clear();
  m_pendingModified.clear();
  m_pendingCountOnly.clear();
  m_pendingSelection.clear();
  emit graphCleared();
}

void DovDocCanvasNotifier::onObjectAdded(DovObject* object)
{
  if (!object)
    return;
  if (object->parentObject()) {
    propagateToTopLevel(object, DovObjProps::ModChildren);
    onObjectModified(object, Modifications(DovObjProps::ModNewChild));
    return;
  }
  const DovObjectID id = object->id();
  m_topLevelObjects.insert(id, object);
  startBatchTimer();
  m_pendingModified.remove(id);
  // A removal of the same id stays pending: listeners see it removed, then added.
  m_pendingAdded.insert(id);
}

void DovDocCanvasNotifier::onObjectRemoved(DovObject* object, bool reportToParent)
{
  if (!object)
    return;
  if (!object->parentObject())
    ++m_removalsReported;
  const DovObjectID id = object->id();
  m_pendingModified.remove(id);
  m_drawnSizes.remove(id);
  if (reportToParent && object->parentObject()) {
    propagateToTopLevel(object, DovObjProps::ModChildren);
    return;
  }
  const QList<DovObject*> children = object->children();
  for (DovObject* child : children)
    onObjectRemoved(child, false);
  if (!m_topLevelObjects.contains(id))
    return;
  m_topLevelObjects.remove(id);
  startBatchTimer();
  m_pendingSelection.remove(id);
  // An add not yet delivered is cancelled: nothing is delivered for the object.
  if (!m_pendingAdded.remove(id))
    m_pendingRemoved.insert(id);
}

void DovDocCanvasNotifier::onObjectModified(DovObject* object, QFlags<DovObjProps::Modification> flags)
{
  if (!object)
    return;
  // The document resized the object itself (an edit, its undo): the size is
  // no longer the canvas's to fill.
  if (flags & DovObjProps::ModResized)
    m_drawnSizes.remove(object->id());
  const DovObjectID top = DovObject::TopLevelIDPart(object->id());
  // A pending add delivers the whole object anyway (unless a kept item that
  // has not seen the change takes it); a pending removal makes the change moot.
  if ((m_pendingAdded.contains(top) && !m_returning.contains(top)) || m_pendingRemoved.contains(top))
    return;
  if ((int(flags) & kNeverOnChild) && object->parentObject()) {
    propagateToTopLevel(object, Modifications::fromInt(int(flags) & kNeverOnChild));
    flags = Modifications::fromInt(int(flags) & ~kNeverOnChild);
  }
  if (!flags)
    return;
  startBatchTimer();
  const DovObjectID id = object->id();
  const bool countOnly = dov::isChangingFeatureCountsOnly();
  auto it = m_pendingModified.find(id);
  if (it == m_pendingModified.end()) {
    m_pendingModified.insert(id, flags);
    // An id whose earlier pending change was dropped (removed, added again)
    // may still be listed.
    if (countOnly)
      m_pendingCountOnly.insert(id);
    else
      m_pendingCountOnly.remove(id);
  } else {
    *it |= flags;
    // Any other change of the object makes the whole change a general one.
    if (!countOnly)
      m_pendingCountOnly.remove(id);
  }
}

void DovDocCanvasNotifier::propagateToTopLevel(DovObject* object, QFlags<DovObjProps::Modification> flags)
{
  if (!object || !object->parentObject())
    return;
  DovObject* top = object;
  while (top->parentObject())
    top = top->parentObject();
  onObjectModified(top, flags);
}

void DovDocCanvasNotifier::discardPendingChanges()
{
  m_pendingModified.clear();
  m_pendingCountOnly.clear();
  m_pendingAdded.clear();
  m_pendingRemoved.clear();
  m_canvasEdits.clear();
}

// ---- requests of operations -------------------------------------------------

void DovDocCanvasNotifier::addPopupAction(QAction* action)
{
  startBatchTimer();
  m_pendingPopupActions.append(action);
}

void DovDocCanvasNotifier::selectObjects(const QList<qulonglong>& ids, int mode)
{
  startBatchTimer();
  for (qulonglong id : ids)
    m_pendingSelection.insert(id, mode);
}

void DovDocCanvasNotifier::selectObject(DovObjectID id, int mode)
{
  startBatchTimer();
  m_pendingSelection.insert(id, mode);
}

void DovDocCanvasNotifier::requestScrollTo(DovObjectID id) { m_pendingScrolls.append(id); }

// ---- batching and delivery ---------------------------------------------------

void DovDocCanvasNotifier::suspendBatchTimer() { m_batchTimerEnabled = false; }

void DovDocCanvasNotifier::resumeBatchTimer() { m_batchTimerEnabled = true; }

void DovDocCanvasNotifier::startBatchTimer()
{
  if (!m_batchTimerEnabled || m_batchPending)
    return;
  m_batchPending = true;
  m_batchTimer->start();
}

void DovDocCanvasNotifier::beginBatchUpdate() { startBatchTimer(); }

void DovDocCanvasNotifier::endBatchUpdate()
{
  m_batchPending = false;
  // Taken out first: reports made by listeners go into a fresh batch.
  QSet<DovObjectID> removed = std::exchange(m_pendingRemoved, {});
  QSet<DovObjectID> added = std::exchange(m_pendingAdded, {});
  ModificationSet modified = std::exchange(m_pendingModified, {});
  QSet<DovObjectID> countOnly = std::exchange(m_pendingCountOnly, {});
  SelectionSet selection = std::exchange(m_pendingSelection, {});
  QList<DovObjectID> scrolls = std::exchange(m_pendingScrolls, {});
  QList<QAction*> actions = std::exchange(m_pendingPopupActions, {});

  // Ids removed or added since their count change are no longer pending
  // modifications and so are not asked about.
  m_deliveringCountOnly = std::move(countOnly);
  deliverChanges(removed, added, modified);
  m_deliveringCountOnly.clear();
  // Kept items are taken by the additions of this delivery or not at all.
  m_returning.clear();
  emit executeLayout();
  if (!selection.isEmpty())
    emit changeSelection(selection);
  for (DovObjectID id : std::as_const(scrolls))
    emit scrollToObj(id);
  if (!actions.isEmpty())
    emit generatePopupActions(actions);
}

void DovDocCanvasNotifier::deliverChanges(QSet<DovObjectID>& removed, QSet<DovObjectID>& added,
                                          ModificationSet& modified)
{
  if (!removed.isEmpty()) {
    emit objectsRemoved(QList<qulonglong>(removed.cbegin(), removed.cend()));
    removed.clear();
  }

  // Stage by stage: an object waits while something it depends on is pending
  // in the same stage. A stage that can order nothing (a dependency cycle)
  // delivers what remains unordered instead of waiting forever.
  while (!added.isEmpty() || !modified.isEmpty()) {
    QSet<DovObjectID> deferredAdded;
    for (DovObjectID id : std::as_const(added)) {
      DovObject* object = m_document ? m_document->objectWithID(id) : nullptr;
      if (!object)
        continue;
      const QList<DovObject*> deps = object->dependencies();
      for (DovObject* dep : deps) {
        if (!dep)
          continue;
        const DovObjectID depId = dep->id();
        if (added.contains(depId) || deferredAdded.contains(depId) || modified.contains(depId)) {
          deferredAdded.insert(id);
          break;
        }
      }
    }
    added.subtract(deferredAdded);

    ModificationSet deferredModified;
    const QList<qulonglong> keys = modified.keys();
    for (qulonglong id : keys) {
      DovObject* object = m_document ? m_document->objectWithID(id) : nullptr;
      if (!object)
        continue;
      const QList<DovObject*> deps = object->dependencies();
      for (DovObject* dep : deps) {
        if (!dep)
          continue;
        const DovObjectID depId = dep->id();
        if (deferredAdded.contains(depId) || modified.contains(depId) || deferredModified.contains(depId)) {
          deferredModified.insert(id, modified.value(id));
          modified.remove(id);
          break;
        }
      }
    }

    const bool progress = !added.isEmpty() || !modified.isEmpty();
    if (!progress) {
      // Nothing of this stage could be ordered: deliver it as it is.
      if (!deferredAdded.isEmpty())
        emit objectsAdded(QList<qulonglong>(deferredAdded.cbegin(), deferredAdded.cend()));
      if (!deferredModified.isEmpty())
        emit objectsModified(deferredModified);
      return;
    }
    if (!added.isEmpty())
      emit objectsAdded(QList<qulonglong>(added.cbegin(), added.cend()));
    if (!modified.isEmpty())
      emit objectsModified(modified);
    added = std::move(deferredAdded);
    modified = std::move(deferredModified);
  }
}

// ---- canvas list -------------------------------------------------------------

void DovDocCanvasNotifier::addCanvas(DovCanvas* canvas)
{
  if (canvas && !m_canvases.contains(canvas))
    m_canvases.append(canvas);
}

void DovDocCanvasNotifier::removeCanvas(DovCanvas* canvas) { m_canvases.removeAll(canvas); }

// ---- items kept for objects that come back -------------------------------------

void DovDocCanvasNotifier::keepItemsOfRemoval(const void* owner, const QList<DovObjectID>& ids)
{
  // Changes are pending under the id of the part they concern.
  QSet<DovObjectID> changed;
  for (auto it = m_pendingModified.cbegin(); it != m_pendingModified.cend(); ++it)
    changed.insert(DovObject::TopLevelIDPart(it.key()));
  for (DovObjectID id : ids)
    if (m_topLevelObjects.contains(id) && !m_pendingAdded.contains(id) && !changed.contains(id))
      m_keepable.insert(id, owner);
}

void DovDocCanvasNotifier::returnKeptItems(const void* owner)
{
  for (auto it = m_keepable.begin(); it != m_keepable.end();) {
    if (it.value() == owner) {
      m_returning.insert(it.key());
      it = m_keepable.erase(it);
    } else {
      ++it;
    }
  }
}

void DovDocCanvasNotifier::releaseKeptItems(const void* owner)
{
  QList<DovObjectID> released;
  for (auto it = m_keepable.begin(); it != m_keepable.end();) {
    if (it.value() == owner) {
      released.append(it.key());
      it = m_keepable.erase(it);
    } else {
      ++it;
    }
  }
  if (!released.isEmpty())
    emit keptItemsReleased(released);
}

// ---- canvas edits ------------------------------------------------------------

QString DovDocCanvasNotifier::moveLinkVertexText() { return tr("Move Link Vertex"); }

QString DovDocCanvasNotifier::resizeObjectText() { return tr("Resize Object"); }

QString DovDocCanvasNotifier::moveObjectsText(int count)
{
  return tr("Move %1 Object(s)").arg(count, 0, 10, QLatin1Char(' '));
}

QString DovDocCanvasNotifier::unknownCanvasChangeText() { return tr("Unknown Canvas Change"); }

DovSuperDocOperationStack* DovDocCanvasNotifier::operationStack() const
{
  DovSuperDoc* superDoc = m_document ? m_document->parent() : nullptr;
  return superDoc ? superDoc->operationStack : nullptr;
}

void DovDocCanvasNotifier::startUpdates()
{
  if (m_updateDepth++ != 0)
    return;
  m_canvasEdits.clear();
  if (DovSuperDocOperationStack* stack = operationStack()) {
    stack->freezeStack();
    m_stackFrozen = true;
  }
}

void DovDocCanvasNotifier::updateObject(DovObjectID id, int modification, const QVariant& value)
{
  // Outside a gesture the canvas reports what it drew, not what the user
  // did: nothing is recorded, and a drawn size only fills a size the
  // document left unset.
  if (m_updateDepth == 0) {
    if (modification & DovObjProps::ModResized)
      fillDrawnSize(id, value);
    return;
  }
  m_canvasEdits[modification].insert(id, value);
}

void DovDocCanvasNotifier::fillDrawnSize(DovObjectID id, const QVariant& value)
{
  DovObject* object = m_document ? m_document->objectWithID(id) : nullptr;
  if (!object || !QMetaType::canConvert(value.metaType(), QMetaType::fromType<QRectF>()))
    return;
  const QSizeF stored = object->size();
  const bool unset = stored.width() < 0 || stored.height() < 0;
  // A size the file or the user gave stays; one the canvas filled follows
  // the drawing until the user resizes the object.
  if (!unset && !m_drawnSizes.contains(id))
    return;
  // A word-wrapped annotation without a size is laid out at its text's
  // natural width. A drawn size stored now (of a note just inserted, empty
  // or half typed) would fix the width it wraps at to a sliver.
  const int kind = object->objectType();
  // Attribute rows take their size from the node they belong to.
  if (kind & DovObjProps::AttributeMask)
    return;
  if (unset && object->sizePolicy() == DovObjProps::SizeWordWrap && kind != 0 &&
      (kind & ~DovObjProps::AnnotationMask) == 0)
    return;
  const QSizeF drawn = value.toRectF().size();
  if (drawn.width() <= 0 || drawn.height() <= 0)
    return;
  m_drawnSizes.insert(id, drawn);
  // Neither a change of the user's nor a move: no report, no undo entry,
  // and the position stays the document's.
  object->setSize(drawn, false);
}

void DovDocCanvasNotifier::endUpdates_slot() { endUpdates(nullptr); }

void DovDocCanvasNotifier::endUpdates(DovSuperDocOperation* owner)
{
  --m_updateDepth;
  if (m_updateDepth > 0)
    return;
  // An end without a start resets the depth and leaves the stack alone.
  if (m_updateDepth < 0)
    m_updateDepth = 0;

  DovSuperDocOperationStack* stack = operationStack();
  DovSuperDocOperation* stashed = nullptr;
  QString stashedText;
  if (m_stackFrozen) {
    m_stackFrozen = false;
    if (stack) {
      // Operations executed during the gesture go into the gesture's entry
      // rather than staying in the model without undo.
      stashed = stack->takeStashedOps(stashedText);
      stack->thawStack();
    }
  }

  DovSuperDoc* superDoc = m_document ? m_document->parent() : nullptr;
  QList<DovSuperDocOperation*> children;
  if (stashed)
    children.append(stashed);
  QString text;

  const EditHash vertexMoves = m_canvasEdits.take(DovObjProps::ModVertexMoved);
  for (auto it = vertexMoves.cbegin(); it != vertexMoves.cend(); ++it) {
    const std::pair<int, QPointF> move = readVertexMove(it.value());
    children.append(new LinkMovePointOperation(m_document, it.key(), move.first, move.second));
  }
  if (!vertexMoves.isEmpty() && text.isEmpty())
    text = moveLinkVertexText();

  const EditHash resizes = m_canvasEdits.take(DovObjProps::ModResized);
  if (!resizes.isEmpty()) {
    children.append(new ObjectBoundingBoxOperation(m_document, resizes));
    if (text.isEmpty())
      text = resizeObjectText();
  }

  const EditHash moves = m_canvasEdits.take(DovObjProps::ModMoved);
  if (!moves.isEmpty()) {
    children.append(new ObjectBoundingBoxOperation(m_document, moves));
    if (text.isEmpty())
      text = moveObjectsText(int(moves.size()));
  }

  const EditHash replacedVertices = m_canvasEdits.take(DovObjProps::ModVerticesReplaced);
  for (auto it = replacedVertices.cbegin(); it != replacedVertices.cend(); ++it)
    children.append(new LinkMovePointOperation(m_document, it.key(), readPointList(it.value())));

  // A gesture whose own canvas edits change nothing (a drop that ran a
  // command and put the dragged item back) is named after that command.
  bool canvasEditsChange = false;
  for (DovSuperDocOperation* child : std::as_const(children))
    if (child != stashed && !child->isNoOp())
      canvasEditsChange = true;
  if (stashed && !canvasEditsChange && !stashedText.isEmpty())
    text = stashedText;
  if (text.isEmpty())
    text = unknownCanvasChangeText();

  // A click or a drag that ends where it began changes nothing: no history
  // entry, and the document does not become modified.
  bool changes = false;
  for (DovSuperDocOperation* child : std::as_const(children))
    if (!child->isNoOp())
      changes = true;
  if (!changes || !superDoc) {
    qDeleteAll(children);
    return;
  }

  auto* compound = new DovSuperDocCompoundOperation(superDoc);
  for (DovSuperDocOperation* child : std::as_const(children))
    compound->addOperation(child);
  if (owner) {
    compound->redo();
    owner->addExtraOperation(compound);
  } else {
    compound->execute(text, true);
  }
}
