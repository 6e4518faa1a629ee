/*
 * Presents a record node as a schema that can be read and edited. Most calls forward straight to
 * the node; attribute calls look up the node's feature type anew each time and give an empty
 * result or do nothing when it or the attribute is missing. Renaming and keyword changes go
 * through the main document's record node manager instead. The object itself keeps only the held
 * strings, the input names and the results of the last inputAttributeDefinitions() call, whose
 * type objects it owns.
 */
#include "dovvexschema.h"

#include "updateschemaattributes.h"

#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovports.h"
#include "featuretypeeditrecords.h"
#include "vexobj/datatypes.h"

#include <memory>

// The node must not be null: it is dereferenced here and used without a check by the other
// methods. The main document is taken once, and methods that need it test it for null.
DovVEXSchema::DovVEXSchema(DovRecordNode* node) : m_node(node), m_mainDocument(node->mainDocument()) {}

DovVEXSchema::~DovVEXSchema() { clearTypeCache(); }

// Deletes the type objects, so pointers obtained earlier from attributeTypeObject() are no longer
// valid afterwards.
void DovVEXSchema::clearTypeCache()
{
  qDeleteAll(m_attributeTypes);
  m_attributeTypes.clear();
}

// A non-null result also proves that the node has a feature type; setAttributeType() and
// removeAttribute() rely on this when they use featureType() without testing it.
DovAttribute* DovVEXSchema::attribute(const QString& name) const
{
  DovFeatureType* featureType = m_node->featureType();
  return featureType ? featureType->attribute(name) : nullptr;
}

QString DovVEXSchema::name() const { return m_node->name(); }

QString DovVEXSchema::nameWithoutQualifier() const { return m_node->nameWithoutQualifier(); }

void DovVEXSchema::rename(const QString& name)
{
  if (m_mainDocument)
    m_mainDocument->recordNodeMgr()->renameNode(m_node, name, true, false);
}

QString DovVEXSchema::nameQualifier() const { return m_node->nameQualifier(); }

void DovVEXSchema::setNameQualifier(const QString& qualifier) { m_node->setNameQualifier(qualifier); }

QString DovVEXSchema::featureTypeName() const { return m_node->featureTypeName(); }

void DovVEXSchema::setFeatureTypeName(const QString& name) { m_node->setFeatureTypeName(name); }

QString DovVEXSchema::baseName() const { return nameWithoutQualifier(); }

void DovVEXSchema::setBaseName(const QString& name) { rename(name); }

QString DovVEXSchema::displayName() const { return m_node->displayName(); }

QString DovVEXSchema::keyword() const { return m_node->keyword(); }

void DovVEXSchema::changeKeyword(const QString& keyword)
{
  if (m_mainDocument)
    m_mainDocument->recordNodeMgr()->changeNodeKeyword(m_node, keyword, true);
}

QString DovVEXSchema::geometryDescription() const
{
  // Only the first geometry name is used; value(0) yields an empty name rather than failing when
  // the node has none.
  return m_node->geomDescription(m_node->geometryNames().value(0));
}

void DovVEXSchema::setGeometry(const QString& value)
{
  m_node->setGeomString(m_node->geometryNames().value(0), value);
}

void DovVEXSchema::setMergeEnabled(bool enabled) { m_node->setMergeFeatureTypes(enabled); }

bool DovVEXSchema::mergeEnabled() const { return m_node->mergeFeatureTypes(); }

void DovVEXSchema::setMergeFilter(const QString& filter, MergeFilterType type, bool caseSensitive)
{
  m_node->setMergeFilter(filter);
  m_node->setMergeFilterType(type);
  m_node->setMergeFilterCaseSensitive(caseSensitive);
}

QString DovVEXSchema::mergeFilter() const { return m_node->mergeFilter(); }

MergeFilterType DovVEXSchema::mergeFilterType() const { return MergeFilterType(m_node->mergeFilterType()); }

bool DovVEXSchema::mergeFilterCaseSensitive() const { return m_node->mergeFilterCaseSensitive(); }

void DovVEXSchema::emptyHookA() {}

void DovVEXSchema::emptyHookB() {}

QList<QString> DovVEXSchema::attributeNames(bool first, bool second) const
{
  QList<QString> names;
  if (DovFeatureType* featureType = m_node->featureType())
    for (const DovAttribute* a : featureType->attributes()) {
      const bool mark = a->isFormatAttribute();
      // With (true, false) only non-format attributes pass, and with (false, true) only format
      // attributes. Equal flags let every attribute through, also when both are false.
      if (mark == !first || mark == second)
        names << a->name();
    }
  return names;
}

QString DovVEXSchema::attributeType(const QString& name) const
{
  const DovAttribute* a = attribute(name);
  return a ? a->attributeDef().type : QString();
}

