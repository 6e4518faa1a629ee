#pragma once
// Runs an operation that is already in the history backwards, as a new
// history entry: redo undoes the wrapped operation, undo redoes it. The
// wrapped operation belongs to an earlier entry of the same history, so it
// is held guarded: once the history has dropped it, this operation does
// nothing.

#include "dovoperation.h"

#include <QPointer>

class DovReverseOperation : public DovSuperDocOperation
{
public:
  // On the super document being worked on.
  explicit DovReverseOperation(DovSuperDocOperation* operation);
  DovReverseOperation(DovSuperDoc* superDoc, DovSuperDocOperation* operation);

  void redo() override;
  void undo() override;

  DovSuperDocOperation* wrappedOperation() const { return m_operation.data(); }

private:
  QPointer<DovSuperDocOperation> m_operation;
};
