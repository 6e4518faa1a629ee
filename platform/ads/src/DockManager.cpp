#include "ads/DockManager.h"

#include <QSettings>
#include <QTabBar>

namespace ads {

namespace {

// Tabs of docks that share an area show their whole titles; a row longer
// than the area scrolls instead of cutting every title short.
void keepTabTitlesWhole(QMainWindow* window)
{
  for (QTabBar* bar : window->findChildren<QTabBar*>(QString(), Qt::FindDirectChildrenOnly)) {
    bar->setElideMode(Qt::ElideNone);
    bar->setUsesScrollButtons(true);
  }
}

} // namespace

CDockManager::CDockManager(QWidget* parent) : QMainWindow(nullptr)
{
  // QMainWindow always starts as a window of its own; the manager is a plain
  // child widget.
  setWindowFlags(Qt::Widget);
  setDockOptions(AnimatedDocks | AllowNestedDocks | AllowTabbedDocks);
  if (auto* mainWindow = qobject_cast<QMainWindow*>(parent))
    mainWindow->setCentralWidget(this);
  else if (parent)
    setParent(parent);
}

CDockManager::~CDockManager()
{
  for (CDockWidget* dock : std::as_const(docks_))
    dock->setDockManager(nullptr);
}

void CDockManager::setCentralWidget(QWidget* widget) { QMainWindow::setCentralWidget(widget); }

void CDockManager::adopt(CDockWidget* dockWidget)
{
  if (!docks_.contains(dockWidget)) {
    docks_.append(dockWidget);
    dockWidget->setDockManager(this);
    emit dockWidgetAdded(dockWidget);
  }
}

void CDockManager::addDockWidgetTab(DockWidgetArea area, CDockWidget* dockWidget)
{
  // An open dock of the area is the host; without one a closed dock there
  // keeps the place, so that docks opened later share the area's tabs rather
  // than split it (and widen the window) one beside the other.
  CDockWidget* host = nullptr;
  CDockWidget* closedHost = nullptr;
  for (CDockWidget* dock : std::as_const(docks_)) {
    if (dock == dockWidget || dock->isFloating() || dockWidgetArea(dock) != area)
      continue;
    if (!dock->isClosed())
      host = dock;
    else if (!closedHost)
      closedHost = dock;
  }
  if (!host)
    host = closedHost;
  addDockWidget(area, dockWidget);
  if (host) {
    tabifyDockWidget(host, dockWidget);
    dockWidget->setAsCurrentTab();
  }
  keepTabTitlesWhole(this);
}

void CDockManager::addDockWidget(DockWidgetArea area, CDockWidget* dockWidget)
{
  adopt(dockWidget);
  QMainWindow::addDockWidget(Qt::DockWidgetArea(area & AllDockAreas), dockWidget);
  dockWidget->toggleView(true);
}

void CDockManager::addDockWidgetFloating(CDockWidget* dockWidget)
{
  addDockWidget(LeftDockWidgetArea, dockWidget);
  dockWidget->setFloating(true);
}

void CDockManager::removeDockWidget(CDockWidget* dockWidget)
{
  docks_.removeAll(dockWidget);
  dockWidget->setDockManager(nullptr);
  QMainWindow::removeDockWidget(dockWidget);
}

QList<CDockWidget*> CDockManager::dockWidgets() const { return docks_; }

CDockWidget* CDockManager::findDockWidget(const QString& objectName) const
{
  for (CDockWidget* dock : docks_) {
    if (dock->objectName() == objectName)
      return dock;
  }
  return nullptr;
}

DockWidgetArea CDockManager::dockWidgetArea(CDockWidget* dockWidget) const
{
  return DockWidgetArea(int(QMainWindow::dockWidgetArea(dockWidget)));
}

void CDockManager::addPerspective(const QString& name)
{
  perspectives_.insert(name, saveState());
  emit perspectiveListChanged();
}

void CDockManager::removePerspective(const QString& name)
{
  if (perspectives_.remove(name))
    emit perspectiveListChanged();
}

QStringList CDockManager::perspectiveNames() const { return perspectives_.keys(); }

bool CDockManager::openPerspective(const QString& name)
{
  const auto it = perspectives_.constFind(name);
  if (it == perspectives_.constEnd() || !restoreState(*it))
    return false;
  for (CDockWidget* dock : std::as_const(docks_))
    dock->syncClosedState();
  emit perspectiveOpened(name);
  return true;
}

void CDockManager::savePerspectives(QSettings& settings) const
{
  settings.beginWriteArray("Perspectives", int(perspectives_.size()));
  int i = 0;
  for (auto it = perspectives_.constBegin(); it != perspectives_.constEnd(); ++it, ++i) {
    settings.setArrayIndex(i);
    settings.setValue("Name", it.key());
    settings.setValue("State", it.value());
  }
  settings.endArray();
}

void CDockManager::loadPerspectives(QSettings& settings)
{
  perspectives_.clear();
  const int count = settings.beginReadArray("Perspectives");
  for (int i = 0; i < count; ++i) {
    settings.setArrayIndex(i);
    const QString name = settings.value("Name").toString();
    if (!name.isEmpty())
      perspectives_.insert(name, settings.value("State").toByteArray());
  }
  settings.endArray();
  emit perspectiveListChanged();
}

} // namespace ads