void DovVEXSchema::setAttributeType(const QString& name, const QString& type)
{
  DovAttribute* a = attribute(name);
  if (!a)
    return;
  // The old definition is copied before the change because updateAttribute() needs both the old
  // and the new one. Type and format type are kept equal, as addAttribute() does for a new
  // attribute.
  const vxw::AttributeDef old = a->attributeDef();
  vxw::AttributeDef changed = old;
  changed.type = type;
  changed.formatType = type;
  a->setAttributeDef(changed);
  m_node->featureType()->updateAttribute(old, changed);
}

QString DovVEXSchema::attributeValue(const QString& name) const
{
  const DovAttribute* a = attribute(name);
  return a ? a->value(0) : QString();
}

void DovVEXSchema::setAttributeValue(const QString& name, const QString& value)
{
  if (DovAttribute* a = attribute(name))
    a->setValue(value);
}

void DovVEXSchema::clearAttributeValue(const QString& name)
{
  // Unlike setting an empty value through setAttributeValue(), clearing also calls showPort() on
  // the attribute.
  if (DovAttribute* a = attribute(name)) {
    a->setValue(QString());
    a->showPort();
  }
}

// An exposed attribute reports the status of its port, or 0 without a port. One that is hidden or
// unknown gives 2, except that with `considerInput` a name found among the input attributes gives
// 3.
int DovVEXSchema::attributeConnectionStatus(const QString& name, bool considerInput) const
{
  const DovAttribute* a = attribute(name);
  if (a && a->exposed())
    return a->port() ? a->port()->portConnectionStatus() : 0;
  if (!considerInput)
    return 2;
  return isInputAttribute(name) ? 3 : 2;
}

bool DovVEXSchema::alwaysTrue() const { return true; }

void DovVEXSchema::emptyHookC() {}

QList<vxw::AttributeDef> DovVEXSchema::inputFanoutAttributes() const
{
  return m_node->inputFanoutAttributes();
}

void DovVEXSchema::removeAttribute(const QString& name)
{
  if (DovAttribute* a = attribute(name))
    m_node->featureType()->removeAttribute(a);
}

void DovVEXSchema::addAttribute(const QString& name, const QString& type, bool formatAttribute, int position)
{
  DovFeatureType* featureType = m_node->featureType();
  // A name that already exists is left untouched, type and position included, so a caller that
  // wants to replace an attribute must remove it first.
  if (!featureType || featureType->attribute(name))
    return;
  featureType->addAttribute({name, type, m_node->format(), type}, formatAttribute, position,
                            DovObject::INVALID_ID);
}

void DovVEXSchema::updateAttributes(const QList<QString>& nameTypePairs)
{
  FeatureTypeUserAttrInfo edit;
  QHash<QString, int> positions;
  // Only fills `edit` and `positions` for the steps below. Removals are applied before additions
  // because addAttribute() ignores a name that is still present.
  updateSchemaAttributes(this, nameTypePairs, &edit, &positions);
  for (const QString& name : std::as_const(edit.removals))
    removeAttribute(name);
  for (FeatureTypeAttrToAddInfo* add : std::as_const(edit.adds)) {
    // An added name without an entry in `positions` gets position -1.
    addAttribute(add->name, add->type, add->formatAttribute, positions.value(add->name, -1));
    delete add;
  }
  // The entries were deleted one by one in the loop, so the list is emptied to keep no dangling
  // pointers; the changes are handled the same way.
  edit.adds.clear();
  for (FeatureTypeAttrToChangeInfo* change : std::as_const(edit.changes)) {
    setAttributeType(change->name, change->newType);
    delete change;
  }
  edit.changes.clear();
}

void DovVEXSchema::setAttributeExposed(const QString& name, bool exposed)
{
  if (DovAttribute* a = attribute(name))
    a->setExposed(exposed);
}

bool DovVEXSchema::isAttributeExposed(const QString& name) const
{
  const DovAttribute* a = attribute(name);
  return a && a->exposed();
}

void DovVEXSchema::emptyHookD() {}

QString DovVEXSchema::deflineParm(const QString& name) const { return m_node->deflineParm(name); }

void DovVEXSchema::setDeflineParm(const QString& name, const QString& value)
{
  m_node->setDeflineParm(name, value);
}

void DovVEXSchema::setParamsEdited(bool edited) { m_node->setParamsEdited(edited); }

bool DovVEXSchema::paramsEdited() const { return m_node->paramsEdited(); }

// Without a main document the dataset counts as disabled.
bool DovVEXSchema::datasetEnabled() const
{
  return m_mainDocument && m_mainDocument->datasetEnabled(m_node->keyword());
}

bool DovVEXSchema::enabled() const { return m_node->isEnabled(); }

QList<QString> DovVEXSchema::writerSchemaList() const { return m_node->schemaSources; }

void DovVEXSchema::setWriterSchemaList(const QList<QString>& list) { m_node->schemaSources = list; }

bool DovVEXSchema::writerSchemaFlag() const { return m_node->dynamicSchema; }

