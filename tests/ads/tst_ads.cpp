// The docking shim: areas, opening and closing panels as the user does,
// tabs, floating panels and perspectives.

#include "ads/DockManager.h"
#include "seams/seamstest.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using namespace ads;

// Tests that need panels build a Window of their own, so a panel closed or deleted in one test is
// untouched in the next.
class TstAds : public QObject
{
  Q_OBJECT

  struct Window
  {
    // The window owns the manager as its central widget, and the raw pointers only refer to the
    // widgets. They are not reset when a panel is deleted.
    QMainWindow main;
    CDockManager* manager = nullptr;
    CDockWidget* log = nullptr;
    CDockWidget* navigator = nullptr;
    CDockWidget* gallery = nullptr;

    Window()
    {
      main.resize(900, 600);
      manager = new CDockManager(&main);
      manager->setCentralWidget(new QLabel("canvas"));
      // The title is also the name that findDockWidget() looks up.
      log = new CDockWidget("Log");
      log->setWidget(new QLabel("log"));
      navigator = new CDockWidget("Navigator");
      navigator->setWidget(new QLabel("navigator"), CDockWidget::ForceScrollArea);
      gallery = new CDockWidget("Gallery");
      gallery->setWidget(new QLabel("gallery"));
      manager->addDockWidgetTab(BottomDockWidgetArea, log);
      manager->addDockWidgetTab(LeftDockWidgetArea, navigator);
      // Navigator and Gallery share the left area as tabs, and Log is alone at the bottom. The
      // order matters, because the tab added last is the current one.
      manager->addDockWidgetTab(LeftDockWidgetArea, gallery);
      // isVisible() is true only once the window itself is shown.
      main.show();
    }
  };

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void areasMatchQt()
  {
    // The values are fixed as numbers too; all areas together are 1 | 2 | 4 | 8 = 15.
    QCOMPARE(int(LeftDockWidgetArea), int(Qt::LeftDockWidgetArea));
    QCOMPARE(int(LeftDockWidgetArea), 1);
    QCOMPARE(int(RightDockWidgetArea), 2);
    QCOMPARE(int(BottomDockWidgetArea), 8);
    QCOMPARE(int(AllDockAreas), 0xf);
  }

  void managerIsCentralWidgetAndHoldsDocks()
  {
    Window w;
    QCOMPARE(w.main.centralWidget(), w.manager);
    QVERIFY(w.manager->isVisible());
    QVERIFY(w.log->isVisible());
    QCOMPARE(w.manager->dockWidgets().size(), 3);
    QCOMPARE(w.manager->findDockWidget("Navigator"), w.navigator);
    QCOMPARE(w.manager->dockWidgetArea(w.log), BottomDockWidgetArea);
    QCOMPARE(w.log->dockManager(), w.manager);
    // ForceScrollArea wraps the content; widget() still answers the content.
    QVERIFY(qobject_cast<QScrollArea*>(w.navigator->QDockWidget::widget()));
    // The qualified call above reaches QDockWidget's own widget(), which holds the scroll area;
    // this one gives back the label passed to setWidget().
    QCOMPARE(qobject_cast<QLabel*>(w.navigator->widget())->text(), QString("navigator"));
  }

  void toggleViewClosesAndOpens()
  {
    Window w;
    QVERIFY(!w.log->isClosed());
    QSignalSpy toggled(w.log, &CDockWidget::viewToggled);
    w.log->toggleView(false);
    QVERIFY(w.log->isClosed());
    QVERIFY(!w.log->isVisible());
    QVERIFY(!w.log->toggleViewAction()->isChecked());
    w.log->toggleView(false); // no change, no signal
    w.log->toggleView(true);
    QVERIFY(!w.log->isClosed());
    QVERIFY(w.log->isVisible());
    // Three calls but two changes: the second toggleView(false) finds the panel closed already.
    QCOMPARE(toggled.size(), 2);
    QCOMPARE(toggled.at(0).at(0).toBool(), false);
    QCOMPARE(toggled.at(1).at(0).toBool(), true);
  }

  void closedIsNotTheSameAsHiddenWindow()
  {
    Window w;
    // Hiding the window hides its children, yet closed is a state of the panel itself and must not
    // follow.
    w.main.hide();
    QVERIFY(!w.log->isVisible());
    QVERIFY(!w.log->isClosed());
  }

  void toggleActionTriggeredByUser()
  {
    Window w;
    QAction* action = w.log->toggleViewAction();
    QVERIFY(action->isCheckable());
    QCOMPARE(action->text(), QString("Log"));
    // trigger() flips a checkable action as a click does, so checked becomes unchecked and the
    // panel closes.
    action->trigger();
    QVERIFY(w.log->isClosed());
    action->trigger();
    QVERIFY(!w.log->isClosed());

    // A replacement action drives the panel instead.
    auto* own = new QAction("Show Log", &w.main);
    w.log->setToggleViewAction(own);
    QCOMPARE(w.log->toggleViewAction(), own);
    // The new action has to take over the open state. Left unchecked, its first trigger would ask
    // to open the panel instead of closing it.
    QVERIFY(own->isChecked());
    own->trigger();
    QVERIFY(w.log->isClosed());
  }

