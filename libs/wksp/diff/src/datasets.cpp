#include "ui/wksp/diff/datasets.h"

#include "ui/wksp/diff/changekind.h"
#include "ui/wksp/diff/internalcheck.h"

#include "dovmaindoc.h"
#include "dovparameters.h"

#include "ui/param/model/form.h"

namespace ui::wksp::diff {

namespace {

QString datasetKeyOf(const DatasetMgr& dataset) { return datasetComparisonKey(dataset); }
QString datasetSortName(const DatasetMgr& dataset) { return dataset.keyword; }

} // namespace

QString datasetComparisonKey(const DatasetMgr& dataset)
{
  return dataset.role + QLatin1Char('/') + dataset.format + QLatin1Char('/') + dataset.datasetName;
}

QString datasetComparisonValue(const DatasetMgr& dataset)
{
  return dataset.parameterValue(dataset.getDatasetParameterName(), 0);
}

std::shared_ptr<ui::param::model::Form> datasetDiffForm(const DatasetMgr& dataset)
{
  QStringList lines;
  QHash<QString, QString> values;
  for (const DatasetParameterRecord& p : dataset.parameters) {
    lines << p.guiLine;
    values.insert(p.name, p.value);
  }
  auto form = std::make_shared<ui::param::model::Form>(lines);
  form->setValues(values);
  return form;
}

int datasetRunTimeOrder(const DatasetMgr& dataset, bool readers)
{
  if (!dataset.mainDoc)
    return -1;
  return int((readers ? dataset.mainDoc->readers() : dataset.mainDoc->writers()).indexOf(dataset.keyword));
}

Datasets::Datasets(const QList<DatasetMgr*>& before, const QList<DatasetMgr*>& after, bool readersFlag)
    : readers(readersFlag)
{
  matchItems<DatasetMgr>(
      itemRefs(before), itemRefs(after), datasetKeyOf, datasetSortName,
      [this](const ItemList<DatasetMgr>& b, const ItemList<DatasetMgr>& a) { handleExistsBoth(b, a); }, deleted,
      added);
}

void Datasets::handleExistsBoth(const std::vector<std::reference_wrapper<const DatasetMgr>>& before,
                                const std::vector<std::reference_wrapper<const DatasetMgr>>& after)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  const auto pairs = pairByKey(before, after, datasetKeyOf);
  // Equal totals can still hide a key that stands for more datasets on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  for (const auto& [bRef, aRef] : pairs) {
    const DatasetMgr& b = bRef.get();
    const DatasetMgr& a = aRef.get();
    ModifiedDatasetProperties p;
    const QString valueBefore = datasetComparisonValue(b);
    const QString valueAfter = datasetComparisonValue(a);
    p.dataValue = ValueChange<QString>(valueBefore, valueAfter);
    auto formBefore = datasetDiffForm(b);
    auto formAfter = datasetDiffForm(a);
    RegularParameters parameters(formBefore.get(), formAfter.get(), false, false, {}, {}, {}, {},
                                 {{b.getDatasetParameterName(), valueBefore}},
                                 {{a.getDatasetParameterName(), valueAfter}});
    if (parameters.hasDifferences())
      p.parameters.emplace(RegularParameters(std::move(parameters)).keepForms(formBefore, formAfter));
    p.enabled = ValueChange<bool>(b.isEnabled(), a.isEnabled());
    p.runtimeOrder = ValueChange<qint32>(datasetRunTimeOrder(b, readers), datasetRunTimeOrder(a, readers));
    if (p.hasDifferences())
      modified.push_back(Change{bRef, aRef, std::move(p)});
    else
      identical.emplace_back(bRef, aRef);
  }
}

std::uint32_t ModifiedDatasetProperties::changeCount(std::uint32_t mask) const
{
  std::uint32_t count = parameters ? parameters->changeCount(mask) : 0u;
  count += dataValue ? 1u : 0u;
  count += enabled ? 1u : 0u;
  count += runtimeOrder ? 1u : 0u;
  return count;
}

} // namespace ui::wksp::diff
