// Comparison support of the model: the parameter forms, run orders and
// change marks that the comparison engine reads from two documents.

#include "dovdoc.h"
#include "dovdocappnotifier.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "transformercfg.h"

#include "ui/param/model/form.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <vector>

namespace {

// A form line for a parameter that has no definition of its own.
QString textLine(const QString& name) { return QStringLiteral("GUI TEXT %1 %1:").arg(name); }

bool usableName(const QString& name)
{
  return !name.isEmpty() && !name.contains(QLatin1Char(' ')) && !name.contains(QLatin1Char('\t'));
}

// A text form over (name, value) pairs; pairs without a usable name are left out.
std::unique_ptr<ui::param::model::Form> plainForm(const QList<std::pair<QString, QString>>& values)
{
  QStringList lines;
  QHash<QString, QString> byName;
  for (const auto& p : values) {
    if (!usableName(p.first) || byName.contains(p.first))
      continue;
    lines << textLine(p.first);
    byName.insert(p.first, p.second);
  }
  auto form = std::make_unique<ui::param::model::Form>(lines);
  form->setValues(byName);
  return form;
}

// Transformers in run order: execution index, then document order.
QList<const DovTransformerNode*> transformersInRunOrder(const QList<DovTransformerNode*>& nodes)
{
  QList<const DovTransformerNode*> ordered(nodes.begin(), nodes.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const DovTransformerNode* a, const DovTransformerNode* b) {
                     return a->executionIndex < b->executionIndex;
                   });
  return ordered;
}

template <typename T>
QHash<const DovObject*, int> positionsOf(const QList<const T*>& ordered)
{
  QHash<const DovObject*, int> positions;
  positions.reserve(ordered.size());
  for (int i = 0; i < ordered.size(); ++i)
    positions.insert(ordered[i], i);
  return positions;
}

// Feature connections run in the order of their source transformers
// (connections leaving other nodes first), document order among equals.
QList<const DovFeatLink*> linksInRunOrder(const QList<DovFeatLink*>& links,
                                          const QHash<const DovObject*, int>& transformerPositions)
{
  // Each link's source position is looked up once, not at every comparison
  // of the sort; a source that is no transformer has no position.
  std::vector<std::pair<int, const DovFeatLink*>> positioned;
  positioned.reserve(std::size_t(links.size()));
  for (const DovFeatLink* link : links) {
    const DovPort* from = link->DovLink::fromPort();
    positioned.emplace_back(from ? transformerPositions.value(from->topLevel(), -1) : -1, link);
  }
  std::stable_sort(positioned.begin(), positioned.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  QList<const DovFeatLink*> ordered;
  ordered.reserve(qsizetype(positioned.size()));
  for (const auto& p : positioned)
    ordered << p.second;
  return ordered;
}

// Positions by key; of objects sharing a key the last one's.
template <typename T>
QHash<QString, int> positionsByKey(const QList<const T*>& ordered)
{
  QHash<QString, int> order;
  order.reserve(ordered.size());
  for (int i = 0; i < ordered.size(); ++i)
    order.insert(ordered[i]->persistentKey(), i);
  return order;
}

} // namespace

// ---------------------------------------------------------------------------
// DovSuperDoc

DovSubDoc* DovSuperDoc::emptyDummySubDoc()
{
  if (!m_emptyDummySubDoc) {
    m_emptyDummySubDoc = std::make_unique<DovSubDoc>(this, QString());
    auto* notifier = new DovNullDocNotifier;
    notifier->moveToThread(thread()); // with the super document's other notifiers
    m_emptyDummySubDoc->m_notifier.reset(notifier);
  } else if (m_emptyDummySubDoc->objectCount() > 0) {
    // It stands for "nothing": whatever was put into it goes.
    m_emptyDummySubDoc->clearObjects(false);
  }
  return m_emptyDummySubDoc.get();
}

// ---------------------------------------------------------------------------
// DovDoc

void DovDoc::generateDiffForm()
{
  m_diffForm.reset();
  diffForm();
}

