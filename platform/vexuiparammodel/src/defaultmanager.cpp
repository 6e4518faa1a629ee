/*
 * Keeps named sets of default values in one INI file that every DefaultManager in the process
 * shares. A set is the settings group "context/setId", with both parts percent-encoded and its
 * keys stored as given. Each method gets the store from staticDatabase(), which opens it on first
 * use; after closeStaticDatabase() or a seam reset the next call opens it again. The QSettings
 * object and its current group are shared, so each beginGroup() needs its endGroup() before
 * another method runs.
 */
#include "ui/param/model/defaultmanager.h"

#include "seams/calls.h"
#include "seams/folders.h"
#include "seams/reset.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QUrl>
#include <memory>

namespace ui::param::model {

const QString DefaultManager::kVexDefaultSetId = QStringLiteral("VEX_DEFAULT");
const QString DefaultManager::kVexObjDefaultSetId = QStringLiteral("VEX_OBJ_DEFAULT");

namespace {

struct Store
{
  QMutex mutex;
  std::unique_ptr<QSettings> settings;
};

Store& store()
{
  static Store s;
  // The static initializer registers the reset callback once, however often store() is called.
  static const bool registered = [] {
    // A test's next folder gets a fresh store.
    platform::seams::onReset([] {
      QMutexLocker lock(&s.mutex);
      s.settings.reset();
    });
    return true;
  }();
  Q_UNUSED(registered);
  return s;
}

} // namespace

DefaultManager::DefaultManager(const QString& context) : context_(context) {}

void DefaultManager::setContext(const QString& context) { context_ = context; }

// The lock covers opening, not later use: the returned reference is valid only until the store is
// closed or reset, so fetch it anew in each method.
QSettings& DefaultManager::staticDatabase()
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  if (!s.settings) {
    // The folder is asked for only while opening; a changed folder has no effect until the store
    // has been closed.
    const QString folder = platform::seams::Folders::settingsFolder();
    QDir().mkpath(folder);
    s.settings = std::make_unique<QSettings>(folder + QStringLiteral("/defaults.ini"), QSettings::IniFormat);
  }
  return *s.settings;
}

void DefaultManager::closeStaticDatabase()
{
  platform::seams::Calls::record(QStringLiteral("vexuiparammodel"),
                                 QStringLiteral("DefaultManager::closeStaticDatabase"));
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  if (s.settings) {
    s.settings->sync();
    s.settings.reset();
  }
}

bool DefaultManager::isStaticDatabaseOpen()
{
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  return s.settings != nullptr;
}

namespace {
// Gives the group name of a context or set id: "a/b" becomes "a%2Fb". defaultSets() decodes it
// again.
QString contextGroup(const QString& context)
{
  // "/" would nest groups: contexts are kept as one group each.
  return QString::fromLatin1(QUrl::toPercentEncoding(context));
}
} // namespace

void DefaultManager::updateDefaultSetValues(const QString& setId, const QHash<QString, QString>& values)
{
  QSettings& db = staticDatabase();
  const QString group = contextGroup(context_) + QLatin1Char('/') + contextGroup(setId);
  // The old set goes first, so keys missing from values do not survive; empty values delete the
  // set.
  db.remove(group);
  db.beginGroup(group);
  for (auto it = values.cbegin(); it != values.cend(); ++it)
    db.setValue(it.key(), it.value());
  db.endGroup();
}

QHash<QString, QString> DefaultManager::getDefaultSetValues(const QString& setId) const
{
  QSettings& db = staticDatabase();
  QHash<QString, QString> values;
  db.beginGroup(contextGroup(context_) + QLatin1Char('/') + contextGroup(setId));
  for (const QString& key : db.childKeys())
    values.insert(key, db.value(key).toString());
  db.endGroup();
  return values;
}

void DefaultManager::copyContext(const QString& from, const QString& to)
{
  if (from == to)
    return;
  QSettings& db = staticDatabase();
  const QString source = contextGroup(from), target = contextGroup(to);
  // allKeys() returns paths below the group, such as "S/x", so all sets are copied at once:
  // "A/S/x" becomes "B/S/x".
  QHash<QString, QVariant> copied;
  db.beginGroup(source);
  for (const QString& key : db.allKeys())
    copied.insert(key, db.value(key));
  db.endGroup();
  // The target is replaced, not merged: what only it held is lost.
  db.remove(target);
  for (auto it = copied.cbegin(); it != copied.cend(); ++it)
    db.setValue(target + QLatin1Char('/') + it.key(), it.value());
}

// Unlike the full copy this one merges: only the listed keys are written, and a key the source set
// lacks leaves the target's value alone.
void DefaultManager::copyContext(const QString& from, const QString& to, const QStringList& keys)
{
  if (from == to)
    return;
  QSettings& db = staticDatabase();
  const QString source = contextGroup(from), target = contextGroup(to);
  db.beginGroup(source);
  // These names are already encoded and go into the paths below unchanged; encoding them again
  // would address other groups.
  const QStringList sets = db.childGroups();
  db.endGroup();
  for (const QString& set : sets) {
    for (const QString& key : keys) {
      // Keys are stored as they are: a key holding "/" would address a
      // nested group, so it is not a key of a set.
      if (key.isEmpty() || key.contains(QLatin1Char('/')) || key.contains(QLatin1Char('\\')))
        continue;
      const QString sourceKey = source + QLatin1Char('/') + set + QLatin1Char('/') + key;
      if (db.contains(sourceKey))
        db.setValue(target + QLatin1Char('/') + set + QLatin1Char('/') + key, db.value(sourceKey));
    }
  }
}

QHash<QString, QString> DefaultManager::getValuesForPrimaryDefaultSet() const
{
  return getDefaultSetValues(primaryDefaultSet());
}

QStringList DefaultManager::defaultSets() const
{
  QSettings& db = staticDatabase();
  db.beginGroup(contextGroup(context_));
  QStringList sets;
  for (const QString& g : db.childGroups())
    sets << QUrl::fromPercentEncoding(g.toLatin1());
  db.endGroup();
  return sets;
}

void DefaultManager::removeDefaultSet(const QString& setId)
{
  staticDatabase().remove(contextGroup(context_) + QLatin1Char('/') + contextGroup(setId));
}

} // namespace ui::param::model
