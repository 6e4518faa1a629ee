// What a user meets first on the sample workspace, driven through the
// running program: a writer added from the Writers menu gets its first
// feature type as its schema choice says, is drawn, takes a connection and
// survives a save; a connection end dragged into empty canvas stays where it
// was; a tunnel keeps the breakpoint of the connection it replaces; a stop
// is reported as a stop; the window title is the program's own.

#include "createtunnelaction.h"
#include "dovgraphicsview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtranswndmgr.h"
#include "qdovstatusbar.h"
#include "qvexfeatureinspector.h"
#include "sampleprogram.h"

#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "qvexformatdialog.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/names.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolTip>

using platform::seams::DialogScript;

namespace {

// This is an upper limit, not a delay: the waits that use it return as soon as the run ends, so
// raising it only slows a failing test.
constexpr int kRunTimeoutMs = 20000;

// Mouse and tool tip events are sent here and not to the view, because a QGraphicsView receives
// them through its viewport and the points computed below are in viewport coordinates.
QWidget* viewport() { return canvas()->view()->viewport(); }

// A click on a menu entry: the menu opens (its entries update), a disabled
// entry does nothing.
bool click(QMenu* menu, const QString& id)
{
  // The menu is never popped up, so the signal is emitted by hand; otherwise the enabled state
  // read below could be left over from an earlier program state.
  emit menu->aboutToShow();
  QAction* action = menuEntry(menu, id);
  // A missing entry and a disabled one both give false, so callers wrap the call in QVERIFY when
  // the entry must work.
  if (!action || !action->isEnabled())
    return false;
  // The action runs inside this call, including a dialog it opens and waits for. Scripted answers
  // must therefore be pushed before click() is called.
  action->trigger();
  QCoreApplication::processEvents();
  return true;
}

// Returns the first node with this name. The cast comes after the name match, so if that node is
// not a DovNetworkNode the result is null and the search does not go on to a later node of the
// same name.
DovNetworkNode* nodeNamed(const QString& name)
{
  for (DovNode* node : mainDoc()->allNodes())
    if (node->name() == name)
      return dynamic_cast<DovNetworkNode*>(node);
  return nullptr;
}

// The result holds only for the current scroll position and zoom, so take it after ensureVisible()
// or centerOn(), never before.
QPoint viewPoint(const QPointF& scenePoint) { return canvas()->view()->mapFromScene(scenePoint); }

// Without an item the result is QPoint(), which is (0, 0) and thus a real place in the viewport's
// corner. Tests that aim at an object first make sure that its item exists.
QPoint centreOf(DovObjectID id)
{
  DovGraphicsItem* item = canvas()->sceneController()->itemForObject(id);
  return item ? viewPoint(item->sceneBoundingRect().center()) : QPoint();
}

// Presses, moves in ten steps and releases, so the handlers see the pointer travel instead of
// jump. Multiplying before dividing keeps the steps exact: for a drag of (0, 260), step 1 is 26
// pixels down, step 5 is 130, and step 10 is the end point itself. The closing wait runs the event
// loop so that the results of the drop are in place for the caller.
void drag(QPoint from, QPoint to)
{
  QTest::mousePress(viewport(), Qt::LeftButton, {}, from);
  for (int i = 1; i <= 10; ++i)
    QTest::mouseMove(viewport(), from + (to - from) * i / 10);
  QTest::mouseRelease(viewport(), Qt::LeftButton, {}, to);
  QTest::qWait(80);
}

// The item registered for a connection may be the link component itself or another item of the
// same top-level group. In the second case the group's main component is tried; null means that
// neither is a link component.
DovLinkComponentGraphicsItem* linkItem(DovObjectID id)
{
  DovGraphicsItem* item = canvas()->sceneController()->itemForObject(id);
  if (auto* link = qobject_cast<DovLinkComponentGraphicsItem*>(item))
    return link;
  DovTopLevelGraphicsItem* top = item ? item->topLevelItem() : nullptr;
  return top ? qobject_cast<DovLinkComponentGraphicsItem*>(top->mainComponent()) : nullptr;
}

// Reads the canvas's selection, which can lag behind the click that changes it, so the caller
// polls this with QTRY_VERIFY.
bool linkSelected(DovObjectID id)
{
  for (const DovObjProps* info : canvas()->selectedObjects())
    if (info && info->objectId() == id)
      return true;
  return false;
}

// Counts in the open document, while savedBreakpointCount() counts in a file. The tunnel test uses
// both, since a breakpoint could be right in memory and still be lost or doubled on saving.
int breakpointCount()
{
  int count = 0;
  for (DovFeatLink* link : mainDoc()->featureLinks())
    count += link->hasBreakpoint() ? 1 : 0;
  return count;
}

// Counts opening tags in the raw text. The space after the tag name keeps longer names that start
// the same way out of the count. A file that can't be opened gives -1, which differs from the 0 of
// a file with no breakpoints.
int savedBreakpointCount(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  return int(QString::fromUtf8(file.readAll()).count(QLatin1String("<BREAKPOINT ")));
}

bool saveAs(const QString& path)
{
  // The answer is the path and the chosen filter. Filters are joined by ";;", so from "A (*.a);;B
  // (*.b)" the first one, "A (*.a)", is taken.
  DialogScript::push(QStringLiteral("savefile"),
                     QVariantList{path, DocumentController::saveAsFilterString().split(";;").value(0)});
  // The existence check is also true for a file that was there before the save, so a caller that
  // reuses a path has to remove the old file first.
  return click(DovApp::mainWindow()->fileMenu(), "FileSaveAs") && QFile::exists(path);
}

// Finds the added writer by comparing with a list taken before the action, so a test needs no
// guess at the generated name. An empty string means that no writer was added, or that undo took
// it out again.
QString newWriter(const QStringList& before)
{
  for (const QString& writer : mainDoc()->writers())
    if (!before.contains(writer))
      return writer;
  return QString();
}

} // namespace

