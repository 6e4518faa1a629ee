// Bookmarks on the sample workspace in the running program. The sample's
// "Sources" bookmark holds the two reader feature types; fixtures move the
// AttributeManager next to it, collapse it, or add more bookmarks. Every
// edit is one history entry whose undo gives back the exact workspace under
// the same ids and whose redo gives the same result again.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovbookmarkgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgraphicsitem.h"
#include "dovgraphicstextitem.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovnodecollapsebutton.h"
#include "dovnodedetailsdlg.h"
#include "dovportcanvasitem.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "editpropertiesaction.h"
#include "expandcollapsealloperation.h"
#include "nodeexpandcollapseoperation.h"
#include "nodetogglecollapseaction.h"
#include "objectdeleteoperation.h"
#include "qvexbookmarkeditorview.h"
#include "qvexbookmarknavigator.h"
#include "qvexcommenteditorview.h"

#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexhelpassistant.h"
#include "qvexext/qvexparameter.h"
#include "qvexext/qvexparameterchoice.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvextoolbarmanager.h"
#include "sampleprogram.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include "ui/param/model/validatefields.h"
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <functional>

using platform::seams::DialogAnswer;
using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

QStringList dump() { return dovDumpLines(dovDumpWithoutHistory(*superDoc())); }

DovNode* node(const QString& name)
{
  for (DovNode* n : mainDoc()->allNodes())
    if (n->name() == name)
      return n;
  return nullptr;
}

DovBookmarkNode* bookmark(const QString& name) { return dynamic_cast<DovBookmarkNode*>(node(name)); }

// A bookmark's or annotation's form; other objects show forms of their own.
bool isAnnotationForm(QWidget* view)
{
  return qobject_cast<QVEXBookmarkEditorView*>(view) || qobject_cast<QVEXCommentEditorView*>(view);
}

// Fixture edits of the sample text.
QByteArray collapsedSources(QByteArray text)
{
  return text.replace("NAV_BEHAVIOR=\"0\" COLLAPSED=\"false\"", "NAV_BEHAVIOR=\"0\" COLLAPSED=\"true\"");
}
// The AttributeManager just right of where the collapsed box ends, inside
// the expanded frame: expanding pushes it.
QByteArray neighbourInFrame(QByteArray text)
{
  return collapsedSources(text).replace("NAME=\"AttributeManager\" POSITION=\"650 0\"",
                                        "NAME=\"AttributeManager\" POSITION=\"250 -100\"");
}
// Two more bookmarks: "Tail" around the Logger (Include) and "Hidden"
// around the Clipper (Exclude); a third "Apex" around the ZoneFilter.
QByteArray moreBookmarks(QByteArray text)
{
  return text.replace(
      "    </BOOKMARKS>",
      "      <BOOKMARK ID=\"30\" UID=\"1-30\" NAME=\"Tail\" POSITION=\"1900 -180\" SIZE=\"400 200\" "
      "COLOUR=\"102,204,255,255\" PALETTE_COLOR=\"\" STICKY=\"false\" NAV_BEHAVIOR=\"1\" COLLAPSED=\"false\" "
      "ENABLED=\"true\" CONTENTS=\"5\">\n      </BOOKMARK>\n"
      "      <BOOKMARK ID=\"31\" UID=\"1-31\" NAME=\"Hidden\" POSITION=\"1250 -20\" SIZE=\"400 300\" "
      "COLOUR=\"102,204,255,255\" PALETTE_COLOR=\"\" STICKY=\"false\" NAV_BEHAVIOR=\"2\" COLLAPSED=\"false\" "
      "ENABLED=\"true\" CONTENTS=\"4\">\n      </BOOKMARK>\n"
      "      <BOOKMARK ID=\"32\" UID=\"1-32\" NAME=\"Apex\" POSITION=\"1900 140\" SIZE=\"400 200\" "
      "COLOUR=\"102,204,255,255\" PALETTE_COLOR=\"\" STICKY=\"false\" NAV_BEHAVIOR=\"0\" COLLAPSED=\"false\" "
      "ENABLED=\"true\" CONTENTS=\"20\">\n      </BOOKMARK>\n"
      "    </BOOKMARKS>");
}

} // namespace

