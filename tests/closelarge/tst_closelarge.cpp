// Closing and quitting with a large workspace open, through the program:
// quitting still asks about unsaved changes and keeps what the user chose;
// a quit or a close while the canvas still fills in slices neither crashes
// nor leaves anything behind; a reopened workspace gets exactly its own
// items, also while the closed one's scene is still destroyed in slices; a
// close with a large selection reports the empty selection once;
// input reaches the window while the canvas fills; and a scene left as it
// is at the program's end reaches neither a view nor the document.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "loadwait.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovsuperdoc.h"

#include "seams/dialogscript.h"
#include "seams/seamstest.h"
#include <vexuicore/dovsettingsmgr.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstring>

using platform::seams::DialogScript;

namespace {

constexpr int kTransformers = 3000;

// A chain of `count` transformers in rows of 30, each connected to the next;
// with `linksNumberedFirst` the connections have lower ids than the nodes.
bool writeLargeWorkspace(const QString& file, int count, bool linksNumberedFirst = false)
{
  DovModelBuilder builder;
  builder.superDoc()->clear();
  QList<DovObjectID> nodes;
  if (linksNumberedFirst)
    builder.superDoc()->setNextID(500000);
  for (int i = 0; i < count; ++i) {
    const DovObjectID node = builder.transformer("Renamer", QString("Renamer_%1").arg(i),
                                                 QPointF(400.0 * (i % 30), -300.0 * (i / 30)));
    if (!nodes.isEmpty() && !linksNumberedFirst)
      builder.link(nodes.last(), "out:Output", node, "in:Input");
    nodes << node;
  }
  if (linksNumberedFirst) {
    builder.superDoc()->setNextID(100000);
    for (int i = 1; i < count; ++i)
      builder.link(nodes.at(i - 1), "out:Output", nodes.at(i), "in:Input");
  }
  return WorkspaceSaver(builder.superDoc(), file, false, false, QString()).saveAll(true, true);
}

// The same file with its connections written ahead of the nodes they
// join (as a hand-written file may have them).
bool moveConnectionsFirst(const QString& file)
{
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    return false;
  QByteArray text = in.readAll();
  in.close();
  const qsizetype from = text.indexOf("<FEAT_LINKS>");
  const qsizetype to = text.indexOf("</FEAT_LINKS>");
  const qsizetype nodes = text.indexOf("<TRANSFORMERS>");
  if (from < 0 || to < from || nodes < 0 || nodes > from)
    return false;
  const QByteArray links = text.mid(from, to + qsizetype(strlen("</FEAT_LINKS>")) - from);
  text.remove(from, links.size());
  text.insert(nodes, links);
  QFile out(file);
  return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(text) == text.size();
}

// Every object of a document with its kind, and the next id to be given.
QList<QPair<DovObjectID, int>> objectsOf(DovDoc* doc)
{
  QList<QPair<DovObjectID, int>> objects;
  for (DovObject* object : doc->getAllObjects())
    objects.append({object->id(), object->objectType()});
  std::sort(objects.begin(), objects.end());
  return objects;
}

int transformersIn(const QString& file)
{
  DovSuperDoc doc(nullptr);
  doc.clear();
  if (!WorkspaceLoader(&doc, file).loadFile(true, false, 0))
    return -1;
  return int(doc.mainDocument()->sortedTransformerNodes().size());
}

// The program with its window shown and `file` open, its canvas still
// filling in slices.
struct OpenProgram
{
  DovApp app;
  DovMainWindow* window = nullptr;
  bool quitOnClose = QApplication::quitOnLastWindowClosed();

  bool open(const QString& file)
  {
    DovSettingsMgr::setHideTour(true);
    QApplication::setQuitOnLastWindowClosed(false);
    app.commandLineInfo().parse({"vexdovel"});
    if (!app.init())
      return false;
    window = DovApp::mainWindow();
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
      return false;
    DovApp::activeDocumentController()->openFile(file, -1);
    return canvas() && canvas()->sceneController()->isLoading();
  }
  ~OpenProgram() { QApplication::setQuitOnLastWindowClosed(quitOnClose); }

