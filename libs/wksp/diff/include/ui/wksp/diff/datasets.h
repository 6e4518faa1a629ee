#pragma once
// Reader or writer datasets of two main documents, matched by their
// comparison key and compared by description, parameters, enabled state and
// run-time order. The per-object comparisons of input and output nodes and
// feature links follow the same shape: identical pairs, deleted, added and
// modified records, then the two input lists.

#include "ui/wksp/diff/matching.h"
#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/valuechange.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

class DatasetMgr;

namespace ui::wksp::diff {

// The parameter-form comparison a dataset record keeps.
using DatasetFormComparison = RegularParameters;

struct ModifiedDatasetProperties
{
  ItemRef<DatasetMgr> before;
  ItemRef<DatasetMgr> after;
  // The datasets' keyword descriptions ("<dataset name> [<FORMAT>]").
  ValueChange<QString> description;
  std::optional<DatasetFormComparison> parameters;
  ValueChange<bool> enabled;
  // Places in the reader or writer run order; only when both datasets
  // belong to a main document.
  ValueChange<qint32> runTimeOrder;

  bool hasDifferences() const { return description || parameters || enabled || runTimeOrder; }
  // The parameter lists selected by `mask`, plus one for each other change.
  std::uint32_t changeCount(std::uint32_t mask) const;
};

class Datasets
{
public:
  using Dataset = ItemRef<DatasetMgr>;

  // Compares at once. The lists are the ones DovMainDoc::getDatasets fills.
  // The result keeps its own copies of the two lists, so callers may pass
  // temporaries; its items point into the documents, which must outlive it
  // unchanged.
  Datasets(const QList<DatasetMgr*>& datasetsBefore, const QList<DatasetMgr*>& datasetsAfter, bool readers);

  std::vector<std::pair<Dataset, Dataset>> identical;
  std::vector<Dataset> deleted;
  std::vector<Dataset> added;
  std::vector<ModifiedDatasetProperties> modified;
  QList<DatasetMgr*> datasetsBefore;
  QList<DatasetMgr*> datasetsAfter;
  bool readers = true;

  // Pairs the datasets of the two common-key lists by key and compares each
  // pair. Fails the internal check when a key stands for a different number
  // of datasets on the two sides.
  void handleExistsBoth(const ItemList<DatasetMgr>& matchedBefore, const ItemList<DatasetMgr>& matchedAfter);
};

// The comparison keys of the datasets; an empty list gives an empty set.
QSet<QString> groupDatasetsByKey(const QList<DatasetMgr*>& datasets);
// The datasets whose key is in `keys`, ordered by name (UTF-16 code units,
// case-sensitive), equal names by key, equal keys in list order.
ItemList<DatasetMgr> datasetsWithKeys(const QList<DatasetMgr*>& datasets, const QSet<QString>& keys);

// The dataset path as compared: the dataset value with parameter references
// resolved, relative to the workspace's folder when it lies below it. Two
// datasets whose parameters are named after their keywords compare equal
// when they point at the same data.
QString datasetComparisonValue(const DatasetMgr& dataset);

// Title -> document; of several documents with one title the last wins.
template <typename Doc>
QHash<QString, const Doc*> documentsByTitle(const QList<Doc*>& documents)
{
  QHash<QString, const Doc*> byTitle;
  for (const Doc* document : documents)
    if (document)
      byTitle.insert(document->title(), document);
  return byTitle;
}

} // namespace ui::wksp::diff