// Each test makes its own DovApp on the stack and opens a fresh copy of the sample, so no document
// state passes between tests. The temporary directory is a member and does outlive them: files
// from earlier tests and data rows are still there. QVERIFY in a helper leaves only the helper,
// which is why tests check currentTestFailed() after openSampleCopy() and addCsvWriter() and
// return by themselves.
class TestNewUserFlow : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  // Writers > Add Writer... with a CSV dataset and the schema choice; waits
  // for the worker's run to end.
  void addCsvWriter(const QString& schemaChoice, const QVariant& sourceAnswer = QVariant())
  {
    // The spy has to exist before the menu click, because the run may start, and even end, while
    // the click is still being handled.
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QVariantMap answer{{"format", "CSV"}, {"dataset", m_dir.filePath("out")}};
    // The setting is passed as one "name,value" string. An empty choice leaves the key out, so the
    // script then says nothing about the schema.
    if (!schemaChoice.isEmpty())
      answer.insert("settings", QVEXFormatDialog::kSchemaChoiceParameter + "," + schemaChoice);
    // The writer's prompt and the import's source prompt share the kind "formats", so only the
    // order of the two pushes tells them apart.
    DialogScript::push("formats", answer);
    // The import's own source prompt comes after the writer's.
    if (sourceAnswer.isValid())
      DialogScript::push("formats", sourceAnswer);
    QVERIFY(click(DovApp::mainWindow()->writersMenu(), "WritersAddWriter"));
    // wait() sees only signals that arrive after it starts. The second condition accepts a run
    // that had already ended during the click.
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    QCoreApplication::processEvents();
  }