const ui::param::model::Form* DovDoc::diffForm() const
{
  QList<std::pair<QString, QString>> source;
  for (const DovDocumentSetting& s : m_settings)
    source.append({s.name, s.guiLine + QLatin1Char('\n') + s.defaultValue + QLatin1Char('\n') + s.value});
  if (m_diffForm && source == m_diffFormSource)
    return m_diffForm.get();
  QStringList lines;
  QHash<QString, QString> values;
  for (const DovDocumentSetting& s : m_settings) {
    if (!usableName(s.name) || values.contains(s.name))
      continue;
    lines << (s.guiLine.isEmpty() ? textLine(s.name) : s.guiLine);
    if (!s.defaultValue.isEmpty())
      lines << QStringLiteral("DEFAULT_VALUE %1 %2").arg(s.name, s.defaultValue);
    values.insert(s.name, s.value);
  }
  m_diffForm = std::make_unique<ui::param::model::Form>(lines);
  m_diffForm->setValues(values);
  m_diffFormSource = source;
  return m_diffForm.get();
}

int DovDoc::transformerRunTimeOrder(const QString& persistentKey) const
{
  if (m_comparisonCacheReady) {
    if (!m_keyedRunOrderReady) {
      m_transformerRunOrder = positionsByKey(m_transformersInRunOrder);
      m_featureLinkRunOrder = positionsByKey(m_linksInRunOrder);
      m_keyedRunOrderReady = true;
    }
    return m_transformerRunOrder.value(persistentKey, -1);
  }
  return positionsByKey(transformersInRunOrder(transformerNodes())).value(persistentKey, -1);
}

int DovDoc::featureLinkRunTimeOrder(const QString& persistentKey) const
{
  if (m_comparisonCacheReady) {
    transformerRunTimeOrder(QString()); // makes the keyed orders
    return m_featureLinkRunOrder.value(persistentKey, -1);
  }
  QList<DovTransformerNode*> transformers;
  QList<DovFeatLink*> links;
  comparisonObjects(transformers, links);
  return positionsByKey(linksInRunOrder(links, positionsOf(transformersInRunOrder(transformers))))
      .value(persistentKey, -1);
}

// The position an object keeps of itself stands when the run order holds
// the object there; an object of another document, or one the order was
// not made with, is looked up by address.
namespace {
template <typename T>
int keptRunPosition(const T& object, int position, const QList<const T*>& ordered,
                    const QHash<const DovObject*, int>& positions)
{
  if (position >= 0 && position < ordered.size() && ordered[position] == &object)
    return position;
  return positions.value(&object, -1);
}
} // namespace

int DovDoc::transformerRunTimeOrder(const DovTransformerNode& node) const
{
  if (m_comparisonCacheReady)
    return keptRunPosition(node, node.m_comparisonRunPosition, m_transformersInRunOrder,
                           m_transformerRunPosition);
  return int(transformersInRunOrder(transformerNodes()).indexOf(&node));
}

int DovDoc::featureLinkRunTimeOrder(const DovFeatLink& link) const
{
  if (m_comparisonCacheReady)
    return keptRunPosition(link, link.m_comparisonRunPosition, m_linksInRunOrder, m_linkRunPosition);
  QList<DovTransformerNode*> transformers;
  QList<DovFeatLink*> links;
  comparisonObjects(transformers, links);
  return int(linksInRunOrder(links, positionsOf(transformersInRunOrder(transformers))).indexOf(&link));
}

void DovDoc::comparisonObjects(QList<DovTransformerNode*>& transformers, QList<DovFeatLink*>& links) const
{
  if (m_comparisonCacheReady || (m_comparisonObjectsKept && m_comparisonObjectsAt == m_topLevelChanges)) {
    transformers = m_comparisonTransformers;
    links = m_comparisonLinks;
    return;
  }
  transformers.clear();
  links.clear();
  for (const auto& entry : m_topLevel) {
    DovObject* object = entry.second;
    const int kind = object->objectType();
    if (kind == DovObjProps::Transformer) {
      if (auto* t = dynamic_cast<DovTransformerNode*>(object))
        transformers << t;
    } else if (kind == DovObjProps::FeatureLink) {
      if (auto* l = dynamic_cast<DovFeatLink*>(object))
        links << l;
    }
  }
}

void DovDoc::setParameterDiffType(const QString& name, int type)
{
  if (type == 0)
    m_parameterDiffTypes.remove(name);
  else
    m_parameterDiffTypes.insert(name, type);
}

