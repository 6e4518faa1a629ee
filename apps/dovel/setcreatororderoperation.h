#pragma once
// Sets the runtime order of the creators (transformers without inputs);
// undo gives them back the order they had when the operation was made.

#include "dovdocoperation.h"

#include "dovobject.h"

class DovTransformerNode;

class SetCreatorOrderOperation : public DovDocOperation<DovDoc>
{
public:
  SetCreatorOrderOperation(DovDoc* doc, const QList<DovObjectID>& newOrder);

  // The document's creators, in the document's order of transformers.
  static QList<DovTransformerNode*> creators(const DovDoc* doc);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doIt(DovDoc* doc) override { apply(doc, m_newOrder); }
  void undoIt(DovDoc* doc) override { apply(doc, m_oldOrder); }

private:
  static void apply(DovDoc* doc, const QList<DovObjectID>& order);

  QList<DovObjectID> m_oldOrder;
  QList<DovObjectID> m_newOrder;
};
