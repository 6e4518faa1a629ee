/*
 * Offers to clear an attribute's value, and does so through an operation that also shows its port.
 * The constructor fixes the attribute's id and the visibility; triggering looks the attribute up
 * again by that id.
 */
#include "clearattributevalueaction.h"

#include "attributeshowportoperation.h"
#include "dovcanvas.h"
#include "dovcanvasattribute.h"

#include "dovfeaturetype.h"

ClearAttributeValueAction::ClearAttributeValueAction(DovCanvas* canvas, const DovObjProps* info,
                                                     QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("ClearAttributeValue"), parent), m_canvas(canvas)
{
  setText(tr("Clear Value"));
  m_id = info ? info->objectId() : 0;
  const DovAttribute* attribute = canvasAttribute(canvas, m_id);
  // Hidden without a record, for records that are not attributes, and for attributes that already
  // have a port.
  setVisible(info && (info->objectType() & DovObjProps::Attribute) && attribute && !attribute->port());
}

ClearAttributeValueAction::~ClearAttributeValueAction() = default;

void ClearAttributeValueAction::onTriggered()
{
  // The attribute may have gone since the menu was built, so a failed lookup ends quietly. The
  // empty string passed below is the new value.
  DovAttribute* attribute = canvasAttribute(m_canvas, m_id);
  if (!attribute || !attribute->document())
    return;
  (new AttributeShowPortOperation(attribute->document(), m_id, attribute->attributeDef(), QString()))
      ->execute(tr("Clear Attribute Value"), false);
}
