/*
 * Plays a translation with numbers in place of features. The constructor does the work: it reads
 * the run options, walks the running nodes in topological order, sums what arrives at each over
 * its enabled links, lets outputs() split that sum over the output ports, and records the results
 * as steps and caches. A node's input is complete because runOrder() puts its sources first.
 * runs() decides at each stage which nodes take part, so the order, the links and the caches
 * agree.
 */
#include "simulatedrun.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kTrue = QStringLiteral("true");

const TranslationFile::Port* portOf(const TranslationFile::Node& node, const QString& key)
{
  for (const TranslationFile::Port& p : node.ports)
    if (p.key == key)
      return &p;
  return nullptr;
}

} // namespace

SimulatedRun::SimulatedRun(const TranslationFile& file, const QString& cacheFolder)
{
  objects_ = file.run.value(QStringLiteral("OBJECTS"))
                 .toString()
                 .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  counts_ = file.run.value(QStringLiteral("FEATURE_COUNTS")).toString() == kTrue;
  caching_ = file.run.value(QStringLiteral("CACHING")).toString() == kTrue;

  QHash<QString, const TranslationFile::Node*> byId;
  for (const TranslationFile::Node& node : file.nodes)
    byId.insert(node.id, &node);

  // Features that reach Inspector transformers go into the run's inspector store.
  const QString inspectorFolder = file.run.value(QStringLiteral("INSPECTOR_FOLDER")).toString();
  FeatureCacheWriter::Cache inspected{inspectorFolder + QStringLiteral("/inspector.vxs"), QString(), {}, 0};

  QHash<QString, qint64> carried; // connection id -> features
  for (const TranslationFile::Node* node : runOrder(file)) {
    qint64 input = 0;
    for (const TranslationFile::Link& link : file.links) {
      if (!link.enabled || link.targetNode != node->id)
        continue;
      // A link whose source has already run has its number here. On a loop, a link from a node
      // that comes later has none yet and adds nothing, since its source does run and the cache is
      // not asked.
      if (carried.contains(link.id)) {
        input += carried.value(link.id);
      } else if (caching_) {
        // A node upstream that does not run feeds what its cache holds.
        const TranslationFile::Node* source = byId.value(link.sourceNode);
        const TranslationFile::Port* port = source ? portOf(*source, link.sourcePort) : nullptr;
        // The floor of zero keeps a negative count from being taken off what the other links
        // brought.
        if (port && !runs(file, *source))
          input += std::max<qint64>(0, FeatureCacheWriter::featureCount(cacheFolder + '/' + port->cacheFile));
      }
    }

    if (!inspectorFolder.isEmpty() && node->type == QLatin1String("Inspector") && input > 0) {
      // The store bears the name of the first Inspector that gets features; later ones only add
      // their numbers.
      if (inspected.featureType.isEmpty())
        inspected.featureType = node->name;
      inspected.features += input;
    }

    Step step;
    step.nodeId = node->id;
    if (!node->featureType) {
      // The link names the transformer: the log shows its title in the link's place.
      step.line = QStringLiteral("INFORM|Running {{link:xf;%1:%2}}").arg(node->id, file.title);
    }
    const QList<qint64> out = outputs(file, *node, input);
    int outputIndex = 0;
    for (const TranslationFile::Port& port : node->ports) {
      if (!port.output)
        continue;
      // outputIndex counts output ports only, just as outputs() sizes its list, so input ports in
      // between do not shift the numbers.
      const qint64 features = out.value(outputIndex++);
      step.counts.insert("PORT 0 " + QByteArray::number(port.portId), features);
      for (const TranslationFile::Link& link : file.links) {
        if (!link.enabled || link.sourceNode != node->id || link.sourcePort != port.key)
          continue;
        const TranslationFile::Node* target = byId.value(link.targetNode);
        if (!target || !runs(file, *target))
          continue;
        carried.insert(link.id, features);
        step.counts.insert("LINK 1 " + link.id.toLatin1(), features);
      }
      if (caching_ && features > 0) {
        caches_.append(FeatureCacheWriter::Cache{cacheFolder + '/' + port.cacheFile, port.name,
                                                 port.attributes, features});
      }
    }
    steps_.append(step);
  }
  if (inspected.features > 0)
    caches_.append(inspected);
}

