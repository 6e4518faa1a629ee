// Compare mode keeps what the user made: Swap and another comparison ask
// to save the editable side first and a cancelled question keeps it as it
// was, a path that cannot be compared leaves compare mode as it was, the
// read-only side opens the property comparison instead of any editor and
// its navigator moves nothing; and the tool bar's own buttons (filter,
// navigators, help).

#include "comparefixtures.h"
#include "diffmarks.h"
#include "loadwait.h"
#include "sampleprogram.h"

#include "dovcanvasscenecontroller.h"
#include "dovdiffcanvas.h"
#include "dovdiffdocselect.h"
#include "dovdifffilteraction.h"
#include "dovdiffhelpaction.h"
#include "dovdiffhighlight.h"
#include "dovdiffloader.h"
#include "dovdiffmanager.h"
#include "dovdiffnavigatorview.h"
#include "dovdiffopennavigatoraction.h"
#include "dovdiffpropertiesdialog.h"
#include "dovdiffsplitsuperdocview.h"
#include "dovdiffsummaryfilterwidget.h"
#include "dovdiffsummaryview.h"
#include "dovdiffswapworkspacesaction.h"
#include "dovdifftabbar.h"
#include "dovdifftoolbar.h"
#include "dovdiffview.h"
#include "dovdiffworkspaceview.h"
#include "dovgraphicsview.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmainwindow.h"
#include "dovnodes.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovviewactions.h"
#include "dovworkspacedocumentmodel.h"
#include "dovworkspacedocumentview.h"
#include "editpropertiesaction.h"
#include "qvexext/qvexconditionalmap.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexqueryview.h"
#include "qvexext/qvexselectionwidget.h"
#include "qvexext/qvexthemesettings.h"
#include "qvexext/qvexzoomcontrol.h"
#include "qvexlinkeditorview.h"
#include "qvexres/qvexresourcemanager.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "ui/xform/view/editparms.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;
using ui::xform::view::EditParamsRequest;

namespace {
DovDiffManager* manager() { return DovApp::mainWindow()->diffManager(); }

DovDiffView* currentView()
{
  return manager()->tabWidget() ? manager()->tabWidget()->currentView() : nullptr;
}

DovDiffWorkspaceView* workspace() { return currentView() ? currentView()->workspaceView() : nullptr; }

QStringList boxTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    texts << record.texts;
  return texts;
}

DovObject* objectNamed(DovDoc* doc, const QString& name)
{
  for (DovObject* object : doc->getAllObjects())
    if (object->name() == name)
      return object;
  return nullptr;
}

// The Logger of the editable side switched off with Ctrl+E on its canvas,
// as a user does: a real edit, which leaves the side modified.
bool switchLoggerOff()
{
  DovDiffCanvas* canvas = workspace()->leftCanvas();
  if (!waitForLoaded(canvas->sceneController()))
    return false;
  DovObject* logger = objectNamed(canvas->document(), "Logger");
  if (!logger)
    return false;
  canvas->selectObjects({logger->id()});
  canvas->view()->setFocus();
  QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
  QTest::keyClick(canvas->view()->viewport(), Qt::Key_E, Qt::ControlModifier);
  // The edit's re-comparison ends before the test goes on.
  if (complete.isEmpty() && !complete.wait(20000))
    return false;
  return !logger->isEnabled() && manager()->loader().leftSuperDoc()->operationStack->isModified();
}

bool loggerIsOffOnTheLeft()
{
  DovSuperDoc* left = manager()->loader().leftSuperDoc();
  DovObject* logger = left ? objectNamed(left->mainDocument(), "Logger") : nullptr;
  return logger && !logger->isEnabled() && left->operationStack->isModified();
}

QPoint pointOf(DovDiffCanvas* canvas, DovObjectID id);

// A click on the object, then Enter, as a user does it.
void pressEnterOn(DovDiffCanvas* canvas, DovObjectID id)
{
  canvas->scene()->clearSelection();
  canvas->view()->viewport()->setFocus();
  QTest::mouseClick(canvas->view()->viewport(), Qt::LeftButton, {}, pointOf(canvas, id));
  QTest::keyClick(canvas->view()->viewport(), Qt::Key_Return);
}

// The sample with a value mapper whose map holds the given rows (XML
// text: rows joined by "&#10;").
QByteArray sampleWithMapper(const QByteArray& rows)
{
  QByteArray bytes = comparefixtures::sampleBytes();
  const QByteArray mapper =
      "      <TRANSFORMER ID=\"25\" UID=\"64-25\" TYPE=\"AttributeValueMapper\" VERSION=\"1\" "
      "NAME=\"Mapper\" POSITION=\"2600 300\" SIZE=\"-1 -1\" ENABLED=\"true\" COLLAPSED=\"false\" "
      "PARMS_EDITED=\"true\" LAST_PARM_EDIT=\"24000\" EXECUTION_IDX=\"0\" NEXT_CHILD=\"3\">\n"
      "        <XFORM_PARM PARM_NAME=\"XFORMER_NAME\" PARM_VALUE=\"Mapper\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"SOURCE_ATTR\" PARM_VALUE=\"ZONE\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"OUTPUT_ATTR\" PARM_VALUE=\"zone_name\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"VALUE_MAP\" PARM_VALUE=\"" +
      rows +
      "\"/>\n"
      "        <XFORM_PARM PARM_NAME=\"DEFAULT_OUTPUT\" PARM_VALUE=\"\"/>\n"
      "        <PORT ID=\"25.1\" DIR=\"in\" NAME=\"Input\"/>\n"
      "        <PORT ID=\"25.2\" DIR=\"out\" NAME=\"Output\"/>\n"
      "      </TRANSFORMER>\n"
      "    </TRANSFORMERS>";
  const int transformersEnd = bytes.indexOf("    </TRANSFORMERS>");
  bytes.replace(transformersEnd, int(qstrlen("    </TRANSFORMERS>")), mapper);
  bytes.replace("NEXT_ID=\"21\"", "NEXT_ID=\"26\"");
  return bytes;
}

QToolButton* buttonOf(QToolBar* bar, QAction* action)
{
  return qobject_cast<QToolButton*>(bar->widgetForAction(action));
}

// A property comparison dialog answered with Cancel; its title is kept.
void expectPropertyComparison(QStringList& titles)
{
  platform::seams::DialogAnswer answer;
  answer.kind = "dialog";
  answer.callback = [&titles](QObject* dialog) -> QVariant {
    titles << qobject_cast<QWidget*>(dialog)->windowTitle();
    return QDialog::Rejected;
  };
  DialogScript::push(answer);
}

