/*
 * Provides the descriptions of the known formats, merged from the registry file formats.json and
 * the custom format files (*.vds) in the user and install folders. The parsed registry file is
 * kept in one shared cache under a mutex and read again when its path, time or size changes. The
 * custom files are not cached: each lookup scans the folders again and merges them into its own
 * copy of the entries. Callers get copies, so results stay valid after reload().
 */
#include "vexobj/formatregistry.h"

#include <seams/folders.h>
#include <seams/reset.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>

namespace vex {

namespace {

// The mutex guards all the other members. path, modified and size identify the file the entries
// were read from; a size of -1 stands for a missing file.
struct Cache
{
  QMutex mutex;
  QString path;
  QDateTime modified;
  qint64 size = -1;
  QList<FormatInfo> entries;
};

Cache& cache()
{
  static Cache c;
  // A static initializer runs once, so the reset callback is registered a single time however
  // often cache() is called.
  static const bool registered = [] {
    platform::seams::onReset([] { FormatRegistry::instance().reload(); });
    return true;
  }();
  Q_UNUSED(registered);
  return c;
}

// JSON object keys are strings, so "12" becomes the key 12. A key that is not a number becomes 0,
// and a later one replaces an earlier one with the same number.
QHash<int, QString> intKeyed(const QJsonValue& v)
{
  QHash<int, QString> out;
  const QJsonObject o = v.toObject();
  for (auto it = o.begin(); it != o.end(); ++it)
    out.insert(it.key().toInt(), it.value().toString());
  return out;
}

// The order of reading matters where one member is the default of another: longName falls back to
// name and datasetType to type. root must end with a separator, since paths are joined to it
// directly.
FormatInfo parseEntry(const QJsonObject& o, const QString& root)
{
  FormatInfo f;
  f.json = o;
  f.name = o.value("name").toString();
  f.longName = o.value("longName").toString(f.name);
  f.type = o.value("type").toString("FILE");
  f.datasetType = o.value("datasetType").toString(f.type);
  f.reader = o.value("reader").toBool(true);
  f.writer = o.value("writer").toBool(true);
  f.extensions = o.value("extensions").toString();
  for (const QJsonValue& c : o.value("categories").toArray())
    f.categories << c.toString();
  f.family = o.value("family").toString();
  f.installed = o.value("installed").toBool(true);
  f.dependenciesMet = o.value("dependenciesMet").toBool(true);
  f.platformSupported = o.value("platformSupported").toBool(true);
  f.errors = intKeyed(o.value("errors"));
  f.helpContext = intKeyed(o.value("helpContext"));
  // A relative path is taken from the registry file's folder: with root "/data/", "sub/../a.vds"
  // becomes "/data/a.vds". An absolute path is kept as it is.
  const QString vds = o.value("vdsFile").toString();
  if (!vds.isEmpty())
    f.vdsFile = QFileInfo(vds).isAbsolute() ? vds : QDir::cleanPath(root + vds);
  f.brelkUrl = o.value("brelkUrl").toString();
  f.metafile = o.value("metafile").toObject().toVariantMap();
  f.cannedSchema = o.value("cannedSchema").toBool(false);
  f.multiGeometry = o.value("multiGeometry").toBool(false);
  // Object form {"generic": "specific"} or, to keep an order, [[g, s], ...].
  const QJsonValue types = o.value("attributeTypes");
  // The order counts because type lookups take the first matching pair. The array form keeps the
  // written order and allows several pairs for one generic name; the object form comes out sorted
  // by key, with one pair per key.
  if (types.isArray()) {
    for (const QJsonValue& p : types.toArray()) {
      const QJsonArray pair = p.toArray();
      f.attributeTypes.append({pair.at(0).toString(), pair.at(1).toString()});
    }
  } else {
    const QJsonObject to = types.toObject();
    for (auto it = to.begin(); it != to.end(); ++it)
      f.attributeTypes.append({it.key(), it.value().toString()});
  }
  f.defaultAttributeType = o.value("defaultAttributeType").toString();
  const QJsonObject geom = o.value("geometryTypes").toObject();
  for (auto it = geom.begin(); it != geom.end(); ++it)
    f.geometryTypes.insert(it.key(), it.value().toString());
  f.featureTypeDefaultName = o.value("featureTypeDefaultName").toString();
  for (const QJsonValue& p : o.value("deflineParameters").toArray())
    f.deflineParameters << p.toString();
  return f;
}

// The registry file's entries, re-read when the file changed. Mutex held.
const QList<FormatInfo>& fileEntriesLocked(Cache& c)
{
  const QString root = platform::seams::Folders::fixtureRoot();
  const QString path = root + "formats.json";
  const QFileInfo fi(path);
  const QDateTime modified = fi.exists() ? fi.lastModified() : QDateTime();
  const qint64 size = fi.exists() ? fi.size() : -1;
  // A missing file also matches here once it has been recorded, so its empty list is reused until
  // the file appears.
  if (path == c.path && modified == c.modified && size == c.size)
    return c.entries;
  c.path = path;
  c.modified = modified;
  c.size = size;
  c.entries.clear();
  QFile file(path);
  if (file.open(QIODevice::ReadOnly)) {
    // Text that does not parse, or is not an array, gives an empty array and so no entries.
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll());
    for (const QJsonValue& v : doc.array()) {
      FormatInfo f = parseEntry(v.toObject(), root);
      // find() refuses an empty name, so an entry without one could not be looked up.
      if (!f.name.isEmpty())
        c.entries.append(f);
    }
  }
  return c.entries;
}

QStringList customFormatFolders()
{
  return {platform::seams::Folders::userResourceFolder() + "/formats",
          platform::seams::Folders::installFolder() + "formats"};
}

// The lock covers only the copy of the file's entries. The folder scan and the merge then work on
// result alone and leave the cached entries as they were read.
QList<FormatInfo> allFormats()
{
  Cache& c = cache();
  QList<FormatInfo> result;
  {
    QMutexLocker lock(&c.mutex);
    result = fileEntriesLocked(c);
  }
  // Custom format files: the user's first, then the installed ones; a file
  // names an entry of the registry file (its definition then comes from the
  // file) or adds a new custom format.
  QSet<QString> seen;
  // The first file to claim a name wins, with case ignored. User files thus hide installed ones,
  // and within a folder the file name order decides.
  for (const QString& folder : customFormatFolders()) {
    const QFileInfoList files =
        QDir(folder).entryInfoList({"*.vds"}, QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo& fi : files) {
      const QString name = FormatRegistry::customFormatName(fi.absoluteFilePath());
      const QString key = name.toUpper();
      if (name.isEmpty() || seen.contains(key))
        continue;
      seen.insert(key);
      bool merged = false;
      // For a known format only the type and the definition path change; the rest of the registry
      // entry is kept.
      for (FormatInfo& f : result) {
        if (f.name.compare(name, Qt::CaseInsensitive) == 0) {
          f.type = QStringLiteral("VDS");
          f.vdsFile = fi.absoluteFilePath();
          merged = true;
          break;
        }
      }
      if (!merged) {
        FormatInfo f;
        f.name = name;
        f.longName = name;
        f.type = QStringLiteral("VDS");
        f.datasetType = QStringLiteral("FILE");
        f.vdsFile = fi.absoluteFilePath();
        f.json = QJsonObject{{"name", name}, {"type", "VDS"}, {"vdsFile", f.vdsFile}};
        result.append(f);
      }
    }
  }
  return result;
}

} // namespace

