/*
 * Sets an attribute's exposed flag, with an optional disconnect step run before it on redo and
 * after it on undo.
 */
#include "attributehideexposeoperation.h"

AttributeHideExposeOperation::AttributeHideExposeOperation(DovDoc* doc, DovObjectID attributeId, bool expose,
                                                           AttributeDisconnectOperation* disconnect)
    : DovObjectOperation<DovAttribute>(doc, attributeId), m_expose(expose), m_disconnect(disconnect)
{}

AttributeHideExposeOperation::~AttributeHideExposeOperation() = default;

void AttributeHideExposeOperation::doItOnObject(DovAttribute* attribute)
{
  if (m_disconnect)
    m_disconnect->doIt(attribute->document());
  attribute->setExposed(m_expose);
}

void AttributeHideExposeOperation::undoItOnObject(DovAttribute* attribute)
{
  // Undo sets the opposite flag, not a saved one, and does so first because restored connections
  // need the port.
  attribute->setExposed(!m_expose);
  if (m_disconnect)
    m_disconnect->undoIt(attribute->document());
}
