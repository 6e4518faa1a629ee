#include "commentattachdetachoperation.h"

#include "dovcanvas.h"
#include "dovcanvaslayout.h"
#include "dovdoccanvasnotifier.h"

CommentAttachDetachOperation::CommentAttachDetachOperation(DovDoc* doc, DovObjectID annotationId,
                                                           DovObjectID anchorId, bool placement)
    : NodeOperation<DovCommentNode>(doc, {annotationId}), m_anchorId(anchorId), m_placement(placement)
{}

CommentAttachDetachOperation::~CommentAttachDetachOperation() = default;

void CommentAttachDetachOperation::doOnNode(DovCommentNode* node)
{
  m_placed = false;
  DovDoc* doc = node->document();
  // An anchor that is not in the document would leave a dangling reference.
  if (m_anchorId != DovObject::INVALID_ID && (!doc || !doc->objectWithID(m_anchorId))) {
    setNoChange(true);
    return;
  }
  m_oldAnchorId = node->anchorID();
  m_savedAnchorPosition = node->anchorPosition();
  if (m_requestedAnchorPosition >= 0)
    node->setAnchorPosition(m_requestedAnchorPosition);
  node->attach(m_anchorId);
  // The anchor position plays no part in whether anything changed.
  const bool same = m_anchorId == m_oldAnchorId;
  setNoChange(same);
  if (same || !m_placement)
    return;
  m_savedPosition = node->position();
  m_placed = true;
  auto* notifier = doc ? qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
  DovCanvas* canvas = notifier ? notifier->firstCanvas() : nullptr;
  DovCanvasLayout* layout = canvas ? canvas->canvasLayout() : nullptr;
  if (!layout)
    return;
  layout->setOperation(this);
  DovLayout::Rule* rule = layout->addRule(
      0, QVariant::fromValue(DovLayout::PlacementParm(DovLayout::Above, qulonglong(m_anchorId))));
  layout->addObject(node->id(), rule);
}

void CommentAttachDetachOperation::undoOnNode(DovCommentNode* node)
{
  if (m_savedAnchorPosition >= 0)
    node->setAnchorPosition(m_savedAnchorPosition);
  node->attach(m_oldAnchorId);
  if (m_placed)
    node->setPosition(m_savedPosition);
}
