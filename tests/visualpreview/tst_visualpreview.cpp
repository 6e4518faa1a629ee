// The visual preview on the real program: a real caching run of the sample
// workspace, then the caches shown by cache-button clicks (plain, Shift,
// Ctrl), by the canvas selection and by a count label's double-click; the
// run's inspector output; the 101-cache limit; dropped files; the dock's
// display modes; and the hand-off to the data-inspection program with its
// viewspace file and command line.

#include "connecttransformersaction.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovfeaturecachebutton.h"
#include "dovfeaturecountitem.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoggleviewaction.h"
#include "dovvisualizermanager.h"
#include "dovvisualizerwidget.h"

#include <ads/DockWidget.h>
#include <dovfeaturecache.h>
#include <dovio.h>
#include <dovlinks.h>
#include <dovmaindoc.h>
#include <dovmodelbuilder.h>
#include <dovnodes.h>
#include <dovports.h>
#include <dovsuperdoc.h>
#include <qvexfeaturegeometryview.h>
#include <qvexjsonviewspacesaver.h>
#include <qvexlkbackgroundmappage.h>
#include <qvexlkcontroller.h>
#include <qvexlksettings.h>
#include <seams/dialogscript.h>
#include <seams/folders.h>
#include <seams/launcher.h>
#include <seams/seamstest.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/files.h>
#include <vexuicore/settingsmanager.h>
#include <vxscache.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using platform::seams::Folders;
using platform::seams::Launcher;

namespace {

// The setting lives in a shared instance and outlasts the test that changes it, so cleanup()
// switches it off again.
void setCaching(bool on)
{
  ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, QStringLiteral("Full Inspection Mode"),
                                                  on);
}

// Opens a copy, so that runs and their output never touch the source. Returns the main document,
// whose tab has been made current by then.
DovMainDoc* openWorkspace(const QString& source, const QString& target)
{
  QFile::remove(target);
  // QFile::copy() does not overwrite, hence the removal before it. It also takes over the source's
  // permissions, so a read-only source would give a copy that cannot be saved without the next
  // line.
  QFile::copy(source, target);
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // The workspace's data beside it, so that a run reads real features.
  const QDir data(QFileInfo(source).absoluteDir().filePath("data"));
  const QDir copy(QFileInfo(target).absoluteDir().filePath("data"));
  copy.mkpath(".");
  // Only the files directly in the data folder are copied. Without such a folder the list is empty
  // and the loop does nothing, as for the generated workspace of the cache limit test.
  for (const QString& name : data.entryList(QDir::Files))
    QFile::copy(data.filePath(name), copy.filePath(name));
  DovApp::activeDocumentController()->openFile(target, -1);
  DovSuperDoc* doc = DovApp::activeDocument();
  // currentCanvas() is asked right after this, so the document's tab has to be in front first.
  DovApp::mainWindow()->tabWidget()->setActiveDocument(doc->primaryDocument());
  DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
  // Zooming needs something to fit, so it waits for the scene to hold items. The wait's result is
  // dropped: a scene that stays empty shows up later as a missing item.
  if (canvas) {
    (void)QTest::qWaitFor([canvas] { return !canvas->scene()->itemsBoundingRect().isEmpty(); }, 10000);
    canvas->zoomToExtents();
  }
  return doc->mainDocument();
}

// Waits twice: until the run has started, then until it has ended. With the second wait alone a
// run that is not yet under way would count as finished. True means that the run ended, not that
// it succeeded.
bool runAndWait(DovMainWindow* window)
{
  window->runWorkspace();
  return QTest::qWaitFor([window] { return window->isTranslationRunning(); }, 5000) &&
         QTest::qWaitFor([window] { return !window->isTranslationRunning(); }, 30000);
}

// The first node of that name in the document's order, or null; callers check the result before
// they use it where the name might be absent.
DovNetworkNode* nodeNamed(DovDoc* doc, const QString& name)
{
  for (DovNetworkNode* node : doc->networkNodes())
    if (node->name() == name)
      return node;
  return nullptr;
}

// Finds the first visible item of the given class that hangs, at any depth, below the graphics
// item of the object. An item with no such ancestor is passed over, and null is returned when none
// fits.
template <class Item>
Item* itemOf(DovCanvas* canvas, DovObjectID owner)
{
  for (QGraphicsItem* item : canvas->scene()->items()) {
    auto* found = dynamic_cast<Item*>(item);
    if (!found || !found->isVisible())
      continue;
    // The walk starts at the parent, so the found item is never taken for its own owner.
    for (QGraphicsItem* p = found->parentItem(); p; p = p->parentItem())
      if (auto* g = dynamic_cast<DovGraphicsItem*>(p); g && g->objectId() == owner)
        return found;
  }
  return nullptr;
}

// The point is in viewport coordinates and holds for the present scroll position only, so
// ensureVisible() has to come before this call.
QPoint viewPoint(DovCanvas* canvas, QGraphicsItem* item)
{
  return canvas->view()->mapFromScene(item->sceneBoundingRect().center());
}