int DovDoc::parameterDiffType(const QString& name) const { return m_parameterDiffTypes.value(name, 0); }
void DovDoc::resetParameterDiffTypes() { m_parameterDiffTypes.clear(); }

void DovDoc::prepareComparisonCache()
{
  m_comparisonCacheReady = false;
  if (!m_comparisonObjectsKept || m_comparisonObjectsAt != m_topLevelChanges) {
    comparisonObjects(m_comparisonTransformers, m_comparisonLinks);
    m_comparisonObjectsKept = true;
    m_comparisonObjectsAt = m_topLevelChanges;
    m_runOrderKept = false;
  }
  // The same objects in the same order: the run orders stand unless an
  // execution index or a connection's source has changed. One pass over
  // the transformers also brings their forms up to date (built only where
  // missing or out of date: results of an earlier comparison, three-way
  // compare, keep pointing into them); in a large workspace each visit of
  // a node is a trip to memory.
  bool runOrderKept = m_runOrderKept;
  for (qsizetype i = 0; i < m_comparisonTransformers.size(); ++i) {
    const DovTransformerNode* t = m_comparisonTransformers[i];
    runOrderKept = runOrderKept && t->executionIndex == m_runOrderExecutionIndexes[i];
    t->diffForm();
  }
  for (qsizetype i = 0; runOrderKept && i < m_comparisonLinks.size(); ++i)
    runOrderKept = m_comparisonLinks[i]->DovLink::fromPort() == m_runOrderLinkSources[i];
  if (!runOrderKept) {
    m_transformersInRunOrder = transformersInRunOrder(m_comparisonTransformers);
    m_transformerRunPosition = positionsOf(m_transformersInRunOrder);
    m_linksInRunOrder = linksInRunOrder(m_comparisonLinks, m_transformerRunPosition);
    m_linkRunPosition = positionsOf(m_linksInRunOrder);
    // Each object keeps its place too: asked during a comparison in the
    // order the objects lie in, it is read where the object is, not from
    // a table of every object of the document.
    for (qsizetype i = 0; i < m_transformersInRunOrder.size(); ++i)
      m_transformersInRunOrder[i]->m_comparisonRunPosition = int(i);
    for (qsizetype i = 0; i < m_linksInRunOrder.size(); ++i)
      m_linksInRunOrder[i]->m_comparisonRunPosition = int(i);
    m_runOrderExecutionIndexes.clear();
    m_runOrderExecutionIndexes.reserve(m_comparisonTransformers.size());
    for (const DovTransformerNode* t : std::as_const(m_comparisonTransformers))
      m_runOrderExecutionIndexes << t->executionIndex;
    m_runOrderLinkSources.clear();
    m_runOrderLinkSources.reserve(m_comparisonLinks.size());
    for (const DovFeatLink* l : std::as_const(m_comparisonLinks))
      m_runOrderLinkSources << l->DovLink::fromPort();
    m_runOrderKept = true;
  }
  m_keyedRunOrderReady = false;
  diffForm();
  for (DovRecordNode* r : recordNodes())
    r->diffForm();
  if (auto* main = dynamic_cast<DovMainDoc*>(this))
    for (DatasetMgr* d : main->datasets())
      d->diffForm();
  m_comparisonCacheReady = true;
}

void DovDoc::clearComparisonCache()
{
  m_comparisonCacheReady = false;
  // Keys can change without the objects changing: positions by key are
  // made again for each comparison.
  m_keyedRunOrderReady = false;
  m_transformerRunOrder.clear();
  m_featureLinkRunOrder.clear();
  // The document's form stays: comparison results point into it. The
  // object lists and run orders stay for the next comparison.
}

// ---------------------------------------------------------------------------
// DovMainDoc

int DovMainDoc::readerRunTimeOrder(const QString& keyword) const { return int(readers().indexOf(keyword)); }
int DovMainDoc::writerRunTimeOrder(const QString& keyword) const { return int(writers().indexOf(keyword)); }

void DovMainDoc::setDatasetDiffType(const QString& keyword, int type)
{
  if (DatasetMgr* d = datasetMgr(keyword))
    d->diffType = type;
}

