/*
 * Switches an output node between two recorded states, each made of a mode, an attribute list and
 * a map from name to id. Both directions first bring back missing attributes under their recorded
 * ids and then set the mode and list; in the other order the attributes would already exist with
 * new ids.
 */
#include "subdocionodeoutputchange.h"

#include "dovfeaturetype.h"
#include "dovnodes.h"

SubdocIONodeOutputChange::SubdocIONodeOutputChange(DovSubDocIONode* outputNode, int mode,
                                                   const QList<vxw::AttributeDef>& attributes)
    : DovObjectOperation<DovSubDocIONode>(outputNode ? outputNode->document() : nullptr,
                                          outputNode ? outputNode->id() : DovObject::INVALID_ID),
      m_newAttributes(attributes), m_newMode(mode)
{
  // A null node leaves the old state empty; the base was then given INVALID_ID.
  if (!outputNode)
    return;
  m_oldAttributes = outputNode->outputAttributes();
  m_oldMode = outputNode->attributePropagationMode();
  m_oldIds = idsOf(outputNode);
}

QHash<QString, DovObjectID> SubdocIONodeOutputChange::idsOf(const DovSubDocIONode* node)
{
  QHash<QString, DovObjectID> ids;
  if (DovFeatureType* featureType = node->featureType())
    for (DovAttribute* attribute : featureType->attributes())
      ids.insert(attribute->name(), attribute->id());
  return ids;
}

void SubdocIONodeOutputChange::restoreIds(DovSubDocIONode* node, const QList<vxw::AttributeDef>& attributes,
                                          const QHash<QString, DovObjectID>& ids)
{
  DovFeatureType* featureType = node->featureType();
  if (!featureType)
    return;
  // Attributes still present are left alone, and a name without a recorded id is left for the
  // propagation change to make.
  for (const vxw::AttributeDef& def : attributes)
    if (!featureType->attribute(def.name) && ids.contains(def.name))
      featureType->addAttribute(def, false, -1, ids.value(def.name));
}

void SubdocIONodeOutputChange::doItOnObject(DovSubDocIONode* node)
{
  // The first do step gives new attributes their ids; later ones reuse them.
  restoreIds(node, m_newAttributes, m_newIds);
  node->setAttributePropagationMode(m_newMode, m_newAttributes);
  // Going from a, b to b, c, this records the id c received; undo brings a back under its old id,
  // and redo then makes c under the one kept here.
  m_newIds = idsOf(node);
}

void SubdocIONodeOutputChange::undoItOnObject(DovSubDocIONode* node)
{
  restoreIds(node, m_oldAttributes, m_oldIds);
  node->setAttributePropagationMode(m_oldMode, m_oldAttributes);
}
