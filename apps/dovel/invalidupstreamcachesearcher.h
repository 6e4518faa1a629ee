#pragma once
// Finds the nodes upstream of a run's start nodes whose feature caches are
// missing or stale: the walk goes upstream through stale nodes only and
// stops at the first up-to-date one. Used by the run actions for one walk.

#include "dovtraversal.h"

#include <QList>

class InvalidUpstreamCacheSearcher : public DovNetworkVisitor
{
public:
  InvalidUpstreamCacheSearcher();

  bool visit(DovNetworkNode* node) override;
  // In the order the walk reached them, nearest first.
  const QList<DovNetworkNode*>& staleNodes() const { return m_staleNodes; }

private:
  QList<DovNetworkNode*> m_staleNodes;
};
