#pragma once
// "Delete Reader" / "Delete Writer": removes a dataset with its feature
// types through the document controller, which warns first and records one
// undo step. Built by the navigator for a dataset item's menu.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovMainDoc;

class RemoveDatasetAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  RemoveDatasetAction(DovMainDoc* mainDoc, const QString& keyword, QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovMainDoc* m_mainDoc;
  QString m_keyword;
};
