/*
 * Passes a dataset's feature types and its keyword to ObjectDeleteOperation, whose behaviour it
 * otherwise inherits.
 */
#include "datasetdeleteoperation.h"

namespace {
// A QList of derived pointers does not convert to one of base pointers.
QList<DovObject*> asObjects(const QList<DovRecordNode*>& featureTypes)
{
  QList<DovObject*> objects;
  objects.reserve(featureTypes.size());
  for (DovRecordNode* node : featureTypes)
    objects.append(node);
  return objects;
}
} // namespace

DatasetDeleteOperation::DatasetDeleteOperation(DovMainDoc* doc, const QList<DovRecordNode*>& featureTypes,
                                               const QString& keyword)
    : ObjectDeleteOperation(DatasetTag{}, doc, asObjects(featureTypes), QStringList{keyword})
{}
