#pragma once
// Reader or writer datasets of two main documents, matched by their
// comparison key and compared by data value, parameters, enabled state and
// run-time order.

#include "ui/wksp/diff/matching.h"
#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/valuechange.h"

#include <QList>
#include <optional>
#include <vector>

class DatasetMgr;

namespace ui::wksp::diff {

struct ModifiedDatasetProperties {
  ValueChange<QString> dataValue;
  std::optional<RegularParameters> parameters;
  ValueChange<bool> enabled;
  ValueChange<qint32> runtimeOrder;

  bool hasDifferences() const { return dataValue || parameters || enabled || runtimeOrder; }
  std::uint32_t changeCount(std::uint32_t mask) const;
};

class Datasets
{
public:
  using Dataset = ItemRef<DatasetMgr>;
  struct Change {
    Dataset before;
    Dataset after;
    ModifiedDatasetProperties properties;
  };

  Datasets(const QList<DatasetMgr*>& before, const QList<DatasetMgr*>& after, bool readers);

  std::vector<std::pair<Dataset, Dataset>> identical;
  std::vector<Dataset> deleted;
  std::vector<Dataset> added;
  std::vector<Change> modified;
  bool readers = true;

  void handleExistsBoth(const std::vector<std::reference_wrapper<const DatasetMgr>>& before,
                        const std::vector<std::reference_wrapper<const DatasetMgr>>& after);
};

// The dataset's pairing key: role, format and dataset name.
QString datasetComparisonKey(const DatasetMgr& dataset);
// The value that stands for the dataset's data: its dataset parameter's value.
QString datasetComparisonValue(const DatasetMgr& dataset);
// The dataset's parameters as a form with their values.
std::shared_ptr<ui::param::model::Form> datasetDiffForm(const DatasetMgr& dataset);
// Position of the dataset among its document's readers or writers; -1 when
// it is not listed.
int datasetRunTimeOrder(const DatasetMgr& dataset, bool readers);

} // namespace ui::wksp::diff
