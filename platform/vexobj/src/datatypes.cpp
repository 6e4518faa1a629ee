/*
 * Translates type names between a format's own names and the generic names. A data type manager
 * works on an ordered list of {generic, format-specific} patterns, which getVEXDataTypeMapper()
 * copies from the format registry; lookups in either direction take the first pattern that
 * matches. Converting between two formats goes through the generic name: one manager's
 * toGeneric(), then the other's fromGeneric(). AttributeType objects come back as new objects the
 * manager does not keep, so the caller owns them. Geometry type names take a simpler path, through
 * added names first and then the registry.
 */
#include "vexobj/datatypes.h"

#include "vexobj/formatregistry.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

const QString kWidth = QStringLiteral("(n)");
const QString kDefaultWidth = QStringLiteral("200");

// Whether text is of the pattern (a type name, "(n)" standing for a width);
// width receives the width, empty for a pattern without one.
bool matchType(const QString& pattern, const QString& text, QString& width)
{
  width.clear();
  if (!pattern.contains(kWidth))
    return pattern.compare(text.trimmed(), Qt::CaseInsensitive) == 0;
  // The whole pattern is escaped first, so the marker has to be looked up in its escaped form as
  // well. For the pattern "varchar(n)" the text "VARCHAR(50)" matches and gives the width "50";
  // plain "varchar" does not match, since the digits are required.
  QString rx = QRegularExpression::escape(pattern);
  rx.replace(QRegularExpression::escape(kWidth), QStringLiteral("\\((\\d+)\\)"));
  const QRegularExpression re(QStringLiteral("\\A") + rx + QStringLiteral("\\z"),
                              QRegularExpression::CaseInsensitiveOption);
  const QRegularExpressionMatch m = re.match(text.trimmed());
  if (!m.hasMatch())
    return false;
  width = m.captured(1);
  return true;
}

// Fills the marker of the target pattern. An empty width means the matched side had none, and the
// default is used: "text" mapped to "varchar(n)" becomes "varchar(200)". A pattern without the
// marker drops the width.
QString withWidth(const QString& pattern, const QString& width)
{
  QString out = pattern;
  if (out.contains(kWidth))
    out.replace(kWidth, QLatin1Char('(') + (width.isEmpty() ? kDefaultWidth : width) + QLatin1Char(')'));
  return out;
}

} // namespace

AttributeType::AttributeType(const QString& format, const QString& generic, const QString& formatSpecific)
    : format_(format), generic_(generic), specific_(formatSpecific)
{}

QString AttributeType::getAsString(int encoding, int) const
{
  return encoding == Generic ? generic_ : specific_;
}

QString AttributeType::convertEncodingType(const QString& type, int, int) { return type; }

VEXDataTypeMgr::VEXDataTypeMgr(const QString& format, bool isSource,
                               const QList<QPair<QString, QString>>& mappings, const QString& defaultType)
    : format_(format), isSource_(isSource), mappings_(mappings), default_(defaultType)
{}

// With no mappings at all the name passes through trimmed; with mappings, an unmatched name gives
// an empty string, which callers take as "no such type".
QString VEXDataTypeMgr::toGeneric(const QString& formatType) const
{
  if (mappings_.isEmpty())
    return formatType.trimmed();
  QString width;
  for (const auto& m : mappings_)
    if (matchType(m.second, formatType, width))
      return withWidth(m.first, width);
  return {};
}

QString VEXDataTypeMgr::fromGeneric(const QString& generic) const
{
  if (mappings_.isEmpty())
    return generic.trimmed();
  QString width;
  for (const auto& m : mappings_)
    if (matchType(m.first, generic, width))
      return withWidth(m.second, width);
  return {};
}

// Without a destination the result is the generic name itself. Empty means that one of the two
// steps found no mapping.
QString VEXDataTypeMgr::convert(const QString& type, VEXDataTypeMgr* destination) const
{
  const QString generic = toGeneric(type);
  if (generic.isEmpty())
    return {};
  return destination ? destination->fromGeneric(generic) : generic;
}

AttributeType* VEXDataTypeMgr::convert(const AttributeType* type, VEXDataTypeMgr* target) const
{
  if (!type || !target)
    return nullptr;
  return target->makeFormatSpecific(type->getAsString(AttributeType::Generic));
}

