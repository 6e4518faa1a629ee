#include "ui/param/model/formatutil.h"

#include "seams/reset.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QReadLocker>
#include <QWriteLocker>

namespace ui::param::model {

FormatUtil::FormatUtil() = default;

FormatUtil* FormatUtil::instance()
{
  static FormatUtil* util = [] {
    auto* created = new FormatUtil;
    // The next test reads the registry of its own fixture root.
    platform::seams::onReset([created] { created->reset(); });
    return created;
  }();
  return util;
}

void FormatUtil::reset()
{
  QWriteLocker lock(&lock_);
  loaded_ = false;
  reload_ = false;
  names_.clear();
  entries_.clear();
}

bool FormatUtil::loaded() const
{
  QReadLocker lock(&lock_);
  return loaded_;
}

void FormatUtil::setReloadFormats(bool reload)
{
  QWriteLocker lock(&lock_);
  reload_ = reload;
}

bool FormatUtil::reloadFormats() const
{
  QReadLocker lock(&lock_);
  return reload_;
}

void FormatUtil::loadFormats()
{
  bool reload;
  {
    QReadLocker lock(&lock_);
    reload = reload_ || loaded_;
  }
  if (reload)
    vex::FormatRegistry::instance().reload();
  const QList<vex::FormatInfo> formats = vex::FormatRegistry::instance().formats();
  {
    QWriteLocker lock(&lock_);
    names_.clear();
    entries_.clear();
    for (const vex::FormatInfo& f : formats) {
      names_ << f.name;
      entries_.insert(f.name.toUpper(), f);
    }
    loaded_ = true;
    reload_ = false;
  }
  emit formatsLoaded();
}

void FormatUtil::ensureLoaded() const
{
  if (!loaded())
    const_cast<FormatUtil*>(this)->loadFormats();
}

const vex::FormatInfo* FormatUtil::entry(const QString& format) const
{
  auto it = entries_.constFind(format.toUpper());
  return it == entries_.cend() ? nullptr : &it.value();
}

QStringList FormatUtil::formatNames() const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  return names_;
}

QHash<QString, QString> FormatUtil::properties(const QString& format) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  QHash<QString, QString> result;
  const vex::FormatInfo* f = entry(format);
  if (!f)
    return result;
  auto put = [&](const char* key, const QString& value) {
    if (!value.isEmpty())
      result.insert(QString::fromLatin1(key), value);
  };
  put("FORMAT_LONG_NAME", f->longName);
  put("FORMAT_TYPE", f->type);
  put("DATASET_TYPE", f->datasetType);
  put("FILE_EXTENSIONS", f->extensions);
  put("BRELK_FORMAT_URL", f->brelkUrl);
  put("FORMAT_FAMILY", f->family.isEmpty() ? f->metafile.value("FORMAT_FAMILY").toString() : f->family);
  put("VDS_FILE", f->vdsFile);
  return result;
}

bool FormatUtil::isReader(const QString& format) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  return f && f->reader;
}

bool FormatUtil::isWriter(const QString& format) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  return f && f->writer;
}

QSet<QString> FormatUtil::formatCategories(const QString& format) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  return f ? QSet<QString>(f->categories.cbegin(), f->categories.cend()) : QSet<QString>();
}

bool FormatUtil::formatDependenciesMet(const QString& format, bool isReader) const
{
  Q_UNUSED(isReader);
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  return f && f->dependenciesMet;
}

bool FormatUtil::isPlatformSupported(const QString& format) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  return f && f->platformSupported;
}

bool FormatUtil::formatInstalled(const QString& format) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  return f && f->installed;
}

QMap<int, QString> FormatUtil::errorMessages(const QString& format, bool isReader) const
{
  Q_UNUSED(isReader);
  ensureLoaded();
  QReadLocker lock(&lock_);
  QMap<int, QString> result;
  const vex::FormatInfo* f = entry(format);
  if (!f)
    return result;
  for (auto it = f->errors.cbegin(); it != f->errors.cend(); ++it)
    result.insert(it.key(), it.value());
  if (!f->dependenciesMet && !result.contains(0))
    result.insert(0, QStringLiteral("The %1 format's dependencies are not installed.").arg(f->name));
  if (!f->platformSupported && !result.contains(2))
    result.insert(2, QStringLiteral("The %1 format is not supported on this platform.").arg(f->name));
  return result;
}

QString FormatUtil::helpContext(const QString& format, int kind) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  return f ? f->helpContext.value(kind) : QString();
}

QString FormatUtil::localizedDatasetType(const QString& format) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  if (!f)
    return QString();
  static const QHash<QString, QString> names{
      {"FILE", "File"}, {"DIRECTORY", "Folder"}, {"DATABASE", "Database"}, {"URL", "URL"}, {"NONE", "None"}};
  return names.value(f->datasetType.toUpper(), f->datasetType);
}

QStringList FormatUtil::settingsBoxLines(const QString& format, bool reader) const
{
  ensureLoaded();
  QReadLocker lock(&lock_);
  const vex::FormatInfo* f = entry(format);
  if (!f)
    return {};
  const QString own = reader ? QStringLiteral("readerSettingsBox") : QStringLiteral("writerSettingsBox");
  const QJsonValue lines = f->json.contains(own) ? f->json.value(own) : f->json.value("settingsBox");
  QStringList result;
  for (const QJsonValue& line : lines.toArray())
    if (line.isString())
      result << line.toString();
  return result;
}

QString getFormatProperty(const QString& format, const QString& key, const QString& def)
{
  return FormatUtil::instance()->properties(format).value(key, def);
}

QString getFormatForFamily(const QString& family)
{
  FormatUtil* util = FormatUtil::instance();
  for (const QString& name : util->formatNames())
    if (util->properties(name).value(QStringLiteral("FORMAT_FAMILY")).compare(family, Qt::CaseInsensitive) ==
        0)
      return name;
  return QString();
}

Catagories* Catagories::instance()
{
  static Catagories categories;
  return &categories;
}

QString Catagories::localizedName(const QString& category) const
{
  QStringList words = QString(category)
                          .replace(QLatin1Char('_'), QLatin1Char(' '))
                          .split(QLatin1Char(' '), Qt::SkipEmptyParts);
  for (QString& w : words)
    if (!w.isEmpty() && w.at(0).isLower())
      w[0] = w.at(0).toUpper();
  return words.join(QLatin1Char(' '));
}

} // namespace ui::param::model
