#pragma once
// An action that runs a command: execute() runs on trigger when query()
// allows it.

#include <QAction>

class QVEXCommandBasedAction : public QAction
{
  Q_OBJECT
public:
  explicit QVEXCommandBasedAction(QObject* parent);

  // Whether the command may run now.
  virtual bool query() { return true; }

public slots:
  virtual void execute() {}
  virtual void unexecute() {}

private slots:
  void onTriggered();
};
