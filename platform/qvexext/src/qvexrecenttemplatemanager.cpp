#include "qvexext/qvexrecenttemplatemanager.h"

#include "qvexext/qvexrecentfilemanager.h"
#include "vexuicore/settingsmanager.h"

#include <QSettings>
#include <memory>

QVEXRecentTemplateManager::QVEXRecentTemplateManager(const QString& applicationName, const QString& listName,
                                                     const QString& listName2, const QString& maxKey,
                                                     QObject* parent)
    : QObject(parent), applicationName_(applicationName), listName_(listName), listName2_(listName2),
      maxKey_(maxKey)
{
  reload();
}

int QVEXRecentTemplateManager::maximum() const
{
  std::unique_ptr<QSettings> settings(
      ui::core::SettingsManager::instance()->getApplicationSettings(applicationName_, nullptr));
  bool ok = false;
  const int value = settings->value(maxKey_, QVEXRecentFileManager::kDefaultMaximum).toInt(&ok);
  return ok && value >= 0 ? value : QVEXRecentFileManager::kDefaultMaximum;
}

void QVEXRecentTemplateManager::add(const QString& path, const QString& text)
{
  if (path.isEmpty())
    return;
  remove(path);
  entries_.prepend({path, text});
  const int limit = maximum();
  while (entries_.size() > limit)
    entries_.removeLast();
}

void QVEXRecentTemplateManager::remove(const QString& path)
{
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [&](const QPair<QString, QString>& e) { return e.first == path; }),
                 entries_.end());
}

void QVEXRecentTemplateManager::commit()
{
  std::unique_ptr<QSettings> settings(
      ui::core::SettingsManager::instance()->getApplicationSettings(applicationName_, nullptr));
  settings->remove(listName_);
  settings->remove(listName2_);
  for (int i = 0; i < entries_.size(); ++i) {
    const QString name = QStringLiteral("/File") + QString::number(i + 1);
    settings->setValue(listName_ + name, entries_.at(i).first);
    settings->setValue(listName2_ + name, entries_.at(i).second);
  }
  settings->sync();
}

void QVEXRecentTemplateManager::reload()
{
  std::unique_ptr<QSettings> settings(
      ui::core::SettingsManager::instance()->getApplicationSettings(applicationName_, nullptr));
  entries_.clear();
  for (int i = 1;; ++i) {
    const QString name = QStringLiteral("/File") + QString::number(i);
    if (!settings->contains(listName_ + name))
      break;
    const QString path = settings->value(listName_ + name).toString();
    if (!path.isEmpty())
      entries_.append({path, settings->value(listName2_ + name).toString()});
  }
}
