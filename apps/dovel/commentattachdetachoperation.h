#pragma once
// Attaches an annotation to an object (its anchor) or detaches it (anchor
// id INVALID_ID), as one undoable edit of the document. With placement the
// canvas layout puts the annotation above its new anchor, and undo moves it
// back to where it stood. Undo puts back the anchor and the anchor position
// the annotation had. Changes nothing (and is not recorded) when the
// annotation already had that anchor.

#include "dovdocoperation.h"

#include <QPointF>

class CommentAttachDetachOperation : public NodeOperation<DovCommentNode>
{
public:
  CommentAttachDetachOperation(DovDoc* doc, DovObjectID annotationId, DovObjectID anchorId, bool placement);
  ~CommentAttachDetachOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  // The fraction along a connection to anchor at; negative leaves the
  // annotation's own anchor position alone.
  void setAnchorPosition(double position) { m_requestedAnchorPosition = position; }
  double requestedAnchorPosition() const { return m_requestedAnchorPosition; }
  DovObjectID anchorId() const { return m_anchorId; }
  bool placement() const { return m_placement; }

protected:
  void doOnNode(DovCommentNode* node) override;
  void undoOnNode(DovCommentNode* node) override;
  bool refreshesNode() const override { return false; }

private:
  DovObjectID m_anchorId;
  DovObjectID m_oldAnchorId = DovObject::INVALID_ID;
  bool m_placement;
  QPointF m_savedPosition;
  double m_savedAnchorPosition = -1;
  double m_requestedAnchorPosition = -1;
  // The last redo changed the anchor and asked for a placement: undo moves
  // the annotation back.
  bool m_placed = false;
};
