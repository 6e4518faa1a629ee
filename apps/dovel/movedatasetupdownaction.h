#pragma once
// "Move Up" / "Move Down" of a dataset among those of its role, or to a
// drop position in the navigator, one undo step.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovMainDoc;

class MoveDatasetUpDownAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // One step (the navigator's menu).
  MoveDatasetUpDownAction(DovMainDoc* mainDoc, const QString& keyword, bool up, QObject* parent);
  // To a position (a drop in the navigator).
  MoveDatasetUpDownAction(DovMainDoc* mainDoc, const QString& keyword, bool up, int targetPosition,
                          QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  DovMainDoc* m_mainDoc;
  QString m_keyword;
  bool m_up;
  int m_target;
};
