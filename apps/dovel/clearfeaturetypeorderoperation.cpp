/*
 * Empties both feature type orders of one transformer and keeps the former ones for undo. One
 * saved pair is enough because the constructor passes a single id.
 */
#include "clearfeaturetypeorderoperation.h"

ClearFeatureTypeOrderOperation::ClearFeatureTypeOrderOperation(DovDoc& document, DovObjectID transformerId)
    : NodeOperation<DovTransformerNode>(&document, {transformerId})
{}

void ClearFeatureTypeOrderOperation::doOnNode(DovTransformerNode* node)
{
  // Both orders must be saved before the setters below empty them; a redo saves them again.
  m_savedInputOrder = node->inputFeatureTypeOrder();
  m_savedOutputOrder = node->outputFeatureTypeOrder();
  node->setInputFeatureTypeOrder({});
  node->setOutputFeatureTypeOrder({});
}

void ClearFeatureTypeOrderOperation::undoOnNode(DovTransformerNode* node)
{
  node->setInputFeatureTypeOrder(m_savedInputOrder);
  node->setOutputFeatureTypeOrder(m_savedOutputOrder);
}
