#pragma once
// The general tab of a reader feature type, with the styling a comparison
// applies to each of its properties.

#include "featuretypegeneraltab.h"

class GeneralTabSource : public FeatureTypeGeneralTab
{
  Q_OBJECT
public:
  explicit GeneralTabSource(const QString& name, QWidget* parent = nullptr);

  void styleReader(const QColor& colour) { record(QStringLiteral("reader"), colour); }
  void styleGeometryType(const QColor& colour) { record(QStringLiteral("geometryType"), colour); }
  void styleMergeFeatureType(const QColor& colour) { record(QStringLiteral("mergeFeatureType"), colour); }
  void styleMergeFilter(const QColor& colour) { record(QStringLiteral("mergeFilter"), colour); }
  void styleMergeFilterType(const QColor& colour) { record(QStringLiteral("mergeFilterType"), colour); }
  void styleMergeFilterCaseSensitive(const QColor& colour)
  {
    record(QStringLiteral("mergeFilterCaseSensitive"), colour);
  }
  void styleDatabaseUserName(const QColor& colour) { record(QStringLiteral("databaseUserName"), colour); }
};
