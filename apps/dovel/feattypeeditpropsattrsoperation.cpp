/*
 * Carries out the attribute part of a feature type edit in both directions. The constructor
 * settles which attributes are deleted, hidden or exposed and queues that work in two compounds.
 * apply writes additions, changes and the attribute order to the schema before redoing the
 * compounds; revert writes the old values before undoing them. Both records are read again on
 * every pass, so they live as long as this object.
 */
#include "feattypeeditpropsattrsoperation.h"

#include "attributedeleteoperation.h"
#include "attributedisconnectoperation.h"
#include "attributehideexposeoperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovvexschema.h"
#include "updateschemaattributes.h"

#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "featuretypeeditrecords.h"
#include "vexobj/datatypes.h"

namespace {

// Both directions write the old or new value: an empty one clears it.
void writeValue(DovVEXSchema& schema, const QString& name, const QString& value)
{
  if (value.isEmpty())
    schema.clearAttributeValue(name);
  else
    schema.setAttributeValue(name, value);
}

} // namespace

FeatTypeEditPropsAttrsOperation::FeatTypeEditPropsAttrsOperation(DovVEXSchema& schema,
                                                                 FeatureTypeUserAttrInfo* user,
                                                                 FeatureTypeFormatAttrInfo* format)
    : m_user(user), m_format(format)
{
  DovRecordNode* node = schema.recordNode();
  DovSuperDoc* superDoc = node->document() ? node->document()->parent() : nullptr;
  // Both compounds are made before the early return below, because apply and revert ask them for
  // their operation count without a null check.
  m_deletes = std::make_unique<DovSuperDocCompoundOperation>(superDoc);
  m_hideExpose = std::make_unique<DovSuperDocCompoundOperation>(superDoc);
  DovFeatureType* featureType = node->featureType();
  if (!featureType)
    return;

  QList<DovObjectID> doomed;
  if (m_user) {
    if (m_user->deriveFromNames) {
      // The flat list alternates name and type, such as ID, int, CODE, string; a name with no
      // definition is left out. The record is passed along ahead of the loops that read its
      // removals and its hide or expose requests.
      QList<QString> pairs;
      for (const QString& name : std::as_const(m_user->names)) {
        const QStringList* definition = m_user->definitions.value(name);
        if (definition && !definition->isEmpty())
          pairs << name << definition->first();
      }
      updateSchemaAttributes(&schema, pairs, m_user, nullptr);
    }
    // A name the feature type does not have is skipped. Removals A and B here and C from the
    // format record are queued as C, B, A.
    for (const QString& name : std::as_const(m_user->removals))
      if (DovAttribute* attribute = featureType->attribute(name))
        doomed << attribute->id();
    for (const auto& [name, expose] : std::as_const(m_user->hideExpose)) {
      DovAttribute* attribute = featureType->attribute(name);
      if (!attribute)
        continue;
      m_hideExpose->addOperation(new AttributeHideExposeOperation(
          node->document(), attribute->id(), expose, new AttributeDisconnectOperation(attribute)));
    }
  }
  if (m_format)
    for (const QString& name : std::as_const(m_format->removals))
      if (DovAttribute* attribute = featureType->attribute(name))
        doomed << attribute->id();
  // Last collected first: each delete captures the attribute's index while
  // the ones before it are still in place.
  for (auto it = doomed.crbegin(); it != doomed.crend(); ++it)
    m_deletes->addOperation(new AttributeDeleteOperation(featureType, *it));
}

FeatTypeEditPropsAttrsOperation::~FeatTypeEditPropsAttrsOperation()
{
  // The containers hold raw pointers, so their elements are deleted before the records that own
  // the containers.
  if (m_user) {
    qDeleteAll(m_user->adds);
    qDeleteAll(m_user->changes);
    qDeleteAll(m_user->definitions);
    m_user->hideExpose.clear();
  }
  if (m_format)
    qDeleteAll(m_format->adds);
  m_deletes.reset();
  m_hideExpose.reset();
  delete m_user;
  delete m_format;
}

