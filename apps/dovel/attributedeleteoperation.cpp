/*
 * Takes a full snapshot of an attribute at construction and uses it to remove and rebuild that
 * attribute. Redo disconnects, removes the attribute and then runs the parameter cleanup; undo
 * goes through the same steps backwards. Without a valid snapshot both directions do nothing.
 */
#include "attributedeleteoperation.h"

namespace {
DovAttribute* attributeIn(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  return object && DovKindFilter<DovAttribute>::accepts(object->objectType())
             ? dynamic_cast<DovAttribute*>(object)
             : nullptr;
}
} // namespace

AttributeDeleteOperation::AttributeDeleteOperation(DovFeatureType* featureType, DovObjectID attributeId)
    : DovObjectOperation<DovFeatureType>(featureType ? featureType->document() : nullptr,
                                         featureType ? featureType->id() : DovObject::INVALID_ID),
      m_attributeId(attributeId)
{
  DovAttribute* attribute = featureType ? attributeIn(featureType->document(), attributeId) : nullptr;
  if (!attribute)
    return;
  m_valid = true;
  m_definition = attribute->attributeDef();
  m_formatAttribute = attribute->isFormatAttribute();
  m_exposed = attribute->exposed();
  m_index = featureType->indexOfAttribute(attribute);
  m_enabled = attribute->isEnabled();
  m_sourceType = attribute->sourceType();
  m_value = attribute->value(0);
  // The connections are recorded here, not at the first redo, so the operation must be built from
  // the state that redo will start from.
  m_hadPort = attribute->port() != nullptr;
  if (m_hadPort)
    m_disconnect = std::make_unique<AttributeDisconnectOperation>(attribute);
  m_cleanup = std::make_unique<DeleteUnreferencedPublishedParametersOperation>(featureType->document());
}

AttributeDeleteOperation::~AttributeDeleteOperation() = default;

void AttributeDeleteOperation::doItOnObject(DovFeatureType* featureType)
{
  if (!m_valid)
    return;
  if (DovAttribute* attribute = attributeIn(featureType->document(), m_attributeId)) {
    // The connections go first, so none is left pointing at a removed port.
    if (m_disconnect)
      m_disconnect->doIt(featureType->document());
    featureType->removeAttribute(attribute);
  }
  // Runs after the removal, since until then the attribute's own value can still refer to a
  // published parameter.
  m_cleanup->redo();
}

void AttributeDeleteOperation::undoItOnObject(DovFeatureType* featureType)
{
  if (!m_valid)
    return;
  // Comes first so that the parameters exist again when the old value is set below.
  m_cleanup->undo();
  DovAttribute* attribute =
      featureType->addAttribute(m_definition, m_formatAttribute, m_index, m_attributeId);
  if (!attribute)
    return;
  // Stored again in case the attribute came back under another id; the next redo looks it up by
  // this one.
  m_attributeId = attribute->id();
  attribute->setExposed(m_exposed);
  attribute->setEnabled(m_enabled);
  attribute->setSourceType(m_sourceType);
  attribute->setValue(m_value);
  if (m_hadPort)
    attribute->showPort();
  // Last, because a connection is restored only if both its ports can be found.
  if (m_disconnect)
    m_disconnect->undoIt(featureType->document());
}
