// Automatic layout through Graphviz "dot" on the running program's canvas:
// the order of nodes is a strict weak order; the graph text; reading dot's
// output back; a real dot run from Tools > Apply Auto-Layout, undone and
// redone; and every way dot can fail (an exit code, no output, garbage, a
// hang, no dot at all) leaving the document exactly as it was, picked-up
// bookmarks included.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoolsautolayoutaction.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsScene>
#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>

using platform::seams::DialogScript;

namespace {

DovNode* named(const QString& name)
{
  for (DovNode* node : mainDoc()->allNodes())
    if (node->name() == name)
      return node;
  return nullptr;
}

// The workspace without the history's lines and the view position, which
// zooming to the extents moves.
QStringList dump()
{
  QStringList lines = dovDumpLines(dovDumpWithoutHistory(*superDoc()));
  static const QRegularExpression view(QStringLiteral(" view=\\S*"));
  for (QString& line : lines)
    line.replace(view, QString());
  return lines;
}

// The graph files dot was given that are still lying about.
QStringList leftGraphFiles()
{
  QStringList found;
  QDirIterator it(ui::core::tempDir(), {QStringLiteral("graph_*.txt")}, QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    found << it.next();
  return found;
}

} // namespace

class TestAutolayout : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;
  QByteArray m_path;

  void openSample(DovApp& app)
  {
    openSampleCopy(app, m_dir, SampleWait::Settled);
    if (QTest::currentTestFailed())
      return;
    QVERIFY(named("Clipper") && named("Logger"));
  }

