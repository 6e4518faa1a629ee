#pragma once
// Opens the folder that holds the workspace file or a dataset's files.

#include "qvexext/qvexstockactions.h"

#include <QString>

class DovMainDoc;

class OpenWorkspaceFolderAction : public QVEXOpenFolderAction
{
  Q_OBJECT
public:
  // The workspace file's folder.
  OpenWorkspaceFolderAction(const QString& workspacePath, QObject* parent);
  // The folders of one dataset's files.
  OpenWorkspaceFolderAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent);

public slots:
  void updateState() override;

private:
  void applyDatasetRule();

  DovMainDoc* m_mainDoc = nullptr;
  QString m_keyword;
};
