// The canvas's context menus as the user opens them: right-clicks on nodes,
// bookmarks, annotations, connections, ports and the empty canvas, and the
// keyboard's menu key, each listing its entries in order; the locked canvas;
// transformers dropped from the gallery; the main window's Edit, Readers,
// Writers and Transformers menus, their keys and tool-bar buttons.

#include "dovapp.h"
#include "dovbannercomponentitem.h"
#include "dovbookmarkgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsview.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovobjmenucreator.h"
#include "dovportcanvasitem.h"
#include "dovrejectedfeathandlingaction.h"
#include "dovsuperdocview.h"
#include "dovtoolbarmanager.h"
#include "dovtoplevelgraphicsitem.h"
#include "loadwait.h"
#include "openworkspacefolderaction.h"
#include "visualizeaction.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"

#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <qvexext/qvexthemesettings.h>
#include <qvexext/qvextoolbar.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDataStream>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Hands every new document of the model the program's canvas notifier.
class CanvasDelegate : public RecordingDelegate
{
  Q_OBJECT
public:
  using RecordingDelegate::RecordingDelegate;
  // The notifier is bound to the document it is created for. The fixture installs this delegate
  // before it clears the super document and builds any node, so documents created from then on ask
  // here for their notifier.
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};

// Handlers run by the first pass can queue more work, such as zero-length timers or posted events.
// The second pass gives that follow-up work a turn, so geometry and menus are read after it and
// not in between.
void runEventLoopPass()
{
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// The visible entries of a menu as the user reads them: texts, "-" for a
// separator between groups, a submenu as its title followed by " >".
QStringList visibleEntries(const QMenu* menu)
{
  QStringList entries;
  for (QAction* action : menu->actions()) {
    // This test stands before the separator test, so hidden separators are left out as well as
    // hidden entries. A group whose entries are all hidden therefore leaves its two separators
    // next to each other.
    if (!action->isVisible())
      continue;
    if (action->isSeparator()) {
      // A separator counts only after a real entry and never twice in a row. A menu of separator,
      // Copy, separator, hidden entry, separator, Help gives Copy, "-", Help.
      if (!entries.isEmpty() && entries.last() != QLatin1String("-"))
        entries << QStringLiteral("-");
    } else {
      entries << (action->menu() ? action->text() + QStringLiteral(" >") : action->text());
    }
  }
  // A separator before a fully hidden last group has nothing left to divide, so it is taken off
  // again. An empty menu, or one with only hidden entries, ends as an empty list.
  while (!entries.isEmpty() && entries.last() == QLatin1String("-"))
    entries.removeLast();
  return entries;
}

// What a gesture opens: the entries of the menu that pops up (closed again
// at once), its first submenu's entries, and a picture of it.
struct OpenedMenu
{
  // Stays false when no menu pops up during the gesture. The locked-canvas test relies on that to
  // tell "no menu" from a menu with no visible entries.
  bool opened = false;
  QStringList entries;
  // Empty when the menu has no visible submenu.
  QStringList firstSubmenu;
  QPixmap picture;
};

// Runs a gesture that may block: a menu shown with its own event loop does not return until it is
// closed. The timer is started first, so it can fire inside that loop, record the menu and close
// it, after which the gesture returns here. The last event loop pass handles what the gesture left
// queued.
OpenedMenu openedBy(const std::function<void()>& gesture)
{
  OpenedMenu result;
  // Declared after the result that its handler writes to, so it is destroyed first and cannot fire
  // into a record that is gone.
  QTimer watcher;
  watcher.setInterval(5);
  QObject::connect(&watcher, &QTimer::timeout, [&result] {
    // The active popup belongs to the whole application, so the menu is found without knowing
    // which widget opened it. The cast gives null for a popup that is not a menu, and the timer
    // simply tries again.
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // Only the first menu is recorded; later ticks must not overwrite its entries.
    if (!menu || result.opened)
      return;
    result.opened = true;
    result.entries = visibleEntries(menu);
    // The search goes on while the list is empty, so a visible submenu with no visible entries is
    // passed over and the next one is taken.
    for (QAction* action : menu->actions())
      if (action->menu() && action->isVisible() && result.firstSubmenu.isEmpty())
        result.firstSubmenu = visibleEntries(action->menu());
    // Entries, submenu and picture are all copied out before the menu is closed, so nothing that
    // follows depends on the menu still existing.
    result.picture = menu->grab();
    menu->close();
  });
  watcher.start();
  gesture();
  runEventLoopPass();
  return result;
}

// A workspace on a shown canvas: reader -> Renamer_1 -> writer in a row,
// Renamer_2 below inside a bookmark, an annotation on the reader.
struct CanvasFixture
{
  // Declared before the canvas and so destroyed after it: the canvas goes away before the builder
  // that supplied the documents it shows. The super document pointer is borrowed from this
  // builder.
  DovModelBuilder builder;
  DovSuperDoc* sd = nullptr;
  std::unique_ptr<DovCanvas> canvas;
  // Zero stands for "no object" until the constructor fills in the ids the builder returns.
  DovObjectID reader = 0, renamer = 0, writer = 0, spare = 0, link1 = 0, link2 = 0, bookmark = 0, note = 0;

  // Builds the model first, then the canvas on top of it, then settles focus, zoom and scroll
  // position. The order matters to the click helpers, which work from the geometry the canvas has
  // at the moment they are called.
  CanvasFixture()
  {
    DovModelBuilder::ensureCatalogue();
    sd = builder.superDoc();
    // The delegate goes in before the model is cleared and filled, so it is in place for whatever
    // those steps report or create.
    sd->setDelegate(new CanvasDelegate(sd));
    sd->clear();
    reader = builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_1", {0, 0});
    renamer = builder.transformer("Renamer", "Renamer_1", {400, 0});
    writer = builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {800, 0});
    spare = builder.transformer("Renamer", "Renamer_2", {400, -300});
    // A port is named by its direction and its feature type. "in:out" in the second link is
    // therefore the input port of the writer's feature type "out", not a mix of two directions.
    link1 = builder.link(reader, "out:roads", renamer, "in:Input");
    link2 = builder.link(renamer, "out:Output", writer, "in:out");
    // All four nodes get the same size. With the row placed 400 apart and each node 160 wide, 240
    // units stay free between neighbours, which leaves a stretch of connection that can be clicked
    // without hitting a node.
    for (DovObjectID id : {reader, renamer, writer, spare})
      sd->mainDocument()->nodeWithID(id)->setSize(QSizeF(160, 60), true);
    // Only the spare transformer goes into the bookmark. The row outside it keeps the plain menus
    // of objects without a bookmark.
    bookmark = builder.bookmark({spare}, false, "Spare");
    note = builder.annotation(reader, "A note");
    // The history is reset once the model is complete, so the building steps above do not mix with
    // the entries that the tests count, undo and redo.
    sd->operationStack->reset();
    runEventLoopPass();
    canvas = std::make_unique<DovCanvas>(sd->mainDocument());
    canvas->resize(1100, 800);
    canvas->show();
    // Keyboard events and popups depend on an active window and a focused widget, so the canvas is
    // activated here and given the focus once it is exposed.
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    canvas->setFocus();
    runEventLoopPass();
    // Cancels the theme's default zoom scale, so that scale and percentage multiply to about 100.
    // A scale of 1.25 gives 80 and a scale of 2 gives 50; a scale of 0.2 would give 500 and is
    // held at 400.
    canvas->setZoomLevel(true,
                         qBound(10, qRound(100 / QVEXThemeSettings::instance()->defaultZoomScale()), 400));
    // Scrolling comes after zooming, since a change of zoom can move the visible part of the
    // scene. One more event loop pass then lets the view settle before positions are read.
    canvas->view()->centerOn(QPointF(400, 100));
    runEventLoopPass();
  }

  DovDoc* doc() const { return sd->mainDocument(); }
  DovGraphicsView* view() const { return canvas->view(); }
  QWidget* viewport() const { return view()->viewport(); }
  DovSuperDocOperationStack* stack() const { return sd->operationStack; }
  // The id must belong to an object that is drawn on the canvas: the position helpers below use
  // the returned item without checking it for null.
  QGraphicsItem* selectable(DovObjectID id) const
  {
    return canvas->itemDelegate()->selectableItemForObject(id);
  }
  // The result holds only for the current zoom and scroll position, so points are worked out right
  // before use and not kept in the fixture.
  QPoint toView(const QPointF& scenePoint) const { return view()->mapFromScene(scenePoint); }
  QPoint centreOf(DovObjectID id) const { return toView(selectable(id)->sceneBoundingRect().center()); }
  // A point on a node's banner, above the attribute rows drawn below it.
  QPoint bannerOf(DovObjectID id) const
  {
    // The offset of 6 is added after the mapping, so it is in view pixels and stays the same at
    // every zoom. The point lies just inside the top edge, halfway along the node.
    const QRectF box = selectable(id)->sceneBoundingRect();
    return toView(QPointF(box.center().x(), box.top())) + QPoint(0, 6);
  }

  // A point on the middle of a connection's drawn line.
  QPoint onConnection(DovObjectID id) const
  {
    // The end points are averaged in the item's own coordinates and only then mapped to the scene
    // and the view. For ends at (0, 0) and (240, 0) this gives (120, 0). It lies on the line
    // because the fixture's connections have no vertices; with a bend the middle of the two ends
    // could miss it.
    auto* line = qobject_cast<DovLinkComponentGraphicsItem*>(selectable(id)->toGraphicsObject());
    const QList<QPointF> points = line->visiblePoints();
    return toView(line->mapToScene((points.first() + points.last()) / 2));
  }
  // The input or output port of a node.
  QPoint portOf(DovObjectID node, bool output) const
  {
    // Comparing for "not equal" selects the direction: with output true, a port matches when it is
    // not an input port, and with output false when it is one. The first match in the scene's item
    // order is returned, which is enough for a node with one port on each side.
    for (QGraphicsItem* item : canvas->scene()->items())
      if (auto* port = qobject_cast<DovPortCanvasItem*>(item->toGraphicsObject()))
        if (port->topLevelItem() && port->topLevelItem()->objectId() == node && port->isInputPort() != output)
          return toView(port->sceneBoundingRect().center());
    // Without a match this is the point (0, 0), the viewport's top left corner, and not an invalid
    // value that a caller could test for.
    return {};
  }
  // The bookmark's banner, and a free spot of its content area.
  QPoint bookmarkBanner() const
  {
    // This offset is in scene units, added before the mapping, so it grows and shrinks with the
    // zoom, unlike the pixel offset used for a node's banner.
    return toView(selectable(bookmark)->sceneBoundingRect().topLeft() + QPointF(40, 12));
  }
  QPoint bookmarkBody() const
  {
    // The loop keeps the last bookmark it meets. That is unambiguous while the fixture's bookmark
    // is the only one; a test that adds another must not count on which one is taken. The item is
    // used unchecked, so a bookmark has to exist.
    DovBookmarkGraphicsItem* item = nullptr;
    for (QGraphicsItem* candidate : canvas->scene()->items())
      if (auto* found = qobject_cast<DovBookmarkGraphicsItem*>(candidate->toGraphicsObject()))
        item = found;
    const QRectF content = item->mapRectToScene(item->contentPath(false).boundingRect());
    // Scene y grows downwards, so -8 moves up from the bottom edge. A content area with its bottom
    // left corner at (300, 400) gives (308, 392), well away from the node in the middle of the
    // bookmark.
    return toView(content.bottomLeft() + QPointF(8, -8));
  }
  QPoint emptySpot() const { return toView(QPointF(1100, 450)); }

  // A right press asks for the menu, as the window system does on press.
  void rightClick(QPoint pos) const
  {
    // Qt Test's mouse press does not create a context menu event, so one is sent by hand between
    // press and release. Sending is synchronous: if the menu runs its own event loop, the release
    // follows only after the menu has been closed.
    QTest::mousePress(viewport(), Qt::RightButton, Qt::NoModifier, pos);
    QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport()->mapToGlobal(pos));
    QApplication::sendEvent(viewport(), &event);
    QTest::mouseRelease(viewport(), Qt::RightButton, Qt::NoModifier, pos);
  }
  // Sent to the canvas and not to its viewport, with the keyboard as the reason. The position is
  // just the middle of the canvas; what the menu is about comes from the selection, as the two
  // menu key rows of the data table show.
  void menuKey() const
  {
    const QPoint centre = canvas->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, centre, canvas->mapToGlobal(centre));
    QApplication::sendEvent(canvas.get(), &event);
  }
};

