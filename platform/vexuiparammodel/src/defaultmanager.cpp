#include "ui/param/model/defaultmanager.h"

#include "seams/calls.h"
#include "seams/folders.h"
#include "seams/reset.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <memory>

namespace ui::param::model {

const QString DefaultManager::kVexDefaultSetId = QStringLiteral("VEX_DEFAULT");
const QString DefaultManager::kVexObjDefaultSetId = QStringLiteral("VEX_OBJ_DEFAULT");

namespace {

struct Store {
  QMutex mutex;
  std::unique_ptr<QSettings> settings;
};

Store& store() {
  static Store s;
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

QSettings& DefaultManager::staticDatabase() {
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  if (!s.settings) {
    const QString folder = platform::seams::Folders::settingsFolder();
    QDir().mkpath(folder);
    s.settings = std::make_unique<QSettings>(folder + QStringLiteral("/defaults.ini"), QSettings::IniFormat);
  }
  return *s.settings;
}

void DefaultManager::closeStaticDatabase() {
  platform::seams::Calls::record(QStringLiteral("vexuiparammodel"),
                                 QStringLiteral("DefaultManager::closeStaticDatabase"));
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  if (s.settings) {
    s.settings->sync();
    s.settings.reset();
  }
}

bool DefaultManager::isStaticDatabaseOpen() {
  Store& s = store();
  QMutexLocker lock(&s.mutex);
  return s.settings != nullptr;
}

} // namespace ui::param::model
