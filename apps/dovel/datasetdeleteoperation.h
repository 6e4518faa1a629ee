#pragma once
// The removal of a whole reader or writer with its feature types. Its
// creator (the document controller) removes the dataset itself and then
// executes the operation, so the first application changes nothing; redo
// removes the dataset again, undo brings it back at its former position.

#include "objectdeleteoperation.h"

class DatasetDeleteOperation : public ObjectDeleteOperation
{
public:
  DatasetDeleteOperation(DovMainDoc* doc, const QList<DovRecordNode*>& featureTypes, const QString& keyword);

  bool isExecutable() const override { return false; }
};