// Writes the list in QDataStream's own layout: a 4-byte count, then for each entry a 4-byte
// number, a 4-byte string length in bytes and the text in UTF-16. One entry for "Renamer" takes 4
// + 4 + 4 + 14 = 26 bytes.
QByteArray galleryPayload(const QList<QPair<qint32, QString>>& entries)
{
  QByteArray data;
  QDataStream stream(&data, QIODevice::WriteOnly);
  stream << entries;
  return data;
}

// The payload is stored in the drag's MIME data under this string, and such data is looked up by
// its exact name.
const QString kGalleryFormat = QStringLiteral("Transformer Gallery Drag and Drop Item");

} // namespace

// Qt Test runs each private slot as a test, with init and cleanup around every test function and
// every data row. Each test builds a fresh canvas fixture on its stack, so selection, lock state
// and history do not carry over; only the main window test starts the whole application instead.
// Menus are checked either by opening them with a gesture or by asking the menu creator for one
// directly.
class TestContextMenus : public QObject
{
  Q_OBJECT
private slots:
  // The clipboard is shared by the whole application, so it is set again before every row,
  // whatever an earlier test or program left in it. The expected lists with "&Paste" depend on
  // this.
  void init()
  {
    VEX_SEAMS_INIT();
    // Text that is no workspace content: Paste shows, but has nothing to paste.
    QApplication::clipboard()->setText(QStringLiteral("plain text"));
  }
  // Qt Test calls this after a failed test too, so the check is made for every row.
  void cleanup() { VEX_SEAMS_CHECK(); }

  void rightClickMenus_data();
  void rightClickMenus();
  void partialRunsAreASubmenuOfTheMainDocument();
  void menuOfSeveralObjects();
  void lockedCanvasOffersOnlyReading();
  void galleryDropInsertsOneEntryEach();
  void mainWindowEditingMenus();
  void insertBookmarkKey();
  void menuPicture();
  void featureCachePopup();
  void annotationAttachesWhereTheConnectionWasClicked();
  void featureTypeEntries();
  void portsMoveWithinTheirDirection();
  void folderEntryOnlyForFileDatasets();
};

