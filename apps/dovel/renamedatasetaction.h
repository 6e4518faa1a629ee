#pragma once
// "Rename Reader..." / "Rename Writer...": asks for a dataset's new name
// and renames it undoably through the document controller. Built by the
// navigator for a dataset item's menu (and its F2 key).

#include "qvexext/qvexabstracttriggeredaction.h"

class DovMainDoc;

class RenameDatasetAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  RenameDatasetAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovMainDoc* m_mainDoc;
  QString m_keyword;
};
