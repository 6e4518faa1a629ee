#pragma once
// Sets an annotation's background colour and records whether it is a
// custom colour or the theme's default. The colour the annotation had is
// taken when the operation is built; a redo that finds the annotation
// already in the new colour changes nothing.

#include "dovdocoperation.h"

#include <vexuicore/colour.h>

class CommentSetPropertiesOperation : public NodeOperation<DovCommentNode>
{
public:
  CommentSetPropertiesOperation(DovDoc* doc, DovObjectID annotationId, const ui::core::Colour<int>& colour);
  ~CommentSetPropertiesOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  ui::core::Colour<int> newColour() const { return m_newColour; }
  // A later choice in the same colour dialog replaces the colour; the caller
  // applies it again itself.
  void setNewColour(const ui::core::Colour<int>& colour) { m_newColour = colour; }
  // Applies the new colour to the annotation now, outside the stack.
  void applyAgain();

  // Whether a colour counts as the theme's default: both transparent with
  // the same colour model, or both opaque to any degree with equal
  // components (alpha not compared).
  static bool matchesDefault(const ui::core::Colour<int>& colour, const ui::core::Colour<int>& theme);

protected:
  void doOnNode(DovCommentNode* node) override;
  void undoOnNode(DovCommentNode* node) override;
  bool refreshesNode() const override { return false; }

private:
  ui::core::Colour<int> m_oldColour;
  bool m_oldCustom = false;
  ui::core::Colour<int> m_newColour;
};