// Qt Test calls this function first and then runs rightClickMenus once for every row added here.
// Each row names a gesture and the complete, ordered list of entries it must show, so adding,
// moving or renaming a menu entry means changing every list that contains it.
void TestContextMenus::rightClickMenus_data()
{
  // Column names and types must match the QFETCH lines of the test, which look them up by name at
  // run time.
  QTest::addColumn<QString>("target");
  QTest::addColumn<QStringList>("entries");
  // The " >" is not part of the menu's text; visibleEntries adds it to mark a submenu.
  const QString run = QStringLiteral("&Run >");
  // Entries hidden by their own state rules (Enable for enabled objects, vertex removal without vertices, the
  // custom-transformer inserts on the main document) are not listed.
  const QStringList transformer{run,
                                "-",
                                "Cu&t",
                                "&Copy",
                                "&Delete",
                                "Dup&licate",
                                "&Rename",
                                "D&isable",
                                "Hide Connections",
                                "-",
                                "Connect &Inspector",
                                "Connect Lo&gger",
                                "Connect Junction",
                                "-",
                                "&Attach Annotation",
                                "Show S&ummary Annotation",
                                "Create Cu&stom Transformer...",
                                "Create &Bookmark",
                                "Auto C&onnect...",
                                "-",
                                "&Bring to Front",
                                "&Send to Back",
                                "&Zoom to Transformer",
                                "Si&ze >",
                                "-",
                                "&Help",
                                "&Properties..."};
  // Used for a right-click on the free canvas and for the menu key without a selection, so both
  // ways must keep giving the same list.
  const QStringList canvas{"&Paste",
                           "-",
                           "Insert &Annotation",
                           "Insert &Bookmark",
                           "Insert &Writer Feature Type...",
                           "Insert Inspector",
                           "-",
                           "Create Cu&stom Transformer...",
                           "-",
                           "View Attached A&nnotations"};
  // The connection entry follows the number of links on the clicked object. Renamer_1 has two, one
  // in and one out, and gets "Hide Connections"; the reader has only its link to Renamer_1 and
  // gets "Hide Connection".
  QTest::newRow("transformer") << "transformer" << transformer;
  // A reader's feature type is not duplicated; its attribute entries
  // (sorting and exposing are a writer's) follow, its properties last.
  QTest::newRow("reader") << "reader"
                          << QStringList{run,
                                         "-",
                                         "Cu&t",
                                         "&Copy",
                                         "&Delete",
                                         "Duplicate on 'out [PACKSTORE]'",
                                         "&Rename",
                                         "D&isable",
                                         "Hide Connection",
                                         "Enable Onl&y Selected Feature Type",
                                         "Update Feature Types...",
                                         "-",
                                         "Connect &Inspector",
                                         "Connect Lo&gger",
                                         "Connect Junction",
                                         "-",
                                         "&Attach Annotation",
                                         "Show S&ummary Annotation",
                                         "Create &Bookmark",
                                         "-",
                                         "Add A&ttribute...",
                                         "Copy Attributes &From Feature Type...",
                                         "Copy Attributes Fr&om Transformer...",
                                         "-",
                                         "&Bring to Front",
                                         "&Send to Back",
                                         "&Zoom to Feature Type",
                                         "Si&ze >",
                                         "-",
                                         "&View Source Data...",
                                         "Open Containing Folder",
                                         "-",
                                         "Edit 'roads [CSV]' Parameters...",
                                         "&Help",
                                         "&Properties..."};
  // The bookmark entries come before the editing group here, and the disabling entry speaks of the
  // bookmark's contents. The Run submenu leads the list as it does for a node.
  QTest::newRow("bookmark banner") << "bookmark banner"
                                   << QStringList{run,
                                                  "-",
                                                  "&Collapse Bookmark",
                                                  "Move Contents With Bookmark",
                                                  "&Select All Objects in Bookmark",
                                                  "D&isable All Objects in Bookmark",
                                                  "Create Cu&stom Transformer...",
                                                  "-",
                                                  "Cu&t",
                                                  "&Copy",
                                                  "&Delete",
                                                  "Dup&licate",
                                                  "&Rename",
                                                  "-",
                                                  "&Attach Annotation",
                                                  "Create &Bookmark",
                                                  "-",
                                                  "&Bring to Front",
                                                  "&Send to Back",
                                                  "&Zoom to Bookmark",
                                                  "Si&ze >",
                                                  "-",
                                                  "&Help",
                                                  "&Properties..."};
  // Inside the content area: run, bookmark and zoom entries, then the
  // inserts at the point only (the canvas-wide entries stay outside).
  QTest::newRow("bookmark body") << "bookmark body"
                                 << QStringList{run,
                                                "-",
                                                "&Collapse Bookmark",
                                                "Move Contents With Bookmark",
                                                "&Select All Objects in Bookmark",
                                                "D&isable All Objects in Bookmark",
                                                "Create Cu&stom Transformer...",
                                                "-",
                                                "&Zoom to Bookmark",
                                                "-",
                                                "&Paste",
                                                "-",
                                                "Insert &Annotation",
                                                "Insert &Bookmark",
                                                "Insert &Writer Feature Type...",
                                                "Insert Inspector"};
  // An annotation cannot be run or connected, so both groups are absent. In their place come its
  // own look, such as colour and word wrap, and the entries that choose what it is attached to.
  QTest::newRow("annotation") << "annotation"
                              << QStringList{"Cu&t",
                                             "&Copy",
                                             "&Delete",
                                             "Dup&licate",
                                             "&Edit",
                                             "-",
                                             "Create &Bookmark",
                                             "-",
                                             "&Bring to Front",
                                             "&Send to Back",
                                             "&Zoom to Annotation",
                                             "Si&ze >",
                                             "-",
                                             "&Help",
                                             "Set Background Color...",
                                             "Word Wrap",
                                             "Follo&w Attached Object",
                                             "-",
                                             "Attach to &Feature Type...",
                                             "Attach to &Transformer...",
                                             "Attach to &Connection...",
                                             "Attach to &Bookmark...",
                                             "Det&ach"};
  // Clicked on the link from Renamer_1 to the writer. There is no Run submenu and no cut, copy or
  // duplicate; the vertex entry is for inserting only, as the link has no vertex to remove.
  QTest::newRow("connection") << "connection"
                              << QStringList{"&Delete",
                                             "D&isable",
                                             "-",
                                             "Hide",
                                             "Create Tunnel",
                                             "-",
                                             "Add Breakpoint",
                                             "&Auto Connect Attributes",
                                             "Insert &Logger",
                                             "Insert &Junction",
                                             "Replace Link with AttributeManager",
                                             "-",
                                             "&Insert Vertex on Connection",
                                             "-",
                                             "&Attach Annotation",
                                             "-",
                                             "&Zoom to Connection",
                                             "-",
                                             "Properties..."};
  // The two port rows differ in the inspector and logger entries, which are offered for the output
  // port only. Each of these ports carries one link, hence the singular "Hide Connection".
  QTest::newRow("output port") << "output port"
                               << QStringList{"Connect &Inspector", "Connect Lo&gger", "Insert &Junction",
                                              "-", "Hide Connection"};
  QTest::newRow("input port") << "input port" << QStringList{"Insert &Junction", "-", "Hide Connection"};
  QTest::newRow("empty canvas") << "canvas" << canvas;
  // The menu key must lead to the same list as a right-click on the selected transformer, so both
  // rows share one list and cannot drift apart.
  QTest::newRow("menu key, transformer selected") << "menu key transformer" << transformer;
  QTest::newRow("menu key, nothing selected") << "menu key" << canvas;
}

