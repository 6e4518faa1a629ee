#pragma once
// The comparison of the two main documents of two workspaces: every kind of
// component matched and compared, plus the per-side input lists that some
// results were built from. Built once in the constructor, immutable after.

#include "ui/wksp/diff/changekind.h"
#include "ui/wksp/diff/datasets.h"
#include "ui/wksp/diff/links.h"
#include "ui/wksp/diff/records.h"
#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/transformers.h"
#include "ui/wksp/diff/userparameters.h"

#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class DatasetMgr;
class DovMainDoc;
class DovNetworkNode;
class DovRecordNode;

namespace ui::wksp::diff {

class MainDocument
{
public:
  // Compares the two documents; both must outlive the result. Each
  // document's comparison cache is filled for the comparison and emptied
  // afterwards, also when the comparison fails.
  MainDocument(const DovMainDoc& before, const DovMainDoc& after);

  MainDocument(MainDocument&&) noexcept = default;
  MainDocument& operator=(MainDocument&&) noexcept = default;
  MainDocument(const MainDocument&) = delete;
  MainDocument& operator=(const MainDocument&) = delete;

  // Each result is present after construction; asking for a missing one is
  // an internal error.
  const Transformers& transformers() const;
  const Junctions& junctions() const;
  const Datasets& readerDatasets() const;
  const Datasets& writerDatasets() const;
  const Records& readerRecords() const;
  const Records& writerRecords() const;
  const Links& links() const;
  const RegularParameters& metaParameters() const;
  const UserParameters& userGlobalParameters() const;
  const RegularParameters& serverGlobalParameters() const;

  // Whether any deleted, added or modified list of the ten results holds an
  // item (sub-documents do not count).
  bool hasChanges() const;

  const QList<DatasetMgr*>& readerDatasetsBefore() const { return readerDatasetsBefore_; }
  const QList<DatasetMgr*>& readerDatasetsAfter() const { return readerDatasetsAfter_; }
  const QList<DatasetMgr*>& writerDatasetsBefore() const { return writerDatasetsBefore_; }
  const QList<DatasetMgr*>& writerDatasetsAfter() const { return writerDatasetsAfter_; }
  const QHash<QString, QString>& datasetParameterNamesBefore() const { return datasetParameterNamesBefore_; }
  const QHash<QString, QString>& datasetParameterNamesAfter() const { return datasetParameterNamesAfter_; }
  const QList<DovRecordNode*>& readerRecordNodesBefore() const { return readerRecordNodesBefore_; }
  const QList<DovRecordNode*>& readerRecordNodesAfter() const { return readerRecordNodesAfter_; }
  const QList<DovRecordNode*>& writerRecordNodesBefore() const { return writerRecordNodesBefore_; }
  const QList<DovRecordNode*>& writerRecordNodesAfter() const { return writerRecordNodesAfter_; }
  const DovMainDoc* before() const { return before_; }
  const DovMainDoc* after() const { return after_; }

private:
  void compare();

  std::optional<Transformers> transformers_;
  std::optional<Junctions> junctions_;
  std::optional<Datasets> readerDatasets_;
  QList<DatasetMgr*> readerDatasetsBefore_;
  QList<DatasetMgr*> readerDatasetsAfter_;
  std::optional<Datasets> writerDatasets_;
  QList<DatasetMgr*> writerDatasetsBefore_;
  QList<DatasetMgr*> writerDatasetsAfter_;
  QHash<QString, QString> datasetParameterNamesBefore_;
  QHash<QString, QString> datasetParameterNamesAfter_;
  std::optional<Records> readerRecords_;
  QList<DovRecordNode*> readerRecordNodesBefore_;
  QList<DovRecordNode*> readerRecordNodesAfter_;
  std::optional<Records> writerRecords_;
  QList<DovRecordNode*> writerRecordNodesBefore_;
  QList<DovRecordNode*> writerRecordNodesAfter_;
  std::optional<Links> links_;
  std::optional<RegularParameters> metaParameters_;
  std::optional<UserParameters> userGlobalParameters_;
  std::optional<RegularParameters> serverGlobalParameters_;
  const DovMainDoc* before_ = nullptr;
  const DovMainDoc* after_ = nullptr;
  // The user-parameter forms made for the comparison; the user-parameter
  // result points into them.
  std::shared_ptr<const ui::param::model::Form> userFormBefore_;
  std::shared_ptr<const ui::param::model::Form> userFormAfter_;
};

// The change kind of the dataset with this comparison key: added (4),
// deleted (1) or modified (2), readers asked before writers; identical (8)
// when no change list holds it.
ChangeKind datasetChangeKind(const QString& key, const MainDocument& document);

// Nodes for the comparison canvas: transformers, then junctions, then
// reader and writer feature types, each in its result's list order.
QList<const DovNetworkNode*> deletedNodes(const MainDocument& document);
QList<const DovNetworkNode*> addedNodes(const MainDocument& document);
// The before (or after) node of every change record, in the same order.
QList<const DovNetworkNode*> modifiedNodes(const MainDocument& document, bool beforeSide);

} // namespace ui::wksp::diff
