// The editing gestures through the running program, as a user makes them:
// a workspace built from File > New with Add Reader, a transformer dropped
// from the gallery, connections dragged port to port and Add Writer, saved
// and reopened; every edit undone from the Edit menu back to the empty
// document and redone under the same ids. On the sample workspace: Select
// All, Delete, Undo and Redo with the files saved between them compared;
// Delete reconnecting a transformer's neighbours where Shift+Delete does
// not; Undo following the start page and the first edit; Add Writer whose
// new feature type is edited where a sticky bookmark lies.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtranswndmgr.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QGraphicsScene>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

using platform::seams::DialogScript;

namespace {

constexpr int kRunTimeoutMs = 20000;

QWidget* viewport() { return canvas()->view()->viewport(); }

// The workspace without the history's own lines, which undo and redo move,
// without the documents' view positions, which scrolling moves, and without
// the last-save properties, which a save writes outside the history.
QString dump()
{
  QStringList lines = dovDump(*superDoc()).split(QLatin1Char('\n'));
  lines.removeIf([](const QString& line) {
    return line.startsWith("entry ") || line.trimmed().startsWith("setting LAST_SAVE_");
  });
  static const QRegularExpression viewPosition(QStringLiteral(" view=\\S*"));
  return lines.join(QLatin1Char('\n')).replace(viewPosition, QString());
}

// The first line where two texts differ, for a readable failure.
QString firstDifference(const QString& actual, const QString& expected)
{
  const QStringList a = actual.split(QLatin1Char('\n'));
  const QStringList e = expected.split(QLatin1Char('\n'));
  for (qsizetype i = 0; i < qMax(a.size(), e.size()); ++i)
    if (a.value(i) != e.value(i))
      return QStringLiteral("line %1\n  actual:   %2\n  expected: %3").arg(i + 1).arg(a.value(i), e.value(i));
  return QString();
}

#define COMPARE_TEXT(actual, expected)                                                                       \
  do {                                                                                                       \
    const QString vexActual = (actual);                                                                      \
    const QString vexExpected = (expected);                                                                  \
    QVERIFY2(vexActual == vexExpected, qPrintable(firstDifference(vexActual, vexExpected)));                 \
  } while (0)

// What a user's click on an entry does: the menu opens (its entries update
// their state), then nothing happens while the entry is disabled.
bool click(QMenu* menu, const QString& id)
{
  emit menu->aboutToShow();
  QAction* action = menuEntry(menu, id);
  if (!action || !action->isEnabled())
    return false;
  action->trigger();
  QCoreApplication::processEvents();
  return true;
}

QAction* undoEntry() { return menuEntry(DovApp::mainWindow()->editMenu(), "EditUndo"); }
QAction* redoEntry() { return menuEntry(DovApp::mainWindow()->editMenu(), "EditRedo"); }

// The workspace as a reader of the file sees it: its nodes by kind and
// name, its connections by the names of their ends.
QStringList shape(DovDoc* doc)
{
  QStringList parts;
  for (DovNode* node : doc->allNodes()) {
    auto* transformer = dynamic_cast<DovTransformerNode*>(node);
    parts << QStringLiteral("node %1 %2")
                 .arg(transformer ? transformer->transformerTypeName() : "-", node->name());
  }
  for (DovFeatLink* link : doc->featureLinks())
    parts << QStringLiteral("link %1.%2 -> %3.%4")
                 .arg(link->fromPort()->parentNode()->name(), link->fromPort()->name(),
                      link->toPort()->parentNode()->name(), link->toPort()->name());
  parts.sort();
  return parts;
}

QByteArray galleryPayload(const QString& transformer)
{
  QByteArray data;
  QDataStream stream(&data, QIODevice::WriteOnly);
  stream << QList<QPair<qint32, QString>>{{1, transformer}};
  return data;
}

// A drag from the gallery let go over the canvas at `pos` (viewport point).
void dropFromGallery(const QString& transformer, QPoint pos)
{
  QMimeData mime;
  mime.setData(QStringLiteral("Transformer Gallery Drag and Drop Item"), galleryPayload(transformer));
  const QPoint at = viewport()->mapTo(canvas(), pos);
  QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas(), &enter);
  QDragMoveEvent move(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas(), &move);
  QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas(), &drop);
  QCoreApplication::processEvents();
}

