/*
 * Resolves an object id when the menu entry is made and lets the object decide between two modes.
 * A record node gives the add mode, with m_attribute left null; an attribute gives the edit mode,
 * with m_node taken from its top level. onTriggered reads the mode from m_attribute, and both
 * modes end in the dialog editor.
 */
#include "addoreditattributeaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdialogeditor.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovnodes.h"

AddOrEditAttributeAction::AddOrEditAttributeAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("AddOrEditAttribute"), parent), m_canvas(canvas)
{
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  bool hidden = true;
  if (auto* node = dynamic_cast<DovRecordNode*>(object)) {
    m_node = node;
    setText(tr("Add A&ttribute..."));
    hidden = false;
  } else if (object && object->objectType() == DovObjProps::Attribute) {
    m_attribute = dynamic_cast<DovAttribute*>(object);
    m_attributeId = id;
    m_node = dynamic_cast<DovRecordNode*>(object->topLevel());
    setText(tr("&Properties..."));
    hidden = !m_attribute;
  }
  // The node can still be null here, when the top level of an attribute is no record node, so that
  // is tested before it is asked about editing.
  if (!hidden)
    hidden = !m_node || !m_node->canEditAttributes();
  setVisible(!hidden);
  updateState();
}

AddOrEditAttributeAction::~AddOrEditAttributeAction() = default;

void AddOrEditAttributeAction::updateState() { setEnabled(m_canvas && !m_canvas->isLocked()); }

void AddOrEditAttributeAction::onTriggered()
{
  if (!m_canvas || m_canvas->isLocked() || !m_node)
    return;
  DovDialogEditor editor(DovApp::dialogParent());
  // The pointer serves only as the mode flag and is not dereferenced.
  if (!m_attribute) {
    editor.editAttributeDefinition(m_node->featureType(), vxw::AttributeDef());
    return;
  }
  // The attribute is looked up again: the menu may outlive it.
  auto* attribute = dynamic_cast<DovAttribute*>(m_canvas->document()->objectWithID(m_attributeId));
  if (!attribute)
    return;
  DovRecordField field{attribute->name(), DovRecordField::User};
  m_node->edit(&editor, &field);
}
