// Main-window helpers: window and tool-bar layouts kept in the settings,
// perspectives and named layouts, the zoom control, the start page, tab
// hooks, the plain widgets and the free helpers.

#include "ads/DockManager.h"
#include "ads/DockWidget.h"
#include "qvexext/qvexcheckbox.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexdisclosuregroupbox.h"
#include "qvexext/qvexlabel.h"
#include "qvexext/qvexlayoutmenu.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexmainwindow.h"
#include "qvexext/qvexnaturalsortproxymodel.h"
#include "qvexext/qvexrecentfilemanager.h"
#include "qvexext/qvexstartpage.h"
#include "qvexext/qvexstockactions.h"
#include "qvexext/qvextabbar.h"
#include "qvexext/qvextabwidget.h"
#include "qvexext/qvextoolbar.h"
#include "qvexext/qvextoolbarmanager.h"
#include "qvexext/qvextreeviewstaterecorder.h"
#include "qvexext/qvexutils.h"
#include "qvexext/qvexzoomcontrol.h"
#include "qvexext/qvexzoomcontrolaction.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include "ui/param/model/stringvalidator.h"
#include "ui/param/model/validatefields.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <memory>

using platform::seams::DialogScript;

namespace {

// A window as the programs build theirs: a tool bar, a central widget and
// three docks, of which the log starts closed.
class TestWindow : public QVEXMainWindow
{
public:
  // Both names and docks matter to the saved state: the tests look docks up by name, and the
  // setting they read back is "Window States/MainWindow", which ends in the name given here.
  TestWindow()
  {
    setObjectName(QStringLiteral("MainWindow"));
    toolBar = new QVEXToolBar(QStringLiteral("Test Toolbar"), this);
    // QMainWindow identifies tool bars by object name when it saves and restores its state, so the
    // bar needs a name that stays the same from one window to the next.
    toolBar->setObjectName(QStringLiteral("TestToolbar"));
    addToolBar(toolBar);
    ads::CDockManager* manager = createDockManager();
    auto* central = new ads::CDockWidget(QStringLiteral("Canvas"));
    central->setWidget(new QLabel(QStringLiteral("canvas")));
    manager->setCentralWidget(central);
    // The navigator and the gallery go to the same area as tabs, so one can cover the other while
    // both still count as open. The dock name is what dock() searches for and what openDocks()
    // reports.
    for (const auto& [name, area] : {std::pair{QStringLiteral("navigator"), ads::LeftDockWidgetArea},
                                     std::pair{QStringLiteral("gallery"), ads::LeftDockWidgetArea},
                                     std::pair{QStringLiteral("log"), ads::BottomDockWidgetArea}}) {
      auto* dock = new ads::CDockWidget(name, this);
      dock->setWidget(new QLabel(name));
      manager->addDockWidgetTab(area, dock);
    }
    // Closing the log after it has been added gives the arrangement as built: gallery and
    // navigator open, log closed. The window tests compare against this.
    dock(QStringLiteral("log"))->toggleView(false);
  }
  // An unknown name gives a null pointer, and the callers use the result unchecked, so pass one of
  // the three names from the constructor.
  ads::CDockWidget* dock(const QString& name) const { return dockManager()->findDockWidget(name); }
  // Names the docks that are not closed, sorted so that a comparison does not depend on the order
  // in which the manager holds them. isClosed() is asked rather than visibility, because a dock
  // behind another tab, or in a window that was not shown, is still open.
  QStringList openDocks() const
  {
    QStringList open;
    for (ads::CDockWidget* d : dockManager()->dockWidgets())
      if (!d->isClosed())
        open << d->objectName();
    open.sort();
    return open;
  }
  QVEXToolBar* toolBar;
};

// A manager with its actions registered as the main window registers them.
struct ToolBarFixture
{
  // The window is the parent of the bar and the actions, while the manager is a plain member.
  // Declare the window before the fixture, as the tests do, so that the manager goes first on the
  // way out.
  explicit ToolBarFixture(QMainWindow* window) : toolBar(new QVEXToolBar("Bar", window))
  {
    window->addToolBar(toolBar);
    manager.setToolBar(toolBar);
    for (const QString& id :
         QStringList{"FileNew", "FileOpen", "FileSave", "FileRun", "FileRerun", "FileRunFrom", "FileRunTo"}) {
      auto* action = new QAction(id, window);
      // The object name is the identifier that layouts and popup menus use to refer to the action.
      action->setObjectName(id);
      // "FileRerun" does not begin with "FileRun", so it needs its own comparison to land in the
      // "Run" category. FileNew, FileOpen and FileSave go to "File".
      manager.addAction(id.startsWith("FileRun") || id == "FileRerun" ? "Run" : "File", action);
    }
  }
  QVEXToolBar* toolBar;
  QVEXToolBarManager manager;
};

// Supplies a layout for restoreLayout() to fall back on when nothing is stored under the name
// asked for. The empty string in the list stands for a separator.
class DefaultingManager : public QVEXToolBarManager
{
public:
  QStringList defaultToolBarLayout() const override { return {"FileOpen", "", "FileRun"}; }
};

// Writes down each insert and remove hook in the order it arrives, and derives titles from the
// page's object name, so a test can see both when the hooks run and how a title replaces the text
// given to addTab().
class RecordingTabs : public QVEXTabWidget
{
public:
  RecordingTabs() : QVEXTabWidget(false, nullptr) {}
  QString tabTitle(int index) const override
  {
    QWidget* page = widget(index);
    // A null string means there is no title to offer, and the tab then keeps its text. The page is
    // checked first because widget() gives null for an index out of range.
    return page && !page->objectName().isEmpty() ? "Title of " + page->objectName() : QString();
  }
  QStringList hooks;

protected:
  void tabInserted(int index) override
  {
    // The base class does its own work on the insert before the entry is recorded, so leaving this
    // call out would cut off whatever it does for a new tab.
    QVEXTabWidget::tabInserted(index);
    hooks << QStringLiteral("inserted %1").arg(index);
  }
  void tabRemoved(int index) override
  {
    QVEXTabWidget::tabRemoved(index);
    hooks << QStringLiteral("removed %1").arg(index);
  }
};

// Gives the first tab a pure red that is easy to find in a grabbed image. The other tabs answer
// nullopt, which leaves them without a colour of their own.
class ColouredTabBar : public QVEXTabBar
{
public:
  ColouredTabBar() : QVEXTabBar(false, nullptr) {}
  std::optional<QColor> tabColour(int index) const override
  {
    return index == 0 ? std::optional<QColor>(QColor(255, 0, 0)) : std::nullopt;
  }
};

class NonEmptyValidator : public ui::param::model::StringValidator
{
public:
  using StringValidator::StringValidator;

protected:
  bool validateText(const QString& text, QString& message) const override
  {
    // Text made of blanks counts as empty, because it is trimmed before the check. The message is
    // written only on failure, so a caller should not read it after success.
    if (!text.trimmed().isEmpty())
      return true;
    message = "A name is required.";
    return false;
  }
};

// Counts the calls instead of resetting anything, which shows that triggering the action ends up
// in the virtual resetWindows().
class ResetAction : public QVEXResetWindowsAction
{
public:
  using QVEXResetWindowsAction::QVEXResetWindowsAction;
  void resetWindows() override { ++resets; }
  int resets = 0;
};

// The callers take ownership: each puts the result in a unique_ptr, which deletes it at the end of
// the scope.
QSettings* dovelSettings() { return ui::core::SettingsManager::instance()->getDovelSettings(); }

} // namespace

