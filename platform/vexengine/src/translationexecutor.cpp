/*
 * Runs a translation by pushing features one at a time through a graph of nodes. execute() expands
 * custom transformers, builds the node table, opens the writers, starts the transformers, feeds in
 * cached and read features, finishes the transformers in run order, and then commits the results
 * or discards them. emitFeature() and deliver() call each other along the links, so a feature goes
 * as far as it can before the reader gives the next. A failure while features move is kept in
 * failed_, which the loops test, and the first message is the one reported.
 */
#include "vexengine/translationexecutor.h"

#include "customtransformerexpander.h"
#include "enginetransformer.h"
#include "runwatchdog.h"
#include "unexpectedinputcounter.h"
#include "writersourcecheck.h"

#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"
#include "vexengine/featurestorewriter.h"

#include "vexuicore/text.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>

namespace {

const QString kTrue = QStringLiteral("true");

// A writer dataset with the keyword CSV_1 is looked up as DestDataset_CSV_1. When that is missing
// or empty, the parameters that begin with the prefix are tried instead, and the last of them in
// iteration order gives the path.
QString datasetPath(const TranslationFile& file, const TranslationFile::Dataset& dataset)
{
  const QString prefix = dataset.role == QLatin1String("WRITER") ? QStringLiteral("DestDataset_")
                                                                 : QStringLiteral("SourceDataset_");
  QString value = dataset.parameters.value(prefix + dataset.keyword);
  if (value.isEmpty())
    for (auto it = dataset.parameters.constBegin(); it != dataset.parameters.constEnd(); ++it)
      if (it.key().startsWith(prefix))
        value = it.value();
  return file.resolve(value).trimmed();
}

} // namespace

// The state of one run, meant for a single execute(): the counts, the steps and failed_ are not
// reset. Nodes and edges hold pointers into file_, so file_ must not change once build() has taken
// them.
class TranslationExecutor::Run : public EngineRunContext
{
public:
  struct Edge
  {
    const TranslationFile::Link* link = nullptr;
    int target = -1;
    int input = 0;
    qint64 count = 0;
  };
  struct Node
  {
    const TranslationFile::Node* node = nullptr;
    bool active = false;
    std::unique_ptr<EngineTransformer> transformer;
    QList<int> outputPorts;         // output index -> position in node->ports
    QHash<QString, int> inputIndex; // port key -> input index
    QList<QList<Edge>> outputs;     // by output index
    QList<qint64> outputCounts;
    std::map<int, std::unique_ptr<FeatureStoreWriter>> caches; // by output index
    QString writerKeyword;
    bool inspector = false;
    bool visualized = false; // a writer feature type whose features go to the Visual Preview
    // A custom transformer's output node: what reaches it leaves the
    // instance by this output.
    int relayNode = -1;
    int relayOutput = -1;
    bool rejectedDropped = false; // the log has said that its rejected features go nowhere
    QHash<int, int> feeding;      // by input: connections into it from nodes not yet finished
  };

  Run(const TranslationFile& file, const QString& cacheFolder, const QString& baseFolder)
      : file_(file), cacheFolder_(cacheFolder), baseFolder_(baseFolder)
  {
    const QStringList objects = file.run.value(QStringLiteral("OBJECTS"))
                                    .toString()
                                    .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    objects_ = QSet<QString>(objects.cbegin(), objects.cend());
    counts_ = file.run.value(QStringLiteral("FEATURE_COUNTS")).toString() == kTrue;
    caching_ = file.run.value(QStringLiteral("CACHING")).toString() == kTrue;
    const QString visualizer = QStringLiteral("VISUALIZER");
    redirected_ = file.settings.value(QStringLiteral("DESTINATION")) == visualizer;
    // REDIRECT_TERMINATORS counts only while the writers are redirected too; on its own it leaves
    // Terminators stopping the run.
    terminatorsRedirected_ =
        redirected_ && file.settings.value(QStringLiteral("REDIRECT_TERMINATORS")) == visualizer;
    terminateRejected_ = file.settings.value(QStringLiteral("TERMINATE_REJECTED")) == QLatin1String("YES");
    QString boundsError;
    // A constructor cannot return a failure, so the refusal is kept here and execute() reports it
    // before it does anything else.
    boundsRefused_ = !bounds_.read(file.settings, &boundsError) ? boundsError : QString();
  }

  bool execute(const Hooks& hooks, QString* error);

  // EngineRunContext
  void emitFeature(int node, int output, EngineFeature&& feature) override;
  void fail(const QString& message) override
  {
    // The first message stays, as what fails afterwards is often a consequence of it. failed_ is
    // set in either case.
    if (error_.isEmpty())
      error_ = message;
    failed_ = true;
  }
  // Turns true as soon as the watchdog reports a bound, before failed_ is set. The message is
  // still missing at that moment; emitFeature() or execute() brings it in through fail().
  bool failed() const override { return failed_ || RunWatchdog::reached(); }
  void log(const QString& line) override
  {
    if (hooks_.log)
      hooks_.log(line);
  }
  QHash<QString, QVariant>& variables() override { return variables_; }
  QString resolvePath(const QString& path) const override
  {
    // Empty and absolute paths and those with "://" are returned as they are, the rest are taken
    // from baseFolder_. With the base /data/ws, "out/../a.csv" becomes /data/ws/a.csv.
    const QString resolved = file_.resolve(path).trimmed();
    if (resolved.isEmpty() || QFileInfo(resolved).isAbsolute() || resolved.contains(QLatin1String("://")))
      return resolved;
    return QDir::cleanPath(QDir(baseFolder_).absoluteFilePath(resolved));
  }
  RunBounds& bounds() override { return bounds_; }