// Turns the row's target name into a gesture on a fresh fixture. A name that matches no branch
// opens nothing, and the row then fails at the check that a menu was opened.
void TestContextMenus::rightClickMenus()
{
  QFETCH(QString, target);
  QFETCH(QStringList, entries);
  CanvasFixture f;
  const OpenedMenu menu = openedBy([&] {
    // Most nodes are clicked in the middle, but the reader on its banner: it has an attribute row
    // for "id", and a click there would not be a click on the feature type itself.
    if (target == "transformer")
      f.rightClick(f.centreOf(f.renamer));
    else if (target == "reader")
      f.rightClick(f.bannerOf(f.reader));
    else if (target == "bookmark banner")
      f.rightClick(f.bookmarkBanner());
    else if (target == "bookmark body")
      f.rightClick(f.bookmarkBody());
    else if (target == "annotation")
      f.rightClick(f.centreOf(f.note));
    else if (target == "connection")
      f.rightClick(f.onConnection(f.link2));
    else if (target == "output port")
      f.rightClick(f.portOf(f.renamer, true));
    else if (target == "input port")
      f.rightClick(f.portOf(f.renamer, false));
    else if (target == "canvas")
      f.rightClick(f.emptySpot());
    else if (target == "menu key transformer") {
      // The selection has to be made before the key event, since it alone decides which menu is
      // built.
      f.canvas->selectObject(f.renamer);
      f.menuKey();
    } else if (target == "menu key") {
      f.canvas->scene()->clearSelection();
      f.menuKey();
    }
  });
  QVERIFY(menu.opened);
  // A failed comparison of two lists names only the first difference. The whole list that was
  // found is printed beforehand, which makes it easy to compare or to bring the table up to date.
  if (menu.entries != entries)
    qDebug().noquote() << "ENTRIES" << menu.entries.join(" | ");
  QCOMPARE(menu.entries, entries);
}

// The popup of a feature cache: inspecting an output port's cache, and the
// workspace's rejected-feature handling where the port's feature type
// rejects features (never on a connection); nothing for a plain input.
void TestContextMenus::featureCachePopup()
{
  CanvasFixture f;
  DovObjMenuCreator* creator = f.canvas->sceneController()->menuCreator();
  QVERIFY(creator);
  DovGraphicsItem* input = nullptr;
  DovGraphicsItem* output = nullptr;
  // The conditional expression chooses which of the two pointers is assigned, so one loop finds
  // both ports of Renamer_1. Items that are not graphics objects turn into null in the cast and
  // are skipped.
  for (QGraphicsItem* item : f.canvas->scene()->items())
    if (auto* port = qobject_cast<DovPortCanvasItem*>(item->toGraphicsObject()))
      if (port->topLevelItem() && port->topLevelItem()->objectId() == f.renamer)
        (port->isInputPort() ? input : output) = port;
  QVERIFY(input && output);
  // The entry is recognised by its class and not by its text, so a change of wording does not
  // affect this test.
  auto hasInspect = [](const QMenu* menu) {
    for (QAction* action : menu->actions())
      if (qobject_cast<VisualizeAction*>(action))
        return true;
    return false;
  };
  auto hasSubmenu = [](const QMenu* menu) {
    for (QAction* action : menu->actions())
      if (action->menu())
        return true;
    return false;
  };

  // For an input port that rejects nothing there is no menu object at all, not an empty menu.
  // Callers of the creator must be ready for null.
  QVERIFY(!creator->createFeatureCacheMenu(input));
  // The test takes ownership of every menu the creator returns; the smart pointer deletes it when
  // the function ends, also when a check fails half way.
  std::unique_ptr<QMenu> plainOutput(creator->createFeatureCacheMenu(output));
  QVERIFY(plainOutput && hasInspect(plainOutput.get()) && !hasSubmenu(plainOutput.get()));

  auto* node = dynamic_cast<DovNetworkNode*>(f.doc()->nodeWithID(f.renamer));
  QVERIFY(node);
  // Both sides are marked directly on the feature types, without a command. Menus are then
  // requested anew, because the earlier menu was built for the state before this change.
  node->inputs().first()->featureType()->setRejected(true);
  node->outputs().first()->featureType()->setRejected(true);
  std::unique_ptr<QMenu> rejectedInput(creator->createFeatureCacheMenu(input));
  QVERIFY(rejectedInput);
  QCOMPARE(visibleEntries(rejectedInput.get()), QStringList{"Workspace: Rejected Feature Handling >"});
  // This check goes through createCachePopupMenu, while the others use createFeatureCacheMenu. The
  // rejecting output port must offer both the inspect entry and the handling submenu.
  std::unique_ptr<QMenu> rejectedOutput(creator->createCachePopupMenu(output));
  QVERIFY(rejectedOutput && hasInspect(rejectedOutput.get()) && hasSubmenu(rejectedOutput.get()));
  auto* link = dynamic_cast<DovGraphicsItem*>(f.selectable(f.link2));
  QVERIFY(link);
  // Checked last on purpose: the output port at the start of this link rejects features by now,
  // and still the connection's menu has the inspect entry and no submenu.
  std::unique_ptr<QMenu> connection(creator->createFeatureCacheMenu(link));
  QVERIFY(connection && hasInspect(connection.get()) && !hasSubmenu(connection.get()));
}

