// A large document on a real canvas: its items are made in slices from the
// event loop, an item asked for before its slice is made at once and
// behaves like the others, clearing and reloading leaves no stale item,
// moving a node carries its connections, a node makes its banner parts and
// its ports' pictures and stems when it is first shown, a node never shown
// shows what changed meanwhile, a removed connection leaves no stem, and
// connections stand below nodes. A node's measured outline follows its
// renames and selection. A long read calls the handler of the thread that
// reads it only, and a large file opened through the program fills the canvas
// while the window paints; requests that arrive during the read wait for it.

#include "canvasnotifierdelegate.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovbannercomponentitem.h"
#include "dovbannerlayoutmanager.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovcomponentcontaineritem.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsscene.h"
#include "dovgraphicstextitem.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlowdetailpaint.h"
#include "dovmainwindow.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovplainrecord.h"
#include "dovportcanvasitem.h"
#include "dovportfeaturecountitem.h"
#include "dovselectionhighlightitem.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"
#include "dovthemeimageitem.h"
#include "dovtoplevelgraphicsitem.h"
#include "loadwait.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovloadprogress.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovports.h"
#include "dovsuperdoc.h"

#include "qvexext/qvexstartpage.h"
#include "qvexext/qvexthemesettings.h"
#include "seams/seamstest.h"
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QPicture>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <memory>

namespace {

// A chain of `count` transformers in rows of 30, each connected to the
// next: about two top-level objects per transformer, enough for a sliced load.
struct LargeCanvas
{
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  QList<DovObjectID> nodes;
  QList<DovObjectID> links;
  std::unique_ptr<DovCanvas> canvas;

  // With `linksLast` every connection is numbered after every node, so the
  // load makes the connections in later slices than their nodes.
  explicit LargeCanvas(int count, bool linksLast = false)
  {
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    for (int i = 0; i < count; ++i) {
      nodes << builder.transformer("Renamer", QString("Renamer_%1").arg(i),
                                   QPointF(400.0 * (i % 30), -300.0 * (i / 30)));
      if (i > 0 && !linksLast)
        links << builder.link(nodes[i - 1], "out:Output", nodes[i], "in:Input");
    }
    for (int i = 1; linksLast && i < count; ++i)
      links << builder.link(nodes[i - 1], "out:Output", nodes[i], "in:Input");
  }
  ~LargeCanvas() { canvas.reset(); }

  DovMainDoc* doc() const { return builder.superDoc()->mainDocument(); }
  DovDocCanvasNotifier* notifier() const { return qobject_cast<DovDocCanvasNotifier*>(doc()->appNotifier()); }
  DovCanvasSceneController* controller() const { return canvas->sceneController(); }
  DovGraphicsScene* scene() const { return controller()->scene(); }

  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(900, 700);
    canvas->show();
  }
  QList<DovTopLevelGraphicsItem*> topLevelItems() const
  {
    QList<DovTopLevelGraphicsItem*> items;
    for (QGraphicsItem* item : scene()->items())
      if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item))
        items.append(top);
    return items;
  }
  QSet<DovObjectID> shownObjects() const
  {
    QSet<DovObjectID> ids;
    for (qulonglong id : notifier()->objectIDsInOrder(DovObjProps::CanvasMask))
      if (notifier()->isObjectDisplayed(id))
        ids.insert(id);
    return ids;
  }
  // Every shown object has exactly one top-level item, and no item is left
  // for an object that is not shown.
  void verifyOneItemPerObject() const
  {
    QHash<DovObjectID, int> counts;
    for (DovTopLevelGraphicsItem* top : topLevelItems())
      ++counts[top->objectId()];
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
      QVERIFY2(it.value() == 1, qPrintable(QString("object %1 has %2 items").arg(it.key()).arg(it.value())));
    QCOMPARE(QSet<DovObjectID>(counts.keyBegin(), counts.keyEnd()), shownObjects());
  }
  DovLinkComponentGraphicsItem* linkItem(DovObjectID id) const
  {
    return dynamic_cast<DovLinkComponentGraphicsItem*>(controller()->itemForObject(id));
  }
};

// A connection's ends sit on its ports' attach points.
void verifyEndsOnPorts(DovLinkComponentGraphicsItem* link)
{
  QVERIFY(link);
  DovPortCanvasItem* from = link->fromPortItem();
  DovPortCanvasItem* to = link->toPortItem();
  QVERIFY(from && to);
  const QPointF fromPoint = link->mapFromItem(from, from->attachPoint());
  const QPointF toPoint = link->mapFromItem(to, to->attachPoint());
  QVERIFY2(QLineF(link->fromPoint(), fromPoint).length() < 0.01, "from end off its port");
  QVERIFY2(QLineF(link->toPoint(), toPoint).length() < 0.01, "to end off its port");
}

// Counts the paints of any widget while the controller reads a file.
class PaintsWhileReading : public QObject
{
public:
  explicit PaintsWhileReading(DocumentController* controller) : m_controller(controller)
  {
    qApp->installEventFilter(this);
  }
  ~PaintsWhileReading() override { qApp->removeEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (event->type() == QEvent::Paint && watched->isWidgetType() && m_controller->isReadingFile())
      ++count;
    return false;
  }

private:
  DocumentController* m_controller;
};

// Counts the paints of one widget.
class PaintCounter : public QObject
{
public:
  explicit PaintCounter(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
  ~PaintCounter() override { m_widget->removeEventFilter(this); }
  int count = 0;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched == m_widget && event->type() == QEvent::Paint)
      ++count;
    return false;
  }

private:
  QWidget* m_widget;
};

// A fan of 200 connections from sources 14,000 units to the left into one
// target at (6000, 0), 10 units apart at their sources; answers the target
// and appends the connections to `links`.
DovObjectID addFan(DovModelBuilder& builder, QList<DovObjectID>& links)
{
  const DovObjectID target = builder.transformer("Renamer", "Target", {6000, 0});
  for (int i = 0; i < 200; ++i) {
    const DovObjectID source =
        builder.transformer("Renamer", QString("Source_%1").arg(i), {-8000, 10.0 * (i - 100)});
    links << builder.link(source, "out:Output", target, "in:Input");
  }
  return target;
}

// What the window of `view` shows of its viewport now (its backing store,
// no new paint).
QImage shownImage(const DovGraphicsView* view)
{
  const QWidget* viewport = view->viewport();
  const QImage image = view->screen()->grabWindow(view->window()->winId()).toImage();
  return image.copy(QRect(viewport->mapTo(view->window(), QPoint(0, 0)), viewport->size()));
}

// The largest difference of a colour channel between `a` and `b` in `area`.
int largestLevelDifference(const QImage& a, const QImage& b, const QRect& area)
{
  int largest = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  return largest;
}

// Shows `canvas` at 900 x 700 and, once its load is over, at `zoom`
// centred on `centre`; false if the load did not end.
bool showLoaded(DovCanvas& canvas, int zoom, const QPointF& centre)
{
  canvas.resize(900, 700);
  canvas.show();
  if (!waitForLoaded(canvas.sceneController()))
    return false;
  canvas.setZoomLevel(zoom);
  canvas.view()->centerOn(centre);
  return true;
}

// Opens `file` through the program (its application made and initialised)
// and shows the window with the file's canvas current: the canvas, or null.
DovCanvas* openAndShow(const QString& file)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovApp::activeDocumentController()->openFile(file, -1);
  DovSuperDoc* doc = DovApp::activeDocument();
  if (!window || !doc || !doc->mainDocument())
    return nullptr;
  window->tabWidget()->setActiveDocument(doc->primaryDocument());
  window->show();
  return QTest::qWaitForWindowExposed(window) ? window->currentCanvas() : nullptr;
}

// Writes a chain of `count` transformers to `file`.
bool writeLargeWorkspace(const QString& file, int count)
{
  LargeCanvas source(count);
  return WorkspaceSaver(source.builder.superDoc(), file, false, false, QString()).saveAll(true, true);
}

// Nodes of many looks below `origin`: a reader of two feature types and a
// writer (their feature types shown), transformers whose feature types are
// hidden, with one or two ports a side, each also disabled and with
// a long name, a bookmark and an annotation. In the order made.
QList<DovObjectID> addNodesOfManyLooks(DovModelBuilder& builder, QPointF origin)
{
  QList<DovObjectID> ids;
  const DovModelBuilder::Attributes attributes{{"ID", "vex_int32"}, {"NAME", "vex_char(20)"}};
  ids << builder.reader("CSV", "points", attributes, "CSV_1", origin, "data/points.csv");
  ids << builder.reader("CSV", "lines", attributes, "CSV_1", origin + QPointF(0, 300), "data/points.csv");
  ids << builder.writer("PACKSTORE", "result", attributes, "PACKSTORE_1", origin + QPointF(3000, 0),
                        "out/result.pks");
  const QStringList types{"Tester", "Clipper", "Logger", "AttributeManager", "Calculator", "Renamer"};
  for (int i = 0; i < types.size(); ++i) {
    const QPointF at = origin + QPointF(400.0 * i, 800);
    ids << builder.transformer(types.at(i), types.at(i), at);
    ids << builder.transformer(types.at(i), types.at(i) + "_off", at + QPointF(0, 300));
    ids << builder.transformer(types.at(i), "A much longer name than the others have, " + types.at(i),
                               at + QPointF(0, 600));
  }
  ids << builder.bookmark({ids.at(3), ids.at(4)}, false, "Testers");
  ids << builder.annotation(ids.at(5), "<p>Long names are measured as their own parts.</p>");
  return ids;
}

