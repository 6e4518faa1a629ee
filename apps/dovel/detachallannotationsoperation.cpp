/*
 * Collects pairs of annotation and object ids while the objects still exist, then detaches or
 * attaches the annotations from that list. Ids are kept instead of pointers, so the undo finds
 * objects that were created anew under their old ids.
 */
#include "detachallannotationsoperation.h"

#include "dovlinks.h"
#include "dovports.h"

namespace {
DovAnnotationNode* annotation(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  return object && object->objectType() == DovObjProps::Annotation ? dynamic_cast<DovAnnotationNode*>(object)
                                                                   : nullptr;
}
} // namespace

DetachAllAnnotationsOperation::DetachAllAnnotationsOperation(DovDoc* doc) : DovDocOperation<DovDoc>(doc) {}

DetachAllAnnotationsOperation::~DetachAllAnnotationsOperation() = default;

void DetachAllAnnotationsOperation::addObject(DovObject* object)
{
  if (!object)
    return;
  // Keyed by the annotation, so recording an object twice changes nothing. A link between two
  // ports of the same node is met twice by addPortConnections and still gives one entry per
  // annotation.
  for (DovObject* attached : object->attachedObjects())
    if (attached)
      m_attachments.insert(attached->id(), object->id());
}

void DetachAllAnnotationsOperation::addPortConnections(DovNetworkNode* node)
{
  if (!node)
    return;
  const QList<DovFeatPort*> ports = node->inputs() + node->outputs();
  for (DovFeatPort* port : ports)
    for (DovLink* link : port->connections())
      addObject(link);
}

void DetachAllAnnotationsOperation::doIt(DovDoc* doc)
{
  // An id that no longer leads to an annotation is passed over.
  for (DovObjectID id : m_attachments.keys())
    if (DovAnnotationNode* a = annotation(doc, id))
      a->attach(DovObject::INVALID_ID);
}

void DetachAllAnnotationsOperation::undoIt(DovDoc* doc)
{
  for (auto it = m_attachments.cbegin(); it != m_attachments.cend(); ++it)
    if (DovAnnotationNode* a = annotation(doc, it.key()))
      a->attach(it.value());
}