// A feature type's own menu: its folder and its inspect entry for that
// feature type alone, and the workspace's rejected-feature handling once it
// rejects features.
// A feature type's own menu (its banner row): its folder and its inspect
// entry; once it rejects features, the workspace's rejected-feature handling
// with its two choices.
void TestContextMenus::featureTypeEntries()
{
  CanvasFixture f;
  DovObjMenuCreator* creator = f.canvas->sceneController()->menuCreator();
  auto* node = dynamic_cast<DovNetworkNode*>(f.doc()->nodeWithID(f.renamer));
  QVERIFY(creator && node);
  DovFeatureType* type = node->outputs().first()->featureType();
  DovGraphicsItem* component = nullptr;
  // The banner that carries the feature type's id is wanted, not the one of the node as a whole.
  // Should several match, the last one in the scene's order is used.
  for (QGraphicsItem* item : f.canvas->scene()->items())
    if (auto* banner = dynamic_cast<DovBannerComponentItem*>(item);
        banner && banner->objectId() == type->id())
      component = banner;
  QVERIFY(component);
  // Counts every action of a kind, hidden ones included, unlike visibleEntries. Taking the test as
  // a parameter lets one loop serve the folder, inspect and submenu checks, and later the choices
  // inside the submenu.
  auto count = [](const QMenu* menu, auto isKind) {
    int n = 0;
    for (QAction* action : menu->actions())
      n += isKind(action) ? 1 : 0;
    return n;
  };
  auto isFolder = [](QAction* a) { return qobject_cast<OpenWorkspaceFolderAction*>(a) != nullptr; };
  auto isInspect = [](QAction* a) { return qobject_cast<VisualizeAction*>(a) != nullptr; };
  // Any action that opens a submenu counts as the handling entry, so the zero expected before the
  // rejection means that this menu has no submenu of any kind.
  auto isHandling = [](QAction* a) { return a->menu() != nullptr; };

  std::unique_ptr<QMenu> plain(creator->createContextMenu({component}, QPointF(400, 0)));
  QVERIFY(plain);
  QCOMPARE(count(plain.get(), isFolder), 1);
  QCOMPARE(count(plain.get(), isInspect), 1);
  QCOMPARE(count(plain.get(), isHandling), 0);

  // The menu has to be built again after this change. The first one stays alive beside it and
  // still describes the feature type that rejects nothing.
  type->setRejected(true);
  std::unique_ptr<QMenu> rejected(creator->createContextMenu({component}, QPointF(400, 0)));
  QVERIFY(rejected);
  // The comparison is with the complete visible list: once features are rejected, no other entry
  // may be visible beside the handling submenu.
  QCOMPARE(visibleEntries(rejected.get()), QStringList{"Workspace: Rejected Feature Handling >"});
  QMenu* handling = nullptr;
  for (QAction* action : rejected->actions())
    if (action->menu())
      handling = action->menu();
  QVERIFY(handling);
  QCOMPARE(
      count(handling, [](QAction* a) { return qobject_cast<DovRejectedFeatHandlingAction*>(a) != nullptr; }),
      2);
}

// A transformer's ports move within their own direction, however the node
// built them: Move Up on an input appended after the outputs puts it above
// the first input, in what the canvas is given and where it draws the port;
// the move is the node's custom order, which "Clear Custom Port Order" then
// offers to drop. Each step undoes
// exactly.
void TestContextMenus::portsMoveWithinTheirDirection()
{
  CanvasFixture f;
  auto* node = dynamic_cast<DovTransformerNode*>(f.doc()->nodeWithID(f.renamer));
  QVERIFY(node);
  // The second output is added before the extra input. The node's parts are then in the order
  // Input, Output, Second, Extra, so the two inputs are not neighbours and a move by one place in
  // the full list would not be enough.
  QVERIFY(node->addFeatureTypeComponent(QStringLiteral("Second"), DovObjProps::OutputPort, 0, true));
  DovFeatureType* extra =
      node->addFeatureTypeComponent(QStringLiteral("Extra"), DovObjProps::InputPort, 0, true);
  QVERIFY(extra);
  // Clears the two additions from the history, so that the undo and redo steps below deal only
  // with the move and the clearing of the order.
  f.stack()->reset();
  runEventLoopPass();
  VERIFY_LOADED(f.canvas->sceneController());
  auto names = [](const QList<DovFeatureType*>& types) {
    QStringList list;
    for (DovFeatureType* type : types)
      list << type->name();
    return list;
  };
  // Finds the banner for a feature type's id, or null if the canvas has not drawn it. That is why
  // the event loop pass above has to come before the first use.
  auto componentOf = [&](DovObjectID id) -> DovGraphicsItem* {
    for (QGraphicsItem* item : f.canvas->scene()->items())
      if (auto* banner = dynamic_cast<DovBannerComponentItem*>(item); banner && banner->objectId() == id)
        return banner;
    return nullptr;
  };
  // An entry that exists but is hidden counts as missing. The check that there is no custom order
  // to clear depends on this.
  auto entryOf = [](QMenu* menu, const QString& text) -> QAction* {
    for (QAction* action : menu->actions())
      if (action->text() == text && action->isVisible())
        return action;
    return nullptr;
  };
  // Where the canvas draws a feature type's port.
  auto portY = [&](DovFeatureType* type) -> double {
    // A feature type may have no port object, which is tested before its id is read. The y value
    // is in scene coordinates, where a smaller number is higher up.
    for (QGraphicsItem* item : f.canvas->scene()->items())
      if (auto* port = dynamic_cast<DovPortCanvasItem*>(item);
          port && type->port() && port->objectId() == type->port()->id())
        return port->scenePos().y();
    // Every comparison with NaN is false, so a port that is not drawn makes the order checks fail
    // instead of passing by chance, as a value of 0 might.
    return qQNaN();
  };
  // The dump leaves out the history, which differs after an undo even when the model is the same.
  // Equal dumps therefore mean equal content.
  auto dump = [&] { return dovDumpWithoutHistory(*f.sd); };
  DovObjMenuCreator* creator = f.canvas->sceneController()->menuCreator();
  QCOMPARE(names(node->inputFeatureTypes()), (QStringList{"Input", "Extra"}));
  DovFeatureType* input = node->featureType(QStringLiteral("Input"), DovObjProps::InputPort);
  QVERIFY(input);
  QVERIFY(portY(input) < portY(extra));
  std::unique_ptr<QMenu> transformerMenu(
      creator->createContextMenu({f.canvas->sceneController()->itemForObject(f.renamer)}, QPointF(400, 0)));
  // The inputs are still in the order in which they were built, so there is no custom order and
  // the entry must not be visible.
  QVERIFY(!entryOf(transformerMenu.get(), QStringLiteral("Clear Custom Port Order")));

  // Taken after the setup and just before the move; this is the state that the first undo must
  // restore exactly.
  const QString before = dump();
  DovGraphicsItem* extraItem = componentOf(extra->id());
  QVERIFY(extraItem);
  std::unique_ptr<QMenu> portMenu(
      creator->createContextMenu({extraItem}, extraItem->sceneBoundingRect().center()));
  QAction* up = entryOf(portMenu.get(), QStringLiteral("Move Up"));
  // Extra is the second of two inputs, so it has one place to move up and the entry must be
  // enabled.
  QVERIFY(up && up->isEnabled());
  up->trigger();
  runEventLoopPass();
  // The inputs change from Input, Extra to Extra, Input while the outputs stay as they were. The
  // order is also stored on the node as a list of names, and that list is what makes it a custom
  // order.
  QCOMPARE(names(node->inputFeatureTypes()), (QStringList{"Extra", "Input"}));
  QCOMPARE(names(node->outputFeatureTypes()), (QStringList{"Output", "Second"}));
  QCOMPARE(node->inputFeatureTypeOrder(), (QStringList{"Extra", "Input"}));
  // The current index points behind the last step done, so one less is the step just made. If the
  // index has gone from 0 to 1, the text of entry 0 is read.
  QCOMPARE(f.stack()->text(f.stack()->currentIndex() - 1), QStringLiteral("Reorder Feature Type"));
  // It is drawn above its former neighbour.
  QVERIFY(portY(extra) < portY(input));
  // The canvas is given the node's parts in that order.
  const QList<DovObjectID> parts = f.canvas->sceneController()->objectAndChildIDs(f.renamer);
  // A missing id has the index -1, which would be smaller than any real index, so Extra must be
  // found before the two are compared. If Input were missing, no valid index could be below its -1
  // and the check would fail as well.
  QVERIFY(parts.indexOf(extra->id()) >= 0 && parts.indexOf(extra->id()) < parts.indexOf(input->id()));
  const QString moved = dump();
  // Shows that the dump does contain the port order. Without this, the comparisons after undo and
  // redo would hold even if neither did anything.
  QVERIFY(moved != before);
  f.stack()->undoLast();
  COMPARE_DUMP(dump(), before);
  QCOMPARE(names(node->inputFeatureTypes()), (QStringList{"Input", "Extra"}));
  // The model is back at once after the undo, but the canvas needs the event loop to follow, so
  // the drawn positions are read only after this pass.
  runEventLoopPass();
  QVERIFY(portY(input) < portY(extra));
  // Redo brings the custom order back, which the second half of the test needs: only then is there
  // an order to clear.
  f.stack()->redoLast();
  COMPARE_DUMP(dump(), moved);

  // The menu is built afresh for the changed node; the one made before the move is deleted by the
  // reset.
  transformerMenu.reset(
      creator->createContextMenu({f.canvas->sceneController()->itemForObject(f.renamer)}, QPointF(400, 0)));
  QAction* clear = entryOf(transformerMenu.get(), QStringLiteral("Clear Custom Port Order"));
  QVERIFY(clear && clear->isEnabled());
  clear->trigger();
  runEventLoopPass();
  QCOMPARE(f.stack()->text(f.stack()->currentIndex() - 1),
           QStringLiteral("Clear Custom Feature Type Ordering"));
  // Clearing empties the stored list and does not write a new one. The inputs then fall back to
  // the order they were built in: Input, Extra.
  QVERIFY(node->inputFeatureTypeOrder().isEmpty());
  QCOMPARE(names(node->inputFeatureTypes()), (QStringList{"Input", "Extra"}));
  const QString cleared = dump();
  // Undo must return to the custom order, not to the state before it, so this compares with the
  // dump taken after the move.
  f.stack()->undoLast();
  COMPARE_DUMP(dump(), moved);
  f.stack()->redoLast();
  COMPARE_DUMP(dump(), cleared);
}

