/*
 * Declares one schema object that presents a single record node through the VEXSchema interface,
 * with attributes addressed by name instead of by pointer. Node and document are borrowed, while
 * the tables of definitions, types and input names belong to the object and last as long as it
 * does. The calls that take a VEXDataTypeMgr are non-const because the definition and type tables
 * are not mutable; const lookups can read those tables but cannot fill them.
 */
#pragma once
// One feature type node of the workspace as the feature-type editors see
// it. Forwards to the node, its feature type and attributes and the main
// document's record node manager; keeps only the editors' parked strings,
// the input attribute definitions with their converted types, and the
// names of the input attributes.

#include "vexschema.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

// Forward declarations are enough because the header uses these classes through pointers; code
// that dereferences them needs their full headers.
class DovAttribute;
class DovMainDoc;
class DovRecordNode;

class DovVEXSchema : public VEXSchema
{
public:
  // The node must not be null and has to outlive this object, which stores the bare pointer
  // without owning it.
  explicit DovVEXSchema(DovRecordNode* node);
  ~DovVEXSchema() override;

  DovRecordNode* recordNode() const { return m_node; }
  DovMainDoc* mainDocument() const { return m_mainDocument; }

  QString name() const override;
  QString nameWithoutQualifier() const override;
  void rename(const QString& name) override;
  QString nameQualifier() const override;
  void setNameQualifier(const QString& qualifier) override;
  QString featureTypeName() const override;
  void setFeatureTypeName(const QString& name) override;
  QString baseName() const override;
  void setBaseName(const QString& name) override;
  QString displayName() const override;
  QString keyword() const override;
  void changeKeyword(const QString& keyword) override;
  QString geometryDescription() const override;
  void setGeometry(const QString& value) override;
  void setMergeEnabled(bool enabled) override;
  bool mergeEnabled() const override;
  // Text, type and case rule are set in one call but read back through three getters. To change
  // one part, read the other two and pass them in again.
  void setMergeFilter(const QString& filter, MergeFilterType type, bool caseSensitive) override;
  QString mergeFilter() const override;
  MergeFilterType mergeFilterType() const override;
  bool mergeFilterCaseSensitive() const override;
  void emptyHookA() override;
  void emptyHookB() override;
  QList<QString> attributeNames(bool first, bool second) const override;
  QString attributeType(const QString& name) const override;
  void setAttributeType(const QString& name, const QString& type) override;
  QString attributeValue(const QString& name) const override;
  void setAttributeValue(const QString& name, const QString& value) override;
  void clearAttributeValue(const QString& name) override;
  int attributeConnectionStatus(const QString& name, bool considerInput) const override;
  bool alwaysTrue() const override;
  void emptyHookC() override;
  QList<vxw::AttributeDef> inputFanoutAttributes() const override;
  void removeAttribute(const QString& name) override;
  void addAttribute(const QString& name, const QString& type, bool formatAttribute, int position) override;
  // Removals, then additions (at their listed positions), then type
  // changes; not undoable by itself.
  void updateAttributes(const QList<QString>& nameTypePairs) override;
  void setAttributeExposed(const QString& name, bool exposed) override;
  bool isAttributeExposed(const QString& name) const override;
  void emptyHookD() override;
  QString deflineParm(const QString& name) const override;
  void setDeflineParm(const QString& name, const QString& value) override;
  void setParamsEdited(bool edited) override;
  bool paramsEdited() const override;
  bool datasetEnabled() const override;
  bool enabled() const override;
  QList<QString> writerSchemaList() const override;
  void setWriterSchemaList(const QList<QString>& list) override;
  bool writerSchemaFlag() const override;
  void setWriterSchemaFlag(bool flag) override;
  bool writerSecondFlag() const override;
  void setWriterSecondFlag(bool flag) override;
  DynamicSchemaInfo dynamicSchemaInfo() const override;
  void setDynamicSchemaInfo(const DynamicSchemaInfo& info) override;
  QList<QString> heldStringList() const override;
  void setHeldStringList(const QList<QString>& list) override;
  bool readSelectedAttributes() const override;
  void setReadSelectedAttributes(bool on) override;
  bool readerHonorsDeflineAttributes() const override;
  int writerSchemaMode() const override;
  void setAttributeDefinition(AttributeDefinition definition) override;
  int attributeDefinitionMode() const override;
  bool isInputAttribute(const QString& name) const override;
  QList<vxw::AttributeDef> inputAttributeDefinitions(VEXDataTypeMgr* target) override;
  QList<vxw::AttributeDef> inputAttributeDefinitionsFor(const QString& ignored,
                                                        VEXDataTypeMgr* target) override;
  const AttributeType* attributeTypeObject(const QString& name) const override;
  // Being const, this can look into m_attributeTypes but cannot add an entry. The caller does not
  // own a type that comes from the table.
  const AttributeType* cachedAttributeType(const QString& name) const override;
  QString nonGUIDeflineParm() const override;
  void setNonGuiDeflineParm(const QString& value) override;
  QList<QString> adapterList() const override;
  void setAdapterList(const QList<QString>& list) override;
  QList<QString> deflineParmNames() const override;

private:
  // Const, yet it hands back a non-const attribute, so getters and setters can share the same
  // lookup by name.
  DovAttribute* attribute(const QString& name) const;
  void clearTypeCache();

  DovRecordNode* m_node;      // not owned, never null
  DovMainDoc* m_mainDocument; // not owned
  // Lives in this object and not in the node, so a second schema object for the same node has its
  // own list.
  QList<QString> m_heldStrings;
  QList<vxw::AttributeDef> m_attributeDefinitions;
  // QHash does not delete raw pointers when it is cleared or destroyed. Code that drops an entry
  // must delete its type as well, and a pointer handed out earlier is dangling from then on.
  QHash<QString, AttributeType*> m_attributeTypes; // owned
  // Mutable, so a const query may rewrite it; const on a method here does not mean that the object
  // stays unchanged.
  mutable QSet<QString> m_inputNames;
};
