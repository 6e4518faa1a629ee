/*
 * Wraps the base edit in both directions, adding the port's visibility.
 */
#include "attributeshowportoperation.h"

#include "dovfeaturetype.h"

AttributeShowPortOperation::~AttributeShowPortOperation() = default;

void AttributeShowPortOperation::doItOnObject(DovAttribute* attribute)
{
  // Read before the edit and showPort, which could change it; undo hides only what was hidden.
  m_wasExposed = attribute->exposed();
  AttributeEditOperation::doItOnObject(attribute);
  attribute->showPort();
}

void AttributeShowPortOperation::undoItOnObject(DovAttribute* attribute)
{
  AttributeEditOperation::undoItOnObject(attribute);
  if (!m_wasExposed)
    attribute->setExposed(false);
}