// Returns null when the text has no counterpart on the other side, unlike makeFormatSpecific(),
// which falls back to the default type.
AttributeType* VEXDataTypeMgr::createAttributeTypeFromString(const QString& text, int encoding) const
{
  if (encoding == AttributeType::Generic) {
    const QString specific = fromGeneric(text);
    return specific.isEmpty() ? nullptr : new AttributeType(format_, text.trimmed(), specific);
  }
  const QString generic = toGeneric(text);
  return generic.isEmpty() ? nullptr : new AttributeType(format_, generic, text.trimmed());
}

AttributeType* VEXDataTypeMgr::makeFormatSpecific(const QString& generic) const
{
  const QString specific = fromGeneric(generic);
  return new AttributeType(format_, generic, specific.isEmpty() ? defaultAttributeTypeName() : specific);
}

// The generic name stays empty when the default type matches no mapping.
AttributeType* VEXDataTypeMgr::defaultAttributeType() const
{
  const QString name = defaultAttributeTypeName();
  return new AttributeType(format_, toGeneric(name), name);
}

QString VEXDataTypeMgr::defaultAttributeTypeName() const { return default_; }

// The encoding tells which side value belongs to: with Generic, value is the generic name and name
// the format's; otherwise the reverse. Older pairs stay in mappings_ behind the new one, while
// added_ keeps one record per name and encoding, with the last value. Adding to an empty list ends
// the pass-through of unmapped names.
void VEXDataTypeMgr::addDataTypeMapping(const QString& name, const QString& value, int attributeTypeEncoding)
{
  // Added mappings come before the registry's.
  if (attributeTypeEncoding == AttributeType::Generic)
    mappings_.prepend({value, name});
  else
    mappings_.prepend({name, value});
  for (AddedMapping& m : added_)
    if (m.name == name && m.encoding == attributeTypeEncoding) {
      m.value = value;
      return;
    }
  added_.append({name, value, attributeTypeEncoding});
}

// Returns null for a format the registry does not know. The manager takes the registry's spelling
// of the name, not the caller's.
VEXDataTypeMgr* getVEXDataTypeMapper(const QString& format, bool isSource, vex::v1_1::ISession*)
{
  const auto info = vex::FormatRegistry::instance().find(format);
  if (!info)
    return nullptr;
  QString def = info->defaultAttributeType;
  if (def.isEmpty())
    def = QStringLiteral("vex_varchar(200)");
  return new VEXDataTypeMgr(info->name, isSource, info->attributeTypes, def);
}

VEXGeomTypeMgr::VEXGeomTypeMgr(const QString& format, bool isSource) : format_(format), isSource_(isSource) {}

// Added names win and are compared exactly, case included. Of the rest only "vex_no_geom" is
// looked up in the registry; other names come back unchanged.
QString VEXGeomTypeMgr::makeFormatSpecific(bool, const QString& generic) const
{
  if (added_.contains(generic))
    return added_.value(generic);
  if (generic == QLatin1String("vex_no_geom")) {
    const auto info = vex::FormatRegistry::instance().find(format_);
    if (info && info->geometryTypes.contains(generic))
      return info->geometryTypes.value(generic);
  }
  return generic;
}

void VEXGeomTypeMgr::addGeomType(const QString& name, const QString& value) { added_.insert(name, value); }

QList<QPair<QString, QString>> VEXGeomTypeMgr::addedGeomTypes() const
{
  QList<QPair<QString, QString>> list;
  for (auto it = added_.cbegin(); it != added_.cend(); ++it)
    list.append({it.key(), it.value()});
  // Sorted by name, so that callers get a stable order whatever order the container iterates in.
  std::sort(list.begin(), list.end());
  return list;
}

VEXObjFormat::VEXObjFormat(const QString& metafileInfo, vex::v1_1::ISession*) : info_(metafileInfo) {}

// The format is the text before the first comma: "ABC, x, y" gives "ABC".
QString VEXObjFormat::format() const { return info_.section(QLatin1Char(','), 0, 0).trimmed(); }

QStringList QVEXDeflineParmeters(const QString& format, bool, vex::v1_1::ISession*, const QString&,
                                 const QString&)
{
  const auto info = vex::FormatRegistry::instance().find(format);
  return info ? info->deflineParameters : QStringList();
}
