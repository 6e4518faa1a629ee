/*
 * Swaps the directions of the wrapped operation and brackets it with the entry's own extra
 * operations, which come last on redo and so must be taken back first on undo.
 */
#include "dovreverseoperation.h"

#include "dovapp.h"

DovReverseOperation::DovReverseOperation(DovSuperDocOperation* operation)
    : DovReverseOperation(DovApp::activeDocument(), operation)
{}

DovReverseOperation::DovReverseOperation(DovSuperDoc* superDoc, DovSuperDocOperation* operation)
    : DovSuperDocOperation(superDoc), m_operation(operation)
{
  // Nothing to run backwards: the entry would change nothing.
  if (!operation)
    setNoChange(true);
}

void DovReverseOperation::redo()
{
  if (m_operation)
    m_operation->undo();
  doExtraOperations();
}

void DovReverseOperation::undo()
{
  undoExtraOperations();
  if (m_operation)
    m_operation->redo();
}