// "Open Containing Folder" is offered for a dataset of a file-based format
// only: a NULL or VISUALIZER writer has no folder and shows no entry.
void TestContextMenus::folderEntryOnlyForFileDatasets()
{
  CanvasFixture f;
  auto* main = dynamic_cast<DovMainDoc*>(f.doc());
  QVERIFY(main);
  // Both writers are placed away from the existing row, so that their items do not cover the other
  // nodes.
  const DovObjectID nothing = f.builder.writer("NULL", "nothing", {{"id", "int"}}, "NULL_1", {800, 300});
  const DovObjectID preview =
      f.builder.writer("VISUALIZER", "shown", {{"id", "int"}}, "VISUALIZER_1", {800, 500});
  QVERIFY(nothing && preview);
  runEventLoopPass();
  for (const QString& keyword : {QStringLiteral("NULL_1"), QStringLiteral("VISUALIZER_1")}) {
    // The action is built on its own, without a menu, from the document and the dataset's keyword.
    // Its visibility is therefore settled on construction, before any menu is shown.
    OpenWorkspaceFolderAction folder(main, keyword, nullptr);
    QVERIFY2(!folder.isVisible(), qPrintable(keyword));
  }
  // The counterpart to the loop above: an action that hid itself for every dataset would pass
  // there, but fails here.
  OpenWorkspaceFolderAction csv(main, QStringLiteral("CSV_1"), nullptr);
  QVERIFY(csv.isVisible());
  DovObjMenuCreator* creator = f.canvas->sceneController()->menuCreator();
  DovGraphicsItem* item = f.canvas->sceneController()->itemForObject(nothing);
  QVERIFY(item);
  std::unique_ptr<QMenu> menu(creator->createContextMenu({item}, item->sceneBoundingRect().center()));
  // The same rule seen through a real menu: the NULL writer's visible entries must not contain the
  // folder entry, while the reader's row in the data table does list it.
  QVERIFY(!visibleEntries(menu.get()).contains(QStringLiteral("Open Containing Folder")));
}

// "Attach Annotation" on a connection's menu attaches the new annotation at
// the point of the line that was clicked, a quarter of the way along here.
void TestContextMenus::annotationAttachesWhereTheConnectionWasClicked()
{
  CanvasFixture f;
  auto* line = qobject_cast<DovLinkComponentGraphicsItem*>(f.selectable(f.link2)->toGraphicsObject());
  QVERIFY(line);
  const QList<QPointF> points = line->visiblePoints();
  // For ends at (0, 0) and (240, 0) the clicked point is (60, 0). A quarter is used because it
  // differs from both ends and from the middle, so an anchor placed at a default spot would be
  // noticed.
  const QPoint quarter = f.toView(line->mapToScene(points.first() + (points.last() - points.first()) / 4));
  bool triggered = false;
  QTimer watcher;
  watcher.setInterval(5);
  // openedBy only reads a menu and closes it, whereas an entry has to be chosen here. The handler
  // works the same way otherwise, and its flag keeps a later tick from adding a second annotation.
  QObject::connect(&watcher, &QTimer::timeout, [&triggered] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || triggered)
      return;
    for (QAction* action : menu->actions())
      if (action->text() == "&Attach Annotation" && action->isVisible()) {
        triggered = true;
        // The menu is closed before the action runs, so the action does not work under an open
        // popup. The handler then returns at once and does not go on through the menu's actions
        // after one of them has changed the document.
        menu->close();
        action->trigger();
        return;
      }
    // A menu without the entry is closed too, so the gesture can return. The flag stays false and
    // the test fails at its check instead of waiting for ever.
    menu->close();
  });
  watcher.start();
  const int before = int(f.doc()->annotationNodes().size());
  f.rightClick(quarter);
  runEventLoopPass();
  QVERIFY(triggered);
  QCOMPARE(int(f.doc()->annotationNodes().size()), before + 1);
  DovAnnotationNode* added = nullptr;
  // The new annotation is known by its anchor, the clicked link. The fixture's own note is
  // attached to the reader and cannot be mistaken for it.
  for (DovAnnotationNode* note : f.doc()->annotationNodes())
    if (note->anchorID() == f.link2)
      added = note;
  QVERIFY(added);
  // The expected value is 0.25. The limits of 0.1 and 0.4 leave room for rounding to whole pixels,
  // yet shut out both ends at 0 and 1 and the middle at 0.5.
  QVERIFY2(added->anchorPosition() > 0.1 && added->anchorPosition() < 0.4,
           qPrintable(QString::number(added->anchorPosition())));
}

void TestContextMenus::partialRunsAreASubmenuOfTheMainDocument()
{
  CanvasFixture f;
  // The transformer's menu has two submenus, Run and Size. Run comes first, so its entries are the
  // ones openedBy records.
  const OpenedMenu menu = openedBy([&] { f.rightClick(f.centreOf(f.renamer)); });
  QCOMPARE(menu.firstSubmenu,
           (QStringList{"Run From This", "Run Just This", "Run To This", "Run &Between Selected"}));
}

