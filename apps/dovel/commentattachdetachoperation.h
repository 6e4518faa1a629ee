#pragma once
// Attaches an annotation to an object (its anchor) or detaches it, as one
// undoable edit of the document; undo puts back the anchor and the anchor
// position the annotation had. Changes nothing (and is not recorded) when
// the annotation already had that anchor.

#include "dovdocoperation.h"

class CommentAttachDetachOperation : public DovDocOperation<DovDoc>
{
public:
  enum Mode
  {
    Detach = 0,
    Attach = 1
  };

  CommentAttachDetachOperation(DovDoc* doc, DovObjectID annotationId, DovObjectID anchorId, int mode);
  ~CommentAttachDetachOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  DovObjectID m_annotationId;
  DovObjectID m_anchorId;
  int m_mode;
  bool m_recorded = false;
  DovObjectID m_oldAnchorId = DovObject::INVALID_ID;
  double m_oldAnchorPosition = 0.5;
};
