#pragma once
// Sets the runtime order of the creators (transformers without inputs);
// undo gives every transformer back the place it had when the operation
// was made, so that creators that stood behind other transformers return
// there too.

#include "dovdocoperation.h"

#include "dovobject.h"

class DovTransformerNode;

class SetCreatorOrderOperation : public DovDocOperation<DovDoc>
{
public:
  SetCreatorOrderOperation(DovDoc* doc, const QList<DovObjectID>& newOrder);

  // The document's creators, in the document's order of transformers.
  static QList<DovTransformerNode*> creators(const DovDoc* doc);
  QList<DovObjectID> oldOrder() const { return m_oldOrder; }

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doIt(DovDoc* doc) override { apply(doc, m_newOrder); }
  void undoIt(DovDoc* doc) override { apply(doc, m_oldTransformerOrder); }

private:
  static void apply(DovDoc* doc, const QList<DovObjectID>& order);

  QList<DovObjectID> m_oldOrder;
  // All transformers, creators or not, in the document's order.
  QList<DovObjectID> m_oldTransformerOrder;
  QList<DovObjectID> m_newOrder;
};
