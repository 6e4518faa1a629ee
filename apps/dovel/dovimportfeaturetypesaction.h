#pragma once
// Readers > Import Feature Types... and Writers > Import Feature Types...:
// copies the schema of an existing dataset (feature types with attributes
// and geometry) into one reader or writer as one undoable step. The
// document controller presets the source and target after a new writer's
// "import" schema choice and takes the step into its own compound.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QString>

class DovMainDoc;
class DovSuperDocCompoundOperation;

class DovImportFeatureTypesAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovImportFeatureTypesAction(bool readerMode, bool askForSource, QObject* parent);

  void setImportSource(const QString& format, const QString& dataset, const QString& keyword);

  // Set by the document controller: the step is appended here instead of
  // being executed.
  DovSuperDocCompoundOperation* parentOperation = nullptr;
  // The document imported into; unset, the open workspace's. The
  // control-file reader sets the document it is filling.
  DovMainDoc* targetDocument = nullptr;
  // True once an import went through to the end.
  bool imported = false;

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_readerMode;
  bool m_askForSource;
  QString m_sourceFormat;
  QString m_sourceDataset;
  QString m_targetKeyword;
};
