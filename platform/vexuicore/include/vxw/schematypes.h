/*
 * Schema values for the feature-type editors: two integer-coded enums, and a record that compares
 * by content.
 */
#pragma once
// Schema value types shared by the model and the feature-type editors.

#include <QPair>
#include <QString>
#include <QStringList>

// Texts: "FILTER_TYPE_EXACT", "FILTER_TYPE_GLOB", "FILTER_TYPE_REGEXP".
enum MergeFilterType
{
  kFilterExact = 0,
  kFilterGlob = 1,
  kFilterRegExp = 2
};

enum AttributeDefinition
{
  // The numbers are written out, so reordering the enumerators leaves their integer values alone.
  kAutomatic = 0,
  kManual = 1,
  kDynamic = 2
};

struct DynamicSchemaInfo
{
  QPair<int, QString> featureType;
  QPair<int, QString> definition;
  QPair<int, QString> geometry;
  QStringList attributesToRemove;
  int ordinal = 0;

  bool operator==(const DynamicSchemaInfo& o) const
  {
    // QStringList compares in order, so removing "a","b" differs from removing "b","a".
    return featureType == o.featureType && definition == o.definition && geometry == o.geometry &&
           attributesToRemove == o.attributesToRemove && ordinal == o.ordinal;
  }
  bool operator!=(const DynamicSchemaInfo& o) const { return !(*this == o); }
};
