#pragma once
// Enables or disables a list of objects (transformers, feature types,
// connections, breakpoints). A feature type drags its reader or writer
// along: disabling the last enabled one disables the dataset (after a
// message, or a question for a reader that writers take their schema
// from); enabling one enables the dataset again. Undo gives every object,
// and every dataset it touched, the state it had before.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QString>

class DovRecordNode;

class DovEnableDisableObjectOperation : public DovObjectOperation<DovObject>
{
public:
  DovEnableDisableObjectOperation(DovDoc* document, const QList<DovObjectID>& ids, bool enable);
  DovEnableDisableObjectOperation(DovDoc* document, DovObjectID id, bool enable);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }

  // The per-object step; bookmark collapse runs it itself and keeps the
  // operation for its own undo.
  void doItOnObject(DovObject* object) override;
  void undoItOnObject(DovObject* object) override;

protected:
  void doIt(DovDoc* document) override;
  void undoIt(DovDoc* document) override;

private:
  // A dataset as it was before this operation first touched it in a redo.
  struct DatasetState
  {
    bool enabled = true;
    QHash<QString, bool> recordedStates;
    QHash<DovObjectID, bool> featureTypeStates;
  };

  void updateDatasetState(DovRecordNode* featureType, bool enable);
  void rememberDataset(DovMainDoc* mainDoc, const QString& keyword);
  static DovMainDoc* mainDocumentOf(DovObject* object);

  bool m_enable;
  // Each object's state before the last redo.
  QHash<DovObjectID, bool> m_formerStates;
  QHash<QString, DatasetState> m_formerDatasets;
};
