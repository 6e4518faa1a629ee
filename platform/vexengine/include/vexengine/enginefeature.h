#pragma once
// One feature on its way through a translation: its feature type, its
// attributes in order with their typed values, and its GEOS geometry.
// Copies share the geometry; a transformer that changes it sets a new one.

#include "vexengine/enginegeometry.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

class EngineFeature
{
public:
  QString featureType;
  QList<QPair<QString, QVariant>> attributes;
  EngineGeometry::Ptr geometry;

  bool has(const QString& name) const { return indexOf(name) >= 0; }
  QVariant value(const QString& name) const;
  void setValue(const QString& name, const QVariant& value);
  void remove(const QString& name);
  // Keeps the attribute's place; false when it is missing.
  bool rename(const QString& from, const QString& to);
  int indexOf(const QString& name) const;

  // The engine interface's form: {"vexfeature": 1, "featureType", "attributes", "geometry"}.
  QJsonObject toJson() const;
  static bool fromJson(const QJsonObject& json, EngineFeature* feature, QString* error);
};
