/*
 * Resolves an id to an attribute at the moment of the call, giving null as soon as the canvas,
 * document, object or kind fails.
 */
#include "dovcanvasattribute.h"

#include "dovcanvas.h"
#include "dovdocoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"

DovAttribute* canvasAttribute(const DovCanvas* canvas, DovObjectID id)
{
  DovDoc* doc = canvas && !canvas->isLocked() ? canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  if (!object || !dovKindWithin(object->objectType(), DovObjProps::ComponentMask))
    return nullptr;
  return dynamic_cast<DovAttribute*>(object);
}
