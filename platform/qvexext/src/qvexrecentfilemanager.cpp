#include "qvexext/qvexrecentfilemanager.h"

#include "vexuicore/settingsmanager.h"

#include <QSettings>
#include <memory>

namespace {
const QString kRecordGroup = QStringLiteral("RecentFiles/Records");
}

QVEXRecentFileManager::QVEXRecentFileManager(int style, const QString& applicationName, const QString& key,
                                             const QString& maxKey, QObject* parent)
    : QObject(parent), style_(style), applicationName_(applicationName), key_(key), maxKey_(maxKey)
{}

QSettings* QVEXRecentFileManager::openSettings() const
{
  return ui::core::SettingsManager::instance()->getApplicationSettings(applicationName_, nullptr);
}

int QVEXRecentFileManager::numRecentMenuItems() const
{
  if (maxKey_.isEmpty())
    return kDefaultMaximum;
  std::unique_ptr<QSettings> settings(openSettings());
  bool ok = false;
  const int maximum = settings->value(maxKey_, kDefaultMaximum).toInt(&ok);
  return ok && maximum >= 0 ? maximum : kDefaultMaximum;
}

// The list is read from the settings on every use, so several managers of
// one program (main window, start page) always agree.
QList<QVEXRecentFileManager::Entry> QVEXRecentFileManager::load() const
{
  std::unique_ptr<QSettings> settings(openSettings());
  QList<Entry> entries;
  for (int i = 1;; ++i) {
    Entry e;
    if (style_ == 0) {
      const QString group = kRecordGroup + QLatin1Char('/') + QString::number(i);
      if (!settings->contains(group + QStringLiteral("/Datasets")))
        break;
      e.path = settings->value(group + QStringLiteral("/Datasets")).toString();
      e.format = settings->value(group + QStringLiteral("/Format")).toString();
      e.extra = settings->value(group + QStringLiteral("/Extra")).toStringList();
      e.flag = settings->value(group + QStringLiteral("/Flag")).toBool();
    } else {
      const QString key = key_ + QString::number(i);
      if (!settings->contains(key))
        break;
      e.path = settings->value(key).toString();
    }
    if (!e.path.isEmpty())
      entries << e;
  }
  return entries;
}

void QVEXRecentFileManager::store(const QList<Entry>& entries)
{
  {
    std::unique_ptr<QSettings> settings(openSettings());
    if (style_ == 0) {
      settings->remove(kRecordGroup);
    } else {
      // Drop every numbered key of the list, however many were written.
      for (int i = 1; settings->contains(key_ + QString::number(i)); ++i)
        settings->remove(key_ + QString::number(i));
    }
    for (int i = 0; i < entries.size(); ++i) {
      const Entry& e = entries.at(i);
      if (style_ == 0) {
        const QString group = kRecordGroup + QLatin1Char('/') + QString::number(i + 1);
        settings->setValue(group + QStringLiteral("/Datasets"), e.path);
        settings->setValue(group + QStringLiteral("/Format"), e.format);
        settings->setValue(group + QStringLiteral("/Extra"), e.extra);
        settings->setValue(group + QStringLiteral("/Flag"), e.flag);
      } else {
        settings->setValue(key_ + QString::number(i + 1), e.path);
      }
    }
    settings->sync();
  }
  emit recentFilesChanged();
}

void QVEXRecentFileManager::addRecentFile(const QString& path)
{
  if (path.isEmpty())
    return;
  Entry e;
  e.path = path;
  QList<Entry> entries = load();
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.path == path; }),
      entries.end());
  entries.prepend(e);
  const int maximum = numRecentMenuItems();
  while (entries.size() > maximum)
    entries.removeLast();
  store(entries);
}

void QVEXRecentFileManager::addRecentFile(const QString& format, const QString& datasets,
                                          const QStringList& extra, bool flag)
{
  if (datasets.isEmpty())
    return;
  Entry e{datasets, format, extra, flag};
  QList<Entry> entries = load();
  entries.erase(std::remove_if(entries.begin(), entries.end(),
                               [&](const Entry& x) { return x.path == datasets && x.format == format; }),
                entries.end());
  entries.prepend(e);
  const int maximum = numRecentMenuItems();
  while (entries.size() > maximum)
    entries.removeLast();
  store(entries);
}

void QVEXRecentFileManager::removeRecentFile(const QString& path)
{
  QList<Entry> entries = load();
  const int before = entries.size();
  entries.erase(
      std::remove_if(entries.begin(), entries.end(), [&](const Entry& x) { return x.path == path; }),
      entries.end());
  if (entries.size() != before)
    store(entries);
}

int QVEXRecentFileManager::indexOfRecentFile(const QString& path) const
{
  const QList<Entry> entries = load();
  for (int i = 0; i < entries.size(); ++i)
    if (entries.at(i).path == path)
      return i + 1;
  return -1;
}

QString QVEXRecentFileManager::getRecentFile(int index) const
{
  const QList<Entry> entries = load();
  return index >= 1 && index <= entries.size() ? entries.at(index - 1).path : QString();
}

QString QVEXRecentFileManager::getRecentFileFormat(int index) const
{
  const QList<Entry> entries = load();
  return index >= 1 && index <= entries.size() ? entries.at(index - 1).format : QString();
}

int QVEXRecentFileManager::count() const { return int(load().size()); }
