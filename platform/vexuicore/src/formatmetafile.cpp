#include "vexuicore/formatmetafile.h"

#include "vexobj/formatregistry.h"

namespace ui::core {

namespace {
const QString kFallbackType = QStringLiteral("vex_varchar(200)");
}

std::shared_ptr<FormatMetafile> FormatMetafile::instance(const QString& format, vex::v1_1::ISession*,
                                                         const QStringList&)
{
  auto metafile = std::make_shared<FormatMetafile>();
  metafile->m_format = format;
  if (const std::optional<vex::FormatInfo> info = vex::FormatRegistry::instance().find(format)) {
    metafile->m_metafile = info->metafile;
    metafile->m_defaultAttributeType = info->defaultAttributeType;
  }
  return metafile;
}

QString FormatMetafile::formatAttributeType(const QString& name) const
{
  const QString own = m_metafile.value(QStringLiteral("FORMAT_ATTRIBUTE_TYPE_") + name).toString();
  if (!own.isEmpty())
    return own;
  return m_defaultAttributeType.isEmpty() ? kFallbackType : m_defaultAttributeType;
}

} // namespace ui::core
