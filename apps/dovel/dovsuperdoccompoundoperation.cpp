/*
 * Runs its children as one step together with the base class's extra operations, which come after
 * the children on redo and are taken back before them on undo.
 */
#include "dovsuperdoccompoundoperation.h"

DovSuperDocCompoundOperation::DovSuperDocCompoundOperation(DovSuperDoc* superDoc)
    : DovSuperDocOperation(superDoc)
{}

DovSuperDocCompoundOperation::~DovSuperDocCompoundOperation() { clear(); }

void DovSuperDocCompoundOperation::redo()
{
  // A single child that reports a change, or a single extra operation, makes the whole compound
  // count as a change.
  bool noChange = true;
  for (DovSuperDocOperation* op : m_operations) {
    if (op->isExecutable() || forced())
      op->redo();
    // Read even when not redone: a change already made still counts.
    if (!op->isNoOp())
      noChange = false;
  }
  doExtraOperations();
  setNoChange(noChange && extraOperationCount() == 0);
}

void DovSuperDocCompoundOperation::undo()
{
  undoExtraOperations();
  for (auto it = m_operations.rbegin(); it != m_operations.rend(); ++it)
    (*it)->undo();
}

void DovSuperDocCompoundOperation::addOperation(DovSuperDocOperation* op)
{
  if (op)
    m_operations.push_back(op);
}

void DovSuperDocCompoundOperation::clear()
{
  for (DovSuperDocOperation* op : m_operations)
    delete op;
  // Dropping the dangling pointers lets the list be filled again.
  m_operations.clear();
}

int DovSuperDocCompoundOperation::operationCount() const { return int(m_operations.size()); }
