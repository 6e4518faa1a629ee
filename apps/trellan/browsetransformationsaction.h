#pragma once
// A command of the quick translation program: it collects what its gesture
// needs and emits it; the window does the work.

#include <QAction>

class BrowseTransformationsAction : public QAction
{
  Q_OBJECT
public:
  explicit BrowseTransformationsAction(QObject* parent);
};