int DovMainDoc::datasetDiffType(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->diffType : 0;
}

QString DovMainDoc::diffKeyword(const QString& keyword) const
{
  DatasetMgr* d = datasetMgr(keyword);
  return d ? d->diffComparisonKey() : QString();
}

// ---------------------------------------------------------------------------
// DatasetMgr

QString DatasetMgr::diffComparisonKey() const
{
  return role + QLatin1Char('/') + format + QLatin1Char('/') + datasetName;
}

QString DatasetMgr::diffDatasetValue() const
{
  const QString name = getDatasetParameterName();
  return name.isEmpty() ? QString() : parameterValue(name, 0);
}

void DatasetMgr::generateDiffForm()
{
  m_diffForm.reset();
  diffForm();
}

const ui::param::model::Form* DatasetMgr::diffForm() const
{
  if (m_diffForm && m_diffFormSource == parameters)
    return m_diffForm.get();
  QStringList lines;
  QHash<QString, QString> values;
  for (const DatasetParameterRecord& p : parameters) {
    if (!usableName(p.name) || values.contains(p.name))
      continue;
    lines << (p.guiLine.isEmpty() ? textLine(p.name) : p.guiLine);
    values.insert(p.name, p.value);
  }
  m_diffForm = std::make_unique<ui::param::model::Form>(lines);
  m_diffForm->setValues(values);
  m_diffFormSource = parameters;
  return m_diffForm.get();
}

QString DatasetMgr::relativePathFromAbsolutePath(const QString& path, DovDoc* document) const
{
  DovDoc* doc = document ? document : static_cast<DovDoc*>(mainDoc);
  const QString workspace = doc && doc->parent() ? doc->parent()->filePath : QString();
  if (workspace.isEmpty() || path.isEmpty() || QFileInfo(path).isRelative())
    return path;
  const QDir folder = QFileInfo(workspace).absoluteDir();
  const QString relative = folder.relativeFilePath(path);
  // Only paths inside the workspace's folder become relative.
  if (relative.startsWith(QLatin1String("..")) || QFileInfo(relative).isAbsolute())
    return path;
  return QDir::toNativeSeparators(relative);
}

// ---------------------------------------------------------------------------
// DovTransformerNode

void DovTransformerNode::generateDiffForm()
{
  m_diffForm.reset();
  diffForm();
}

const ui::param::model::Form* DovTransformerNode::diffForm() const
{
  const bool withCfg = m_cfg != nullptr;
  if (m_diffForm && m_diffForm->form && m_diffForm->source == m_parameters && m_diffForm->withCfg == withCfg)
    return m_diffForm->form.get();
  if (!m_diffForm)
    m_diffForm = std::make_unique<DiffForm>();
  std::unique_ptr<ui::param::model::Form>& form = m_diffForm->form;
  if (withCfg) {
    // The definition's lines were parsed once when it was read: a
    // comparison makes the form of every transformer of both workspaces.
    const ui::param::def::Form& definition = m_cfg->form();
    if (!definition.parameters.isEmpty())
      form = std::make_unique<ui::param::model::Form>(definition);
    else
      form = std::make_unique<ui::param::model::Form>(m_cfg->guiLines());
    // Definition defaults first, the node's stored values over them.
    QHash<QString, QString> values;
    const QStringList names = form->parameterNames();
    for (const QString& name : names)
      values.insert(name, m_cfg->parameterValue(name));
    for (const auto& p : m_parameters)
      if (names.contains(p.first))
        values.insert(p.first, p.second);
    form->setValues(values);
  } else {
    form = plainForm(m_parameters);
  }
  m_diffForm->source = m_parameters;
  m_diffForm->withCfg = withCfg;
  return form.get();
}

// ---------------------------------------------------------------------------
// DovRecordNode

void DovRecordNode::generateDiffForm()
{
  m_diffForm.reset();
  diffForm();
}

const ui::param::model::Form* DovRecordNode::diffForm() const
{
  if (m_diffForm && m_diffFormSource == m_deflineParms)
    return m_diffForm.get();
  m_diffForm = plainForm(m_deflineParms);
  m_diffFormSource = m_deflineParms;
  return m_diffForm.get();
}
