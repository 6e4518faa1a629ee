/*
 * Sets the same follow flag on a list of annotations and writes its opposite on undo.
 */
#pragma once
// Switches whether an annotation follows its anchor when the anchor moves.

#include "dovdocoperation.h"

class AnnotationFollowAnchorOperation : public NodeOperation<DovAnnotationNode>
{
public:
  AnnotationFollowAnchorOperation(DovDoc* doc, const QList<DovObjectID>& ids, bool follow);
  ~AnnotationFollowAnchorOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doOnNode(DovAnnotationNode* node) override { node->setFollowAnchor(m_follow); }
  // No earlier value is stored: undo gives back the previous state for annotations whose flag was
  // the opposite of m_follow before.
  void undoOnNode(DovAnnotationNode* node) override { node->setFollowAnchor(!m_follow); }
  bool refreshesNode() const override { return false; }

private:
  bool m_follow;
};
