// What the model keeps for a running translation: feature counts handed
// over from the count receiver (any thread), viewing marks, the cache
// members of ports, the run questions of the super document.

#include "dovrunsupport.h"

#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovfeaturecountscope.h"
#include "dovlinks.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"

#include "vexuicore/settingsmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QMetaObject>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

namespace {
const QString kNoParallelism = QStringLiteral("NO_PARALLELISM");

// Depth of count changes under way (model thread only).
int countChangeDepth = 0;

// Marks the reports made while it lives as count changes.
struct CountChangeScope
{
  CountChangeScope() { ++countChangeDepth; }
  ~CountChangeScope() { --countChangeDepth; }
  CountChangeScope(const CountChangeScope&) = delete;
  CountChangeScope& operator=(const CountChangeScope&) = delete;
};
const QString kProcessCount = QStringLiteral("VEX_PROCESS_COUNT");

// With thread checks on, a count changed off the model's thread is
// recorded as an error (the counts may only change on the GUI thread).
void checkCountThread(const DovObject* o)
{
  if (!DovModelTestHooks::threadChecks())
    return;
  const DovDoc* doc = o->document();
  const DovSuperDoc* super = doc ? doc->parent() : nullptr;
  if (super && QThread::currentThread() != super->thread())
    DovModelTestHooks::addError(
        QStringLiteral("feature count of %1 changed off the model's thread").arg(o->id()));
}

// The node whose banner shows a port's counts and cache state.
DovNetworkNode* nodeOf(const DovFeatPort* port) { return port ? port->parentNode() : nullptr; }

void clearCount(DovObject* o)
{
  if (auto* port = dynamic_cast<DovFeatPort*>(o))
    port->setCount(QString(), 0);
  else if (auto* link = dynamic_cast<DovFeatLink*>(o))
    link->setCount(QString(), 0);
}

// Counts kept from an earlier run: shown as such (mode 3).
void markEarlier(DovObject* o)
{
  if (auto* port = dynamic_cast<DovFeatPort*>(o)) {
    if (!port->countText().isEmpty())
      port->setCount(port->countText(), DovObjProps::CountEarlierRun);
  } else if (auto* link = dynamic_cast<DovFeatLink*>(o)) {
    if (!link->countText().isEmpty())
      link->setCount(link->countText(), DovObjProps::CountEarlierRun);
  }
}

// Every feature port and feature connection of a document.
void forEachCounter(DovDoc* doc, const std::function<void(DovObject*)>& f)
{
  for (DovObject* o : doc->getAllObjects()) {
    if (o->objectType() == DovObjProps::FeatureLink) {
      f(o);
    } else if (auto* node = dynamic_cast<DovNetworkNode*>(o)) {
      for (DovFeatPort* p : node->inputs())
        f(p);
      for (DovFeatPort* p : node->outputs())
        f(p);
    }
  }
}

// The parallel-processing count of a custom transformer instance: its own
// parameter, else its definition's setting.
QString processCount(const DovTransformerNode* t)
{
  const QString own = t->parameterValue(kProcessCount, 2);
  if (!own.isEmpty() || t->parameterNames().contains(kProcessCount))
    return own;
  DovSubDoc* sub = t->subDocument();
  return sub ? sub->parameterValue(kProcessCount, 2) : QString();
}
} // namespace

bool dov::isChangingFeatureCountsOnly() { return countChangeDepth > 0; }

// ---------------------------------------------------------------------------
// Count hand-over (any thread -> the super document's thread)

void DovSuperDoc::updateFeatureCount(const QHash<int, QHash<qulonglong, qulonglong>>& totals)
{
  {
    QMutexLocker lock(&m_countHandOver.mutex);
    for (auto outer = totals.cbegin(); outer != totals.cend(); ++outer) {
      if (outer.key() != 0 && outer.key() != 1)
        continue; // unknown counter kinds
      QHash<qulonglong, qulonglong>& target = m_countHandOver.pending[outer.key()];
      for (auto inner = outer->cbegin(); inner != outer->cend(); ++inner)
        target.insert(inner.key(), inner.value());
    }
    if (QThread::currentThread() != thread()) {
      if (m_countHandOver.scheduled)
        return; // the pending call takes these totals too
      m_countHandOver.scheduled = true;
      QMetaObject::invokeMethod(
          this, [this] { applyPendingFeatureCounts(); }, Qt::QueuedConnection);
      return;
    }
  }
  applyPendingFeatureCounts();
}

