#pragma once
// A command of the quick translation program: it collects what its gesture
// needs and emits it; the window does the work.

#include <QAction>

class SaveTempFilesAction : public QAction
{
  Q_OBJECT
public:
  explicit SaveTempFilesAction(QObject* parent);
};
