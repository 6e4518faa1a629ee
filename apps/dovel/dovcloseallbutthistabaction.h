#pragma once
// "Close Other Tabs" of the document tab menu: removes the start page and
// hides every custom transformer tab but the kept one, in one undoable
// step; the main workspace's tab stays.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovCloseAllButThisTabAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovCloseAllButThisTabAction(int index, QObject* parent);

public slots:
  void onTriggered() override;

private:
  int m_index;
};
