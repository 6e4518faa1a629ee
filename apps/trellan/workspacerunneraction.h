#pragma once
// A command of the quick translation program: it collects what its gesture
// needs and emits it; the window does the work.

#include <qvexext/qvexcommandbasedaction.h>

class WorkspaceRunnerAction : public QVEXCommandBasedAction
{
  Q_OBJECT
public:
  explicit WorkspaceRunnerAction(QObject* parent);
  bool query() override { return false; }
public slots:
  void execute() override;
signals:
  void executed(QString mappingFile);
};
