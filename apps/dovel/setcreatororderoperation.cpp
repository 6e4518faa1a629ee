/*
 * Applies an id list by giving each transformer its list position as index.
 */
#include "setcreatororderoperation.h"

#include "dovdoc.h"
#include "dovnodes.h"

SetCreatorOrderOperation::SetCreatorOrderOperation(DovDoc* doc, const QList<DovObjectID>& newOrder)
    : DovDocOperation<DovDoc>(doc), m_newOrder(newOrder)
{
  // Both old orders must be captured before the first apply changes the document.
  for (DovTransformerNode* creator : creators(doc))
    m_oldOrder.append(creator->id());
  if (doc)
    for (DovTransformerNode* node : doc->transformerNodes())
      m_oldTransformerOrder.append(node->id());
}

QList<DovTransformerNode*> SetCreatorOrderOperation::creators(const DovDoc* doc)
{
  QList<DovTransformerNode*> result;
  if (!doc)
    return result;
  for (DovTransformerNode* node : doc->transformerNodes())
    if (node->inputs().isEmpty())
      result.append(node);
  return result;
}

void SetCreatorOrderOperation::apply(DovDoc* doc, const QList<DovObjectID>& order)
{
  // For transformers T, C1, C2 and new order C2, C1, applying sets C2 to 0 and C1 to 1; undo sets
  // T, C1, C2 to 0, 1, 2.
  for (int i = 0; i < order.size(); ++i)
    doc->setTransformerIndex(order.at(i), i);
}