void DovVEXSchema::setWriterSchemaFlag(bool flag)
{
  m_node->dynamicSchema = flag;
  // Switching the flag on also forces the mode to 2, which writerSchemaMode() reports. Switching
  // it off leaves the mode alone, so on followed by off still reads 2.
  if (flag)
    m_node->dynamicMode = 2;
}

bool DovVEXSchema::writerSecondFlag() const { return m_node->dynamicSchemaSecond; }

void DovVEXSchema::setWriterSecondFlag(bool flag) { m_node->dynamicSchemaSecond = flag; }

DynamicSchemaInfo DovVEXSchema::dynamicSchemaInfo() const { return m_node->dynamicSchemaInfo(); }

void DovVEXSchema::setDynamicSchemaInfo(const DynamicSchemaInfo& info) { m_node->setDynamicSchemaInfo(info); }

// These strings live in this object alone and are not passed to the node, unlike the writer schema
// list.
QList<QString> DovVEXSchema::heldStringList() const { return m_heldStrings; }

void DovVEXSchema::setHeldStringList(const QList<QString>& list) { m_heldStrings = list; }

bool DovVEXSchema::readSelectedAttributes() const { return m_node->readSelectedAttributes(); }

void DovVEXSchema::setReadSelectedAttributes(bool on) { m_node->setReadSelectedAttributes(on); }

bool DovVEXSchema::readerHonorsDeflineAttributes() const { return m_node->readerHonorsDeflineAttributes(); }

int DovVEXSchema::writerSchemaMode() const { return m_node->dynamicMode; }

int DovVEXSchema::attributeDefinitionMode() const { return m_node->attributeDefinition(); }

void DovVEXSchema::setAttributeDefinition(AttributeDefinition definition)
{
  m_node->setAttributeDefinition(definition);
}

bool DovVEXSchema::isInputAttribute(const QString& name) const
{
  // The names are collected on the first query and reused afterwards. While the set is empty, each
  // query collects again, so a node that had no inputs yet is not remembered as having none.
  if (m_inputNames.isEmpty())
    if (const DovFeatureType* featureType = m_node->featureType())
      for (const vxw::AttributeDef& input : featureType->inputAttributes())
        m_inputNames.insert(input.name);
  return m_inputNames.contains(name);
}

QList<vxw::AttributeDef> DovVEXSchema::inputAttributeDefinitions(VEXDataTypeMgr* target)
{
  // Both caches are emptied before the check below, so a missing feature type or a null target
  // gives an empty list and leaves no type objects from an earlier call.
  m_attributeDefinitions.clear();
  clearTypeCache();
  const DovFeatureType* featureType = m_node->featureType();
  if (!featureType || !target)
    return m_attributeDefinitions;
  VEXDataTypeMgr* own = featureType->dataTypeMgr();
  // Iterates over copies, so the types rewritten for the target do not alter the feature type's
  // own definitions.
  for (vxw::AttributeDef definition : featureType->inputAttributes()) {
    // A definition already in the target's format takes its format type as it stands; others are
    // converted by the feature type's own manager. An empty type, for instance because there is no
    // such manager, becomes the target's default below.
    if (definition.formatName == target->format())
      definition.type = definition.formatType;
    else
      definition.type = own ? own->convert(definition.type, target) : QString();
    if (definition.type.isEmpty())
      definition.type = target->defaultAttributeTypeName();
    // With two inputs of the same name, the first type object is deleted before the second
    // replaces it, which would otherwise leak. For a new name take() gives null, and deleting null
    // does nothing.
    delete m_attributeTypes.take(definition.name);
    m_attributeTypes.insert(definition.name, target->createAttributeTypeFromString(definition.type, 1));
    m_attributeDefinitions << definition;
  }
  return m_attributeDefinitions;
}

QList<vxw::AttributeDef> DovVEXSchema::inputAttributeDefinitionsFor(const QString&, VEXDataTypeMgr* target)
{
  return inputAttributeDefinitions(target);
}

// Null for a name that the last inputAttributeDefinitions() call did not cover. The object stays
// owned by the cache, so callers must not delete it or keep it past the next such call.
const AttributeType* DovVEXSchema::attributeTypeObject(const QString& name) const
{
  return m_attributeTypes.value(name);
}

const AttributeType* DovVEXSchema::cachedAttributeType(const QString& name) const
{
  return attributeTypeObject(name);
}

QString DovVEXSchema::nonGUIDeflineParm() const { return m_node->nonGUIDeflineParm(); }

void DovVEXSchema::setNonGuiDeflineParm(const QString& value) { m_node->setNonGuiDeflineParm(value); }

// Read and written directly as a member of the node, so no node method runs when the list changes.
QList<QString> DovVEXSchema::adapterList() const { return m_node->adapterList; }

void DovVEXSchema::setAdapterList(const QList<QString>& list) { m_node->adapterList = list; }

QList<QString> DovVEXSchema::deflineParmNames() const { return m_node->parameterNames(); }
