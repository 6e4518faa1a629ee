#pragma once
// Records a reader or writer (or some feature types of an existing one)
// that its builder has already added to the model, as one undoable step:
// undo removes it, redo brings it back under the same ids. Each added
// feature type may also be copied onto some writers; those copies are made
// when the operation is built and come and go with it.

#include "dovdocoperation.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class DuplicateOnDestinationOperation;
class ObjectDeleteOperation;

class DatasetAddOperation : public DovDocOperation<DovMainDoc>
{
public:
  // `keyword` is empty when the feature types were added to an existing
  // dataset (the first listed node then decides reader or writer). Feature
  // types named in `keptNames` get no layout rule (they take a position of
  // their own). Without a canvas showing the document nothing is placed or
  // selected.
  DatasetAddOperation(DovMainDoc* doc, const QList<DovRecordNode*>& featureTypes, const QString& keyword,
                      const QStringList& destinations, const QSet<QString>& keptNames);
  ~DatasetAddOperation() override;

  bool isExecutable() const override { return false; }
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  // The removal this add is the inverse of.
  ObjectDeleteOperation* datasetPart() const { return m_datasetPart.get(); }
  int duplicateCount() const { return int(m_duplicates.size()); }

  // Run by the dataset update, which owns such an operation.
  void doIt(DovMainDoc* doc) override;
  void undoIt(DovMainDoc* doc) override;

private:
  std::unique_ptr<ObjectDeleteOperation> m_datasetPart;
  std::vector<std::unique_ptr<DuplicateOnDestinationOperation>> m_duplicates;
};