// The point in the view's viewport over an object's item.
QPoint pointOf(DovDiffCanvas* canvas, DovObjectID id)
{
  DovGraphicsItem* item = canvas->sceneController()->itemForObject(id);
  if (!item)
    return {};
  QGraphicsItem* shown = item->topLevelItem() ? static_cast<QGraphicsItem*>(item->topLevelItem()) : item;
  canvas->view()->ensureVisible(shown);
  return canvas->view()->mapFromScene(shown->sceneBoundingRect().center());
}
} // namespace

class TestCompareEdits : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QString m_left;
  QString m_right;

  bool startComparison(DovApp& app, const QByteArray& leftBytes = comparefixtures::sampleBytes(),
                       const QByteArray& rightBytes = comparefixtures::changedBytes())
  {
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return false;
    m_left = comparefixtures::write(QDir(m_dir.path()), "left.vxw", leftBytes);
    m_right = comparefixtures::write(QDir(m_dir.path()), "right.vxw", rightBytes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(m_left, m_right);
    if (complete.isEmpty() && !complete.wait(20000))
      return false;
    DovDiffWorkspaceView* view = workspace();
    if (!view || !view->leftCanvas() || !view->rightCanvas())
      return false;
    if (!QTest::qWaitFor(
            [view] { return view->leftCanvas()->isVisible() && view->rightCanvas()->isVisible(); }))
      return false;
    if (!waitForLoaded(view->leftCanvas()->sceneController()) ||
        !waitForLoaded(view->rightCanvas()->sceneController()))
      return false;
    return manager()->isCompareActive();
  }

  void clickSwap()
  {
    QToolButton* swap = buttonOf(workspace()->findChild<DovDiffToolBar*>("tbarDovDiffHeaderToolBar"),
                                 workspace()->swapAction());
    QVERIFY(swap && swap->isEnabled());
    QSignalSpy triggered(workspace()->swapAction(), &QAction::triggered);
    QTest::mouseClick(swap, Qt::LeftButton);
    QCOMPARE(triggered.size(), 1);
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    // Compare mode logs nothing a user would read as a fault; only the
    // offscreen platform's own notes are let through.
    QTest::failOnWarning(QRegularExpression("^(?!This plugin does not support)"));
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The tool bar's zoom box reads the zoom of the canvas the window works
  // on after each step: the comparison's load, a zoom of the read-only side
  // (which the editable side mirrors), a click on a node with Ctrl+E (whose
  // re-comparison makes the sides anew), a tab switch there and back, and a
  // zoom of the read-only side on the other tab, which starts at 100%.
  void zoomBoxFollowsTheEditableCanvas()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVEXZoomControl* control = window->zoomLevelAction()->zoomControl();
    QVERIFY(control);
    auto* readOut = control->findChild<QLabel*>("zoomLabel");
    auto shows = [&](const char* step) {
      DovCanvas* canvas = window->currentCanvas();
      if (!canvas || canvas != workspace()->leftView()->currentCanvas())
        return QString("%1: the window follows another canvas").arg(step);
      const QString expected = QString::number(canvas->zoomLevel()) + '%';
      if (control->value() != canvas->zoomLevel() || readOut->text() != expected)
        return QString("%1: the box reads %2, the canvas is at %3").arg(step, readOut->text(), expected);
      return QString();
    };
    QString fault = shows("loaded");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QCOMPARE(workspace()->leftCanvas()->zoomLevel(), 70);

    // Three notches out with Control held over the read-only side.
    auto zoomOutReadOnlySide = [&](const char* step) {
      DovDiffCanvas* right = workspace()->rightCanvas();
      const int before = right->zoomLevel();
      const QPointF centre = right->view()->viewport()->rect().center();
      for (int i = 0; i < 3; ++i) {
        QWheelEvent wheel(centre, right->view()->viewport()->mapToGlobal(centre), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(right->view()->viewport(), &wheel);
      }
      if (right->zoomLevel() >= before || workspace()->leftCanvas()->zoomLevel() != right->zoomLevel())
        return QString("%1: the sides are at %2 and %3")
            .arg(step)
            .arg(workspace()->leftCanvas()->zoomLevel())
            .arg(right->zoomLevel());
      return shows(step);
    };
    fault = zoomOutReadOnlySide("read-only side zoomed");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    DovDiffCanvas* left = workspace()->leftCanvas();
    DovObject* logger = objectNamed(left->document(), "Logger");
    QVERIFY(logger);
    left->scene()->clearSelection();
    left->view()->viewport()->setFocus();
    QTest::mouseClick(left->view()->viewport(), Qt::LeftButton, {}, pointOf(left, logger->id()));
    QTRY_COMPARE(left->selectedObjects().size(), 1);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    QTest::keyClick(left->view()->viewport(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(complete.wait(20000));
    QVERIFY(!logger->isEnabled());
    QVERIFY(waitForLoaded(workspace()->leftCanvas()->sceneController()));
    QTest::qWait(50); // what the re-comparison left for the event loop
    fault = shows("node switched off");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));

    DovDiffSuperDocView* tabs = workspace()->leftView();
    for (int index : {1, 0}) {
      QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
      QTRY_COMPARE(tabs->currentIndex(), index);
      QTRY_COMPARE(window->currentCanvas(), tabs->currentCanvas());
      fault = shows(index ? "other tab" : "back to Main");
      QVERIFY2(fault.isEmpty(), qPrintable(fault));
    }
    // The other tab too, from its own 100%.
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QTRY_COMPARE(workspace()->rightView()->currentIndex(), 1);
    QCOMPARE(workspace()->leftCanvas()->zoomLevel(), 100);
    fault = zoomOutReadOnlySide("other tab's read-only side zoomed");
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
  }

  // Swap, clicked as a user does: the edited side is offered for saving
  // first; Cancel swaps nothing, No swaps the sides, a second click swaps
  // them back, and the program goes on each time.
  void swapAsksFirstAndGoesOn()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    // The window's title names the editable side's file, before and after
    // the swap.
    auto titleNames = [](const QString& path) {
      return DovApp::mainWindow()->windowTitle().contains("(" + QFileInfo(path).fileName() + ")");
    };
    QVERIFY2(titleNames(m_left), qPrintable(DovApp::mainWindow()->windowTitle()));
    QVERIFY(switchLoggerOff());
    DovSuperDoc* edited = manager()->loader().leftSuperDoc();

    DialogScript::push("messagebox", QMessageBox::Cancel);
    clickSwap();
    QCoreApplication::processEvents();
    QVERIFY2(boxTexts().join('|').contains("Save changes to"), qPrintable(boxTexts().join('|')));
    QVERIFY(manager()->isCompareActive());
    QCOMPARE(manager()->loader().leftSuperDoc(), edited);
    QVERIFY(loggerIsOffOnTheLeft());
    QCOMPARE(workspace()->leftHeader()->path(), m_left);
    QCOMPARE(workspace()->rightHeader()->path(), m_right);

    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    DialogScript::push("messagebox", QMessageBox::No);
    clickSwap();
    QVERIFY(complete.wait(20000));
    QCOMPARE(manager()->loader().leftPath(), m_right);
    QCOMPARE(manager()->loader().rightPath(), m_left);
    QCOMPARE(workspace()->leftHeader()->path(), m_right);
    QCOMPARE(workspace()->rightHeader()->path(), m_left);
    QCOMPARE(currentView()->summaryView()->totalCount(), 6);
    QVERIFY2(titleNames(m_right), qPrintable(DovApp::mainWindow()->windowTitle()));
    // Nothing edited now: no question the second time.
    QTRY_VERIFY(workspace()->leftCanvas() && workspace()->leftCanvas()->isVisible());
    clickSwap();
    QVERIFY(complete.wait(20000));
    QCOMPARE(manager()->loader().leftPath(), m_left);
    QCOMPARE(manager()->loader().rightPath(), m_right);
    QTRY_VERIFY(workspace()->leftCanvas() && workspace()->leftCanvas()->isVisible());
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    // The left file was never written: No gave the edit up.
    QVERIFY(objectNamed(manager()->loader().leftSuperDoc()->mainDocument(), "Logger")->isEnabled());
  }

  // Another comparison started from the menu while the left side is
  // edited: Cancel at the save question keeps compare mode and the edit;
  // Save writes the edit, then compares the new pair.
  void anotherComparisonAsksFirst_data()
  {
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
    QTest::newRow("save") << int(QMessageBox::Yes);
  }
  void anotherComparisonAsksFirst()
  {
    QFETCH(int, answer);
    DovApp app;
    QVERIFY(startComparison(app));
    QVERIFY(switchLoggerOff());
    DovSuperDoc* edited = manager()->loader().leftSuperDoc();
    const QString other =
        comparefixtures::write(QDir(m_dir.path()), "other.vxw", comparefixtures::changedBytes());
    platform::seams::DialogAnswer pick;
    pick.kind = "dialog";
    pick.callback = [this, other](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<DovDiffDocSelect*>(object);
      if (!dialog)
        return QVariant();
      dialog->setDocs(m_left, other);
      return QDialog::Accepted;
    };
    DialogScript::push(pick);
    DialogScript::push("messagebox", answer);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    QAction* compare = DovApp::mainWindow()->findChild<QAction*>("FileCompare");
    QVERIFY(compare);
    compare->trigger();
    QVERIFY2(boxTexts().join('|').contains("Save changes to"), qPrintable(boxTexts().join('|')));
    if (answer == QMessageBox::Cancel) {
      QTest::qWait(50);
      QVERIFY(complete.isEmpty());
      QVERIFY(manager()->isCompareActive());
      QCOMPARE(manager()->loader().leftSuperDoc(), edited);
      QCOMPARE(manager()->loader().rightPath(), m_right);
      QVERIFY(loggerIsOffOnTheLeft());
      QVERIFY(workspace()->leftCanvas()->isVisible());
      return;
    }
    QVERIFY(complete.wait(20000));
    QCOMPARE(manager()->loader().rightPath(), other);
    // The new comparison fills the window as the first one did: the
    // workspace's own panels stay out of the way.
    for (ads::CDockWidget* dock : DovApp::mainWindow()->dockWindows())
      QVERIFY2(dock->isClosed() || dock->isFloating(), qPrintable(dock->objectName()));
    // Saved before the new comparison read it: the Logger is off there.
    DovObject* logger = objectNamed(manager()->loader().leftSuperDoc()->mainDocument(), "Logger");
    QVERIFY(logger && !logger->isEnabled());
    QFile file(m_left);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() != comparefixtures::sampleBytes());
  }

  // A path typed into a header asks the save question before anything is
  // closed; what cannot be compared is refused with one message naming
  // the file, and compare mode, its edit and its paths stay as they were.
  void headerPathKeepsCompareMode_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("saveAnswer");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("leftHeader");
    QTest::newRow("cancelled") << "fine.vxw" << comparefixtures::changedBytes() << int(QMessageBox::Cancel)
                               << QString() << false;
    // A path that names no file closes nothing: no save question first.
    QTest::newRow("missing") << "gone.vxw" << QByteArray() << 0 << "does not exist" << false;
    QTest::newRow("not a workspace") << "broken.vxw" << QByteArray("not a workspace") << int(QMessageBox::No)
                                     << "broken.vxw" << false;
    const QByteArray whole = comparefixtures::changedBytes();
    QTest::newRow("stops midway") << "half.vxw" << whole.left(whole.size() / 2) << int(QMessageBox::No)
                                  << "half.vxw: The workspace file is damaged" << false;
    QTest::newRow("editable side stops midway")
        << "half.vxw" << whole.left(whole.size() / 2) << int(QMessageBox::No)
        << "half.vxw: The workspace file is damaged" << true;
    QFile vxt(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "/transformers/MyCustom.vxt");
    QVERIFY(vxt.open(QIODevice::ReadOnly));
    QTest::newRow("custom transformer file")
        << "MyCustom.vxt" << vxt.readAll() << int(QMessageBox::No) << "MyCustom.vxt" << false;
  }
  void headerPathKeepsCompareMode()
  {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, saveAnswer);
    QFETCH(QString, reason);
    QFETCH(bool, leftHeader);
    DovApp app;
    QVERIFY(startComparison(app));
    QVERIFY(switchLoggerOff());
    DovSuperDoc* edited = manager()->loader().leftSuperDoc();
    DovDiffView* view = currentView();
    QString path = QDir(m_dir.path()).filePath(name);
    if (!bytes.isEmpty())
      path = comparefixtures::write(QDir(m_dir.path()), name, bytes);
    if (saveAnswer)
      DialogScript::push("messagebox", saveAnswer);
    if (!reason.isEmpty())
      DialogScript::push("messagebox", QMessageBox::Ok);
    QLineEdit* field = (leftHeader ? workspace()->leftHeader() : workspace()->rightHeader())->pathEdit();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, path);
    QTest::keyClick(field, Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(!manager()->isComparing() && DialogScript::pendingAnswers() == 0, 20000);
    QTest::qWait(50);
    QVERIFY(manager()->isCompareActive());
    QCOMPARE(currentView(), view);
    QCOMPARE(manager()->loader().leftSuperDoc(), edited);
    QCOMPARE(manager()->loader().rightPath(), m_right);
    QVERIFY(loggerIsOffOnTheLeft());
    QCOMPARE(workspace()->rightHeader()->path(), m_right);
    QCOMPARE(workspace()->leftHeader()->path(), m_left);
    const QStringList texts = boxTexts();
    QCOMPARE(texts.join('|').contains("Save changes to"), saveAnswer != 0);
    if (!reason.isEmpty()) {
      QCOMPARE(texts.count("Unable to compare workspaces."), 1);
      QVERIFY2(texts.join('|').contains(reason), qPrintable(texts.join('|')));
    }
    // Still working: the changes are marked, an edit compares again.
    QCOMPARE(currentView()->summaryView()->totalCount(), 6);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->recompareNow();
    QVERIFY(complete.wait(20000));
  }

  // On the read-only side Enter and a double click open the property
  // comparison of the object, for a changed and an unchanged one alike,
  // never an editor; the same gestures on a changed object of the editable
  // side open it as well. Nothing of either document changes.
  void readOnlySideOpensPropertyComparison()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffCanvas* right = workspace()->rightCanvas();
    DovDiffCanvas* left = workspace()->leftCanvas();
    QVERIFY(right->isLocked());
    DovDoc* rightDoc = right->document();
    const int rightEntries = manager()->loader().rightSuperDoc()->operationStack->currentIndex();
    const int leftEntries = manager()->loader().leftSuperDoc()->operationStack->currentIndex();
    DovObject* clipper = objectNamed(rightDoc, "Clipper");
    DovObject* logger = objectNamed(rightDoc, "Logger");
    QVERIFY(clipper && logger);
    QVERIFY(right->acceptsObjectInteraction(clipper->id()));
    QVERIFY(!left->acceptsObjectInteraction(objectNamed(left->document(), "Clipper")->id()));
    QVERIFY(left->acceptsObjectInteraction(objectNamed(left->document(), "Logger")->id()));

    QStringList titles;
    // Enter on the selected unchanged Clipper of the read-only side.
    expectPropertyComparison(titles);
    // The keys reach the canvas once the window has the keyboard.
    QTRY_VERIFY(DovApp::mainWindow()->isActiveWindow());
    pressEnterOn(right, clipper->id());
    QCOMPARE(titles, QStringList{"'Clipper' Properties Comparison"});

    // A double click on the changed Logger there.
    expectPropertyComparison(titles);
    // A double click: press and release, then the second press.
    const QPoint at = pointOf(right, logger->id());
    QTest::mouseClick(right->view()->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(right->view()->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(titles.value(1), QString("'Logger' Properties Comparison"));

    // Enter on a selected connection of the read-only side: not its style
    // editor.
    DovObject* link = nullptr;
    for (DovObject* object : rightDoc->getAllObjects())
      if (object->objectType() == DovObjProps::FeatureLink) {
        link = object;
        break;
      }
    QVERIFY(link);
    expectPropertyComparison(titles);
    right->scene()->clearSelection();
    right->selectObjects({link->id()});
    right->view()->viewport()->setFocus();
    QTest::keyClick(right->view()->viewport(), Qt::Key_Return);
    QCOMPARE(titles.size(), 3);
    QVERIFY2(titles.last().endsWith("Properties Comparison"), qPrintable(titles.last()));

    // The changed Logger of the editable side, by Enter.
    expectPropertyComparison(titles);
    pressEnterOn(left, objectNamed(left->document(), "Logger")->id());
    QCOMPARE(titles.value(3), QString("'Logger' Properties Comparison"));

    QCOMPARE(manager()->loader().rightSuperDoc()->operationStack->currentIndex(), rightEntries);
    QCOMPARE(manager()->loader().leftSuperDoc()->operationStack->currentIndex(), leftEntries);
    QVERIFY(!manager()->loader().rightSuperDoc()->operationStack->isModified());
  }

  // The menu of an object of the read-only side, opened with a right
  // click: its properties entry is there, enabled, and opens the property
  // comparison; nothing on that side changes.
  void readOnlySideMenuOpensPropertyComparison()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffCanvas* right = workspace()->rightCanvas();
    QVERIFY(right->isLocked());
    DovObject* clipper = objectNamed(right->document(), "Clipper");
    QVERIFY(clipper);
    QStringList titles;
    expectPropertyComparison(titles);
    QStringList entries;
    bool propertiesEnabled = false;
    // The menu runs its own loop: it is read and used from inside it.
    QTimer::singleShot(0, this, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu)
        return;
      QAction* properties = nullptr;
      for (QAction* entry : menu->actions()) {
        if (!entry->isSeparator() && entry->isVisible())
          entries << entry->text();
        if (qobject_cast<EditPropertiesAction*>(entry))
          properties = entry;
      }
      propertiesEnabled = properties && properties->isEnabled();
      menu->close();
      if (properties)
        properties->trigger();
    });
    const QPoint at = pointOf(right, clipper->id());
    QWidget* viewport = right->view()->viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &event);
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    QVERIFY2(propertiesEnabled, qPrintable(entries.join('|')));
    QCOMPARE(titles, QStringList{"'Clipper' Properties Comparison"});
    QVERIFY(!manager()->loader().rightSuperDoc()->operationStack->isModified());
  }

  // Through the canvas: Enter on the changed Logger of the editable side
  // opens its property comparison; Edit... there runs the Logger's editor
  // over the still open dialog, compares nothing again before the dialog
  // closes, and the comparison that follows opens the same property
  // comparison again, showing the new value. An editor left without a
  // change keeps the dialog open and compares nothing.
  void editFromCanvasPropertyComparisonReopens()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffCanvas* left = workspace()->leftCanvas();
    DovObject* logger = objectNamed(left->document(), "Logger");
    QVERIFY(logger);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);

    // First Edit... cancelled in the editor, then Edit... set for real.
    bool dialogOpenDuringEdit = false;
    int comparisonsDuringEdit = -1;
    bool openAfterCancel = false;
    DialogAnswer comparison;
    comparison.kind = "dialog";
    comparison.callback = [&](QObject* dialog) -> QVariant {
      auto* edit = dialog->findChild<QPushButton*>("LeftEditProps");
      if (!edit)
        return QDialog::Rejected;
      edit->click();
      openAfterCancel = qobject_cast<QDialog*>(dialog)->result() == 0 && !manager()->isComparing();
      edit->click();
      comparisonsDuringEdit = int(complete.size()) + (manager()->isComparing() ? 1 : 0);
      return qobject_cast<QDialog*>(dialog)->result();
    };
    DialogScript::push(comparison);
    DialogAnswer cancelled;
    cancelled.kind = "editparms";
    cancelled.callback = [](QObject*) -> QVariant { return 1; };
    DialogScript::push(cancelled);
    DialogAnswer editor;
    editor.kind = "editparms";
    editor.callback = [&](QObject* dialog) -> QVariant {
      dialogOpenDuringEdit = currentView()->summaryView()->findChild<DovDiffPropertiesDialog*>() != nullptr;
      auto* request = qobject_cast<EditParamsRequest*>(dialog);
      if (!request)
        return 1;
      request->input->current->setParameterValue("LOG_PREFIX", "outside");
      return 0;
    };
    DialogScript::push(editor);
    QString reopenedTitle;
    QStringList values;
    DialogAnswer reopened;
    reopened.kind = "dialog";
    reopened.callback = [&](QObject* dialog) -> QVariant {
      reopenedTitle = qobject_cast<QWidget*>(dialog)->windowTitle();
      for (QVEXQueryView* form : dialog->findChildren<QVEXQueryView*>())
        if (QVEXParameter* prefix = form->parameterNamed("LOG_PREFIX"))
          values << prefix->value();
      return QDialog::Rejected;
    };
    DialogScript::push(reopened);

    QTRY_VERIFY(DovApp::mainWindow()->isActiveWindow());
    pressEnterOn(left, logger->id());
    QVERIFY(complete.wait(20000));
    QTRY_COMPARE(reopenedTitle, QString("'Logger' Properties Comparison"));
    QVERIFY(openAfterCancel);
    QVERIFY(dialogOpenDuringEdit);
    QCOMPARE(comparisonsDuringEdit, 0);
    QVERIFY2(values.contains("outside"), qPrintable(values.join('|')));
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    // One comparison for the one edit, which is one entry of the history.
    QCOMPARE(complete.size(), 1);
    QCOMPARE(dynamic_cast<DovTransformerNode*>(
                 objectNamed(manager()->loader().leftSuperDoc()->mainDocument(), "Logger"))
                 ->parameterValue("LOG_PREFIX", 0),
             QString("outside"));
    QCOMPARE(currentView()->summaryView()->totalCount(), 5);
  }

  // A value mapper whose map differs between the sides: Enter on it on the
  // read-only canvas opens its property comparison, where both sides show
  // the conditional map with the differing cell in the modified colour and
  // the row only the right side has in the added colour, painted so.
  void propertyComparisonPaintsTheDifferingMapCells()
  {
    DovApp app;
    QVERIFY(startComparison(app, sampleWithMapper("A Alpha&#10;B Beta"),
                            sampleWithMapper("A Alpha&#10;B Bravo&#10;C Charlie")));
    DovDiffCanvas* right = workspace()->rightCanvas();
    DovObject* mapper = objectNamed(right->document(), "Mapper");
    QVERIFY(mapper);
    QStringList beforeMarks, afterMarks;
    QList<QStringList> afterRows;
    QColor painted;
    DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QWidget*>(object);
      dialog->resize(1000, 560);
      dialog->show();
      if (!QTest::qWaitForWindowExposed(dialog))
        return QDialog::Rejected;
      auto* before = dialog->findChild<QWidget*>("beforeDiffPropView");
      auto* after = dialog->findChild<QWidget*>("afterDiffPropView");
      auto* mapBefore = before ? before->findChild<QVEXConditionalMap*>("VALUE_MAP") : nullptr;
      auto* mapAfter = after ? after->findChild<QVEXConditionalMap*>("VALUE_MAP") : nullptr;
      if (!mapBefore || !mapAfter)
        return QDialog::Rejected;
      beforeMarks = marksOf(mapBefore->tableModel());
      afterMarks = marksOf(mapAfter->tableModel());
      afterRows = mapAfter->rows();
      QTableView* cells = mapAfter->view();
      const QRect added = cells->visualRect(cells->model()->index(2, 1));
      const QImage picture = cells->viewport()->grab().toImage();
      painted =
          picture.pixelColor(QPoint(added.right() - 4, added.center().y()) * picture.devicePixelRatio());
      const QString folder = qEnvironmentVariable("VEX_DIFFSUMMARY_SHOTS");
      if (!folder.isEmpty())
        dialog->grab().save(folder + "/conditionalmap.png");
      return QDialog::Rejected;
    };
    DialogScript::push(answer);
    QTRY_VERIFY(DovApp::mainWindow()->isActiveWindow());
    pressEnterOn(right, mapper->id());
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(afterRows, (QList<QStringList>{{"A", "Alpha"}, {"B", "Bravo"}, {"C", "Charlie"}}));
    QCOMPARE(beforeMarks, QStringList{"1,1:m"});
    QCOMPARE(afterMarks, (QStringList{"1,1:m", "2,0:a", "2,1:a"}));
    QCOMPARE(painted.rgb(), diffAddedColour().rgb());
  }

  // A custom transformer only one side has: its tab wears the added colour
  // on the right, the deleted one on the left, the main tabs the modified
  // one; shown on its side, the other side shows the placeholder with its
  // text and help link, which goes once another tab there is current.
  void oneSidedCustomTransformerShowsThePlaceholder_data()
  {
    QTest::addColumn<bool>("onTheLeft");
    QTest::newRow("only on the right") << false;
    QTest::newRow("only on the left") << true;
  }
  void oneSidedCustomTransformerShowsThePlaceholder()
  {
    QFETCH(bool, onTheLeft);
    DovApp app;
    openSampleCopy(app, m_dir);
    QByteArray bytes = comparefixtures::changedBytes();
    const int start = bytes.indexOf("    <SUBDOCUMENT TITLE=\"ZoneFilter\"");
    const int end = bytes.indexOf("    </SUBDOCUMENT>") + int(qstrlen("    </SUBDOCUMENT>\n"));
    QVERIFY(start > 0 && end > start);
    QByteArray extra = bytes.mid(start, end - start);
    extra.replace("ZoneFilter", "OnlyHere");
    for (const char* id : {"15", "16", "17", "18", "19"})
      extra.replace(QByteArray("ID=\"") + id, QByteArray("ID=\"9") + id)
          .replace(QByteArray("-") + id + "\"", QByteArray("-9") + id + "\"")
          .replace(QByteArray("_NODE=\"") + id + "\"", QByteArray("_NODE=\"9") + id + "\"");
    bytes.insert(end, extra);
    const QDir dir(m_dir.path());
    m_left = comparefixtures::write(dir, "left.vxw", onTheLeft ? bytes : comparefixtures::sampleBytes());
    m_right = comparefixtures::write(dir, "more.vxw", onTheLeft ? comparefixtures::sampleBytes() : bytes);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(m_left, m_right);
    QVERIFY(complete.wait(20000));
    DovDiffSuperDocView* own = onTheLeft ? workspace()->leftView() : workspace()->rightView();
    DovDiffSuperDocView* other = onTheLeft ? workspace()->rightView() : workspace()->leftView();
    auto* ownBar = qobject_cast<DovDiffTabBar*>(own->tabBar());
    QVERIFY(ownBar);
    const QVEXThemeSettings* theme = QVEXThemeSettings::instance();
    int only = -1;
    for (int i = 0; i < own->count(); ++i)
      if (own->tabText(i) == "OnlyHere")
        only = i;
    QVERIFY(only > 0);
    const QColor kind = (onTheLeft ? theme->diffDeletedTabColour() : theme->diffAddedTabColour()).toQColor();
    QCOMPARE(ownBar->tabColour(only), std::optional<QColor>(kind));
    QCOMPARE(ownBar->tabTextColour(only), std::optional<QColor>(theme->diffCardTextColour().toQColor()));
    QCOMPARE(ownBar->tabColour(0), std::optional<QColor>(theme->diffModifiedTabColour().toQColor()));
    QCOMPARE(ownBar->tabTextColour(0), std::optional<QColor>(theme->diffCardTextColour().toQColor()));
    // The custom transformer both sides hold unchanged keeps the normal colours.
    for (int i = 1; i < own->count(); ++i)
      if (own->tabText(i) == "ZoneFilter")
        QCOMPARE(ownBar->tabColour(i), std::nullopt);

    // The user picks the custom transformer's tab.
    QTRY_VERIFY(workspace()->leftNavigator() && workspace()->rightNavigator());
    QTest::mouseClick(ownBar, Qt::LeftButton, {}, ownBar->tabRect(only).center());
    QTRY_VERIFY(other->blankCanvasIndex() > 0);
    QCOMPARE(other->currentIndex(), other->blankCanvasIndex());
    QCOMPARE(other->tabText(other->blankCanvasIndex()), QString("blank"));
    auto* text = other->currentWidget()->findChild<QLabel*>("BlankCanvasTextLabel");
    QVERIFY(text);
    QVERIFY(text->text().contains("There is no corresponding custom transformer"));
    QVERIFY(text->text().contains("Help</a>"));
    QVERIFY(!other->currentCanvas());
    // The placeholder's side gives its navigator's room to it.
    QSplitter* otherColumn = onTheLeft ? workspace()->rightSplitter() : workspace()->leftSplitter();
    QSplitter* ownColumn = onTheLeft ? workspace()->leftSplitter() : workspace()->rightSplitter();
    QTRY_COMPARE(otherColumn->sizes().value(0), 0);
    QVERIFY(ownColumn->sizes().value(0) > 0);
    // Back to the main tab on the other side: the placeholder goes.
    QTest::mouseClick(other->tabBar(), Qt::LeftButton, {}, other->tabBar()->tabRect(0).center());
    QTRY_COMPARE(other->blankCanvasIndex(), -1);
    for (int i = 0; i < other->count(); ++i)
      QVERIFY(other->tabText(i) != "blank");
    QTRY_VERIFY(otherColumn->sizes().value(0) > 0);
  }

  // The split page: the headers name their sides whatever the read-only
  // flag; a drag of one side's divider moves the other's to the same
  // place, and both remember it.
  void splitPageKeepsTheNavigatorPanesInStep()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    QTRY_VERIFY(workspace()->leftNavigator() && workspace()->rightNavigator());
    DovDiffSplitSuperDocView* split = workspace()->splitView();
    QVERIFY(split);
    QCOMPARE(split->objectName(), QString("VEX_DIFF_SPLIT_VIEW"));
    QCOMPARE(split->parentWidget()->parentWidget(), workspace());
    QCOMPARE(split->leftView()->tabBar()->objectName(), QString("beforeTabBar"));
    QCOMPARE(split->rightView()->tabBar()->objectName(), QString("afterTabBar"));
    QCOMPARE(split->leftNavigator()->objectName(), QString("beforeNavigator"));
    QCOMPARE(split->rightNavigator()->objectName(), QString("afterNavigator"));
    QCOMPARE(split->leftSplitter().navigatorState, 1);
    QCOMPARE(split->rightSplitter().navigatorState, 1);
    QVERIFY(split->leftSplitter().savedSizes.isEmpty());
    QSplitter* left = split->leftSplitter().splitter;
    QSplitter* right = split->rightSplitter().splitter;
    // A drag is the user's, on laid-out sides: on a loaded machine the
    // right side may not have its width yet when the test gets here.
    QTRY_VERIFY(left->width() > 0 && qAbs(right->width() - left->width()) <= 1);
    const int before = left->sizes().value(0);
    QSplitterHandle* handle = left->handle(1);
    const QPoint grip = handle->rect().center();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(40, 0));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(40, 0));
    QTRY_VERIFY(left->sizes().value(0) > before);
    QCOMPARE(right->sizes().value(0), left->sizes().value(0));
    QCOMPARE(split->leftSplitter().savedSizes, left->sizes());
    QCOMPARE(split->rightSplitter().savedSizes, left->sizes());
    // Either header's new path asks for the pair, the left path first.
    QSignalSpy asked(split, &DovDiffSplitSuperDocView::comparisonDocsChanged);
    emit split->rightHeader()->docPathChanged();
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.first().value(0).toString(), split->leftHeader()->path());
    QCOMPARE(asked.first().value(1).toString(), split->rightHeader()->path());
  }

  // Navigators the user hid stay hidden when Swap makes the sides anew,
  // and shown ones stay shown.
  void hiddenNavigatorsStayHiddenThroughSwap()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    QTRY_VERIFY(workspace()->leftNavigator() && workspace()->rightNavigator());
    QTest::mouseClick(buttonOf(workspace()->canvasToolBar(), workspace()->navigatorAction()), Qt::LeftButton);
    QVERIFY(!workspace()->navigatorAction()->isChecked());
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    clickSwap();
    QVERIFY(complete.wait(20000));
    QCOMPARE(manager()->loader().leftPath(), m_right);
    QTRY_VERIFY(workspace()->leftNavigator() && workspace()->rightNavigator());
    QVERIFY(!workspace()->navigatorAction()->isChecked());
    QVERIFY(workspace()->leftNavigator()->isHidden() && workspace()->rightNavigator()->isHidden());

    QTest::mouseClick(buttonOf(workspace()->canvasToolBar(), workspace()->navigatorAction()), Qt::LeftButton);
    QVERIFY(workspace()->leftNavigator()->isVisible() && workspace()->rightNavigator()->isVisible());
    QTRY_VERIFY(workspace()->leftCanvas() && workspace()->leftCanvas()->isVisible());
    clickSwap();
    QVERIFY(complete.wait(20000));
    QCOMPARE(manager()->loader().leftPath(), m_left);
    QTRY_VERIFY(workspace()->leftNavigator() && workspace()->rightNavigator());
    QVERIFY(workspace()->navigatorAction()->isChecked());
    QTRY_VERIFY(workspace()->leftNavigator()->isVisible() && workspace()->rightNavigator()->isVisible());
  }

  // The zones connection switched off on the right and drawn there thick,
  // dashed and red: Enter on it on the read-only side opens its property
  // comparison with both styles, each colour shown in its own colour
  // although the fields are read-only, the width and line type with the
  // theme's line pictures, and the three differing fields marked.
  void changedConnectionComparesBothStyles()
  {
    QByteArray styled = comparefixtures::sampleBytes();
    const QByteArray plain = "TARGET_PORT_DESC=\"in:Clipper\" ENABLED=\"true\" HIDDEN=\"false\"";
    QVERIFY(styled.contains(plain));
    styled.replace(plain, "TARGET_PORT_DESC=\"in:Clipper\" ENABLED=\"false\" HIDDEN=\"false\" "
                          "COLOUR=\"200,30,40,255\" PEN_WIDTH=\"6\" PEN_STYLE=\"2\"");
    DovApp app;
    QVERIFY(startComparison(app, comparefixtures::sampleBytes(), styled));
    DovDiffCanvas* right = workspace()->rightCanvas();
    DovFeatLink* link = nullptr;
    for (DovFeatLink* candidate : right->document()->featureLinks())
      if (candidate->persistentKeyText() == "256-9")
        link = candidate;
    QVERIFY(link);

    QStringList problems;
    int editors = 0;
    DialogAnswer comparison;
    comparison.kind = "dialog";
    comparison.callback = [&](QObject* dialog) -> QVariant {
      const QColor mark = diffModifiedColour();
      const QString themeImages =
          QVEXThemeSettings::instance()->findImageFile("line_dashed.png", QVEXThemeSettings::RasterFile);
      for (auto* editor : dialog->findChildren<QVEXLinkEditorView*>()) {
        ++editors;
        const bool after = editors == 2;
        const QColor shown = after ? QColor(200, 30, 40) : QColor(0, 0, 0);
        auto* colour = editor->parameterNamed("COLOUR")->findChild<QPushButton*>();
        if (!colour) {
          problems << "no colour button";
          continue;
        }
        const QImage swatch = colour->icon().pixmap(28, 14, QIcon::Disabled).toImage();
        if (colour->isEnabled() || swatch.pixelColor(14, 7) != shown)
          problems << QString("swatch %1 instead of %2").arg(swatch.pixelColor(14, 7).name(), shown.name());
        for (const char* name : {"COLOUR", "PEN_WIDTH", "PEN_STYLE"})
          if (editor->parameterNamed(name)->styledValue() != mark)
            problems << QString("%1 not marked").arg(name);
        auto* lineType = editor->parameterNamed("PEN_STYLE")->findChild<QComboBox*>();
        const int dashed = lineType ? lineType->findData("DashLine") : -1;
        if (dashed < 0) {
          problems << "no Dashed entry";
          continue;
        }
        const QImage picture(themeImages);
        const QImage drawn = lineType->itemIcon(dashed).pixmap(picture.size()).toImage();
        if (picture.isNull() || lineType->iconSize() != picture.size() ||
            drawn.convertToFormat(QImage::Format_ARGB32) != picture.convertToFormat(QImage::Format_ARGB32))
          problems << "the Dashed entry is not the theme's line picture";
        const QString width = editor->parameterNamed("PEN_WIDTH")->value();
        if (width != (after ? "Thick" : "Normal"))
          problems << "width " + width;
      }
      return QDialog::Rejected;
    };
    DialogScript::push(comparison);
    QTRY_VERIFY(DovApp::mainWindow()->isActiveWindow());
    right->scene()->clearSelection();
    right->selectObjects({link->id()});
    right->view()->viewport()->setFocus();
    QTest::keyClick(right->view()->viewport(), Qt::Key_Return);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(editors, 2);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(", ")));
  }

  // The read-only side's navigator takes no drop: its datasets stay in
  // their order; Enter on a row there opens no editor.
  void readOnlyNavigatorMovesNothing()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    DovDiffNavigatorView* navigator = nullptr;
    QTRY_VERIFY((navigator = workspace()->rightNavigator()) != nullptr);
    DovWorkspaceDocumentView* tree = nullptr;
    QTRY_VERIFY((tree = navigator->existingView(workspace()->rightCanvas())) != nullptr);
    auto* model = qobject_cast<DovWorkspaceDocumentModel*>(tree->model());
    QVERIFY(model);
    // The first two rows are the two readers.
    const QModelIndex first = model->index(0, 0);
    const QModelIndex second = model->index(1, 0);
    const QString firstText = first.data().toString();
    std::unique_ptr<QMimeData> data(model->mimeData({second}));
    QVERIFY(data);
    QVERIFY(!model->acceptsDrop(data.get(), first));
    QVERIFY(!model->dropMimeData(data.get(), Qt::MoveAction, 0, 0, QModelIndex()));
    QCOMPARE(model->index(0, 0).data().toString(), firstText);
    QVERIFY(!manager()->loader().rightSuperDoc()->operationStack->isModified());

    // Enter on the changed Logger's row there: its property comparison,
    // not its parameter editor.
    DovObject* logger = objectNamed(workspace()->rightCanvas()->document(), "Logger");
    QVERIFY(logger);
    comparefixtures::openTransformersGroup(tree);
    const QModelIndex row = model->indexForObject(logger->id(), {});
    QVERIFY(row.isValid());
    QStringList titles;
    expectPropertyComparison(titles);
    tree->setFocus();
    tree->selectionModel()->setCurrentIndex(row, QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(tree, Qt::Key_Return);
    QCOMPARE(titles, QStringList{"'Logger' Properties Comparison"});
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QVERIFY(!manager()->loader().rightSuperDoc()->operationStack->isModified());
  }

  // Filter is checked exactly while its dialog is open, however that
  // closes, and its icon says whether anything is filtered out, also after
  // a re-comparison.
  void filterButtonFollowsTheDialog()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    auto iconPath = [] { return QVEXResourceManager::resourcePathOf(workspace()->filterAction()->icon()); };
    QCOMPARE(iconPath(), QString(":/images/filter_default.svg"));
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->recompareNow();
    QVERIFY(complete.wait(20000));
    QCOMPARE(iconPath(), QString(":/images/filter_default.svg"));

    DovDiffFilterAction* filter = workspace()->filterAction();
    QToolButton* button = workspace()->canvasToolBar()->findChild<QToolButton*>("qpbDiffSummaryFilterBtn");
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton);
    QDialog* dialog = currentView()->filterDialog();
    QTRY_VERIFY(dialog->isVisible());
    QVERIFY(filter->isChecked());
    // One kind left out: filtered.
    auto* types = dialog->findChild<QListWidget*>();
    QVERIFY(types);
    QListWidgetItem* kind = types->item(0);
    kind->setCheckState(Qt::Unchecked);
    QCOMPARE(iconPath(), QString(":/images/filter_on.svg"));
    kind->setCheckState(Qt::Checked);
    QCOMPARE(iconPath(), QString(":/images/filter_default.svg"));
    // The dialog's Close button unchecks the button.
    QPushButton* close = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!filter->isChecked());
    // Clicked twice: open, then closed again.
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(dialog->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!filter->isChecked());
  }

  // Open Navigators hides and shows both navigators; Help offers its five
  // pages; the canvas tool bar's order.
  void toolBarButtons()
  {
    DovApp app;
    QVERIFY(startComparison(app));
    QTRY_VERIFY(workspace()->leftNavigator() && workspace()->rightNavigator());
    DovDiffOpenNavigatorAction* navigators = workspace()->navigatorAction();
    QToolButton* button = buttonOf(workspace()->canvasToolBar(), navigators);
    QVERIFY(button && navigators->isChecked());
    QVERIFY(workspace()->leftNavigator()->isVisible() && workspace()->rightNavigator()->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!workspace()->leftNavigator()->isVisible() && !workspace()->rightNavigator()->isVisible());
    QCOMPARE(QVEXResourceManager::resourcePathOf(navigators->icon()),
             QString(":/images/navigator_hidden.svg"));
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(workspace()->leftNavigator()->isVisible() && workspace()->rightNavigator()->isVisible());
    QCOMPARE(QVEXResourceManager::resourcePathOf(navigators->icon()),
             QString(":/images/navigator_default.svg"));

    QToolButton* help = workspace()->helpAction()->button();
    QVERIFY(help && help->menu());
    QStringList entries;
    for (QAction* entry : help->menu()->actions())
      entries << entry->text();
    QCOMPARE(entries, (QStringList{"How does Compare work?", "What do the highlight colors mean?",
                                   "What does \"Copy to Left\" do?", "Full Compare Workspace Help",
                                   "Git Integration Help"}));

    QStringList order;
    for (QAction* action : workspace()->canvasToolBar()->actions())
      if (!action->objectName().isEmpty())
        order << action->objectName();
    QCOMPARE(order, (QStringList{"DiffNavigator", "DiffSync", "DiffHelp", "DiffFilter"}));
  }

  // A three-way merge as a version-control tool starts it, resolved with
  // the tool bar's Resolved button: Cancel at its question keeps the merge
  // open and the tool's target as it was; Yes writes ours into the target
  // and ends the session with the status of a written merge.
  void resolvedButtonWritesTheMerge()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    const QDir dir(m_dir.path());
    const QString ours = comparefixtures::write(dir, "ours.vxw", comparefixtures::sampleBytes());
    const QString theirs = comparefixtures::write(dir, "theirs.vxw", comparefixtures::changedBytes());
    const QString base = comparefixtures::write(dir, "base.vxw", comparefixtures::sampleBytes());
    const QByteArray conflicted = "<<<<<<< ours\nnot a workspace\n=======\n>>>>>>> theirs\n";
    const QString target = comparefixtures::write(dir, "merged.vxw", conflicted);
    QSignalSpy complete(manager(), &DovDiffManager::diffComplete);
    manager()->compareFiles(ours, theirs, std::nullopt, std::nullopt, base, std::nullopt, target);
    QVERIFY(complete.wait(20000));
    QAction* resolved = workspace()->resolvedAction();
    QVERIFY(resolved);
    QToolButton* button = buttonOf(workspace()->canvasToolBar(), resolved);
    QVERIFY(button && button->isVisible() && button->isEnabled());
    auto targetBytes = [&target] {
      QFile file(target);
      return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };

    DialogScript::push("messagebox", QMessageBox::Cancel);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY2(boxTexts().contains("Save changes to 'Ours' as the final merged workspace?"),
             qPrintable(boxTexts().join('|')));
    QVERIFY(manager()->isCompareActive());
    QCOMPARE(targetBytes(), conflicted);

    DialogScript::push("messagebox", QMessageBox::Yes);
    button = buttonOf(workspace()->canvasToolBar(), workspace()->resolvedAction());
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!manager()->isCompareActive());
    const QByteArray written = targetBytes();
    QVERIFY(written.startsWith("VXW0001"));
    QVERIFY(written.contains("PARM_VALUE=\"outside zone\""));
    QVERIFY(!written.contains("Logger_2"));
    QCOMPARE(manager()->exitStatus(DovDiffManager::kMergeSaved), DovDiffManager::kMergeSaved);
    // The end of the session asked the application to quit; a short run of
    // its own loop takes that back for the test's teardown.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCOMPARE(QCoreApplication::exec(), 0);
  }
};

QTEST_MAIN(TestCompareEdits)
#include "tst_compare_edits.moc"