// The centre of an object's item on the canvas, in viewport points.
QPoint centreOf(DovObjectID id)
{
  DovGraphicsItem* item = canvas()->sceneController()->itemForObject(id);
  return item ? canvas()->view()->mapFromScene(item->sceneBoundingRect().center()) : QPoint();
}

void drag(QPoint from, QPoint to)
{
  QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
  for (int i = 1; i <= 10; ++i)
    QTest::mouseMove(viewport(), from + (to - from) * i / 10);
  QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
  QTest::qWait(80);
}

DovNetworkNode* nodeNamed(const QString& name)
{
  for (DovNode* node : mainDoc()->allNodes())
    if (node->name() == name)
      return dynamic_cast<DovNetworkNode*>(node);
  return nullptr;
}

bool connected(DovNetworkNode* from, DovNetworkNode* to)
{
  for (DovFeatLink* link : mainDoc()->featureLinks())
    if (link->fromPort()->parentNode() == from && link->toPort()->parentNode() == to)
      return true;
  return false;
}

// A saved workspace with what every save may change left out: the view
// position and the save stamp.
QString savedForm(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral("<unreadable %1>").arg(path);
  QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  // The save stamp and the thumbnail are written anew by every save.
  lines.removeIf([](const QString& line) {
    return line.contains(QLatin1String("NAME=\"LAST_SAVE_")) ||
           line.contains(QLatin1String("NAME=\"A0_PREVIEW_IMAGE\""));
  });
  static const QRegularExpression viewPosition(QStringLiteral(" VIEW_POSITION=\"[^\"]*\""));
  return lines.join(QLatin1Char('\n')).replace(viewPosition, QString());
}

bool saveAs(const QString& path)
{
  const QStringList filters = DocumentController::saveAsFilterString().split(QStringLiteral(";;"));
  DialogScript::push(QStringLiteral("savefile"), QVariantList{path, filters.value(0)});
  return click(DovApp::mainWindow()->fileMenu(), "FileSaveAs") && QFile::exists(path);
}

// Every "stand-in stub" line said while a test ran, wherever it was said.
QStringList g_stubLines;
QtMessageHandler g_previousHandler = nullptr;
void recordStubs(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
  if (message.contains(QLatin1String("stand-in stub")))
    g_stubLines << message;
  if (g_previousHandler)
    g_previousHandler(type, context, message);
}

} // namespace

class TestEditingFlow : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void startProgram(DovApp& app)
  {
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1500, 950);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
  }

  void openSample(DovApp& app)
  {
    startProgram(app);
    if (QTest::currentTestFailed())
      return;
    const QString workspace = m_dir.filePath(QString("%1.vxw").arg(QTest::currentTestFunction()));
    QFile::remove(workspace);
    QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
    QFile::setPermissions(workspace, QFile::ReadOwner | QFile::WriteOwner);
    DovApp::activeDocumentController()->openFile(workspace, -1);
    DovApp::mainWindow()->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QVERIFY(canvas());
    VERIFY_LOADED(canvas()->sceneController());
    // Two idle steps: the canvas has given every node its drawn size.
    QSignalSpy ticks(DovApp::mainWindow(), &DovMainWindow::idleTick);
    QVERIFY(ticks.wait(10000) && ticks.wait(10000));
    canvas()->setFocus();
  }

  // The stub lines of the members this editing reaches, from the program's
  // log window and from the message log.
  void verifyNoStubs()
  {
    QStringList lines = g_stubLines;
    lines += DovApp::mainWindow()->logWidget()->lines().filter(QLatin1String("stand-in stub"));
    static const QStringList members{
        "connectObjects", "createContextMenu",  "insertLinkVertex",          "reconnectLink",
        "resizeObjects",  "addOrUpdateDataset", "DovInsertTransformerAction"};
    for (const QString& line : lines)
      for (const QString& member : members)
        QVERIFY2(!line.contains(member), qPrintable(line));
  }

