#pragma once
// Turns word wrap of an annotation on or off. Turning it off keeps the
// wrapped size, so that undo gives the annotation back the size it had.

#include "dovdocoperation.h"

#include <QSizeF>

class CommentSetWordWrapOperation : public NodeOperation<DovCommentNode>
{
public:
  CommentSetWordWrapOperation(DovDoc* doc, DovObjectID annotationId, bool wrap);
  CommentSetWordWrapOperation(DovDoc* doc, const DovObjProps& object, bool wrap);
  ~CommentSetWordWrapOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doOnNode(DovCommentNode* node) override;
  void undoOnNode(DovCommentNode* node) override;
  bool refreshesNode() const override { return false; }

private:
  bool m_wrap;
  QSizeF m_savedSize{-1, -1};
};