// A failed QVERIFY2 returns from this helper only: the failure is recorded, but the calling test
// goes on to its next line.
void clickCacheButton(DovCanvas* canvas, DovObjectID node, Qt::KeyboardModifiers modifiers = {})
{
  auto* button = itemOf<DovFeatureCacheButton>(canvas, node);
  QVERIFY2(button, "no cache button on the node");
  canvas->view()->ensureVisible(button);
  // A second click within the double-click time is ignored by the button.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  // A graphics view takes its mouse input through the viewport, so the click is sent there and not
  // to the view.
  QTest::mouseClick(canvas->view()->viewport(), Qt::LeftButton, modifiers, viewPoint(canvas, button));
}

// The cache files the preview shows, in its order.
QStringList shownFiles(DovVisualizerManager* manager)
{
  // File names without folders, so a comparison is independent of where the caches lie but still
  // sensitive to their order.
  QStringList files;
  for (const auto& d : manager->controller()->datasets())
    files << QFileInfo(d.path).fileName();
  return files;
}

// Lists the output ports that have a cache, in port order, so comparing it with shownFiles()
// checks the order too. A node without caches gives an empty list.
QStringList cacheFiles(DovNetworkNode* node)
{
  QStringList files;
  for (DovFeatPort* p : node->outputs())
    if (p->cacheStateForView() != 0)
      files << QFileInfo(p->featureStoreFile()).fileName();
  return files;
}

} // namespace

