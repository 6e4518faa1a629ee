/*
 * Sets the edited mark on one transformer and, on undo, puts back the mark read at construction.
 */
#include "transformermarkeditedoperation.h"

// The mark must be read before doOnNode overwrites it; a transformer already edited therefore
// stays edited after undo.
TransformerMarkEditedOperation::TransformerMarkEditedOperation(DovTransformerNode* node)
    : NodeOperation<DovTransformerNode>(node ? node->document() : nullptr,
                                        node ? QList<DovObjectID>{node->id()} : QList<DovObjectID>{}),
      m_wasEdited(node && node->parmsEdited())
{}

void TransformerMarkEditedOperation::doOnNode(DovTransformerNode* node) { node->setParmsEdited(true); }

void TransformerMarkEditedOperation::undoOnNode(DovTransformerNode* node)
{
  node->setParmsEdited(m_wasEdited);
}
