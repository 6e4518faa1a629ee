/*
 * Redoes the steps in order while noting the finished ones, and on failure undoes those in
 * reverse.
 */
#include "mergecompoundoperation.h"

#include "mergepasteoperation.h"

MergeCompoundOperation::MergeCompoundOperation(DovSuperDoc* superDoc,
                                               std::shared_ptr<std::optional<QString>> failure)
    : DovSuperDocCompoundOperation(superDoc), m_failure(std::move(failure))
{}

void MergeCompoundOperation::redo()
{
  // A redo may follow a failed run, whose reason must not linger.
  m_failure->reset();
  // Holds finished steps only: a failed paste or a step that throws never gets in, so neither is
  // undone here.
  std::vector<DovSuperDocOperation*> done;
  bool noChange = true;
  try {
    for (DovSuperDocOperation* op : operations()) {
      if (op->isExecutable() || forced())
        op->redo();
      // A failed paste has taken its own steps back.
      if (auto* paste = dynamic_cast<MergePasteOperation*>(op); paste && paste->failed()) {
        *m_failure = paste->failureReason();
        break;
      }
      done.push_back(op);
      if (!op->isNoOp())
        noChange = false;
    }
  } catch (...) {
    takeBack(done);
    throw;
  }
  if (*m_failure) {
    takeBack(done);
    setNoChange(true);
    return;
  }
  doExtraOperations();
  // Extra operations count as a change by their mere presence.
  setNoChange(noChange && extraOperationCount() == 0);
}

void MergeCompoundOperation::takeBack(const std::vector<DovSuperDocOperation*>& done)
{
  for (auto it = done.rbegin(); it != done.rend(); ++it)
    (*it)->undo();
}
