#include "schemaupdateoperation.h"

#include "attributedeleteoperation.h"
#include "convertfeaturetypeattributetypes.h"
#include "dovvexschema.h"

#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "ui/cmd/schemaresult.h"

#include <QSet>

namespace {
// A list attribute stands for its elements; it is not part of a schema.
bool isListAttribute(const DovAttribute* attribute)
{
  return attribute->name().contains(QLatin1String("{}"));
}
} // namespace

SchemaUpdateOperation::SchemaUpdateOperation(DovRecordNode* node, const ui::cmd::SchemaResult& definition)
    : NodeOperation<DovRecordNode>(node ? node->document() : nullptr,
                                   node ? QList<DovObjectID>{node->id()} : QList<DovObjectID>{})
{
  if (!node)
    return;
  if (DovFeatureType* featureType = node->featureType())
    for (const DovAttribute* attribute : featureType->attributes()) {
      if (attribute->isFormatAttribute() || isListAttribute(attribute))
        continue;
      m_oldSchema.attributeNames << attribute->name();
      m_oldSchema.attributeTypes << attribute->attributeDef().type;
    }
  m_oldSchema.deflineParameter = node->nonGUIDeflineParm();
  FeatureTypeAttributeRecord record;
  convertFeatureTypeAttributeTypes(definition, node->vexDataTypeMgr(), record, {});
  m_newSchema.attributeNames = record.attributeNames;
  m_newSchema.attributeTypes = record.attributeTypes;
  m_newSchema.deflineParameter = record.parameterAttributes;
}

SchemaUpdateOperation::~SchemaUpdateOperation() { clearDeletions(); }

void SchemaUpdateOperation::clearDeletions()
{
  qDeleteAll(m_deletions);
  m_deletions.clear();
}

void SchemaUpdateOperation::applySchema(DovRecordNode* node, const SchemaSnapshot& snapshot)
{
  DovVEXSchema schema(node);
  QList<QString> pairs;
  for (int i = 0; i < snapshot.attributeNames.size(); ++i)
    pairs << snapshot.attributeNames.at(i) << snapshot.attributeTypes.value(i);
  schema.updateAttributes(pairs);
  schema.setNonGuiDeflineParm(snapshot.deflineParameter);
}

void SchemaUpdateOperation::doOnNode(DovRecordNode* node)
{
  clearDeletions();
  m_addedByLastApply.clear();
  DovFeatureType* featureType = node->featureType();
  if (!featureType) {
    applySchema(node, m_newSchema);
    return;
  }
  const QSet<QString> wanted(m_newSchema.attributeNames.cbegin(), m_newSchema.attributeNames.cend());
  // The user attributes the new schema drops go first, each recorded whole
  // just before it goes, so that its place is the one the undo finds.
  QList<DovObjectID> dropped;
  for (const DovAttribute* attribute : featureType->attributes())
    if (!attribute->isFormatAttribute() && !wanted.contains(attribute->name()))
      dropped << attribute->id();
  for (DovObjectID id : std::as_const(dropped)) {
    m_deletions << new AttributeDeleteOperation(featureType, id);
    m_deletions.last()->redo();
  }
  // The new ones are added here, under the ids of the first apply, so that
  // the schema update below only sets types.
  for (int k = 0; k < m_newSchema.attributeNames.size(); ++k) {
    const QString& name = m_newSchema.attributeNames.at(k);
    if (featureType->attribute(name))
      continue;
    const QString type = m_newSchema.attributeTypes.value(k);
    const vxw::AttributeDef definition{name, type, node->format(), type};
    const DovObjectID wantedId = m_addedIds.value(name, DovObject::INVALID_ID);
    DovAttribute* added = featureType->addAttribute(definition, false, k, wantedId);
    if (!added && wantedId != DovObject::INVALID_ID)
      added = featureType->addAttribute(definition, false, k, DovObject::INVALID_ID);
    if (!added)
      continue;
    m_addedIds.insert(name, added->id());
    m_addedByLastApply << added->id();
  }
  applySchema(node, m_newSchema);
}

void SchemaUpdateOperation::undoOnNode(DovRecordNode* node)
{
  DovFeatureType* featureType = node->featureType();
  if (featureType) {
    for (DovObjectID id : std::as_const(m_addedByLastApply))
      featureType->removeAttribute(dynamic_cast<DovAttribute*>(featureType->child(id)));
    // Last dropped, first back, so that each finds its place.
    for (int i = int(m_deletions.size()) - 1; i >= 0; --i)
      m_deletions.at(i)->undo();
  }
  m_addedByLastApply.clear();
  // Only the old types and the parameter are left to restore; list
  // attributes, which the old schema leaves out, are kept.
  DovVEXSchema schema(node);
  for (int i = 0; i < m_oldSchema.attributeNames.size(); ++i)
    if (featureType && featureType->attribute(m_oldSchema.attributeNames.at(i)))
      schema.setAttributeType(m_oldSchema.attributeNames.at(i), m_oldSchema.attributeTypes.value(i));
  schema.setNonGuiDeflineParm(m_oldSchema.deflineParameter);
}
