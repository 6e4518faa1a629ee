/*
 * Stores at construction all that redo and undo need: the shared target z and the former z of each
 * id that names a node; ids that name none are skipped, and undo leaves a node without a saved
 * value untouched.
 */
#include "nodemovezorderoperation.h"

NodeMoveZOrderOperation::NodeMoveZOrderOperation(DovDoc& document, const QList<DovObjectID>& ids,
                                                 bool toFront)
    : NodeOperation<DovNode>(&document, ids),
      m_targetZ(toFront ? document.frontZValue() : document.backZValue())
{
  for (DovObjectID id : ids)
    if (DovNode* node = document.nodeWithID(id))
      m_savedZ.insert(id, node->zPosition());
}

void NodeMoveZOrderOperation::doOnNode(DovNode* node) { node->setZPosition(m_targetZ); }

void NodeMoveZOrderOperation::undoOnNode(DovNode* node)
{
  const auto saved = m_savedZ.constFind(node->id());
  if (saved != m_savedZ.cend())
    node->setZPosition(*saved);
}