bool SimulatedRun::runs(const TranslationFile& file, const TranslationFile::Node& node) const
{
  if (!node.enabled || (!objects_.isEmpty() && !objects_.contains(node.id)))
    return false;
  if (node.featureType) {
    const TranslationFile::Dataset* dataset = file.dataset(node.keyword);
    // A feature type whose dataset is not in the file still runs; a dataset that is there but
    // disabled stops it.
    return !dataset || dataset->enabled;
  }
  return true;
}

QList<qint64> SimulatedRun::outputs(const TranslationFile& file, const TranslationFile::Node& node,
                                    qint64 input) const
{
  int outputCount = 0;
  for (const TranslationFile::Port& port : node.ports)
    outputCount += port.output ? 1 : 0;
  QList<qint64> out(outputCount, 0);
  if (outputCount == 0)
    return out; // a writer, or a transformer that consumes its features
  if (node.featureType) {
    const TranslationFile::Dataset* dataset = file.dataset(node.keyword);
    bool ok = false;
    const qint64 n =
        dataset ? dataset->parameters.value(QStringLiteral("VEX_STANDIN_FEATURES")).toLongLong(&ok) : 0;
    // ok stays false without a dataset. A missing, unreadable or negative number also ends at the
    // default, while an explicit 0 is kept and emits nothing.
    out[0] = ok && n >= 0 ? n : kDefaultFeatures;
  } else if (node.type.startsWith(QLatin1String("Tester")) && outputCount >= 2) {
    // The odd feature goes to the first port: 7 features give 4 and 3, so the two add up to the
    // input.
    out[0] = input - input / 2;
    out[1] = input / 2;
  } else {
    out[0] = input;
  }
  return out;
}

QList<const TranslationFile::Node*> SimulatedRun::runOrder(const TranslationFile& file) const
{
  // Kahn's order over the nodes that run; among the nodes that are ready,
  // the one first in the file goes first. Nodes on a loop come last.
  QHash<QString, int> position;
  for (int i = 0; i < file.nodes.size(); ++i)
    position.insert(file.nodes.at(i).id, i);
  QList<int> waiting(file.nodes.size(), 0);
  QList<QList<int>> next(file.nodes.size());
  QList<bool> active(file.nodes.size(), false);
  for (int i = 0; i < file.nodes.size(); ++i)
    active[i] = runs(file, file.nodes.at(i));
  for (const TranslationFile::Link& link : file.links) {
    const int from = position.value(link.sourceNode, -1);
    const int to = position.value(link.targetNode, -1);
    if (!link.enabled || from < 0 || to < 0 || !active.at(from) || !active.at(to))
      continue;
    next[from].append(to);
    // Two links between the same pair count twice here and stand twice in next, so the counter
    // still reaches zero once.
    ++waiting[to];
  }
  QList<const TranslationFile::Node*> order;
  QList<bool> done(file.nodes.size(), false);
  QList<int> ready;
  for (int i = 0; i < file.nodes.size(); ++i)
    if (active.at(i) && waiting.at(i) == 0)
      ready.append(i);
  while (!ready.isEmpty()) {
    const auto first = std::min_element(ready.begin(), ready.end());
    const int i = *first;
    ready.erase(first);
    done[i] = true;
    order.append(&file.nodes.at(i));
    for (int to : std::as_const(next.at(i)))
      if (--waiting[to] == 0)
        ready.append(to);
  }
  // Besides the nodes on a loop this picks up those behind it, whose counters never reached zero
  // either.
  for (int i = 0; i < file.nodes.size(); ++i)
    if (active.at(i) && !done.at(i))
      order.append(&file.nodes.at(i));
  return order;
}
