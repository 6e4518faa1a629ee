/*
 * Keeps just the id of the listed feature type and resolves it in the canvas's document at trigger
 * time, so the menu entry holds no pointer to the object. The dialog editor gets the result
 * together with a default-constructed definition, which stands for a new attribute.
 */
#include "addservicefeatattraction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovobjprops.h"

AddServiceFeatAttrAction::AddServiceFeatAttrAction(DovCanvas* canvas, const DovObjProps* record,
                                                   QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("NodeAddServiceFeatAttr"), parent), m_canvas(canvas),
      m_id(record ? record->objectId() : 0)
{
  setText(tr("&Add Attribute..."));
  updateState();
}

AddServiceFeatAttrAction::~AddServiceFeatAttrAction() = default;

void AddServiceFeatAttrAction::updateState() { setEnabled(m_canvas && !m_canvas->isLocked()); }

void AddServiceFeatAttrAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(m_id) : nullptr;
  // The null test comes first, then the kind, so the cast runs only on an object of that kind.
  auto* featureType =
      object && object->objectType() == 0x4000 ? dynamic_cast<DovFeatureType*>(object) : nullptr;
  DovDialogEditor editor(DovApp::dialogParent());
  editor.editAttributeDefinition(featureType, vxw::AttributeDef());
}