  bool runs(const TranslationFile::Node& node) const
  {
    // An empty objects_ means that no selection was made, so it holds no node back.
    if (!node.enabled || (!objects_.isEmpty() && !objects_.contains(node.id)))
      return false;
    if (node.featureType) {
      const TranslationFile::Dataset* dataset = file_.dataset(node.keyword);
      return !dataset || dataset->enabled;
    }
    return true;
  }

  QList<int> runOrder() const;
  void readClippersFirst(QList<int>* order) const;
  bool build(QString* error);
  bool openWriters(QString* error);
  void feedFromCaches();
  void read(int index);
  void rejectRead(int index, const EngineFeature& feature, qint64 count);
  static bool holds(const DatasetReader& reader, const QString& featureType);
  bool readsAnother(const DatasetReader& reader, const QString& keyword) const;
  void deliver(int target, int input, EngineFeature&& feature);
  void inspect(const Node& n, const EngineFeature& feature);
  void finishAll(const QList<int>& order);
  void ended(int index);
  bool commit(QString* error);
  void discard();
  void makeSteps(const QList<int>& order);

  TranslationFile file_; // with its custom transformers replaced by their inner nodes
  QString cacheFolder_;
  QString baseFolder_;
  QSet<QString> objects_;
  bool counts_ = false;
  bool caching_ = false;
  QString inspectorFolder_;
  bool redirected_ = false;            // every writer's output goes to the Visual Preview
  bool terminatorsRedirected_ = false; // and Terminators show what reaches them instead of stopping
  bool terminateRejected_ = false;     // a rejected feature nothing takes ends the run
  RunBounds bounds_;
  QString boundsRefused_; // a bound setting that is no number
  Hooks hooks_;
  std::vector<Node> nodes_;
  QHash<QString, int> byId_;
  std::map<QString, std::unique_ptr<DatasetWriter>> writers_;
  std::unique_ptr<FeatureStoreWriter> inspected_;
  bool inspectFailed_ = false;
  QHash<QString, QVariant> variables_;
  QList<Step> steps_;
  UnexpectedInputCounter unexpected_;
  QStringList cachesWritten_;
  QString error_;
  bool failed_ = false;
  bool stopped_ = false;
  bool feedingCounted_ = false;
};

QList<int> TranslationExecutor::Run::runOrder() const
{
  // Kahn's order over the nodes that run; among the nodes that are ready,
  // the one first in the file goes first. Nodes on a loop come last.
  const int n = int(nodes_.size());
  QList<int> waiting(n, 0);
  QList<QList<int>> next(n);
  for (const TranslationFile::Link& link : file_.links) {
    const int from = byId_.value(link.sourceNode, -1);
    const int to = byId_.value(link.targetNode, -1);
    if (!link.enabled || from < 0 || to < 0 || !nodes_.at(from).active || !nodes_.at(to).active)
      continue;
    // Parallel links between two nodes are entered on both sides once each, so the counter comes
    // out even and the target becomes ready once.
    next[from].append(to);
    ++waiting[to];
  }
  QList<int> order;
  QList<bool> done(n, false);
  // The set keeps its indices sorted, so its first element is the ready node that stands earliest
  // in the file.
  std::set<int> ready;
  for (int i = 0; i < n; ++i)
    if (nodes_.at(i).active && waiting.at(i) == 0)
      ready.insert(i);
  while (!ready.empty()) {
    const int i = *ready.begin();
    ready.erase(ready.begin());
    done[i] = true;
    order.append(i);
    for (int to : std::as_const(next.at(i)))
      if (--waiting[to] == 0)
        ready.insert(to);
  }
  // This takes in the nodes behind a loop as well as those on it, since their counters never came
  // down to zero.
  for (int i = 0; i < n; ++i)
    if (nodes_.at(i).active && !done.at(i))
      order.append(i);
  readClippersFirst(&order);
  return order;
}

