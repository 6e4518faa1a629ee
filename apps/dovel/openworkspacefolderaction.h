#pragma once
// Opens the folder that holds the workspace file or a dataset's files.

#include "qvexext/qvexstockactions.h"

#include "dovobject.h"

#include <QPointer>
#include <QString>

class DovCanvas;
class DovDoc;
class DovMainDoc;
class DovTransformerNode;

class OpenWorkspaceFolderAction : public QVEXOpenFolderAction
{
  Q_OBJECT
public:
  // The workspace file's folder.
  OpenWorkspaceFolderAction(const QString& workspacePath, QObject* parent);
  // The folders of one dataset's files.
  OpenWorkspaceFolderAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent);
  // The folder of a canvas object's data: a feature type node's dataset, or
  // the dataset a transformer reads or writes.
  OpenWorkspaceFolderAction(DovCanvas* canvas, DovObjectID id, QObject* parent);

public slots:
  void updateState() override;

private:
  void applyDatasetRule();
  void applyTransformerRule(DovTransformerNode* transformer, const QString& featureType);

  DovMainDoc* m_mainDoc = nullptr;
  DovDoc* m_document = nullptr;
  DovObjectID m_objectId = DovObject::INVALID_ID;
  QString m_keyword;
};
