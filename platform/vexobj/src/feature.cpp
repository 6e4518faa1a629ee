/*
 * Holds one feature, its type name, attributes and geometry, and rebuilds it from serialized JSON.
 * rebuild() first clears the old state, then checks the document's shape, then builds the
 * geometry, and fills the type name and attributes last, so a failed rebuild leaves an empty
 * feature and a reason in lastError_. geometry_ always points to an object; "no geometry" is a
 * null-kind geometry. Side files marked for deletion are removed when the geometry using them is
 * dropped, by reset() or by the destructor.
 */
#include "feature.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QVariant>

#include "vexobj/obsoletestrings.h"

namespace vex::standin {

Feature::Feature() : geometry_(makeNullGeometry()) {}

// Must run while geometry_ still exists: the marks and paths are stored in it, and destroying a
// geometry deletes no file by itself.
Feature::~Feature() { removeMarkedSources(geometry_.get()); }

void Feature::reset()
{
  // Side files the caller asked to delete go with the geometry that used them.
  removeMarkedSources(geometry_.get());
  geometry_ = makeNullGeometry();
  featureType_.clear();
  attributes_.clear();
}

namespace {

// Directives are a flat list of name, value, name, value. The first matching name with a readable
// value wins, and a name left over at the end without a value is ignored.
QString sidecarBase(const vex::v1_1::IStringArray& directives)
{
  VEXObsoleteStringImp key;
  VEXObsoleteStringImp value;
  for (uint32_t i = 0; i + 1 < directives.elementCount(); i += 2) {
    if (directives.getElement(i, key) == 0 && key.bytes() == "vex_feature_deserialize_sidecar_basename" &&
        directives.getElement(i + 1, value) == 0)
      return QString::fromUtf8(value.bytes());
  }
  return {};
}

} // namespace

bool Feature::rebuild(const char* bytes, uint32_t length, const vex::v1_1::IStringArray& directives)
{
  // Comes before the checks, so even a call with null bytes clears the feature and deletes the
  // marked files of the previous geometry.
  reset();
  lastError_.clear();
  if (!bytes) {
    lastError_ = "no bytes";
    return false;
  }
  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(QByteArray(bytes, qsizetype(length)), &error);
  const QJsonObject o = doc.object();
  if (error.error != QJsonParseError::NoError || !doc.isObject()) {
    lastError_ = "not JSON";
    return false;
  }
  // toInt() gives 0 for a missing or non-numeric marker, so those are refused too.
  if (o.value("vexfeature").toInt() != 1) {
    lastError_ = "not a serialized feature";
    return false;
  }
  const QJsonValue type = o.value("featureType");
  const QJsonValue attributesValue = o.value("attributes");
  const QJsonValue geometryValue = o.value("geometry");
  // All three members may be absent, but only the geometry may be JSON null.
  if ((!type.isUndefined() && !type.isString()) ||
      (!attributesValue.isUndefined() && !attributesValue.isObject()) ||
      (!geometryValue.isUndefined() && !geometryValue.isNull() && !geometryValue.isObject())) {
    lastError_ = "wrong member types";
    return false;
  }
  if (geometryValue.isObject()) {
    GeometryBuild build;
    build.sidecarBase = sidecarBase(directives);
    auto geometry = geometryFromJson(geometryValue.toObject(), build);
    if (!geometry) {
      lastError_ = build.error;
      return false;
    }
    geometry_ = std::move(geometry);
  }
  featureType_ = type.toString().toUtf8();
  // Attributes in the order of their names (a JSON object keeps no order).
  const QJsonObject attributes = attributesValue.toObject();
  for (auto it = attributes.begin(); it != attributes.end(); ++it) {
    const QJsonValue v = it.value();
    QByteArray text;
    // Whole numbers are tested before other numbers and go through a 64-bit integer to keep all
    // their digits: 9007199254740993 as a double would become 9007199254740992. A JSON null
    // matches no branch and leaves an empty text.
    if (v.isString())
      text = v.toString().toUtf8();
    else if (v.isDouble() && v.toVariant().typeId() == QMetaType::LongLong)
      text = QByteArray::number(v.toVariant().toLongLong());
    else if (v.isDouble())
      // The shortest text that reads back as the same number: 1572.1 stays
      // 1572.1 (17 digits would show 1572.0999999999999).
      text = QByteArray::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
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

// A missing attribute returns false and leaves out untouched, which tells it apart from one with
// an empty value.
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

// An existing attribute is replaced in place and keeps its position; a new one goes to the end, so
// the name order from rebuild() holds only until then. A null value is stored as empty.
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
