#include "qvexext/qvexmainwindow.h"

#include "ads/DockManager.h"
#include "ads/DockWidget.h"
#include "qvexlog/qvexlogmanager.h"
#include "vexuicore/services.h"
#include "vexuicore/settingsmanager.h"

#include <QDataStream>
#include <QIODevice>
#include <QSettings>
#include <memory>

const QString QVEXMainWindow::kPerspectiveRegular = QStringLiteral("regular");
const QString QVEXMainWindow::kPerspectiveDefault = QStringLiteral("default");
const QString QVEXMainWindow::kPrivateLayouts = QStringLiteral("Private Layouts");
const QString QVEXMainWindow::kLayoutKey = QStringLiteral("Main Window Layout");
const QString QVEXMainWindow::kFullLayoutKey = QStringLiteral("Main Window Full Layout");
const QString QVEXMainWindow::kSavedBuildKey = QStringLiteral("Main Window Saved Build");
const QString QVEXMainWindow::kRestoringKey = QStringLiteral("_RestoringWindowState_");
const QString QVEXMainWindow::kDefaultGeometryKey = QStringLiteral("Main Window Position");

namespace {
const QString kGroup = QStringLiteral("Window States");
const QString kPerspectivesGroup = QStringLiteral("Window States/Perspectives");
constexpr quint32 kFullStateMagic = 0x56584d57; // "VXMW"
constexpr quint32 kFullStateVersion = 1;
} // namespace

QVEXMainWindow::QVEXMainWindow(QWidget* parent, Qt::WindowFlags flags) : QMainWindow(parent, flags) {}

QVEXMainWindow::~QVEXMainWindow() = default;

ads::CDockManager* QVEXMainWindow::createDockManager()
{
  if (!dockManager_) {
    dockManager_ = new ads::CDockManager(this);
    dockManager_->setObjectName(QStringLiteral("DockManager"));
  }
  return dockManager_;
}

QSettings* QVEXMainWindow::openSettings() const
{
  return ui::core::SettingsManager::instance()->getDovelSettings();
}

QString QVEXMainWindow::geometryKey() const
{
  return objectName().isEmpty() ? kDefaultGeometryKey : objectName();
}

QByteArray QVEXMainWindow::saveFullState() const
{
  QByteArray blob;
  QDataStream out(&blob, QIODevice::WriteOnly);
  out.setVersion(QDataStream::Qt_6_4);
  QMap<QString, bool> closed;
  QByteArray dockState;
  if (dockManager_) {
    dockState = dockManager_->saveState();
    for (ads::CDockWidget* dock : dockManager_->dockWidgets())
      if (!dock->objectName().isEmpty())
        closed.insert(dock->objectName(), dock->isClosed());
  }
  out << kFullStateMagic << kFullStateVersion << saveState() << dockState << closed;
  return blob;
}

bool QVEXMainWindow::restoreFullState(const QByteArray& state)
{
  QDataStream in(state);
  in.setVersion(QDataStream::Qt_6_4);
  quint32 magic = 0, version = 0;
  QByteArray windowState, dockState;
  QMap<QString, bool> closed;
  in >> magic >> version;
  if (magic != kFullStateMagic || version != kFullStateVersion)
    return false;
  in >> windowState >> dockState >> closed;
  if (in.status() != QDataStream::Ok)
    return false;

  if (!windowState.isEmpty() && !restoreState(windowState))
    return false;
  if (dockManager_ && !dockState.isEmpty()) {
    if (!dockManager_->restoreState(dockState))
      return false;
    // Open and close through the docks so that their closed flags, toggle
    // actions and signals follow; opening a dock makes it the current tab,
    // so the arrangement is applied once more to bring the tabs back.
    bool toggled = false;
    for (ads::CDockWidget* dock : dockManager_->dockWidgets()) {
      const auto it = closed.constFind(dock->objectName());
      const bool shouldClose = it != closed.constEnd() ? *it : dock->isHidden();
      if (dock->isClosed() != shouldClose) {
        dock->toggleView(!shouldClose);
        toggled = true;
      }
    }
    if (toggled)
      dockManager_->restoreState(dockState);
  }
  return true;
}

void QVEXMainWindow::saveWindowState()
{
  std::unique_ptr<QSettings> settings(openSettings());
  settings->beginGroup(kGroup);
  settings->setValue(geometryKey(), saveGeometry());
  // While a special situation hides the docks, the layout to keep is the
  // normal one, not the reduced one on screen.
  const QByteArray layout = isStartPageShown() && !normalLayout.isEmpty() ? normalLayout : saveFullState();
  settings->setValue(kLayoutKey, layout);
  settings->setValue(kSavedBuildKey, ui::core::programBuildNumber());
  settings->endGroup();
  writeLayouts(*settings);
  settings->sync();
}

