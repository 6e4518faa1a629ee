#pragma once
// An operation made of an ordered list of owned child operations: redone
// first to last (children whose change is already in the model only on
// history redos), undone last to first.

#include "dovoperation.h"

#include <vector>

class DovSuperDocCompoundOperation : public DovSuperDocOperation
{
public:
  explicit DovSuperDocCompoundOperation(DovSuperDoc* superDoc);
  ~DovSuperDocCompoundOperation() override;

  void redo() override;
  void undo() override;
  // Appends a child (ignored when null); the compound owns it.
  virtual void addOperation(DovSuperDocOperation* op);

  // Deletes every child; the compound can be filled again.
  void clear();
  int operationCount() const;
  const std::vector<DovSuperDocOperation*>& operations() const { return m_operations; }

private:
  std::vector<DovSuperDocOperation*> m_operations;
};