// What a node measures on the canvas and tells the document: its drawn
// bounds, its main component's preferred size, its ports' places in it,
// and the size the document holds for it and for each object it holds.
struct NodeMeasures
{
  QSizeF bounds;
  QSizeF preferred;
  QList<QPointF> ports;
  QList<QSizeF> stored;
  bool operator==(const NodeMeasures& other) const
  {
    return bounds == other.bounds && preferred == other.preferred && ports == other.ports &&
           stored == other.stored;
  }
};

QString describe(const NodeMeasures& m)
{
  QStringList ports;
  for (const QPointF& p : m.ports)
    ports << QString("(%1, %2)").arg(p.x()).arg(p.y());
  QStringList stored;
  for (const QSizeF& s : m.stored)
    stored << QString("%1x%2").arg(s.width()).arg(s.height());
  return QString("bounds %1x%2, preferred %3x%4, ports %5, stored %6")
      .arg(m.bounds.width())
      .arg(m.bounds.height())
      .arg(m.preferred.width())
      .arg(m.preferred.height())
      .arg(ports.join(' '), stored.join(' '));
}

NodeMeasures measureNode(const LargeCanvas& f, DovObjectID id)
{
  NodeMeasures m;
  DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), id);
  if (!top)
    return m;
  m.bounds = top->sceneBoundingRect().size();
  if (auto* main = qobject_cast<DovNodeComponentGraphicsItem*>(top->mainComponent()))
    m.preferred = main->preferredRect().size();
  for (DovComponentGraphicsItem* component : top->components())
    if (qobject_cast<DovPortCanvasItem*>(component))
      m.ports << component->scenePos() - top->scenePos();
  for (DovObjectID part : f.notifier()->objectAndChildIDs(id))
    if (DovObject* object = f.doc()->objectWithID(part))
      m.stored << object->size();
  return m;
}

} // namespace

