#pragma once
// Marks a transformer's parameters as edited by the user (the mark the
// workspace saves); undo puts the earlier mark back. Part of an accepted
// parameter edit, so that a cancelled edit leaves the transformer as it was.

#include "dovdocoperation.h"

class TransformerMarkEditedOperation : public NodeOperation<DovTransformerNode>
{
public:
  explicit TransformerMarkEditedOperation(DovTransformerNode* node);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doOnNode(DovTransformerNode* node) override;
  void undoOnNode(DovTransformerNode* node) override;
  bool refreshesNode() const override { return false; }

private:
  bool m_wasEdited = false;
};
