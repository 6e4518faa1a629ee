/*
 * Edits two pieces of parameter data: a comma-separated attribute list, changed in place, and a
 * parameter definition, returned with its GUI type set.
 */
#include "dovmodelfunctions.h"

#include "dovparameters.h"
#include "ui/param/def/guitype.h"
#include "ui/param/def/parameter.h"

#include <QStringList>

bool removeAttributeFromExposedList(const QString& attribute, QString& list)
{
  // Names are compared trimmed but kept untrimmed: dropping b from "a, b ,c" leaves "a,c".
  const QStringList names = list.split(QLatin1Char(','));
  QStringList kept;
  bool removed = false;
  for (const QString& name : names) {
    if (name.trimmed() == attribute)
      removed = true;
    else
      kept << name;
  }
  if (removed)
    list = kept.join(QLatin1Char(','));
  return removed;
}

ui::param::def::Parameter potentiallyFixFeatureTypesDefinition(const ui::param::def::Parameter& definition,
                                                               const DatasetMgr*)
{
  ui::param::def::Parameter fixed = definition;
  // A definition without a GUI type passes through unchanged.
  if (fixed.name != QLatin1String("FEATURE_TYPES") || !fixed.guiType ||
      fixed.guiType->getType() == DatasetMgr::kDynamicGuiTypeFeatureTypesToRead)
    return fixed;
  fixed.guiType->setType(DatasetMgr::kDynamicGuiTypeFeatureTypesToRead);
  return fixed;
}