class TestCanvasLoad : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The load runs in slices; an item asked for early is made at once and
  // answers hit tests, selection and look-ups; at the end every object has
  // one item and every connection sits on its ports.
  void slicedLoadMakesItemsOnDemand()
  {
    LargeCanvas f(900);
    f.show();
    QVERIFY(f.controller()->isLoading());
    QSignalSpy done(f.controller(), &DovCanvasSceneController::loadingChanged);
    QVERIFY(f.topLevelItems().size() < f.shownObjects().size());

    // The last node and connection come last in the order: asked for now,
    // they are made now.
    const DovObjectID lastNode = f.nodes.last();
    DovGraphicsItem* node = f.controller()->itemForObject(lastNode);
    QVERIFY(node);
    DovTopLevelGraphicsItem* top = node->topLevelItem();
    QVERIFY(top && top->scene() == f.scene());
    DovLinkComponentGraphicsItem* link = f.linkItem(f.links.last());
    QVERIFY(link && link->scene() == f.scene());
    verifyEndsOnPorts(link);

    const QPointF centre = top->sceneBoundingRect().center();
    bool hit = false;
    for (QGraphicsItem* item : f.scene()->items(centre))
      if (auto* canvasItem = dynamic_cast<DovGraphicsItem*>(item);
          canvasItem && canvasItem->topLevelItem() == top)
        hit = true;
    QVERIFY(hit);
    QVERIFY(DovGraphicsItem::topLevelItemFor(f.controller(), lastNode) == top);
    top->setSelected(true);
    QCOMPARE(f.scene()->selectedItems(), QList<QGraphicsItem*>{top});

    VERIFY_LOADED(f.controller());
    QCOMPARE(done.size(), 1);
    QCOMPARE(done.first().first().toBool(), false);
    f.verifyOneItemPerObject();
    // The early items were kept, not made twice.
    QCOMPARE(f.controller()->itemForObject(lastNode), node);
    QVERIFY(top->isSelected());
    for (DovObjectID id : {f.links.first(), f.links.at(f.links.size() / 2), f.links.last()})
      verifyEndsOnPorts(f.linkItem(id));
    // The progress bar, if the load took long enough to show one, is gone.
    if (auto* bar = f.canvas->findChild<QProgressBar*>("CanvasLoadProgress"))
      QVERIFY(!bar->isVisible());
  }

  // Every waiting object made on demand between two slices: the next slice
  // still ends the load, reported once, and the canvas paints again.
  void objectsAllMadeOnDemandStillEndTheLoad()
  {
    LargeCanvas f(900);
    f.show();
    QSignalSpy done(f.controller(), &DovCanvasSceneController::loadingChanged);
    // One turn of the event loop at a time, so that the load stops after
    // its first slice, however fast the slices run.
    for (int turn = 0; turn < 1000 && f.topLevelItems().isEmpty(); ++turn)
      QCoreApplication::processEvents();
    QVERIFY(!f.topLevelItems().isEmpty());
    QVERIFY(f.topLevelItems().size() < f.shownObjects().size());
    QVERIFY(done.isEmpty());
    for (DovObjectID id : f.shownObjects())
      QVERIFY(f.controller()->itemForObject(id));
    QVERIFY(!f.controller()->isLoading());
    QTRY_COMPARE(done.size(), 1);
    QCOMPARE(done.first().first().toBool(), false);
    QVERIFY(f.canvas->view()->viewport()->updatesEnabled());
    f.verifyOneItemPerObject();
  }

  // Binding a large document only marks the canvas loading: its objects
  // are ordered a turn of the event loop later (the binding often follows
  // a long read), the load is reported once, and a canvas unbound before
  // that turn takes nothing.
  void aLargeBindingTakesItsObjectsATurnLater()
  {
    LargeCanvas f(900);
    f.show();
    QSignalSpy changes(f.controller(), &DovCanvasSceneController::loadingChanged);
    QVERIFY(f.controller()->isLoading());
    QVERIFY(!f.controller()->isViewLoaded());
    QVERIFY(f.topLevelItems().isEmpty());
    VERIFY_LOADED(f.controller());
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().first().toBool(), false);
    f.verifyOneItemPerObject();

    LargeCanvas unbound(900);
    unbound.show();
    QSignalSpy ended(unbound.controller(), &DovCanvasSceneController::loadingChanged);
    unbound.controller()->setNotifier(nullptr);
    QVERIFY(!unbound.controller()->isLoading());
    QCOMPARE(ended.size(), 1);
    QTest::qWait(20);
    QVERIFY(unbound.topLevelItems().isEmpty());
    QCOMPARE(ended.size(), 1);
  }

  // A sliced load leaves Qt nothing to revisit: the first move of a node
  // afterwards measures that node, as every later move does, not every node
  // of the canvas. The node repaints at its new place and answers there.
  void firstMoveAfterSlicedLoadMeasuresOnlyTheMovedNode()
  {
    LargeCanvas f(900);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(f.canvas.get()));
    VERIFY_LOADED(f.controller());
    // The paints that follow the load: its own, and one after Qt settled
    // (the first may come before the count starts; the moves tell).
    PaintCounter paints(f.canvas->view()->viewport());
    static_cast<void>(QTest::qWaitFor([&] { return paints.count >= 2; }, 1000));
    DovTopLevelGraphicsItem* top = f.controller()->itemForObject(f.nodes.first())->topLevelItem();
    QVERIFY(top);
    const QPointF before = top->scenePos();
    auto moveOnce = [&](qreal dx) {
      const quint64 measures = DovComponentContainerItem::measureCount();
      f.controller()->startUpdates();
      top->moveBy(dx, 0);
      f.controller()->endUpdates();
      QCoreApplication::processEvents();
      return DovComponentContainerItem::measureCount() - measures;
    };
    const quint64 first = moveOnce(40);
    const quint64 second = moveOnce(-40);
    const quint64 third = moveOnce(40);
    QVERIFY2(first <= std::max<quint64>(second, third) + 4,
             qPrintable(QString("first move measured %1 containers, later ones %2 and %3")
                            .arg(first)
                            .arg(second)
                            .arg(third)));
    QCOMPARE(top->scenePos(), before + QPointF(40, 0));
    bool hit = false;
    for (QGraphicsItem* item : f.scene()->items(top->sceneBoundingRect().center()))
      if (auto* canvasItem = dynamic_cast<DovGraphicsItem*>(item);
          canvasItem && canvasItem->topLevelItem() == top)
        hit = true;
    QVERIFY(hit);
  }

  // Clearing while loading stops the load for good; reloading, and changes
  // of the document while it loads, leave exactly the items of the document.
  void clearingAndReloadingLeaveNoStaleItem()
  {
    LargeCanvas f(900);
    f.show();
    QVERIFY(f.controller()->isLoading());
    f.canvas->setDocument(nullptr);
    QVERIFY(!f.controller()->isLoading());
    QVERIFY(f.topLevelItems().isEmpty());
    QTest::qWait(100);
    QVERIFY(f.topLevelItems().isEmpty());

    f.canvas->setDocument(f.doc());
    QVERIFY(f.controller()->isLoading());
    // A node not made yet goes, with its connections, while the load runs.
    const DovObjectID gone = f.nodes.at(f.nodes.size() - 5);
    delete f.doc()->objectWithID(gone);
    VERIFY_LOADED(f.controller());
    QTest::qWait(50);
    QVERIFY(!f.shownObjects().contains(gone));
    f.verifyOneItemPerObject();
    QVERIFY(!f.controller()->itemForObject(gone));

    // Cleared and loaded once more from the start.
    f.controller()->clearScene();
    QVERIFY(f.topLevelItems().isEmpty());
    f.canvas->setDocument(f.doc());
    VERIFY_LOADED(f.controller());
    f.verifyOneItemPerObject();
  }

  // The nodes of a large load keep no banner parts (title, buttons,
  // picture) until drawn at a zoom that shows them, hovered or asked for;
  // made then, they answer hit tests and look-ups, and the node keeps its
  // size. Clearing with parts still to be made leaves nothing behind.
  void bannerPartsAreMadeWhenShown()
  {
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    auto bannerOf = [&f](DovObjectID id) {
      DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), id);
      return top ? qobject_cast<DovBannerComponentItem*>(top->mainComponent()) : nullptr;
    };
    // The title among the banner's child items, without asking the banner.
    auto titleChild = [](const QGraphicsItem* banner) -> DovGraphicsTextItem* {
      for (QGraphicsItem* child : banner->childItems())
        if (auto* title = dynamic_cast<DovGraphicsTextItem*>(child))
          return title;
      return nullptr;
    };
    DovGraphicsView* view = f.canvas->view();

    // Scrolled into view at 100 %: the parts come with the next paint.
    DovBannerComponentItem* far = bannerOf(f.nodes.last());
    QVERIFY(far);
    QVERIFY(far->bannerPartsShelved());
    QVERIFY(!titleChild(far));
    DovTopLevelGraphicsItem* farTop = far->topLevelItem();
    const QRectF before = farTop->sceneBoundingRect();
    const double shelvedWidth = far->bannerMinimumWidth();
    view->centerOn(farTop);
    QTRY_VERIFY(!far->bannerPartsShelved());
    DovGraphicsTextItem* title = titleChild(far);
    QVERIFY(title);
    QCOMPARE(title->fullText(), QStringLiteral("Renamer_%1").arg(f.nodes.size() - 1));
    QCOMPARE(far->titleItem(), title);
    QCOMPARE(far->bannerMinimumWidth(), shelvedWidth);
    QCOMPARE(farTop->sceneBoundingRect(), before);
    const QList<QGraphicsItem*> hits = f.scene()->items(title->sceneBoundingRect().center());
    QVERIFY(hits.contains(title));
    QVERIFY(hits.contains(farTop));

    // Far zoomed out nothing of the banner is drawn, so nothing is made;
    // the pointer over the node makes them.
    DovBannerComponentItem* small = bannerOf(f.nodes.at(600));
    QVERIFY(small && small->bannerPartsShelved());
    f.canvas->setZoomLevel(10);
    view->centerOn(small->topLevelItem());
    view->viewport()->grab();
    QTest::qWait(50);
    QVERIFY(small->bannerPartsShelved());
    const QPoint over = view->mapFromScene(small->sceneBoundingRect().center());
    QTest::mouseMove(view->viewport(), over);
    QTRY_VERIFY(!small->bannerPartsShelved());
    QVERIFY(titleChild(small));

    // Asked for through the item, they are made at once.
    DovBannerComponentItem* asked = bannerOf(f.nodes.at(300));
    QVERIFY(asked && asked->bannerPartsShelved());
    QVERIFY(asked->bannerComponents().value(DovObjProps::Title));
    QVERIFY(!asked->bannerPartsShelved());

    // A paint asks for the parts of the nodes it shows; cleared before they
    // are made, nothing is left and nothing is made later.
    f.canvas->setZoomLevel(100);
    DovBannerComponentItem* pending = bannerOf(f.nodes.at(450));
    QVERIFY(pending && pending->bannerPartsShelved());
    view->centerOn(pending->topLevelItem());
    view->viewport()->grab();
    f.controller()->clearScene();
    QTest::qWait(50);
    QVERIFY(f.topLevelItems().isEmpty());
    QVERIFY(f.scene()->items().isEmpty());
  }

  // The ports of a large load keep no picture and no stem lines until their
  // node makes its banner parts or a caller asks for them. Meanwhile a port
  // keeps its rectangle and attach point, answers hit tests and look-ups,
  // and its connection's end stays on it through a move; made, the picture
  // and the stem stand where they would have stood.
  void portPartsAreMadeWhenShown()
  {
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    auto partChildren = [](const QGraphicsItem* port) {
      int count = 0;
      for (QGraphicsItem* child : port->childItems())
        count += dynamic_cast<QGraphicsLineItem*>(child) || dynamic_cast<DovThemeImageItem*>(child);
      return count;
    };
    DovLinkComponentGraphicsItem* link = f.linkItem(f.links.at(500));
    QVERIFY(link);
    DovPortCanvasItem* to = link->toPortItem();
    DovPortCanvasItem* from = link->fromPortItem();
    QVERIFY(to && from);
    QVERIFY(to->partsShelved() && from->partsShelved());
    QCOMPARE(partChildren(to), 0);
    const QRectF rect = to->boundingRect();
    const QPointF attach = to->attachPoint();
    const QRectF picture = to->pictureBounds();
    QVERIFY(!picture.isEmpty());

    // Hit tests, look-ups and a new measure find the port as it was.
    QVERIFY(f.scene()->items(to->sceneBoundingRect().center()).contains(to));
    QCOMPARE(f.controller()->itemForObject(to->objectId()), to);
    to->updateGeometry();
    QCOMPARE(to->boundingRect(), rect);
    QCOMPARE(to->attachPoint(), attach);

    // The connection's end follows its node without making anything.
    DovTopLevelGraphicsItem* top = to->topLevelItem();
    top->moveBy(35, -120);
    verifyEndsOnPorts(link);
    QVERIFY(to->partsShelved());
    QCOMPARE(partChildren(to), 0);

    // Asked for, the stem and the picture are made in place.
    QGraphicsLineItem* stem = to->stemFor(link);
    QVERIFY(stem);
    QVERIFY(!to->partsShelved());
    QCOMPARE(stem->parentItem(), to);
    QCOMPARE(stem->line(), QLineF(rect.center(), attach));
    QCOMPARE(stem->pen().color(), DovGUITheme::toColor(link->stemColour()));
    DovTopLevelGraphicsItem* linkTop = link->topLevelItem();
    QCOMPARE(stem->zValue(), linkTop->zValue() + linkTop->creationSerial());
    DovThemeImageItem* image = to->imageItem();
    QVERIFY(image && image->parentItem() == to);
    QCOMPARE(image->boundingRect(), picture);
    QCOMPARE(image->mapRectToParent(image->boundingRect()).center(), rect.center());
    QCOMPARE(to->boundingRect(), rect);
    QCOMPARE(to->attachPoint(), attach);
    QCOMPARE(partChildren(to), 2);
    top->moveBy(-35, 120);
    QCOMPARE(stem->line().p2(), to->attachPoint());
    verifyEndsOnPorts(link);

    // Scrolled into view at 100 %, a node's ports make theirs with its banner.
    DovGraphicsView* view = f.canvas->view();
    view->centerOn(from->topLevelItem());
    QTRY_VERIFY(!from->partsShelved());
    QVERIFY(from->stemFor(link));
    QCOMPARE(partChildren(from), 2);

    // Far zoomed out, the pointer over a port's node makes them.
    DovPortCanvasItem* hovered = f.linkItem(f.links.at(650))->toPortItem();
    QVERIFY(hovered && hovered->partsShelved());
    f.canvas->setZoomLevel(10);
    view->centerOn(hovered->topLevelItem());
    view->viewport()->grab();
    QTest::qWait(50);
    QVERIFY(hovered->partsShelved());
    QTest::mouseMove(view->viewport(),
                     view->mapFromScene(hovered->topLevelItem()->sceneBoundingRect().center()));
    QTRY_VERIFY(!hovered->partsShelved());
    QVERIFY(f.scene()->items(hovered->sceneBoundingRect().center()).contains(hovered));

    // The picture a shelved port kept holds for the theme it was measured
    // in only: once the theme is loaded again, asking for it makes the parts.
    DovPortCanvasItem* restyled = f.linkItem(f.links.at(700))->toPortItem();
    QVERIFY(restyled && restyled->partsShelved());
    QCOMPARE(restyled->pictureBounds(), picture);
    QVERIFY(restyled->partsShelved());
    {
      QVEXThemeSettings* settings = QVEXThemeSettings::instance();
      const QSignalBlocker quiet(settings); // the canvas's own answer aside
      settings->setThemeName(settings->themeName());
    }
    QCOMPARE(restyled->pictureBounds(), picture);
    QVERIFY(!restyled->partsShelved());
  }

  // A node of a large load whose banner was measured from a node of the
  // same look, without parts of its own, measures as its parts do once
  // they are made: its banner's width, its preferred size and bounds, and
  // its ports' pictures and attach points. Disabled nodes (other pictures),
  // long names and a new workspace font each measure as their own parts.
  void nodesOfOneLookMeasureAsTheirParts()
  {
    auto verifyMeasures = [](int step) {
      LargeCanvas f(900);
      for (int i = 0; i < f.nodes.size(); ++i) {
        DovObject* node = f.doc()->objectWithID(f.nodes.at(i));
        QVERIFY(node);
        if (i % 7 == 3)
          node->setEnabled(false);
        if (i % 11 == 5)
          node->setName(QStringLiteral("A much longer name than the others have %1").arg(i));
      }
      f.show();
      VERIFY_LOADED(f.controller());
      int compared = 0;
      for (int i = 0; i < f.nodes.size(); i += step) {
        DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), f.nodes.at(i));
        QVERIFY(top);
        auto* banner = qobject_cast<DovBannerComponentItem*>(top->mainComponent());
        QVERIFY(banner);
        if (!banner->bannerPartsShelved())
          continue;
        // The ports first: a banner whose measures are not known makes its
        // parts, and its ports' with them, to measure.
        QList<QPair<DovPortCanvasItem*, QPair<QRectF, QPointF>>> ports;
        for (DovComponentGraphicsItem* component : top->components())
          if (auto* port = qobject_cast<DovPortCanvasItem*>(component)) {
            QVERIFY(port->partsShelved());
            ports.append({port, {port->pictureBounds(), port->attachPoint()}});
          }
        QVERIFY(!ports.isEmpty());
        const double width = banner->bannerMinimumWidth();
        const QRectF preferred = banner->preferredRect();
        const QRectF bounds = top->sceneBoundingRect();
        compared += banner->bannerPartsShelved();
        banner->ensureBannerParts();
        QVERIFY(!banner->bannerPartsShelved());
        const QString name = banner->objectInfo()->title();
        QCOMPARE(banner->titleItem()->fullText(), name);
        QVERIFY2(banner->bannerMinimumWidth() == width, qPrintable(name));
        QVERIFY2(banner->preferredRect() == preferred, qPrintable(name));
        QVERIFY2(top->sceneBoundingRect() == bounds, qPrintable(name));
        for (const auto& [port, measured] : std::as_const(ports)) {
          QVERIFY(!port->partsShelved());
          QVERIFY2(port->pictureBounds() == measured.first, qPrintable(name));
          QVERIFY2(port->attachPoint() == measured.second, qPrintable(name));
        }
      }
      // Most were measured from their look, not from parts of their own.
      QVERIFY2(compared > 800 / step, qPrintable(QString("%1 measured shelved").arg(compared)));
    };
    verifyMeasures(1);
    if (QTest::currentTestFailed())
      return;

    // Another font: the titles of a new load measure in it, not as the
    // looks measured before.
    const QFont before = DovSettingsMgr::workspaceFont();
    auto restore = qScopeGuard([&before] { DovSettingsMgr::setWorkspaceFont(before); });
    QFont larger = before;
    if (before.pointSizeF() > 0)
      larger.setPointSizeF(before.pointSizeF() * 1.5);
    larger.setFamily(QStringLiteral("Monospace"));
    DovSettingsMgr::setWorkspaceFont(larger);
    verifyMeasures(5);
  }

  // Loaded again, the nodes keep the sizes the first load stored and never
  // measure their banners while they are made: they know their measures
  // all the same, far out included, without parts of their own.
  void nodesWithStoredSizesKnowTheirMeasures()
  {
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    f.canvas.reset();
    // As in a program that opens the saved workspace: no look measured yet.
    DovBannerLayoutItemsMgr::forgetLooks();
    f.show();
    VERIFY_LOADED(f.controller());
    int known = 0;
    for (int i = 0; i < f.nodes.size(); ++i) {
      DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), f.nodes.at(i));
      QVERIFY(top);
      auto* banner = qobject_cast<DovBannerComponentItem*>(top->mainComponent());
      QVERIFY(banner);
      if (!banner->bannerPartsShelved())
        continue;
      const double width = banner->bannerMinimumWidth();
      const QRectF bounds = top->sceneBoundingRect();
      known += banner->bannerPartsShelved();
      if (i % 50 != 7)
        continue;
      banner->ensureBannerParts();
      QCOMPARE(banner->bannerMinimumWidth(), width);
      QCOMPARE(top->sceneBoundingRect(), bounds);
    }
    QVERIFY2(known > 800, qPrintable(QString("%1 known").arg(known)));
  }

  // A node of a large load that was never shown keeps no property records
  // of its own; what the document changed meanwhile shows once it is
  // scrolled into view: its new name, its ports and their counts. Its items
  // answer hit tests, look-ups and selection as the others do.
  void unshownNodeShowsWhatChangedMeanwhile()
  {
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    DovLinkComponentGraphicsItem* link = f.linkItem(f.links.at(700));
    QVERIFY(link);
    DovPortCanvasItem* port = link->toPortItem();
    QVERIFY(port && port->partsShelved());
    DovTopLevelGraphicsItem* top = port->topLevelItem();
    QCOMPARE(top->objectId(), f.nodes.at(701));
    auto* main = qobject_cast<DovBannerComponentItem*>(top->mainComponent());
    QVERIFY(main && main->bannerPartsShelved());
    const QRectF before = top->sceneBoundingRect();

    auto* portObject = dynamic_cast<DovFeatPort*>(f.doc()->objectWithID(port->objectId()));
    auto* node = dynamic_cast<DovTransformerNode*>(f.doc()->objectWithID(f.nodes.at(701)));
    QVERIFY(portObject && node);
    portObject->setCount(QStringLiteral("1234"), 0);
    node->setName(QStringLiteral("Renamed"));
    QTRY_VERIFY(port->countLabel());
    QTRY_COMPARE(port->countLabel()->label(), QStringLiteral("1234"));
    QCOMPARE(top->objectInfo()->title(), QStringLiteral("Renamed"));
    QVERIFY(port->isInputPort());

    f.canvas->view()->centerOn(top);
    QTRY_VERIFY(!main->bannerPartsShelved());
    QTRY_VERIFY(!port->partsShelved());
    QVERIFY(port->imageItem() && port->imageItem()->isVisible());
    QVERIFY(port->stemFor(link));
    QVERIFY(port->countLabel()->isVisible());
    QVERIFY(main->titleItem());
    QCOMPARE(main->titleItem()->fullText(), QStringLiteral("Renamed"));
    QCOMPARE(top->sceneBoundingRect().topLeft(), before.topLeft());
    verifyEndsOnPorts(link);

    QVERIFY(f.scene()->items(port->sceneBoundingRect().center()).contains(port));
    QCOMPARE(f.controller()->itemForObject(port->objectId()), port);
    QCOMPARE(f.controller()->selectableItemForObject(f.nodes.at(701)), static_cast<DovGraphicsItem*>(top));
    top->setSelected(true);
    QCOMPARE(f.scene()->selectedItems(), QList<QGraphicsItem*>{top});
  }

  // The ports of nodes made early in a large load, whose records the
  // connections of later slices read and the load dropped again, answer
  // look-ups as before, and scrolled into view they make their pictures
  // and stems.
  void portsOfUnshownNodesAnswerLookUps()
  {
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    auto* fromNode = dynamic_cast<DovTransformerNode*>(f.doc()->objectWithID(f.nodes.at(400)));
    auto* toNode = dynamic_cast<DovTransformerNode*>(f.doc()->objectWithID(f.nodes.at(430)));
    QVERIFY(fromNode && toNode);
    DovFeatPort* outObject = fromNode->featPortFromID(QStringLiteral("out:Output"));
    DovFeatPort* inObject = toNode->featPortFromID(QStringLiteral("in:Input"));
    QVERIFY(outObject && inObject);

    auto* out = dynamic_cast<DovPortCanvasItem*>(f.controller()->itemForObject(outObject->id()));
    auto* in = dynamic_cast<DovPortCanvasItem*>(f.controller()->itemForObject(inObject->id()));
    QVERIFY(out && in);
    QVERIFY(out->partsShelved() && in->partsShelved());
    QCOMPARE(out->portType(), int(DovObjProps::OutputPort));
    QCOMPARE(in->portType(), int(DovObjProps::InputPort));
    QCOMPARE(out->topLevelItem(), DovGraphicsItem::topLevelItemFor(f.controller(), f.nodes.at(400)));
    QCOMPARE(in->topLevelItem()->objectInfo()->name(), QStringLiteral("Renamer_430"));
    QVERIFY(f.scene()->items(out->sceneBoundingRect().center()).contains(out));
    verifyEndsOnPorts(f.linkItem(f.links.at(400)));

    // Both nodes in view (one above the other): their ports make their parts.
    DovGraphicsView* view = f.canvas->view();
    view->centerOn(QLineF(out->sceneBoundingRect().center(), in->sceneBoundingRect().center()).center());
    QTRY_VERIFY(!out->partsShelved());
    QTRY_VERIFY(!in->partsShelved());
    QVERIFY(out->imageItem() && out->imageItem()->isVisible());
    QVERIFY(out->stemFor(f.linkItem(f.links.at(400))));
    QVERIFY(in->stemFor(f.linkItem(f.links.at(429))));
  }

  // A large load keeps no items for the nodes' hidden feature types; the
  // node keeps its size and its ports their places, and a look-up of one
  // makes them, hidden, with the node as it was.
  void hiddenFeatureTypesAreMadeWhenAskedFor()
  {
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    auto* node = dynamic_cast<DovTransformerNode*>(f.doc()->objectWithID(f.nodes.at(500)));
    QVERIFY(node);
    QList<DovObjectID> featureTypes;
    for (DovFeatureType* type : node->allFeatureTypes())
      featureTypes << type->id();
    QVERIFY(!featureTypes.isEmpty());
    DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), f.nodes.at(500));
    QVERIFY(top);
    DovComponentContainerItem* container = top->componentContainer();
    auto madeIds = [top] {
      QList<DovObjectID> ids;
      for (DovComponentGraphicsItem* component : top->components())
        ids << component->objectId();
      return ids;
    };
    for (DovObjectID id : featureTypes) {
      QVERIFY(container->holdsShelvedComponent(id));
      QVERIFY(!madeIds().contains(id));
    }
    const QRectF bounds = top->sceneBoundingRect();
    auto* main = qobject_cast<DovNodeComponentGraphicsItem*>(top->mainComponent());
    QVERIFY(main);
    const QRectF preferred = main->preferredRect();
    QHash<DovObjectID, QPointF> portPlaces;
    for (DovComponentGraphicsItem* component : top->components())
      if (qobject_cast<DovPortCanvasItem*>(component))
        portPlaces.insert(component->objectId(), component->scenePos());
    QVERIFY(!portPlaces.isEmpty());

    DovGraphicsItem* asked = f.controller()->itemForObject(featureTypes.first());
    QVERIFY(asked);
    QCOMPARE(asked->objectId(), featureTypes.first());
    QCOMPARE(asked->topLevelItem(), top);
    QVERIFY(!asked->isVisible());
    for (DovObjectID id : featureTypes) {
      QVERIFY(!container->holdsShelvedComponent(id));
      QVERIFY(f.controller()->itemForObject(id));
    }
    // In the order the node lists its objects, as a node never shelved.
    QCOMPARE(madeIds(), f.notifier()->objectAndChildIDs(f.nodes.at(500)));
    top->objectModified(DovObjProps::ModBuildAll);
    QCOMPARE(main->preferredRect(), preferred);
    QCOMPARE(top->sceneBoundingRect(), bounds);
    for (auto it = portPlaces.cbegin(); it != portPlaces.cend(); ++it)
      QCOMPARE(f.controller()->itemForObject(it.key())->scenePos(), it.value());
  }

  // A large load builds each node with one arrangement and reports its
  // drawn size once: every node of every look ends as the same node put on
  // a small canvas at once (arranged at each change of a component), in
  // its bounds, its ports' places and the sizes the document keeps for it
  // and its feature types, which a save writes. A node laid out again in
  // full keeps them too.
  void aLargeLoadMeasuresEachNodeAsAFullLayout()
  {
    LargeCanvas whole(0);
    const QList<DovObjectID> wholeIds = addNodesOfManyLooks(whole.builder, {0, 2000});
    LargeCanvas f(900);
    const QList<DovObjectID> ids = addNodesOfManyLooks(f.builder, {0, 2000});
    QCOMPARE(ids.size(), wholeIds.size());
    for (LargeCanvas* canvas : {&whole, &f})
      for (DovObjectID id : {ids.at(4), ids.at(7), ids.at(10), ids.at(13), ids.at(16), ids.at(19)})
        if (DovObject* node = canvas->doc()->objectWithID(id))
          node->setEnabled(false);
    whole.show();
    QVERIFY(!whole.controller()->isLoading());
    f.show();
    QVERIFY(f.controller()->isLoading());
    VERIFY_LOADED(f.controller());

    int hiddenTypes = 0;
    for (int i = 0; i < ids.size(); ++i) {
      DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), ids.at(i));
      QVERIFY(top);
      for (DovObjectID part : f.notifier()->objectAndChildIDs(ids.at(i)))
        hiddenTypes += top->componentContainer()->holdsShelvedComponent(part);
      const NodeMeasures light = measureNode(f, ids.at(i));
      const NodeMeasures full = measureNode(whole, wholeIds.at(i));
      QVERIFY(!light.stored.isEmpty());
      QVERIFY2(light == full,
               qPrintable(QString("%1: %2\nagainst %3")
                              .arg(top->objectInfo()->title(), describe(light), describe(full))));
      // Built again in full, here with its stored sizes, it stays as it is.
      top->objectModified(DovObjProps::ModBuildAll);
      const NodeMeasures rebuilt = measureNode(f, ids.at(i));
      QVERIFY2(rebuilt == light,
               qPrintable(QString("%1 rebuilt: %2").arg(top->objectInfo()->title(), describe(rebuilt))));
    }
    // The transformers' feature types were left unmade.
    QVERIFY2(hiddenTypes >= 18, qPrintable(QString::number(hiddenTypes)));
  }

  // A connection that goes leaves no stem on its ports, and the ports'
  // other connections still follow their moves.
  void removedConnectionLeavesNoStem()
  {
    LargeCanvas f(3);
    f.show();
    VERIFY_LOADED(f.controller());
    DovLinkComponentGraphicsItem* first = f.linkItem(f.links[0]);
    QVERIFY(first);
    DovPortCanvasItem* input = first->toPortItem();
    DovPortCanvasItem* output = first->fromPortItem();
    QVERIFY(input && output && input->stemFor(first) && output->stemFor(first));
    auto stemLines = [](const QGraphicsItem* port) {
      int count = 0;
      // A hidden line is kept for the port's next stem.
      for (QGraphicsItem* child : port->childItems())
        count += dynamic_cast<QGraphicsLineItem*>(child) && child->isVisible();
      return count;
    };
    QCOMPARE(stemLines(input), 1);
    QCOMPARE(stemLines(output), 1);

    delete f.doc()->objectWithID(f.links[0]);
    QTRY_VERIFY(!f.controller()->itemForObject(f.links[0]));
    QCOMPARE(stemLines(input), 0);
    QCOMPARE(stemLines(output), 0);

    DovTopLevelGraphicsItem* middle = DovGraphicsItem::topLevelItemFor(f.controller(), f.nodes[1]);
    QVERIFY(middle);
    middle->moveBy(-60, 90);
    DovLinkComponentGraphicsItem* second = f.linkItem(f.links[1]);
    verifyEndsOnPorts(second);
    QCOMPARE(second->fromPortItem()->stemFor(second)->line().p2(), second->fromPortItem()->attachPoint());
    QCOMPARE(stemLines(input), 0);
  }

  // Moving a node carries its connections' ends and its ports' stems: the
  // node tells its ports, which ask Qt for no scene-position changes.
  void movingANodeCarriesItsConnections()
  {
    LargeCanvas f(3);
    f.show();
    VERIFY_LOADED(f.controller());
    DovTopLevelGraphicsItem* middle = DovGraphicsItem::topLevelItemFor(f.controller(), f.nodes[1]);
    QVERIFY(middle);
    for (DovComponentGraphicsItem* component : middle->components())
      QVERIFY(!(component->flags() & QGraphicsItem::ItemSendsScenePositionChanges));
    middle->moveBy(35, -120);
    for (DovObjectID id : f.links) {
      DovLinkComponentGraphicsItem* link = f.linkItem(id);
      verifyEndsOnPorts(link);
      for (DovPortCanvasItem* port : {link->fromPortItem(), link->toPortItem()}) {
        QGraphicsLineItem* stem = port->stemFor(link);
        QVERIFY(stem);
        QCOMPARE(stem->line().p2(), port->attachPoint());
      }
    }
  }

  // Long connections lying thick on each other (a fan into one port) are
  // drawn in one go by the scene and look as drawn one by one: each line
  // once, a node across them on top, a selected one raised over the node,
  // and a repaint of part of the view the same as a whole one.
  void aFanOfConnectionsLooksAsDrawnOneByOne_data()
  {
    QTest::addColumn<bool>("selectOne");
    QTest::addColumn<bool>("wideOne");
    QTest::addColumn<bool>("partly");
    QTest::addColumn<bool>("bundle");
    QTest::newRow("plain") << false << false << false << true;
    QTest::newRow("one selected") << true << false << false << true;
    // A wide line crosses the bundle's area but strokes itself.
    QTest::newRow("one wide") << false << true << false << true;
    QTest::newRow("part repainted") << false << false << true << true;
    QTest::newRow("part repainted, one wide") << false << true << true << true;
    // Each connection whose rectangle covers the part but whose line does
    // not cross it draws nothing there; those that cross draw their part.
    QTest::newRow("part repainted line by line") << false << false << true << false;
  }
  void aFanOfConnectionsLooksAsDrawnOneByOne()
  {
    QFETCH(bool, selectOne);
    QFETCH(bool, wideOne);
    QFETCH(bool, partly);
    QFETCH(bool, bundle);
    CanvasNotifierDelegate modelDelegate;
    DovModelBuilder builder;
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    QList<DovObjectID> links;
    const DovObjectID target = addFan(builder, links);
    const DovObjectID across = builder.transformer("Renamer", "Across", {5000, -30});
    QVERIFY(target && across && !links.contains(0));
    if (wideOne)
      static_cast<DovFeatLink*>(builder.superDoc()->mainDocument()->linkWithID(links.at(60)))->setPenWidth(6);
    DovCanvas canvas(builder.superDoc()->mainDocument());
    QVERIFY2(showLoaded(canvas, 100, QPointF(5000, 0)), qPrintable(lastLoadWaitFailure()));
    DovGraphicsView* view = canvas.view();
    if (selectOne) {
      DovTopLevelGraphicsItem* line =
          DovGraphicsItem::topLevelItemFor(canvas.sceneController(), links.at(100));
      QVERIFY(line);
      line->setSelected(true);
    }
    QCoreApplication::processEvents();
    auto* scene = qobject_cast<DovGraphicsScene*>(view->scene());
    QVERIFY(scene);
    QWidget* viewport = view->viewport();

    DovGraphicsScene::setBundleConnections(false);
    const auto bundleAgain = qScopeGuard([] { DovGraphicsScene::setBundleConnections(true); });
    QCoreApplication::processEvents();
    viewport->repaint();
    const QImage lineByLine = shownImage(view);
    QCOMPARE(scene->lastBundleSize(), 0);
    DovGraphicsScene::setBundleConnections(bundle);
    const QRect part = partly ? QRect(viewport->width() / 4, 0, viewport->width() / 3, viewport->height())
                              : viewport->rect();
    if (partly) {
      // Something else on screen first: the part then shows only what its
      // own repaint drew.
      view->setBackgroundBrush(Qt::red);
      viewport->repaint();
      view->setBackgroundBrush(Qt::NoBrush);
      viewport->repaint(part);
    } else {
      viewport->repaint();
    }
    const QImage drawn = shownImage(view);
    if (bundle)
      QVERIFY2(scene->lastBundleSize() > 150, qPrintable(QString::number(scene->lastBundleSize())));

    QCOMPARE(drawn.size(), lineByLine.size());
    int largest = 0;
    // The fan crosses the part: a band of dark line pixels at least ten
    // rows tall.
    int ink = 0;
    for (int y = part.top(); y <= part.bottom(); ++y)
      for (int x = part.left(); x <= part.right(); ++x) {
        const QRgb a = drawn.pixel(x, y);
        const QRgb b = lineByLine.pixel(x, y);
        ink += qGray(a) < 100;
        const int difference = std::max(
            {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        largest = std::max(largest, difference);
      }
    // Blending the gathered lines once rounds a little otherwise than
    // blending them one after the other; a line missing or drawn twice, or
    // a bundle drawn over the node, is tens of levels apart.
    QVERIFY2(largest <= 8, qPrintable(QString("%1 levels apart").arg(largest)));
    QVERIFY2(ink > 10 * part.width(), qPrintable(QString("%1 dark pixels").arg(ink)));

    // A recording (a printout, an export) keeps every line its own.
    DovGraphicsScene::setBundleConnections(true);
    QPicture recording;
    QPainter recorder(&recording);
    recorder.setRenderHint(QPainter::Antialiasing);
    scene->render(&recorder);
    recorder.end();
    QCOMPARE(scene->lastBundleSize(), 0);
  }

  // A line of a fan drawn in one go takes a change of its look at the next
  // paint: a change of its record that makes it wide, dashed, hidden or hit
  // at a breakpoint takes it out of the bundle, and the fan looks as drawn
  // one by one.
  void aFanLineTakesAChangeOfItsLook_data()
  {
    QTest::addColumn<QString>("change");
    for (const char* change : {"pen width", "dashed", "hidden", "breakpoint hit"})
      QTest::newRow(change) << QString(change);
  }
  void aFanLineTakesAChangeOfItsLook()
  {
    QFETCH(QString, change);
    CanvasNotifierDelegate modelDelegate;
    DovModelBuilder builder;
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    QList<DovObjectID> links;
    addFan(builder, links);
    DovCanvas canvas(builder.superDoc()->mainDocument());
    QVERIFY2(showLoaded(canvas, 100, QPointF(5000, 0)), qPrintable(lastLoadWaitFailure()));
    DovGraphicsView* view = canvas.view();
    QCoreApplication::processEvents();
    QWidget* viewport = view->viewport();
    const auto* scene = qobject_cast<DovGraphicsScene*>(view->scene());
    QVERIFY(scene);
    viewport->repaint();
    const int bundled = scene->lastBundleSize();
    QVERIFY2(bundled > 150, "the fan was not drawn in one go before the change");

    // The fan's lines cross the middle of the view at their own heights:
    // a line near the middle.
    auto* link = static_cast<DovFeatLink*>(builder.superDoc()->mainDocument()->linkWithID(links.at(100)));
    QVERIFY(link);
    if (change == "pen width")
      link->setPenWidth(6);
    else if (change == "dashed")
      link->setPenStyle(Qt::DashLine);
    else if (change == "hidden")
      link->setHidden(true);
    else
      link->setBreakpointHit(true);
    for (int pass = 0; pass < 3; ++pass)
      QCoreApplication::processEvents();

    viewport->repaint();
    // The changed line strokes itself.
    QCOMPARE(scene->lastBundleSize(), bundled - 1);
    const QImage drawn = shownImage(view);
    // A line hit at a breakpoint stands out over the bundle (one by one,
    // the lines drawn after it cover part of it).
    if (change == "breakpoint hit")
      return;
    DovGraphicsScene::setBundleConnections(false);
    const auto bundleAgain = qScopeGuard([] { DovGraphicsScene::setBundleConnections(true); });
    viewport->repaint();
    const QImage lineByLine = shownImage(view);
    QCOMPARE(drawn.size(), lineByLine.size());
    // Blending in one go rounds a little otherwise; a line drawn thin or
    // plain in the bundle where it is wide, dashed or hidden is tens of
    // levels apart.
    const int largest = largestLevelDifference(drawn, lineByLine, drawn.rect());
    QVERIFY2(largest <= 8, qPrintable(QString("%1 levels apart").arg(largest)));
  }

  void aScrolledViewShowsWhatAWholePaintShows_data()
  {
    QTest::addColumn<int>("zoom");
    QTest::newRow("100 %") << 100;
    QTest::newRow("far out") << 25;
  }

  // Panned by its scroll bars, the view moves what it shows and paints only
  // the strips uncovered (a fan of connections drawn as one bundle, or far
  // out the plain picture): what the window shows is what a whole paint
  // draws.
  void aScrolledViewShowsWhatAWholePaintShows()
  {
    QFETCH(int, zoom);
    CanvasNotifierDelegate modelDelegate;
    DovModelBuilder builder;
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    QList<DovObjectID> links;
    addFan(builder, links);
    // Tall enough to scroll up and down far out too.
    builder.transformer("Renamer", "Top", {0, -5000});
    builder.transformer("Renamer", "Bottom", {0, 5000});
    DovCanvas canvas(builder.superDoc()->mainDocument());
    QVERIFY2(showLoaded(canvas, zoom, QPointF(zoom == 100 ? 5000 : 0, 0)), qPrintable(lastLoadWaitFailure()));
    DovGraphicsView* view = canvas.view();
    QWidget* viewport = view->viewport();
    viewport->repaint();
    const auto* scene = qobject_cast<DovGraphicsScene*>(view->scene());
    QVERIFY(scene);
    for (const auto& [dx, dy] : {std::pair(40, 0), std::pair(-75, 0), std::pair(0, 33), std::pair(25, -60)}) {
      const QPoint before(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value());
      view->horizontalScrollBar()->setValue(before.x() + dx);
      view->verticalScrollBar()->setValue(before.y() + dy);
      QCoreApplication::processEvents();
      QCOMPARE(QPoint(view->horizontalScrollBar()->value(), view->verticalScrollBar()->value()),
               before + QPoint(dx, dy));
      QCOMPARE(DovLowDetailPaint::isLowDetailView(view), zoom < 100);
      const QImage scrolled = shownImage(view);
      // The strips of a sideways step cross the fan.
      if (zoom == 100 && dy == 0)
        QVERIFY2(scene->lastBundleSize() > 0, "the strip's paint drew no bundle");
      viewport->repaint();
      const QImage whole = shownImage(view);
      QCOMPARE(scrolled.size(), whole.size());
      // Lines that start out of sight are cut elsewhere once scrolled, which
      // moves their antialiasing by a level or few (Qt's own strokes too);
      // a strip left unpainted or drawn twice is tens of levels apart.
      const int largest = largestLevelDifference(scrolled, whole, whole.rect());
      QVERIFY2(largest <= 8,
               qPrintable(QString("%1 levels apart after (%2, %3)").arg(largest).arg(dx).arg(dy)));
    }
  }

  // A connection that passes over a node is drawn below it, and a click
  // there reaches the node.
  void connectionsStandBelowNodes()
  {
    CanvasNotifierDelegate modelDelegate;
    DovModelBuilder builder;
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    const DovObjectID left = builder.transformer("Renamer", "Left", {0, 0});
    const DovObjectID under = builder.transformer("Renamer", "Under", {700, 0});
    const DovObjectID right = builder.transformer("Renamer", "Right", {1400, 0});
    // Made after the node it crosses, so creation order alone would put it on top.
    const DovObjectID link = builder.link(left, "out:Output", right, "in:Input");
    QVERIFY(left && under && right && link);
    DovCanvas canvas(builder.superDoc()->mainDocument());
    canvas.resize(900, 700);
    canvas.show();
    VERIFY_LOADED(canvas.sceneController());
    DovTopLevelGraphicsItem* node = DovGraphicsItem::topLevelItemFor(canvas.sceneController(), under);
    DovTopLevelGraphicsItem* line = DovGraphicsItem::topLevelItemFor(canvas.sceneController(), link);
    QVERIFY(node && line);
    QVERIFY(line->zValue() < node->zValue());
    auto* path = dynamic_cast<DovLinkComponentGraphicsItem*>(line->mainComponent());
    QVERIFY(path);
    // Where the line crosses the node, the topmost canvas item is the node's.
    const QRectF nodeRect = node->sceneBoundingRect();
    const QPointF crossing(nodeRect.center().x(), path->mapToScene(path->fromPoint()).y());
    QVERIFY(nodeRect.contains(crossing));
    QVERIFY(path->shape().contains(path->mapFromScene(crossing)));
    DovGraphicsItem* topmost = nullptr;
    for (QGraphicsItem* item : canvas.scene()->items(crossing, Qt::IntersectsItemShape, Qt::DescendingOrder))
      if ((topmost = dynamic_cast<DovGraphicsItem*>(item)))
        break;
    QVERIFY(topmost);
    QCOMPARE(topmost->topLevelItem(), node);
  }

  // Ports and connection ends keep the measured extent of their node's
  // outline: a longer title and the margins of a selection measure it anew,
  // and the connections' ends follow.
  void outlineExtentFollowsTheNode()
  {
    LargeCanvas f(3);
    f.show();
    VERIFY_LOADED(f.controller());
    DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), f.nodes.at(1));
    QVERIFY(top);
    auto verifyMeasured = [&] {
      QCOMPARE(top->highlightBounds(), DovSelectionHighlightItem::initialBounds(top));
      for (DovObjectID id : f.links)
        verifyEndsOnPorts(f.linkItem(id));
    };
    verifyMeasured();
    const QRectF before = top->highlightBounds();

    auto* node = dynamic_cast<DovTransformerNode*>(f.doc()->objectWithID(f.nodes.at(1)));
    QVERIFY(node);
    node->setName(QStringLiteral("A transformer with a much longer name than before"));
    QTRY_COMPARE(top->objectInfo()->title(), node->name());
    verifyMeasured();
    if (QTest::currentTestFailed())
      return;
    node->setSizePolicy(DovObjProps::SizeBothResizable);
    node->setSize(QSizeF(before.width() + 300, before.height() + 200), true);
    QTRY_VERIFY(DovSelectionHighlightItem::initialBounds(top) != before);
    verifyMeasured();
    if (QTest::currentTestFailed())
      return;

    top->setSelected(true);
    QTRY_VERIFY(top->isSelected());
    verifyMeasured();
    if (QTest::currentTestFailed())
      return;
    top->setSelected(false);
    QCoreApplication::processEvents();
    verifyMeasured();
  }

  // The connections of a large load keep no records once their slice is
  // done. One never shown answers look-ups, hit tests and a click as the
  // others do, with the bounds it had.
  void unshownConnectionsKeepNoRecords()
  {
    // From the end of one row to the start of the next: a long route.
    constexpr int kRowEnd = 23 * 30 + 29;
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    DovLinkComponentGraphicsItem* link = f.linkItem(f.links.at(kRowEnd));
    QVERIFY(link);
    QVERIFY(!link->holdsObjectInfo());
    QVERIFY(!f.linkItem(f.links.at(300))->holdsObjectInfo());
    const QRectF bounds = link->boundingRect();
    QVERIFY(!bounds.isEmpty());
    verifyEndsOnPorts(link);
    QCOMPARE(link->fromPortItem()->topLevelItem()->objectId(), f.nodes.at(kRowEnd));
    QCOMPARE(link->toPortItem()->topLevelItem()->objectId(), f.nodes.at(kRowEnd + 1));
    QCOMPARE(f.controller()->itemForObject(f.links.at(kRowEnd)), static_cast<DovGraphicsItem*>(link));

    // The middle of the route hits the connection, a point well beside it
    // does not; its bounds are those of the outline a hit test makes.
    const QPointF middle = link->mapToScene(link->anchorPoint(0.5));
    QVERIFY(f.scene()->items(middle).contains(link));
    QVERIFY(!f.scene()->items(middle + QPointF(0, 60)).contains(link));
    QCOMPARE(link->boundingRect(), bounds);
    QRectF outline = link->shape().boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    QCOMPARE(bounds, outline);

    // Scrolled into view and clicked, it is selected.
    DovGraphicsView* view = f.canvas->view();
    view->centerOn(middle);
    QCoreApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(middle));
    QTRY_VERIFY(link->isSelected());
    QCOMPARE(f.scene()->selectedItems(), QList<QGraphicsItem*>{link});

    // Its end node moved by the document, it follows with a new route.
    auto* node = dynamic_cast<DovTransformerNode*>(f.doc()->objectWithID(f.nodes.at(kRowEnd + 1)));
    QVERIFY(node);
    node->setPosition(node->position() + QPointF(0, 150));
    QTRY_VERIFY(link->boundingRect() != bounds);
    verifyEndsOnPorts(link);
    outline = link->shape().boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
    QCOMPARE(link->boundingRect(), outline);
  }

  // A connection never shown keeps neither its record nor what its route was
  // laid out from, and hangs under its top-level item's component container.
  // A change of its look out of sight is laid out from the record read
  // again: the route stays on its ports, and the connection is hit and
  // selected by a click where it is drawn.
  void unshownConnectionTakesAChangeOfItsLook()
  {
    constexpr int kRowEnd = 23 * 30 + 29;
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    DovLinkComponentGraphicsItem* link = f.linkItem(f.links.at(kRowEnd));
    QVERIFY(link && !link->holdsObjectInfo());
    QCOMPARE(link->parentItem(), static_cast<QGraphicsItem*>(link->topLevelItem()->componentContainer()));
    auto* model = dynamic_cast<DovFeatLink*>(f.doc()->objectWithID(f.links.at(kRowEnd)));
    QVERIFY(model);
    const QRectF bounds = link->boundingRect();

    model->setPenWidth(7);
    QTRY_COMPARE(link->penWidth(), 7);
    verifyEndsOnPorts(link);
    QCOMPARE(link->boundingRect(), bounds);

    DovGraphicsView* view = f.canvas->view();
    const QPointF middle = link->mapToScene(link->anchorPoint(0.5));
    view->centerOn(middle);
    view->viewport()->repaint();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->mapFromScene(middle));
    QTRY_VERIFY(link->isSelected());
    QCOMPARE(f.scene()->selectedItems(), QList<QGraphicsItem*>{link});
  }

  // After a large load no node that was never shown keeps a record in any
  // of its components, also the end nodes of connections made in a later
  // slice than they were; the shown ones still read theirs, and every
  // connection ends on its ports' attach points.
  void unshownNodesKeepNoRecords()
  {
    LargeCanvas f(900, true);
    f.show();
    VERIFY_LOADED(f.controller());
    int unshown = 0;
    int shown = 0;
    for (DovObjectID id : std::as_const(f.nodes)) {
      DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), id);
      QVERIFY(top);
      auto* main = qobject_cast<DovNodeComponentGraphicsItem*>(top->mainComponent());
      QVERIFY(main);
      if (!main->bannerPartsShelved()) {
        ++shown;
        continue;
      }
      ++unshown;
      for (DovComponentGraphicsItem* component : top->components())
        QVERIFY2(!component->holdsObjectInfo(), qPrintable(QString("node %1 keeps a record").arg(id)));
    }
    QVERIFY(unshown > 800);
    QVERIFY(shown > 0);
    for (DovObjectID id : std::as_const(f.links)) {
      verifyEndsOnPorts(f.linkItem(id));
      if (QTest::currentTestFailed())
        return;
    }
  }

  void farOutPictureReadsNoReleasedRecord_data()
  {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }

  // Far out, the nodes and connections whose records a large load released
  // are drawn without reading them again, and look as drawn from their
  // whole records (disabled nodes, coloured and disabled connections among
  // them) in either mode. A change of look out of sight shows in the next
  // far-out picture.
  void farOutPictureReadsNoReleasedRecord()
  {
    QFETCH(bool, dark);
    const bool wasDark = ui::core::SettingsManager::darkMode_;
    ui::core::SettingsManager::darkMode_ = dark;
    const auto restore = qScopeGuard([wasDark] {
      ui::core::SettingsManager::darkMode_ = wasDark;
      DovLowDetailPaint::noteGlobalChange();
    });
    DovLowDetailPaint::noteGlobalChange();

    LargeCanvas f(900);
    auto nodeModel = [&](int i) {
      return dynamic_cast<DovTransformerNode*>(f.doc()->objectWithID(f.nodes.at(i)));
    };
    auto linkModel = [&](int i) { return dynamic_cast<DovFeatLink*>(f.doc()->linkWithID(f.links.at(i))); };
    for (int i = 0; i < f.nodes.size(); i += 7)
      nodeModel(i)->setEnabled(false);
    for (int i = 0; i < f.links.size(); ++i) {
      DovFeatLink* link = linkModel(i);
      if (i % 3 == 0)
        link->setColour(ui::core::Colour<int>::fromQColor(QColor(200, 30, 160)));
      if (i % 11 == 0)
        link->setEnabled(false);
    }
    f.show();
    VERIFY_LOADED(f.controller());

    // Components that hold no record: nodes never shown and connections.
    auto releasedCount = [&] {
      int released = 0;
      for (DovTopLevelGraphicsItem* top : f.topLevelItems())
        for (DovComponentGraphicsItem* component : top->components())
          released += component->hasPlainForm() && !component->holdsObjectInfo() ? 1 : 0;
      return released;
    };
    DovGraphicsView* view = f.canvas->view();
    f.canvas->setZoomLevel(5);
    view->centerOn(f.scene()->itemsBoundingRect().center());
    QVERIFY(DovLowDetailPaint::isLowDetailView(view));
    const int released = releasedCount();
    QVERIFY(released > 1500);
    const QImage drawn = view->viewport()->grab().toImage();
    QCOMPARE(releasedCount(), released);

    // Changed out of sight: the record is read again for the change.
    nodeModel(600)->setEnabled(false);
    linkModel(602)->setColour(ui::core::Colour<int>::fromQColor(QColor(20, 200, 40)));
    QCoreApplication::processEvents();
    const QImage changed = view->viewport()->grab().toImage();
    QVERIFY(changed != drawn);

    // Every record read: the same picture.
    for (DovTopLevelGraphicsItem* top : f.topLevelItems())
      for (DovComponentGraphicsItem* component : top->components())
        component->objectInfo();
    QCOMPARE(releasedCount(), 0);
    DovLowDetailPaint::noteGlobalChange();
    const QImage whole = view->viewport()->grab().toImage();
    QCOMPARE(whole, changed);
  }

  // The items the slices of a load make in view are painted, and a node
  // made by a slice and then moved leaves its old place clean on screen.
  void itemsMadeBySlicesArePaintedAndRepainted()
  {
    LargeCanvas f(900);
    f.show();
    VERIFY_LOADED(f.controller());
    DovGraphicsView* view = f.canvas->view();
    DovTopLevelGraphicsItem* top = DovGraphicsItem::topLevelItemFor(f.controller(), f.nodes.at(3));
    QVERIFY(top);
    view->centerOn(top);
    // The colours on screen (the window's backing store, not a new paint)
    // in the middle third of a scene rectangle: the connections to the
    // node's neighbours pass its sides.
    auto coloursShown = [&](const QRectF& sceneRect) {
      const QImage image = view->screen()->grabWindow(view->window()->winId()).toImage();
      QRect rect = view->mapFromScene(sceneRect).boundingRect();
      rect = QRect(rect.left() + rect.width() / 3, rect.top() + 2, rect.width() / 3, rect.height() - 4);
      rect.translate(view->viewport()->mapTo(view->window(), QPoint(0, 0)));
      QSet<QRgb> colours;
      for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
          colours.insert(image.pixel(x, y));
      return colours.size();
    };
    const QRectF place = top->sceneBoundingRect();
    QTRY_VERIFY(coloursShown(place) > 1);
    top->moveBy(0, 2 * place.height() + 100);
    QTRY_COMPARE(coloursShown(place), 1);
    QTRY_VERIFY(coloursShown(top->sceneBoundingRect()) > 1);
  }

  // A read in another thread never calls the handler of the thread that
  // installed it (it would run that thread's event loop from a worker);
  // a read in the installing thread calls it between objects, with the
  // objects read so far already in the document.
  void aReadCallsOnlyItsOwnThreadsHandler()
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, 3000));
    QList<QThread*> callers;
    DovLoadProgress::Scope progress([&callers] { callers << QThread::currentThread(); });

    bool workerRead = false;
    std::unique_ptr<QThread> worker(QThread::create([&] {
      DovSuperDoc doc(nullptr);
      doc.clear();
      workerRead = WorkspaceLoader(&doc, file).loadFile(true, false, 0);
    }));
    worker->start();
    QVERIFY(worker->wait(120000));
    QVERIFY(workerRead);
    QVERIFY(callers.isEmpty());

    DovSuperDoc doc(nullptr);
    doc.clear();
    QVERIFY(WorkspaceLoader(&doc, file).loadFile(true, false, 0));
    QVERIFY(!callers.isEmpty());
    QVERIFY(std::all_of(callers.cbegin(), callers.cend(),
                        [](QThread* thread) { return thread == QThread::currentThread(); }));
    QCOMPARE(doc.mainDocument()->sortedTransformerNodes().size(), 3000);
  }

  // Opened through the program, a large workspace is read whole and every
  // object comes onto the canvas (the canvas is bound while the file is
  // read, and must take what the read reports at its end).
  void openingALargeFileFillsTheCanvas()
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, 3000));
    DovSettingsMgr::setHideTour(true);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovCanvas* canvas = openAndShow(file);
    QVERIFY(canvas);
    DovSuperDoc* doc = DovApp::activeDocument();
    QCOMPARE(doc->mainDocument()->sortedTransformerNodes().size(), 3000);
    QCOMPARE(canvas->document(), static_cast<DovDoc*>(doc->mainDocument()));
    VERIFY_LOADED(canvas->sceneController());
    const DovObjectID last = doc->mainDocument()->sortedTransformerNodes().last()->id();
    QVERIFY2(DovGraphicsItem::topLevelItemFor(canvas->sceneController(), last),
             qPrintable(QString("%1 scene items").arg(canvas->scene()->items().size())));
  }

  // Saved through the program, a workspace keeps a picture of its whole
  // scene for the start page. One of many thousands of objects fits it
  // only far out and is drawn there as a far-out view draws it (each
  // object as its plain shape); a small one is drawn in full. Either way
  // each node's connections show where the node stands.
  void aSaveDrawsTheWorkspacesPictureAsAFarOutView_data()
  {
    QTest::addColumn<int>("transformers");
    QTest::addColumn<bool>("farOut");
    QTest::newRow("large") << 3000 << true;
    QTest::newRow("small") << 2 << false;
  }
  void aSaveDrawsTheWorkspacesPictureAsAFarOutView()
  {
    QFETCH(int, transformers);
    QFETCH(bool, farOut);
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    {
      // Beside the rows, a pair with nothing around it: a picture drawn a
      // few pixels off misses it.
      LargeCanvas source(transformers);
      const DovObjectID left = source.builder.transformer("Renamer", "Alone_1", {20000, 5000});
      const DovObjectID right = source.builder.transformer("Renamer", "Alone_2", {20400, 5000});
      source.builder.link(left, "out:Output", right, "in:Input");
      QVERIFY(WorkspaceSaver(source.builder.superDoc(), file, false, false, QString()).saveAll(true, true));
    }
    DovSettingsMgr::setHideTour(true);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovCanvas* canvas = openAndShow(file);
    QVERIFY(canvas);
    DovSuperDoc* doc = DovApp::activeDocument();
    VERIFY_LOADED(canvas->sceneController());
    QCOMPARE(doc->mainDocument()->sortedTransformerNodes().size(), transformers + 2);
    // At 100 %: only the save draws far out.
    canvas->setZoomLevel(100);
    QCoreApplication::processEvents();

    const quint64 recordsBefore = DovPlainRecord::madeCount();
    QVERIFY(DovApp::activeDocumentController()->saveWorkspaceContent());
    QCOMPARE(DovPlainRecord::madeCount() > recordsBefore, farOut);
    const QString prefix = QVEXStartPage::kImageUrlPrefix;
    QVERIFY(doc->thumbnail().startsWith(prefix));
    const QImage picture =
        QImage::fromData(QByteArray::fromBase64(doc->thumbnail().mid(prefix.size()).toLatin1()), "PNG");
    QVERIFY(!picture.isNull());
    const QRectF shown = canvas->scene()->sceneRect();
    const qreal scale = std::max(picture.width() / shown.width(), picture.height() / shown.height());
    const QRgb blank = picture.pixel(0, 0);
    // Within two pixels of the node's middle (far out a node is a pixel
    // or two; its connections run through its ports).
    auto drawnNear = [&](const QPoint& at) {
      for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
          if (picture.rect().contains(at + QPoint(dx, dy)) && picture.pixel(at + QPoint(dx, dy)) != blank)
            return true;
      return false;
    };
    for (DovTransformerNode* node : doc->mainDocument()->sortedTransformerNodes()) {
      DovTopLevelGraphicsItem* item = DovGraphicsItem::topLevelItemFor(canvas->sceneController(), node->id());
      QVERIFY(item);
      const QPoint at = ((item->sceneBoundingRect().center() - shown.topLeft()) * scale).toPoint();
      QVERIFY2(drawnNear(at),
               qPrintable(QString("%1 not drawn at (%2, %3)").arg(node->name()).arg(at.x()).arg(at.y())));
    }
  }

  // Opened through the program, a long read lets the window paint and run
  // what is posted to it (user input waits for the read's end), and the
  // canvas ends with every object of the file.
  void aReadLetsTheWindowPaintAndFillsTheCanvas()
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    QVERIFY(writeLargeWorkspace(file, 3000));
    DovSettingsMgr::setHideTour(true);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DocumentController* controller = DovApp::activeDocumentController();

    PaintsWhileReading paints(controller);
    bool postedDuringRead = false;
    QTimer::singleShot(0, controller, [&] { postedDuringRead = controller->isReadingFile(); });
    controller->openFile(file, -1);
    QVERIFY(!controller->isReadingFile());
    QVERIFY(postedDuringRead);
    QVERIFY(paints.count > 0);

    DovSuperDoc* doc = DovApp::activeDocument();
    QCOMPARE(doc->mainDocument()->sortedTransformerNodes().size(), 3000);
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    QCOMPARE(canvas->document(), static_cast<DovDoc*>(doc->mainDocument()));
    VERIFY_LOADED(canvas->sceneController());
    QSet<DovObjectID> shown;
    for (QGraphicsItem* item : canvas->scene()->items())
      if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item))
        shown.insert(top->objectId());
    for (DovObject* object : doc->mainDocument()->getAllObjects())
      if (object->isTopLevel() && object->isDisplayed())
        QVERIFY2(shown.contains(object->id()),
                 qPrintable(QString("object %1 has no item").arg(object->id())));
  }

  // What arrives from the event loop during a read (a close, a quit, an
  // open of another file, a save) never reaches the half-read workspace:
  // closing, quitting and opening are done once the read has ended, a save
  // is refused, and the read always ends whole.
  void requestsDuringAReadWaitForItsEnd_data()
  {
    QTest::addColumn<QString>("request");
    QTest::newRow("close the workspace") << "close";
    QTest::newRow("quit") << "quit";
    QTest::newRow("open another file") << "open";
    QTest::newRow("save") << "save";
  }
  void requestsDuringAReadWaitForItsEnd()
  {
    QFETCH(QString, request);
    QTemporaryDir dir;
    const QString file = dir.filePath("large.vxw");
    const QString other = dir.filePath("other.vxw");
    const QString halfRead = dir.filePath("half.vxw");
    QVERIFY(writeLargeWorkspace(file, 3000));
    QVERIFY(writeLargeWorkspace(other, 2));
    DovSettingsMgr::setHideTour(true);
    const bool quitOnClose = QApplication::quitOnLastWindowClosed();
    QApplication::setQuitOnLastWindowClosed(false);
    auto restore = qScopeGuard([quitOnClose] { QApplication::setQuitOnLastWindowClosed(quitOnClose); });
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DocumentController* controller = DovApp::activeDocumentController();

    bool asked = false;
    QTimer::singleShot(0, controller, [&] {
      QVERIFY(controller->isReadingFile());
      asked = true;
      if (request == "close") {
        QVERIFY(!controller->closeDocument(false));
      } else if (request == "quit") {
        QVERIFY(!window->close());
        QVERIFY(window->isVisible());
      } else if (request == "open") {
        DovApp::superDocHolder()->openFile(other, -1);
      } else {
        QVERIFY(!DovApp::activeDocument()->saveContent(halfRead));
        QCOMPARE(DovApp::activeDocument()->lastError(), QString("The workspace is still being read"));
      }
    });
    controller->openFile(file, -1);
    QVERIFY(asked);
    if (QTest::currentTestFailed())
      return;
    // The read ended whole, whatever was asked meanwhile.
    QCOMPARE(DovApp::activeDocument()->mainDocument()->sortedTransformerNodes().size(), 3000);
    QVERIFY(!QFileInfo::exists(halfRead));

    auto transformers = [] {
      DovSuperDoc* doc = DovApp::activeDocument();
      return doc && doc->mainDocument() ? doc->mainDocument()->sortedTransformerNodes().size() : -1;
    };
    if (request == "close") {
      QTRY_COMPARE(transformers(), 0);
      QVERIFY(window->isVisible());
    } else if (request == "quit") {
      QTRY_VERIFY(!window->isVisible());
    } else if (request == "open") {
      QTRY_COMPARE(transformers(), 2);
      QCOMPARE(QFileInfo(DovApp::activeDocument()->filePath).fileName(), QString("other.vxw"));
    } else {
      QTest::qWait(50);
      QCOMPARE(transformers(), 3000);
      QVERIFY(!QFileInfo::exists(halfRead));
    }
    if (request == "open" || request == "save") {
      DovCanvas* canvas = window->currentCanvas();
      QVERIFY(canvas);
      VERIFY_LOADED(canvas->sceneController());
    }
  }
};

QTEST_MAIN(TestCanvasLoad)
#include "tst_canvasload.moc"
