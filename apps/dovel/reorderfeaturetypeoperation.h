#pragma once
// Moves one feature type of a node one place up or down in the node's
// list; undo moves it back the other way.

#include "dovdocoperation.h"

class ReorderFeatureTypeOperation : public NodeOperation<DovNetworkNode>
{
public:
  ReorderFeatureTypeOperation(DovDoc& document, DovObjectID nodeId, DovObjectID featureTypeId, bool up);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doOnNode(DovNetworkNode* node) override { move(node, m_up); }
  void undoOnNode(DovNetworkNode* node) override { move(node, !m_up); }
  bool refreshesNode() const override { return false; }

private:
  void move(DovNetworkNode* node, bool up);

  DovObjectID m_featureTypeId;
  bool m_up;
};