// A Clipper holds every candidate that comes before its last clipper: the
// sources that feed a Clipper's Clipper input are read before those that
// feed only its candidates, whatever the file's order. The other nodes keep
// their places; a source that feeds both inputs, or sources that need each
// other first, keep the file's order (the Clipper then holds on disk).
void TranslationExecutor::Run::readClippersFirst(QList<int>* order) const
{
  if (std::none_of(nodes_.cbegin(), nodes_.cend(),
                   [](const Node& n) { return n.active && n.node->type == QLatin1String("Clipper"); }))
    return;
  const int n = int(nodes_.size());
  QList<QList<QPair<int, QString>>> next(n); // target and its input port's name
  for (const TranslationFile::Link& link : file_.links) {
    const int from = byId_.value(link.sourceNode, -1);
    const int to = byId_.value(link.targetNode, -1);
    if (!link.enabled || from < 0 || to < 0 || !nodes_.at(from).active || !nodes_.at(to).active)
      continue;
    QString port;
    // Links name ports by key, but the two inputs of a Clipper are told apart by name further
    // down, so the name is kept with the target.
    for (const TranslationFile::Port& p : nodes_.at(to).node->ports)
      if (!p.output && p.key == link.targetPort)
        port = p.name;
    next[from].append({to, port});
  }
  // For each source, the Clippers it reaches by their Clipper input and by
  // their Candidate input.
  QList<int> sources;
  for (int i : std::as_const(*order))
    if (nodes_.at(i).node->source)
      sources.append(i);
  if (sources.size() < 2)
    return;
  QHash<int, QSet<int>> clips;
  QHash<int, QSet<int>> candidates;
  for (int s : std::as_const(sources)) {
    QList<bool> seen(n, false);
    QList<int> stack{s};
    seen[s] = true;
    while (!stack.isEmpty()) {
      const int at = stack.takeLast();
      // Each link records its port before seen is tested, so a Clipper reached by both inputs
      // lands in both sets. seen only keeps a node's own links from being followed twice, which
      // also ends the walk on a loop.
      for (const auto& [to, port] : std::as_const(next.at(at))) {
        if (nodes_.at(to).node->type == QLatin1String("Clipper"))
          (port == QLatin1String("Clipper") ? clips : candidates)[s].insert(to);
        if (!std::exchange(seen[to], true))
          stack.append(to);
      }
    }
  }
  // s before t: s feeds the clippers of a Clipper that t feeds only candidates.
  const auto before = [&](int s, int t) {
    // Say s reaches Clipper 5 by its Clipper input and t reaches it by Candidate only: candidates
    // of t holds 5, clips of t does not, clips of s does, so s goes first. A t that feeds both
    // inputs of that Clipper does not wait because of it.
    const QSet<int>& tClips = clips.value(t);
    for (int c : candidates.value(t))
      if (!tClips.contains(c) && clips.value(s).contains(c))
        return true;
    return false;
  };
  // The file's order, but a source waits for those it needs first; among
  // sources that need each other the file's order stands. Sources that
  // reach no Clipper keep their places.
  const auto involved = [&](int s) { return clips.contains(s) || candidates.contains(s); };
  QList<int> reading;
  QList<int> left;
  for (int s : std::as_const(sources))
    if (involved(s))
      left.append(s);
  // Each round takes the first source in file order that waits for none of the remaining ones. If
  // A feeds candidates and B the clippers, A waits, B is picked, and A follows. When all of them
  // wait, pick stays 0 and the first is taken, so left shrinks in every round and the loop ends.
  while (!left.isEmpty()) {
    int pick = 0;
    for (int k = 0; k < left.size(); ++k) {
      const bool waits = std::any_of(left.cbegin(), left.cend(), [&](int other) {
        return other != left.at(k) && before(other, left.at(k));
      });
      if (!waits) {
        pick = k;
        break;
      }
    }
    reading.append(left.takeAt(pick));
  }
  // The sources go back into the slots that involved sources held before. With the order A, X, B
  // and the reading B, A the result is B, X, A. reading has one entry for each such slot because
  // both are filtered by involved().
  int taken = 0;
  for (int& i : *order)
    if (nodes_.at(i).node->source && involved(i))
      i = reading.at(taken++);
}