// Qt Test runs each private slot as a test, except init, cleanup and the slots ending in _data.
// Those last ones fill a table, and the test of the same name then runs once for each row.
class TestQvexextWindow : public QObject
{
  Q_OBJECT
private slots:
  // Runs before each test and again before each data row, with cleanup() after it. Several tests
  // expect to find nothing saved when they begin, so settings must not carry over from one test to
  // the next.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void toolBarLayoutRoundTripsThroughSettings_data();
  void toolBarLayoutRoundTripsThroughSettings();
  void toolBarRestoreFallsBackToDefault();
  void toolBarPopupMenuFollowsIdentifiers();
  void toolBarTextSwitchSignalsChangesOnly();

  void windowStateCarriesOverToNextWindow();
  void interruptedRestoreDropsSavedLayout();
  void fullStateRejectsForeignBlobs();
  void perspectivesAndNamedLayoutsPersist();
  void resetWindowsActionFindsItsWindow();

  void zoomControlSteps_data();
  void zoomControlSteps();
  void zoomControlButtonsAndActions();

  void startPageRecentFilesAndButtons();
  void startPageWithoutRecentFiles();

  void tabWidgetHooksAndTitles();
  void tabBarPaintsSubclassColour();

  void plainWidgets();
  void treeStateSurvivesModelReset();
  void inputWidgetsValidateAndStayReadOnly();

  void freeHelpers();
  void uniqueMnemonic_data();
  void uniqueMnemonic();
};

// ---- tool bars -----------------------------------------------------------

void TestQvexextWindow::toolBarLayoutRoundTripsThroughSettings_data()
{
  // "expected" is compared twice, once straight after the layout is set and once after a second
  // manager has restored it. An empty string in either list is a separator.
  QTest::addColumn<QStringList>("layout");
  QTest::addColumn<QStringList>("expected");
  QTest::newRow("plain") << QStringList{"FileNew", "", "FileRun"} << QStringList{"FileNew", "", "FileRun"};
  // The leading separator goes, "Unknown" is dropped and the separators on either side of it
  // become one, and the two trailing ones go. Eight entries shrink to three.
  QTest::newRow("unknown and loose separators")
      << QStringList{"", "FileNew", "", "Unknown", "", "FileSave", "", ""}
      << QStringList{"FileNew", "", "FileSave"};
  // Dropping "Gone" puts two separators side by side, so merging them has to happen after unknown
  // identifiers are taken out, not before.
  QTest::newRow("only unknown between separators")
      << QStringList{"FileNew", "", "Gone", "", "FileOpen"} << QStringList{"FileNew", "", "FileOpen"};
  QTest::newRow("duplicates kept once")
      << QStringList{"FileNew", "FileNew", "FileOpen"} << QStringList{"FileNew", "FileOpen"};
  QTest::newRow("single entry") << QStringList{"FileOpen"} << QStringList{"FileOpen"};
  // An empty layout is a valid thing to save. Restoring it must report success and clear the bar,
  // unlike a name under which nothing was stored.
  QTest::newRow("empty") << QStringList{} << QStringList{};
}

// Sets a layout, checks how it was tidied, saves it, and restores it into a second window whose
// actions are different objects with the same identifiers. This shows that identifiers are stored,
// not pointers.
void TestQvexextWindow::toolBarLayoutRoundTripsThroughSettings()
{
  QFETCH(QStringList, layout);
  QFETCH(QStringList, expected);
  QMainWindow first;
  ToolBarFixture one(&first);
  QSignalSpy changed(&one.manager, &QVEXToolBarManager::toolBarLayoutChanged);
  one.manager.setToolBarLayout(layout);
  QCOMPARE(one.manager.toolBarLayout(), expected);
  // One signal for the whole layout, however many actions were put on the bar and even when the
  // layout is empty.
  QCOMPARE(changed.count(), 1);
  int buttons = 0;
  for (QAction* a : one.toolBar->actions())
    buttons += a->isSeparator() ? 0 : 1;
  // QString() equals an empty string, so the separators are counted and subtracted. For the row
  // "plain" that is 3 - 1 = 2 buttons.
  QCOMPARE(buttons, int(expected.size() - expected.count(QString())));
  one.manager.saveLayout("Toolbar2023Plus");

  // A new program run: new window, new actions, same identifiers.
  QMainWindow second;
  ToolBarFixture two(&second);
  // Starting from a different layout makes sure that restoreLayout() really replaces what is
  // there, rather than finding the right layout already in place.
  two.manager.setToolBarLayout({"FileRunTo"});
  QVERIFY(two.manager.restoreLayout("Toolbar2023Plus"));
  QCOMPARE(two.manager.toolBarLayout(), expected);
}