// Each test builds its own DovApp and drives the main window through it, mostly with synthetic
// clicks and keys. Settings, launch records and environment variables are shared by the whole
// process, which is why init() and cleanup() put them into a known state around each test.
class TestVisualPreview : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    // Assigning a new folder deletes the one of the test before, so no test reads an earlier
    // record.
    m_record = std::make_unique<QTemporaryDir>();
    // Set in the environment because processes started later inherit it. PV_RECORD, if given,
    // names a file that outlives the test.
    qputenv("VEX_STANDIN_ENGINE_RECORD", qEnvironmentVariableIsSet("PV_RECORD")
                                             ? qgetenv("PV_RECORD")
                                             : m_record->filePath("record.jsonl").toLocal8Bit());
    // A value left in the environment of the test run must not steer the engine.
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
    Launcher::record(true);
  }
  // Runs after a failed test as well, since a failing check only leaves the test function. That
  // makes it the place for switching shared state back.
  void cleanup()
  {
    setCaching(false);
    Launcher::record(false);
    VEX_SEAMS_CHECK();
  }

  // After a real caching run with the preview open: button clicks, Shift
  // and Ctrl gestures, the selection, a count label, the inspector output.
  void cachesFollowClicksSelectionAndLabels()
  {
    // Declared before the app and therefore destroyed after it, so the folder is not removed while
    // the app still has the document open.
    QTemporaryDir dir;
    DovApp app;
    // The program name alone is parsed, so no argument of the test binary reaches the app.
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1500, 1000);
    window->show();
    // The clicks below are aimed at points in the view, which needs a window that is laid out and
    // on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DovMainDoc* doc = openWorkspace(VEX_SAMPLE_WORKSPACE, dir.filePath("sample.vxw"));
    QVERIFY(doc);
    // Caching must be on before the run, for the run is what leaves the caches used in the rest of
    // the test.
    setCaching(true);
    window->showVisualPreview();
    QVERIFY(window->isVisualPreviewOpen());
    DovVisualizerManager* manager = window->visualizerManager();
    DovVisualizerWidget* widget = manager->widget();
    // Nothing has run yet, so the pane has to show its hint instead of an empty table.
    QVERIFY(!widget->showsData());
    QVERIFY(widget->noDataText().contains("To view data:"));
    QVERIFY(runAndWait(window));

    DovCanvas* canvas = window->currentCanvas();
    DovNetworkNode* attributes = nodeNamed(doc, "AttributeManager");
    DovNetworkNode* clipper = nodeNamed(doc, "Clipper");
    QVERIFY(attributes && clipper);
    QCOMPARE(cacheFiles(attributes).size(), 1);
    // Kept as a count rather than a fixed number, so the later sums still hold if the sample's
    // Clipper gets more caches.
    const int clipperCaches = int(cacheFiles(clipper).size());
    QVERIFY(clipperCaches >= 1);

    // A plain click shows only the node's caches, in table and geometry view.
    clickCacheButton(canvas, attributes->id());
    // The QTRY macros poll while events are processed, because the click takes effect through the
    // event loop and not at the call.
    QTRY_COMPARE(shownFiles(manager), cacheFiles(attributes));
    QVERIFY(widget->showsData());
    const auto table = manager->controller()->tableViewWidget()->findChild<QObject*>();
    Q_UNUSED(table);
    const auto cache = manager->controller()->cache(manager->controller()->currentDataset());
    QVERIFY(cache && !cache->rows().isEmpty());
    auto* view = qobject_cast<QVEXFeatureGeometryView*>(manager->controller()->displayWidget());
    QVERIFY(!view->shapes().isEmpty());
    // The viewing mark sits on the port; the button on the canvas follows it, which may take
    // another turn of the event loop.
    QVERIFY(attributes->outputs().first()->isViewing());
    QTRY_VERIFY(itemOf<DovFeatureCacheButton>(canvas, attributes->id())->isViewing());

    // The pane keys, with the focus in the panes as the user has it:
    // Ctrl+Alt+1 in the table hides the table; on the 2D graphics
    // Ctrl+Alt+2 hides them, Ctrl+Alt+3 shows them in 3D; Ctrl+Alt+1 brings
    // the table back.
    {
      // Keyboard focus, and with it the shortcuts, works only in an active window.
      window->activateWindow();
      QVERIFY(QTest::qWaitForWindowActive(window));
      DovToggleViewAction* tableToggle = widget->viewToggle(1);
      DovToggleViewAction* graphicsToggle = widget->viewToggle(2);
      QVERIFY(tableToggle->isChecked() && graphicsToggle->isChecked());
      QWidget* tablePane = manager->controller()->tableViewWidget();
      // The focus goes to the pane itself, to show that the pane does not swallow the key before
      // the shortcut sees it.
      tablePane->setFocus();
      const Qt::KeyboardModifiers ctrlAlt = Qt::ControlModifier | Qt::AltModifier;
      QTest::keyClick(tablePane, Qt::Key_1, ctrlAlt);
      QTRY_VERIFY(!tableToggle->isChecked());
      QWidget* graphicsPane = manager->controller()->displayWidget();
      graphicsPane->setFocus();
      // Starting in 2D makes the later check for 3D mean something: Ctrl+Alt+3 must both show the
      // pane and change the mode.
      manager->controller()->setDisplayMode(LK::TwoD);
      QTest::keyClick(graphicsPane, Qt::Key_2, ctrlAlt);
      QTRY_VERIFY(!graphicsToggle->isChecked());
      // The graphics pane is hidden now and cannot keep the focus, so the next keys go to the
      // widget around the panes.
      widget->setFocus();
      QTest::keyClick(widget, Qt::Key_3, ctrlAlt);
      QTRY_VERIFY(graphicsToggle->isChecked());
      QCOMPARE(manager->controller()->displayMode(), LK::ThreeD);
      QTest::keyClick(widget, Qt::Key_1, ctrlAlt);
      QTRY_VERIFY(tableToggle->isChecked());
      // Back to 2D, the mode in which the pane steps began.
      manager->controller()->setDisplayMode(LK::TwoD);
    }

    // A look at the program as the user sees it (PV_SCREENSHOT=<png>).
    if (qEnvironmentVariableIsSet("PV_SCREENSHOT"))
      window->grab().save(qEnvironmentVariable("PV_SCREENSHOT"));
    // Shift adds the Clipper's two caches, Ctrl on shown caches takes them out.
    clickCacheButton(canvas, clipper->id(), Qt::ShiftModifier);
    // Shift adds to what is shown: the one cache of the AttributeManager plus those of the
    // Clipper.
    QTRY_COMPARE(manager->controller()->datasets().size(), 1 + clipperCaches);
    clickCacheButton(canvas, clipper->id(), Qt::ControlModifier);
    // Ctrl takes out just the clicked node's caches, so the list is that of the first click again.
    QTRY_COMPARE(shownFiles(manager), cacheFiles(attributes));
    QVERIFY(!clipper->outputs().first()->isViewing());

    // Inspect on Selection: the selection's caches, ports in natural name order.
    // A plain click on the empty canvas lets go of Ctrl.
    QTest::mouseClick(canvas->view()->viewport(), Qt::LeftButton, {}, QPoint(3, 3));
    // Qt keeps the modifiers of the last input event. A Ctrl left over from the click above would
    // still be reported when the selection is made.
    QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    // On for this part only and off again below, so that the selecting done by later clicks does
    // not change the preview by itself.
    DovSettingsMgr::setTriggerInspectionOnSelection(true);
    canvas->selectObject(clipper->id());
    QTRY_COMPARE(shownFiles(manager), cacheFiles(clipper));
    QCOMPARE(manager->shownPorts().size(), clipperCaches);
    // A selection replaces what was shown rather than adding to it, so the other node loses its
    // mark.
    QVERIFY(!attributes->outputs().first()->isViewing());
    canvas->scene()->clearSelection();
    // The test emits the signal itself after clearing the scene. An empty selection empties the
    // preview as well.
    emit canvas->selectionDone();
    QTRY_VERIFY(manager->controller()->datasets().isEmpty());
    DovSettingsMgr::setTriggerInspectionOnSelection(false);

    // A count label's double-click shows that object's caches.
    auto* label = itemOf<DovFeatureCountItem>(canvas, attributes->id());
    // The label may hang on the node or on a link leaving it, so the links of the first output are
    // searched when the node has none.
    if (!label) {
      for (DovFeatLink* link : attributes->outputs().first()->connectedFeatureLinks())
        if ((label = itemOf<DovFeatureCountItem>(canvas, link->id())))
          break;
    }
    QVERIFY2(label, "no count label");
    canvas->view()->ensureVisible(label);
    QTest::mouseDClick(canvas->view()->viewport(), Qt::LeftButton, {}, viewPoint(canvas, label));
    QTRY_COMPARE(shownFiles(manager), cacheFiles(attributes));

    // An Inspector on the AttributeManager's output: its features appear after its run.
    ConnectTransformersAction connect(QStringLiteral("Inspector"), canvas,
                                      {attributes->outputs().first()->id()}, QPointF(0, 0), nullptr);
    // Runs the action as if chosen from a menu; the loop below makes sure that it really put an
    // Inspector into the document.
    connect.onTriggered();
    bool inspectorAdded = false;
    for (DovNetworkNode* node : doc->networkNodes())
      if (auto* t = dynamic_cast<DovTransformerNode*>(node))
        inspectorAdded |= t->transformerTypeName() == "Inspector";
    QVERIFY(inspectorAdded);
    QVERIFY(runAndWait(window));
    // The directory of a run moves from pending to current once its output is shown, so after the
    // run the one is set and the other empty.
    QTRY_VERIFY(!manager->currentInspectorDirectory().isEmpty());
    QVERIFY(manager->pendingInspectorDirectory().isEmpty());
    // The inspector's output takes the place of the caches shown before; it belongs to no port,
    // hence showingOtherData().
    QCOMPARE(shownFiles(manager), QStringList{"inspector.vxs"});
    QVERIFY(manager->showingOtherData());
    const QFileInfo folder(manager->currentInspectorDirectory());
    // The folder holds the user's features, so the masked bits must all be zero: no reading for
    // group and others, no writing for others.
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());

    // "Open in Lookrin" writes one viewspace and starts the program with it.
    Launcher::reset();
    // Recording is switched on again after the reset, so the list holds this one launch and
    // nothing from earlier steps.
    Launcher::record(true);
    QAction* open = widget->toolBar()->findChild<QAction*>("OpenInLookrin");
    QVERIFY(open && open->isEnabled());
    open->trigger();
    QCOMPARE(Launcher::records().size(), 1);
    const auto launch = Launcher::records().first();
    QCOMPARE(launch.programKind, 1);
    // The order is option, viewspace file, option. The file is the middle argument here, while in
    // the hand-off without the dock it comes last.
    QCOMPARE(launch.arguments.size(), 3);
    QCOMPARE(launch.arguments.at(0), QString("--single-application"));
    QCOMPARE(launch.arguments.at(2), QString("--delete-on-close"));
    QVERIFY(QFileInfo(launch.arguments.at(1)).fileName().startsWith("dov-viewspace-"));
    QVEXViewspace viewspace;
    // The file is loaded back with the real loader, which shows that it can be read and not just
    // that it exists.
    QVERIFY(QVEXJsonViewspaceSaver::loadFromFile(launch.arguments.at(1), viewspace));
    QCOMPARE(viewspace.views().first().datasets.size(), 1);
    QVERIFY(viewspace.views().first().datasets.first().dataset.endsWith("inspector.vxs"));
    // The launch was only recorded, so no program is there to honour --delete-on-close and the
    // test removes the file itself.
    QFile::remove(launch.arguments.at(1));
  }

  // A writer of the VISUALIZER format: a run of the sample with its pack
  // store writer switched to it shows the roads the writer received (the
  // five road parts inside the zones) in the Visual Preview, and writes no
  // pack store.
  void aVisualizerWriterShowsWhatItReceives()
  {
    QTemporaryDir source;
    QTemporaryDir dir;
    QFile sample(VEX_SAMPLE_WORKSPACE);
    QVERIFY(sample.open(QIODevice::ReadOnly));
    QByteArray text = sample.readAll();
    // Every occurrence is replaced. If the text matched nowhere, the writer would still make its
    // pack store and the last existence check would fail.
    text.replace("FORMAT=\"PACKSTORE\"", "FORMAT=\"VISUALIZER\"");
    QFile visualized(source.filePath("sample.vxw"));
    QVERIFY(visualized.open(QIODevice::WriteOnly));
    visualized.write(text);
    visualized.close();
    const QDir data(QFileInfo(VEX_SAMPLE_WORKSPACE).absoluteDir().filePath("data"));
    // openWorkspace() looks for the data beside its source, so the edited workspace needs its own
    // copy of the folder.
    QDir(source.path()).mkpath("data");
    for (const QString& name : data.entryList(QDir::Files))
      QVERIFY(QFile::copy(data.filePath(name), source.filePath("data/" + name)));

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1500, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(openWorkspace(source.filePath("sample.vxw"), dir.filePath("sample.vxw")));
    // Caching is not switched on in this test: what the preview shows has to come from the writer.
    window->showVisualPreview();
    DovVisualizerManager* manager = window->visualizerManager();
    QVERIFY(runAndWait(window));
    // The writer's features arrive in a file of the same name as an Inspector's and are shown the
    // same way.
    QTRY_COMPARE(shownFiles(manager), QStringList{"inspector.vxs"});
    const auto cache = manager->controller()->cache(manager->controller()->currentDataset());
    QVERIFY(cache);
    QCOMPARE(cache->rows().size(), 5);
    QVERIFY(manager->widget()->showsData());
    // The path is relative to the opened copy, where the unchanged writer would have put its
    // output.
    QVERIFY(!QFileInfo::exists(dir.filePath("output/clipped.pks")));
    if (qEnvironmentVariableIsSet("PV_SCREENSHOT"))
      window->grab().save(qEnvironmentVariable("PV_SCREENSHOT"));
  }

  // The background map's options (the options dialog's page 8): the
  // graphics pane's "Background Map..." button opens the dialog on that
  // page, what the user applies reaches the geometry view at once, and
  // Tools > VEX Options offers the same page.
  void backgroundMapOptions()
  {
    using platform::seams::DialogAnswer;
    using platform::seams::DialogScript;
    // Known values are stored before the app starts. The dialog's answer below checks that its
    // page shows exactly these, off and 50.
    QVEXLKSettings::setBackgroundMapShown(false);
    QVEXLKSettings::setBackgroundMapOpacity(50);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1500, 1000);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTemporaryDir dir;
    QVERIFY(openWorkspace(VEX_SAMPLE_WORKSPACE, dir.filePath("sample.vxw")));
    window->showVisualPreview();
    QVERIFY(window->isVisualPreviewOpen());
    DovVisualizerManager* manager = window->visualizerManager();
    QVEXLKController* controller = manager->controller();
    // Makes the widget behave as if it had data, without a run; the last line of the test takes it
    // back.
    controller->fireDatasetsChanged(true);
    QVERIFY(manager->widget()->showsData());
    auto* view = qobject_cast<QVEXFeatureGeometryView*>(controller->displayWidget());
    QVERIFY(view);
    QVEXFeatureGeometryView::Shape line;
    line.kind = vex::v1_1::GeometryKind::Line;
    line.points = QPolygonF({QPointF(0, 0), QPointF(100, 60)});
    view->setShapes({line});
    // Drawn off screen at a fixed size: the pixels do not depend on the dock's layout.
    view->resize(320, 240);
    // Taken before the map is switched on, as the picture to compare with.
    const QImage plain = view->grab().toImage();
    QVERIFY(!view->backgroundMapShown());

    QStringList tabs;
    QString currentTab;
    DialogAnswer answer;
    answer.kind = "options";
    // Plays the user once the options dialog is open. QVERIFY cannot be used here because it
    // returns without a value from a lambda that must give a QVariant. An unmet expectation
    // returns 0 instead, and the settings checks after the dialog then fail.
    answer.callback = [&](QObject* dialog) -> QVariant {
      auto* pages = dialog ? dialog->findChild<QTabWidget*>("optionsPages") : nullptr;
      auto* page = dialog ? dialog->findChild<QVEXLKBackgroundMapPage*>() : nullptr;
      if (!pages || !page)
        return 0;
      for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
      currentTab = pages->tabText(pages->currentIndex());
      // Stored values shown: off, and the strength greyed out with it.
      if (page->shownBox()->isChecked() || page->opacityBox()->isEnabled() ||
          page->opacityBox()->value() != 50)
        return 0;
      // These values differ from the stored ones, so finding them afterwards proves that the
      // dialog applied them.
      page->shownBox()->setChecked(true);
      page->opacityBox()->setValue(30);
      return 1;
    };
    // The answer must be waiting before the action is triggered, since the dialog is opened and
    // answered inside trigger().
    DialogScript::push(answer);
    auto* bar = qobject_cast<QToolBar*>(controller->displayToolBar());
    QAction* mapOptions = bar ? bar->findChild<QAction*>("lkBackgroundMapOptions") : nullptr;
    QVERIFY(mapOptions);
    // The graphics pane's tool bar entry, as the user's click triggers it.
    QVERIFY(bar->actions().contains(mapOptions));
    mapOptions->trigger();
    QCOMPARE(currentTab, QString("Background Map"));
    QCOMPARE(DialogScript::records().last().extra.value("page").toInt(), 8);
    // The stored setting and the view are checked separately: the view has to follow at once,
    // without being reopened.
    QVERIFY(QVEXLKSettings::backgroundMapShown());
    QCOMPARE(QVEXLKSettings::backgroundMapOpacity(), 30);
    QVERIFY(view->backgroundMapShown());
    QCOMPARE(view->backgroundMapOpacity(), 30);
    // The map is drawn under the line: the corner is no longer plain white.
    const QImage mapped = view->grab().toImage();
    // The corner was white although the line was already drawn, so a different colour there can
    // only come from the map.
    QCOMPARE(plain.pixelColor(3, 3), QColor(Qt::white));
    QVERIFY(mapped.pixelColor(3, 3) != plain.pixelColor(3, 3));

    // Tools > VEX Options: the same dialog on its first page, with the map's.
    tabs.clear();
    // Only the callback is replaced; the answer keeps its kind and is pushed a second time, for
    // the second dialog.
    answer.callback = [&](QObject* dialog) -> QVariant {
      auto* pages = dialog ? dialog->findChild<QTabWidget*>("optionsPages") : nullptr;
      if (!pages)
        return 0;
      for (int i = 0; i < pages->count(); ++i)
        tabs << pages->tabText(i);
      currentTab = pages->tabText(pages->currentIndex());
      // Switched off again in the dialog and applied.
      dialog->findChild<QVEXLKBackgroundMapPage*>()->shownBox()->setChecked(false);
      return 1;
    };
    DialogScript::push(answer);
    QAction* options = nullptr;
    // Looked up by object name, which does not change with the language of the menu.
    for (QAction* action : window->toolsMenu()->actions())
      if (action->objectName() == "ToolsVEXOptions")
        options = action;
    QVERIFY(options);
    options->trigger();
    QCOMPARE(currentTab, QString("General"));
    QVERIFY(tabs.contains("Background Map"));
    QVERIFY(!view->backgroundMapShown());
    QCOMPARE(view->grab().toImage().pixelColor(3, 3), QColor(Qt::white));
    // Undoes the pretended data from the start of the test.
    controller->fireDatasetsChanged(false);
  }

  // More than 101 caches: the 102nd and later are refused but stay listed.
  void atMost101CachesOpen()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = dir.filePath("many.vxw");
    {
      // The catalogue has to be there before the builder is asked for readers and transformers.
      DovModelBuilder::ensureCatalogue();
      DovModelBuilder builder;
      builder.setting("VEX_DOCUMENT_GUID", QUuid::createUuid().toString(QUuid::WithoutBraces));
      const DovObjectID reader = builder.reader("CSV", "roads", {{"id", "vex_int32"}}, "CSV_1");
      // The reader has one output and each of the 102 Junctions one more, so the workspace has 103
      // ports that can hold a cache, two above the limit.
      for (int i = 1; i <= 102; ++i) {
        const DovObjectID j =
            builder.transformer("Junction", QString("Junction_%1").arg(i), {400.0, i * 60.0});
        builder.link(reader, "out:roads", j, "in:Input");
      }
      // The saver and the builder live in this block only, so both are gone before the app opens
      // the saved file.
      WorkspaceSaver saver(builder.superDoc(), path, false, false, QString());
      QVERIFY(saver.saveAll(false, false));
    }
    DovMainWindow* window = DovApp::mainWindow();
    DovMainDoc* doc = openWorkspace(path, dir.filePath("open.vxw"));
    setCaching(true);
    window->showVisualPreview();
    // Up-to-date caches as a caching run leaves them: real cache files.
    DovSuperDoc* super = DovApp::activeDocument();
    super->featureCacheManager->validateCacheDir();
    super->objectsToRun.clear();
    // The order matters: the files are written between this call and updateCacheAfterRun(), as a
    // run would do it. The ports then have their file names, and the call after it takes the files
    // as results of a successful run.
    super->featureCacheManager->updateCacheBeforeRun();
    for (DovNetworkNode* node : doc->networkNodes())
      for (DovFeatPort* port : node->outputs()) {
        QFile file(port->featureStoreFile());
        QDir().mkpath(QFileInfo(file).absolutePath());
        QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(file.fileName()));
        // The smallest useful cache: a header line with the feature type and a single point
        // feature.
        file.write("#VXS 1 {\"featureType\": \"roads\", \"attributes\": []}\n"
                   "{\"vexfeature\":1,\"geometry\":{\"kind\":\"point\",\"coords\":[[1,1]]}}\n");
      }
    super->featureCacheManager->updateCacheAfterRun(DovFeatureCacheManager::Succeeded);
    DovVisualizerManager* manager = window->visualizerManager();
    QList<DovObjectID> ids;
    for (DovNetworkNode* node : doc->networkNodes())
      ids << node->id();
    manager->visualizeAssociatedCaches(ids, true);
    // All 103 ports are asked for, 101 get an open cache, and the other two are still listed among
    // the shown ports.
    QCOMPARE(manager->openCaches().size(), DovVisualizerManager::kMaxOpenCaches);
    QCOMPARE(manager->shownPorts().size(), 103);
    QCOMPARE(manager->controller()->datasets().size(), DovVisualizerManager::kMaxOpenCaches);
    // Closing the dock closes every cache and clears every viewing mark.
    window->dockWindow(DovMainWindow::kDockLkDisplayView)->toggleView(false);
    // Checked without waiting, so closing the dock has to release the caches before toggleView()
    // returns.
    QVERIFY(manager->openCaches().isEmpty());
    QVERIFY(manager->controller()->datasets().isEmpty());
    for (DovNetworkNode* node : doc->networkNodes())
      for (DovFeatPort* p : node->outputs())
        QVERIFY(!p->isViewing());
  }

  // Dropped files: non-local or unreadable ones are named in the preview
  // and nothing closes; readable caches replace what was shown.
  void droppedFiles()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    DovMainDoc* doc = openWorkspace(VEX_SAMPLE_WORKSPACE, dir.filePath("sample.vxw"));
    setCaching(true);
    window->showVisualPreview();
    QVERIFY(runAndWait(window));
    DovVisualizerManager* manager = window->visualizerManager();
    DovNetworkNode* attributes = nodeNamed(doc, "AttributeManager");
    // One cache is open before the drop, so that there is something a refused drop could wrongly
    // close.
    manager->visualizeAssociatedCaches({attributes->id()}, true);
    QCOMPARE(manager->openCaches().size(), 1);

    // The signal is emitted directly in place of a drag. One address is not local and the other
    // file does not exist, so the drop has nothing to show.
    emit manager->widget()->mimeDataDropped(
        {QUrl("http://example.invalid/a.vxs"), QUrl::fromLocalFile(dir.filePath("missing.vxs"))});
    QTRY_VERIFY(manager->controller()->statusText().contains("not a local file"));
    QCOMPARE(manager->openCaches().size(), 1);
    QVERIFY(attributes->outputs().first()->isViewing());
    QVERIFY(manager->controller()->statusText().contains("not a local file"));

    const QString copy = dir.filePath("dropped.vxs");
    // Copied under another name, so it is a plain file to the preview and not the cache of a port.
    // That is why openCaches() is empty after the drop although data is shown.
    QVERIFY(QFile::copy(attributes->outputs().first()->featureStoreFile(), copy));
    emit manager->widget()->mimeDataDropped({QUrl::fromLocalFile(copy)});
    QTRY_COMPARE(shownFiles(manager), QStringList{"dropped.vxs"});
    QVERIFY(manager->openCaches().isEmpty());
    QVERIFY(!attributes->outputs().first()->isViewing());
    QVERIFY(manager->showingOtherData());

    // "Open in Lookrin" without the program: the user is told, and the
    // view written for it does not stay behind.
    Launcher::reset();
    QTemporaryDir noProgram;
    // An empty folder stands in for the installation, so the program is not found there. The slash
    // is added because the folder is used as a path prefix.
    Folders::setInstallFolder(noProgram.path() + "/");
    // Compared with the list before the call and not with an empty one, since other files of that
    // name may already be there.
    const QStringList viewsBefore =
        QDir(Folders::tempFolder()).entryList({"dov-viewspace-*"}, QDir::Files | QDir::Hidden);
    manager->widget()->openViewInLookrin();
    // Put back before the checks: a failing check leaves the function at once, and the false
    // folder would stay set for the following tests.
    Folders::setInstallFolder(QString());
    QVERIFY(manager->controller()->statusText().contains("could not be started"));
    QCOMPARE(QDir(Folders::tempFolder()).entryList({"dov-viewspace-*"}, QDir::Files | QDir::Hidden),
             viewsBefore);
  }

  // The hand-off to the separate program: viewspace contents and command lines.
  void handOffCommandLines_data()
  {
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QStringList>("arguments"); // without the path
    QTest::addColumn<QStringList>("datasetParameters");
    // Without parameters there is no -p argument; in the rows with parameters it is there.
    QTest::newRow("cache") << QStringList() << false
                           << QStringList{"--single-application", "--no-source-prompt", "--delete-on-close"}
                           << QStringList();
    // With the prompt wanted, --no-source-prompt is left out and the dataset gets
    // SKIP_PROMPT_IF_VALID as an extra name and value.
    QTest::newRow("source prompt") << QStringList{"COORDSYS", "LL84"} << true
                                   << QStringList{"--single-application", "--delete-on-close", "-p",
                                                  "__dov_run_with_full_inspection__=yes"}
                                   << QStringList{"COORDSYS", "LL84", "SKIP_PROMPT_IF_VALID", "yes"};
    // The macro text is a comma-separated run of names and values. METAFILE is copied out as a
    // parameter, the table list "t1 t2" becomes IDLIST "t1,t2", and ODD, a name without a value,
    // adds nothing. The original entry stays.
    QTest::newRow("macros") << QStringList{"RUNTIME_MACROS", "METAFILE,/m/a.fmf,TABLELIST,\"t1 t2\",ODD"}
                            << false
                            << QStringList{"--single-application", "--no-source-prompt", "--delete-on-close",
                                           "-p", "__dov_run_with_full_inspection__=yes"}
                            << QStringList{"RUNTIME_MACROS", "METAFILE,/m/a.fmf,TABLELIST,\"t1 t2\",ODD",
                                           "METAFILE",       "/m/a.fmf",
                                           "IDLIST",         "t1,t2"};
    // Parameters given outright win: the macro's METAFILE neither replaces the "x" nor is added a
    // second time.
    QTest::newRow("macros already given")
        << QStringList{"METAFILE", "x", "IDLIST", "y", "RUNTIME_MACROS", "METAFILE,/m/a.fmf"} << false
        << QStringList{"--single-application", "--no-source-prompt", "--delete-on-close", "-p",
                       "__dov_run_with_full_inspection__=yes"}
        << QStringList{"METAFILE", "x", "IDLIST", "y", "RUNTIME_MACROS", "METAFILE,/m/a.fmf"};
    // RUNTIME_MACROS is the last entry and has no value after it, so the code must not read past
    // the end of the list.
    QTest::newRow("macros last") << QStringList{"RUNTIME_MACROS"} << false
                                 << QStringList{"--single-application", "--no-source-prompt",
                                                "--delete-on-close", "-p",
                                                "__dov_run_with_full_inspection__=yes"}
                                 << QStringList{"RUNTIME_MACROS"};
  }

  // Hands over twice with the same parameters. The calls differ in the number of files and in the
  // last flag, which must come back as cleanUp() of the viewspace.
  void handOffCommandLines()
  {
    QFETCH(QStringList, parameters);
    QFETCH(bool, prompt);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, datasetParameters);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    ui::core::SettingsManager::instance()->testEnvironment = false;
    Launcher::record(true);
    // With the embedded view off and the dock closed, the data must go to the separate program.
    DovSettingsMgr::setUseEmbeddedLookrin(false);
    DovVisualizerManager* manager = DovApp::mainWindow()->visualizerManager();
    QVERIFY(!DovApp::mainWindow()->isVisualPreviewOpen());
    manager->visualizeDataset("VXS", {"/d/a.vxs", "/d/b.vxs"}, parameters, prompt, false);
    manager->visualizeDataset("VXS", {"/d/a.vxs"}, parameters, prompt, true);
    QCOMPARE(Launcher::records().size(), 2);
    const QStringList first = Launcher::records().at(0).arguments;
    const QString path = first.last();
    // The file name changes from run to run, so it is cut off the end and checked on its own.
    QCOMPARE(first.mid(0, first.size() - 1), arguments);
    QVERIFY(QFileInfo(path).fileName().startsWith("dov-viewspace-") && path.endsWith(".vjv"));
    QVERIFY(QFileInfo(path).absolutePath() == QFileInfo(ui::core::tempDir()).absoluteFilePath());
    // Each hand-off writes its own file, so a second one cannot change what the first program is
    // still to read.
    QVERIFY(Launcher::records().at(1).arguments.last() != path);
    QVEXViewspace viewspace;
    QVERIFY(QVEXJsonViewspaceSaver::loadFromFile(path, viewspace));
    QCOMPARE(viewspace.views().size(), 1);
    QCOMPARE(viewspace.views().first().datasets.size(), 2);
    // The second dataset is the one checked, to show that every file gets the parameters and not
    // just the first.
    QCOMPARE(viewspace.views().first().datasets.at(1).dataset, QString("/d/b.vxs"));
    QCOMPARE(viewspace.views().first().datasets.at(1).parameters, datasetParameters);
    // Stored so that relative paths mean the same in the other program.
    QCOMPARE(viewspace.workingDirectory(), QDir::currentPath());
    QVERIFY(!viewspace.cleanUp());
    QVERIFY(QVEXJsonViewspaceSaver::loadFromFile(Launcher::records().at(1).arguments.last(), viewspace));
    QVERIFY(viewspace.cleanUp());
    QVERIFY(manager->showingOtherData());
  }

  // The dock: no data opens the program without arguments; any 3D bit
  // gives the 3D display; geometry-less data hides the graphics pane.
  void dockModesAndEmptyHandOff()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovVisualizerManager* manager = DovApp::mainWindow()->visualizerManager();
    DovVisualizerWidget* widget = manager->widget();
    Launcher::record(true);
    // With nothing shown there is no view to hand over, so the program is started bare.
    widget->openViewInLookrin();
    QCOMPARE(Launcher::records().size(), 1);
    QVERIFY(Launcher::records().first().arguments.isEmpty());

    QVEXLKController* controller = manager->controller();
    controller->setDisplayMode(LK::TwoD);
    controller->fireGeometryChanged(1u | 128u);
    QCOMPARE(controller->displayMode(), LK::ThreeD);
    // The sum 131 mixes in the bit that gives 2D when it comes alone, as the next step shows; the
    // display must stay in 3D.
    controller->fireGeometryChanged(1u | 2u | 128u);
    QCOMPARE(controller->displayMode(), LK::ThreeD);
    controller->fireGeometryChanged(2u);
    QCOMPARE(controller->displayMode(), LK::TwoD);
    // wantedVisible is the user's wish and isChecked() the present state. Data without geometry
    // hides the pane but leaves the wish alone, which is how the pane comes back with the next
    // geometry.
    DovToggleViewAction* graphics = widget->viewToggle(2);
    QVERIFY(graphics->wantedVisible);
    controller->fireGeometryChanged(0u);
    QVERIFY(!graphics->isChecked());
    QVERIFY(graphics->wantedVisible);
    controller->fireGeometryChanged(4u);
    QVERIFY(graphics->isChecked());
  }

private:
  // Owned by the test object and not by a test function, so the folder named in the environment
  // exists until the next init() replaces it.
  std::unique_ptr<QTemporaryDir> m_record;
};

// Creates the QApplication that widgets and synthetic input need before the first test runs.
QTEST_MAIN(TestVisualPreview)
#include "tst_visualpreview.moc"
