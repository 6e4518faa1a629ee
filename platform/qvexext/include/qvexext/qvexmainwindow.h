#pragma once
// Main-window base of the programs: owns the dock manager, keeps the
// "normal" layout the program returns to, named layouts and perspectives,
// and stores the window state in group "Window States" of the authoring
// program's settings. It starts no timers of its own.

#include "ads/DockManager.h"

#include <QByteArray>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QStringList>

class QSettings;

class QVEXMainWindow : public QMainWindow
{
  Q_OBJECT
public:
  // Perspective names of the dock manager.
  static const QString kPerspectiveRegular; // "regular"
  static const QString kPerspectiveDefault; // "default"
  // The settings group (under "Window States") of the user's named layouts.
  static const QString kPrivateLayouts; // "Private Layouts"

  // Keys inside "Window States".
  static const QString kLayoutKey;          // "Main Window Layout"
  static const QString kFullLayoutKey;      // "Main Window Full Layout"
  static const QString kSavedBuildKey;      // "Main Window Saved Build"
  static const QString kRestoringKey;       // "_RestoringWindowState_"
  static const QString kDefaultGeometryKey; // "Main Window Position"

  explicit QVEXMainWindow(QWidget* parent = nullptr, Qt::WindowFlags flags = {});
  ~QVEXMainWindow() override;

  // Creates the dock manager (the central widget) once; later calls return
  // the same manager.
  ads::CDockManager* createDockManager();
  ads::CDockManager* dockManager() const { return dockManager_; }

  // The arrangement of tool bars and docks (which are open, where, which tab
  // is current) as one blob; the geometry of the window is not part of it.
  QByteArray saveFullState() const;
  // False, and nothing changes, for a blob that is not a full state.
  bool restoreFullState(const QByteArray& state);

  // Geometry and layout into / from "Window States". The first restore
  // keeps the window's arrangement as built as its default layout. When the
  // previous restore never finished (the program died in it), the saved
  // layout is dropped and the default is used.
  virtual void saveWindowState();
  virtual bool restoreWindowState();
  // Forgets the saved layout and returns to the default layout.
  void resetWindowLayout();
  QByteArray defaultLayout() const { return defaultLayout_; }

  // Named layouts and perspectives: read from / written to the settings.
  void loadLayoutsFromSettings();
  // Takes the current arrangement as the normal layout and stores the named
  // layouts and the perspectives.
  void syncLayouts();
  void sendLayoutStats() {}

  // Named layouts of a group (the layout menu).
  QStringList layoutNames(const QString& group = kPrivateLayouts) const;
  void saveLayout(const QString& name, const QString& group = kPrivateLayouts);
  bool applyLayout(const QString& name, const QString& group = kPrivateLayouts);
  void removeLayout(const QString& name, const QString& group = kPrivateLayouts);

  // Whether the program may hide an empty log window on its own (true until
  // the program says otherwise).
  bool canHideLogWindow() const { return canHideLogWindow_; }
  void setCanHideLogWindow(bool can) { canHideLogWindow_ = can; }

  virtual bool isStartPageShown() const;
  virtual void focusCurrentView();

  // The full state the program returns to after a special situation
  // (start page, maximized canvas, full screen).
  QByteArray normalLayout;

signals:
  void layoutsChanged();

protected:
  // The key of the window's geometry inside "Window States": the object
  // name (as QVEXShowMainWindow reads it), "Main Window Position" without one.
  QString geometryKey() const;

private:
  QSettings* openSettings() const;
  void writeLayouts(QSettings& settings) const;

  QPointer<ads::CDockManager> dockManager_;
  QByteArray defaultLayout_;
  bool defaultCaptured_ = false;
  bool canHideLogWindow_ = true;
  QMap<QString, QMap<QString, QByteArray>> layouts_; // group -> name -> full state
};
