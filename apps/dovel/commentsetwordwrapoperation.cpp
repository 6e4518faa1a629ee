#include "commentsetwordwrapoperation.h"

#include "dovobjprops.h"

CommentSetWordWrapOperation::CommentSetWordWrapOperation(DovDoc* doc, DovObjectID annotationId, bool wrap)
    : NodeOperation<DovCommentNode>(doc, {annotationId}), m_wrap(wrap)
{}

CommentSetWordWrapOperation::CommentSetWordWrapOperation(DovDoc* doc, const DovObjProps& object, bool wrap)
    : CommentSetWordWrapOperation(doc, object.objectId(), wrap)
{}

CommentSetWordWrapOperation::~CommentSetWordWrapOperation() = default;

void CommentSetWordWrapOperation::doOnNode(DovCommentNode* node)
{
  if (!m_wrap)
    m_savedSize = node->size();
  setNoChange(node->wordWrap() == m_wrap);
  node->setWordWrap(m_wrap);
}

void CommentSetWordWrapOperation::undoOnNode(DovCommentNode* node)
{
  if (!m_wrap)
    node->setSize(m_savedSize, true);
  node->setWordWrap(!m_wrap);
}