bool TranslationExecutor::Run::build(QString* error)
{
  // Sized once and not grown again: emitFeature() and deliver() hold references to nodes across
  // nested calls, and a reallocation would leave them dangling.
  nodes_.resize(size_t(file_.nodes.size()));
  for (int i = 0; i < file_.nodes.size(); ++i) {
    Node& n = nodes_[size_t(i)];
    n.node = &file_.nodes.at(i);
    // Inner nodes run when their instance runs; they come after it.
    n.active = n.node->owner.isEmpty()
                   ? runs(*n.node)
                   : n.node->enabled && nodes_.at(size_t(byId_.value(n.node->owner))).active;
    // Entered in this same pass because an inner node further on looks its instance up here to
    // learn whether it is active. That is why an instance has to stand before its inner nodes.
    byId_.insert(n.node->id, i);
    int inputs = 0;
    for (int p = 0; p < n.node->ports.size(); ++p) {
      // Inputs and outputs are numbered separately. For the ports in, out, in the inputs get 0 and
      // 1, and outputPorts holds the one position 1.
      const TranslationFile::Port& port = n.node->ports.at(p);
      if (port.output)
        n.outputPorts.append(p);
      else
        n.inputIndex.insert(port.key, inputs++);
    }
    n.outputs.resize(n.outputPorts.size());
    n.outputCounts.resize(n.outputPorts.size());
    // A feature type that is no source belongs to a writer, and a non-empty writerKeyword is what
    // marks it from here on. Visualized ones keep the keyword too, so openWriters() and deliver()
    // have to look at visualized before they turn to a writer.
    if (n.node->featureType && !n.node->source) {
      n.writerKeyword = n.node->keyword;
      const TranslationFile::Dataset* dataset = file_.dataset(n.writerKeyword);
      n.visualized = redirected_ || (dataset && dataset->format == QLatin1String("VISUALIZER"));
    }
    n.inspector = n.node->type == QLatin1String("Inspector") ||
                  (terminatorsRedirected_ && n.node->type == QLatin1String("Terminator"));
  }
  // Relays need a pass of their own, made once the ids and ports of all nodes are recorded. An
  // output node finds its output on the instance by name: the port must be called what the node is
  // called.
  for (Node& n : nodes_) {
    if (n.node->relayTo.isEmpty())
      continue;
    n.relayNode = byId_.value(n.node->relayTo, -1);
    if (n.relayNode < 0)
      continue;
    const Node& instance = nodes_.at(size_t(n.relayNode));
    for (int o = 0; o < instance.outputPorts.size(); ++o)
      if (instance.node->ports.at(instance.outputPorts.at(o)).name == n.node->name)
        n.relayOutput = o;
  }
  for (const TranslationFile::Link& link : file_.links) {
    const int from = byId_.value(link.sourceNode, -1);
    const int to = byId_.value(link.targetNode, -1);
    if (!link.enabled || from < 0 || to < 0 || !nodes_.at(size_t(from)).active ||
        !nodes_.at(size_t(to)).active)
      continue;
    Node& source = nodes_[size_t(from)];
    // Edges are made only between active nodes, so emitting needs no further test of the target. A
    // target port that is not among the inputs is taken as input 0.
    for (int o = 0; o < source.outputPorts.size(); ++o)
      if (source.node->ports.at(source.outputPorts.at(o)).key == link.sourcePort)
        source.outputs[o].append(
            Edge{&link, to, nodes_.at(size_t(to)).inputIndex.value(link.targetPort, 0), 0});
  }
  // The nodes something can feed: an active source, or a cache of one.
  QSet<QString> fedNodes;
  // With caching on, an inactive source counts as well, because feedFromCaches() may read what it
  // left; whether there is such a cache is not looked at here. The set decides below whether a
  // transformer that cannot be created fails the run or is passed over.
  for (const TranslationFile::Link& link : file_.links)
    if (link.enabled && byId_.contains(link.sourceNode) &&
        (nodes_.at(size_t(byId_.value(link.sourceNode))).active || caching_))
      fedNodes.insert(link.targetNode);
  // Every transformer that has work is known before a feature moves: one this
  // engine cannot run fails the run at once, naming it.
  for (int i = 0; i < int(nodes_.size()); ++i) {
    Node& n = nodes_[size_t(i)];
    // An instance and its output nodes pass features on in deliver().
    if (!n.active || n.node->featureType || n.node->custom || n.node->io == 2 ||
        (n.inspector && n.node->type == QLatin1String("Terminator")))
      continue;
    // A transformer without inputs counts as fed, since it does not depend on a connection to have
    // work.
    const bool fed = n.inputIndex.isEmpty() || fedNodes.contains(n.node->id);
    QString whyNot;
    n.transformer = EngineTransformer::create(*n.node, &whyNot);
    if (!n.transformer) {
      if (!fed)
        continue; // receives nothing, so does nothing
      *error =
          QStringLiteral("The transformer %1 (%2) cannot run: %3").arg(n.node->name, n.node->type, whyNot);
      return false;
    }
    // Attaching comes before prepare(), which may already need the node; the Tester, for one,
    // reads its clauses and names the node in its errors there.
    n.transformer->attach(this, n.node, i);
    if (!n.transformer->prepare(error))
      return false;
  }
  return true;
}

bool TranslationExecutor::Run::openWriters(QString* error)
{
  for (const Node& n : nodes_) {
    // One writer serves all feature types of its dataset, so a keyword already in writers_ is
    // passed over.
    if (!n.active || n.writerKeyword.isEmpty() || n.visualized || writers_.count(n.writerKeyword))
      continue;
    const TranslationFile::Dataset* dataset = file_.dataset(n.writerKeyword);
    if (!dataset) {
      *error = QStringLiteral("The feature type %1 names the writer %2, which the workspace does not hold")
                   .arg(n.node->name, n.writerKeyword);
      return false;
    }
    // The writer is opened with the schemas of all its active feature types together, because the
    // later nodes of the same keyword are skipped above and could not add theirs.
    QList<FeatureTypeSchema> declared;
    for (const Node& other : nodes_)
      if (other.active && other.writerKeyword == n.writerKeyword) {
        FeatureTypeSchema schema{other.node->name, {}};
        if (!other.node->ports.isEmpty())
          schema.attributes = other.node->ports.constFirst().attributes;
        declared.append(schema);
      }
    auto writer = std::make_unique<DatasetWriter>();
    QList<QPair<QString, QString>> parameters;
    for (auto it = dataset->parameters.cbegin(); it != dataset->parameters.cend(); ++it)
      parameters.append({it.key(), it.value()});
    writer->setSettings(DatasetWriter::settingsIn(dataset->format, dataset->keyword, parameters));
    // A writer that fails to open does not enter writers_, so the discard() in execute() reaches
    // only those opened before it.
    if (!writer->open(dataset->format, resolvePath(datasetPath(file_, *dataset)), declared, error))
      return false;
    writers_[n.writerKeyword] = std::move(writer);
  }
  return true;
}

