#pragma once
// "Test Connection...": runs the database connection test on a named
// connection and tells the user how it went. Built by the navigator for a
// database connection item.

#include "qvexext/qvexabstracttriggeredaction.h"

class TestNamedConnectionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  TestNamedConnectionAction(const QString& connectionName, QObject* parent);

public slots:
  void updateState() override {}
  void onTriggered() override;

private:
  QString m_connectionName;
};