void TestContextMenus::menuOfSeveralObjects()
{
  // A right-click on one of three selected objects keeps the selection and
  // gives the menu of all three: no single-object entries.
  CanvasFixture f;
  // The selection is made before the gesture, since the press of the right button is what might
  // reduce it to the object under the pointer.
  f.canvas->selectObjects({f.reader, f.renamer, f.writer});
  const OpenedMenu menu = openedBy([&] { f.rightClick(f.centreOf(f.renamer)); });
  QVERIFY(menu.opened);
  // Checked before the entries: if the press had dropped the selection, the menu would be that of
  // a single transformer, and this shows the cause more directly than a different list.
  for (DovObjectID id : {f.reader, f.renamer, f.writer})
    QVERIFY(f.selectable(id)->isSelected());
  // Compared with the single transformer, the entries for renaming, auto connecting, zooming, help
  // and properties are gone, the inspector, logger and summary labels are in the plural, and Align
  // and Spread appear.
  QCOMPARE(menu.entries, (QStringList{"&Run >",
                                      "-",
                                      "Cu&t",
                                      "&Copy",
                                      "&Delete",
                                      "Dup&licate",
                                      "D&isable",
                                      "Hide Connections",
                                      "-",
                                      "Connect &Inspectors",
                                      "Connect Lo&ggers",
                                      "Connect Junction",
                                      "-",
                                      "&Attach Annotation",
                                      "Show S&ummary Annotations",
                                      "Create Cu&stom Transformer...",
                                      "Create &Bookmark",
                                      "-",
                                      "&Bring to Front",
                                      "&Send to Back",
                                      "Alig&n >",
                                      "Si&ze >",
                                      "&Spread >"}));
  // The labels speak of the selection here, where the menu of a single object says "This".
  QCOMPARE(menu.firstSubmenu, (QStringList{"Run &From Selected", "Run &Just Selected", "Run &To Selected",
                                           "Run &Between Selected"}));
}

void TestContextMenus::lockedCanvasOffersOnlyReading()
{
  CanvasFixture f;
  f.canvas->setLocked(true);
  const OpenedMenu node = openedBy([&] { f.rightClick(f.centreOf(f.renamer)); });
  QVERIFY(node.opened);
  // The complete list is compared, so any entry that changes the workspace would make this fail if
  // it showed up on a locked canvas.
  QCOMPARE(node.entries, (QStringList{"&Copy", "&Zoom to Transformer", "-", "&Help"}));
  // The empty canvas of a locked canvas has nothing to offer: no menu.
  const OpenedMenu empty = openedBy([&] { f.rightClick(f.emptySpot()); });
  QVERIFY(!empty.opened);
}