  // A "dot" first on the search path that behaves as `script` says; it
  // writes the path it was given to dot-argument.txt.
  void installFakeDot(const QString& script)
  {
    const QString folder = m_dir.filePath("fakedot");
    QDir().mkpath(folder);
    QFile file(folder + "/dot");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QStringLiteral("#!/bin/sh\necho \"$@\" > '%1'\ncat \"$1\" > '%2'\n%3\n")
                   .arg(m_dir.filePath("dot-argument.txt"), m_dir.filePath("dot-input.txt"), script)
                   .toUtf8());
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", folder.toUtf8() + ':' + m_path);
  }

  // The sample's bookmark loose (not sticky), so that a layout picks it up.
  DovBookmarkNode* looseBookmark()
  {
    const QList<DovBookmarkNode*> bookmarks = mainDoc()->bookmarks();
    if (bookmarks.isEmpty())
      return nullptr;
    bookmarks.first()->setSticky(false);
    bookmarks.first()->updateContents();
    return bookmarks.first();
  }

  void triggerAutolayout()
  {
    QAction* entry = menuEntry(DovApp::mainWindow()->toolsMenu(), QStringLiteral("ToolsAutolayout"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("Apply &Auto-Layout"));
    QVERIFY(entry->isEnabled());
    entry->trigger();
  }

private slots:
  void initTestCase() { m_path = qgetenv("PATH"); }
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    qputenv("PATH", m_path);
  }
  void cleanup()
  {
    qputenv("PATH", m_path);
    VEX_SEAMS_CHECK();
  }

  // The order of the graph's nodes may be handed to a sort: irreflexive,
  // asymmetric and transitive over every triple. The three nodes placed
  // here make the literal rules go round in a circle (same height by name,
  // sources first, the rest by height).
  void nodeOrderIsStrictWeak()
  {
    DovApp app;
    openSample(app);
    auto* source = dynamic_cast<DovNetworkNode*>(named("roads"));
    auto* attributes = dynamic_cast<DovNetworkNode*>(named("AttributeManager"));
    auto* logger = dynamic_cast<DovNetworkNode*>(named("Logger"));
    QVERIFY(source && attributes && logger);
    source->setPosition(QPointF(0, 0));
    attributes->setPosition(QPointF(500, 0)); // same height as the source, a later name
    logger->setPosition(QPointF(900, 10));    // higher than the AttributeManager
    QVERIFY(DovToolsAutolayoutAction::nodeBefore(source, logger));
    QVERIFY(DovToolsAutolayoutAction::nodeBefore(logger, attributes));
    QVERIFY(DovToolsAutolayoutAction::nodeBefore(source, attributes));

    const QList<DovNetworkNode*> nodes = mainDoc()->networkNodes();
    QVERIFY(nodes.size() >= 5);
    auto before = &DovToolsAutolayoutAction::nodeBefore;
    for (DovNetworkNode* a : nodes) {
      QVERIFY(!before(a, a));
      for (DovNetworkNode* b : nodes) {
        if (before(a, b))
          QVERIFY2(!before(b, a), qPrintable(a->name() + " / " + b->name()));
        for (DovNetworkNode* c : nodes)
          if (before(a, b) && before(b, c))
            QVERIFY2(before(a, c), qPrintable(a->name() + " < " + b->name() + " < " + c->name()));
      }
    }
  }

  // The graph of the whole sample: its head, one statement per node of
  // the node's canvas size (60 units to the inch, six decimals), the
  // bookmark as a cluster, an edge per connection, the closing brace.
  void graphText()
  {
    DovApp app;
    openSample(app);
    DovToolsAutolayoutAction action(nullptr);
    QVERIFY(action.beginRun(canvas()));
    const QString graph = action.graphText();
    QVERIFY(graph.startsWith("digraph G{rankdir=LR;ordering=in;\n"));
    QVERIFY(graph.endsWith("\n}\n"));
    QVERIFY(action.wholeDocument());

    DovNode* clipper = named("Clipper");
    const QRectF rect = action.rectsById().value(clipper->id());
    QVERIFY(rect.width() > 0 && rect.height() < 0);
    const QString statement = QStringLiteral("%1[height=%2,width=%3];")
                                  .arg(clipper->id())
                                  .arg(-rect.height() / 60, 0, 'f', 6)
                                  .arg(rect.width() / 60, 0, 'f', 6);
    QVERIFY2(graph.split('\n').contains(statement), qPrintable(graph));

    const QStringList lines = graph.split('\n');
    DovBookmarkNode* bookmark = mainDoc()->bookmarks().value(0);
    QVERIFY(bookmark);
    QVERIFY(lines.contains(
        QStringLiteral("subgraph cluster_%1 {rankdir=LR;label=\"D\";fontsize=100;").arg(bookmark->id())));
    for (DovFeatLink* link : mainDoc()->featureLinks()) {
      const DovNetworkNode* from = link->fromPort()->parentNode();
      const DovNetworkNode* to = link->toPort()->parentNode();
      QVERIFY2(lines.contains(QStringLiteral("%1->%2;").arg(from->id()).arg(to->id())),
               qPrintable(from->name() + " -> " + to->name()));
    }
    // The attached annotation widens the Clipper's statement and is no node of its own.
    for (DovAnnotationNode* annotation : mainDoc()->annotationNodes())
      QVERIFY(!action.nodesById().contains(annotation->id()));
    action.endRun();
    QVERIFY(action.nodesById().isEmpty() && action.rectsById().isEmpty());
  }

  // Reading dot's output: a node's centre goes to dot's position (with the
  // annotation that follows it), a contents cluster's box is taken with
  // its top-left at dot's upper-left, and anything else moves nothing.
  void readingDotOutput_data()
  {
    QTest::addColumn<QString>("output");
    QTest::addColumn<bool>("movesClipper");
    QTest::addColumn<bool>("boxesBookmark");
    QTest::newRow("node pair") << "\t%1\t[height=1.2,\n\t\tpos=\"500.5,-120\",\n\t\twidth=2];\n"
                               << true << false;
    QTest::newRow("cluster box") << "\tsubgraph cluster_%2 {\n\t\tgraph [bb=\"10,20,310,420\",\n"
                                 << false << true;
    QTest::newRow("wrapper cluster") << "\tsubgraph cluster_bk_%2 {\n\t\tgraph [bb=\"10,20,310,420\",\n"
                                     << false << false;
    QTest::newRow("unknown id") << "\t987654321\t[height=1,\n\t\tpos=\"5,5\",\n" << false << false;
    QTest::newRow("no position") << "\t%1\t[height=1,\n\t\twidth=2];\n" << false << false;
    QTest::newRow("garbage position") << "\t%1\t[height=1,\n\t\tpos=\"abc,def\",\n" << false << false;
    QTest::newRow("short box") << "\tsubgraph cluster_%2 {\n\t\tgraph [bb=\"10,20\",\n" << false << false;
    QTest::newRow("one line") << "\t%1\t[height=1, pos=\"5,5\"]" << false << false;
  }
  void readingDotOutput()
  {
    QFETCH(QString, output);
    QFETCH(bool, movesClipper);
    QFETCH(bool, boxesBookmark);
    DovApp app;
    openSample(app);
    DovToolsAutolayoutAction action(nullptr);
    QVERIFY(action.beginRun(canvas()));
    DovNode* clipper = named("Clipper");
    DovBookmarkNode* bookmark = mainDoc()->bookmarks().value(0);
    output.replace("%1", QString::number(clipper->id())).replace("%2", QString::number(bookmark->id()));

    DovToolsAutolayoutAction::GeometryMap positions;
    DovToolsAutolayoutAction::GeometryMap boxes;
    action.parseDotOutput(output, QPointF(), positions, boxes);
    QCOMPARE(positions.contains(clipper->id()), movesClipper);
    QCOMPARE(boxes.contains(bookmark->id()), boxesBookmark);
    if (movesClipper) {
      const QRectF r = action.rectsById().value(clipper->id());
      const QPointF moved = positions.value(clipper->id()).toPointF();
      const QPointF shift = moved - clipper->position();
      QCOMPARE(r.center() + shift, QPointF(500.5, -120));
      // The annotation attached to the Clipper moves by the same amount.
      QCOMPARE(positions.size(), 2);
      for (DovAnnotationNode* annotation : mainDoc()->annotationNodes())
        if (annotation->anchorID() == clipper->id())
          QCOMPARE(positions.value(annotation->id()).toPointF(), annotation->position() + shift);
    } else if (!boxesBookmark) {
      QVERIFY(positions.isEmpty());
    }
    if (boxesBookmark)
      QCOMPARE(boxes.value(bookmark->id()).toRectF(), QRectF(10, 420, 300, 400));

    // A selection's layout is shifted by its origin.
    if (movesClipper) {
      DovToolsAutolayoutAction::GeometryMap shifted;
      action.parseDotOutput(output, QPointF(100, -50), shifted, boxes);
      QCOMPARE(shifted.value(clipper->id()).toPointF(),
               positions.value(clipper->id()).toPointF() + QPointF(100, -50));
    }
    action.endRun();
  }

  // Tools > Apply Auto-Layout with the real dot: one entry, the flow from
  // left to right, the bend points gone; undo gives back positions, boxes,
  // bend points, stickiness and the zoom; redo lays out again.
  void realDotRun()
  {
    if (QStandardPaths::findExecutable("dot").isEmpty())
      QSKIP("Graphviz dot is not installed");
    DovApp app;
    openSample(app);
    looseBookmark();
    canvas()->setZoomLevel(true, 130, false);
    const int zoom = canvas()->zoomLevel();
    const QRectF sceneRect = canvas()->scene()->sceneRect();
    const QStringList before = dump();
    const int entries = history()->currentIndex();

    triggerAutolayout();
    // The layout ends in an animated zoom to extents; the view is compared
    // once it stands still.
    QTRY_VERIFY(!canvas()->isAnimating());
    QCOMPARE(DialogScript::records().size(), 0);
    QCOMPARE(history()->currentIndex(), entries + 1);
    QCOMPARE(history()->text(entries), QStringLiteral("Apply Auto-Layout"));
    for (DovFeatLink* link : mainDoc()->featureLinks()) {
      const DovNetworkNode* from = link->fromPort()->parentNode();
      const DovNetworkNode* to = link->toPort()->parentNode();
      QVERIFY2(from->position().x() < to->position().x(), qPrintable(from->name() + " -> " + to->name()));
      QVERIFY(link->points().isEmpty());
    }
    QVERIFY(mainDoc()->bookmarks().first()->sticky());
    QVERIFY(leftGraphFiles().isEmpty());
    // dot's ranks are columns: the centres of the nodes of one rank line up
    // (the two readers; the two nodes after the Clipper), and each rank
    // stands right of the one before.
    auto centreX = [](const QString& name) {
      const DovNode* node = named(name);
      return node ? node->position().x() + node->size().width() / 2 : qQNaN();
    };
    QCOMPARE(centreX("roads"), centreX("zones"));
    QCOMPARE(centreX("roads_clipped"), centreX("Logger"));
    QVERIFY(centreX("roads") < centreX("AttributeManager"));
    QVERIFY(centreX("AttributeManager") < centreX("Clipper"));
    QVERIFY(centreX("Clipper") < centreX("Logger"));
    // Each bookmark's box went with its contents and encloses them, in the
    // model and on the canvas; it fits them, with the margin on every side
    // and the header band above (no empty band where they were before).
    DovCanvasSceneController* controller = canvas()->sceneController();
    const auto [banner, margin] = DovApp::activeDocumentController()->bookmarkBannerMetrics();
    for (DovBookmarkNode* bookmark : mainDoc()->bookmarks()) {
      QVERIFY(!bookmark->contents().isEmpty());
      DovTopLevelGraphicsItem* box = DovGraphicsItem::topLevelItemFor(controller, bookmark->id());
      QVERIFY(box);
      QRectF fit;
      // Each member as drawn (a reader with its attribute rows), at its place.
      for (DovObjectID id : bookmark->contents()) {
        const DovNode* member = mainDoc()->nodeWithID(id);
        const QSizeF drawn = DovGraphicsItem::topLevelItemFor(controller, id)->boundingRect().size();
        const QRectF placed(member->position().x(), member->position().y() - drawn.height(), drawn.width(),
                            drawn.height());
        fit |= placed.adjusted(-margin, -margin, margin, margin + banner);
      }
      QCOMPARE(bookmark->boundingRect(), fit);
      QCOMPARE(box->sceneBoundingRect().size(), fit.size());
      for (DovObjectID id : bookmark->contents()) {
        DovNode* member = mainDoc()->nodeWithID(id);
        QVERIFY(member);
        QVERIFY2(bookmark->boundingRect().contains(QRectF(member->position(), QSizeF(1, -1)).normalized()),
                 qPrintable(member->name()));
        DovTopLevelGraphicsItem* item = DovGraphicsItem::topLevelItemFor(controller, id);
        QVERIFY(item);
        QVERIFY2(box->sceneBoundingRect().contains(item->sceneBoundingRect()), qPrintable(member->name()));
      }
    }
    const QStringList after = dump();

    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    QCOMPARE(canvas()->zoomLevel(), zoom);
    QCOMPARE(canvas()->scene()->sceneRect(), sceneRect);
    history()->redoLast();
    QTRY_VERIFY(!canvas()->isAnimating());
    COMPARE_DUMP(dump(), after);
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
  }

  // Undo gives back the view the layout found, also while the layout's zoom
  // to extents still runs: the animation does not carry the view on.
  void undoDuringZoomAnimation()
  {
    if (QStandardPaths::findExecutable("dot").isEmpty())
      QSKIP("Graphviz dot is not installed");
    DovApp app;
    openSample(app);
    canvas()->setZoomLevel(true, 130, false);
    const int zoom = canvas()->zoomLevel();
    const QRectF sceneRect = canvas()->scene()->sceneRect();
    const QRectF visible = canvas()->visibleSceneRect();
    auto sameView = [&](const QRectF& shown) {
      return std::abs(shown.left() - visible.left()) < 2 && std::abs(shown.top() - visible.top()) < 2;
    };
    triggerAutolayout();
    QTRY_VERIFY(!canvas()->isAnimating());
    // Undone with the view standing still: the view as it was.
    history()->undoLast();
    QCOMPARE(canvas()->zoomLevel(), zoom);
    QVERIFY(sameView(canvas()->visibleSceneRect()));

    // The redo zooms to the extents again, animated; undo at once.
    history()->redoLast();
    QVERIFY(canvas()->isAnimating());
    QSignalSpy zooms(canvas(), &DovCanvas::zoomChanged);
    history()->undoLast();
    QVERIFY(!canvas()->isAnimating());
    QVERIFY(canvas()->stepQueue().isEmpty());
    QCOMPARE(canvas()->zoomLevel(), zoom);
    QCOMPARE(canvas()->scene()->sceneRect(), sceneRect);
    const QRectF restored = canvas()->visibleSceneRect();
    QVERIFY2(sameView(restored), qPrintable(QString("%1,%2 for %3,%4")
                                                .arg(restored.left())
                                                .arg(restored.top())
                                                .arg(visible.left())
                                                .arg(visible.top())));
    const int zoomReports = int(zooms.size());
    // Longer than the zoom and the scroll that were under way.
    QTest::qWait(1500);
    QCOMPARE(canvas()->zoomLevel(), zoom);
    QCOMPARE(canvas()->visibleSceneRect(), restored);
    QCOMPARE(int(zooms.size()), zoomReports);
  }

  // Every way dot can fail: the failure box with dot's errors and the graph
  // in its detail; the document exactly as it was (the picked-up bookmark
  // loose again), no entry, not modified, the graph file gone.
  void dotFailures_data()
  {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("errors");
    const QString read = QStringLiteral("Auto-Layout Output Read Failure");
    const QString processing = QStringLiteral("Auto-Layout Processing Failure");
    QTest::newRow("exit code") << "echo 'syntax error in line 3' >&2; exit 3" << read
                               << "syntax error in line 3\n";
    QTest::newRow("no output") << "exit 0" << processing << "";
    QTest::newRow("hang") << "exec sleep 30" << processing << "";
    QTest::newRow("no dot on the path") << "" << processing << "";
    QTest::newRow("garbage") << "echo 'not a graph'; echo '\t12\t[height=zz'"
                             << ""
                             << "";
    QTest::newRow("unknown ids only") << "printf '\\t987654\\t[height=1,\\n\\t\\tpos=\"5,5\",\\n'"
                                      << ""
                                      << "";
  }
  void dotFailures()
  {
    QFETCH(QString, script);
    QFETCH(QString, title);
    QFETCH(QString, errors);
    DovApp app;
    openSample(app);
    if (script.isEmpty())
      qputenv("PATH", m_dir.filePath("nowhere").toUtf8());
    else
      installFakeDot(script);
    DovBookmarkNode* bookmark = looseBookmark();
    QVERIFY(bookmark);
    const QStringList before = dump();
    const int entries = history()->currentIndex();
    const bool modified = history()->isModified();
    auto* action = DovApp::mainWindow()->findChild<DovToolsAutolayoutAction*>();
    QVERIFY(action);
    action->setDotTimeout(500);
    if (!title.isEmpty())
      DialogScript::push("messagebox", QMessageBox::Ok);

    QElapsedTimer clock;
    clock.start();
    triggerAutolayout();
    QVERIFY(clock.elapsed() < 10000);

    COMPARE_DUMP(dump(), before);
    QVERIFY(!bookmark->sticky());
    QCOMPARE(history()->currentIndex(), entries);
    QCOMPARE(history()->isModified(), modified);
    QVERIFY(leftGraphFiles().isEmpty());
    if (title.isEmpty()) {
      QCOMPARE(DialogScript::records().size(), 0);
      return;
    }
    QCOMPARE(DialogScript::records().size(), 1);
    const platform::seams::DialogRecord box = DialogScript::records().first();
    QCOMPARE(box.title, title);
    QCOMPARE(box.texts.value(0), QStringLiteral("Auto-Layout has failed. Please contact Tellmark Support."));
    QCOMPARE(box.texts.value(1), errors);
    QVERIFY(box.texts.value(2).startsWith("Graphviz Input Data:\n\n digraph G{rankdir=LR;ordering=in;\n"));

    // dot was given one argument: a graph_XXXXXX.txt file holding the graph.
    if (!script.isEmpty()) {
      QFile argument(m_dir.filePath("dot-argument.txt"));
      QVERIFY(argument.open(QIODevice::ReadOnly));
      const QString path = QString::fromUtf8(argument.readAll()).trimmed();
      QVERIFY2(QRegularExpression("/graph_[A-Za-z0-9]{6}\\.txt$").match(path).hasMatch(), qPrintable(path));
      QVERIFY(!QFile::exists(path));
      QFile input(m_dir.filePath("dot-input.txt"));
      QVERIFY(input.open(QIODevice::ReadOnly));
      QCOMPARE(QString::fromLatin1(input.readAll()),
               box.texts.value(2).mid(QString("Graphviz Input Data:\n\n ").size()));
    }
  }

  // dot's errors are cut to their first 10000 characters.
  void longErrorsAreCut()
  {
    DovApp app;
    openSample(app);
    installFakeDot("head -c 20000 /dev/zero | tr '\\0' e >&2; exit 1");
    DialogScript::push("messagebox", QMessageBox::Ok);
    triggerAutolayout();
    QCOMPARE(DialogScript::records().size(), 1);
    QCOMPARE(DialogScript::records().first().texts.value(1), QString(10000, QLatin1Char('e')));
  }

  // Nothing to lay out: a selection of one node and a free annotation
  // leaves one object; nothing happens and nothing is asked.
  void tooLittleToLayOut()
  {
    DovApp app;
    openSample(app);
    installFakeDot("exit 1");
    DovNode* clipper = named("Clipper");
    DovNode* logger = named("Logger");
    canvas()->selectObjects({clipper->id(), logger->id()});
    DovToolsAutolayoutAction action(nullptr);
    QVERIFY(action.beginRun(canvas()));
    QVERIFY(!action.wholeDocument());
    QCOMPARE(action.layoutOrigin(), QPointF(qMin(clipper->position().x(), logger->position().x()),
                                            qMin(clipper->position().y(), logger->position().y())));
    action.endRun();

    canvas()->selectObjects({clipper->id()});
    QVERIFY(action.beginRun(canvas()));
    QVERIFY(action.wholeDocument());
    action.endRun();

    DovAnnotationNode* annotation = mainDoc()->annotationNodes().first();
    annotation->attach(DovObject::INVALID_ID);
    canvas()->selectObjects({clipper->id(), annotation->id()});
    const QStringList before = dump();
    QVERIFY(!action.beginRun(canvas()));
    action.endRun();
    COMPARE_DUMP(dump(), before);
    QCOMPARE(DialogScript::records().size(), 0);
  }
};

QTEST_MAIN(TestAutolayout)
#include "tst_autolayout.moc"