  void closeButtonRequestsAndCloses()
  {
    Window w;
    QSignalSpy requested(w.log->tabWidget(), &CDockWidgetTab::closeRequested);
    QSignalSpy toggled(w.log, &CDockWidget::viewToggled);
    QVERIFY(w.log->close());
    // One close() gives one request from the tab and one viewToggled from the panel, and the
    // action loses its check mark.
    QCOMPARE(requested.size(), 1);
    QVERIFY(w.log->isClosed());
    QCOMPARE(toggled.size(), 1);
    QVERIFY(!w.log->toggleViewAction()->isChecked());
  }

  void tabsShareAnAreaAndOneIsCurrent()
  {
    Window w;
    QVERIFY(w.manager->tabifiedDockWidgets(w.navigator).contains(w.gallery));
    // The dock added last is current.
    QVERIFY(w.gallery->isCurrentTab());
    QVERIFY(!w.navigator->isCurrentTab());
    w.navigator->setAsCurrentTab();
    QVERIFY(w.navigator->isCurrentTab());
    QVERIFY(!w.gallery->isCurrentTab());
    // raise() must have the same effect as setAsCurrentTab().
    w.gallery->raise();
    QVERIFY(w.gallery->isCurrentTab());
    // A dock alone in its area is its own current tab, unless closed.
    QVERIFY(w.log->isCurrentTab());
    w.log->closeDockWidget();
    QVERIFY(!w.log->isCurrentTab());
  }

  void floatingDock()
  {
    Window w;
    auto* inspector = new CDockWidget("Inspector");
    // The spy is set up before the panel is added, since adding it is what makes it float and
    // sends the signal.
    QSignalSpy topLevel(inspector, &QDockWidget::topLevelChanged);
    w.manager->addDockWidgetFloating(inspector);
    QVERIFY(inspector->isFloating());
    QVERIFY(!inspector->isClosed());
    QCOMPARE(topLevel.size(), 1);
  }

  void perspectivesRoundTrip()
  {
    Window w;
    QSignalSpy listChanged(w.manager, &CDockManager::perspectiveListChanged);
    w.manager->addPerspective("All");
    // "All" was stored with Log open and "Quiet" is stored with it closed, so switching between
    // them must change the panel.
    w.log->toggleView(false);
    w.navigator->setAsCurrentTab();
    w.manager->addPerspective("Quiet");
    QCOMPARE(w.manager->perspectiveNames(), QStringList({"All", "Quiet"}));
    QCOMPARE(listChanged.size(), 2);

    // A new spy leaves out the earlier closing and counts only the change made by
    // openPerspective().
    QSignalSpy toggled(w.log, &CDockWidget::viewToggled);
    QVERIFY(w.manager->openPerspective("All"));
    QVERIFY(!w.log->isClosed());
    QVERIFY(w.log->isVisible());
    QVERIFY(w.log->toggleViewAction()->isChecked());
    QCOMPARE(toggled.size(), 1);
    QVERIFY(w.manager->openPerspective("Quiet"));
    QVERIFY(w.log->isClosed());
    // An unknown name is refused with false.
    QVERIFY(!w.manager->openPerspective("Missing"));

    // Saved and loaded through settings, they open in another window too.
    QSettings settings(platform::seams::Folders::settingsFolder() + "/layout.ini", QSettings::IniFormat);
    w.manager->savePerspectives(settings);
    // Writes the file out before a second QSettings object reads it.
    settings.sync();
    Window other;
    QSettings reread(settings.fileName(), QSettings::IniFormat);
    other.manager->loadPerspectives(reread);
    QCOMPARE(other.manager->perspectiveNames(), QStringList({"All", "Quiet"}));
    // Loading brings only the stored perspectives; the layout stays as it is until one is opened.
    QVERIFY(!other.log->isClosed());
    QVERIFY(other.manager->openPerspective("Quiet"));
    QVERIFY(other.log->isClosed());
    w.manager->removePerspective("Quiet");
    QCOMPARE(w.manager->perspectiveNames(), QStringList({"All"}));
  }

  void deletedDockLeavesManager()
  {
    Window w;
    // Deleted from outside the manager, which has to drop the panel by itself. w.gallery must not
    // be used after this.
    delete w.gallery;
    QCOMPARE(w.manager->dockWidgets().size(), 2);
    QVERIFY(!w.manager->findDockWidget("Gallery"));
  }
};

QTEST_MAIN(TstAds)
#include "tst_ads.moc"
