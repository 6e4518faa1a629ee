#include "feature.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vex::standin {

void Feature::reset()
{
  featureType_.clear();
  attributes_.clear();
}

bool Feature::rebuild(const char* bytes, uint32_t length, const vex::v1_1::IStringArray&)
{
  reset();
  if (!bytes)
    return false;
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(bytes, qsizetype(length)), &error);
  const QJsonObject o = doc.object();
  if (error.error != QJsonParseError::NoError || o.value("vexfeature").toInt() != 1)
    return false;
  featureType_ = o.value("featureType").toString().toUtf8();
  // Attributes in the order of their names (a JSON object keeps no order).
  const QJsonObject attributes = o.value("attributes").toObject();
  for (auto it = attributes.begin(); it != attributes.end(); ++it) {
    const QJsonValue v = it.value();
    QByteArray text;
    if (v.isString())
      text = v.toString().toUtf8();
    else if (v.isDouble())
      text = QByteArray::number(v.toDouble(), 'g', 17);
    else if (v.isBool())
      text = v.toBool() ? "true" : "false";
    else if (!v.isNull())
      text = (v.isArray() ? QJsonDocument(v.toArray()) : QJsonDocument(v.toObject()))
                 .toJson(QJsonDocument::Compact);
    attributes_.append({it.key().toUtf8(), text});
  }
  return true;
}

void Feature::setFeatureTypeName(const char* name) { featureType_ = QByteArray(name ? name : ""); }

void Feature::featureTypeName(vex::v1_1::IString& out) const
{
  out.assignBuffer(featureType_.constData(), uint32_t(featureType_.size()));
}

void Feature::attributeNames(vex::v1_1::IStringArray& out) const
{
  for (const auto& a : attributes_)
    out.appendCString(a.first.constData());
}

bool Feature::attributeValue(const char* name, vex::v1_1::IString& out) const
{
  const QByteArray key(name ? name : "");
  for (const auto& a : attributes_) {
    if (a.first == key) {
      out.assignBuffer(a.second.constData(), uint32_t(a.second.size()));
      return true;
    }
  }
  return false;
}

void Feature::setAttribute(const char* name, const char* utf8Value)
{
  const QByteArray key(name ? name : "");
  const QByteArray value(utf8Value ? utf8Value : "");
  for (auto& a : attributes_) {
    if (a.first == key) {
      a.second = value;
      return;
    }
  }
  attributes_.append({key, value});
}

} // namespace vex::standin
