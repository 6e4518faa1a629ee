#pragma once
// The dock manager: a widget holding the central widget and the dock widgets
// around it. Perspectives are named layouts (QMainWindow::saveState blobs).

#include "ads/DockWidget.h"
#include "ads/docking.h"

#include <QByteArray>
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QStringList>

class QSettings;

namespace ads {

class CDockManager : public QMainWindow
{
  Q_OBJECT
public:
  // With a QMainWindow as parent the manager becomes its central widget.
  explicit CDockManager(QWidget* parent = nullptr);
  ~CDockManager() override;

  void setCentralWidget(QWidget* widget);

  // Adds the dock to the area; it becomes a tab when the area holds an open
  // dock already.
  void addDockWidgetTab(DockWidgetArea area, CDockWidget* dockWidget);
  // Adds the dock to the area beside the docks there.
  void addDockWidget(DockWidgetArea area, CDockWidget* dockWidget);
  void addDockWidgetFloating(CDockWidget* dockWidget);
  void removeDockWidget(CDockWidget* dockWidget);

  QList<CDockWidget*> dockWidgets() const;
  CDockWidget* findDockWidget(const QString& objectName) const;
  DockWidgetArea dockWidgetArea(CDockWidget* dockWidget) const;

  // Perspectives.
  void addPerspective(const QString& name);
  void removePerspective(const QString& name);
  QStringList perspectiveNames() const;
  bool openPerspective(const QString& name);
  void savePerspectives(QSettings& settings) const;
  void loadPerspectives(QSettings& settings);

signals:
  void perspectiveListChanged();
  void perspectiveOpened(const QString& name);
  void dockWidgetAdded(ads::CDockWidget* dockWidget);

private:
  friend class CDockWidget;
  void adopt(CDockWidget* dockWidget);

  QList<CDockWidget*> docks_;
  QMap<QString, QByteArray> perspectives_;
};

} // namespace ads
