#pragma once

// Constants of the document controller's sources: feature-type property keys,
// special format names and dataset kinds. Each including source file holds its own copies.
// The label prefix "lbl" is QVEXLabel::kObjectNamePrefix of the widget library.

#include <QSet>
#include <QString>

namespace dovconst {

static const QString kNone = QString::fromUtf8("none");

// Keys of a feature type's property text; the first 19 are written as key,value pairs.
static const QString kFtpFeatureTypeName = QString::fromUtf8("ftp_feature_type_name");
static const QString kFtpFeatureTypeNameExp = QString::fromUtf8("ftp_feature_type_name_exp");
static const QString kFtpFeatureTypeQualifier = QString::fromUtf8("ftp_feature_type_qualifier");
static const QString kFtpPortName = QString::fromUtf8("ftp_port_name");
static const QString kFtpWriter = QString::fromUtf8("ftp_writer");
static const QString kFtpGeometry = QString::fromUtf8("ftp_geometry");
static const QString kFtpDynamicSchema = QString::fromUtf8("ftp_dynamic_schema");
static const QString kFtpDynamicSchemaSources = QString::fromUtf8("ftp_dynamic_schema_sources");
static const QString kFtpDynamicSchemaDefNameType = QString::fromUtf8("ftp_dynamic_schema_def_name_type");
static const QString kFtpDynamicSchemaDefName = QString::fromUtf8("ftp_dynamic_schema_def_name");
static const QString kFtpDynamicAttrsToRemove = QString::fromUtf8("ftp_dynamic_attrs_to_remove");
static const QString kFtpDynamicFeatureTypeNameType = QString::fromUtf8("ftp_dynamic_feature_type_name_type");
static const QString kFtpDynamicGeometryType = QString::fromUtf8("ftp_dynamic_geometry_type");
static const QString kFtpDynamicGeometry = QString::fromUtf8("ftp_dynamic_geometry");
static const QString kFtpUserAttributes = QString::fromUtf8("ftp_user_attributes");
static const QString kFtpAttributeSource = QString::fromUtf8("ftp_attribute_source");
static const QString kFtpFormatAttributes = QString::fromUtf8("ftp_format_attributes");
static const QString kFtpFormatParameters = QString::fromUtf8("ftp_format_parameters");
static const QString kFtpUserAttributeValues = QString::fromUtf8("ftp_user_attribute_values");
static const QString kSchemaFromFirstFeature = QString::fromUtf8("SCHEMA_FROM_FIRST_FEATURE");
static const QString kFeatureTypeAttribute = QString::fromUtf8("vex_feature_type");
static const QString kFeatureTypeAttributeValue = QString::fromUtf8("@Value(vex_feature_type)");

// Formats handled apart by name.
static const QSet<QString> kNamedSpecialFormats = [] {
  QSet<QString> names;
  names.reserve(9);
  names.insert(QString::fromUtf8("FALCONVIEW"));
  names.insert(QString::fromUtf8("GEOHASH"));
  names.insert(QString::fromUtf8("LANDONLINE"));
  names.insert(QString::fromUtf8("GEONET"));
  names.insert(QString::fromUtf8("OGEOSMS"));
  names.insert(QString::fromUtf8("WKB"));
  names.insert(QString::fromUtf8("WKT"));
  names.insert(QString::fromUtf8("RDB_PROJECT"));
  names.insert(QString::fromUtf8("SEG-P1"));
  return names;
}();

// Kinds of dataset.
static const QString kDatasetKindDir = QStringLiteral("dir");
static const QString kDatasetKindFile = QStringLiteral("file");
static const QString kDatasetKindUrl = QStringLiteral("url");
static const QString kDatasetKindDatabase = QStringLiteral("database");
static const QString kDatasetKindOdbc = QStringLiteral("odbc");
static const QString kDatasetKindGeodb = QStringLiteral("geodb");
static const QString kDatasetKindOmbrellayer = QStringLiteral("ombrellayer");
static const QString kDatasetKindFileurl = QStringLiteral("fileurl");
static const QString kDatasetKindNone = QStringLiteral("none");
static const QString kDatasetKindSeparateFile = QStringLiteral("separate_file");
static const QString kDatasetKindSeparateDir = QStringLiteral("separate_dir");

} // namespace dovconst
