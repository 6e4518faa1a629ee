#pragma once
// The pop-up entry that takes an automatic insertion's connections back as
// one undoable step ("Undo Automatic Connection(s)"). It is used once: after
// the reversal it hides itself. It holds the insertion weakly and does
// nothing once the history has dropped it or while it is undone.

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QPointer>

class AutoInsertOperation;

class DovDisconnectPopupAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovDisconnectPopupAction(AutoInsertOperation* insertion, QObject* parent);
  ~DovDisconnectPopupAction() override;

  AutoInsertOperation* insertion() const;
  // Whether the entry has done its one reversal.
  bool isUsed() const { return m_used; }

public slots:
  void onTriggered() override;

private:
  QPointer<AutoInsertOperation> m_insertion;
  bool m_used = false;
};