// With nothing stored, restoreLayout() returns false and still applies the default layout if the
// manager has one. The return value therefore tells where the layout came from, not whether the
// bar was changed.
void TestQvexextWindow::toolBarRestoreFallsBackToDefault()
{
  QMainWindow window;
  auto* bar = new QVEXToolBar("Bar", &window);
  DefaultingManager manager;
  manager.setToolBar(bar);
  for (const QString& id : QStringList{"FileOpen", "FileRun"}) {
    auto* action = new QAction(id, &window);
    action->setObjectName(id);
    manager.addAction("File", action);
  }
  QVERIFY(!manager.restoreLayout("Toolbar2023Plus"));
  QCOMPARE(manager.toolBarLayout(), (QStringList{"FileOpen", "", "FileRun"}));
  QCOMPARE(manager.categories(), QStringList{"File"});
  QCOMPARE(manager.action("FileRun")->objectName(), QString("FileRun"));

  // The base manager has no default: the tool bar stays as it is.
  QVEXToolBarManager base;
  base.setToolBar(bar);
  QVERIFY(!base.restoreLayout("Nothing"));
  // The bar still holds what the first manager put there: two actions and the separator between
  // them.
  QCOMPARE(bar->actions().size(), 3);
}

// A popup menu is described by identifiers, so it can be set up before its action is on the bar.
// It is built for the button once a layout contains that action, and attached again when a later
// layout makes a new button.
void TestQvexextWindow::toolBarPopupMenuFollowsIdentifiers()
{
  QMainWindow window;
  ToolBarFixture fixture(&window);
  // A menu action that was never registered is still found by identifier.
  auto* prompt = new QAction("Prompt and Run", &window);
  prompt->setObjectName("FilePromptAndRun");
  // The text before the separator character names a submenu and the rest is the identifier.
  // Entries with the same prefix share one submenu, so FileRunFrom and FileRunTo end up together
  // under "Run &Selected".
  const QString sub = QString("Run &Selected") + QVEXToolBarManager::kToolbarMenuSeparatorChar;
  fixture.manager.addPopupMenu("FileRun", {"FileRun", "FileRerun", sub + "FileRunFrom", sub + "FileRunTo", "",
                                           "Missing", "FilePromptAndRun"});
  QVERIFY(!fixture.manager.popupMenu("FileRun")); // not on the tool bar yet
  fixture.manager.setToolBarLayout({"FileNew", "FileRun"});

  QMenu* menu = fixture.manager.popupMenu("FileRun");
  QVERIFY(menu);
  auto* button =
      qobject_cast<QToolButton*>(fixture.toolBar->widgetForAction(fixture.manager.action("FileRun")));
  QVERIFY(button);
  QCOMPARE(button->menu(), menu);
  // In this mode the arrow opens the menu while a click on the rest of the button still triggers
  // the action itself.
  QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
  const QList<QAction*> entries = menu->actions();
  // Seven identifiers give five entries: FileRun, FileRerun, one submenu for two of them, the
  // separator and FilePromptAndRun. "Missing" matches no action and is left out.
  QCOMPARE(entries.size(), 5);
  QCOMPARE(entries[0]->objectName(), QString("FileRun"));
  QCOMPARE(entries[1]->objectName(), QString("FileRerun"));
  QVERIFY(entries[2]->menu());
  QCOMPARE(entries[2]->menu()->title(), QString("Run &Selected"));
  QCOMPARE(entries[2]->menu()->actions().size(), 2);
  QCOMPARE(entries[2]->menu()->actions()[1]->objectName(), QString("FileRunTo"));
  QVERIFY(entries[3]->isSeparator());
  QCOMPARE(entries[4], prompt);

  // A new layout gives the new button the same menu.
  fixture.manager.setToolBarLayout({"FileRun", "FileNew"});
  // The button is looked up again because it belongs to the layout. A pointer kept from before
  // setToolBarLayout() must not be used afterwards.
  button = qobject_cast<QToolButton*>(fixture.toolBar->widgetForAction(fixture.manager.action("FileRun")));
  QCOMPARE(button->menu(), fixture.manager.popupMenu("FileRun"));
}

// textVisibilityModified reports real changes: switching off what is already off gives nothing,
// and switching on twice gives one signal.
void TestQvexextWindow::toolBarTextSwitchSignalsChangesOnly()
{
  QVEXToolBar bar("Bar");
  auto* extra = new QAction("Customize Toolbar...", &bar);
  bar.extraActions().append(extra);
  QSignalSpy spy(&bar, &QVEXToolBar::textVisibilityModified);
  QVERIFY(!bar.textVisible());
  bar.toggleTextOff();
  QCOMPARE(spy.count(), 0);
  bar.toggleTextOn();
  bar.toggleTextOn();
  QCOMPARE(spy.count(), 1);
  // takeFirst() also empties the spy, so the count of 1 at the end belongs to the menu's switch
  // alone.
  QCOMPARE(spy.takeFirst().at(0).toBool(), true);
  QVERIFY(bar.isTextVisible());

  // The context menu offers the switch and the extra actions.
  std::unique_ptr<QMenu> menu(bar.createContextMenu());
  QAction* showText = menu->findChild<QAction*>("toolBarShowText");
  QVERIFY(showText && showText->isChecked());
  QVERIFY(menu->actions().contains(extra));
  // The entry is checked, so triggering it unchecks it and turns the text off.
  showText->trigger();
  QVERIFY(!bar.textVisible());
  QCOMPARE(spy.count(), 1);
}

// ---- window state ----------------------------------------------------------

void TestQvexextWindow::windowStateCarriesOverToNextWindow()
{
  const QStringList asBuilt{"gallery", "navigator"};
  {
    TestWindow window;
    QCOMPARE(window.openDocks(), asBuilt);
    // False means that there was nothing to restore, and the window keeps the arrangement it was
    // built with.
    QVERIFY(!window.restoreWindowState()); // nothing saved yet
    window.dock("log")->toggleView(true);
    window.dock("navigator")->toggleView(false);
    window.toolBar->hide();
    window.resize(700, 500);
    window.saveWindowState();
  }
  {
    std::unique_ptr<QSettings> settings(dovelSettings());
    QVERIFY(!settings->value("Window States/MainWindow").toByteArray().isEmpty());
    QCOMPARE(settings->value("Window States/Main Window Saved Build").toInt(), 24627);
  }

  TestWindow next;
  // The spy is attached before the restore, because the log is closed until then. Opening it must
  // give a single signal, not several from passing through states in between.
  QSignalSpy toggled(next.dock("log"), &ads::CDockWidget::viewToggled);
  QVERIFY(next.restoreWindowState());
  QCOMPARE(next.openDocks(), (QStringList{"gallery", "log"}));
  QCOMPARE(toggled.count(), 1);
  // The toggle actions feed menus, so they have to agree with the docks after a restore and not
  // just after a click.
  QVERIFY(next.dock("log")->toggleViewAction()->isChecked());
  QVERIFY(!next.dock("navigator")->toggleViewAction()->isChecked());
  // isHidden() is used because the window was not shown. It tells whether the bar itself was
  // hidden, whereas isVisible() would be false in either case.
  QVERIFY(next.toolBar->isHidden());
  QCOMPARE(next.size(), QSize(700, 500));

  // Reset: back to the arrangement as built, and nothing saved any more.
  next.resetWindowLayout();
  QCOMPARE(next.openDocks(), asBuilt);
  QVERIFY(!next.toolBar->isHidden());
  TestWindow third;
  QVERIFY(!third.restoreWindowState());
  QCOMPARE(third.openDocks(), asBuilt);
}

