// The document view: tab order of the start page, the main document and the
// custom transformers; canvases kept while a tab is hidden; closing a custom
// transformer tab undoably; wrap-around tab switching; actions reached by
// keys; the start page's buttons and recent files; the open dialog filter.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "filedialogfilter.h"

#include "dovdoc.h"
#include "dovplatform.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexstartpage.h"
#include "seams/dialogscript.h"
#include "seams/seamstest.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList tabTexts(QTabWidget* tabs)
{
  QStringList texts;
  for (int i = 0; i < tabs->count(); ++i)
    texts << tabs->tabText(i);
  return texts;
}

} // namespace

class TestSuperDocView : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void dialogFilter_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("filter");
    QTest::newRow("workspace files")
        << "VEX Dovel Files(*.vxw *.vds *.vxt *.vxwt)|*.vxw *.vds *.vxt *.vxwt|All Files (*)|*"
        << "VEX Dovel Files (*.vxw *.vds *.vxt *.vxwt *.VXW *.VDS *.VXT *.VXWT);;All Files (*)";
    QTest::newRow("one part") << "Only a description"
                              << "";
    QTest::newRow("unpaired last part dropped") << "Text_Files (*.txt)|*.txt|Dangling"
                                                << "Text Files (*.txt *.TXT)";
    QTest::newRow("star dot star and semicolons") << "Any|*.*;*.csv"
                                                  << "Any (* *.csv * *.CSV)";
  }
  void dialogFilter()
  {
    QFETCH(QString, text);
    QFETCH(QString, filter);
    QCOMPARE(dialogFilterFromDescription(text), filter);
  }

  // Start page first, then the main document, then the visible custom
  // transformers in the super document's order, whatever order they open in.
  void tabsFollowTheDocumentOrder()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDocView* view = DovApp::mainWindow()->tabWidget();
    DovSuperDoc* sd = DovApp::activeDocument();
    view->setActiveDocument(sd->primaryDocument());
    view->showStartPage(false);
    QVERIFY(view->hasStartPage());
    QCOMPARE(view->widget(0), static_cast<QWidget*>(view->startPage()));

    DovSubDoc* first = sd->createSubDocument("First");
    DovSubDoc* second = sd->createSubDocument("Second");
    first->setVisible(false);
    second->setVisible(false);
    QCOMPARE(tabTexts(view).mid(1), QStringList({sd->primaryDocument()->title()}));
    second->setVisible(true);
    QCOMPARE(tabTexts(view).mid(1), QStringList({sd->primaryDocument()->title(), "Second"}));
    first->setVisible(true);
    QCOMPARE(tabTexts(view).mid(1), QStringList({sd->primaryDocument()->title(), "First", "Second"}));

    // Hiding and showing again keeps the same canvas.
    DovCanvas* canvas = view->canvasOf(first);
    QVERIFY(canvas);
    first->setVisible(false);
    QCOMPARE(view->indexOf(canvas), -1);
    QCOMPARE(view->canvasOf(first), canvas);
    first->setVisible(true);
    QCOMPARE(view->indexOf(canvas), 2);

    // Next and previous wrap around.
    view->setCurrentIndex(view->count() - 1);
    view->changeToNextTab();
    QCOMPARE(view->currentIndex(), 0);
    view->changeToPreviousTab();
    QCOMPARE(view->currentIndex(), view->count() - 1);
  }

  // Closing a custom transformer's tab is one undoable step; undo brings the
  // tab back, current again because it was current.
  void closingACustomTransformerTabUndoes()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDocView* view = DovApp::mainWindow()->tabWidget();
    DovSuperDoc* sd = DovApp::activeDocument();
    view->setActiveDocument(sd->primaryDocument());
    DovSubDoc* sub = sd->createSubDocument("Inner");
    view->setActiveDocument(sub);
    DovCanvas* canvas = view->canvasOf(sub);
    QCOMPARE(view->currentWidget(), static_cast<QWidget*>(canvas));

    view->closeCurrentTab();
    QCOMPARE(view->indexOf(canvas), -1);
    QVERIFY(!sub->isVisible());
    sd->operationStack->undoLast();
    QVERIFY(view->indexOf(canvas) >= 0);
    QCOMPARE(view->currentWidget(), static_cast<QWidget*>(canvas));

    // The main document's tab never closes by itself.
    DovCanvas* mainCanvas = view->canvasOf(sd->primaryDocument());
    view->closeTab(mainCanvas);
    QVERIFY(view->indexOf(view->canvasOf(sd->primaryDocument())) >= 0);
  }

  // A locked view locks every canvas, and custom transformer tabs do not
  // close while a locked canvas is current.
  void lockedViewLocksItsCanvases()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc* sd = DovApp::activeDocument();
    DovSuperDocView view(false, sd, true, nullptr);
    QVERIFY(!view.hasStartPage());
    view.setActiveDocument(sd->primaryDocument());
    view.applyLockedState();
    QVERIFY(view.currentCanvas()->isLocked());
    QVERIFY(!view.tabsClosable());
  }

  // A key the tab widget does not handle reaches an enabled action of the view.
  void keysTriggerTheViewsActions()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDocView* view = DovApp::mainWindow()->tabWidget();
    auto* action = new QAction("Probe", view);
    action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_J));
    view->addAction(action);
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::keyClick(view, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
    action->setEnabled(false);
    QTest::keyClick(view, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(triggered.count(), 1);
  }

  // Six buttons and one separator without data virtualisation; the first
  // recent file opens the manager's first entry.
  void startPageButtonsAndRecentFiles()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath("recent.vxw");
    QVERIFY(QFile::copy(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "workspaces/sample.vxw", path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::addRecentFile(path);
    DovSuperDocView* view = DovApp::mainWindow()->tabWidget();
    view->reloadStartPage();
    QVEXStartPage* page = view->startPage();
    QVERIFY(page);
    QCOMPARE(page->actionButtons().size(), 6);
    QCOMPARE(page->actionButtons().at(4)->text(), QString("Open\nfrom Computer"));
    QVERIFY(page->recentFileList()->count() >= 1);
    emit page->recentFileSelected(1);
    QTRY_COMPARE(QFileInfo(DovApp::activeDocument()->filePath).canonicalFilePath(),
                 QFileInfo(path).canonicalFilePath());
  }
  // The start page's Compare Workspaces goes through the compare command:
  // while a translation runs it does nothing; otherwise it asks for the
  // workspaces to compare.
  void startPageCompareFollowsTheCompareCommand()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    QVEXStartPage* page = window->tabWidget()->startPage();
    QVERIFY(page);
    QPushButton* compare = nullptr;
    for (QPushButton* button : page->actionButtons())
      if (button->text() == QLatin1String("Compare\nWorkspaces"))
        compare = button;
    QVERIFY(compare);
    window->setTranslationRunning(true);
    const qsizetype asked = platform::seams::DialogScript::records().size();
    QTest::mouseClick(compare, Qt::LeftButton);
    QCOMPARE(platform::seams::DialogScript::records().size(), asked);
    QVERIFY(!window->isCompareActive());
    window->setTranslationRunning(false);
    platform::seams::DialogScript::push("dialog", false);
    QTest::mouseClick(compare, Qt::LeftButton);
    QTRY_VERIFY(platform::seams::DialogScript::records().size() > asked);
    QVERIFY(!window->isCompareActive());
  }
};

QTEST_MAIN(TestSuperDocView)
#include "test_superdocview.moc"