void TranslationExecutor::Run::emitFeature(int index, int output, EngineFeature&& feature)
{
  // Turns a reached bound into an ordinary failure with its message. failed_ is tested here and
  // not failed(), which is already true once a bound is reached and would keep the message from
  // being set.
  if (!failed_ && RunWatchdog::reached())
    fail(RunWatchdog::message());
  if (failed_)
    return;
  Node& n = nodes_[size_t(index)];
  // Counted before any link is looked at, so the port's number includes features that no
  // connection takes.
  ++n.outputCounts[output];
  // Inner nodes of a custom transformer have an owner and get no cache. What they send out is
  // cached at the instance's output once deliver() relays it there.
  if (caching_ && n.node->owner.isEmpty()) {
    auto& cache = n.caches[output];
    if (!cache) {
      const TranslationFile::Port& port = n.node->ports.at(n.outputPorts.at(output));
      FeatureTypeSchema schema{port.name, port.attributes};
      // A port that declares no attributes takes the names from the first feature that passes, all
      // typed vex_varchar(200).
      if (schema.attributes.isEmpty())
        for (const auto& a : std::as_const(feature.attributes))
          schema.attributes.append({a.first, QStringLiteral("vex_varchar(200)")});
      cache = std::make_unique<FeatureStoreWriter>();
      QString error;
      if (!cache->open(cacheFolder_ + QLatin1Char('/') + port.cacheFile, {schema}, &error))
        log(QStringLiteral("WARN|") + error);
    }
    QString error;
    if (cache && !cache->write(feature, &error)) {
      log(QStringLiteral("WARN|") + error);
      cache.reset();
    }
  }
  QList<Edge>& edges = n.outputs[output];
  if (edges.isEmpty()) {
    const QString port = n.node->ports.at(n.outputPorts.at(output)).name;
    if (port.compare(QLatin1String("<Rejected>"), Qt::CaseInsensitive) == 0) {
      const QString reason = feature.value(QStringLiteral("vex_rejection_message")).toString();
      if (terminateRejected_) {
        fail(QStringLiteral("%1 rejected a feature and rejected features end the translation: %2")
                 .arg(n.node->name, reason));
        return;
      }
      // Dropped features are never silent: the log says so once a transformer.
      if (!n.rejectedDropped) {
        n.rejectedDropped = true;
        log(QStringLiteral("WARN|%1 rejected a feature, which no connection takes: %2. Its rejected features "
                           "are dropped; the port's count says how many.")
                .arg(n.node->name, reason));
      }
    }
  }
  // failed_ is read again at every turn because a delivery can fail the run from deep inside the
  // nested calls.
  for (int e = 0; e < edges.size() && !failed_; ++e) {
    Edge& edge = edges[e];
    // Goes up before the hook is asked, so the feature at which the hook stops the run is still in
    // the link's count.
    ++edge.count;
    if (hooks_.crossing && !hooks_.crossing(*edge.link, feature)) {
      // Marks the end as a stop asked for by the hook and not an error of the run; execute() then
      // leaves out the ran hook.
      stopped_ = true;
      fail(QStringLiteral("Translation stopped"));
      return;
    }
    // Only the last link gets the feature itself, the earlier ones get copies: three links cost
    // two copies. The move has to come last, as the hook and the copies still read the feature.
    if (e == edges.size() - 1)
      deliver(edge.target, edge.input, std::move(feature));
    else
      deliver(edge.target, edge.input, EngineFeature(feature));
  }
}

void TranslationExecutor::Run::deliver(int target, int input, EngineFeature&& feature)
{
  Node& n = nodes_[size_t(target)];
  // An output node of a custom transformer: the feature goes on as if the instance had emitted it,
  // so it is counted on the instance's port and follows the links outside. With no output of that
  // name it ends here.
  if (n.relayNode >= 0) {
    if (n.relayOutput >= 0)
      emitFeature(n.relayNode, n.relayOutput, std::move(feature));
    return;
  }
  if (n.visualized) {
    feature.featureType = n.node->name;
    inspect(n, feature);
    return;
  }
  if (!n.writerKeyword.isEmpty()) {
    feature.featureType = n.node->name;
    QString error;
    // at() throws for an unknown keyword. It finds one here because links lead to active nodes
    // only and openWriters() has opened a writer for each active, not visualized writer node.
    DatasetWriter* writer = writers_.at(n.writerKeyword).get();
    // The bound is asked before the write, so the feature that passes it is not written. Whichever
    // of the two fails has filled error.
    if (!bounds_.countOutput(feature, &error) || !writer->write(feature, &error))
      fail(error);
    return;
  }
  // An Inspector both shows the feature and hands it to its transformer. A redirected Terminator
  // was given no transformer in build(), so it shows the feature and the run goes on.
  if (n.inspector)
    inspect(n, feature);
  if (n.transformer)
    n.transformer->input(input, std::move(feature));
}