// A marker in the settings stands for a restore that did not finish. When it is found, the saved
// layout is dropped rather than tried again, so a layout that brings the program down cannot do so
// at every start.
void TestQvexextWindow::interruptedRestoreDropsSavedLayout()
{
  {
    TestWindow window;
    window.restoreWindowState();
    window.dock("gallery")->toggleView(false);
    window.saveWindowState();
  }
  {
    // The program died while restoring last time.
    std::unique_ptr<QSettings> settings(dovelSettings());
    // Written through a settings object of its own that closes at the end of the scope, so the
    // marker is in place before the next window looks for it.
    settings->setValue("Window States/_RestoringWindowState_", true);
  }
  TestWindow window;
  // The gallery was closed in the saved layout, so finding it open below shows that the layout was
  // not applied.
  QVERIFY(!window.restoreWindowState());
  QCOMPARE(window.openDocks(), (QStringList{"gallery", "navigator"}));
  std::unique_ptr<QSettings> settings(dovelSettings());
  QVERIFY(!settings->contains("Window States/_RestoringWindowState_"));
  QVERIFY(!settings->contains("Window States/Main Window Layout"));
  // The next start restores normally again.
  TestWindow next;
  // False here because the layout was dropped along with the marker, so there is nothing left to
  // restore.
  QVERIFY(!next.restoreWindowState());
  QVERIFY(!settings->contains("Window States/_RestoringWindowState_"));
}

// A state that is refused must leave the window alone. The navigator is closed after the good
// state was taken and is still closed after four refusals; restoring the good state then opens it
// again.
void TestQvexextWindow::fullStateRejectsForeignBlobs()
{
  TestWindow window;
  const QByteArray state = window.saveFullState();
  window.dock("navigator")->toggleView(false);
  QVERIFY(!window.restoreFullState(QByteArray()));
  QVERIFY(!window.restoreFullState("not a state"));
  QVERIFY(!window.restoreFullState(window.saveState())); // a bare QMainWindow state
  // The first half still begins like a real state, so looking at the beginning alone is not enough
  // to accept it.
  QVERIFY(!window.restoreFullState(state.left(state.size() / 2)));
  QCOMPARE(window.openDocks(), QStringList{"gallery"});
  QVERIFY(window.restoreFullState(state));
  QCOMPARE(window.openDocks(), (QStringList{"gallery", "navigator"}));
}

// Keeps three arrangements apart. The perspective "regular" has gallery, log and navigator open,
// the named layout "Review" has log and navigator, and the normal layout has gallery and
// navigator. Each must come back in a new window with its own set of docks.
void TestQvexextWindow::perspectivesAndNamedLayoutsPersist()
{
  QCOMPARE(QVEXMainWindow::kPerspectiveRegular, QString("regular"));
  QCOMPARE(QVEXMainWindow::kPerspectiveDefault, QString("default"));
  QCOMPARE(QVEXMainWindow::kPrivateLayouts, QString("Private Layouts"));
  {
    TestWindow window;
    window.loadLayoutsFromSettings();
    window.restoreWindowState();
    // As the maximized canvas does: keep the arrangement, hide every dock,
    // then come back through the perspective.
    window.dock("log")->toggleView(true);
    // Taken after the log was opened and before the docks are hidden, so the perspective holds all
    // three as open.
    window.dockManager()->addPerspective(QVEXMainWindow::kPerspectiveRegular);
    for (ads::CDockWidget* dock : window.dockManager()->dockWidgets())
      dock->toggleView(false);
    QVERIFY(window.openDocks().isEmpty());
    QVERIFY(window.dockManager()->openPerspective(QVEXMainWindow::kPerspectiveRegular));
    QCOMPARE(window.openDocks(), (QStringList{"gallery", "log", "navigator"}));

    // A named layout saved through the layout menu, asked for by name.
    window.dock("gallery")->toggleView(false);
    QVEXLayoutMenu menu(0, &window, QVEXMainWindow::kPrivateLayouts);
    // The answer has to be queued before the action is triggered, since the prompt takes it from
    // the script. The blanks around the name are trimmed, which leaves "Review".
    DialogScript::push("text", QString("  Review  "));
    menu.findChild<QAction*>("saveLayout")->trigger();
    QCOMPARE(window.layoutNames(), QStringList{"Review"});
    QCOMPARE(DialogScript::records().last().kind, QString("text"));
    // A cancelled prompt saves nothing.
    DialogScript::push("text", QString());
    QVERIFY(!menu.saveCurrentLayout());
    QCOMPARE(window.layoutNames(), QStringList{"Review"});

    window.dock("gallery")->toggleView(true);
    window.dock("log")->toggleView(false);
    // Brings normalLayout up to date with the window as it is now and stores the layouts and
    // perspectives, which the next window then loads.
    window.syncLayouts();
    QCOMPARE(window.normalLayout, window.saveFullState());
  }
  TestWindow next;
  next.loadLayoutsFromSettings();
  QCOMPARE(next.layoutNames(), QStringList{"Review"});
  QVERIFY(next.dockManager()->perspectiveNames().contains(QVEXMainWindow::kPerspectiveRegular));
  QVERIFY(!next.normalLayout.isEmpty());
  QVERIFY(next.restoreFullState(next.normalLayout));
  QCOMPARE(next.openDocks(), (QStringList{"gallery", "navigator"}));

  QVEXLayoutMenu menu(0, &next, QStringList{QVEXMainWindow::kPrivateLayouts});
  // Stands in for opening the menu, after which the entries for the saved layouts can be found.
  // Their object names end in the layout's name.
  emit menu.aboutToShow();
  menu.findChild<QAction*>("applyLayout:Review")->trigger();
  QCOMPARE(next.openDocks(), (QStringList{"log", "navigator"}));
  QVERIFY(next.dockManager()->openPerspective(QVEXMainWindow::kPerspectiveRegular));
  QCOMPARE(next.openDocks(), (QStringList{"gallery", "log", "navigator"}));

  // Removing goes to the settings at once.
  emit menu.aboutToShow();
  menu.findChild<QAction*>("removeLayout:Review")->trigger();
  // No syncLayouts() is called after the removal, so an empty list here means that removing wrote
  // to the settings by itself.
  TestWindow third;
  third.loadLayoutsFromSettings();
  QVERIFY(third.layoutNames().isEmpty());
}