private slots:
  // Qt Test runs this before each test function and again before each data row, so settings
  // changed by one row are put back for the next.
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    DovSettingsMgr::setPopupAttrs(false);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    // stoppedRunIsReportedAsStopped() sets this variable for the whole process. Left in place, it
    // would give the held script to the runs of later rows and tests.
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
  }
  // Runs after the test function has returned, so the test's local DovApp is already destroyed at
  // this point.
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The schema choice of a new writer decides its first feature type; a
  // cancelled feature type editor, or nothing to copy, takes the writer out
  // again without a history entry.
  void newWriterFeatureTypeFollowsTheSchemaChoice_data()
  {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("dialogKind");
    QTest::addColumn<QVariant>("dialogAnswer");
    QTest::addColumn<QStringList>("featureTypes"); // empty: no writer stays
    // A placeholder, not the expected name: the test body replaces it with the default feature
    // type name for CSV before comparing.
    const QString csvName = QStringLiteral("<default>");
    QTest::newRow("automatic, editor accepted") << QVEXFormatDialog::kSchemaChoiceAutomatic << "featuretype"
                                                << QVariant(true) << QStringList{csvName};
    QTest::newRow("manual, editor accepted")
        << QVEXFormatDialog::kSchemaChoiceManual << "featuretype" << QVariant(true) << QStringList{csvName};
    QTest::newRow("automatic, editor cancelled")
        << QVEXFormatDialog::kSchemaChoiceAutomatic << "featuretype" << QVariant(false) << QStringList{};
    // The empty dialog kind means that no editor answer is scripted, because this choice is
    // expected to open none.
    QTest::newRow("dynamic: no editor")
        << QVEXFormatDialog::kSchemaChoiceDynamic << QString() << QVariant() << QStringList{csvName};
    QTest::newRow("copy from reader, one chosen")
        << QVEXFormatDialog::kSchemaChoiceCopyFromReader << "selection" << QVariant(QStringList{"zones"})
        << QStringList{"zones"};
    QTest::newRow("copy from reader, cancelled")
        << QVEXFormatDialog::kSchemaChoiceCopyFromReader << "selection" << QVariant(false) << QStringList{};
    // "source" is not a kind known to the dialog script in this test. It tells the body to hand
    // the answer to addCsvWriter(), which pushes it as a second "formats" answer.
    QTest::newRow("import from a dataset")
        << QVEXFormatDialog::kSchemaChoiceImport << "source"
        << QVariant(QVariantMap{{"format", "CSV"}, {"dataset", "zones.csv"}}) << QStringList{"zones"};
    // QVariant(false) is a valid variant, so addCsvWriter() does push it as the answer that
    // cancels. The QVariant() used for rows without a source prompt is invalid and is not pushed.
    QTest::newRow("import cancelled")
        << QVEXFormatDialog::kSchemaChoiceImport << "source" << QVariant(false) << QStringList{};
  }
  void newWriterFeatureTypeFollowsTheSchemaChoice()
  {
    QFETCH(QString, choice);
    QFETCH(QString, dialogKind);
    QFETCH(QVariant, dialogAnswer);
    QFETCH(QStringList, featureTypes);
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    const QStringList writersBefore = mainDoc()->writers();
    // The count before the action is also the index of the next entry: with 3 entries before, a
    // single new one makes the count 4 and is read with text(3).
    const int entries = history()->count();
    if (!dialogKind.isEmpty() && dialogKind != "source")
      DialogScript::push(dialogKind, dialogAnswer);
    addCsvWriter(choice, dialogKind == "source" ? dialogAnswer : QVariant());
    if (QTest::currentTestFailed())
      return;
    const QString writer = newWriter(writersBefore);
    // For a cancelled choice both checks are needed: the writer must be gone, and its creation and
    // removal must not show up as steps the user could undo.
    if (featureTypes.isEmpty()) {
      QVERIFY2(writer.isEmpty(), qPrintable(writer));
      QCOMPARE(history()->count(), entries);
      return;
    }
    QVERIFY(!writer.isEmpty());
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Create Writers"));
    QStringList names;
    const QList<DovRecordNode*> nodes = mainDoc()->recordNodeMgr()->getList(writer);
    for (const DovRecordNode* node : nodes)
      names << node->name();
    // Only the placeholder is affected; a list such as "zones" passes through unchanged.
    featureTypes.replaceInStrings("<default>", ui::core::formatFeatureTypeDefaultName("CSV"));
    QCOMPARE(names, featureTypes);
    // A dynamic feature type takes its schema from all readers of the workspace. The names are
    // compared as sets, so their order doesn't matter.
    if (choice == QVEXFormatDialog::kSchemaChoiceDynamic) {
      QVERIFY(nodes.first()->dynamicSchema);
      const QStringList sources = nodes.first()->schemaSources;
      const QStringList readers = mainDoc()->readers();
      QCOMPARE(QSet<QString>(sources.cbegin(), sources.cend()),
               QSet<QString>(readers.cbegin(), readers.cend()));
    }
    // Copying takes over the reader's schema only; it must not also connect the reader to the new
    // writer.
    if (choice == QVEXFormatDialog::kSchemaChoiceCopyFromReader)
      QVERIFY(nodes.first()->inputs().value(0)->connectedFeatureLinks().isEmpty());
    // Undo takes the writer out, redo brings it back with its feature types.
    history()->undoLast();
    QVERIFY(newWriter(writersBefore).isEmpty());
    history()->redoLast();
    // Checked again after redo, because a writer could come back without the feature types that
    // were created along with it.
    QCOMPARE(mainDoc()->recordNodeMgr()->getList(writer).size(), featureTypes.size());
  }

  // Add Writer with CSV: the writer's feature type is drawn, the Clipper
  // connects to it by a port drag, and the saved file reopens with both.
  void newWriterIsDrawnConnectedAndSaved()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    const QStringList writersBefore = mainDoc()->writers();
    // The editor opens while the writer is being added, so its answer must be waiting before
    // addCsvWriter() clicks the menu.
    DialogScript::push("featuretype", true);
    addCsvWriter(QVEXFormatDialog::kSchemaChoiceAutomatic);
    if (QTest::currentTestFailed())
      return;
    const QString writer = newWriter(writersBefore);
    QVERIFY(!writer.isEmpty());
    DovRecordNode* featureType = mainDoc()->recordNodeMgr()->getList(writer).value(0);
    QVERIFY(featureType);
    // The canvas may create the item only after events have been handled, so this polls until it
    // exists; only then is the pointer fetched and used.
    QTRY_VERIFY(canvas()->sceneController()->itemForObject(featureType->id()));
    DovGraphicsItem* item = canvas()->sceneController()->itemForObject(featureType->id());
    QVERIFY(item->isVisible());
    QVERIFY(!item->sceneBoundingRect().isEmpty());
    // Drawn clear of the workspace's other nodes.
    for (const char* other : {"Clipper", "Logger", "roads_clipped"})
      QVERIFY2(!canvas()
                    ->sceneController()
                    ->itemForObject(nodeNamed(other)->id())
                    ->sceneBoundingRect()
                    .intersects(item->sceneBoundingRect()),
               qPrintable(other));

    DovNetworkNode* clipper = nodeNamed("Clipper");
    DovFeatPort* outside = nullptr;
    for (DovFeatPort* port : clipper->outputs())
      if (port->name() == "Outside")
        outside = port;
    QVERIFY(outside);
    // Both ends of the drag must lie inside the viewport, so the view scrolls to the rectangle
    // that covers the feature type and the port together. The points are computed afterwards, in
    // the drag() call.
    canvas()->view()->ensureVisible(item->sceneBoundingRect().united(
        canvas()->sceneController()->itemForObject(outside->id())->sceneBoundingRect()));
    QCoreApplication::processEvents();
    const int entries = history()->count();
    drag(centreOf(outside->id()), centreOf(featureType->inputs().value(0)->id()));
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Connect Port"));
    QCOMPARE(featureType->inputs().value(0)->connectedFeatureLinks().size(), 1);

    const QString saved = m_dir.filePath("withwriter.vxw");
    // The temporary directory is shared, and saveAs() reports success if the file exists, so a
    // leftover file would hide a save that wrote nothing.
    QFile::remove(saved);
    QVERIFY(saveAs(saved));
    DovApp::activeDocumentController()->openFile(saved, -1);
    // From here on mainDoc() is meant to be the reopened document. The writer is looked up again
    // by name, because featureType and clipper point into the document that was open before.
    DovApp::mainWindow()->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
    QVERIFY(mainDoc()->writers().contains(writer));
    const QList<DovRecordNode*> reopened = mainDoc()->recordNodeMgr()->getList(writer);
    QCOMPARE(reopened.size(), 1);
    const QList<DovFeatLink*> links = reopened.first()->inputs().value(0)->connectedFeatureLinks();
    QCOMPARE(links.size(), 1);
    QCOMPARE(links.first()->fromPort()->parentNode()->name(), QString("Clipper"));
  }

  // Writers > Add Writer, CSV, Parameters...: the separator set in the
  // writer's settings box is the writer's own, and F5 writes the file with
  // it in the header and every row.
  void newWriterWritesWithItsSettings()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    const QStringList writersBefore = mainDoc()->writers();
    const QString out = m_dir.filePath("roads-inside.csv");
    QFile::remove(out);
    DialogScript::push("featuretype", true);
    platform::seams::DialogAnswer prompt;
    prompt.kind = "formats";
    // The callback works the real widgets while the dialog is open, instead of handing over a
    // finished answer, so the order in which a user fills in the box is tested too. It returns
    // false when a needed widget is missing or the settings button can't be used, and an empty
    // variant once OK has been clicked.
    prompt.callback = [out](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QDialog*>(object);
      auto* formats = dialog ? dialog->findChild<QComboBox*>("format") : nullptr;
      auto* path = dialog ? dialog->findChild<QLineEdit*>("dataset") : nullptr;
      auto* settings = dialog ? dialog->findChild<QPushButton*>("settings") : nullptr;
      if (!formats || !path || !settings || settings->isHidden())
        return false;
      // Looks the format up by its item data, not by the text shown, so a change of the display
      // text doesn't matter here.
      formats->setCurrentIndex(formats->findData("CSV"));
      path->clear();
      // Typed as key events, so the line edit reports the path as user input. Only after format
      // and path are set is the settings button expected to be enabled.
      QTest::keyClicks(path, out);
      if (!settings->isEnabled())
        return false;
      // Has to be pushed before the click, because the settings box opens and takes its answer
      // while the click is being handled.
      DialogScript::push("query", QVariantMap{{"CSV_SEPARATOR", "SEMICOLON"}});
      QTest::mouseClick(settings, Qt::LeftButton);
      dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
      return QVariant();
    };
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    DialogScript::push(prompt);
    QVERIFY(click(DovApp::mainWindow()->writersMenu(), "WritersAddWriter"));
    QVERIFY(ended.wait(kRunTimeoutMs) || !ended.isEmpty());
    // Every scripted answer must have been used, which shows that the format prompt, the settings
    // box and the feature type editor all appeared.
    QTRY_COMPARE(DialogScript::pendingAnswers(), 0);
    const QString writer = newWriter(writersBefore);
    QVERIFY(!writer.isEmpty());
    QStringList parameters;
    for (const DatasetParameterRecord& p : mainDoc()->datasetMgr(writer)->parameters)
      parameters << p.name + '=' + p.value;
    // The parameter name ends in the writer's name: for a writer W the list must hold
    // "CSV_SEPARATOR_W=SEMICOLON". That ties the setting to this writer and not to the format as a
    // whole.
    QVERIFY2(parameters.contains("CSV_SEPARATOR_" + writer + "=SEMICOLON"), qPrintable(parameters.join(' ')));

    // The Clipper's inside roads to the new writer, by a port drag.
    DovRecordNode* featureType = mainDoc()->recordNodeMgr()->getList(writer).value(0);
    QVERIFY(featureType);
    QTRY_VERIFY(canvas()->sceneController()->itemForObject(featureType->id()));
    DovFeatPort* inside = nullptr;
    for (DovFeatPort* port : nodeNamed("Clipper")->outputs())
      if (port->name() == "Inside")
        inside = port;
    QVERIFY(inside);
    canvas()->view()->ensureVisible(
        canvas()
            ->sceneController()
            ->itemForObject(featureType->id())
            ->sceneBoundingRect()
            .united(canvas()->sceneController()->itemForObject(inside->id())->sceneBoundingRect()));
    QCoreApplication::processEvents();
    drag(centreOf(inside->id()), centreOf(featureType->inputs().value(0)->id()));
    QCOMPARE(featureType->inputs().value(0)->connectedFeatureLinks().size(), 1);

    QTest::keyClick(DovApp::mainWindow(), Qt::Key_F5);
    // Waits for the closing line of any outcome, not just success. A failed run thus ends the wait
    // at once, and the next check prints its log instead of running into the time limit.
    QTRY_VERIFY_WITH_TIMEOUT(
        !DovApp::mainWindow()->logWidget()->lines().filter(QRegularExpression("^Translation was")).isEmpty(),
        kRunTimeoutMs);
    const QStringList log = DovApp::mainWindow()->logWidget()->lines();
    QVERIFY2(log.contains("Translation was SUCCESSFUL"), qPrintable(log.join('\n')));
    QFile file(out);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(log.join('\n')));
    // The text ends in a line break, so the last element of the split is empty. A header and one
    // row, "h\na\n", give 3 elements, the least that passes the size check.
    const QList<QByteArray> lines = file.readAll().split('\n');
    QVERIFY(lines.size() > 2);
    const QByteArray header = lines.first();
    QVERIFY2(header.contains("ROAD_ID") && header.contains(';') && !header.contains(','), header.constData());
    // Skips the header and the empty last element: with 4 elements, mid(1, 2) leaves the two rows.
    // Each row must have as many separators as the header.
    for (const QByteArray& line : lines.mid(1, lines.size() - 2))
      QVERIFY2(line.count(';') == header.count(';'), line.constData());
  }

  // A selected connection dragged from its middle: let go over empty
  // canvas, it keeps both ends and nothing is recorded; let go over a port,
  // it is reconnected there.
  void draggedConnectionEnd_data()
  {
    QTest::addColumn<bool>("ontoPort");
    QTest::newRow("into empty canvas") << false;
    QTest::newRow("onto another input port") << true;
  }
  void draggedConnectionEnd()
  {
    QFETCH(bool, ontoPort);
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    // The roads reader to the AttributeManager, no bend points.
    constexpr DovObjectID kLink = 7;
    auto* link = dynamic_cast<DovFeatLink*>(mainDoc()->linkWithID(kLink));
    QVERIFY(link);
    DovFeatPort* from = link->fromPort();
    DovFeatPort* to = link->toPort();
    DovLinkComponentGraphicsItem* item = linkItem(kLink);
    QVERIFY(item);
    canvas()->view()->ensureVisible(item->sceneBoundingRect());
    QCoreApplication::processEvents();
    // Half way along the path is sure to lie on the drawn line, which the centre of the bounding
    // rectangle need not. The point goes from item to scene to viewport coordinates.
    const QPoint middle = viewPoint(item->mapToScene(item->visibleLinePath(0).pointAtPercent(0.5)));
    // The connection must be selected before it is dragged, and the click's effect is awaited, so
    // that the drag meets a selected link.
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, middle);
    QTRY_VERIFY(linkSelected(kLink));
    // Remembered along with the ports, because the drawn line could stay at the drop point even
    // though the document still has the old ends.
    const QPointF fromPoint = item->fromPoint();
    const QPointF toPoint = item->toPoint();
    const int entries = history()->count();

    DovFeatPort* target = nodeNamed("Logger")->inputs().value(0);
    QPoint end = middle + QPoint(0, 260);
    if (ontoPort) {
      end = centreOf(target->id());
    } else {
      const QPointF sceneEnd = canvas()->view()->mapToScene(end);
      // Guards the premise of this row: an 80 by 80 square of the scene around the drop point must
      // hold no items. If the sample's layout changes, the test fails here and not with a
      // misleading result below.
      QVERIFY(canvas()->view()->scene()->items(QRectF(sceneEnd - QPointF(40, 40), QSizeF(80, 80))).isEmpty());
    }
    drag(middle, end);

    // On failure the message is the newest history entry, which names the step that removed the
    // connection.
    QVERIFY2(mainDoc()->linkWithID(kLink), qPrintable(history()->text(history()->count() - 1)));
    // Checked for both rows: the drag may move only the receiving end, so the source port stays
    // the same even when the link is reconnected.
    QCOMPARE(link->fromPort(), from);
    if (!ontoPort) {
      QCOMPARE(history()->count(), entries);
      QCOMPARE(link->toPort(), to);
      QCOMPARE(item->fromPoint(), fromPoint);
      QCOMPARE(item->toPoint(), toPoint);
      return;
    }
    QCOMPARE(history()->count(), entries + 1);
    QCOMPARE(history()->text(entries), QString("Reconnect Link"));
    QCOMPARE(link->toPort(), target);
  }

  // Create Tunnel on the connection that carries "Clipped roads": the
  // breakpoint moves onto the connection from the Clipper into the tunnel,
  // settings and all; the saved file holds as many breakpoints as before;
  // undo puts it back on the old connection.
  void tunnelKeepsTheBreakpoint()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    auto* link = dynamic_cast<DovFeatLink*>(mainDoc()->linkWithID(10));
    QVERIFY(link && link->hasBreakpoint());
    QCOMPARE(link->breakpoint()->name(), QString("Clipped roads"));
    // The tunnel replaces connection 10, so the link can't lead to its successor. The source port
    // stays, and the new connection is found through it.
    DovFeatPort* source = link->fromPort();
    const int before = breakpointCount();
    const QString original = m_dir.filePath("beforetunnel.vxw");
    // Saved before the tunnel is made, to give the number of breakpoint tags that the tunnelled
    // file is compared with.
    QVERIFY(saveAs(original));

    CreateTunnelAction tunnel(canvas(), 10, nullptr);
    tunnel.trigger();
    QCOMPARE(history()->text(history()->count() - 1), QString("Create Tunnel"));
    QVERIFY(!mainDoc()->linkWithID(10));
    QCOMPARE(breakpointCount(), before);
    // Exactly one connection may leave the port; a second one would mean that the old route was
    // kept beside the tunnel.
    const QList<DovFeatLink*> leaving = source->connectedFeatureLinks();
    QCOMPARE(leaving.size(), 1);
    DovFeatLink* entry = leaving.first();
    QCOMPARE(entry->toPort()->parentNode()->name(), QString("Junction"));
    QVERIFY(entry->hasBreakpoint());
    QCOMPARE(entry->breakpoint()->name(), QString("Clipped roads"));
    QVERIFY(entry->breakpoint()->isEnabled());
    // Kept for the last check, where redo must bring back the same breakpoint object ID and not a
    // newly numbered copy.
    const DovObjectID breakpointId = entry->breakpoint()->id();

    const QString tunnelled = m_dir.filePath("tunnelled.vxw");
    QVERIFY(saveAs(tunnelled));
    QCOMPARE(savedBreakpointCount(tunnelled), savedBreakpointCount(original));

    history()->undoLast();
    // Looked up again by ID, because the pointer from before the tunnel belongs to a connection
    // that was removed from the document.
    link = dynamic_cast<DovFeatLink*>(mainDoc()->linkWithID(10));
    QVERIFY(link && link->hasBreakpoint());
    QCOMPARE(link->breakpoint()->name(), QString("Clipped roads"));
    QCOMPARE(breakpointCount(), before);
    history()->redoLast();
    QCOMPARE(breakpointCount(), before);
    QCOMPARE(source->connectedFeatureLinks().value(0)->breakpoint()->id(), breakpointId);
  }

  // The user's Stop of a running translation, also of one waiting at a
  // breakpoint, reads as a stop in the status bar, not as a failure, once
  // the engine has gone.
  void stoppedRunIsReportedAsStopped_data()
  {
    QTest::addColumn<bool>("atBreakpoint");
    QTest::newRow("running") << false;
    QTest::newRow("waiting at a breakpoint") << true;
  }
  void stoppedRunIsReportedAsStopped()
  {
    QFETCH(bool, atBreakpoint);
    // The script sends its lines slowly and then holds until it is killed, so the run can't finish
    // by itself before Stop is triggered. The variable has to be set before the run is started.
    if (!atBreakpoint) {
      QFile script(m_dir.filePath("slow.json"));
      QVERIFY(script.open(QIODevice::WriteOnly));
      script.write(R"({"log": ["INFORM|Starting translation", "INFORM|Reading"], "lineDelayMs": 100,
                       "holdUntilKilled": true})");
      script.close();
      qputenv("VEX_STANDIN_ENGINE_SCRIPT", script.fileName().toLocal8Bit());
    }
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Active);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    if (atBreakpoint)
      ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QTest::keyClick(window, Qt::Key_F5);
    // Each row waits for its own state: paused at the breakpoint, or merely running. Stopping
    // earlier would test a run that had not reached the case named by the row.
    if (atBreakpoint)
      QTRY_VERIFY_WITH_TIMEOUT(window->featureInspector()->isPausedAtBreakpoint(), 20000);
    else
      QTRY_VERIFY_WITH_TIMEOUT(window->isTranslationRunning(), 10000);
    QTest::qWait(300);
    // Refreshes the actions first, since the loop below accepts a stop action only if it is
    // enabled. Several actions may carry the same object name, and the last enabled one is used.
    window->updateToolBarActions();
    QAction* stop = nullptr;
    for (QAction* action : window->findChildren<QAction*>())
      if (action->objectName() == "FileStop" && action->isEnabled())
        stop = action;
    QVERIFY(stop);
    stop->trigger();
    // Looks at the spy first, because the run may have ended while the stop action was being
    // handled, and wait() would not see that signal.
    QVERIFY(!ended.isEmpty() || ended.wait(15000));
    // Leaves time for messages that arrive after the end of the run, so the comparison sees the
    // text that stays in the status bar.
    QTest::qWait(800);
    QCOMPARE(window->dovStatusBar()->leftMessage(), QString("Translation Aborted"));
    QVERIFY(!window->isTranslationRunning());
  }

  // A transformer's tool tip lists the values its parameters have on this
  // transformer, not its definition's defaults.
  void toolTipShowsTheTransformersValues()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    auto* clipper = dynamic_cast<DovTransformerNode*>(nodeNamed("Clipper"));
    QVERIFY(clipper);
    // Establishes the node's own value first, so that the YES found in the tool tip can be
    // compared with something known.
    QCOMPARE(clipper->parameterValue("MERGE_ATTRIBUTES", 0), QString("YES"));
    const QString tip = DovApp::activeDocumentController()->transformerToolTip(clipper);
    // The group takes the cell's text up to the next tag, so a wrong value shows up in the
    // comparison instead of as a missing match.
    static const QRegularExpression row(QStringLiteral("<td>Merge Attributes</td><td>([^<]*)</td>"));
    const QRegularExpressionMatch match = row.match(tip);
    QVERIFY2(match.hasMatch(), qPrintable(tip));
    QCOMPARE(match.captured(1), QString("YES"));

    // The canvas makes that text when the pointer rests on the node, and
    // makes it again after the node changed.
    auto hoverText = [clipper] {
      QToolTip::hideText();
      const QPoint at = centreOf(clipper->id());
      QHelpEvent help(QEvent::ToolTip, at, viewport()->mapToGlobal(at));
      QCoreApplication::sendEvent(viewport(), &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hoverText(), tip);
    clipper->setParameterValue("MERGE_ATTRIBUTES", "NO", false);
    QCoreApplication::processEvents();
    const QString changed = DovApp::activeDocumentController()->transformerToolTip(clipper);
    // Without this check the next comparison would also pass if the change had no effect on the
    // text.
    QVERIFY(changed != tip);
    // The macro calls hoverText() again on each try, so a fresh event is sent until the canvas
    // gives the new text.
    QTRY_COMPARE(hoverText(), changed);
    QToolTip::hideText();
  }

  // View > View Attached Annotations unticked takes the attached
  // annotation off the canvas in one history step; undo brings it back.
  void hidingAttachedAnnotationsHidesThem()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    constexpr DovObjectID kNote = 14;
    // A missing item and a hidden one both count as not shown, so the test doesn't depend on which
    // way the canvas takes the note away.
    auto shown = [] {
      DovGraphicsItem* item = canvas()->sceneController()->itemForObject(kNote);
      return item && item->isVisible();
    };
    QVERIFY(shown());
    DovMainWindow* window = DovApp::mainWindow();
    QVERIFY(click(window->viewMenu(), "ViewAnnotations"));
    QCOMPARE(history()->text(history()->count() - 1), QString("Hide Attached Annotations"));
    QTRY_VERIFY(!shown());
    // The entry's tick is updated when the menu opens, so the signal is sent again before the tick
    // is read.
    emit window->viewMenu()->aboutToShow();
    QVERIFY(!menuEntry(window->viewMenu(), "ViewAnnotations")->isChecked());
    history()->undoLast();
    QTRY_VERIFY(shown());
  }

  // An expanded reader's attributes are drawn as titled rows below its
  // banner; View > Collapse All > Attributes folds them away in one step and
  // undo brings them back. Drawing them stores nothing in the workspace.
  void featureTypeAttributesAreDrawn()
  {
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    DovNetworkNode* roads = nodeNamed(QStringLiteral("roads"));
    QVERIFY(roads);
    QVERIFY(!roads->isCollapsed());
    // Collects the titles of attribute components that are visible, have an area and start at or
    // below the banner's lower edge. Half a unit of tolerance allows for rounding: with the edge
    // at 40, a row starting at 39.5 counts and one at 39 does not. The order is that of the
    // component list, and the comparisons below rely on it.
    auto attributeRows = [roads] {
      QStringList rows;
      DovGraphicsItem* item = canvas()->sceneController()->itemForObject(roads->id());
      const QRectF banner = item->topLevelItem()->mainComponent()->sceneBoundingRect();
      for (DovComponentGraphicsItem* component : item->topLevelItem()->components()) {
        const DovObjProps* info = component->objectInfo();
        if (info && info->objectType() == DovObjProps::Attribute && component->isVisible() &&
            !component->sceneBoundingRect().isEmpty() &&
            component->sceneBoundingRect().top() >= banner.bottom() - 0.5)
          rows << info->title();
      }
      return rows;
    };
    // The dump is taken before the rows are examined and compared again afterwards and after undo,
    // so that any value stored by drawing or folding would show up as a difference.
    const QString opened = dovDumpWithoutHistory(*DovApp::activeDocument());
    QCOMPARE(attributeRows(), (QStringList{"ROAD_ID", "NAME"}));
    QCOMPARE(dovDumpWithoutHistory(*DovApp::activeDocument()), opened);

    // The submenu is found by its object name and then gets its own aboutToShow signal through
    // click().
    QMenu* collapseAll =
        DovApp::mainWindow()->viewMenu()->findChild<QMenu*>(QStringLiteral("CollapseAllMenu"));
    QVERIFY(collapseAll);
    QVERIFY(click(collapseAll, "CollapseNode"));
    QCOMPARE(history()->text(history()->count() - 1), QString("Hide All Attributes"));
    QTRY_VERIFY(attributeRows().isEmpty());
    history()->undoLast();
    QTRY_COMPARE(attributeRows(), (QStringList{"ROAD_ID", "NAME"}));
    QCOMPARE(dovDumpWithoutHistory(*DovApp::activeDocument()), opened);
  }

  // An annotation attached to a node (Ctrl+K on the selected node) stands
  // above the node, clear of it.
  void attachedAnnotationStandsClearOfItsNode_data()
  {
    QTest::addColumn<QString>("nodeName");
    QTest::newRow("transformer") << "ZoneFilter_1";
    QTest::newRow("narrow transformer") << "Logger";
    QTest::newRow("reader feature type in a bookmark") << "roads";
    QTest::newRow("writer feature type") << "roads_clipped";
  }
  void attachedAnnotationStandsClearOfItsNode()
  {
    QFETCH(QString, nodeName);
    DovApp app;
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    DovNetworkNode* node = nodeNamed(nodeName);
    QVERIFY(node);
    DovGraphicsItem* nodeItem = canvas()->sceneController()->itemForObject(node->id());
    QVERIFY(nodeItem);
    // Brings the node to the middle of the view, so that the click that selects it lands inside
    // the viewport. Ctrl+K then works on that selection.
    canvas()->view()->centerOn(nodeItem->sceneBoundingRect().center());
    QCoreApplication::processEvents();
    QTest::mouseClick(viewport(), Qt::LeftButton, {}, centreOf(node->id()));
    QTest::keyClick(viewport(), Qt::Key_K, Qt::ControlModifier);
    QTRY_COMPARE(history()->text(history()->count() - 1), QString("Attach Annotation(s)"));
    DovAnnotationNode* note = nullptr;
    // The new note is recognised by its anchor, not by its text or position, since the sample
    // already has an annotation of its own.
    for (DovNode* each : mainDoc()->allNodes())
      if (auto* annotation = dynamic_cast<DovAnnotationNode*>(each);
          annotation && annotation->anchorID() == node->id())
        note = annotation;
    QVERIFY(note);
    QTRY_VERIFY(canvas()->sceneController()->itemForObject(note->id()));
    DovTopLevelGraphicsItem* noteTop = canvas()->sceneController()->itemForObject(note->id())->topLevelItem();
    DovTopLevelGraphicsItem* nodeTop = nodeItem->topLevelItem();
    // Gives the layout time to settle, because the positions are compared once and not polled.
    QTest::qWait(200);
    // Scene coordinates grow downwards, so the note is above when its bottom is not greater than
    // the node's top. A note from -80 to -20 over a node starting at 0 passes; one ending at 5
    // overlaps and fails. Touching edges are accepted.
    QVERIFY2(noteTop->sceneBoundingRect().bottom() <= nodeTop->sceneBoundingRect().top(),
             qPrintable(QString("note %1 %2, node %3 %4")
                            .arg(noteTop->sceneBoundingRect().top())
                            .arg(noteTop->sceneBoundingRect().bottom())
                            .arg(nodeTop->sceneBoundingRect().top())
                            .arg(nodeTop->sceneBoundingRect().bottom())));
  }

  // The title is the program's frame title, and Qt adds nothing to it: the
  // display name is not pinned, so the window system's title is the same.
  void titleIsTheFrameTitle()
  {
    DovApp app;
    openSampleCopy(app, m_dir);
    if (QTest::currentTestFailed())
      return;
    DovMainWindow* window = DovApp::mainWindow();
    window->updateFrameTitle();
    QCOMPARE(window->windowTitle(), window->frameTitle());
    const QString product = QGuiApplication::applicationDisplayName();
    QCOMPARE(product, QString("VEX Dovel"));
    // Exactly once: Qt can append the display name to a window title on some platforms, and the
    // title already contains it.
    QCOMPARE(window->windowTitle().count(product), 1);
    QVERIFY(window->windowTitle().startsWith(superDoc()->workspaceTitle() + " ("));
    const QString name = QCoreApplication::applicationName();
    // Qt's display name falls back to the application name as long as it has not been set. If the
    // probe name shows through, nothing has pinned it.
    QCoreApplication::setApplicationName("probe");
    const bool follows = QGuiApplication::applicationDisplayName() == "probe";
    // Put back before the check, because a failing QVERIFY returns at once and would leave the
    // probe name in place for the rest of the process.
    QCoreApplication::setApplicationName(name);
    QVERIFY(follows);
  }
};

// Supplies main() with the application object and runs the private slots as tests. The moc include
// below is needed because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestNewUserFlow)
#include "tst_newuserflow.moc"
