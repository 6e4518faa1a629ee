/*
 * Compares two workspace documents and keeps the outcome as one result for each kind of content:
 * transformers, junctions, datasets, record nodes, links and parameters. The constructor opens a
 * cache scope and runs compare(), which gathers lists from both documents, hands each before and
 * after pair to a result type and stores the result in an optional member. The accessors,
 * hasChanges() and the free functions then only read those members. Nodes are handed out as
 * pointers that this code does not own, so the compared documents have to outlive the object.
 */
#include "ui/wksp/diff/maindocument.h"

#include "ui/wksp/diff/datasetparameterrenaming.h"
#include "ui/wksp/diff/internalcheck.h"
#include "ui/wksp/diff/modelcomparison.h"
#include "userparameterinput.h"

#include "dovmaindoc.h"
#include "dovmodeltypes.h"
#include "dovnodes.h"
#include "dovparameters.h"

#include "ui/param/model/form.h"

namespace ui::wksp::diff {

namespace {

// Sum of the deleted, added and modified list sizes of one result.
template <typename Result>
qint32 changedItems(const Result& result)
{
  // Identical items are left out: 2 deleted, 0 added and 3 modified items count 5.
  return static_cast<qint32>(result.deleted.size() + result.added.size() + result.modified.size());
}

// The list holds wrapped references, hence get(). The search is linear and stops at the first
// match; an empty list gives false.
template <typename Result>
bool holdsDatasetKey(const Result& list, const QString& key)
{
  for (const auto& dataset : list)
    if (dataset.get().diffComparisonKey() == key)
      return true;
  return false;
}

// Looks up the key in a fixed order: added, deleted, modified. A key in both the added and the
// deleted list therefore reports Added. An identical dataset and an unknown key both give nullopt,
// which lets the caller try another result before it settles on an answer.
std::optional<ChangeKind> datasetChangeKindIn(const Datasets& datasets, const QString& key)
{
  if (holdsDatasetKey(datasets.added, key))
    return Added;
  if (holdsDatasetKey(datasets.deleted, key))
    return Deleted;
  for (const auto& change : datasets.modified)
    if (change.after.get().diffComparisonKey() == key)
      return Modified;
  return std::nullopt;
}

// The list takes the addresses of the nodes themselves, not of the wrappers, so it is valid only
// while the documents keep those nodes.
template <typename Nodes>
void appendNodes(QList<const DovNetworkNode*>& list, const Nodes& nodes)
{
  for (const auto& node : nodes)
    list << &node.get();
}

template <typename Changes>
void appendChangedNodes(QList<const DovNetworkNode*>& list, const Changes& changes, bool beforeSide)
{
  for (const auto& change : changes)
    list << (beforeSide ? &change.before.get() : &change.after.get());
}

} // namespace

// Only the addresses of the documents are stored, so both must stay alive and in place as long as
// this object is used.
MainDocument::MainDocument(const DovMainDoc& before, const DovMainDoc& after)
    : before_(&before), after_(&after)
{
  // The caches are emptied when this scope ends, also when a comparison
  // below fails: nothing of them outlives the comparison.
  const ComparisonCacheScope caches(before, after);
  compare();
}

// Fills every member that the accessors check. The lists and forms kept as members live as long as
// the results made from them, while the local lists end with this call.
void MainDocument::compare()
{
  const DovMainDoc& d1 = *before_;
  const DovMainDoc& d2 = *after_;

  // One walk over each document's objects (made when its comparison cache
  // was) gives both kinds of transformer and the feature connections.
  auto partition = [](const DovMainDoc& document, QList<DovTransformerNode*>& transformers,
                      QList<DovTransformerNode*>& junctions, QList<DovFeatLink*>& links) {
    QList<DovTransformerNode*> nodes;
    document.comparisonObjects(nodes, links);
    // The node count is an upper bound for the transformers, reached when no node is a junction.
    // Each node goes into exactly one of the two lists.
    transformers.reserve(nodes.size());
    for (DovTransformerNode* node : std::as_const(nodes))
      (node->isJunction() ? junctions : transformers) << node;
  };
  QList<DovTransformerNode*> transformers1, junctions1, transformers2, junctions2;
  QList<DovFeatLink*> links1, links2;
  partition(d1, transformers1, junctions1, links1);
  partition(d2, transformers2, junctions2, links2);
  transformers_.emplace(Transformers(transformers1, transformers2));
  junctions_.emplace(Junctions(junctions1, junctions2));

  d1.getDatasets(readerDatasetsBefore_, writerDatasetsBefore_);
  d2.getDatasets(readerDatasetsAfter_, writerDatasetsAfter_);
  // The last argument tells the two dataset comparisons apart: true for readers, false for
  // writers.
  readerDatasets_.emplace(Datasets(readerDatasetsBefore_, readerDatasetsAfter_, true));
  writerDatasets_.emplace(Datasets(writerDatasetsBefore_, writerDatasetsAfter_, false));

  // Record nodes are split by side first, so that reader nodes are matched only against reader
  // nodes and writer nodes only against writer nodes.
  collectRecordNodes(d1, readerRecordNodesBefore_, writerRecordNodesBefore_);
  collectRecordNodes(d2, readerRecordNodesAfter_, writerRecordNodesAfter_);
  readerRecords_.emplace(Records(readerRecordNodesBefore_, readerRecordNodesAfter_));
  writerRecords_.emplace(Records(writerRecordNodesBefore_, writerRecordNodesAfter_));

  links_.emplace(Links(links1, links2));

  // The documents' identity and bookkeeping settings change with every
  // save; they are no difference.
  metaParameters_.emplace(RegularParameters(documentDiffForm(d1), documentDiffForm(d2), true, false));

  // Dataset parameters are compared under names made from their dataset
  // paths, so that two workspaces' parameters for the same data meet
  // whatever their readers' and writers' keywords.
  renameDatasetParameters(d1, &datasetParameterNamesBefore_);
  // Both name maps have to be ready before the user forms are compared, since that comparison
  // takes them as input.
  renameDatasetParameters(d2, &datasetParameterNamesAfter_);
  // The comparison takes these forms as plain pointers. The members share ownership, so the forms
  // do not end with this function.
  userFormBefore_ = globalParameterForm(d1, UserParameterKind);
  userFormAfter_ = globalParameterForm(d2, UserParameterKind);
  userGlobalParameters_.emplace(compareUserParameterForms(userFormBefore_.get(), userFormAfter_.get(),
                                                          datasetParameterNamesBefore_,
                                                          datasetParameterNamesAfter_));

  // Server parameters carry no document bookkeeping: every one counts.
  serverGlobalParameters_.emplace(RegularParameters(globalParameterForm(d1, ServerParameterKind),
                                                    globalParameterForm(d2, ServerParameterKind), false,
                                                    false));
}

// Adds up all ten results, so a single changed link or document setting is enough. Each accessor
// checks its member, so this works only after compare() has filled them all.
bool MainDocument::hasChanges() const
{
  const qint32 changes = changedItems(transformers()) + changedItems(junctions()) +
                         changedItems(readerDatasets()) + changedItems(writerDatasets()) +
                         changedItems(readerRecords()) + changedItems(writerRecords()) +
                         changedItems(links()) + changedItems(metaParameters()) +
                         changedItems(userGlobalParameters()) + changedItems(serverGlobalParameters());
  return changes > 0;
}

// Reader datasets are asked first, so a key that changed on both the reader and the writer side
// gets the reader's answer. Identical is also returned for a key that neither result knows, and
// the caller cannot tell the two cases apart.
ChangeKind datasetChangeKind(const QString& key, const MainDocument& document)
{
  if (const auto kind = datasetChangeKindIn(document.readerDatasets(), key))
    return *kind;
  if (const auto kind = datasetChangeKindIn(document.writerDatasets(), key))
    return *kind;
  return Identical;
}

// Accessors. Every result is present once the constructor has returned;
// asking for a missing one is an internal error, reported with the
// condition, this function and the line of the check, and not caught in
// the engine.

const Transformers& MainDocument::transformers() const
{
  VEX_DIFF_CHECK(transformers_.has_value());

  return *transformers_;
}

const Junctions& MainDocument::junctions() const
{
  VEX_DIFF_CHECK(junctions_.has_value());

  return *junctions_;
}

const Datasets& MainDocument::readerDatasets() const
{
  VEX_DIFF_CHECK(readerDatasets_.has_value());

  return *readerDatasets_;
}

const Datasets& MainDocument::writerDatasets() const
{
  VEX_DIFF_CHECK(writerDatasets_.has_value());

  return *writerDatasets_;
}

const Records& MainDocument::readerRecords() const
{
  VEX_DIFF_CHECK(readerRecords_.has_value());

  return *readerRecords_;
}

const Records& MainDocument::writerRecords() const
{
  VEX_DIFF_CHECK(writerRecords_.has_value());

  return *writerRecords_;
}

const Links& MainDocument::links() const
{
  VEX_DIFF_CHECK(links_.has_value());

  return *links_;
}

const RegularParameters& MainDocument::metaParameters() const
{
  VEX_DIFF_CHECK(metaParameters_.has_value());

  return *metaParameters_;
}

const UserParameters& MainDocument::userGlobalParameters() const
{
  VEX_DIFF_CHECK(userGlobalParameters_.has_value());

  return *userGlobalParameters_;
}

const RegularParameters& MainDocument::serverGlobalParameters() const
{
  VEX_DIFF_CHECK(serverGlobalParameters_.has_value());

  return *serverGlobalParameters_;
}

// Transformers come first, then junctions, reader record nodes and writer record nodes. Changed
// datasets, links and parameters do not appear, so three empty node lists do not mean that
// hasChanges() is false.
QList<const DovNetworkNode*> deletedNodes(const MainDocument& document)
{
  QList<const DovNetworkNode*> nodes;
  appendNodes(nodes, document.transformers().deleted);
  appendNodes(nodes, document.junctions().deleted);
  appendNodes(nodes, document.readerRecords().deleted);
  appendNodes(nodes, document.writerRecords().deleted);
  return nodes;
}

QList<const DovNetworkNode*> addedNodes(const MainDocument& document)
{
  QList<const DovNetworkNode*> nodes;
  appendNodes(nodes, document.transformers().added);
  appendNodes(nodes, document.junctions().added);
  appendNodes(nodes, document.readerRecords().added);
  appendNodes(nodes, document.writerRecords().added);
  return nodes;
}

// Gives one side of each modified pair: the before node for true, the after node for false. Both
// calls walk the same lists in the same order, so entry i of one list and entry i of the other
// belong to the same pair.
QList<const DovNetworkNode*> modifiedNodes(const MainDocument& document, bool beforeSide)
{
  QList<const DovNetworkNode*> nodes;
  appendChangedNodes(nodes, document.transformers().modified, beforeSide);
  appendChangedNodes(nodes, document.junctions().modified, beforeSide);
  appendChangedNodes(nodes, document.readerRecords().modified, beforeSide);
  appendChangedNodes(nodes, document.writerRecords().modified, beforeSide);
  return nodes;
}

} // namespace ui::wksp::diff