// The action is given no window other than its parent, and mainWindow() has to find it from there.
void TestQvexextWindow::resetWindowsActionFindsItsWindow()
{
  TestWindow window;
  auto* action = new ResetAction(&window);
  QCOMPARE(action->mainWindow(), &window);
  action->trigger();
  QCOMPARE(action->resets, 1);
}

// ---- zoom ------------------------------------------------------------------

void TestQvexextWindow::zoomControlSteps_data()
{
  // Each row starts at a value, performs one operation and gives the value and the number of
  // signals that follow. The argument is used by "set" and ignored by the other two.
  QTest::addColumn<int>("start");
  QTest::addColumn<QString>("operation");
  QTest::addColumn<int>("argument");
  QTest::addColumn<int>("expected");
  QTest::addColumn<int>("signalCount");
  QTest::newRow("same value") << 100 << "set" << 100 << 100 << 0;
  QTest::newRow("new value") << 100 << "set" << 137 << 137 << 1;
  QTest::newRow("above range") << 100 << "set" << 1000 << 400 << 1;
  QTest::newRow("below range") << 100 << "set" << -5 << 1 << 1;
  // The new value is clamped before it is compared: 900 becomes 400, which is already the value,
  // so there is no signal.
  QTest::newRow("clamped to same") << 400 << "set" << 900 << 400 << 0;
  QTest::newRow("in from stop") << 100 << "in" << 0 << 150 << 1;
  // Steps go to the next stop in their direction, not by a fixed amount: from 120 the next stop up
  // is 150, and from 12 the next one down is 10.
  QTest::newRow("in between stops") << 120 << "in" << 0 << 150 << 1;
  QTest::newRow("out from stop") << 100 << "out" << 0 << 75 << 1;
  QTest::newRow("out between stops") << 12 << "out" << 0 << 10 << 1;
  QTest::newRow("in at top") << 400 << "in" << 0 << 400 << 0;
  // The first stop is 10, so from 5 there is nothing lower to go to, and zooming out must not jump
  // up to 10.
  QTest::newRow("out below first stop") << 5 << "out" << 0 << 5 << 0;
}

void TestQvexextWindow::zoomControlSteps()
{
  QFETCH(int, start);
  QFETCH(QString, operation);
  QFETCH(int, argument);
  QFETCH(int, expected);
  QFETCH(int, signalCount);
  QVEXZoomControl control;
  QCOMPARE(control.value(), 100);
  QCOMPARE(control.zoomStops(), (QList<int>{10, 25, 50, 75, 100, 150, 200, 300, 400}));
  control.setValue(start);
  // Attached after the starting value is set, so that change is not counted.
  QSignalSpy spy(&control, &QVEXZoomControl::valueChanged);
  if (operation == "set")
    control.setValue(argument);
  else if (operation == "in")
    control.zoomIn();
  else
    control.zoomOut();
  QCOMPARE(control.value(), expected);
  QCOMPARE(spy.count(), signalCount);
  if (signalCount)
    QCOMPARE(spy.first().at(0).toInt(), expected);
  // Checked in the rows without a signal too, since the label must match the value in every case.
  QCOMPARE(control.findChild<QLabel*>("zoomLabel")->text(), QString::number(expected) + "%");
}

void TestQvexextWindow::zoomControlButtonsAndActions()
{
  // Held by pointer so that the control can be destroyed before the actions that refer to it.
  auto control = std::make_unique<QVEXZoomControl>();
  control->show();
  QVERIFY(QTest::qWaitForWindowExposed(control.get()));
  QSignalSpy spy(control.get(), &QVEXZoomControl::valueChanged);
  QTest::mouseClick(control->findChild<QToolButton*>("zoomInButton"), Qt::LeftButton);
  QCOMPARE(control->value(), 150);
  QTest::mouseClick(control->findChild<QToolButton*>("zoomOutButton"), Qt::LeftButton);
  QTest::mouseClick(control->findChild<QToolButton*>("zoomOutButton"), Qt::LeftButton);
  // One step in and two out: 100, 150, 100, 75, with a signal for each.
  QCOMPARE(control->value(), 75);
  QCOMPARE(spy.count(), 3);
  // Dragging the slider reaches the value too.
  control->slider()->setValue(42);
  QCOMPARE(control->value(), 42);
  QCOMPARE(spy.count(), 4);
  // A changed range keeps only the stops inside it.
  control->setZoomStops({5, 400, 10, 5});
  QCOMPARE(control->zoomStops(), (QList<int>{5, 10, 400}));
  control->setRange(10, 200);
  // Of 5, 10 and 400 only 10 lies within 10 to 200. The limits themselves belong to the range.
  QCOMPARE(control->zoomStops(), (QList<int>{10}));
  QCOMPARE(control->maximum(), 200);

  // Puts back the range, the stops and the value, so that the steps below start from 100 with the
  // full list.
  control->setRange(1, 400);
  control->setZoomStops({10, 25, 50, 75, 100, 150, 200, 300, 400});
  control->setValue(100);
  // Declared before the actions so that it is destroyed after them. The actions live on the stack,
  // and a parent that went first would try to delete them.
  QObject owner;
  QVEXZoomControlAction in(control.get(), QVEXAbstractZoomAction::ZoomInStep, &owner);
  QVEXZoomControlAction out(control.get(), QVEXAbstractZoomAction::ZoomOutStep, &owner);
  QVEXZoomControlAction twoHundred(control.get(), QVEXAbstractZoomAction::Zoom200, &owner);
  QCOMPARE(in.objectName(), QString("ZoomIn"));
  QCOMPARE(in.shortcut(), QKeySequence(QKeySequence::ZoomIn));
  in.trigger();
  QCOMPARE(control->value(), 150);
  out.trigger();
  out.trigger();
  QCOMPARE(control->value(), 75);
  twoHundred.trigger();
  QCOMPARE(control->value(), 200);
  // A disabled control is not driven; a destroyed one is forgotten.
  control->setEnabled(false);
  in.trigger();
  QCOMPARE(control->value(), 200);
  control.reset();
  QVERIFY(!in.control());
  // The action outlives the control, and triggering it must then do nothing.
  in.trigger();
}