class TestBookmarks : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openFixture(DovApp& app, std::function<QByteArray(QByteArray)> edit = {})
  {
    openEditedSample(app, m_dir, edit, QSize(1600, 1000));
    if (QTest::currentTestFailed())
      return;
    QVERIFY(bookmark("Sources"));
    QTest::qWait(50);
  }

  // The Parameter Editor open, as the user opens it: a closed dock shows
  // no form.
  DovNodeDetailsDlg* showDetails()
  {
    DovMainWindow* window = DovApp::mainWindow();
    window->showParameterEditor();
    [[maybe_unused]] const bool shown =
        QTest::qWaitFor([window] { return window->detailsPanel()->isVisible(); });
    return window->detailsPanel();
  }

  void screenshot(const QString& name)
  {
    // For a look at the result: BOOKMARKS_SCREENSHOTS names a folder.
    if (const QString folder = qEnvironmentVariable("BOOKMARKS_SCREENSHOTS"); !folder.isEmpty()) {
      QTest::qWait(300);
      DovApp::mainWindow()->grab().save(QDir(folder).filePath(name + ".png"));
    }
  }

  // Undo, redo, undo, redo of the last history entry.
  void roundTrip(const QStringList& before)
  {
    const QStringList after = dump();
    QVERIFY(before != after);
    for (int i = 0; i < 2; ++i) {
      history()->undoLast();
      COMPARE_DUMP(dump(), before);
      history()->redoLast();
      COMPARE_DUMP(dump(), after);
    }
  }

  QGraphicsView* canvasView()
  {
    auto* view = canvas()->findChild<QGraphicsView*>();
    return view ? view : qobject_cast<QGraphicsView*>(canvas());
  }

  // A left click on the canvas at a scene point, as a user makes it.
  void clickAt(const QPointF& scenePoint)
  {
    QGraphicsView* view = canvasView();
    QVERIFY(view);
    view->ensureVisible(QRectF(scenePoint, QSizeF(1, 1)));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(scenePoint));
  }

  void clickCollapseButton(DovTopLevelGraphicsItem* item)
  {
    DovNodeCollapseButton* button = nullptr;
    for (QGraphicsItem* candidate : item->scene()->items())
      if (auto* b = dynamic_cast<DovNodeCollapseButton*>(candidate); b && b->topLevelItem() == item)
        button = b;
    QVERIFY(button && button->isVisible());
    clickAt(button->sceneBoundingRect().center());
  }

  void toggle(const QString& name, bool collapse)
  {
    NodeToggleCollapseAction action(canvas(), node(name)->id(), nullptr);
    action.onToggled(collapse);
    // The canvas shows the new state before the next step measures it.
    QTest::qWait(50);
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Each edit: one history entry with its text, and an exact round trip.
  void roundTrips_data()
  {
    QTest::addColumn<int>("fixture");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::newRow("collapse bookmark") << 0 << "collapse Sources"
                                       << "Collapse Node";
    QTest::newRow("expand bookmark, neighbour pushed") << 1 << "expand Sources"
                                                       << "Expand Node";
    QTest::newRow("collapse transformer") << 0 << "collapse Clipper"
                                          << "Collapse Node";
    QTest::newRow("collapse all bookmarks") << 2 << "all 1 collapse"
                                            << "Collapse All Bookmarks";
    QTest::newRow("expand all bookmarks") << 1 << "all 1 expand"
                                          << "Expand All Bookmarks";
    QTest::newRow("hide all attributes") << 0 << "all 125 collapse"
                                         << "Hide All Attributes";
    QTest::newRow("contents naming missing objects") << 3 << "collapse Sources"
                                                     << "Collapse Node";
  }
  void roundTrips()
  {
    QFETCH(int, fixture);
    QFETCH(QString, edit);
    QFETCH(QString, text);
    const std::function<QByteArray(QByteArray)> fixtures[] = {
        {}, neighbourInFrame, moreBookmarks, [](QByteArray t) {
          return t.replace("CONTENTS=\"1 2\"", "CONTENTS=\"1 2 999\"");
        }};
    DovApp app;
    openFixture(app, fixtures[fixture]);
    const QStringList before = dump();
    const QStringList parts = edit.split(' ');
    if (parts.at(0) == "all") {
      QMenu* menu = DovApp::mainWindow()->menuBar()->findChild<QMenu*>(
          parts.at(2) == "expand" ? "ExpandAllMenu" : "CollapseAllMenu");
      QVERIFY(menu);
      const QString id = QString(parts.at(2) == "expand" ? "Expand" : "Collapse") +
                         (parts.at(1) == "1" ? "Bookmark" : "Node");
      QAction* action = nullptr;
      for (QAction* a : menu->actions())
        if (a->objectName() == id)
          action = a;
      QVERIFY(action);
      emit menu->aboutToShow();
      QVERIFY(action->isEnabled());
      action->trigger();
    } else {
      toggle(parts.at(1), parts.at(0) == "collapse");
    }
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), text);
    screenshot(QString(QTest::currentDataTag()).replace(QRegularExpression("\\W+"), "_"));
    roundTrip(before);
  }

  // Expanding pushes the overlapped neighbour aside; collapsing again
  // without moving anything puts it back; undo of each restores exactly.
  void expandPushesCollapseReturns()
  {
    DovApp app;
    openFixture(app, neighbourInFrame);
    DovNode* neighbour = node("AttributeManager");
    DovBookmarkNode* sources = bookmark("Sources");
    QVERIFY(sources->isCollapsed());
    const QPointF start = neighbour->position();
    const QStringList collapsed = dump();
    screenshot("push_1_collapsed");

    toggle("Sources", false);
    QVERIFY(!sources->isCollapsed());
    const QPointF pushed = neighbour->position();
    QVERIFY2(pushed != start, "the neighbour inside the opened frame moves");
    QVERIFY(pushed.x() >= start.x() && pushed.y() <= start.y());
    // Pushed clear of the frame.
    const QRectF frame(sources->position().x(), sources->position().y() - sources->size().height(),
                       sources->size().width(), sources->size().height());
    QVERIFY(!frame.contains(QPointF(pushed.x() + 1, pushed.y() - 1)));
    const QStringList expanded = dump();
    screenshot("push_2_expanded");

    toggle("Sources", true);
    QVERIFY(sources->isCollapsed());
    QCOMPARE(neighbour->position(), start);
    screenshot("push_3_collapsed_again");

    // Undo of the collapse pushes it out again, undo of the expansion
    // brings the first state back.
    history()->undoLast();
    COMPARE_DUMP(dump(), expanded);
    history()->undoLast();
    COMPARE_DUMP(dump(), collapsed);
    screenshot("push_4_after_undo");
    history()->redoLast();
    COMPARE_DUMP(dump(), expanded);
  }

  // The crossing connections lose their bend points while the bookmark is
  // collapsed and get them back when it opens again where it was.
  void bendPointsComeBack()
  {
    DovApp app;
    openFixture(app);
    DovBookmarkNode* sources = bookmark("Sources");
    const DovBookmarkNode::ExternalLinks crossing = sources->incomingOutgoingLinks();
    QVERIFY(!crossing.outgoing.isEmpty());
    DovFeatLink* link = crossing.outgoing.first();
    const QList<QPointF> points{QPointF(400, -50), QPointF(500, -50)};
    link->setPoints(points);
    toggle("Sources", true);
    QVERIFY(link->points().isEmpty());
    toggle("Sources", false);
    QCOMPARE(link->points(), points);
  }

  // A bookmark whose objects also lie in an unrelated bookmark is not
  // collapsed; the user is told which.
  void sharedObjectsRefuseCollapse()
  {
    DovApp app;
    openFixture(app, [](QByteArray t) {
      return t.replace("    </BOOKMARKS>",
                       "      <BOOKMARK ID=\"30\" UID=\"1-30\" NAME=\"Overlap\" POSITION=\"-20 -100\" "
                       "SIZE=\"900 300\" COLOUR=\"102,204,255,255\" PALETTE_COLOR=\"\" STICKY=\"true\" "
                       "NAV_BEHAVIOR=\"0\" COLLAPSED=\"false\" ENABLED=\"true\" CONTENTS=\"2 3\">\n"
                       "      </BOOKMARK>\n    </BOOKMARKS>");
    });
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    const QStringList before = dump();
    toggle("Sources", true);
    QCOMPARE(history()->count(), 0);
    COMPARE_DUMP(dump(), before);
    const QList<DialogRecord> boxes = recordsOfKind("messagebox");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.at(0).title, QString("Multiple Bookmark Containment"));
    QVERIFY(boxes.at(0).texts.join(' ').contains("Overlap"));
  }

  // Mends: undo of collapse-all gives each node its own former state; the
  // registry never hands out an operation the history destroyed.
  void collapseAllUndoAndRegistry()
  {
    DovApp app;
    openFixture(app);
    DovNode* clipper = node("Clipper");
    clipper->setCollapsed(true);
    const QStringList before = dump();
    auto* all = new ExpandCollapseAllOperation(mainDoc(), 112, false);
    all->execute("Hide All Attributes");
    history()->undoLast();
    QVERIFY(clipper->isCollapsed());
    QVERIFY(!node("Logger")->isCollapsed());
    COMPARE_DUMP(dump(), before);

    auto* bookmarks = new ExpandCollapseAllOperation(mainDoc(), 1, false);
    bookmarks->execute("Collapse All Bookmarks");
    const DovObjectID id = bookmark("Sources")->id();
    QVERIFY(history()->getBookmarkCollapseOperation(mainDoc()->title(), id));
    history()->reset();
    QVERIFY(!history()->getBookmarkCollapseOperation(mainDoc()->title(), id));
    // Opening it now works without the destroyed collapse.
    toggle("Sources", false);
    QVERIFY(!bookmark("Sources")->isCollapsed());
  }

  // What a collapsed bookmark holds is not drawn: the items of its contents
  // are hidden after the collapse and shown again after the expansion and
  // after undo of the collapse.
  void collapseHidesContents()
  {
    DovApp app;
    openFixture(app);
    DovCanvasSceneController* controller = canvas()->sceneController();
    DovBookmarkNode* sources = bookmark("Sources");
    const QList<DovObjectID> contents = sources->sortedContents();
    QCOMPARE(contents.size(), 2);
    auto shown = [&](DovObjectID id) {
      DovTopLevelGraphicsItem* item = DovGraphicsItem::topLevelItemFor(controller, id);
      return item && item->scene() && item->isVisible();
    };
    for (DovObjectID id : contents)
      QVERIFY(shown(id));
    screenshot("contents_1_expanded");

    toggle("Sources", true);
    QVERIFY(sources->isCollapsed());
    QVERIFY(shown(sources->id()));
    QTest::qWait(200);
    for (DovObjectID id : contents)
      QTRY_VERIFY2(!shown(id), qPrintable(QString::number(id)));
    screenshot("contents_2_collapsed");
    // The connections leaving the bookmark now start at its box.
    const QRectF box = DovGraphicsItem::topLevelItemFor(controller, sources->id())->sceneBoundingRect();
    const DovBookmarkNode::ExternalLinks crossing = sources->incomingOutgoingLinks();
    QVERIFY(!crossing.outgoing.isEmpty());
    for (DovFeatLink* link : crossing.outgoing) {
      auto* line = dynamic_cast<DovLinkComponentGraphicsItem*>(controller->itemForObject(link->id()));
      QVERIFY(line && line->isVisible());
      const QPointF start = line->mapToScene(line->fromPoint());
      QVERIFY2(box.adjusted(-15, -15, 15, 15).contains(start),
               qPrintable(QString("%1,%2").arg(start.x()).arg(start.y())));
    }

    history()->undoLast();
    for (DovObjectID id : contents)
      QTRY_VERIFY2(shown(id), qPrintable(QString::number(id)));
    screenshot("contents_3_after_undo");

    history()->redoLast();
    for (DovObjectID id : contents)
      QTRY_VERIFY(!shown(id));
    toggle("Sources", false);
    for (DovObjectID id : contents)
      QTRY_VERIFY(shown(id));
  }

  // The collapse button on the canvas, clicked as a user would.
  void collapseButtonClick()
  {
    DovApp app;
    openFixture(app);
    DovCanvasSceneController* controller = canvas()->sceneController();
    DovTopLevelGraphicsItem* item = DovGraphicsItem::topLevelItemFor(controller, bookmark("Sources")->id());
    QVERIFY(item);
    DovNodeCollapseButton* button = nullptr;
    for (QGraphicsItem* candidate : item->scene()->items())
      if (auto* b = dynamic_cast<DovNodeCollapseButton*>(candidate); b && b->topLevelItem() == item)
        button = b;
    QVERIFY(button);
    QGraphicsView* view = canvas()->findChild<QGraphicsView*>();
    if (!view)
      view = qobject_cast<QGraphicsView*>(canvas());
    QVERIFY(view);
    view->ensureVisible(button->sceneBoundingRect());
    const QPoint at = view->mapFromScene(button->sceneBoundingRect().center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTRY_VERIFY(bookmark("Sources")->isCollapsed());
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Collapse Node"));
    screenshot("button_collapsed");
  }

  // Collapsed, the bookmark is drawn, hit and selected as one node-sized
  // box while the document keeps its frame; the connections crossing its
  // edge end on the box and follow it. Expanding gives back the frame and
  // the real port ends; undo and redo of each give back what was shown.
  void collapsedBoxGeometry()
  {
    DovApp app;
    openFixture(app);
    DovCanvasSceneController* controller = canvas()->sceneController();
    DovBookmarkNode* sources = bookmark("Sources");
    DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(controller, sources->id());
    QVERIFY(top);
    auto* item = qobject_cast<DovBookmarkGraphicsItem*>(top->mainComponent());
    QVERIFY(item);
    const QSizeF frameSize = sources->size();
    const QRectF frame = item->sceneBoundingRect();
    const DovBookmarkNode::ExternalLinks crossing = sources->incomingOutgoingLinks();
    QVERIFY(!crossing.outgoing.isEmpty());
    auto line = [&](DovFeatLink* link) {
      return dynamic_cast<DovLinkComponentGraphicsItem*>(controller->itemForObject(link->id()));
    };
    auto startsAtPorts = [&] {
      for (DovFeatLink* link : crossing.outgoing) {
        DovLinkComponentGraphicsItem* l = line(link);
        DovPortCanvasItem* port = l ? l->fromPortItem() : nullptr;
        if (!port || l->fromBookmark() ||
            QLineF(l->mapToScene(l->fromPoint()), port->mapToScene(port->attachPoint())).length() > 0.5)
          return false;
      }
      return true;
    };
    auto startsAtBox = [&](const QRectF& box) {
      for (DovFeatLink* link : crossing.outgoing) {
        DovLinkComponentGraphicsItem* l = line(link);
        const QPointF start = l ? l->mapToScene(l->fromPoint()) : QPointF();
        if (!l || l->fromBookmark() != item || std::abs(start.x() - box.right()) > 0.5 ||
            start.y() <= box.top() || start.y() >= box.bottom())
          return false;
      }
      return true;
    };
    QVERIFY(startsAtPorts());

    clickCollapseButton(top);
    QTRY_VERIFY(sources->isCollapsed());
    QTRY_VERIFY(item->sceneBoundingRect().height() < frame.height() / 2);
    const QRectF box = item->sceneBoundingRect();
    QCOMPARE(item->componentSize(), item->collapsedSize());
    QCOMPARE(box.topLeft(), frame.topLeft());
    QVERIFY(box.width() < frame.width());
    QCOMPARE(box.height(), 60.0);
    // The document keeps the frame for the next expansion.
    QCOMPARE(sources->size(), frameSize);
    QVERIFY(top->sceneBoundingRect().height() < frame.height() / 2);
    QTRY_VERIFY(startsAtBox(box));
    screenshot("box_1_collapsed");

    // Where the frame was, below the box, nothing of the bookmark is hit.
    const QPointF formerFrame(box.left() + 20, (box.bottom() + frame.bottom()) / 2);
    QVERIFY(!item->shape().contains(item->mapFromScene(formerFrame)));
    canvas()->selectObjects({});
    clickAt(formerFrame);
    QVERIFY(!top->isSelected());
    // Inside the box, clear of its rounded corners and the title.
    const QPointF onBox(box.left() + box.width() / 4, box.bottom() - 12);
    clickAt(onBox);
    QTRY_VERIFY(top->isSelected());
    QVERIFY(item->outlinePath(QMarginsF()).boundingRect().height() < frame.height() / 2);

    // Dragged, the box takes its crossing connections along.
    QGraphicsView* view = canvasView();
    const QPoint grab = view->mapFromScene(onBox);
    QTest::mousePress(view->viewport(), Qt::LeftButton, {}, grab);
    for (int step = 1; step <= 5; ++step)
      QTest::mouseMove(view->viewport(), grab + QPoint(20, 16) * step);
    QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, grab + QPoint(100, 80));
    QTRY_VERIFY(item->sceneBoundingRect().topLeft() != box.topLeft());
    const QRectF moved = item->sceneBoundingRect();
    QCOMPARE(moved.size(), box.size());
    QTRY_VERIFY(startsAtBox(moved));
    const int moves = history()->count();
    QCOMPARE(moves, 2);
    history()->undoLast();
    QTRY_COMPARE(item->sceneBoundingRect(), box);
    QTRY_VERIFY(startsAtBox(box));

    // Open again: the frame and the ports.
    clickCollapseButton(top);
    QTRY_VERIFY(!sources->isCollapsed());
    QTRY_COMPARE(item->sceneBoundingRect(), frame);
    QTRY_VERIFY(startsAtPorts());
    screenshot("box_2_expanded");

    history()->undoLast(); // the expansion
    QTRY_COMPARE(item->sceneBoundingRect(), box);
    QTRY_VERIFY(startsAtBox(box));
    history()->undoLast(); // the collapse
    QTRY_COMPARE(item->sceneBoundingRect(), frame);
    QTRY_VERIFY(startsAtPorts());
    QCOMPARE(sources->size(), frameSize);
    screenshot("box_3_after_undo");
    history()->redoLast();
    QTRY_COMPARE(item->sceneBoundingRect(), box);
    QTRY_VERIFY(startsAtBox(box));
  }

  // A bookmark loaded collapsed is its box from the start, as wide as its
  // title asks, with its crossing connections on its edge.
  void loadedCollapsed()
  {
    DovApp app;
    openFixture(app, collapsedSources);
    DovCanvasSceneController* controller = canvas()->sceneController();
    DovBookmarkNode* sources = bookmark("Sources");
    QVERIFY(sources->isCollapsed());
    DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(controller, sources->id());
    auto* item = top ? qobject_cast<DovBookmarkGraphicsItem*>(top->mainComponent()) : nullptr;
    QVERIFY(item);
    QTRY_COMPARE(item->componentSize(), item->collapsedSize());
    QCOMPARE(item->componentSize().height(), 60.0);
    // As wide as the whole title asks.
    QVERIFY(item->titleItem());
    QCOMPARE(item->titleItem()->toPlainText(), QString("Sources"));
    QVERIFY(item->componentSize().width() >= item->bannerMinimumWidth());
    const QRectF box = item->sceneBoundingRect();
    for (DovFeatLink* link : sources->incomingOutgoingLinks().outgoing) {
      auto* line = dynamic_cast<DovLinkComponentGraphicsItem*>(controller->itemForObject(link->id()));
      QVERIFY(line);
      QTRY_COMPARE(line->fromBookmark(), item);
      QCOMPARE(line->mapToScene(line->fromPoint()).x(), box.right());
    }
    screenshot("loaded_collapsed");
  }

  // A bookmark saved collapsed and opened: its contents were never drawn.
  // Expanding it by its triangle shows them whole (ports, titles, crossing
  // connections back on the real ports), as if the workspace had been saved
  // expanded; undo gives the box back.
  void expandLoadedCollapsed()
  {
    QFile source(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw");
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray text = source.readAll();
    // The same workspace saved expanded and saved collapsed, under one name.
    auto open = [&](DovApp& app, const QString& folder, const QByteArray& content) {
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      QDir(m_dir.path()).mkpath(folder);
      const QString path = m_dir.filePath(folder + "/expand_loaded.vxw");
      QFile copy(path);
      QVERIFY(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
      copy.write(content);
      copy.close();
      DovApp::activeDocumentController()->openFile(path, -1);
      QVERIFY(superDoc() && mainDoc());
      DovMainWindow* window = DovApp::mainWindow();
      window->tabWidget()->setActiveDocument(superDoc()->primaryDocument());
      window->resize(1600, 1000);
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      QTest::qWait(50);
    };
    QStringList expanded;
    {
      DovApp app;
      open(app, "expanded", text);
      QVERIFY(!bookmark("Sources")->isCollapsed());
      expanded = dump();
    }
    DovApp app;
    open(app, "collapsed", collapsedSources(text));
    DovBookmarkNode* sources = bookmark("Sources");
    QVERIFY(sources->isCollapsed());
    QCOMPARE(history()->count(), 0);
    QVERIFY(!history()->isModified());
    const QStringList collapsed = dump();
    // Saved collapsed, the contents were never drawn: the file holds no size
    // for the nodes among them.
    QList<DovObject*> unsized;
    for (DovObjectID id : sources->contents())
      if (DovObject* object = mainDoc()->objectWithID(id); object && object->size().width() < 0)
        unsized << object;
    QVERIFY(!unsized.isEmpty());

    DovCanvasSceneController* scene = canvas()->sceneController();
    DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(scene, sources->id());
    auto* item = top ? qobject_cast<DovBookmarkGraphicsItem*>(top->mainComponent()) : nullptr;
    QVERIFY(item);
    QTRY_COMPARE(item->componentSize(), item->collapsedSize());
    const DovBookmarkNode::ExternalLinks crossing = sources->incomingOutgoingLinks();
    QVERIFY(!crossing.outgoing.isEmpty());
    auto line = [&](DovFeatLink* link) {
      return dynamic_cast<DovLinkComponentGraphicsItem*>(scene->itemForObject(link->id()));
    };

    clickCollapseButton(top);
    QTRY_VERIFY(!sources->isCollapsed());
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Expand Node"));
    QTest::qWait(50);
    screenshot("expand_loaded_collapsed");

    for (DovFeatLink* link : crossing.outgoing) {
      DovNode* reader = dynamic_cast<DovNode*>(link->fromPort()->topLevel());
      QVERIFY(reader);
      DovTopLevelGraphicsItem* readerTop = DovGraphicsItem::topLevelItemFor(scene, reader->id());
      QVERIFY(readerTop && readerTop->isVisible());
      auto* banner = qobject_cast<DovNodeComponentGraphicsItem*>(readerTop->mainComponent());
      QVERIFY(banner && banner->titleItem());
      QVERIFY(banner->titleItem()->isVisible());
      QVERIFY(!banner->titleItem()->toPlainText().isEmpty());
      int ports = 0;
      for (DovComponentGraphicsItem* component : readerTop->components())
        if (auto* port = qobject_cast<DovPortCanvasItem*>(component); port && port->isVisible())
          ++ports;
      QVERIFY(ports > 0);
      DovLinkComponentGraphicsItem* l = line(link);
      QVERIFY(l);
      QTRY_VERIFY(!l->fromBookmark());
      DovPortCanvasItem* port = l->fromPortItem();
      QVERIFY(port && port->isVisible());
      QTRY_VERIFY(QLineF(l->mapToScene(l->fromPoint()), port->mapToScene(port->attachPoint())).length() <=
                  0.5);
    }
    // As if saved expanded, apart from what expanding changes: the crossing
    // connections run straight (their bend points wait for the next
    // collapse). The contents' sizes the file left unset are filled from
    // their drawing, as when the workspace opens expanded, without a
    // history entry of their own. The view is where the click scrolled it.
    QSet<DovObjectID> straightened;
    for (DovFeatLink* link : crossing.incoming + crossing.outgoing)
      straightened.insert(link->id());
    auto withoutView = [](QStringList lines) {
      static const QRegularExpression view(" view=\\S+");
      for (QString& line : lines)
        line.remove(view);
      return lines;
    };
    auto comparable = [&](const QStringList& dumped) {
      static const QRegularExpression points(" points=\\S*");
      static const QRegularExpression object("^  object (\\d+) ");
      QStringList lines = withoutView(dumped);
      for (QString& line : lines) {
        const QRegularExpressionMatch m = object.match(line);
        if (m.hasMatch() && straightened.contains(m.captured(1).toULongLong()))
          line.remove(points);
      }
      return lines;
    };
    QTRY_VERIFY(
        std::all_of(unsized.cbegin(), unsized.cend(), [](DovObject* o) { return o->size().width() > 0; }));
    COMPARE_DUMP(comparable(dump()), comparable(expanded));
    QCOMPARE(history()->count(), 1);
    QVERIFY(history()->isModified());
    const QStringList afterExpand = dump();

    history()->undoLast();
    QVERIFY(sources->isCollapsed());
    QTRY_COMPARE(item->componentSize(), item->collapsedSize());
    for (DovFeatLink* link : crossing.outgoing)
      QTRY_COMPARE(line(link)->fromBookmark(), item);
    COMPARE_DUMP(withoutView(dump()), withoutView(collapsed));
    // Shown again, the contents are whole at once.
    history()->redoLast();
    QVERIFY(!sources->isCollapsed());
    COMPARE_DUMP(withoutView(dump()), withoutView(afterExpand));
    for (DovFeatLink* link : crossing.outgoing)
      QTRY_VERIFY(!line(link)->fromBookmark() && line(link)->fromPortItem());
    // Redrawn after the redo, nothing moves on.
    QTest::qWait(100);
    COMPARE_DUMP(withoutView(dump()), withoutView(afterExpand));
    history()->undoLast();
    COMPARE_DUMP(withoutView(dump()), withoutView(collapsed));
    // Expanded anew, an entry in place of the undone one: the sizes the
    // canvas drew come back although the items report nothing new.
    QTRY_COMPARE(item->componentSize(), item->collapsedSize());
    QTest::qWait(400);
    clickCollapseButton(top);
    QTRY_VERIFY(!sources->isCollapsed());
    QCOMPARE(history()->count(), 1);
    COMPARE_DUMP(withoutView(dump()), withoutView(afterExpand));
  }

  // Properties on a bookmark: one "Edit Bookmark Parameters" entry sets
  // name, colour, stickiness and navigator choice.
  void editBookmarkParameters()
  {
    DovApp app;
    openFixture(app);
    DovBookmarkNode* sources = bookmark("Sources");
    const QStringList before = dump();
    DialogScript::push("query", QVariantMap{{"NAME", "Inputs"},
                                            {"COLOUR", "CUSTOM"},
                                            {"CUSTOM_COLOR", "10,20,30,200"},
                                            {"STICKY", "NO"},
                                            {"BEHAVIOUR", "2"}});
    EditPropertiesAction action(canvas(), canvas()->objectInfoFor(sources->id()), nullptr);
    QVERIFY(action.isVisible());
    action.trigger();
    QCOMPARE(recordsOfKind("query").size(), 1);
    QCOMPARE(recordsOfKind("query").at(0).title, QString("Edit Bookmark Parameters"));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Bookmark Parameters"));
    QCOMPARE(sources->name(), QString("Inputs"));
    QCOMPARE(sources->colour().toString(), QString("10,20,30,200"));
    QVERIFY(sources->colourName().isEmpty());
    QVERIFY(!sources->sticky());
    QCOMPARE(sources->behaviour(), 2);
    history()->undoLast();
    COMPARE_DUMP(dump(), before);
    QCOMPARE(sources->behaviour(), 0);
    QCOMPARE(sources->colourName(), QString("Orange"));
  }

  // The dialog as the user meets it: a palette colour chosen, the custom
  // colour field is off and OK takes a new name alone; choosing "Custom
  // Color" shows the field and OK waits for a colour.
  void editBookmarkKeepsPaletteColour()
  {
    DovApp app;
    openFixture(app);
    DovBookmarkNode* sources = bookmark("Sources");
    QCOMPARE(sources->colourName(), QString("Orange"));
    bool customHidden = false;
    bool okWithPalette = false;
    bool okWithEmptyCustom = true;
    DialogAnswer answer;
    answer.kind = "query";
    answer.callback = [&](QObject* object) -> QVariant {
      auto* dialog = qobject_cast<QVEXQueryDialog*>(object);
      auto* form = dialog ? dialog->findChild<QVEXBookmarkEditorView*>() : nullptr;
      if (!form)
        return {};
      customHidden = form->parameterNamed("CUSTOM_COLOR")->isHidden();
      okWithPalette = dialog->okButton()->isEnabled();
      auto* colour = qobject_cast<QVEXParameterChoice*>(form->parameterNamed("COLOUR"));
      const int custom = colour->comboBox()->findData("CUSTOM");
      colour->comboBox()->setCurrentIndex(custom);
      okWithEmptyCustom =
          !form->parameterNamed("CUSTOM_COLOR")->isHidden() && dialog->okButton()->isEnabled();
      colour->comboBox()->setCurrentIndex(colour->comboBox()->findData("Orange"));
      return QVariantMap{{"NAME", "Inputs"}};
    };
    DialogScript::push(answer);
    EditPropertiesAction action(canvas(), canvas()->objectInfoFor(sources->id()), nullptr);
    action.trigger();
    QVERIFY(customHidden);
    QVERIFY(okWithPalette);
    QVERIFY(!okWithEmptyCustom);
    QCOMPARE(recordsOfKind("queryrefused").size(), 0);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(sources->name(), QString("Inputs"));
    QCOMPARE(sources->colourName(), QString("Orange"));
  }

  // The Parameter Editor shows the form of the one selected bookmark or
  // annotation; Apply makes one history entry of what the user typed, and
  // undo gives back the exact workspace.
  void detailsPanelEdits()
  {
    DovApp app;
    openFixture(app);
    DovNodeDetailsDlg* panel = showDetails();
    QVERIFY(panel);
    QVERIFY(!isAnnotationForm(panel->currentView()));
    QVERIFY(!panel->applyButton()->isEnabled());

    DovBookmarkNode* sources = bookmark("Sources");
    const QStringList before = dump();
    canvas()->selectObjects({sources->id()});
    QTRY_VERIFY(qobject_cast<QVEXBookmarkEditorView*>(panel->currentView()));
    auto* form = qobject_cast<QVEXBookmarkEditorView*>(panel->currentView());
    QCOMPARE(form->name(), QString("Sources"));
    QLineEdit* name = form->parameterNamed("NAME")->findChild<QLineEdit*>();
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, "Inputs");
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Bookmark Parameters"));
    QCOMPARE(sources->name(), QString("Inputs"));
    roundTrip(before);
    history()->undoLast();
    // A change made elsewhere fills the shown form again.
    QTRY_COMPARE(form->name(), QString("Sources"));

    DovAnnotationNode* note = mainDoc()->annotationNodes().value(0);
    QVERIFY(note);
    canvas()->selectObjects({note->id()});
    QTRY_VERIFY(qobject_cast<QVEXCommentEditorView*>(panel->currentView()));
    auto* noteForm = qobject_cast<QVEXCommentEditorView*>(panel->currentView());
    // Back, Forward, a separator, then the form's attach/detach entry.
    QCOMPARE(panel->toolBar()->actions().size(), 4);
    QVERIFY(panel->toolBar()->actions().last()->menu());
    QVERIFY(noteForm->isWordWrap());
    const ui::core::Colour<int> colour = note->colour();
    noteForm->parameterNamed("COLOUR")->setToValue("0,1,0.2,1");
    QTest::keyClicks(noteForm->editor(), "More. ");
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Annotation Parameters"));
    QVERIFY(note->colour() != colour);
    QCOMPARE(note->colour().c2, 255);
    QVERIFY(note->text().contains("More."));
    QTest::qWait(200);
    screenshot("details_annotation");
    roundTrip(before);

    // Anything else selected: its own form.
    canvas()->selectObjects({node("Clipper")->id()});
    QTRY_VERIFY(!isAnnotationForm(panel->currentView()));
  }

  // A custom colour goes through the Parameter Editor unchanged when only
  // the name is edited, also one whose components are all 0 or 1.
  void detailsPanelKeepsCustomColour_data()
  {
    QTest::addColumn<QString>("stored");
    QTest::newRow("all at most 1") << "0,0,1,1";
    QTest::newRow("ones and a zero alpha") << "1,1,1,0";
    QTest::newRow("bytes") << "10,20,30,200";
    QTest::newRow("white") << "255,255,255,255";
  }
  void detailsPanelKeepsCustomColour()
  {
    QFETCH(QString, stored);
    DovApp app;
    openFixture(app, [&stored](QByteArray text) {
      return text.replace("COLOUR=\"255,204,102,255\" PALETTE_COLOR=\"Orange\"",
                          "COLOUR=\"" + stored.toUtf8() + "\"");
    });
    DovBookmarkNode* sources = bookmark("Sources");
    QVERIFY(sources->colourName().isEmpty());
    QCOMPARE(sources->colour().toString(), stored);
    DovNodeDetailsDlg* panel = showDetails();
    canvas()->selectObjects({sources->id()});
    QTRY_VERIFY(qobject_cast<QVEXBookmarkEditorView*>(panel->currentView()));
    auto* form = qobject_cast<QVEXBookmarkEditorView*>(panel->currentView());
    QLineEdit* name = form->parameterNamed("NAME")->findChild<QLineEdit*>();
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, "Inputs");
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(sources->name(), QString("Inputs"));
    QCOMPARE(sources->colour().toString(), stored);
    QVERIFY(sources->colourName().isEmpty());
  }

  // A bookmark coloured from the palette keeps its stored colour when only
  // its name is edited, whatever shade the palette entry has now; Apply
  // with nothing changed records nothing.
  void detailsPanelWritesOnlyWhatChanged()
  {
    DovApp app;
    openFixture(app);
    DovBookmarkNode* sources = bookmark("Sources");
    QCOMPARE(sources->colourName(), QString("Orange"));
    QCOMPARE(sources->colour().toString(), QString("255,204,102,255"));
    DovNodeDetailsDlg* panel = showDetails();
    canvas()->selectObjects({sources->id()});
    QTRY_VERIFY(qobject_cast<QVEXBookmarkEditorView*>(panel->currentView()));
    auto* form = qobject_cast<QVEXBookmarkEditorView*>(panel->currentView());
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 0);

    const QStringList before = dump();
    QLineEdit* name = form->parameterNamed("NAME")->findChild<QLineEdit*>();
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, "Inputs");
    QTest::mouseClick(panel->applyButton(), Qt::LeftButton);
    QCOMPARE(history()->count(), 1);
    QCOMPARE(sources->name(), QString("Inputs"));
    QCOMPARE(sources->colour().toString(), QString("255,204,102,255"));
    QCOMPARE(sources->colourName(), QString("Orange"));
    roundTrip(before);
  }

  // Edits not yet applied are settled before the form goes: valid ones are
  // applied as one entry when another object is selected or Back is used;
  // invalid ones are reported, and Cancel holds the selection back with
  // the edits kept, while OK drops them and moves on.
  void detailsPanelSettlesPendingEdits_data()
  {
    QTest::addColumn<bool>("useBack");
    QTest::newRow("another object selected") << false;
    QTest::newRow("Back") << true;
  }
  void detailsPanelSettlesPendingEdits()
  {
    QFETCH(bool, useBack);
    DovApp app;
    openFixture(app);
    DovBookmarkNode* sources = bookmark("Sources");
    DovNode* clipper = node("Clipper");
    DovNodeDetailsDlg* panel = showDetails();
    auto showSources = [&] {
      if (useBack) {
        canvas()->selectObjects({clipper->id()});
        QTRY_VERIFY(!isAnnotationForm(panel->currentView()));
      }
      canvas()->selectObjects({sources->id()});
      QTRY_VERIFY(qobject_cast<QVEXBookmarkEditorView*>(panel->currentView()));
    };
    auto leave = [&] {
      if (useBack)
        panel->backAction()->trigger();
      else
        canvas()->selectObjects({clipper->id()});
      QCoreApplication::processEvents();
    };

    // Valid edits: applied on the way out.
    showSources();
    if (QTest::currentTestFailed())
      return;
    const QStringList before = dump();
    auto* form = qobject_cast<QVEXBookmarkEditorView*>(panel->currentView());
    QLineEdit* name = form->parameterNamed("NAME")->findChild<QLineEdit*>();
    QVERIFY(name);
    name->selectAll();
    QTest::keyClicks(name, "Inputs");
    QVERIFY(panel->isModified());
    leave();
    QTRY_VERIFY(!isAnnotationForm(panel->currentView()));
    QCOMPARE(history()->count(), 1);
    QCOMPARE(history()->text(0), QString("Edit Bookmark Parameters"));
    QCOMPARE(sources->name(), QString("Inputs"));
    QCOMPARE(recordsOfKind("messagebox").size(), 0);
    roundTrip(before);

    // Invalid edits: the question; Cancel stays with the edits.
    showSources();
    form = qobject_cast<QVEXBookmarkEditorView*>(panel->currentView());
    form->parameterNamed("COLOUR")->setToValue("CUSTOM");
    form->parameterNamed("CUSTOM_COLOR")->setToValue("not a colour");
    QVERIFY(form->validator() && !form->validator()->isValid());
    QVERIFY(panel->isModified());
    DialogScript::push("messagebox", int(QMessageBox::Cancel));
    leave();
    QCOMPARE(recordsOfKind("messagebox").size(), 1);
    QVERIFY(recordsOfKind("messagebox").first().texts.value(0).contains("'Inputs'"));
    QCOMPARE(panel->currentView(), form);
    QVERIFY(panel->isModified());
    QCOMPARE(form->parameterNamed("CUSTOM_COLOR")->value(), QString("not a colour"));
    QVERIFY(!form->validator()->isValid());
    QCOMPARE(canvas()->selectedObjects().size(), 1);
    QCOMPARE(canvas()->selectedObjects().first()->objectId(), sources->id());
    QCOMPARE(history()->count(), 1);

    // OK: the edits are dropped and the selection goes on.
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    const QStringList kept = dump();
    leave();
    QTRY_VERIFY(panel->currentView() != form);
    QCOMPARE(recordsOfKind("messagebox").size(), 2);
    QCOMPARE(history()->count(), 1);
    COMPARE_DUMP(dump(), kept);
  }

  // Back and Forward on the Parameter Editor's tool bar step through the
  // selections; a new selection empties Forward; entries naming only deleted
  // objects are skipped; the keys work while the panel has the focus.
  void detailsBackForward()
  {
    DovApp app;
    openFixture(app);
    DovNodeDetailsDlg* panel = showDetails();
    QVERIFY(panel);
    // The Parameter Editor dock shown, as a user opens it.
    for (QWidget* w = panel; w; w = w->parentWidget())
      if (auto* dock = qobject_cast<QDockWidget*>(w)) {
        dock->show();
        dock->raise();
      }
    QTRY_VERIFY(panel->toolBar()->isVisible());
    QAction* back = panel->backAction();
    QAction* forward = panel->forwardAction();
    QCOMPARE(back->toolTip(), QString("Go to prior selection."));
    QCOMPARE(forward->toolTip(), QString("Go to next selection."));
    QVERIFY(!back->isEnabled() && !forward->isEnabled());
    auto click = [&](QAction* action) {
      QWidget* button = panel->toolBar()->widgetForAction(action);
      QVERIFY(button && button->isEnabled());
      QTest::mouseClick(button, Qt::LeftButton);
    };
    auto selected = [&] {
      QList<DovObjectID> ids;
      for (const DovObjProps* info : canvas()->selectedObjects())
        ids << info->objectId();
      return ids;
    };
    const DovObjectID sources = bookmark("Sources")->id();
    const DovObjectID note = mainDoc()->annotationNodes().value(0)->id();
    const DovObjectID clipper = node("Clipper")->id();
    for (DovObjectID id : {sources, note, clipper}) {
      canvas()->selectObjects({id});
      QTRY_COMPARE(selected(), QList<DovObjectID>{id});
    }
    QTRY_VERIFY(!isAnnotationForm(panel->currentView()));
    QVERIFY(back->isEnabled() && !forward->isEnabled());

    click(back);
    QCOMPARE(selected(), QList<DovObjectID>{note});
    QVERIFY(qobject_cast<QVEXCommentEditorView*>(panel->currentView()));
    click(back);
    QCOMPARE(selected(), QList<DovObjectID>{sources});
    QVERIFY(qobject_cast<QVEXBookmarkEditorView*>(panel->currentView()));
    QVERIFY(forward->isEnabled());
    click(forward);
    QCOMPARE(selected(), QList<DovObjectID>{note});
    // Stepping records nothing: Forward still leads to the Clipper.
    QTest::qWait(50);
    QVERIFY(forward->isEnabled());
    // The key, with the focus in the panel's form.
    const QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Forward);
    QVERIFY(!keys.isEmpty());
    QCOMPARE(forward->shortcuts(), keys);
    DovApp::mainWindow()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(DovApp::mainWindow()));
    // Apply waits for an edit: the annotation's text field takes the focus.
    auto* noteForm = qobject_cast<QVEXCommentEditorView*>(panel->currentView());
    QVERIFY(noteForm && noteForm->editor());
    QWidget* field = noteForm->editor();
    field->setFocus();
    QTRY_VERIFY(panel->isAncestorOf(QApplication::focusWidget()));
    QTest::keySequence(QApplication::focusWidget(), keys.first());
    QCOMPARE(selected(), QList<DovObjectID>{clipper});
    QVERIFY(!forward->isEnabled());

    // The annotation goes: its entry is passed over on the way back.
    auto* removal = new ObjectDeleteOperation(mainDoc(), QList<DovObjectID>{note}, false, false);
    removal->execute("Delete Selected Objects");
    QVERIFY(!mainDoc()->objectWithID(note));
    QTRY_VERIFY(!DovGraphicsItem::topLevelItemFor(canvas()->sceneController(), note));
    QList<QList<DovObjectID>> visited;
    while (back->isEnabled() && visited.size() < 10) {
      click(back);
      visited << selected();
    }
    QVERIFY(!back->isEnabled());
    QVERIFY(!visited.isEmpty());
    QCOMPARE(visited.last(), QList<DovObjectID>{sources});
    for (const QList<DovObjectID>& ids : std::as_const(visited))
      QVERIFY(!ids.contains(note));
    QVERIFY(qobject_cast<QVEXBookmarkEditorView*>(panel->currentView()));
    screenshot("details_back_forward");

    // A new selection after Back drops what lay ahead.
    QVERIFY(forward->isEnabled());
    canvas()->selectObjects({clipper});
    QTRY_VERIFY(!isAnnotationForm(panel->currentView()));
    QVERIFY(!forward->isEnabled());
  }

  // The bookmark form's tool bar: its help, and with feature caching on the
  // runs of its contents.
  void detailsBookmarkToolBar()
  {
    ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
    const bool caching = settings->getRunWithFeatureCaching();
    auto setCaching = [settings](bool on) {
      settings->setValue(ui::core::kSwitch, QStringLiteral("Full Inspection Mode"), on);
    };
    DovApp app;
    openFixture(app);
    DovNodeDetailsDlg* panel = showDetails();
    auto entries = [&] {
      QStringList texts;
      for (QAction* action : panel->toolBar()->actions())
        texts << (action->isSeparator() ? QString("|") : action->text());
      return texts;
    };
    for (bool on : {false, true}) {
      setCaching(on);
      canvas()->selectObjects({node("Clipper")->id()});
      QTRY_VERIFY(!isAnnotationForm(panel->currentView()));
      canvas()->selectObjects({bookmark("Sources")->id()});
      QTRY_VERIFY(qobject_cast<QVEXBookmarkEditorView*>(panel->currentView()));
      QStringList expected{"Back", "Forward", "|", "Launch Bookmark Help"};
      if (on)
        expected << "|"
                 << "Run To Contained"
                 << "Run Just Contained"
                 << "Run From Contained";
      QCOMPARE(entries(), expected);
    }
    setCaching(caching);

    QVEXHelpAssistant::instance()->clearRequests();
    QAction* help = panel->toolBar()->actions().at(3);
    QTest::mouseClick(panel->toolBar()->widgetForAction(help), Qt::LeftButton);
    const QList<QStringList> requests = QVEXHelpAssistant::instance()->requests();
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().value(1), bookmark("Sources")->helpContext());
    // F1 in the panel asks for the same topic.
    QTest::keyClick(panel, Qt::Key_F1);
    QCOMPARE(QVEXHelpAssistant::instance()->requests().size(), 2);
    QCOMPARE(QVEXHelpAssistant::instance()->requests().last(), requests.first());
  }

  // The navigator lists bookmarks by their choice; Space and Ctrl+Space on
  // the main window step through them.
  void navigatorSteps()
  {
    DovApp app;
    openFixture(app, moreBookmarks);
    DovMainWindow* window = DovApp::mainWindow();
    // Offered for the tool bar, not on its default layout: the user adds it.
    window->toolBarManager()->setToolBarLayout(window->toolBarManager()->toolBarLayout()
                                               << QStringLiteral("presentationView"));
    QVEXBookmarkNavigator* navigator = window->bookmarkNavigator();
    QVERIFY(navigator);
    QTRY_VERIFY(navigator->isVisible());
    navigator->refresh();
    QStringList texts;
    for (int i = 0; i < navigator->list()->count(); ++i)
      texts << navigator->list()->itemText(i);
    // "Hidden" is excluded; the others in name order.
    QCOMPARE(texts, (QStringList{"Show Workspace", "1: Apex", "2: Sources", "3: Tail"}));
    QVERIFY(!navigator->previousButton()->isEnabled());
    QVERIFY(navigator->nextButton()->isEnabled());

    // From the whole workspace, Space steps forward through the list and
    // Ctrl+Space back.
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(navigator->currentBookmark(), bookmark("Apex")->id());
    QTest::keyClick(window, Qt::Key_Space);
    QTest::keyClick(window, Qt::Key_Space);
    QCOMPARE(navigator->currentBookmark(), bookmark("Tail")->id());
    QVERIFY(!navigator->nextButton()->isEnabled());
    QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(navigator->currentBookmark(), bookmark("Sources")->id());
    QTRY_VERIFY(DovGraphicsItem::topLevelItemFor(canvas()->sceneController(), bookmark("Sources")->id())
                    ->isSelected());
    screenshot("navigator_sources");
    QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
    QTest::keyClick(window, Qt::Key_Space, Qt::ControlModifier);
    QCOMPARE(navigator->currentBookmark(), DovObjectID(0));
    QCOMPARE(navigator->list()->currentIndex(), 0);
  }
};

QTEST_MAIN(TestBookmarks)
#include "tst_bookmarks.moc"