// What the run's Inspectors and visualized writers receive goes to the
// store the program opens in its Visual Preview after the run.
void TranslationExecutor::Run::inspect(const Node& n, const EngineFeature& feature)
{
  // Without a folder from setInspectorFolder() nothing is kept, and after one failure no further
  // attempt is made.
  if (inspectorFolder_.isEmpty() || inspectFailed_)
    return;
  if (!inspected_) {
    inspected_ = std::make_unique<FeatureStoreWriter>();
    // The store is opened with a single schema, that of the node whose feature comes first. A
    // visualized writer brings its declared attributes; otherwise the names come from that
    // feature.
    FeatureTypeSchema schema{n.node->name, {}};
    if (n.visualized && !n.node->ports.isEmpty())
      schema.attributes = n.node->ports.constFirst().attributes;
    if (schema.attributes.isEmpty())
      for (const auto& a : std::as_const(feature.attributes))
        schema.attributes.append({a.first, QStringLiteral("vex_varchar(200)")});
    QString error;
    if (!inspected_->open(inspectorFolder_ + QStringLiteral("/inspector.vxs"), {schema}, &error)) {
      log(QStringLiteral("WARN|") + error);
      inspected_.reset();
      inspectFailed_ = true;
      return;
    }
  }
  QString error;
  if (!inspected_->write(feature, &error)) {
    log(QStringLiteral("WARN|") + error);
    // A store that fails is given up, and inspectFailed_ keeps the next feature from starting
    // another at the same path. The run itself goes on with a warning.
    inspected_->discard();
    inspected_.reset();
    inspectFailed_ = true;
  }
}

void TranslationExecutor::Run::feedFromCaches()
{
  // A node upstream that does not run feeds what its cache holds.
  if (!caching_)
    return;
  for (const TranslationFile::Link& link : file_.links) {
    const int from = byId_.value(link.sourceNode, -1);
    const int to = byId_.value(link.targetNode, -1);
    // Only links that lead from a node that does not run into one that does are followed; links
    // between active nodes have their edges.
    if (!link.enabled || from < 0 || to < 0 || nodes_.at(size_t(from)).active ||
        !nodes_.at(size_t(to)).active || failed_)
      continue;
    const Node& source = nodes_.at(size_t(from));
    for (const TranslationFile::Port& port : source.node->ports) {
      if (port.key != link.sourcePort)
        continue;
      DatasetReader reader;
      QString error;
      if (!reader.open(QStringLiteral("VXS"), cacheFolder_ + QLatin1Char('/') + port.cacheFile, &error) ||
          !reader.select(QString(), &error))
        continue;
      const int input = nodes_.at(size_t(to)).inputIndex.value(link.targetPort, 0);
      EngineFeature f;
      // Goes straight to deliver() and past emitFeature(), so these features raise no port or link
      // count of their source and do not reach the crossing hook.
      while (!failed_ && reader.next(&f, &error))
        deliver(to, input, EngineFeature(f));
    }
  }
}

void TranslationExecutor::Run::read(int index)
{
  Node& n = nodes_[size_t(index)];
  const TranslationFile::Dataset* dataset = file_.dataset(n.node->keyword);
  if (!dataset) {
    fail(QStringLiteral("The feature type %1 names the reader %2, which the workspace does not hold")
             .arg(n.node->name, n.node->keyword));
    return;
  }
  // A list of quoted files reads each in turn; a file whose own name holds
  // a quote is read as it is named.
  const QString path = datasetPath(file_, *dataset);
  QStringList paths{path};
  if (path.startsWith(QLatin1Char('"')) && !QFileInfo::exists(resolvePath(path)))
    paths = ui::core::tokenizeParameterLine(path);
  for (const QString& one : std::as_const(paths)) {
    if (failed_)
      return;
    DatasetReader reader;
    QString error;
    QStringList lineAttributes;
    if (!n.node->ports.isEmpty())
      for (const auto& a : n.node->ports.constFirst().attributes)
        if (a.first != QLatin1String("text_line_data"))
          lineAttributes << a.first;
    reader.setLineAttributes(lineAttributes);
    // The reader's own settings and the attribute types the workspace declares.
    QList<QPair<QString, QString>> parameters;
    for (auto it = dataset->parameters.cbegin(); it != dataset->parameters.cend(); ++it)
      parameters.append({it.key(), it.value()});
    reader.setSettings(DatasetReader::settingsIn(dataset->format, dataset->keyword, parameters));
    if (!n.node->ports.isEmpty())
      reader.declareAttributes(n.node->ports.constFirst().attributes);
    if (!reader.open(dataset->format, resolvePath(one), &error)) {
      fail(error);
      return;
    }
    // Of several files, a feature type reads those that hold it, when
    // another feature type of the dataset is another file's.
    if (paths.size() > 1 && !holds(reader, n.node->name) && readsAnother(reader, n.node->keyword))
      continue;
    if (!reader.select(n.node->name, &error)) {
      fail(error);
      return;
    }
    EngineFeature f;
    // outputCounts runs on over all files of a list, so the share of this one is a difference: 10
    // before and 25 after are logged as 15.
    const qint64 before = n.outputCounts.value(0);
    qint64 rejected = 0;
    reader.setRejectingGeometries(true);
    while (!failed_ && reader.next(&f, &error)) {
      f.featureType = n.node->name;
      // Rejected features come through next() like the others and are told apart by rejected().
      // They do not pass through emitFeature() and so are missing from the port's count.
      if (reader.rejected())
        rejectRead(index, f, ++rejected);
      else
        emitFeature(index, 0, EngineFeature(f));
    }
    for (const QString& warning : reader.warnings())
      log(QStringLiteral("WARN|") + warning);
    if (rejected > 0 && !failed_)
      log(QStringLiteral("WARN|%1 rejected %2 feature(s) of %3 whose geometry cannot be read")
              .arg(n.node->name)
              .arg(rejected)
              .arg(resolvePath(one)));
    // next() returns false at the end and on a failure alike; the text in error tells the two
    // apart. If the run has failed already, fail() keeps the earlier message.
    if (!error.isEmpty()) {
      fail(error);
      return;
    }
    if (failed_)
      return;
    log(QStringLiteral("INFORM|Read %1 feature(s) of %2 from %3")
            .arg(n.outputCounts.value(0) - before)
            .arg(n.node->name, resolvePath(one)));
    // Feature types that do not run are in the set too: the workspace names them, even though this
    // run leaves them out.
    QSet<QString> expected;
    for (const Node& other : nodes_)
      if (other.node->source && other.node->keyword == n.node->keyword)
        expected.insert(other.node->name);
    unexpected_.count(dataset->format, resolvePath(one),
                      DatasetReader::settingsIn(dataset->format, dataset->keyword, parameters),
                      reader.schemas(), expected);
  }
}

