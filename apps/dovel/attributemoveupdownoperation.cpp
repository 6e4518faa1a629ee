/*
 * Moves an attribute one place and notes whether it really moved, by comparing its index before
 * and after. That result decides whether redo counts as a change and whether undo has anything to
 * reverse.
 */
#include "attributemoveupdownoperation.h"

#include "dovfeaturetype.h"

AttributeMoveUpDownOperation::AttributeMoveUpDownOperation(DovDoc* doc, DovObjectID featureTypeId,
                                                           DovObjectID attributeId, bool up)
    : DovObjectOperation<DovFeatureType>(doc, featureTypeId), m_attributeId(attributeId), m_up(up)
{}

AttributeMoveUpDownOperation::~AttributeMoveUpDownOperation() = default;

bool AttributeMoveUpDownOperation::move(DovFeatureType* featureType, bool up)
{
  // Looked up among the feature type's own children, so an attribute that is gone or belongs
  // elsewhere counts as not moved.
  DovObject* child = featureType->child(m_attributeId);
  auto* attribute = child && DovKindFilter<DovAttribute>::accepts(child->objectType())
                        ? dynamic_cast<DovAttribute*>(child)
                        : nullptr;
  if (!attribute)
    return false;
  const int before = featureType->indexOfAttribute(attribute);
  if (up)
    featureType->moveAttributeUp(attribute);
  else
    featureType->moveAttributeDown(attribute);
  // Moving up from index 0 leaves the index at 0 and gives false; moving from 2 to 1 gives true.
  return featureType->indexOfAttribute(attribute) != before;
}

void AttributeMoveUpDownOperation::doItOnObject(DovFeatureType* featureType)
{
  m_moved = move(featureType, m_up);
  setNoChange(!m_moved);
}

void AttributeMoveUpDownOperation::undoItOnObject(DovFeatureType* featureType)
{
  // A move the model refused (first attribute up, last down) is not
  // reversed: that would move the attribute away from where it was.
  if (m_moved)
    move(featureType, !m_up);
  m_moved = false;
}
