#pragma once
// Cut: copies the objects to the clipboard and deletes them as one history
// entry ("Cut Objects to Clipboard"). Bound to a canvas, to the main
// window's current canvas, or given the objects of a context menu.

#include "dovcanvasboundaction.h"

class CutAction : public DovCanvasBoundAction
{
  Q_OBJECT
public:
  // The context is a canvas (bound for good) or the main window (follows
  // its current canvas); on any other object the action stays invisible.
  CutAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;

private:
  bool m_smartDelete = true;
};
