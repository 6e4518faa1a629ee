/*
 * Moves one attribute a step up or down, keeping only its id between construction and trigger and
 * looking the attribute up afresh both times.
 */
#include "moveattributeaction.h"

#include "attributemoveupdownoperation.h"
#include "dovcanvas.h"
#include "dovcanvasattribute.h"

#include "dovfeaturetype.h"

MoveAttributeAction::MoveAttributeAction(DovCanvas* canvas, const DovObjProps* info, bool up, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("MoveAttribute"), parent), m_canvas(canvas), m_up(up)
{
  setText(up ? tr("Move &up") : tr("Move d&own"));
  m_id = info ? info->objectId() : 0;
  const DovAttribute* attribute = canvasAttribute(canvas, m_id);
  setEnabled(attribute && (up ? attribute->canMoveUp() : attribute->canMoveDown()));
}

MoveAttributeAction::~MoveAttributeAction() = default;

void MoveAttributeAction::onTriggered()
{
  DovAttribute* attribute = canvasAttribute(m_canvas, m_id);
  DovFeatureType* featureType = attribute ? attribute->featureType() : nullptr;
  // The enabled state dates from construction and the attribute may have gone or reached an end
  // since, so the move is tested again. A non-null featureType implies a non-null attribute, which
  // makes the second test's dereference valid.
  if (!featureType || !(m_up ? attribute->canMoveUp() : attribute->canMoveDown()))
    return;
  (new AttributeMoveUpDownOperation(featureType->document(), featureType->id(), m_id, m_up))
      ->execute(m_up ? tr("Move Attribute Up") : tr("Move Attribute Down"), false);
}
