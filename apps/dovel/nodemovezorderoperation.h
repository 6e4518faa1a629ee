#pragma once
// Brings nodes to the front or sends them to the back. All nodes of one
// operation take the same front (or back) value, read when the operation
// is made; undo gives each node its own former z.

#include "dovdocoperation.h"

#include <QHash>

class NodeMoveZOrderOperation : public NodeOperation<DovNode>
{
public:
  NodeMoveZOrderOperation(DovDoc& document, const QList<DovObjectID>& ids, bool toFront);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doOnNode(DovNode* node) override;
  void undoOnNode(DovNode* node) override;
  bool refreshesNode() const override { return false; }

private:
  QHash<DovObjectID, double> m_savedZ;
  double m_targetZ;
};
