/*
 * Answers questions about a format from the data that FormatRegistry holds for it. instance()
 * copies that data into a new object, and the other methods read only this copy.
 */
#include "vexuicore/formatmetafile.h"

#include "vexobj/formatregistry.h"
#include "vexuicore/text.h"

namespace ui::core {

namespace {
const QString kFallbackType = QStringLiteral("vex_varchar(200)");
}

std::shared_ptr<FormatMetafile> FormatMetafile::instance(const QString& format, vex::v1_1::ISession*,
                                                         const QStringList&)
{
  // A new object is made per call. For an unknown format it is still non-null, with just the name
  // set, so lookups fall through to their defaults. The session and the list are not used.
  auto metafile = std::make_shared<FormatMetafile>();
  metafile->m_format = format;
  if (const std::optional<vex::FormatInfo> info = vex::FormatRegistry::instance().find(format)) {
    metafile->m_metafile = info->metafile;
    metafile->m_defaultAttributeType = info->defaultAttributeType;
    metafile->m_multiGeometry = info->multiGeometry;
  }
  return metafile;
}

QString FormatMetafile::formatAttributeType(const QString& name) const
{
  // Three steps: the attribute's own entry, then the format's default, then kFallbackType. An
  // entry that exists but is empty counts as absent.
  const QString own = m_metafile.value(QStringLiteral("FORMAT_ATTRIBUTE_TYPE_") + name).toString();
  if (!own.isEmpty())
    return own;
  return m_defaultAttributeType.isEmpty() ? kFallbackType : m_defaultAttributeType;
}

bool FormatMetafile::formatParameter(const QString& key, QString& value) const
{
  // value is left untouched when the key is absent, so a caller can preset a default.
  if (!m_metafile.contains(key))
    return false;
  value = m_metafile.value(key).toString();
  return true;
}

QString FormatMetafile::formatMetafileInfo() const
{
  QStringList items{QStringLiteral("FORMAT_NAME"), m_format};
  QStringList keys = m_metafile.keys();
  // Sorted so that equal content gives equal text. The result alternates names and values,
  // starting with FORMAT_NAME; a comma inside a value is encoded and cannot split it.
  keys.sort();
  for (const QString& key : std::as_const(keys))
    items << key << m_metafile.value(key).toString();
  return vexParsableTextEncodedJoin(items, QStringLiteral(","));
}

QStringList FormatMetafile::formatAttributes(bool) const
{
  static const QString prefix = QStringLiteral("FORMAT_ATTRIBUTE_TYPE_");
  QStringList names;
  for (auto it = m_metafile.cbegin(); it != m_metafile.cend(); ++it)
    if (it.key().startsWith(prefix) && it.key().size() > prefix.size())
      names << it.key().mid(prefix.size());
  names.sort();
  return names;
}

} // namespace ui::core
