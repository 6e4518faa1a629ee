/*
 * Keeps a feature's attributes as an ordered list of name and value pairs and turns the feature
 * into JSON and back. The attribute methods share one linear search by exact name. Reading checks
 * a marker member before it touches the feature, and the geometry is left to EngineGeometry.
 */
#include "vexengine/enginefeature.h"

#include "vexengine/decimaltext.h"

#include <QJsonArray>

int EngineFeature::indexOf(const QString& name) const
{
  for (int i = 0; i < attributes.size(); ++i)
    if (attributes.at(i).first == name)
      return i;
  return -1;
}

QVariant EngineFeature::value(const QString& name) const
{
  const int i = indexOf(name);
  return i < 0 ? QVariant() : attributes.at(i).second;
}

void EngineFeature::setValue(const QString& name, const QVariant& value)
{
  const int i = indexOf(name);
  if (i < 0)
    attributes.append({name, value});
  else
    attributes[i].second = value;
}

void EngineFeature::remove(const QString& name)
{
  const int i = indexOf(name);
  if (i >= 0)
    attributes.removeAt(i);
}

bool EngineFeature::rename(const QString& from, const QString& to)
{
  const int i = indexOf(from);
  if (i < 0)
    return false;
  // Removing an entry can shift the list, so the source is looked up again: in [b, a], renaming a
  // to b moves a from index 1 to 0.
  remove(to);
  attributes[indexOf(from)].first = to;
  return true;
}

QJsonObject EngineFeature::toJson() const
{
  QJsonObject values;
  for (const auto& a : attributes)
    values.insert(a.first, a.second.isNull()              ? QJsonValue()
                           : DecimalText::holds(a.second) ? QJsonValue(a.second.toDouble())
                                                          : QJsonValue::fromVariant(a.second));
  return {{QStringLiteral("vexfeature"), 1},
          {QStringLiteral("featureType"), featureType},
          {QStringLiteral("attributes"), values},
          {QStringLiteral("geometry"), EngineGeometry::toJson(geometry)}};
}

bool EngineFeature::fromJson(const QJsonObject& json, EngineFeature* feature, QString* error)
{
  if (json.value(QStringLiteral("vexfeature")).toInt() != 1) {
    *error = QStringLiteral("not a serialized feature");
    return false;
  }
  feature->featureType = json.value(QStringLiteral("featureType")).toString();
  feature->attributes.clear();
  const QJsonObject values = json.value(QStringLiteral("attributes")).toObject();
  // QJsonObject iterates in key order, so attributes come back sorted by name.
  for (auto it = values.constBegin(); it != values.constEnd(); ++it)
    feature->attributes.append({it.key(), it.value().toVariant()});
  QString geometryError;
  feature->geometry = EngineGeometry::fromJson(json.value(QStringLiteral("geometry")), &geometryError);
  // A null geometry without a message is accepted; with a message the read fails, though type and
  // attributes are already replaced.
  if (!geometryError.isEmpty()) {
    *error = geometryError;
    return false;
  }
  return true;
}