// A feature type has no <Rejected> port: a feature its reader rejects is
// handled as any rejected feature that no connection takes, each of the
// first few named in the log.
void TranslationExecutor::Run::rejectRead(int index, const EngineFeature& feature, qint64 count)
{
  const Node& n = nodes_[size_t(index)];
  const QString reason = feature.value(QStringLiteral("vex_rejection_message")).toString();
  if (terminateRejected_) {
    fail(QStringLiteral("%1 rejected a feature and rejected features end the translation: %2")
             .arg(n.node->name, reason));
    return;
  }
  // The tenth rejection is named and carries the closing note; from the eleventh on this method
  // logs nothing and the total follows in read(). The count starts anew with each file.
  constexpr qint64 kNamedRejections = 10;
  if (count <= kNamedRejections)
    log(QStringLiteral("WARN|%1 rejected a feature, which no connection takes: %2. It is dropped%3")
            .arg(n.node->name, reason,
                 count == kNamedRejections ? QStringLiteral("; further ones are counted, not named")
                                           : QString()));
}

bool TranslationExecutor::Run::holds(const DatasetReader& reader, const QString& featureType)
{
  const QList<FeatureTypeSchema> schemas = reader.schemas();
  return std::any_of(schemas.cbegin(), schemas.cend(),
                     [&](const FeatureTypeSchema& schema) { return schema.name == featureType; });
}

bool TranslationExecutor::Run::readsAnother(const DatasetReader& reader, const QString& keyword) const
{
  // With type A in file a and type B in file b, reading A skips b: it lacks A but holds B. A file
  // that holds none of the dataset's types is not skipped, and select() decides about it.
  for (const Node& other : nodes_)
    if (other.node->source && other.node->keyword == keyword && holds(reader, other.node->name))
      return true;
  return false;
}

void TranslationExecutor::Run::finishAll(const QList<int>& order)
{
  for (int i : order) {
    if (failed_)
      return;
    if (nodes_.at(size_t(i)).transformer) {
      // finish() may still emit what the transformer held back. Because the order runs from
      // sources to targets, those features reach the next transformer before its own finish(),
      // except on a loop.
      nodes_.at(size_t(i)).transformer->finish();
      ended(i);
    }
  }
}

// A node emits no more: each transformer input it fed that every feeder has
// now left is told so, so that the transformer need not wait for finish.
void TranslationExecutor::Run::ended(int index)
{
  // Counted at the first call, one for each edge, so two links from one node into the same input
  // count twice and are taken off together below.
  if (!feedingCounted_) {
    feedingCounted_ = true;
    for (const Node& n : nodes_)
      for (const QList<Edge>& edges : n.outputs)
        for (const Edge& edge : edges)
          ++nodes_[size_t(edge.target)].feeding[edge.input];
  }
  for (const QList<Edge>& edges : std::as_const(nodes_.at(size_t(index)).outputs))
    for (const Edge& edge : edges) {
      Node& target = nodes_[size_t(edge.target)];
      // Only sources and nodes with a transformer are reported as ended. An input fed by any other
      // node stays above zero and learns of the end through finish(). After a failure nobody is
      // told.
      if (--target.feeding[edge.input] == 0 && target.transformer && !failed_)
        target.transformer->inputFinished(edge.input);
    }
}

bool TranslationExecutor::Run::commit(QString* error)
{
  for (auto& [keyword, writer] : writers_) {
    const qint64 written = writer->written();
    const QString path = writer->path();
    if (!writer->commit(error))
      return false;
    for (const QString& warning : writer->warnings())
      log(QStringLiteral("WARN|") + warning);
    const QList<QPair<QString, qint64>> files = writer->writtenFiles();
    if (files.size() < 2) {
      log(QStringLiteral("INFORM|Wrote %1 feature(s) to %2").arg(written).arg(path));
      continue;
    }
    // Several feature types into one CSV destination: each file says its own.
    for (const auto& [file, count] : files)
      log(QStringLiteral("INFORM|Wrote %1 feature(s) to %2").arg(count).arg(file));
  }
  for (Node& n : nodes_)
    for (auto& [output, cache] : n.caches) {
      QString cacheError;
      if (!cache)
        continue;
      // The writers have been committed by now, so a cache that cannot be kept gives a warning and
      // does not fail the run.
      if (cache->commit(&cacheError))
        cachesWritten_.append(cache->path());
      else
        log(QStringLiteral("WARN|") + cacheError);
    }
  if (inspected_) {
    QString inspectorError;
    if (inspected_->commit(&inspectorError))
      cachesWritten_.append(inspected_->path());
  }
  return true;
}

