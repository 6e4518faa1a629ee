#pragma once
// Edit > Undo: takes back the last entry of the workspace's history.

#include "iaddtotoolbaraction.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class DovSuperDocOperationStack;

class DovEditUndoAction : public QVEXAbstractTriggeredAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  explicit DovEditUndoAction(QObject* parent = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  // Connects to the history's changes once a history exists, so that the
  // action refreshes at once, not only at the window's next poll.
  void followHistory();

  QPointer<DovSuperDocOperationStack> m_history;
};
