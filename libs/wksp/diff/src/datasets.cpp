#include "ui/wksp/diff/datasets.h"

#include "ui/wksp/diff/datasetparameterrenaming.h"
#include "ui/wksp/diff/internalcheck.h"

#include "dovmaindoc.h"
#include "dovparameters.h"

namespace ui::wksp::diff {

namespace {

QString datasetKeyOf(const DatasetMgr& dataset) { return dataset.diffComparisonKey(); }
QString datasetNameOf(const DatasetMgr& dataset) { return dataset.name(); }

// A dataset without a main document has no description to compare.
QString descriptionOf(const DatasetMgr& dataset)
{
  return dataset.mainDoc ? dataset.mainDoc->keywordDescription(dataset.keyword, true, -1) : QString();
}

qint32 runTimeOrderOf(const DatasetMgr& dataset, bool readers)
{
  return readers ? dataset.mainDoc->readerRunTimeOrder(dataset.keyword)
                 : dataset.mainDoc->writerRunTimeOrder(dataset.keyword);
}

ModifiedDatasetProperties compareDatasets(const ItemRef<DatasetMgr>& beforeRef,
                                          const ItemRef<DatasetMgr>& afterRef, bool readers)
{
  const DatasetMgr& b = beforeRef.get();
  const DatasetMgr& a = afterRef.get();
  ModifiedDatasetProperties p{beforeRef, afterRef, {}, {}, {}, {}};
  p.description = ValueChange<QString>(descriptionOf(b), descriptionOf(a));

  // The dataset parameter is compared by the path it stands for, so that a
  // reference to a differently named parameter holding the same path is no
  // change.
  QHash<QString, QString> valuesBefore;
  QHash<QString, QString> valuesAfter;
  if (!b.getDatasetParameterName().isEmpty())
    valuesBefore.insert(b.getDatasetParameterName(), datasetComparisonValue(b));
  if (!a.getDatasetParameterName().isEmpty())
    valuesAfter.insert(a.getDatasetParameterName(), datasetComparisonValue(a));

  // Keyword suffixes let the parameters of datasets with different keywords
  // meet ("SourceDataset_CSV_1" and "SourceDataset_CSV_2").
  DatasetFormComparison parameters(b.diffForm(), a.diffForm(), false, false, b.keyword, a.keyword, {}, {},
                                   valuesBefore, valuesAfter);
  if (parameters.hasDifferences())
    p.parameters.emplace(std::move(parameters));

  p.enabled = ValueChange<bool>(b.isEnabled(), a.isEnabled());
  if (b.mainDoc && a.mainDoc)
    p.runTimeOrder = ValueChange<qint32>(runTimeOrderOf(b, readers), runTimeOrderOf(a, readers));
  return p;
}

} // namespace

QString datasetComparisonValue(const DatasetMgr& dataset)
{
  QString value = dataset.diffDatasetValue();
  // A dataset parameter usually refers to a user parameter named after the
  // dataset's keyword; what counts is the path it stands for.
  if (const GlobalParameterMgr* manager = dataset.globalParameterMgr())
    if (manager->getContainsParameterReference(value))
      value = manager->resolveParameterReferences(value);
  return dataset.mainDoc ? datasetRelativePath(value, *dataset.mainDoc) : value;
}

QSet<QString> groupDatasetsByKey(const QList<DatasetMgr*>& datasets)
{
  return keySet(itemRefs(datasets), datasetKeyOf);
}

ItemList<DatasetMgr> datasetsWithKeys(const QList<DatasetMgr*>& datasets, const QSet<QString>& keys)
{
  return itemsWithKeys(itemRefs(datasets), keys, datasetKeyOf, datasetNameOf);
}

Datasets::Datasets(const QList<DatasetMgr*>& before, const QList<DatasetMgr*>& after, bool readersFlag)
    : datasetsBefore(before), datasetsAfter(after), readers(readersFlag)
{
  const QSet<QString> keysBefore = groupDatasetsByKey(before);
  const QSet<QString> keysAfter = groupDatasetsByKey(after);
  QSet<QString> common = keysBefore;
  common.intersect(keysAfter);
  handleExistsBoth(datasetsWithKeys(before, common), datasetsWithKeys(after, common));
  deleted = datasetsWithKeys(before, QSet<QString>(keysBefore).subtract(common));
  added = datasetsWithKeys(after, QSet<QString>(keysAfter).subtract(common));
}

void Datasets::handleExistsBoth(const ItemList<DatasetMgr>& before, const ItemList<DatasetMgr>& after)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  // Pairs by key, never by position: datasets whose names sort differently
  // on the two sides still meet their own counterpart.
  const auto pairs = pairByKey(before, after, datasetKeyOf);
  // Equal totals can still hide a key that stands for more datasets on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  for (const auto& [b, a] : pairs) {
    ModifiedDatasetProperties p = compareDatasets(b, a, readers);
    if (p.hasDifferences())
      modified.push_back(std::move(p));
    else
      identical.emplace_back(b, a);
  }
}

std::uint32_t ModifiedDatasetProperties::changeCount(std::uint32_t mask) const
{
  std::uint32_t count = parameters ? parameters->changeCount(mask) : 0u;
  count += description ? 1u : 0u;
  count += enabled ? 1u : 0u;
  count += runTimeOrder ? 1u : 0u;
  return count;
}

} // namespace ui::wksp::diff
