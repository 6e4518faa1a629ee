#include "commentattachdetachoperation.h"

namespace {

DovAnnotationNode* annotation(DovDoc* doc, DovObjectID id)
{
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  return object && dovKindWithin(object->objectType(), DovObjProps::AnnotationMask)
             ? dynamic_cast<DovAnnotationNode*>(object)
             : nullptr;
}

} // namespace

CommentAttachDetachOperation::CommentAttachDetachOperation(DovDoc* doc, DovObjectID annotationId,
                                                           DovObjectID anchorId, int mode)
    : DovDocOperation<DovDoc>(doc), m_annotationId(annotationId), m_anchorId(anchorId), m_mode(mode)
{}

CommentAttachDetachOperation::~CommentAttachDetachOperation() = default;

void CommentAttachDetachOperation::doIt(DovDoc* doc)
{
  DovAnnotationNode* node = annotation(doc, m_annotationId);
  if (!node) {
    setNoChange(true);
    return;
  }
  // What undo restores is what the annotation had before the first redo.
  if (!m_recorded) {
    m_oldAnchorId = node->anchorID();
    m_oldAnchorPosition = node->anchorPosition();
    m_recorded = true;
  }
  const DovObjectID wanted = m_mode == Attach ? m_anchorId : DovObject::INVALID_ID;
  // An anchor that is not in the document would leave a dangling reference.
  if (wanted != DovObject::INVALID_ID && !doc->objectWithID(wanted)) {
    setNoChange(true);
    return;
  }
  setNoChange(node->anchorID() == wanted);
  node->attach(wanted);
}

void CommentAttachDetachOperation::undoIt(DovDoc* doc)
{
  DovAnnotationNode* node = annotation(doc, m_annotationId);
  if (!node || !m_recorded)
    return;
  node->attach(m_oldAnchorId);
  node->setAnchorPosition(m_oldAnchorPosition);
}
