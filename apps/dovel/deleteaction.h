#pragma once
// Delete: removes the objects with what hangs on them as one history entry
// ("Delete Selected Objects"), reconnecting around deleted transformers
// unless Shift alone is held. Bound to a canvas, to the main
// window's current canvas, or given the objects of a context menu.

#include "dovcanvasboundaction.h"

class DeleteAction : public DovCanvasBoundAction
{
  Q_OBJECT
public:
  // The context is a canvas (bound for good) or the main window (follows
  // its current canvas); on any other object the action stays invisible.
  DeleteAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_smartDelete = true;
};
