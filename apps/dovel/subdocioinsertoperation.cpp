/*
 * Creates the node in the definition document and, for a new input only, copies attributes and
 * their first values from an input that is already published.
 */
#include "subdocioinsertoperation.h"

SubDocIOInsertOperation::SubDocIOInsertOperation(DovDoc* doc, int ioType)
    : NodeInsertOperation(doc), m_ioType(ioType)
{}

SubDocIOInsertOperation::~SubDocIOInsertOperation() = default;

DovNode* SubDocIOInsertOperation::createNode(DovDoc* doc, DovLayout* layout)
{
  Q_UNUSED(layout);
  auto* definition = dynamic_cast<DovSubDoc*>(doc);
  if (!definition)
    return nullptr;
  DovSubDocIONode* node = definition->addSubDocIONode(m_ioType, newNodeId());
  if (!node)
    return nullptr;
  // Outputs and loops are finished here. A definition without a network counts as one that allows
  // the copying.
  if (m_ioType != 0 || (definition->network() && definition->network()->noInputAttributeExposure))
    return node;
  // The first other published input lends its attributes, even when it has none.
  for (DovSubDocIONode* other : definition->subDocNodes(true, true)) {
    if (other == node || !other->published() || other->ioType() != 0)
      continue;
    DovFeatureType* source = other->featureType();
    DovFeatureType* target = node->featureType();
    if (source && target)
      for (DovAttribute* attribute : source->attributes())
        if (DovAttribute* copy =
                target->addAttribute(attribute->attributeDef(), false, -1, DovObject::INVALID_ID))
          copy->setValue(attribute->value(0));
    // Only one input lends: if the first match has no attributes and a second has three, the new
    // node gets none.
    break;
  }
  return node;
}
