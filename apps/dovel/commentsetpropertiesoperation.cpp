#include "commentsetpropertiesoperation.h"

#include <vexuicore/settingsmanager.h>

CommentSetPropertiesOperation::CommentSetPropertiesOperation(DovDoc* doc, DovObjectID annotationId,
                                                             const ui::core::Colour<int>& colour)
    : NodeOperation<DovCommentNode>(doc, {annotationId}), m_newColour(colour)
{
  DovNode* node = doc ? doc->nodeWithID(annotationId) : nullptr;
  if (auto* annotation = node && node->objectType() == DovObjProps::Annotation
                             ? dynamic_cast<DovCommentNode*>(node)
                             : nullptr) {
    m_oldColour = annotation->colour();
    m_oldCustom = annotation->customColour();
  }
}

CommentSetPropertiesOperation::~CommentSetPropertiesOperation() = default;

bool CommentSetPropertiesOperation::matchesDefault(const ui::core::Colour<int>& colour,
                                                   const ui::core::Colour<int>& theme)
{
  if (colour.alpha == 0 || theme.alpha == 0)
    return colour.alpha == 0 && theme.alpha == 0 && colour.spec == theme.spec;
  return colour.c1 == theme.c1 && colour.c2 == theme.c2 && colour.c3 == theme.c3 && colour.c4 == theme.c4 &&
         colour.spec == theme.spec;
}

void CommentSetPropertiesOperation::doOnNode(DovCommentNode* node)
{
  if (node->colour() == m_newColour) {
    setNoChange(true);
    return;
  }
  setNoChange(false);
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  const ui::core::Colour<int> theme =
      settings ? settings->getDefaultAnnotationColor(settings->getActiveTheme()) : ui::core::Colour<int>();
  node->setColour(m_newColour, !matchesDefault(m_newColour, theme));
}

void CommentSetPropertiesOperation::undoOnNode(DovCommentNode* node)
{
  node->setColour(m_oldColour, m_oldCustom);
}

void CommentSetPropertiesOperation::applyAgain()
{
  DovDoc* doc = document();
  DovNode* node = doc && !m_ids.isEmpty() ? doc->nodeWithID(m_ids.first()) : nullptr;
  if (auto* annotation = node && node->objectType() == DovObjProps::Annotation
                             ? dynamic_cast<DovCommentNode*>(node)
                             : nullptr) {
    doOnNode(annotation);
    annotation->update();
  }
}
