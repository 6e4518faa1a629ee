#pragma once
// An undoable edit of the design window: it writes stored copies back into
// the panes and the port list, never into the definition itself.

#include "vxtportid.h"
#include "vxtportvariant.h"

#include "qvexext/qvexapplicationoperation.h"

#include <QList>

class QVEXPortDeleteOperation : public QVEXApplicationOperation
{
public:
  explicit QVEXPortDeleteOperation(const QList<VxtPortId>& ids);
  void redo() override;
  void undo() override;

private:
  struct Record
  {
    VxtPortId id;
    VxtPortId previous;
    VxtPortVariant port;
  };
  QList<Record> records_;
};
