#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"

#include "qvexext/qvexapplicationoperation.h"

#include <QList>

class QVEXPortMoveOperation : public QVEXApplicationOperation
{
public:
  QVEXPortMoveOperation(const QList<VxtPortId>& ids, int direction);
  void redo() override;
  void undo() override;

private:
  QList<QPair<VxtPortId, VxtPortId>> records_; // (moved, previous at construction)
  int direction_;
};
