#pragma once
// Drops a transformer's custom input and output feature type orders, so
// that its default order applies; undo puts both orders back.

#include "dovdocoperation.h"

#include <QStringList>

class ClearFeatureTypeOrderOperation : public NodeOperation<DovTransformerNode>
{
public:
  ClearFeatureTypeOrderOperation(DovDoc& document, DovObjectID transformerId);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doOnNode(DovTransformerNode* node) override;
  void undoOnNode(DovTransformerNode* node) override;
  bool refreshesNode() const override { return false; }

private:
  QStringList m_savedInputOrder;
  QStringList m_savedOutputOrder;
};
