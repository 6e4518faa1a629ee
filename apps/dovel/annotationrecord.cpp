/*
 * Copies the contents of an annotation into plain values and later builds an equal annotation on
 * another object from them. The constructor reads the live node; restore needs only the record and
 * the new target, creates the node through the target's document and then applies the recorded
 * values.
 */
#include "annotationrecord.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"

#include <QUuid>

// hasColour is computed from anchored, so anchored must stay declared before it in the class, as
// members are initialised in declaration order.
AnnotationRecord::AnnotationRecord(const DovAnnotationNode* annotation)
    : annotationId(annotation->id()), persistentKey(annotation->persistentKey()), text(annotation->name()),
      size(annotation->size()), followAnchor(annotation->followAnchor()),
      anchored(annotation->objectType() == DovObjProps::SummaryAnnotation), hasColour(!anchored),
      position(annotation->position()), zPosition(annotation->zPosition())
{
  if (!anchored) {
    colour = annotation->colour();
    customColour = annotation->customColour();
  }
}

void AnnotationRecord::restore(DovObject* object) const
{
  DovDoc* doc = object ? object->document() : nullptr;
  if (!doc)
    return;
  // The annotation comes back under the id it had while that id is free,
  // so that every redo makes the same object again.
  DovAnnotationNode* node = nullptr;
  // If the recorded id is 57 and 57 is taken, the first pass is skipped and the second asks for
  // INVALID_ID with a null key. The second pass also runs when creation under the recorded id
  // fails.
  for (DovObjectID wanted : {annotationId, DovObject::INVALID_ID}) {
    if (wanted != DovObject::INVALID_ID && doc->objectWithID(wanted))
      continue;
    const QUuid key = wanted == annotationId ? QUuid::fromString(persistentKey) : QUuid();
    if (anchored) {
      node = doc->addInfo(object->id(), wanted, key);
    } else if (DovCommentNode* comment = doc->addComment(QString(), wanted, key)) {
      comment->attach(object->id());
      node = comment;
    }
    if (node)
      break;
  }
  if (!node)
    return;
  node->setName(text);
  node->setPosition(position);
  node->setSize(size, true);
  node->setZPosition(zPosition);
  node->setFollowAnchor(followAnchor);
  if (!anchored && hasColour)
    node->setColour(colour, customColour);
  DovSuperDoc* superDoc = doc->parent();
  // A kind that is switched off in the super document must stay out of sight, so the new node is
  // hidden too.
  if (superDoc && !superDoc->showHideNodeState(node->objectType()) &&
      node->anchorID() != DovObject::INVALID_ID && !node->anchorHidden())
    node->setHidden(true);
  node->update();
}
