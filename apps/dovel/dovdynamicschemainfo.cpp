#include "dovdynamicschemainfo.h"

#include "dovnodes.h"

namespace {
const QString kFeatureType = QStringLiteral("DYNAMIC_SCHEMA_FEATURE_TYPE");
const QString kFeatureTypeName = QStringLiteral("DYNAMIC_SCHEMA_FEATURE_TYPE_NAME");
const QString kDefinition = QStringLiteral("DYNAMIC_SCHEMA_DEFINITION");
const QString kDefinitionName = QStringLiteral("DYNAMIC_SCHEMA_DEFINITION_NAME");
const QString kGeometry = QStringLiteral("DYNAMIC_SCHEMA_GEOMETRY");
const QString kGeometryName = QStringLiteral("DYNAMIC_SCHEMA_GEOMETRY_NAME");
const QString kAttributesToRemove = QStringLiteral("DYNAMIC_SCHEMA_ATTRIBUTES_TO_REMOVE");
const QString kOrdinal = QStringLiteral("DYNAMIC_SCHEMA_ORDINAL");
} // namespace

DovDynamicSchemaInfo DovDynamicSchemaInfo::of(const DovRecordNode* node)
{
  DovDynamicSchemaInfo info;
  if (!node)
    return info;
  info.setFeatureTypeNameMode(node->deflineParm(kFeatureType).toInt());
  info.setFeatureTypeName(node->deflineParm(kFeatureTypeName));
  info.setDefinitionNameMode(node->deflineParm(kDefinition).toInt());
  info.setDefinitionName(node->deflineParm(kDefinitionName));
  info.setGeometryNameMode(node->deflineParm(kGeometry).toInt());
  info.setGeometryName(node->deflineParm(kGeometryName));
  info.setAttributesToRemove(node->deflineParm(kAttributesToRemove).split(QLatin1Char(' '), Qt::SkipEmptyParts));
  info.setOrdinal(node->deflineParm(kOrdinal).toInt());
  return info;
}

void DovDynamicSchemaInfo::set(DovRecordNode* node, const DovDynamicSchemaInfo& info)
{
  if (!node)
    return;
  node->setDeflineParm(kFeatureType, QString::number(info.featureTypeNameMode()));
  node->setDeflineParm(kFeatureTypeName, info.featureTypeName());
  node->setDeflineParm(kDefinition, QString::number(info.definitionNameMode()));
  node->setDeflineParm(kDefinitionName, info.definitionName());
  node->setDeflineParm(kGeometry, QString::number(info.geometryNameMode()));
  node->setDeflineParm(kGeometryName, info.geometryName());
  node->setDeflineParm(kAttributesToRemove, info.attributesToRemove().join(QLatin1Char(' ')));
  node->setDeflineParm(kOrdinal, QString::number(info.ordinal()));
}
