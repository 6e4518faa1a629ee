/*
 * Deletes one attribute through an undoable operation. Whether it may be triggered is settled once
 * at construction, while the attribute is kept only as an id and looked up again on the canvas
 * when triggered, so one that has gone by then is ignored.
 */
#include "deleteattributeaction.h"

#include "attributedeleteoperation.h"
#include "dovcanvas.h"
#include "dovcanvasattribute.h"

#include "dovfeaturetype.h"

DeleteAttributeAction::DeleteAttributeAction(DovCanvas* canvas, const DovObjProps* info, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("DeleteAttr"), parent), m_canvas(canvas)
{
  setText(tr("&Delete"));
  // The model says through the record's edit behaviour which attributes
  // may go (0 and 3 may not).
  const int behaviour = info ? info->property(DovObjProps::PropEditBehaviour).toInt() : 0;
  // Without a record the id is 0 and the behaviour 0, which leaves the action disabled.
  m_id = info ? info->objectId() : 0;
  setEnabled(behaviour == 1 || behaviour == 2 || behaviour == 4 || behaviour == 5 || behaviour == 6);
}

DeleteAttributeAction::~DeleteAttributeAction() = default;

void DeleteAttributeAction::onTriggered()
{
  DovAttribute* attribute = canvasAttribute(m_canvas, m_id);
  DovFeatureType* featureType = attribute ? attribute->featureType() : nullptr;
  if (!featureType)
    return;
  (new AttributeDeleteOperation(featureType, m_id))->execute(tr("Delete Attribute"), false);
}
