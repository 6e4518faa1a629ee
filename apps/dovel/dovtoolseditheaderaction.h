#pragma once
// Tools > Edit Header...: the main document's header as plain text in a
// code dialog; an accepted edit is one undoable history entry.

#include "qvexext/qvexabstracttriggeredaction.h"

class DovToolsEditHeaderAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  explicit DovToolsEditHeaderAction(QObject* parent);

public slots:
  void updateState() override;
  void onTriggered() override;
};