bool QVEXMainWindow::restoreWindowState()
{
  if (!defaultCaptured_) {
    defaultLayout_ = saveFullState();
    defaultCaptured_ = true;
  }
  std::unique_ptr<QSettings> settings(openSettings());
  settings->beginGroup(kGroup);
  if (settings->value(kRestoringKey, false).toBool()) {
    // The last restore never finished: the saved layout is not trusted again.
    QVEXLogManager::instance()->log(
        QStringLiteral("The saved window layout was dropped: restoring it failed last time."), 1,
        QStringLiteral("qvexext"));
    settings->remove(kLayoutKey);
    settings->remove(kRestoringKey);
    settings->sync();
    restoreFullState(defaultLayout_);
    return false;
  }
  settings->setValue(kRestoringKey, true);
  settings->sync();

  const QByteArray geometry = settings->value(geometryKey()).toByteArray();
  if (!geometry.isEmpty())
    restoreGeometry(geometry);
  const QByteArray layout = settings->value(kLayoutKey).toByteArray();
  bool restored = !layout.isEmpty() && restoreFullState(layout);
  if (!restored)
    restoreFullState(defaultLayout_);

  settings->remove(kRestoringKey);
  settings->endGroup();
  settings->sync();
  return restored;
}

void QVEXMainWindow::resetWindowLayout()
{
  {
    std::unique_ptr<QSettings> settings(openSettings());
    settings->beginGroup(kGroup);
    settings->remove(kLayoutKey);
    settings->remove(kFullLayoutKey);
    settings->endGroup();
    settings->sync();
  }
  normalLayout.clear();
  if (defaultCaptured_)
    restoreFullState(defaultLayout_);
}

void QVEXMainWindow::loadLayoutsFromSettings()
{
  std::unique_ptr<QSettings> settings(openSettings());
  layouts_.clear();
  settings->beginGroup(kGroup);
  for (const QString& group : settings->childGroups()) {
    if (group == QLatin1String("Perspectives"))
      continue;
    const int count = settings->beginReadArray(group);
    for (int i = 0; i < count; ++i) {
      settings->setArrayIndex(i);
      const QString name = settings->value(QStringLiteral("Name")).toString();
      const QByteArray state = settings->value(QStringLiteral("State")).toByteArray();
      if (!name.isEmpty() && !state.isEmpty())
        layouts_[group].insert(name, state);
    }
    settings->endArray();
  }
  settings->endGroup();
  if (dockManager_) {
    settings->beginGroup(kGroup);
    dockManager_->loadPerspectives(*settings);
    settings->endGroup();
  }
  normalLayout = settings->value(kGroup + QLatin1Char('/') + kFullLayoutKey).toByteArray();
  emit layoutsChanged();
}

void QVEXMainWindow::writeLayouts(QSettings& settings) const
{
  settings.beginGroup(kGroup);
  for (auto group = layouts_.constBegin(); group != layouts_.constEnd(); ++group) {
    settings.remove(group.key());
    settings.beginWriteArray(group.key(), int(group->size()));
    int i = 0;
    for (auto it = group->constBegin(); it != group->constEnd(); ++it, ++i) {
      settings.setArrayIndex(i);
      settings.setValue(QStringLiteral("Name"), it.key());
      settings.setValue(QStringLiteral("State"), it.value());
    }
    settings.endArray();
  }
  if (dockManager_) {
    settings.remove(QStringLiteral("Perspectives"));
    dockManager_->savePerspectives(settings);
  }
  if (!normalLayout.isEmpty())
    settings.setValue(kFullLayoutKey, normalLayout);
  settings.endGroup();
}

void QVEXMainWindow::syncLayouts()
{
  normalLayout = saveFullState();
  std::unique_ptr<QSettings> settings(openSettings());
  writeLayouts(*settings);
  settings->sync();
}

QStringList QVEXMainWindow::layoutNames(const QString& group) const { return layouts_.value(group).keys(); }

void QVEXMainWindow::saveLayout(const QString& name, const QString& group)
{
  if (name.isEmpty() || group.isEmpty())
    return;
  layouts_[group].insert(name, saveFullState());
  // Written at once: a layout the user named must survive a crash.
  std::unique_ptr<QSettings> settings(openSettings());
  writeLayouts(*settings);
  settings->sync();
  emit layoutsChanged();
}

bool QVEXMainWindow::applyLayout(const QString& name, const QString& group)
{
  const QByteArray state = layouts_.value(group).value(name);
  return !state.isEmpty() && restoreFullState(state);
}

void QVEXMainWindow::removeLayout(const QString& name, const QString& group)
{
  if (!layouts_.contains(group) || !layouts_[group].remove(name))
    return;
  std::unique_ptr<QSettings> settings(openSettings());
  writeLayouts(*settings);
  settings->sync();
  emit layoutsChanged();
}

bool QVEXMainWindow::isStartPageShown() const { return false; }

void QVEXMainWindow::focusCurrentView()
{
  if (QWidget* central = centralWidget())
    central->setFocus(Qt::OtherFocusReason);
}
