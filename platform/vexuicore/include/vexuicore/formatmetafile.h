#pragma once
// A format's metafile as the system reads it: the registry entry of the
// format (see vexobj/formatregistry.h). Answers the types the format gives
// its own (format) attributes.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace vex::v1_1 {
class ISession;
}

namespace ui::core {

class FormatMetafile
{
public:
  // The metafile of the format; the session and the extra search folders
  // are accepted for the callers' signature (the registry knows every
  // format). A format the registry lacks gives an empty metafile.
  static std::shared_ptr<FormatMetafile> instance(const QString& format, vex::v1_1::ISession* session,
                                                  const QStringList& folders);

  QString format() const { return m_format; }
  // The type of a format attribute: the metafile's
  // "FORMAT_ATTRIBUTE_TYPE_<name>" entry, else the format's default
  // attribute type, else "vex_varchar(200)".
  QString formatAttributeType(const QString& name) const;
  // A metafile entry ("DEFAULT_GEOMETRY_TYPE", ...); false when absent.
  bool formatParameter(const QString& key, QString& value) const;
  // The metafile as a comma-separated list of encoded names and values,
  // "FORMAT_NAME" and the format first, the other entries by name.
  QString formatMetafileInfo() const;
  // The attributes the format defines itself (the names of its
  // "FORMAT_ATTRIBUTE_TYPE_<name>" entries, sorted); the flag is accepted
  // for the callers' signature.
  QStringList formatAttributes(bool includeHidden) const;
  // Whether one feature type may hold several geometry types.
  bool featureTypeAllowsMultiGeom() const { return m_multiGeometry; }

private:
  QString m_format;
  QVariantMap m_metafile;
  QString m_defaultAttributeType;
  bool m_multiGeometry = false;
};

} // namespace ui::core
