#pragma once
// The format catalogue as the parameter forms, quick add and gallery see it:
// a snapshot of the format registry taken by loadFormats(). Readers are
// thread-safe between loads.

#include "vexobj/formatregistry.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QReadWriteLock>
#include <QSet>
#include <QString>
#include <QStringList>

namespace ui::param::model {

class FormatUtil : public QObject
{
  Q_OBJECT
public:
  static FormatUtil* instance();

  bool loaded() const;
  // When set, the next loadFormats() re-reads the registry file.
  void setReloadFormats(bool reload);
  bool reloadFormats() const;

  QStringList formatNames() const;
  // Looked up by name, then by upper-case name. Keys "FORMAT_LONG_NAME",
  // "FORMAT_TYPE", "DATASET_TYPE", "FILE_EXTENSIONS", "BRELK_FORMAT_URL",
  // "FORMAT_FAMILY", "VDS_FILE" (only the keys the format has).
  QHash<QString, QString> properties(const QString& format) const;
  bool isReader(const QString& format) const;
  bool isWriter(const QString& format) const;
  QSet<QString> formatCategories(const QString& format) const;
  bool formatDependenciesMet(const QString& format, bool isReader) const;
  bool isPlatformSupported(const QString& format) const;
  bool formatInstalled(const QString& format) const;
  // 0 missing dependencies, 2 unsupported platform; only the problems the
  // format has.
  QMap<int, QString> errorMessages(const QString& format, bool isReader) const;
  // kind 0 reader, 1 writer, 2 generic, 6, 7 (as stored).
  QString helpContext(const QString& format, int kind) const;
  QString localizedDatasetType(const QString& format) const;
  // The format's own settings as GUI and default lines ("settingsBox" of
  // the registry, or "readerSettingsBox" / "writerSettingsBox" for one
  // direction); empty when it has none.
  QStringList settingsBoxLines(const QString& format, bool reader) const;

public slots:
  // Reads the registry (GUI thread only).
  void loadFormats();

signals:
  void formatsLoaded();

private:
  FormatUtil();
  // Null when unknown; call with the lock held.
  const vex::FormatInfo* entry(const QString& format) const;
  void ensureLoaded() const;
  void reset();

  mutable QReadWriteLock lock_;
  bool loaded_ = false;
  bool reload_ = false;
  QStringList names_;
  QHash<QString, vex::FormatInfo> entries_; // by upper-case name
};

// Loads on first use when needed.
QString getFormatProperty(const QString& format, const QString& key, const QString& def);
// The first format (registry order) whose family is the given one; "" when
// none.
QString getFormatForFamily(const QString& family);

// Localized category names (spelling kept).
class Catagories
{
public:
  static Catagories* instance();
  // The name as shown: underscores as blanks, words capitalised.
  QString localizedName(const QString& category) const;

private:
  Catagories() = default;
};

} // namespace ui::param::model
