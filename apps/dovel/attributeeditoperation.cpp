/*
 * Swaps an attribute between an old and a new definition and value. The constructor saves the old
 * state and, for an input port, its connections. Redo disconnects, updates the definition, sets
 * the value and runs the parameter cleanup; undo takes these steps in reverse.
 */
#include "attributeeditoperation.h"

#include "attributedisconnectoperation.h"
#include "deleteunreferencedpublishedparametersoperation.h"

#include "dovfeaturetype.h"
#include "dovports.h"

AttributeEditOperation::AttributeEditOperation(DovDoc* doc, DovObjectID attributeId,
                                               const vxw::AttributeDef& newDefinition,
                                               const QString& newValue)
    : DovObjectOperation<DovAttribute>(doc, attributeId), m_newValue(newValue),
      m_newDefinition(newDefinition),
      m_cleanup(std::make_unique<DeleteUnreferencedPublishedParametersOperation>(doc))
{
  auto* attribute = doc ? dynamic_cast<DovAttribute*>(doc->objectWithID(attributeId)) : nullptr;
  if (!attribute)
    return;
  m_oldDefinition = attribute->attributeDef();
  m_oldValue = attribute->value(UnpackStored);
  // Connections at an output port are neither recorded nor removed by this operation.
  if (DovAttPort* port = attribute->port(); port && port->direction() == DovObjProps::InputPort) {
    m_hadInputPort = true;
    m_disconnect = std::make_unique<AttributeDisconnectOperation>(attribute);
  }
}

AttributeEditOperation::~AttributeEditOperation() = default;

void AttributeEditOperation::doItOnObject(DovAttribute* attribute)
{
  if (m_disconnect)
    m_disconnect->doIt(attribute->document());
  // Four strings compared; a changed name passes the feature type's rules.
  if (!(m_newDefinition == m_oldDefinition)) {
    DovFeatureType* featureType = attribute->featureType();
    // The accepted name replaces the requested one, because undo has to pass the feature type the
    // definition the attribute really has. A later redo starts from the accepted name.
    if (m_newDefinition.name != m_oldDefinition.name && featureType)
      m_newDefinition.name = featureType->adjustedAttributeName(m_newDefinition.name, false);
    if (featureType)
      featureType->updateAttribute(m_oldDefinition, m_newDefinition);
  }
  attribute->setValue(m_newValue);
  // Follows the new value, so that a parameter only the old value used is no longer referred to.
  m_cleanup->redo();
}

void AttributeEditOperation::undoItOnObject(DovAttribute* attribute)
{
  // The parameters return before the old value that may refer to them.
  m_cleanup->undo();
  attribute->setValue(m_oldValue);
  if (!(m_newDefinition == m_oldDefinition))
    if (DovFeatureType* featureType = attribute->featureType())
      featureType->updateAttribute(m_newDefinition, m_oldDefinition);
  if (m_hadInputPort) {
    // The port has to be there before the connections are restored to it.
    attribute->showPort();
    if (m_disconnect)
      m_disconnect->undoIt(attribute->document());
  }
}
