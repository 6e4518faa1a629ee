#pragma once
// Test environments: Tools > Usage Statistics Session... shows what the
// running usage-statistics session was started with and whether it has
// ended.

#include "qvexext/qvexabstracttriggeredaction.h"

class TESTENV_QVEXToolsStatsSessionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit TESTENV_QVEXToolsStatsSessionAction(QObject* parent);

  // The text the action shows.
  static QString sessionReport();

public slots:
  void onTriggered() override;
};
