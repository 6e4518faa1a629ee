#pragma once
// Copy: puts the objects on the clipboard (workspace XML, header lines,
// text); changes nothing and adds no history entry. Works on a locked
// canvas too. Bound to a canvas, to the main
// window's current canvas, or given the objects of a context menu.

#include "dovcanvasboundaction.h"

class CopyAction : public DovCanvasBoundAction
{
  Q_OBJECT
public:
  CopyAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner = nullptr);

public slots:
  void updateState() override;
  void onTriggered() override;
};