// The order list is built after the additions and changes are in, so a new attribute is found
// there with its exposed state. The queued deletions and the hide or expose requests run last.
void FeatTypeEditPropsAttrsOperation::apply(DovVEXSchema& schema)
{
  DovRecordNode* node = schema.recordNode();
  if (m_format)
    for (const FeatureTypeAttrToAddInfo* add : std::as_const(m_format->adds))
      addAttribute(schema, add);
  if (m_user) {
    node->setAttributeDefinition(m_user->newAttributeDefinition);
    node->setReadSelectedAttributes(m_user->newReadSelected);
    for (const FeatureTypeAttrToAddInfo* add : std::as_const(m_user->adds)) {
      addAttribute(schema, add);
      if (!add->value.isEmpty())
        schema.setAttributeValue(add->name, add->value);
    }
    for (const FeatureTypeAttrToChangeInfo* change : std::as_const(m_user->changes)) {
      schema.setAttributeType(change->name, change->newType);
      // The type is written for each change, the value only when the edit altered it.
      if (change->newValue != change->oldValue)
        writeValue(schema, change->name, change->newValue);
    }
    DovSuperDoc* superDoc = node->document() ? node->document()->parent() : nullptr;
    // Without a document or a type manager the ordering step is skipped and the writes above
    // stand.
    VEXDataTypeMgr* types =
        superDoc ? superDoc->vexDataTypeMgr(node->format(), node->isSourceNode()) : nullptr;
    if (DovFeatureType* featureType = types ? node->featureType() : nullptr) {
      // The user attributes in the edited order. The model's update drops
      // what the list lacks and, without keeping values, every value: the
      // format attributes go at the end as they are, and values stay, so
      // that nothing written just above is lost.
      QList<dov::Attribute> list;
      for (const QString& name : std::as_const(m_user->names)) {
        const QStringList* definition = m_user->definitions.value(name);
        const QString type = definition && !definition->isEmpty() ? definition->first() : QString();
        const DovAttribute* existing = featureType->attribute(name);
        // A name the feature type lacks is listed as exposed. The closing false marks a user
        // attribute, where the format loop below passes true.
        list.append(
            dov::Attribute{name, type, types->format(), type, existing ? existing->exposed() : true, false});
      }
      for (const DovAttribute* attribute : featureType->attributes()) {
        // A format attribute the user list already names is skipped, so it is not listed a second
        // time.
        if (!attribute->isFormatAttribute() || m_user->names.contains(attribute->name()))
          continue;
        const vxw::AttributeDef def = attribute->attributeDef();
        list.append(
            dov::Attribute{def.name, def.type, def.formatName, def.formatType, attribute->exposed(), true});
      }
      featureType->updateAttributes(list, true, false);
    }
  }
  if (m_deletes->operationCount() > 0)
    m_deletes->redo();
  if (m_hideExpose->operationCount() > 0)
    m_hideExpose->redo();
}

void FeatTypeEditPropsAttrsOperation::addAttribute(DovVEXSchema& schema, const FeatureTypeAttrToAddInfo* add)
{
  DovRecordNode* node = schema.recordNode();
  DovFeatureType* featureType = node->featureType();
  if (!featureType || featureType->attribute(add->name))
    return;
  // On the first apply no id is known and the schema adapter adds the attribute. On a redo the
  // kept id is tried first, and the adapter steps in only if that fails.
  const DovObjectID id = m_addedIds.value(add->name, DovObject::INVALID_ID);
  if (id == DovObject::INVALID_ID ||
      !featureType->addAttribute({add->name, add->type, node->format(), add->type}, add->formatAttribute, -1,
                                 id))
    schema.addAttribute(add->name, add->type, add->formatAttribute, -1);
  // Looked up after either route, so the id kept is the one the attribute really got.
  if (const DovAttribute* added = featureType->attribute(add->name))
    m_addedIds.insert(add->name, added->id());
}

// Removed additions keep their entry in m_addedIds for the next apply. A change gets its old type
// back before its old value, which is written even if the edit left the value alone.
void FeatTypeEditPropsAttrsOperation::revert(DovVEXSchema& schema)
{
  DovRecordNode* node = schema.recordNode();
  if (m_user) {
    node->setAttributeDefinition(m_user->oldAttributeDefinition);
    node->setReadSelectedAttributes(m_user->oldReadSelected);
    for (const FeatureTypeAttrToAddInfo* add : std::as_const(m_user->adds))
      schema.removeAttribute(add->name);
    for (const FeatureTypeAttrToChangeInfo* change : std::as_const(m_user->changes)) {
      schema.setAttributeType(change->name, change->oldType);
      writeValue(schema, change->name, change->oldValue);
    }
  }
  if (m_format)
    for (const FeatureTypeAttrToAddInfo* add : std::as_const(m_format->adds))
      schema.removeAttribute(add->name);
  if (m_deletes->operationCount() > 0)
    m_deletes->undo();
  if (m_hideExpose->operationCount() > 0)
    m_hideExpose->undo();
}