// Called from several stages, even after a build() that stopped half way, so it goes by what
// exists: writers_, the caches and inspected_ may each still be empty.
void TranslationExecutor::Run::discard()
{
  for (auto& [keyword, writer] : writers_)
    writer->discard();
  // A folder one writer made may have held another's work until now.
  for (auto& [keyword, writer] : writers_)
    writer->removeCreatedFolders();
  for (Node& n : nodes_)
    for (auto& [output, cache] : n.caches)
      if (cache)
        cache->discard();
  if (inspected_)
    inspected_->discard();
}

void TranslationExecutor::Run::makeSteps(const QList<int>& order)
{
  for (int i : order) {
    const Node& n = nodes_.at(size_t(i));
    // Inner nodes give no step, so a custom transformer shows up as the one node the workspace
    // has.
    if (!n.node->owner.isEmpty())
      continue; // counted on its instance's ports
    Step step;
    step.nodeId = n.node->id;
    if (!n.node->featureType)
      step.line = QStringLiteral("INFORM|Running {{link:xf;%1:%2}}").arg(n.node->id, file_.title);
    for (int o = 0; o < n.outputPorts.size(); ++o) {
      step.counts.insert("PORT 0 " + QByteArray::number(n.node->ports.at(n.outputPorts.at(o)).portId),
                         n.outputCounts.at(o));
      // Only links with an edge are listed. One that leads to a node that does not run has no
      // entry, not a count of 0.
      for (const Edge& edge : n.outputs.at(o))
        step.counts.insert("LINK 1 " + edge.link->id.toLatin1(), edge.count);
    }
    steps_.append(step);
  }
}

bool TranslationExecutor::Run::execute(const Hooks& hooks, QString* error)
{
  hooks_ = hooks;
  if (!boundsRefused_.isEmpty()) {
    *error = boundsRefused_;
    return false;
  }
  // Lives until execute() returns, so expanding and building already count towards the run's time.
  // Its destructor ends the thread and clears the state it shares with the whole process.
  const RunWatchdog watchdog(bounds_);
  CustomTransformerExpander expander(CustomTransformerExpander::defaultFolders());
  // Has to come before build(), which takes pointers into the nodes and links of file_.
  if (!expander.expand(&file_, error))
    return false;
  const auto pathOf = [this](const TranslationFile::Dataset& dataset) { return datasetPath(file_, dataset); };
  // The || fixes the order: the nodes are built, the check is made on them, and no writer is
  // opened unless both succeed.
  if (!build(error) || !WriterSourceCheck::check(file_, *this, pathOf, error) || !openWriters(error)) {
    discard();
    return false;
  }
  const QList<int> order = runOrder();
  // What a transformer emits from start() travels on at once, so a node later in the order can
  // receive it before its own start().
  for (int i : order)
    if (nodes_.at(size_t(i)).transformer && !failed_)
      nodes_.at(size_t(i)).transformer->start();
  // Caches go first because ended() counts edges only and knows nothing of cached features. After
  // a read it may tell an input that it is finished, and by then the cached ones must have
  // arrived.
  feedFromCaches();
  for (int i : order)
    if (!failed_ && nodes_.at(size_t(i)).node->source) {
      read(i);
      // Told right after each source, so a transformer can let go of what it holds for an input
      // while other sources are still to be read.
      ended(i);
    }
  finishAll(order);
  makeSteps(order);
  // Past a bound somewhere no feature moved since: nothing is kept either.
  if (!failed_ && RunWatchdog::reached())
    fail(RunWatchdog::message());
  // A run that failed still hands over its steps, which show how far it came; one stopped by the
  // crossing hook does not.
  if (hooks_.ran && !stopped_)
    hooks_.ran(steps_);
  if (failed_) {
    discard();
    *error = error_;
    return false;
  }
  if (!commit(error)) {
    discard();
    return false;
  }
  return true;
}

// The Run works on its own copy of file, so expanding the custom transformers leaves the caller's
// translation as it was.
TranslationExecutor::TranslationExecutor(const TranslationFile& file, const QString& cacheFolder,
                                         const QString& baseFolder)
    : run_(std::make_unique<Run>(file, cacheFolder, baseFolder))
{}

// Defaulted here, where Run is a complete type, because the unique_ptr that holds it has to be
// able to delete it.
TranslationExecutor::~TranslationExecutor() = default;

bool TranslationExecutor::run(const Hooks& hooks, QString* error) { return run_->execute(hooks, error); }
// Has to be set before run(): inspect() reads it when a feature arrives, and an empty folder means
// that nothing is stored.
void TranslationExecutor::setInspectorFolder(const QString& folder) { run_->inspectorFolder_ = folder; }
bool TranslationExecutor::stopped() const { return run_->stopped_; }
const QList<TranslationExecutor::Step>& TranslationExecutor::steps() const { return run_->steps_; }
QStringList TranslationExecutor::cachesWritten() const { return run_->cachesWritten_; }
QMap<QString, qint64> TranslationExecutor::unexpectedInput() const { return run_->unexpected_.counts(); }
bool TranslationExecutor::countsWanted() const { return run_->counts_; }
