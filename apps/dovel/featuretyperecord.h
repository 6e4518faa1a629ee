#pragma once
// Everything the user built on one feature type that a regenerated dataset
// carries over to the new feature type of the same qualified name: its
// connections and attribute connections, annotations, breakpoints,
// attribute states, definition-line values, schema or merge settings, size,
// state and bookmark memberships.

#include "annotationrecord.h"
#include "attributelinkrecord.h"
#include "breakpointrecord.h"
#include "featurelinkrecord.h"

#include "vxw/schematypes.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <memory>

class DovRecordNode;

class FeatureTypeRecord
{
public:
  // Captures the feature type as it is now.
  explicit FeatureTypeRecord(const DovRecordNode* featureType);
  ~FeatureTypeRecord();
  FeatureTypeRecord(const FeatureTypeRecord&) = delete;
  FeatureTypeRecord& operator=(const FeatureTypeRecord&) = delete;

  // Carries the record over onto a new feature type (its position stays).
  void apply(DovRecordNode* featureType) const;
  // The ids of the annotations recorded on the feature type and on its
  // connections; apply makes them again under these ids.
  QList<DovObjectID> annotationIds() const;

  bool source = false;
  QString keyword;
  // The qualified name as written (with parameter references) when it
  // differs from its resolved form; set by the dataset update.
  QString unresolvedName;
  QHash<QString, QString> deflineValues;
  QPointF position;
  QSet<QString> hiddenAttributes;
  QHash<QString, QString> attributeValues;
  QSet<QString> exposedFormatAttributes;
  QList<FeatureLinkRecord> featureLinks;
  QList<AttributeLinkRecord> attributeLinks;
  QHash<QString, DovObjectID> attributePortIds;
  QList<std::shared_ptr<AnnotationRecord>> annotations;
  QHash<DovObjectID, QList<std::shared_ptr<AnnotationRecord>>> linkAnnotations;
  QHash<DovObjectID, std::shared_ptr<BreakpointRecord>> linkBreakpoints;
  bool schemaSwitch = false;
  QStringList schemaList;
  DynamicSchemaInfo dynamicSchemaInfo;
  QString mergeFilter;
  int mergeFilterType = 0;
  bool mergeFilterCaseSensitive = true;
  DovObjectID oldId = 0;
  bool collapsed = false;
  QSizeF size;
  bool enabled = true;
  QList<DovObjectID> bookmarkIds;
};
