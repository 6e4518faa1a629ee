#pragma once
// A feature type as the feature-type editors see it. Implemented by the
// authoring program over its workspace model; setters change the feature
// type at once and nothing is refreshed until the caller asks the model.

#include "vxw/attributedef.h"
#include "vxw/schematypes.h"

#include <QList>
#include <QString>

class AttributeType;
class VEXDataTypeMgr;
class FeatureTypeFormatAttrInfo;

class VEXSchema
{
public:
  virtual ~VEXSchema();

  virtual QString name() const = 0;
  virtual QString nameWithoutQualifier() const = 0;
  virtual void rename(const QString& name) = 0;
  virtual QString nameQualifier() const = 0;
  virtual void setNameQualifier(const QString& qualifier) = 0;
  virtual QString featureTypeName() const = 0;
  virtual void setFeatureTypeName(const QString& name) = 0;
  virtual QString baseName() const = 0;
  virtual void setBaseName(const QString& name) = 0;
  virtual QString displayName() const = 0;
  virtual QString keyword() const = 0;
  virtual void changeKeyword(const QString& keyword) = 0;
  virtual QString geometryDescription() const = 0;
  virtual void setGeometry(const QString& value) = 0;
  virtual void setMergeEnabled(bool enabled) = 0;
  virtual bool mergeEnabled() const = 0;
  virtual void setMergeFilter(const QString& filter, MergeFilterType type, bool caseSensitive) = 0;
  virtual QString mergeFilter() const = 0;
  virtual MergeFilterType mergeFilterType() const = 0;
  virtual bool mergeFilterCaseSensitive() const = 0;
  virtual void emptyHookA() = 0;
  virtual void emptyHookB() = 0;
  // (true, true) and (false, false) list every attribute; (true, false)
  // user attributes only; (false, true) format attributes only.
  virtual QList<QString> attributeNames(bool first, bool second) const = 0;
  virtual QString attributeType(const QString& name) const = 0;
  virtual void setAttributeType(const QString& name, const QString& type) = 0;
  virtual QString attributeValue(const QString& name) const = 0;
  virtual void setAttributeValue(const QString& name, const QString& value) = 0;
  virtual void clearAttributeValue(const QString& name) = 0;
  virtual int attributeConnectionStatus(const QString& name, bool considerInput) const = 0;
  virtual bool alwaysTrue() const = 0;
  virtual void emptyHookC() = 0;
  virtual QList<vxw::AttributeDef> inputFanoutAttributes() const = 0;
  virtual void removeAttribute(const QString& name) = 0;
  virtual void addAttribute(const QString& name, const QString& type, bool formatAttribute, int position) = 0;
  // Name/type pairs: the user attributes wanted, applied at once.
  virtual void updateAttributes(const QList<QString>& nameTypePairs) = 0;
  virtual void setAttributeExposed(const QString& name, bool exposed) = 0;
  virtual bool isAttributeExposed(const QString& name) const = 0;
  virtual void emptyHookD() = 0;
  virtual QString deflineParm(const QString& name) const = 0;
  virtual void setDeflineParm(const QString& name, const QString& value) = 0;
  virtual void setParamsEdited(bool edited) = 0;
  virtual bool paramsEdited() const = 0;
  virtual bool datasetEnabled() const = 0;
  virtual bool enabled() const = 0;
  virtual QList<QString> writerSchemaList() const = 0;
  virtual void setWriterSchemaList(const QList<QString>& list) = 0;
  virtual bool writerSchemaFlag() const = 0;
  virtual void setWriterSchemaFlag(bool flag) = 0;
  virtual bool writerSecondFlag() const = 0;
  virtual void setWriterSecondFlag(bool flag) = 0;
  virtual DynamicSchemaInfo dynamicSchemaInfo() const = 0;
  virtual void setDynamicSchemaInfo(const DynamicSchemaInfo& info) = 0;
  virtual QList<QString> heldStringList() const = 0;
  virtual void setHeldStringList(const QList<QString>& list) = 0;
  virtual bool readSelectedAttributes() const = 0;
  virtual void setReadSelectedAttributes(bool on) = 0;
  virtual bool readerHonorsDeflineAttributes() const = 0;
  virtual int writerSchemaMode() const = 0;
  virtual void setAttributeDefinition(AttributeDefinition definition) = 0;
  // The attribute definition mode the schema holds now (0 when unknown).
  virtual int attributeDefinitionMode() const { return 0; }
  virtual bool isInputAttribute(const QString& name) const = 0;
  virtual QList<vxw::AttributeDef> inputAttributeDefinitions(VEXDataTypeMgr* target) = 0;
  virtual QList<vxw::AttributeDef> inputAttributeDefinitionsFor(const QString& ignored,
                                                                VEXDataTypeMgr* target) = 0;
  virtual const AttributeType* attributeTypeObject(const QString& name) const = 0;
  virtual const AttributeType* cachedAttributeType(const QString& name) const = 0;
  // For a list attribute name holding "{}": lists for removal every
  // attribute of that list whose element number is at or above `count`,
  // and adds the elements 0 .. count-1 that do not exist yet.
  virtual void determineExposeElements(const QString& name, const QString& type, int count,
                                       FeatureTypeFormatAttrInfo* edit);
  virtual QString nonGUIDeflineParm() const = 0;
  virtual void setNonGuiDeflineParm(const QString& value) = 0;
  // A writer's adapter list.
  virtual QList<QString> adapterList() const = 0;
  virtual void setAdapterList(const QList<QString>& list) = 0;
  // The names of the feature type's definition-line parameters in their
  // order (values through deflineParm); none for a schema without them.
  virtual QList<QString> deflineParmNames() const { return {}; }
};
