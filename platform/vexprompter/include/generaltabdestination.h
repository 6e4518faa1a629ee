#pragma once
// The general tab of a writer feature type, with the styling a comparison
// applies to each of its properties.

#include "featuretypegeneraltab.h"

class GeneralTabDestination : public FeatureTypeGeneralTab
{
  Q_OBJECT
public:
  explicit GeneralTabDestination(const QString& name, QWidget* parent = nullptr);

  void styleNameQualifier(const QColor& colour) { record(QStringLiteral("nameQualifier"), colour); }
  void styleWriter(const QColor& colour) { record(QStringLiteral("writer"), colour); }
  void styleGeometry(const QColor& colour) { record(QStringLiteral("geometry"), colour); }
  void styleEnableDynamic(const QColor& colour) { record(QStringLiteral("enableDynamic"), colour); }
  void styleSchemaSources(const QColor& colour) { record(QStringLiteral("schemaSources"), colour); }
  void styleSchemaDefName(const QColor& colour) { record(QStringLiteral("schemaDefName"), colour); }
  void styleAttributesToRemove(const QColor& colour) { record(QStringLiteral("attributesToRemove"), colour); }
};
