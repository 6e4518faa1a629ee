#include "reorderfeaturetypeoperation.h"

ReorderFeatureTypeOperation::ReorderFeatureTypeOperation(DovDoc& document, DovObjectID nodeId,
                                                         DovObjectID featureTypeId, bool up)
    : NodeOperation<DovNetworkNode>(&document, {nodeId}), m_featureTypeId(featureTypeId), m_up(up)
{}

void ReorderFeatureTypeOperation::move(DovNetworkNode* node, bool up)
{
  DovDoc* doc = node->document();
  DovObject* object = doc ? doc->objectWithID(m_featureTypeId) : nullptr;
  // An id that no longer names a port feature type leaves the node alone.
  if (!object || !dovKindWithin(object->objectType(), DovObjProps::FeatureTypeMask))
    return;
  if (auto* featureType = dynamic_cast<DovFeatureType*>(object))
    node->moveFeatureType(featureType, up);
}