  DovCanvas* canvas() const { return window ? window->currentCanvas() : nullptr; }
  DovSuperDoc* doc() const { return DovApp::activeDocument(); }
  int transformers() const
  {
    return doc() && doc()->mainDocument() ? int(doc()->mainDocument()->sortedTransformerNodes().size()) : -1;
  }
};

// Every shown top-level object of the canvas's document has exactly one
// top-level item, and no item is left for anything else.
void verifyOneItemPerObject(DovCanvas* canvas)
{
  QHash<DovObjectID, int> counts;
  for (QGraphicsItem* item : canvas->scene()->items())
    if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item))
      ++counts[top->objectId()];
  QSet<DovObjectID> shown;
  for (DovObject* object : canvas->document()->getAllObjects())
    if (object->isTopLevel() && object->isDisplayed())
      shown.insert(object->id());
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    QVERIFY2(it.value() == 1, qPrintable(QString("object %1 has %2 items").arg(it.key()).arg(it.value())));
  QCOMPARE(QSet<DovObjectID>(counts.keyBegin(), counts.keyEnd()), shown);
}

} // namespace

class TestCloseLarge : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Quitting while the canvas still fills asks about the unsaved change as
  // ever: Cancel keeps the program and the workspace as they were, Yes
  // writes the file before the program goes, No leaves the file alone.
  void quitWithUnsavedChangesStillAsks_data()
  {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("quits");
    QTest::addColumn<int>("savedTransformers");
    QTest::newRow("cancel") << int(QMessageBox::Cancel) << false << kTransformers;
    QTest::newRow("save") << int(QMessageBox::Yes) << true << kTransformers - 1;
    QTest::newRow("discard") << int(QMessageBox::No) << true << kTransformers;
  }
  void quitWithUnsavedChangesStillAsks()
  {
    QFETCH(int, answer);
    QFETCH(bool, quits);
    QFETCH(int, savedTransformers);
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, kTransformers));
    OpenProgram program;
    QVERIFY(program.open(file));
    // An unsaved change: the last transformer goes.
    DovMainDoc* main = program.doc()->mainDocument();
    delete main->sortedTransformerNodes().last();
    DovApp::activeDocumentController()->setModified();
    QPointer<DovCanvasSceneController> controller = program.canvas()->sceneController();

    DialogScript::push("messagebox", answer);
    QCOMPARE(program.window->close(), quits);
    QCOMPARE(program.window->isVisible(), !quits);
    QCOMPARE(transformersIn(file), savedTransformers);
    if (!quits) {
      QCOMPARE(program.transformers(), kTransformers - 1);
      QVERIFY(DovApp::activeDocument()->operationStack->isModified());
      VERIFY_LOADED(program.canvas()->sceneController());
      verifyOneItemPerObject(program.canvas());
      return;
    }
    // The load stopped with the canvas: nothing of it runs on.
    QVERIFY(!controller || !controller->isLoading());
    QTest::qWait(100);
  }

  // A left scene hears nothing more: theme and palette changes, and an
  // item moved or selected in it, reach neither a view nor the document
  // it showed (itself left as it was).
  void aLeftSceneReachesNoHandler()
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, kTransformers));
    OpenProgram program;
    QVERIFY(program.open(file));
    VERIFY_LOADED(program.canvas()->sceneController());
    QPointer<DovCanvasSceneController> controller = program.canvas()->sceneController();
    QPointer<DovGraphicsScene> scene = controller->scene();
    // Large enough for the document, too, to be left as it is.
    DovMainDoc* shown = program.doc()->mainDocument();
    QVERIFY(shown->objectCount() > 5000);
    QVERIFY(program.window->close());
    QVERIFY(controller && scene && controller->isLeftAtExit());

    DovTopLevelGraphicsItem* top = nullptr;
    for (QGraphicsItem* item : scene->items()) {
      top = dynamic_cast<DovTopLevelGraphicsItem*>(item);
      if (top && shown->nodeWithID(top->objectId()))
        break;
      top = nullptr;
    }
    QVERIFY(top);
    DovObject* object = shown->objectWithID(top->objectId());
    const QRectF before = object->boundingRect();
    top->setSelected(true);
    top->setPos(top->pos() + QPointF(50, 50));
    emit DovGUITheme::instance()->themeChanged();
    const QPalette palette = QApplication::palette();
    auto restore = qScopeGuard([&palette] { QApplication::setPalette(palette); });
    QPalette changed = palette;
    changed.setColor(QPalette::Window, Qt::darkGray);
    QApplication::setPalette(changed);
    QTest::qWait(50);
    QCOMPARE(object->boundingRect(), before);
    QVERIFY(scene->views().isEmpty());
    // The session's document is the empty one the close left.
    QCOMPARE(program.transformers(), 0);
  }

  // Closing the workspace while its canvas still fills stops the load for
  // good; the same file opened again gets exactly its own items.
  void closeDuringTheSlicedLoadThenReopen()
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, kTransformers));
    OpenProgram program;
    QVERIFY(program.open(file));
    QPointer<DovCanvas> first = program.canvas();
    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    QVERIFY(!first);
    QCOMPARE(program.transformers(), 0);
    QVERIFY(program.window->isStartPageShown());
    // Nothing of the closed load runs on.
    QTest::qWait(200);
    QVERIFY(program.window->isVisible());

    DovApp::activeDocumentController()->openFile(file, -1);
    DovCanvas* canvas = program.canvas();
    QVERIFY(canvas);
    VERIFY_LOADED(canvas->sceneController());
    QCOMPARE(program.transformers(), kTransformers);
    verifyOneItemPerObject(canvas);
  }

  // A closed large canvas leaves its scene out of every view and destroys
  // it from the event loop, the window answering in between; a workspace
  // opened at once, while the old scene still goes, gets exactly its own
  // items, and they answer hit tests and look-ups after the old scene has
  // gone. Closed after its load or during it, reopened or another file.
  void closingDestroysTheSceneInSlicesBesideTheNextOpen_data()
  {
    QTest::addColumn<bool>("waitForTheLoad");
    QTest::addColumn<int>("nextTransformers");
    QTest::newRow("loaded, the same file again") << true << kTransformers;
    QTest::newRow("loaded, another file") << true << 2000;
    QTest::newRow("still loading, another file") << false << 2000;
  }
  void closingDestroysTheSceneInSlicesBesideTheNextOpen()
  {
    QFETCH(bool, waitForTheLoad);
    QFETCH(int, nextTransformers);
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, kTransformers));
    const QString next = nextTransformers == kTransformers ? file : dir.filePath("next.vxw");
    if (next != file)
      QVERIFY(writeLargeWorkspace(next, nextTransformers));
    OpenProgram program;
    QVERIFY(program.open(file));
    QPointer<DovCanvas> first = program.canvas();
    QPointer<DovCanvasSceneController> controller = first->sceneController();
    QPointer<DovGraphicsScene> scene = controller->scene();
    if (waitForTheLoad) {
      VERIFY_LOADED(controller);
    } else {
      // Far enough into the load for the scene to count as large.
      while (controller->isLoading() && scene->items().size() <= 12000)
        QCoreApplication::processEvents();
      QVERIFY(controller->isLoading());
    }
    QVERIFY(scene->items().size() > 12000);

    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    QVERIFY(!first);
    QVERIFY(controller && scene && controller->isDestroyingScene());
    QVERIFY(!controller->isLoading());
    QVERIFY(scene->views().isEmpty());
    QCOMPARE(DovCanvasSceneController::scenesBeingDestroyed(), 1);
    QVERIFY(program.window->isStartPageShown());
    // A timer posted now runs while the scene still goes.
    bool answered = false;
    bool stillGoing = false;
    QTimer::singleShot(0, program.window, [&] {
      answered = true;
      stillGoing = DovCanvasSceneController::scenesBeingDestroyed() > 0;
    });
    QTRY_VERIFY(answered);
    QVERIFY(stillGoing);
    QVERIFY(scene);

    DovApp::activeDocumentController()->openFile(next, -1);
    DovCanvas* canvas = program.canvas();
    QVERIFY(canvas);
    QVERIFY(canvas->sceneController() != controller.data());
    QVERIFY(canvas->scene() != scene.data());
    QTRY_VERIFY_WITH_TIMEOUT(DovCanvasSceneController::scenesBeingDestroyed() == 0 && !controller, 60000);
    QVERIFY(!scene);
    VERIFY_LOADED(canvas->sceneController());
    QCOMPARE(program.transformers(), nextTransformers);
    verifyOneItemPerObject(canvas);
    // The new items answer as ever: the registry, the scene and selection.
    DovMainDoc* main = program.doc()->mainDocument();
    for (DovTransformerNode* node :
         {main->sortedTransformerNodes().first(), main->sortedTransformerNodes().last()}) {
      DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(canvas->sceneController(), node->id());
      QVERIFY(top && top->scene() == canvas->scene());
      top->setSelected(true);
      QVERIFY(canvas->scene()->selectedItems().contains(top));
    }
  }

  // Closing a workspace with hundreds of objects selected (Ctrl+A): the
  // scene's listeners hear of the selection once, when it is empty, never
  // once for each selected item the scene deletes (each reading what is
  // left of the selection); the window's commands on the selection are
  // then those of no selection.
  void closingWithASelectionReportsTheEmptySelectionOnce()
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("selected.vxw");
    // Small enough for the scene to be cleared at once, not in slices.
    QVERIFY(writeLargeWorkspace(file, 400));
    OpenProgram program;
    QVERIFY(!program.open(file));
    DovCanvas* canvas = program.canvas();
    QVERIFY(canvas);
    VERIFY_LOADED(canvas->sceneController());
    canvas->setFocus();
    QTest::keyClick(canvas->view()->viewport(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(canvas->selectedObjects().size(), 400 + 399);
    QPointer<QGraphicsScene> scene = canvas->scene();
    QList<qsizetype> heard;
    connect(scene, &QGraphicsScene::selectionChanged, scene,
            [&] { heard << (scene ? scene->selectedItems().size() : -1); });
    QAction* deleteEntry = nullptr;
    for (QAction* action : program.window->editMenu()->actions())
      if (action->objectName() == QLatin1String("EditNodeDelete"))
        deleteEntry = action;
    QVERIFY(deleteEntry && deleteEntry->isEnabled());

    QVERIFY(DovApp::activeDocumentController()->closeDocument(false));
    QCOMPARE(heard, QList<qsizetype>{0});
    QCoreApplication::processEvents();
    emit program.window->editMenu()->aboutToShow();
    QVERIFY(!deleteEntry->isEnabled());
  }

  // A large file opened in the program: while it is read the canvas shows
  // nothing of it (the window paints, the content is not whole yet); the
  // first slice makes the nodes in view; a connection's item never comes
  // before the items of the nodes it joins, also when the file has the
  // connections ahead of the nodes; at the end every object has its item,
  // with the ids of the file and nothing to undo.
  void aReadWorkspaceIsShownWholeAndInOrder_data()
  {
    QTest::addColumn<bool>("linksNumberedFirst");
    QTest::addColumn<bool>("connectionsFirst");
    QTest::newRow("as written") << false << false;
    QTest::newRow("connections numbered before their nodes") << true << false;
    QTest::newRow("connections ahead of the nodes in the file") << true << true;
  }
  void aReadWorkspaceIsShownWholeAndInOrder()
  {
    QFETCH(bool, linksNumberedFirst);
    QFETCH(bool, connectionsFirst);
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, kTransformers, linksNumberedFirst));
    if (connectionsFirst)
      QVERIFY(moveConnectionsFirst(file));
    DovSuperDoc plain(nullptr);
    plain.clear();
    QVERIFY(WorkspaceLoader(&plain, file).loadFile(true, false, 0));
    QCOMPARE(int(plain.mainDocument()->sortedTransformerNodes().size()), kTransformers);

    OpenProgram program;
    DovSettingsMgr::setHideTour(true);
    QApplication::setQuitOnLastWindowClosed(false);
    program.app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(program.app.init());
    program.window = DovApp::mainWindow();
    program.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(program.window));
    // Timers run between the read's steps: none of them sees an item.
    int timerRuns = 0;
    int itemsSeenDuringTheRead = 0;
    QTimer probe;
    probe.setInterval(0);
    connect(&probe, &QTimer::timeout, [&] {
      ++timerRuns;
      if (DovCanvas* canvas = program.canvas())
        for (QGraphicsItem* item : canvas->scene()->items())
          itemsSeenDuringTheRead += item->type() == DovGraphicsItem::TopLevelType;
    });
    probe.start();
    DovApp::activeDocumentController()->openFile(file, -1);
    probe.stop();
    QVERIFY(timerRuns > 0);
    QCOMPARE(itemsSeenDuringTheRead, 0);
    DovCanvas* canvas = program.canvas();
    QVERIFY(canvas && canvas->sceneController()->isLoading());
    DovDoc* doc = canvas->document();

    // Checked after every slice.
    int slices = 0;
    QStringList faults;
    QRectF shownAtFirst;
    auto check = [&] {
      QSet<DovObjectID> made;
      for (QGraphicsItem* item : canvas->scene()->items())
        if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item))
          made.insert(top->objectId());
      for (DovObjectID id : std::as_const(made))
        if (DovObject* object = doc->objectWithID(id))
          for (DovObject* end : object->dependencies())
            if (end && !made.contains(end->id()))
              faults << QString("connection %1 made before node %2").arg(id).arg(end->id());
      if (++slices > 1)
        return;
      // The nodes in the view when the first slice ran.
      const QRectF visible = canvas->visibleSceneRect();
      shownAtFirst = QRectF(visible.left(), -visible.bottom(), visible.width(), visible.height());
      for (DovTransformerNode* node : doc->sortedTransformerNodes())
        if (node->boundingRect().normalized().intersects(shownAtFirst) && !made.contains(node->id()))
          faults << QString("node %1 in view not made by the first slice").arg(node->id());
    };
    connect(canvas->sceneController(), &DovCanvasSceneController::loadProgress, canvas, check);
    VERIFY_LOADED(canvas->sceneController());
    QVERIFY(slices > 1);
    QVERIFY(!shownAtFirst.isEmpty());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.mid(0, 5).join("; ")));
    verifyOneItemPerObject(canvas);
    // The order the canvas takes the objects in: each after what it depends
    // on, by id otherwise.
    const QList<qulonglong> order = canvas->sceneController()->notifier()->objectIDsInOrder(0);
    QCOMPARE(order.size(), doc->getAllObjects().size());
    QHash<DovObjectID, qsizetype> place;
    for (qsizetype i = 0; i < order.size(); ++i)
      place.insert(order.at(i), i);
    for (qsizetype i = 0; i < order.size(); ++i) {
      const QList<DovObject*> ends = doc->objectWithID(order.at(i))->dependencies();
      for (DovObject* end : ends)
        QVERIFY2(place.value(end->id(), order.size()) < i,
                 qPrintable(QString("%1 before %2").arg(order.at(i)).arg(end->id())));
      if (i > 0 && ends.isEmpty())
        QVERIFY(doc->objectWithID(order.at(i - 1))->dependencies().isEmpty() &&
                order.at(i - 1) < order.at(i));
    }
    QCOMPARE(objectsOf(doc), objectsOf(plain.mainDocument()));
    QCOMPARE(program.doc()->nextID(), plain.nextID());
    QVERIFY(!program.doc()->operationStack->canUndo());
    QVERIFY(!program.doc()->operationStack->isModified());
  }

  // While the canvas fills in slices, input reaches the window between
  // slices, before the load ends.
  void inputDuringTheSlicedLoadReachesTheWindow()
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, kTransformers));
    OpenProgram program;
    QVERIFY(program.open(file));
    DovCanvas* canvas = program.canvas();
    QWidget* viewport = canvas->view()->viewport();
    struct KeyWatch : QObject
    {
      DovCanvasSceneController* controller = nullptr;
      int keys = 0;
      bool duringTheLoad = false;
      bool eventFilter(QObject*, QEvent* event) override
      {
        if (event->type() == QEvent::KeyPress && ++keys == 1)
          duringTheLoad = controller->isLoading();
        return false;
      }
    } watch;
    watch.controller = canvas->sceneController();
    viewport->installEventFilter(&watch);
    QVERIFY(watch.controller->isLoading());
    QCoreApplication::postEvent(viewport, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier));
    QCoreApplication::postEvent(viewport, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier));
    QTRY_VERIFY(watch.keys == 1);
    QVERIFY(watch.duringTheLoad);
    VERIFY_LOADED(watch.controller);
    viewport->removeEventFilter(&watch);
    verifyOneItemPerObject(canvas);
  }
};

QTEST_MAIN(TestCloseLarge)
#include "tst_closelarge.moc"