// ---- start page ------------------------------------------------------------

void TestQvexextWindow::startPageRecentFilesAndButtons()
{
  QVEXRecentFileManager recent(1, "VEX Dovel", "Recent File List/File", "Max Recent Files");
  recent.addRecentFile("/data/a.vxw");
  recent.addRecentFile("/data/b.vxw");
  recent.addRecentFile("/data/c.vxw"); // newest first: c, b, a

  QVEXStartPage page(&recent);
  int created = 0, opened = 0;
  page.addActionButton("&New", QIcon(), [&] { ++created; });
  page.addActionButtonSeparator();
  page.addActionButton("&Open", QIcon(), [&] { ++opened; });
  page.resize(600, 400);
  page.show();
  // The page has to be on screen and laid out, because the clicks below are aimed at item
  // positions.
  QVERIFY(QTest::qWaitForWindowExposed(&page));

  QListWidget* list = page.recentFileList();
  QCOMPARE(list->count(), 3);
  QCOMPARE(list->item(0)->text(), QString("c.vxw"));
  QCOMPARE(list->item(1)->toolTip(), QString("/data/b.vxw"));

  QSignalSpy selected(&page, &QVEXStartPage::recentFileSelected);
  // visualItemRect() is in viewport coordinates, so the click goes to the viewport and not to the
  // list itself.
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
  QCOMPARE(selected.count(), 1);
  const int index = selected.takeFirst().at(0).toInt();
  // The signal carries the manager's index, which starts at 1 here, and not the row: row 1 gives
  // 2. It can be passed to getRecentFile() unchanged.
  QCOMPARE(index, 2);
  QCOMPARE(recent.getRecentFile(index), QString("/data/b.vxw"));

  list->setCurrentRow(2);
  list->setFocus();
  // Return acts on the current row, so row 2 reports index 3 without the mouse.
  QTest::keyClick(list, Qt::Key_Return);
  QCOMPARE(selected.count(), 1);
  QCOMPARE(selected.takeFirst().at(0).toInt(), 3);

  const QList<QPushButton*> buttons = page.actionButtons();
  // The separator between the two buttons is not counted.
  QCOMPARE(buttons.size(), 2);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  QTest::mouseClick(buttons[1], Qt::LeftButton);
  QTest::mouseClick(buttons[0], Qt::LeftButton);
  QCOMPARE(created, 1);
  QCOMPARE(opened, 2);

  QSignalSpy help(&page, &QVEXStartPage::showHelpContent);
  QTest::mouseClick(page.findChild<QPushButton*>("startPageHelp"), Qt::LeftButton);
  QCOMPARE(help.count(), 1);

  // The list follows the manager.
  recent.removeRecentFile("/data/c.vxw");
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->item(0)->text(), QString("b.vxw"));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
  // With c.vxw gone, b.vxw has moved up to row 0, and its index is now 1 instead of 2. An index is
  // good only until the list changes.
  QCOMPARE(selected.takeFirst().at(0).toInt(), 1);
  QCOMPARE(QVEXStartPage::kImageUrlPrefix, QString("data:image/png;base64,"));
}

// The list and the label saying there are no recent files take turns, and the first file added
// swaps them without a call to load(). The page is not shown, so isHidden() is what tells them
// apart.
void TestQvexextWindow::startPageWithoutRecentFiles()
{
  QVEXRecentFileManager recent(1, "VEX Dovel", "Recent File List/File", "Max Recent Files");
  QVEXStartPage page(&recent);
  QVERIFY(page.recentFileList()->isHidden());
  QVERIFY(!page.findChild<QLabel*>("startPageNoRecent")->isHidden());
  recent.addRecentFile("/data/only.vxw");
  QVERIFY(!page.recentFileList()->isHidden());
  QVERIFY(page.findChild<QLabel*>("startPageNoRecent")->isHidden());
  // The page accepts having no manager, and loading then leaves the list empty.
  QVEXStartPage orphan(nullptr);
  orphan.load();
  QCOMPARE(orphan.recentFileList()->count(), 0);
}

// ---- tabs --------------------------------------------------------------------

void TestQvexextWindow::tabWidgetHooksAndTitles()
{
  RecordingTabs tabs;
  QSignalSpy counts(&tabs, &QVEXTabWidget::tabCountChanged);
  auto* start = new QWidget;
  auto* canvas = new QWidget;
  canvas->setObjectName("canvas");
  tabs.addTab(start, "Start");
  tabs.addTab(canvas, "given");
  QCOMPARE(tabs.tabText(0), QString("Start")); // no title answered: kept
  QCOMPARE(tabs.tabText(1), QString("Title of canvas"));
  canvas->setObjectName("renamed");
  // The title comes from the object name, so after a rename the tabs are asked to fetch their
  // titles again.
  tabs.refreshTabTitles();
  QCOMPARE(tabs.tabText(1), QString("Title of renamed"));
  tabs.removeTab(0);
  QCOMPARE(tabs.hooks, (QStringList{"inserted 0", "inserted 1", "removed 0"}));
  // Two inserts and one removal, and the last signal carries the one tab that is left.
  QCOMPARE(counts.count(), 3);
  QCOMPARE(counts.last().at(0).toInt(), 1);
  // removeTab() takes the page out without deleting it. The canvas page is still in the widget and
  // goes with it.
  delete start;
}

