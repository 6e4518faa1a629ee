#pragma once
// The records that carry a feature type edit from the feature-type editors
// (and the system's own attribute comparison) to the operations that apply
// it. Lists of record pointers do not own them: whoever applies a record
// deletes it.

#include "vxw/schematypes.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class VEXSchema;

namespace ui::param::def {
struct Form;
}

class FeatureTypeAttrToAddInfo
{
public:
  FeatureTypeAttrToAddInfo() = default;
  FeatureTypeAttrToAddInfo(const QString& name, const QString& type, const QString& value,
                           bool formatAttribute)
      : name(name), type(type), value(value), formatAttribute(formatAttribute)
  {}
  virtual ~FeatureTypeAttrToAddInfo();
  QString name;
  QString type;
  QString value;
  bool formatAttribute = false;
};

class FeatureTypeAttrToChangeInfo
{
public:
  virtual ~FeatureTypeAttrToChangeInfo();
  QString name;
  QString oldType;
  QString newType;
  QString oldValue;
  QString newValue;
};

class FeatureTypeUserAttrInfo
{
public:
  virtual ~FeatureTypeUserAttrInfo();
  QList<FeatureTypeAttrToAddInfo*> adds;
  QStringList removals;
  QList<FeatureTypeAttrToChangeInfo*> changes;
  // The edited user attribute names in their new order.
  QStringList names;
  // Name -> edited definition: type, then value.
  QHash<QString, QStringList*> definitions;
  QList<QPair<QString, bool>> hideExpose;
  bool deriveFromNames = true;
  int oldAttributeDefinition = 0;
  int newAttributeDefinition = 0;
  bool oldReadSelected = true;
  bool newReadSelected = true;
};

class FeatureTypeFormatAttrInfo
{
public:
  virtual ~FeatureTypeFormatAttrInfo();
  QList<FeatureTypeAttrToAddInfo*> adds;
  QStringList removals;
};

// A null text means unchanged.
class FeatureTypeGeneralInfo
{
public:
  virtual ~FeatureTypeGeneralInfo();
  QString oldKeyword, newKeyword, oldName, newName, oldQualifier, newQualifier;
  quint32 changeMask = 0;
};

class FeatureTypeSourceGeneralInfo : public FeatureTypeGeneralInfo
{
public:
  bool oldMerge = false, newMerge = false;
  QString oldMergeFilter, newMergeFilter;
  int oldMergeFilterType = 0, newMergeFilterType = 0;
  bool oldCaseSensitive = false, newCaseSensitive = false;
};

class FeatureTypeDestGeneralInfo : public FeatureTypeGeneralInfo
{
public:
  QString oldGeometry, newGeometry, oldFeatureTypeName, newFeatureTypeName;
  bool oldSchemaFlag = false, newSchemaFlag = false;
  QStringList oldSchemaList, newSchemaList, oldAdapterList, newAdapterList;
  DynamicSchemaInfo oldDynamic, newDynamic;
};

struct FormatParameterEdit
{
  QString name;
  QString oldValue;
  QString newValue;
};

struct FeatureTypeChangeInfo
{
  FeatureTypeGeneralInfo* general = nullptr;
  FeatureTypeUserAttrInfo* userAttributes = nullptr;
  FeatureTypeFormatAttrInfo* formatAttributes = nullptr;
  QList<FormatParameterEdit>* parameterEdits = nullptr;
  ui::param::def::Form* newPublishedParameters = nullptr;
  VEXSchema* schema = nullptr;
};
