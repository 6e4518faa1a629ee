/*
 * Maps the names of a main document's dataset parameters to comparison names made from the paths
 * they hold, so that parameters can be matched by dataset rather than by their own names.
 */
#include "ui/wksp/diff/datasetparameterrenaming.h"

#include "dovmaindoc.h"
#include "dovparameters.h"

#include "vexuicore/names.h"

#include <QSet>

namespace ui::wksp::diff {

namespace {

// Parameter values with references resolved.
constexpr int kResolvedValue = 2;

} // namespace

const QString& sourceDatasetPrefix()
{
  static const QString prefix = QStringLiteral("SourceDataset_");
  return prefix;
}

const QString& destDatasetPrefix()
{
  static const QString prefix = QStringLiteral("DestDataset_");
  return prefix;
}

QString datasetRelativePath(const QString& path, const DovMainDoc& document)
{
  // The rule is the dataset model's; it only reads the document.
  const DatasetMgr pathRule(nullptr, QString());
  return pathRule.relativePathFromAbsolutePath(path, const_cast<DovMainDoc*>(&document));
}

// A null map, a missing manager or an empty name list leaves the map as it was.
void renameDatasetParameters(const DovMainDoc& document, QHash<QString, QString>* renameMap)
{
  if (!renameMap)
    return;
  const GlobalParameterMgr* manager = document.globalParameterMgr();
  if (!manager)
    return;
  const QStringList names = manager->getParameters(0);
  if (names.isEmpty())
    return;
  // Holds every comparison name given out so far, including those equal to the parameter's own
  // name, and is handed to each later validObjectName call.
  QSet<QString> produced;
  for (const QString& name : names) {
    QString candidate = name;
    // Dataset parameters are known by their prefix in exactly this case.
    for (const QString* prefix : {&destDatasetPrefix(), &sourceDatasetPrefix()})
      if (name.startsWith(*prefix, Qt::CaseSensitive)) {
        // A parameter SourceDataset_CSV whose path becomes in/a.csv gets the candidate
        // SourceDataset_in/a.csv; the rest of its old name is dropped.
        candidate = *prefix + datasetRelativePath(manager->parameterValue(name, kResolvedValue), document);
        break;
      }
    const QString comparisonName = ui::core::validObjectName(candidate, QString(), QString(), QSet<QString>(),
                                                             produced, 10000, false, QLatin1Char('_'));
    produced.insert(comparisonName);
    // Only names that change are stored, so a reader of the map must take a missing name as its
    // own comparison name.
    if (comparisonName != name)
      renameMap->insert(name, comparisonName);
  }
}

} // namespace ui::wksp::diff
