#pragma once
// The walk behind arranging a generated network: each node reached is
// queued to the right of the node it was reached from, or below the node
// placed before it at the same level; a node with neither starts a row of
// its own. Nothing moves until the canvas layout runs its queue.

#include "dovtraversal.h"

class DovLayout;

class DovLayoutVisitor : public DovNetworkVisitor
{
public:
  explicit DovLayoutVisitor(DovLayout* layout);
  ~DovLayoutVisitor() override;

  bool visit(DovNetworkNode* node) override;

private:
  DovLayout* m_layout;
};