void DovSuperDoc::applyPendingFeatureCounts()
{
  QHash<int, QHash<qulonglong, qulonglong>> totals;
  {
    QMutexLocker lock(&m_countHandOver.mutex);
    totals.swap(m_countHandOver.pending);
    m_countHandOver.scheduled = false;
  }
  if (totals.isEmpty())
    return;
  const CountChangeScope counting;
  // Ids are unique across the documents; look each up in the document that
  // holds it (the main document first, where runs happen).
  const QList<DovDoc*> docs = documents();
  auto find = [&](qulonglong id) -> DovObject* {
    for (DovDoc* doc : docs)
      if (DovObject* o = doc->objectWithID(id))
        return o;
    return nullptr;
  };
  const QHash<qulonglong, qulonglong> ports = totals.value(0);
  for (auto it = ports.cbegin(); it != ports.cend(); ++it)
    if (auto* port = dynamic_cast<DovFeatPort*>(find(it.key())))
      port->setCount(QString::number(it.value()),
                     port->isRejectedPort() ? DovObjProps::CountRejectedPort : DovObjProps::CountNormal);
  const QHash<qulonglong, qulonglong> links = totals.value(1);
  for (auto it = links.cbegin(); it != links.cend(); ++it)
    if (auto* link = dynamic_cast<DovFeatLink*>(find(it.key())))
      link->setCount(QString::number(it.value()), DovObjProps::CountNormal);
}

void DovSuperDoc::clearLogCounts(const QList<DovObject*>& objects)
{
  const CountChangeScope counting;
  if (objects.isEmpty()) {
    for (DovDoc* doc : documents())
      forEachCounter(doc, clearCount);
    return;
  }
  // A partial run: the counts it will report start empty; the others stay
  // and are shown as counts of an earlier run.
  QSet<DovObject*> cleared;
  for (DovObject* o : objects) {
    if (!o)
      continue;
    if (auto* node = dynamic_cast<DovNetworkNode*>(o)) {
      for (DovFeatPort* p : node->inputs())
        cleared.insert(p);
      for (DovFeatPort* p : node->outputs()) {
        cleared.insert(p);
        for (DovFeatLink* l : p->connectedFeatureLinks())
          cleared.insert(l);
      }
    } else if (o->objectType() == DovObjProps::FeaturePort || o->objectType() == DovObjProps::FeatureLink) {
      cleared.insert(o);
    }
  }
  for (DovDoc* doc : documents())
    forEachCounter(doc, [&](DovObject* o) { cleared.contains(o) ? clearCount(o) : markEarlier(o); });
}

void DovSuperDoc::updateInspectionState(bool inspecting)
{
  DovModelTestHooks::recordCall(QStringLiteral("updateInspectionState %1")
                                    .arg(inspecting ? QStringLiteral("true") : QStringLiteral("false")));
  if (!inspecting) {
    featureCacheManager->clearViewing();
    return;
  }
  // Only a cache that can be viewed stays marked.
  for (DovDoc* doc : documents())
    for (DovNetworkNode* node : doc->networkNodes())
      for (DovFeatPort* p : node->outputs())
        if (p->isViewing() && p->cacheStateForView() == 0)
          p->setViewing(false);
}

QStringList DovSuperDoc::transformersWithDisabledParallelProcessing() const
{
  // Parallel processing is off while a run caches features or stops at
  // breakpoints: the custom transformer instances that ask for it.
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  const bool disabling = settings->getRunWithFeatureCaching() || settings->getRunWithBreakpoints();
  QStringList names;
  for (DovDoc* doc : documents())
    for (DovTransformerNode* t : doc->transformerNodes()) {
      if (!t->subDocument())
        continue;
      const QString count = processCount(t);
      if ((disabling && !count.isEmpty() && count != kNoParallelism) ||
          disabledParallelTransformers.contains(t->name()))
        if (!names.contains(t->name()))
          names << t->name();
    }
  return names;
}

bool DovSuperDoc::isVexMfDirMoved(const QString& translationPath) const
{
  if (filePath.isEmpty())
    return true; // no folder of its own: the translation file's folder stands in
  const QString own = QFileInfo(filePath).absoluteDir().absolutePath();
  const QString run = QFileInfo(translationPath).absoluteDir().absolutePath();
  return QDir::cleanPath(own) != QDir::cleanPath(run);
}

// ---------------------------------------------------------------------------
// Records

void dovWriteNodeRunProperties(const DovNetworkNode* node, DovObjPropsSetter* setter)
{
  const QList<DovFeatPort*> outputs = node->outputs();
  int updating = 0, stale = 0, upToDate = 0;
  bool viewing = false;
  bool counted = false;
  qulonglong sum = 0;
  for (DovFeatPort* p : outputs) {
    switch (p->cacheState()) {
    case DovObjProps::CacheUpdating:
      ++updating;
      break;
    case DovObjProps::CacheStale:
      ++stale;
      break;
    case DovObjProps::CacheUpToDate:
      ++upToDate;
      break;
    default:
      break;
    }
    viewing = viewing || p->isViewing();
    if (!p->countText().isEmpty()) {
      counted = true;
      sum += p->countText().toULongLong();
    }
  }
  const int state = updating   ? DovObjProps::CacheUpdating
                    : stale    ? DovObjProps::CacheStale
                    : upToDate ? DovObjProps::CacheUpToDate
                               : DovObjProps::CacheNone;
  setter->setProperty(DovObjProps::PropCacheState, state);
  setter->setProperty(DovObjProps::PropCacheViewing, viewing);
  if (outputs.size() == 1)
    setter->setProperty(DovObjProps::PropCountText, outputs.first()->countText());
  else
    setter->setProperty(DovObjProps::PropCountText, counted ? QString::number(sum) : QString());
}

