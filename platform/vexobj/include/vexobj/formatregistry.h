#pragma once
// The format registry shared by the session, the format catalogue views and
// the data-type managers: the entries of "formats.json" under the fixture
// root, plus every ".vds" file in the "formats" folder of the user resource
// folder and of the install folder (custom formats, type "VDS"). Reading is
// thread-safe.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace vex {

struct FormatInfo
{
  QString name;
  QString longName;
  QString type; // "FILE", "DATABASE", "ODBC", "NONE", "VDS"
  QString datasetType;
  bool reader = true;
  bool writer = true;
  QString extensions; // "Desc (*.a)|*.a;*.b"
  QStringList categories;
  QString family;
  bool installed = true;
  bool dependenciesMet = true;
  bool platformSupported = true;
  QHash<int, QString> errors;
  QHash<int, QString> helpContext;
  QString vdsFile; // absolute path, custom formats only
  QString brelkUrl;
  QVariantMap metafile;
  bool cannedSchema = false;
  bool multiGeometry = false;
  // (generic, format-specific) in file order; "(n)" stands for a width.
  QList<QPair<QString, QString>> attributeTypes;
  QString defaultAttributeType;
  QHash<QString, QString> geometryTypes;
  QString featureTypeDefaultName;
  QStringList deflineParameters;
  QJsonObject json; // the whole record as read

  bool isCustom() const { return type == QLatin1String("VDS"); }
};

class FormatRegistry
{
public:
  static FormatRegistry& instance();

  QList<FormatInfo> formats() const;
  QStringList formatNames() const;
  // Case-insensitive on the name.
  std::optional<FormatInfo> find(const QString& name) const;
  bool contains(const QString& name) const { return find(name).has_value(); }

  // The name of a custom format file: from "# FORMAT 1 <NAME>" in it, else
  // the upper-cased base name.
  static QString customFormatName(const QString& vdsPath);
  // Re-reads the registry file at the next query.
  void reload();

private:
  FormatRegistry() = default;
};

} // namespace vex
