/*
 * Shows and enables a menu command for one object of the document and hands the sorting itself to
 * an operation. Visibility is settled once in the constructor, while the enabled state is worked
 * out again at each updateState from the attributes' move flags and the canvas lock. Triggering
 * starts from the stored id.
 */
#include "sortattributesaction.h"

#include "dovcanvas.h"
#include "sortattributesoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovnodes.h"

SortAttributesAction::SortAttributesAction(DovCanvas* canvas, DovObjectID id, QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("SortAttributes"), parent), m_canvas(canvas)
{
  setText(tr("&Sort Attributes"));
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(id) : nullptr;
  bool visible = false;
  if (auto* node = dynamic_cast<DovRecordNode*>(object)) {
    DovMainDoc* main = node->mainDocument();
    // A source node never shows the command, nor does a node without a main document.
    visible = !node->isSourceNode() && main && main->deflineAttrs(node->keyword());
    m_featureType = node->featureType();
  } else if (object && dovKindWithin(object->objectType(), DovObjProps::FeatureTypeMask)) {
    m_featureType = dynamic_cast<DovFeatureType*>(object);
    visible = m_featureType != nullptr;
  }
  if (m_featureType)
    m_featureTypeId = m_featureType->id();
  setVisible(visible);
  updateState();
}

SortAttributesAction::~SortAttributesAction() = default;

bool SortAttributesAction::sortingPossible() const
{
  if (!m_featureType)
    return false;
  const QList<DovAttribute*> attributes = m_featureType->attributes();
  // With fewer than two attributes the loop body never runs and the answer is false. Both flags
  // must agree: an upper attribute free to move down is no use above one that may not move up.
  for (int i = 0; i + 1 < attributes.size(); ++i)
    if (attributes.at(i)->canMoveDown() && attributes.at(i + 1)->canMoveUp())
      return true;
  return false;
}

void SortAttributesAction::updateState()
{
  setEnabled(sortingPossible() && m_canvas && !m_canvas->isLocked());
}

void SortAttributesAction::onTriggered()
{
  if (!m_canvas || m_canvas->isLocked() || !m_canvas->document() || !m_featureTypeId)
    return;
  // Looked up afresh by id, so a feature type that has left the document ends the command here.
  DovObject* object = m_canvas->document()->objectWithID(m_featureTypeId);
  auto* featureType = dynamic_cast<DovFeatureType*>(object);
  if (!featureType || !featureType->document())
    return;
  (new SortAttributesOperation(featureType->document(), m_featureTypeId))
      ->execute(tr("Sort Attributes"), false);
}