// ---------------------------------------------------------------------------
// Ports and connections

void DovFeatPort::setCount(const QString& text, int mode)
{
  checkCountThread(this);
  if (countText() == text && countMode() == mode)
    return;
  if (text.isEmpty() && mode == 0)
    m_count.reset();
  else if (m_count)
    *m_count = {text, mode};
  else
    m_count = std::make_unique<Count>(Count{text, mode});
  report(DovObjProps::ModGeneral);
  // The banner of a node with a cache button shows its output counts.
  if (direction() == DovObjProps::OutputPort)
    if (DovNetworkNode* node = nodeOf(this))
      node->notifyOfChange(DovObjProps::ModGeneral);
}

QString DovFeatPort::featureStoreFile() const
{
  DovDoc* doc = document();
  DovSuperDoc* super = doc ? doc->parent() : nullptr;
  if (!super || !super->featureCacheManager)
    return QString();
  const QString folder = super->featureCacheManager->cacheFolder();
  return folder.isEmpty() ? QString()
                          : folder + QLatin1Char('/') + uniqueIdentifier() + QStringLiteral(".vxs");
}

int DovFeatPort::cacheState() const
{
  DovDoc* doc = document();
  DovSuperDoc* super = doc ? doc->parent() : nullptr;
  if (!super || !super->featureCacheManager || direction() != DovObjProps::OutputPort ||
      !super->featureCacheManager->hasPortStates())
    return DovObjProps::CacheNone;
  return super->featureCacheManager->portState(uniqueIdentifier());
}

int DovFeatPort::cacheStateForView() const
{
  const int state = cacheState();
  if (state != DovObjProps::CacheUpToDate && state != DovObjProps::CacheStale)
    return DovObjProps::CacheNone;
  // An empty cache has no features to show.
  DovSuperDoc* super = document() ? document()->parent() : nullptr;
  return super && super->featureCacheManager->isEmptyCache(uniqueIdentifier()) ? DovObjProps::CacheNone
                                                                               : state;
}

bool DovFeatPort::isViewing() const
{
  DovDoc* doc = document();
  DovSuperDoc* super = doc ? doc->parent() : nullptr;
  return super && super->featureCacheManager && super->featureCacheManager->isViewing(id());
}

void DovFeatPort::setViewing(bool viewing)
{
  DovDoc* doc = document();
  DovSuperDoc* super = doc ? doc->parent() : nullptr;
  if (super && super->featureCacheManager)
    super->featureCacheManager->setViewing(id(), viewing);
}

void DovFeatLink::setCount(const QString& text, int mode)
{
  checkCountThread(this);
  if (countText() == text && countMode() == mode)
    return;
  if (text.isEmpty() && mode == 0)
    m_count.reset();
  else if (m_count)
    *m_count = {text, mode};
  else
    m_count = std::make_unique<Count>(Count{text, mode});
  report(DovObjProps::ModGeneral);
  // The breakpoint glyph shows the count in place of the label.
  if (m_breakpoint)
    m_breakpoint->notifyOfChange(DovObjProps::ModGeneral);
}

// ---------------------------------------------------------------------------
// Documents

QList<DovObjectID> DovDoc::associatedCachePortIds(const QList<DovObjectID>& ids, int filter) const
{
  return associatedCachePortIds(ids, QFlags<CacheFilter>(filter == CanvasSelection
                                                             ? CanvasSelection
                                                             : (filter ? ExplicitRequest : AllCachePorts)));
}

QList<DovObjectID> DovDoc::associatedCachePortIds(const QList<DovObjectID>& ids,
                                                  QFlags<CacheFilter> filter) const
{
  QList<DovObjectID> result;
  QSet<DovObjectID> seen;
  const bool viewableOnly = filter.testFlag(CanvasSelection);
  auto take = [&](DovFeatPort* p, bool needsCache) {
    if (!p || p->direction() != DovObjProps::OutputPort || seen.contains(p->id()))
      return;
    // A cache to show or remove: one with features (a file).
    if ((viewableOnly || needsCache) && p->cacheStateForView() == DovObjProps::CacheNone)
      return;
    seen.insert(p->id());
    result << p->id();
  };
  if (ids.isEmpty()) {
    for (DovNetworkNode* node : networkNodes())
      for (DovFeatPort* p : node->outputs())
        take(p, true);
    return result;
  }
  for (DovObjectID id : ids) {
    DovObject* o = objectWithID(id);
    if (auto* node = dynamic_cast<DovNetworkNode*>(o)) {
      for (DovFeatPort* p : node->outputs())
        take(p, false);
    } else if (auto* link = dynamic_cast<DovFeatLink*>(o)) {
      take(link->fromPort(), false);
    } else if (auto* port = dynamic_cast<DovFeatPort*>(o)) {
      take(port, false);
    }
  }
  return result;
}