// Grabs the bar into an image and reads one pixel in each tab, which checks that the colour is
// really painted and not just answered by tabColour().
void TestQvexextWindow::tabBarPaintsSubclassColour()
{
  ColouredTabBar bar;
  bar.addTab("red tab with text");
  bar.addTab("plain");
  // There is no layout to size the bar, so it takes the size it asks for and both tabs fit in the
  // image.
  bar.resize(bar.sizeHint());
  const QImage image = bar.grab().toImage();
  const QRect red = bar.tabRect(0);
  // Two pixels in from the corner avoids the outer edge of the tab and stays clear of the text.
  QCOMPARE(QColor(image.pixel(red.left() + 2, red.top() + 2)), QColor(255, 0, 0));
  const QRect plain = bar.tabRect(1);
  QVERIFY(QColor(image.pixel(plain.left() + 2, plain.top() + 2)) != QColor(255, 0, 0));
}

// ---- plain widgets -----------------------------------------------------------

void TestQvexextWindow::plainWidgets()
{
  QWidget host;
  auto* label = new QVEXLabel("Title", "Hello", &host);
  auto* check = new QVEXCheckBox("Cache", "Cache features", &host);
  auto* group = new QVEXDisclosureGroupBox("Advanced", &host);
  auto* inner = new QLabel("inside", group);
  host.resize(300, 300);
  label->setGeometry(0, 0, 100, 20);
  check->setGeometry(0, 30, 150, 20);
  group->setGeometry(0, 60, 200, 100);
  host.show();
  QVERIFY(QTest::qWaitForWindowExposed(&host));

  QCOMPARE(label->objectName(), QVEXLabel::kObjectNamePrefix + "Title");
  QCOMPARE(QVEXLabel::kObjectNamePrefix, QString("lbl"));
  QCOMPARE(QString(QVEXLabel::kAffectsAlignmentPropName), QString("vexAffectsAlignment"));
  QSignalSpy clicked(label, &QVEXLabel::clicked);
  QSignalSpy doubled(label, &QVEXLabel::doubleClicked);
  QTest::mouseClick(label, Qt::LeftButton);
  QTest::mouseDClick(label, Qt::LeftButton);
  // The double click adds to doubleClicked and not to clicked, so an owner can tell the two apart.
  QCOMPARE(clicked.count(), 1);
  QCOMPARE(doubled.count(), 1);

  QCOMPARE(check->objectName(), QString("qcbCache"));
  check->setToolTip("Keeps features");
  // The explanation takes the place of the tool tip while the box is disabled. The normal tool tip
  // is kept and comes back when the box is enabled again.
  check->setDisabledExplanation("Needs a reader");
  QCOMPARE(check->toolTip(), QString("Keeps features"));
  check->setEnabled(false);
  QCOMPARE(check->toolTip(), QString("Needs a reader"));
  check->setEnabled(true);
  QCOMPARE(check->toolTip(), QString("Keeps features"));

  QCOMPARE(group->objectName(), QString("Advanced"));
  QVERIFY(group->isOpen());
  QVERIFY(inner->isVisible());
  QSignalSpy toggled(group, &QGroupBox::toggled);
  // Closing the group hides what is inside it, and the change is reported through the ordinary
  // toggled signal of QGroupBox.
  group->setIsOpen(false);
  QVERIFY(!inner->isVisible());
  QCOMPARE(toggled.count(), 1);
  group->setIsOpen(true);
  QVERIFY(inner->isVisible());

  QStandardItemModel model;
  for (const QString& text : QStringList{"item10", "item2", "Item1"})
    model.appendRow(new QStandardItem(text));
  QVEXNaturalSortProxyModel proxy;
  proxy.setSourceModel(&model);
  proxy.sort(0);
  QStringList order;
  for (int row = 0; row < proxy.rowCount(); ++row)
    order << proxy.index(row, 0).data().toString();
  // Digits are compared as numbers and case is ignored, so 2 comes before 10. A plain text
  // comparison would give Item1, item10, item2.
  QCOMPARE(order, (QStringList{"Item1", "item2", "item10"}));
}

// After a model reset the old indexes are useless, so the recorder has to find the items again by
// their texts. The same child names appear under both top items, which makes a match on the text
// alone ambiguous.
void TestQvexextWindow::treeStateSurvivesModelReset()
{
  QStandardItemModel model;
  auto fill = [&model] {
    model.clear();
    for (const QString& top : QStringList{"Readers", "Writers"}) {
      auto* item = new QStandardItem(top);
      for (const QString& child : QStringList{"roads", "rivers"}) {
        auto* leaf = new QStandardItem(child);
        // Gives each child something to open, so that expanding it means something.
        leaf->appendRow(new QStandardItem("attr"));
        item->appendRow(leaf);
      }
      model.appendRow(item);
    }
  };
  fill();
  QTreeView view;
  view.setModel(&model);
  const QModelIndex writers = model.index(1, 0);
  view.expand(writers);
  view.expand(model.index(1, 0, writers));
  view.selectionModel()->select(model.index(0, 0, writers), QItemSelectionModel::Select);
  QVEXTreeViewStateRecorder recorder(&view);
  recorder.save();
  fill(); // new items, same texts
  // Confirms that refilling the model really lost the state, otherwise the checks after restore()
  // would prove nothing.
  QVERIFY(!view.isExpanded(model.index(1, 0)));
  recorder.restore();
  const QModelIndex again = model.index(1, 0);
  QVERIFY(view.isExpanded(again));
  QVERIFY(view.isExpanded(model.index(1, 0, again)));
  QVERIFY(!view.isExpanded(model.index(0, 0)));
  QVERIFY(!view.isExpanded(model.index(0, 0, again)));
  // An exact list: if "roads" under "Readers" were matched as well, there would be two rows.
  QCOMPARE(view.selectionModel()->selectedRows(), QModelIndexList{model.index(0, 0, again)});
}