void TestContextMenus::galleryDropInsertsOneEntryEach()
{
  CanvasFixture f;
  // The free spot is known in viewport coordinates, but the events go to the canvas widget, so the
  // point is converted to that widget's coordinates.
  const QPoint pos = f.viewport()->mapTo(f.canvas.get(), f.emptySpot());
  // Plays a drag with two events, entering and dropping, with the same data and point. Both are
  // delivered synchronously, so the MIME data may live on the stack of this lambda.
  auto drop = [&](const QByteArray& payload) {
    QMimeData mime;
    mime.setData(kGalleryFormat, payload);
    QDragEnterEvent enter(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas.get(), &enter);
    QDropEvent event(pos, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(f.canvas.get(), &event);
    runEventLoopPass();
  };
  const int before = f.stack()->count();
  const int nodes = f.doc()->allNodes().size();
  drop(galleryPayload({{1, QStringLiteral("Renamer")}}));
  QCOMPARE(f.stack()->count(), before + 1);
  QCOMPARE(f.doc()->allNodes().size(), nodes + 1);
  QCOMPARE(f.stack()->text(f.stack()->count() - 1), QStringLiteral("Insert Renamer"));

  // Two entries: two insertions at the same point, two history entries.
  drop(galleryPayload({{1, QStringLiteral("Renamer")}, {1, QStringLiteral("Renamer")}}));
  // Counted from the start of the test: one entry from the first drop and two from this one make
  // three. The node count rises by the same steps.
  QCOMPARE(f.stack()->count(), before + 3);
  QCOMPARE(f.doc()->allNodes().size(), nodes + 3);

  // A damaged payload, or any drop on a locked canvas, inserts nothing.
  QByteArray damaged = galleryPayload({{1, QStringLiteral("Renamer")}, {1, QStringLiteral("Renamer")}});
  // Two entries take 4 + 2 * 22 = 48 bytes, and 42 are left. The last string still announces 14
  // bytes but only 8 follow, while the first entry is complete. It must not be inserted either: a
  // payload is taken as a whole or not at all.
  damaged.chop(6);
  drop(damaged);
  f.canvas->setLocked(true);
  drop(galleryPayload({{1, QStringLiteral("Renamer")}}));
  // Checked once for both refused drops; neither may leave a history entry or a node behind.
  QCOMPARE(f.stack()->count(), before + 3);
  QCOMPARE(f.doc()->allNodes().size(), nodes + 3);
}

void TestContextMenus::mainWindowEditingMenus()
{
  // These two settings belong to the whole process and are put in place before the application
  // object is created and initialised.
  DovSettingsMgr::setHideTour(true);
  ui::core::SettingsManager::instance()->testEnvironment = false;
  DovApp app;
  // Only the program's name is given, as for a start without arguments.
  app.commandLineInfo().parse({"vexdovel"});
  QVERIFY(app.init());
  DovMainWindow* window = DovApp::mainWindow();
  // Compares by object name, so labels and translations play no part. Unlike visibleEntries it
  // includes hidden actions and keeps every separator, which makes it a check of how the menu is
  // built. A submenu goes by the name of the menu and not of its action.
  auto names = [](QWidget* menu) {
    QStringList ids;
    for (QAction* action : menu->actions())
      ids << (action->isSeparator() ? QStringLiteral("-")
              : action->menu()      ? action->menu()->objectName()
                                    : action->objectName());
    return ids;
  };
  // Looks only at the widget's own actions, not inside submenus, and gives null when the name is
  // absent. Taking any widget lets it serve the tool bar as well as the menus.
  auto find = [](QWidget* widget, const QString& id) -> QAction* {
    for (QAction* action : widget->actions())
      if (action->objectName() == id)
        return action;
    return nullptr;
  };

  for (QMenu* menu :
       {window->editMenu(), window->readersMenu(), window->writersMenu(), window->transformersMenu()})
    QVERIFY2(menu->menuAction()->isVisible(), qPrintable(menu->title()));
  QCOMPARE(names(window->editMenu()),
           (QStringList{"EditUndo", "EditRedo", "-", "EditNodeCut", "EditNodeCopy", "EditPaste",
                        "EditNodeDelete", "-", "EditSendToFront", "EditSendToBack", "AlignMenu", "SizeMenu",
                        "SpreadMenu", "-", "EditSelectAll"}));
  QCOMPARE(names(window->readersMenu()),
           (QStringList{"ReadersAddReader", "-", "ImportFeatureTypes", "UpdateFeatureTypes",
                        "ReadersEnableDisableFeatureTypes", "ReadersRemoveFeatureTypes",
                        "WritersRemoveWriter", "-", "ReadersAddReaderAsResource"}));
  // Some names, such as ImportFeatureTypes and WritersRemoveWriter, stand in both the Readers and
  // the Writers menu. A name alone does not say which menu is meant, so the lookups below always
  // start from a given menu.
  QCOMPARE(names(window->writersMenu()),
           (QStringList{"WritersAddWriter", "-", "WritersAddFeatureType", "ImportFeatureTypes",
                        "UpdateFeatureTypes", "WritersEnableDisableFeatureTypes", "WritersRemoveFeatureTypes",
                        "WritersRemoveWriter", "-", "WritersMoveFeatureTypes", "-",
                        "WritersRedirectToInspectorApplication"}));
  QCOMPARE(names(window->transformersMenu()),
           (QStringList{"TransformersAddTransformer", "-", "TransformersRemoveTransformers",
                        "TransformersEnableDisableTransformers", "TransformersEnableDisableInspectors", "-",
                        "InsertTransformerInput", "InsertTransformerOutput", "InsertTransformerLoop",
                        "CreateCustomTransformerAction", "EmbedAllTransformerAction"}));

  // Texts and keys as the user meets them.
  struct Entry
  {
    // One expected menu entry. An empty key list means that the action must have no shortcut at
    // all, not that its keys are left unchecked.
    QMenu* menu;
    QString id;
    QString text;
    QList<QKeySequence> keys;
  };
  // Shift+Delete is the delete that does not reconnect, never Cut.
  QList<QKeySequence> cutKeys = QKeySequence::keyBindings(QKeySequence::Cut);
  // Some platforms bind Shift+Delete to Cut besides the usual key. Where that is not so, this
  // removes nothing and the list stays as the platform gives it.
  cutKeys.removeAll(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  // Keys for standard commands are asked from Qt, because they differ between platforms; the
  // program's own keys are written out.
  const QList<Entry> entries{
      {window->editMenu(), "EditUndo", "&Undo", QKeySequence::keyBindings(QKeySequence::Undo)},
      {window->editMenu(), "EditRedo", "&Redo", QKeySequence::keyBindings(QKeySequence::Redo)},
      {window->editMenu(), "EditNodeCut", "Cu&t", cutKeys},
      {window->editMenu(), "EditNodeCopy", "&Copy", QKeySequence::keyBindings(QKeySequence::Copy)},
      {window->editMenu(), "EditPaste", "&Paste", QKeySequence::keyBindings(QKeySequence::Paste)},
      {window->editMenu(),
       "EditNodeDelete",
       "&Delete",
       {QKeySequence(Qt::Key_Delete), QKeySequence(Qt::Key_Backspace),
        QKeySequence(Qt::SHIFT | Qt::Key_Delete)}},
      {window->editMenu(), "EditSendToFront", "&Bring to Front", {}},
      {window->editMenu(), "EditSendToBack", "&Send to Back", {}},
      {window->editMenu(), "EditSelectAll", "Select &All",
       QKeySequence::keyBindings(QKeySequence::SelectAll)},
      {window->readersMenu(), "ReadersAddReader", "&Add Reader...", {QKeySequence("Ctrl+Alt+R")}},
      {window->readersMenu(), "ReadersAddReaderAsResource", "Add Reader as Re&source...", {}},
      {window->writersMenu(), "WritersAddWriter", "&Add Writer...", {QKeySequence("Ctrl+Alt+W")}},
      {window->transformersMenu(), "TransformersAddTransformer", "Add &Transformer...", {QKeySequence("/")}},
  };
  for (const Entry& entry : entries) {
    QAction* action = find(entry.menu, entry.id);
    // Ends the test with the entry's name if the action is missing, before the pointer is used
    // below.
    QVERIFY2(action, qPrintable(entry.id));
    QCOMPARE(action->text(), entry.text);
    // The lists are compared in order, so the first key, which Qt shows in the menu, must be the
    // expected one too.
    QCOMPARE(action->shortcuts(), entry.keys);
  }
  // Select All works on the canvas through the document view.
  QVERIFY(window->tabWidget()->actions().contains(find(window->editMenu(), "EditSelectAll")));

  // The tool bar: the add-reader, add-writer and bookmark buttons.
  const QStringList layout = window->toolBarManager()->toolBarLayout();
  // Both the stored layout and the tool bar itself are checked, because a name in the layout does
  // not prove that a button was made for it.
  for (const char* id : {"ReadersAddReader", "WritersAddWriter", "InsertBookmark"}) {
    QVERIFY2(layout.contains(QLatin1String(id)), id);
    QVERIFY2(find(window->mainToolBar(), QLatin1String(id)), id);
  }
  // The loop above has shown that all three names are present, so no index is -1 and the
  // comparisons really are about position.
  QVERIFY(layout.indexOf("ReadersAddReader") < layout.indexOf("WritersAddWriter"));
  QVERIFY(layout.indexOf("WritersAddWriter") < layout.indexOf("InsertBookmark"));
}

void TestContextMenus::insertBookmarkKey()
{
  // Ctrl+B on the canvas puts a bookmark around the selection: one entry.
  CanvasFixture f;
  // The bookmark is put around what is selected, so Renamer_1 is selected before the key is
  // pressed.
  f.canvas->selectObject(f.renamer);
  const int before = f.stack()->count();
  QTest::keyClick(f.viewport(), Qt::Key_B, Qt::ControlModifier);
  runEventLoopPass();
  QCOMPARE(f.stack()->count(), before + 1);
  // The old count is the index of the new entry: with 0 entries before, the new one is entry 0.
  QCOMPARE(f.stack()->text(before), QStringLiteral("Insert Bookmark"));
  // Not on a locked canvas.
  f.canvas->setLocked(true);
  QTest::keyClick(f.viewport(), Qt::Key_B, Qt::ControlModifier);
  runEventLoopPass();
  // Still one more than at the start, the entry from the first key press; the second press on the
  // locked canvas added none.
  QCOMPARE(f.stack()->count(), before + 1);
}

// A picture of a node's context menu, written when VEX_CONTEXTMENU_SHOTS
// names a folder (for looking at the result).
void TestContextMenus::menuPicture()
{
  // An unset variable and an empty one are treated alike, and the test is then reported as skipped
  // and not as passed.
  const QString folder = qEnvironmentVariable("VEX_CONTEXTMENU_SHOTS");
  if (folder.isEmpty())
    QSKIP("VEX_CONTEXTMENU_SHOTS not set");
  CanvasFixture f;
  const OpenedMenu node = openedBy([&] { f.rightClick(f.centreOf(f.renamer)); });
  // Saving fails for an empty picture and for a folder that does not exist. One check therefore
  // covers both a menu that did not open and a path that cannot be written to; the folder is not
  // created here.
  QVERIFY(node.picture.save(QDir(folder).filePath("transformer-menu.png")));
  const OpenedMenu link = openedBy([&] { f.rightClick(f.onConnection(f.link2)); });
  QVERIFY(link.picture.save(QDir(folder).filePath("connection-menu.png")));
  const OpenedMenu canvas = openedBy([&] { f.rightClick(f.emptySpot()); });
  QVERIFY(canvas.picture.save(QDir(folder).filePath("canvas-menu.png")));
}

// Provides the main function with a QApplication and runs the test class. The include that follows
// holds the meta-object code for the Q_OBJECT classes defined in this source file, which the build
// would otherwise not link in.
QTEST_MAIN(TestContextMenus)
#include "tst_contextmenus.moc"