private slots:
  void initTestCase() { g_previousHandler = qInstallMessageHandler(recordStubs); }
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    DovSettingsMgr::setPopupAttrs(false);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    // One save stamp for every save, so that two saves can match.
    DovModelTestHooks::setClock([] { return QDateTime(QDate(2024, 5, 1), QTime(12, 0), Qt::UTC); });
    g_stubLines.clear();
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // From File > New: a CSV reader (Ctrl+Alt+R), an AttributeManager dropped
  // from the gallery while the reader's new feature type is selected (which
  // connects the two), a writer from the Writers menu fed by a port drag
  // from the AttributeManager, File > Save. Edit > Undo until it is
  // disabled gives the empty document back; Edit > Redo until it is
  // disabled rebuilds it under the same ids; the saved file reopens as the
  // same workspace.
  void buildSaveUndoRedoReopen()
  {
    DovApp app;
    startProgram(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    QVERIFY(click(window->fileMenu(), "FileNew"));
    QVERIFY(canvas());
    canvas()->setFocus();
    const QString empty = dump();
    QVERIFY(!undoEntry()->isEnabled());

    // Add Reader by its key: the format prompt, the worker, the reader.
    const QString csv = m_dir.filePath("parcels.csv");
    QFile data(csv);
    QVERIFY(data.open(QIODevice::WriteOnly));
    data.write("id,owner\n1,Ann\n2,Bo\n");
    data.close();
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    DialogScript::push("formats", QVariantMap{{"format", "CSV"}, {"dataset", csv}});
    QTest::keyClick(window, Qt::Key_R, Qt::ControlModifier | Qt::AltModifier);
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Create Readers"));
    QTRY_VERIFY(undoEntry()->isEnabled());
    DovNetworkNode* reader = nodeNamed("parcels");
    QVERIFY(reader);

    // An AttributeManager dropped to the right of the reader. The new
    // reader's feature type is selected, so the insertion places the
    // AttributeManager beside it and connects the two in the same entry.
    QTRY_VERIFY(!centreOf(reader->id()).isNull());
    dropFromGallery("AttributeManager", centreOf(reader->id()) + QPoint(350, 0));
    QCOMPARE(history()->count(), 2);
    QCOMPARE(history()->text(1), QString("Insert AttributeManager"));
    DovNetworkNode* renamer = nullptr;
    for (DovNode* node : mainDoc()->allNodes())
      if (auto* transformer = dynamic_cast<DovTransformerNode*>(node))
        renamer = transformer;
    QVERIFY(renamer);
    QVERIFY(connected(reader, renamer));
    QVERIFY(renamer->position().x() > reader->boundingRect().right());

    // Add Writer from the Writers menu; the worker defines one feature type.
    QFile script(m_dir.filePath("writer.json"));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(R"({"generated": {"featureTypes": ["owners"]}})");
    script.close();
    qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.fileName().toLocal8Bit());
    ended.clear();
    DialogScript::push("formats", QVariantMap{{"format", "CSV"}, {"dataset", m_dir.filePath("out")}});
    QVERIFY(click(window->writersMenu(), "WritersAddWriter"));
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QTRY_COMPARE(history()->count(), 3);
    QCOMPARE(history()->text(2), QString("Create Writers"));
    DovNetworkNode* writer = nullptr;
    for (DovNode* node : mainDoc()->allNodes())
      if (node != reader && node != renamer && dynamic_cast<DovNetworkNode*>(node))
        writer = dynamic_cast<DovNetworkNode*>(node);
    QVERIFY(writer);
    QVERIFY(!writer->inputs().isEmpty());
    QTRY_VERIFY(!centreOf(writer->inputs().value(0)->id()).isNull());
    drag(centreOf(renamer->outputs().value(0)->id()), centreOf(writer->inputs().value(0)->id()));
    QCOMPARE(history()->count(), 4);
    QCOMPARE(history()->text(3), QString("Connect Port"));
    QVERIFY(connected(renamer, writer));

    // File > Save on the new workspace asks where.
    const QString saved = m_dir.filePath("built.vxw");
    QFile::remove(saved);
    DialogScript::push(QStringLiteral("savefile"),
                       QVariantList{saved, DocumentController::saveAsFilterString().split(";;").value(0)});
    QVERIFY(click(window->fileMenu(), "FileSave"));
    QVERIFY(QFile::exists(saved));
    const QStringList built = shape(mainDoc());
    QTest::qWait(200);
    const QString full = dump();

    int undos = 0;
    while (undoEntry()->isEnabled() && undos < 20) {
      QVERIFY(click(window->editMenu(), "EditUndo"));
      ++undos;
    }
    QCOMPARE(undos, 4);
    QVERIFY(!undoEntry()->isEnabled());
    COMPARE_TEXT(dump(), empty);
    int redos = 0;
    while (redoEntry()->isEnabled() && redos < 20) {
      QVERIFY(click(window->editMenu(), "EditRedo"));
      ++redos;
    }
    QCOMPARE(redos, 4);
    (void)QTest::qWaitFor([&] { return dump() == full; }, 3000);
    COMPARE_TEXT(dump(), full);

    // Reopened from the file: the same objects and connections.
    DialogScript::push("messagebox", QMessageBox::No);
    DovApp::activeDocumentController()->openFile(saved, -1);
    window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QCOMPARE(shape(mainDoc()), built);
    verifyNoStubs();
  }

  // Select All, Delete, save A; Undo, save B: B is the file saved before
  // the delete; Redo, save: the file is A. Whether the emptied readers and
  // writers and the unused embedded definition go too or stay.
  void deleteUndoRedoSavesTheSameFiles_data()
  {
    QTest::addColumn<int>("answer");
    QTest::newRow("remove them too") << int(QMessageBox::Yes);
    QTest::newRow("keep them") << int(QMessageBox::No);
  }
  void deleteUndoRedoSavesTheSameFiles()
  {
    QFETCH(int, answer);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QString original = m_dir.filePath("original.vxw");
    const QString deleted = m_dir.filePath("deleted.vxw");
    const QString undone = m_dir.filePath("undone.vxw");
    const QString redone = m_dir.filePath("redone.vxw");
    QVERIFY(saveAs(original));
    const int nodes = mainDoc()->allNodes().size();

    QTest::keyClick(viewport(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(!canvas()->selectedObjects().isEmpty());
    // The questions about the readers and writers left without feature
    // types and about the embedded definition left without instances.
    DialogScript::push("messagebox", answer);
    DialogScript::push("messagebox", answer);
    QTest::keyClick(viewport(), Qt::Key_Delete);
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(history()->text(history()->currentIndex() - 1), QString("Delete Selected Objects"));
    QVERIFY(mainDoc()->allNodes().size() < nodes);
    QVERIFY(saveAs(deleted));

    canvas()->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(mainDoc()->allNodes().size(), nodes);
    QVERIFY(saveAs(undone));
    COMPARE_TEXT(savedForm(undone), savedForm(original));

    canvas()->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(saveAs(redone));
    COMPARE_TEXT(savedForm(redone), savedForm(deleted));
    verifyNoStubs();
  }

  // Add Writer on the sample, its dataset holding no feature types: the new
  // writer's feature type waits in its editor at the canvas origin, inside
  // the sticky "Sources" bookmark. Once it is placed, no bookmark names an
  // object that is gone and the canvas draws no item for one; undo saves
  // the file as it was but for the id counter.
  void addWriterLeavesNoGhostInBookmark()
  {
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    const QString original = m_dir.filePath("before-writer.vxw");
    const QString undone = m_dir.filePath("writer-undone.vxw");
    QVERIFY(saveAs(original));

    DialogScript::push("formats", QVariantMap{{"format", "CSV"},
                                              {"dataset", m_dir.filePath("empty-out")},
                                              {"settings", "_SCHEMA_CHOICE,AUTOMATIC"}});
    // The new feature type as proposed, accepted after a while, as a user
    // does: the canvas meanwhile draws and places it.
    platform::seams::DialogAnswer properties;
    properties.kind = "featuretype";
    properties.callback = [](QObject*) -> QVariant {
      QSignalSpy ticks(DovApp::mainWindow(), &DovMainWindow::idleTick);
      ticks.wait(10000);
      ticks.wait(10000);
      return true;
    };
    DialogScript::push(properties);
    QVERIFY(click(DovApp::mainWindow()->writersMenu(), "WritersAddWriter"));
    // The worker reads the dataset first; its end brings the editor.
    QTRY_COMPARE_WITH_TIMEOUT(DialogScript::pendingAnswers(), 0, kRunTimeoutMs);
    QCOMPARE(mainDoc()->writers().size(), 2);
    QSignalSpy ticks(DovApp::mainWindow(), &DovMainWindow::idleTick);
    QVERIFY(ticks.wait(10000) && ticks.wait(10000));

    for (DovBookmarkNode* bookmark : mainDoc()->bookmarks())
      for (DovObjectID id : bookmark->contents())
        QVERIFY2(mainDoc()->objectWithID(id),
                 qPrintable(QString("%1 holds the vanished object %2").arg(bookmark->name()).arg(id)));
    QSet<DovObjectID> drawnIds;
    for (QGraphicsItem* item : canvas()->scene()->items())
      if (auto* drawn = dynamic_cast<DovTopLevelGraphicsItem*>(item); drawn && drawn->isVisible()) {
        QVERIFY2(mainDoc()->objectWithID(drawn->objectId()),
                 qPrintable(QString("an item is drawn for the vanished object %1").arg(drawn->objectId())));
        QVERIFY2(!drawnIds.contains(drawn->objectId()),
                 qPrintable(QString("object %1 is drawn twice").arg(drawn->objectId())));
        drawnIds.insert(drawn->objectId());
      }

    canvas()->setFocus();
    QTest::keyClick(viewport(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(mainDoc()->writers().size(), 1);
    QVERIFY(saveAs(undone));
    // The id counter only grows: undo keeps the ids it handed out.
    static const QRegularExpression counter(QStringLiteral(" NEXT_ID=\"\\d+\""));
    COMPARE_TEXT(savedForm(undone).remove(counter), savedForm(original).remove(counter));
  }

  // Delete on a transformer between two nodes joins them; Shift+Delete
  // leaves them apart. Either way one entry that undo takes back exactly.
  void deleteBetweenTwoNodes_data()
  {
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("joined");
    QTest::newRow("Shift+Delete does not") << true << false;
    QTest::newRow("Delete reconnects") << false << true;
  }
  void deleteBetweenTwoNodes()
  {
    QFETCH(bool, shift);
    QFETCH(bool, joined);
    DovApp app;
    openSample(app);
    if (QTest::currentTestFailed())
      return;
    // A transformer with one connection in and one out.
    DovNetworkNode* middle = nullptr;
    DovNetworkNode* upstream = nullptr;
    DovNetworkNode* downstream = nullptr;
    for (DovNode* node : mainDoc()->allNodes()) {
      auto* transformer = dynamic_cast<DovTransformerNode*>(node);
      if (!transformer || middle)
        continue;
      QList<DovLink*> in, out;
      for (DovFeatPort* port : transformer->inputs())
        in += port->connections();
      for (DovFeatPort* port : transformer->outputs())
        out += port->connections();
      auto* inLink = in.size() == 1 ? dynamic_cast<DovFeatLink*>(in.first()) : nullptr;
      auto* outLink = out.size() == 1 ? dynamic_cast<DovFeatLink*>(out.first()) : nullptr;
      if (inLink && outLink) {
        middle = transformer;
        upstream = inLink->fromPort()->parentNode();
        downstream = outLink->toPort()->parentNode();
      }
    }
    QVERIFY2(middle, "the sample has a transformer between two nodes");
    QVERIFY(!connected(upstream, downstream));
    const QString before = dump();
    const int entries = history()->currentIndex();

    const DovObjectID middleId = middle->id();
    canvas()->selectObject(middleId);
    // Delete reads the modifiers held when it runs; a Shift left over from
    // an earlier test's key combination is let go first.
    if (QGuiApplication::keyboardModifiers() != Qt::NoModifier)
      QTest::keyRelease(viewport(), Qt::Key_Shift);
    QCOMPARE(QGuiApplication::keyboardModifiers(), Qt::NoModifier);
    QTest::keyClick(viewport(), Qt::Key_Delete, shift ? Qt::ShiftModifier : Qt::NoModifier);
    QCOMPARE(history()->currentIndex(), entries + 1);
    QVERIFY(!mainDoc()->nodeWithID(middleId));
    QCOMPARE(connected(upstream, downstream), joined);
    const QString after = dump();
    QVERIFY(click(DovApp::mainWindow()->editMenu(), "EditUndo"));
    COMPARE_TEXT(dump(), before);
    QVERIFY(click(DovApp::mainWindow()->editMenu(), "EditRedo"));
    COMPARE_TEXT(dump(), after);
  }

  // Undo is disabled on the start page and enabled at once by an edit.
  void undoFollowsStartPageAndFirstEdit()
  {
    DovApp app;
    startProgram(app);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    window->tabWidget()->showStartPage(true);
    QVERIFY(window->tabWidget()->isStartPageCurrent());
    QVERIFY(!undoEntry()->isEnabled());
    QVERIFY(!click(window->editMenu(), "EditUndo"));

    QVERIFY(click(window->fileMenu(), "FileNew"));
    QVERIFY(canvas());
    QVERIFY(!undoEntry()->isEnabled());
    dropFromGallery("AttributeManager", viewport()->rect().center());
    QCOMPARE(history()->count(), 1);
    // No poll of the window between the edit and the check.
    QVERIFY(undoEntry()->isEnabled());
  }
};

QTEST_MAIN(TestEditingFlow)
#include "tst_editingflow.moc"