void TestQvexextWindow::inputWidgetsValidateAndStayReadOnly()
{
  QVEXLineEdit edit("name");
  NonEmptyValidator validator;
  edit.setVEXValidator(&validator);
  // Attaching the validator checks the text at once, so an empty field is invalid before anything
  // is typed.
  QVERIFY(!edit.isValid());
  QCOMPARE(edit.validationMessage(), QString("A name is required."));
  QTest::keyClicks(&edit, "roads");
  QVERIFY(edit.isValid());
  edit.clear();
  QVERIFY(!edit.isValid());

  QVEXComboBox combo("format");
  combo.addItems({"CSV", "JSON", "XML"});
  QSignalSpy changed(&combo, &QVEXComboBox::textOrIndexChanged);
  combo.setReadOnly(true);
  // The key must be ignored while the box is read-only. The single signal counted further down
  // confirms that this press did not report anything.
  QTest::keyClick(&combo, Qt::Key_Down);
  QCOMPARE(combo.currentIndex(), 0);
  combo.setReadOnly(false);
  QTest::keyClick(&combo, Qt::Key_Down);
  QCOMPARE(combo.currentIndex(), 1);
  QCOMPARE(changed.count(), 1);
  QCOMPARE(changed.first().at(0).toString(), QString("JSON"));

  // lineEdit() is null until the box is editable, so this has to come before the keys are sent to
  // it.
  combo.setEditable(true);
  ui::param::model::ValidateFields fields;
  combo.registerValidator(fields);
  QVERIFY(fields.isValid());
  combo.lineEdit()->clear();
  // A blank is not enough to make the field valid, but textOrIndexChanged still passes on the text
  // exactly as typed.
  QTest::keyClicks(combo.lineEdit(), " ");
  QVERIFY(!fields.isValid());
  QCOMPARE(changed.last().at(0).toString(), QString(" "));
}

// ---- free helpers --------------------------------------------------------------

void TestQvexextWindow::freeHelpers()
{
  // The pair \r\n gives one break, not two.
  QCOMPARE(QVEXReplaceNewlines("a\nb\r\nc"), QString("a<br>b<br>c"));
  // With a limit of 2 the third entry is counted in the tail instead of listed, and markup in an
  // entry is escaped so that it shows as text. A list within the limit gets no tail.
  QCOMPARE(QVEXCreateLimitedUnorderedList({"a", "<b>", "c"}, 2),
           QString("<ul><li>a</li><li>&lt;b&gt;</li></ul>…and 1 more"));
  QCOMPARE(QVEXCreateLimitedUnorderedList({"a"}, 5), QString("<ul><li>a</li></ul>"));
  // Just the colour is taken out of the style and the font weight stays. In the second form the
  // font tag that carries the colour goes and its text remains.
  QCOMPARE(QVEXStripLinkColorFromHtml("<a href=\"x\" style=\"color:#ff0000; font-weight:bold\">x</a>"),
           QString("<a href=\"x\" style=\"font-weight:bold\">x</a>"));
  QCOMPARE(QVEXStripLinkColorFromHtml("<a href=\"y\"><font color=\"red\">y</font></a>"),
           QString("<a href=\"y\">y</a>"));
  QVERIFY(QVEXiconToHtmlImgTag(QIcon(), 16, 16).startsWith("<img src=\"data:image/png;base64,"));
  QCOMPARE(QVEXLinuxUtils::lookupGvfsUri(QUrl("smb://host/share")), QString());

  const QKeyEvent ctrlS(QEvent::KeyPress, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(isKeyEventEquiv(&ctrlS, QKeySequence("Ctrl+S")));
  // For a sequence of several key presses, the event is compared with the first one. This call
  // also uses the overload that takes a reference.
  QVERIFY(isKeyEventEquiv(ctrlS, QKeySequence("Ctrl+S, Ctrl+Q")));
  QVERIFY(!isKeyEventEquiv(&ctrlS, QKeySequence("Ctrl+Shift+S")));
  // An empty sequence matches no key, so an action without a shortcut is not set off by accident.
  QVERIFY(!isKeyEventEquiv(&ctrlS, QKeySequence()));

  const QPainterPath octagon = ui::ext::createOctagon(QRectF(0, 0, 80, 40));
  QCOMPARE(octagon.elementCount(), 9);       // eight corners and the closing point
  // A quarter of the shorter side is 10, so the cut runs from (10, 0) to (0, 10). The point (2, 2)
  // lies outside it, and (12, 2) is past its end.
  QVERIFY(!octagon.contains(QPointF(2, 2))); // the cut corner (a quarter of 40)
  QVERIFY(octagon.contains(QPointF(12, 2)));
  QCOMPARE(octagon.boundingRect(), QRectF(0, 0, 80, 40));
  const QPainterPath partial = ui::ext::createPartialRoundedRectangle(
      QRectF(0, 0, 100, 100), 20, ui::ext::TopLeft | ui::ext::BottomRight);
  // The corner's circle has its centre at (20, 20) and a radius of 20. The point (1, 1) is about
  // 27 away, so it is cut off, while the two corners that were not asked for stay square.
  QVERIFY(!partial.contains(QPointF(1, 1)));
  QVERIFY(partial.contains(QPointF(99, 1)));
  QVERIFY(partial.contains(QPointF(1, 99)));
  QVERIFY(!partial.contains(QPointF(99, 99)));
}

void TestQvexextWindow::uniqueMnemonic_data()
{
  QTest::addColumn<QStringList>("existing");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("expected");
  QTest::newRow("first letter free") << QStringList{"&Log"} << "Navigator"
                                     << "&Navigator";
  // N and O are taken by the other entries, so the third letter is marked.
  QTest::newRow("skips used") << QStringList{"&Navigator", "&Overview"} << "Nova"
                              << "No&va";
  QTest::newRow("case-insensitive") << QStringList{"&navigator"} << "Nb"
                                    << "N&b";
  // L is already used by "&Log", yet the text is left alone: a mnemonic that is already there is
  // kept even when it clashes.
  QTest::newRow("keeps own") << QStringList{"&Log"} << "&Lines"
                             << "&Lines";
  // A doubled ampersand is a literal one, so this entry does not use up B, and A is free as well.
  QTest::newRow("escaped ampersand is no mnemonic") << QStringList{"A&&B"} << "Apple"
                                                    << "&Apple";
  // With both letters taken, the text stays without a mnemonic rather than sharing one.
  QTest::newRow("nothing free") << QStringList{"&A", "&B"} << "AB"
                                << "AB";
}

void TestQvexextWindow::uniqueMnemonic()
{
  QFETCH(QStringList, existing);
  QFETCH(QString, text);
  QFETCH(QString, expected);
  QMenu menu;
  for (const QString& t : existing)
    menu.addAction(t);
  // The action is already in the menu when the mnemonic is chosen, so the search meets its own
  // text among the entries.
  QAction* action = menu.addAction(text);
  qvex::assignUniqueMnemonic(action, &menu);
  QCOMPARE(action->text(), expected);
}

// Creates the QApplication that widgets need before the tests run. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestQvexextWindow)
#include "test_qvexext_window.moc"