FormatRegistry& FormatRegistry::instance()
{
  static FormatRegistry registry;
  // Makes sure the reset callback is registered even if no format is looked up before the reset.
  cache();
  return registry;
}

QList<FormatInfo> FormatRegistry::formats() const { return allFormats(); }

QStringList FormatRegistry::formatNames() const
{
  QStringList names;
  for (const FormatInfo& f : allFormats())
    names << f.name;
  return names;
}

// Compares names without case. The match is copied out of the temporary list, so the caller holds
// nothing that belongs to the registry.
std::optional<FormatInfo> FormatRegistry::find(const QString& name) const
{
  if (name.isEmpty())
    return std::nullopt;
  for (const FormatInfo& f : allFormats())
    if (f.name.compare(name, Qt::CaseInsensitive) == 0)
      return f;
  return std::nullopt;
}

// The name comes from a "# FORMAT 1 NAME" line, with its case kept; failing that, or when the file
// cannot be opened, from the file name in upper case: "my.format.vds" gives "MY.FORMAT".
QString FormatRegistry::customFormatName(const QString& vdsPath)
{
  QFile file(vdsPath);
  if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    // The name ends at white space or ">", and may not begin with "-": "# FORMAT 1 ABC-X>" gives
    // "ABC-X", while "# FORMAT 1 -->" gives no name.
    static const QRegularExpression line(QStringLiteral("# FORMAT 1 ([^\\s>-][^\\s>]*)"));
    // The name lines sit right after the XML declaration; look at the head only.
    for (int i = 0; i < 50 && !file.atEnd(); ++i) {
      const QString text = QString::fromUtf8(file.readLine());
      const QRegularExpressionMatch m = line.match(text);
      if (m.hasMatch())
        return m.captured(1);
    }
  }
  return QFileInfo(vdsPath).completeBaseName().toUpper();
}

// An empty path never equals the looked-up path, which ends in "formats.json", so the next lookup
// reads the file again. Takes the mutex itself and must not be called with it held.
void FormatRegistry::reload()
{
  Cache& c = cache();
  QMutexLocker lock(&c.mutex);
  c.path.clear();
  c.size = -1;
  c.entries.clear();
}

} // namespace vex
