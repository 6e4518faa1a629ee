// The canvas far zoomed out: each node and connection is drawn as a plain
// shape by the view and Qt does not visit the items below it, a node is
// drawn over a connection that passes under it, overlapping nodes keep
// their stacking order and a hidden node is not drawn, a click, a band and
// the arrow keys select as at any zoom and a selected node is shown selected,
// a node whose title is edited in place is drawn whole, and zooming back in
// shows every part again exactly as before. The last case goes through the
// program: a workspace opened in the main window, zoomed out with the wheel.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovblankcanvasgraphicsitem.h"
#include "dovbubbleitem.h"
#include "dovcanvas.h"
#include "dovcanvasobjectinfo.h"
#include "dovcanvasscenecontroller.h"
#include "dovcommentgraphicsitem.h"
#include "dovcomponentcontaineritem.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlookinfo.h"
#include "dovlowdetailpaint.h"
#include "dovmainwindow.h"
#include "dovoverview.h"
#include "dovplainlines.h"
#include "dovplainrecord.h"
#include "dovportcanvasitem.h"
#include "dovscenetile.h"
#include "dovscenetilegroup.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "graphicsitemcontainer.h"
#include "loadwait.h"

#include "dovdoc.h"
#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "recordingdelegate.h"

#include "seams/seamstest.h"
#include <qvexext/qvexthemesettings.h>
#include <vexuicore/dovsettingsmgr.h>

#include <QApplication>
#include <QColor>
#include <QGraphicsRectItem>
#include <QGraphicsWidget>
#include <QImage>
#include <QPaintEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

class CanvasDelegate : public RecordingDelegate
{
public:
  using RecordingDelegate::RecordingDelegate;
  DovDocAppNotifier* createDocNotifier(DovDoc* doc) override { return new DovDocCanvasNotifier(doc); }
};

void runEventLoopPass()
{
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
}

// An item of the test's own under a node's parts: it counts Qt's paints of it.
class PaintProbe : public QGraphicsRectItem
{
public:
  using QGraphicsRectItem::QGraphicsRectItem;
  int paints = 0;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override
  {
    ++paints;
    QGraphicsRectItem::paint(painter, option, widget);
  }
};

// reader -> Renamer_1 -> writer in a row, and a connection from the reader
// straight to the writer that passes under Renamer_1.
struct Workspace
{
  DovModelBuilder builder;
  DovSuperDoc* sd = nullptr;
  DovObjectID reader = 0, renamer = 0, writer = 0, link1 = 0, link2 = 0, across = 0;

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    sd = builder.superDoc();
    sd->setDelegate(new CanvasDelegate(sd));
    sd->clear();
    reader = builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_1", {0, 0});
    renamer = builder.transformer("Renamer", "Renamer_1", {400, 0});
    writer = builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {800, 0});
    link1 = builder.link(reader, "out:roads", renamer, "in:Input");
    link2 = builder.link(renamer, "out:Output", writer, "in:out");
    across = builder.link(reader, "out:roads", writer, "in:out");
    for (DovObjectID id : {reader, renamer, writer})
      sd->mainDocument()->nodeWithID(id)->setSize(QSizeF(160, 60), true);
    sd->operationStack->reset();
    runEventLoopPass();
  }
};

struct CanvasFixture : Workspace
{
  std::unique_ptr<DovCanvas> canvas;

  // `addObjects` adds to the workspace before the canvas shows it.
  explicit CanvasFixture(const std::function<void(Workspace&)>& addObjects = {})
  {
    if (addObjects) {
      addObjects(*this);
      sd->operationStack->reset();
    }
    canvas = std::make_unique<DovCanvas>(sd->mainDocument());
    canvas->resize(1000, 700);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    if (!QTest::qWaitForWindowExposed(canvas.get()))
      qWarning("canvas not exposed");
    canvas->setFocus();
    runEventLoopPass();
  }

  static int oneToOneLevel()
  {
    return qBound(10, qRound(100 / QVEXThemeSettings::instance()->defaultZoomScale()), 400);
  }
  DovGraphicsView* view() const { return canvas->view(); }
  QWidget* viewport() const { return view()->viewport(); }
  DovTopLevelGraphicsItem* item(DovObjectID id) const
  {
    return DovGraphicsItem::topLevelItemFor(canvas->itemDelegate(), id);
  }
  QGraphicsItem* selectable(DovObjectID id) const
  {
    return canvas->itemDelegate()->selectableItemForObject(id);
  }
  QSet<DovObjectID> selectedIds() const
  {
    QSet<DovObjectID> ids;
    for (QGraphicsItem* selected : canvas->scene()->selectedItems())
      if (auto* graphicsItem = qobject_cast<DovGraphicsItem*>(selected->toGraphicsObject()))
        ids.insert(graphicsItem->objectId());
    return ids;
  }
  // Zooms to a level with the row of nodes in the middle, and paints.
  void zoomTo(int level)
  {
    canvas->setZoomLevel(true, level);
    view()->centerOn(item(renamer)->sceneBoundingRect().center());
    runEventLoopPass();
  }
  QImage picture() const { return viewport()->grab().toImage(); }
  QPoint toView(QPointF scenePoint) const { return view()->mapFromScene(scenePoint); }
  QRgb pixelAt(const QImage& image, QPointF scenePoint) const { return image.pixel(toView(scenePoint)); }
  // A point of the scene that nothing covers: below the row.
  QPointF emptySpot() const { return item(renamer)->sceneBoundingRect().center() + QPointF(0, 400); }

  void mouse(QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons) const
  {
    QMouseEvent event(type, QPointF(pos), QPointF(viewport()->mapToGlobal(pos)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(viewport(), &event);
  }
  void click(QPoint pos) const
  {
    mouse(QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
  }
  void drag(QPoint from, QPoint to) const
  {
    mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int step = 1; step <= 5; ++step)
      mouse(QEvent::MouseMove, from + (to - from) * step / 5, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
  }
};

// Gathers what the view repaints on screen.
class RepaintRecorder : public QObject
{
public:
  explicit RepaintRecorder(QWidget* viewport) { viewport->installEventFilter(this); }
  QRegion region;
  bool eventFilter(QObject*, QEvent* event) override
  {
    if (event->type() == QEvent::Paint)
      region += static_cast<QPaintEvent*>(event)->region();
    return false;
  }
};

// The content's rectangle by its definition: every top-level item of the
// content (tiles looked through, the blank-canvas hint and retired items
// left out) with its direct children, taken item by item.
QRectF contentRectItemByItem(QGraphicsScene* scene)
{
  QRectF united;
  for (QGraphicsItem* item : scene->items()) {
    if (isSceneTile(item) || contentParentItem(item) || isRetiredItem(item) ||
        dynamic_cast<DovBlankCanvasGraphicsItem*>(item))
      continue;
    united |= item->sceneBoundingRect();
    for (QGraphicsItem* child : item->childItems())
      united |= child->sceneBoundingRect();
  }
  return united;
}

// The level of the zoom far out used below: well under the theme's threshold.
constexpr int kFarOut = 20;

// Every scene tile's bounds take in everything below it, as Qt's own
// measure of the tile (which walks every item below it) finds it: what Qt's
// paint, hit-test and update walks rely on. Empty when they do.
QString tileMissingItems(QGraphicsScene* scene)
{
  for (QGraphicsItem* item : scene->items()) {
    if (!isSceneTile(item))
      continue;
    const QRectF exact = item->childrenBoundingRect();
    const QRectF bounds = item->boundingRect();
    if (!exact.isEmpty() && !bounds.contains(exact))
      return QStringLiteral("a tile's bounds (%1,%2 %3x%4) leave out what lies below it (%5,%6 %7x%8)")
          .arg(bounds.x())
          .arg(bounds.y())
          .arg(bounds.width())
          .arg(bounds.height())
          .arg(exact.x())
          .arg(exact.y())
          .arg(exact.width())
          .arg(exact.height());
  }
  return QString();
}

// The scene's kept stacking order holds every tile and every shown item at
// top level, and nothing else of the scene, in the order their z values,
// arrivals and groups give them now. Empty when it does.
QString stackingOrderFault(DovGraphicsScene* scene)
{
  const QList<QGraphicsItem*> all = scene->items();
  const QSet<QGraphicsItem*> inScene(all.cbegin(), all.cend());
  const QList<QGraphicsItem*> order = scene->stackingOrder();
  const QSet<QGraphicsItem*> entries(order.cbegin(), order.cend());
  if (entries.size() != order.size())
    return QStringLiteral("an entry stands twice");
  using Key = std::tuple<qreal, quint64, quint64>;
  std::optional<Key> previous;
  for (QGraphicsItem* entry : order) {
    if (!inScene.contains(entry))
      return QStringLiteral("an entry is no longer in the scene");
    Key key;
    if (entry->type() == DovSceneTile::Type) {
      auto* tile = static_cast<DovSceneTile*>(entry);
      const DovSceneTileGroup* group = tileGroupOf(tile);
      key = {tile->zValue(), group ? group->stackingSerial() : tile->stackingSerial(),
             group ? tile->stackingSerial() : 0};
    } else if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(entry); top && !top->sceneTile()) {
      key = {top->zValue(), top->stackingSerial(), 0};
    } else {
      return QStringLiteral("an entry is neither a tile nor an item at top level");
    }
    if (previous && key < *previous)
      return QStringLiteral("an entry stands before one it should follow");
    previous = key;
  }
  for (QGraphicsItem* item : all) {
    const bool looseItem = item->type() == DovTopLevelGraphicsItem::Type && !item->parentItem() &&
                           item->isVisible() && !isRetiredItem(item);
    if ((item->type() == DovSceneTile::Type || looseItem) && !entries.contains(item))
      return QStringLiteral("a tile or an item at top level is missing");
  }
  return QString();
}

} // namespace

class TestCanvasLowDetail : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The look a component keeps far out answers each of its marks as the
  // record did (the kind of value too), whichever of them the record holds,
  // and nothing for what it does not.
  void lookAnswersTheMarksOfItsRecord_data()
  {
    QTest::addColumn<QVariantMap>("marks");
    const QString enabled = QString::number(DovObjProps::PropEnabled);
    const QString colour = QString::number(DovObjProps::PropColour);
    const QString custom = QString::number(DovObjProps::PropCustomKind);
    const QString hidden = QString::number(DovObjProps::PropHiddenLink);
    const QString hit = QString::number(DovObjProps::PropBreakpointHit);
    QTest::newRow("none") << QVariantMap();
    QTest::newRow("bools only") << QVariantMap{{enabled, false}, {hidden, true}, {hit, false}};
    QTest::newRow("every kind") << QVariantMap{
        {enabled, true}, {colour, QColor(10, 20, 30)}, {custom, 3}, {hidden, false}, {hit, true}};
    QTest::newRow("values between bools")
        << QVariantMap{{colour, QStringLiteral("#ff0000")}, {hidden, true}, {custom, QStringLiteral("7")}};
    QTest::newRow("a mark not a bool") << QVariantMap{{enabled, 0}, {hit, QStringLiteral("yes")}};
  }

  void lookAnswersTheMarksOfItsRecord()
  {
    QFETCH(QVariantMap, marks);
    DovCanvasObjectInfo record;
    record.setObjectId(12);
    record.setOwnerId(3);
    record.setObjectType(DovObjProps::Transformer);
    record.setVisible(false);
    record.setImageName(QStringLiteral("picture"));
    for (auto it = marks.cbegin(); it != marks.cend(); ++it)
      record.setProperty(it.key().toInt(), it.value());
    const DovLookInfo look(record);
    QCOMPARE(look.objectId(), DovObjectID(12));
    QCOMPARE(look.ownerId(), DovObjectID(3));
    QCOMPARE(look.objectType(), int(DovObjProps::Transformer));
    QCOMPARE(look.isVisible(), false);
    QCOMPARE(look.imageName(), QStringLiteral("picture"));
    for (int key :
         {int(DovObjProps::PropEnabled), int(DovObjProps::PropColour), int(DovObjProps::PropCustomKind),
          int(DovObjProps::PropHiddenLink), int(DovObjProps::PropBreakpointHit)}) {
      QCOMPARE(look.hasProperty(key), record.hasProperty(key));
      QCOMPARE(look.property(key).metaType(), record.property(key).metaType());
      QCOMPARE(look.property(key), record.property(key));
    }
    // What a look does not keep answers empty.
    QVERIFY(!look.hasProperty(DovObjProps::PropPortType));
    QVERIFY(look.title().isEmpty());
  }

  // Far out Qt paints no part of a node; the node and the connections still
  // show, the node over the connection that passes under it. Back at full
  // size the parts are painted again and the picture is the one from before.
  void farOutDrawsPlainShapesAndZoomingBackRestoresAll()
  {
    CanvasFixture f;
    DovTopLevelGraphicsItem* node = f.item(f.renamer);
    QVERIFY(node && node->componentContainer() && node->componentContainer()->clippingContainer());
    GraphicsItemContainer* parts = node->componentContainer()->clippingContainer();
    auto* probe = new PaintProbe(
        parts->mapRectFromScene(QRectF(node->sceneBoundingRect().center(), QSizeF(4, 4))), parts);
    const QRectF containerBounds = node->componentContainer()->boundingRect();

    f.zoomTo(CanvasFixture::oneToOneLevel());
    QVERIFY(!DovLowDetailPaint::isLowDetailView(f.view()));
    f.picture();
    runEventLoopPass();
    const QImage before = f.picture();
    QVERIFY(probe->paints > 0);

    f.zoomTo(kFarOut);
    QVERIFY(DovLowDetailPaint::isLowDetailView(f.view()));
    probe->paints = 0;
    const QImage far = f.picture();
    QCOMPARE(probe->paints, 0);
    QVERIFY(!DovLowDetailPaint::isActive());
    const QRgb empty = f.pixelAt(far, f.emptySpot());
    const QRgb nodeColour = f.pixelAt(far, node->sceneBoundingRect().center());
    QVERIFY(nodeColour != empty);
    for (DovObjectID link : {f.link1, f.link2}) {
      auto* line = dynamic_cast<DovLinkComponentGraphicsItem*>(f.selectable(link));
      QVERIFY(line);
      const QList<QPointF> points = line->allPoints();
      const QPointF middle = line->mapToScene((points.at(1) + points.at(2)) / 2);
      QVERIFY2(f.pixelAt(far, middle) != empty, "a connection is drawn far out");
    }
    // The connection from the reader to the writer runs under the renamer.
    auto* across = dynamic_cast<DovLinkComponentGraphicsItem*>(f.selectable(f.across));
    QVERIFY(across);
    const double y = across->mapToScene(across->allPoints().at(1)).y();
    const QRectF box = node->sceneBoundingRect();
    QVERIFY2(y > box.top() + 2 && y < box.bottom() - 2, "the connection passes under the node");
    const QRectF reader = f.item(f.reader)->sceneBoundingRect();
    const QRgb lineColour = f.pixelAt(far, QPointF((reader.right() + box.left()) / 2, y));
    QVERIFY(lineColour != empty);
    const QRgb underNode = f.pixelAt(far, QPointF(box.center().x(), y));
    QVERIFY2(underNode != lineColour && underNode != empty, "the node is drawn over the connection");

    // Outside a paint the container answers with its real bounds.
    QCOMPARE(node->componentContainer()->boundingRect(), containerBounds);

    // Across the threshold and back: the same picture, the parts painted.
    f.zoomTo(CanvasFixture::oneToOneLevel());
    probe->paints = 0;
    runEventLoopPass();
    const QImage after = f.picture();
    QVERIFY(probe->paints > 0);
    QCOMPARE(after, before);
    delete probe;
  }

  // A picture of what the view shows taken with render() (the saved
  // picture, printing, thumbnails go the same way) is what the view paints,
  // one to one as far out, where each object is its plain shape; and it
  // draws only the items in its area, not a node far off in the same block
  // of tiles.
  void renderDrawsWhatTheViewPaints_data()
  {
    QTest::addColumn<bool>("far");
    QTest::newRow("one to one") << false;
    QTest::newRow("far out") << true;
  }
  void renderDrawsWhatTheViewPaints()
  {
    QFETCH(bool, far);
    DovObjectID distant = 0;
    CanvasFixture f([&distant](Workspace& w) {
      distant = w.builder.transformer("Renamer", "Renamer_far", {30000, 0});
      w.sd->mainDocument()->nodeWithID(distant)->setSize(QSizeF(160, 60), true);
    });
    DovTopLevelGraphicsItem* farNode = f.item(distant);
    QVERIFY(farNode && farNode->componentContainer() && farNode->componentContainer()->clippingContainer());
    GraphicsItemContainer* parts = farNode->componentContainer()->clippingContainer();
    auto probe = std::make_unique<PaintProbe>(
        parts->mapRectFromScene(QRectF(farNode->sceneBoundingRect().center(), QSizeF(4, 4))), parts);
    f.zoomTo(far ? kFarOut : CanvasFixture::oneToOneLevel());
    QCOMPARE(DovLowDetailPaint::isLowDetailView(f.view()), far);
    QVERIFY(!f.view()->visibleSceneRect().intersects(farNode->sceneBoundingRect()));
    const QImage shown = f.picture();
    QImage rendered(shown.size(), QImage::Format_ARGB32_Premultiplied);
    // Through the canvas's view, and through Qt's own render of a view.
    for (const bool asQtView : {false, true}) {
      rendered.fill(f.viewport()->palette().color(f.viewport()->backgroundRole()));
      probe->paints = 0;
      {
        QPainter painter(&rendered);
        painter.setRenderHints(f.view()->renderHints());
        if (asQtView)
          static_cast<QGraphicsView*>(f.view())->render(&painter);
        else
          f.view()->render(&painter);
      }
      QCOMPARE(probe->paints, 0);
      QCOMPARE(rendered.convertToFormat(shown.format()), shown);
    }
    // The far node's own area draws it.
    f.view()->centerOn(farNode->sceneBoundingRect().center());
    runEventLoopPass();
    {
      QPainter painter(&rendered);
      f.view()->render(&painter);
    }
    QCOMPARE(probe->paints > 0, !far);
  }

  // Far out a click selects the node under it and shows it selected, a band
  // selects the nodes it touches, an arrow key moves the selection on, and
  // the selection outline goes again when the node is no longer selected.
  void farOutSelectionByClickBandAndKeys()
  {
    CanvasFixture f;
    f.zoomTo(kFarOut);
    QVERIFY(DovLowDetailPaint::isLowDetailView(f.view()));
    DovTopLevelGraphicsItem* node = f.item(f.renamer);
    const QRectF box = node->sceneBoundingRect();
    const QPointF edge(box.center().x(), box.top());
    const QRgb unselectedEdge = f.pixelAt(f.picture(), edge);
    // Left of the banner's buttons: a click there only selects.
    const QPoint onNode = f.toView(QPointF(box.left() + box.width() / 5, box.center().y()));

    f.click(onNode);
    QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.renamer});
    QVERIFY2(f.pixelAt(f.picture(), edge) != unselectedEdge, "a selected node is shown selected far out");

    // A band from the empty space below the row up over the reader and the
    // renamer, short of the writer.
    const QRectF reader = f.item(f.reader)->sceneBoundingRect();
    const QPoint from = f.toView(QPointF(reader.left() - 20, box.bottom() + 100));
    const QPoint to = f.toView(QPointF(box.right() + 10, reader.top() - 20));
    f.drag(from, to);
    QVERIFY(f.selectedIds().contains(f.reader));
    QVERIFY(f.selectedIds().contains(f.renamer));
    QVERIFY(!f.selectedIds().contains(f.writer));

    f.click(f.toView(f.emptySpot()));
    QVERIFY(f.selectedIds().isEmpty());
    QCOMPARE(f.pixelAt(f.picture(), edge), unselectedEdge);

    f.click(onNode);
    QCOMPARE(f.selectedIds(), QSet<DovObjectID>{f.renamer});
    QTest::keyClick(f.view(), Qt::Key_Right);
    runEventLoopPass();
    QCOMPARE(f.selectedIds().size(), 1);
    QVERIFY(!f.selectedIds().contains(f.renamer));
  }

  // A node whose title is edited in place is drawn whole at any zoom; the
  // others are drawn plain only while a far-out paint lasts.
  // Far out the plain shapes keep Qt's stacking order: of two nodes that
  // overlap the later one is drawn on top until the other is raised, and a
  // hidden node is not drawn.
  void farOutStackingFollowsRaiseAndHiding()
  {
    CanvasFixture f;
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    QVERIFY(renamer && writer);
    // A disabled node has a fill of its own, which tells the two apart.
    f.sd->mainDocument()->nodeWithID(f.renamer)->setEnabled(false);
    f.zoomTo(kFarOut);
    // The writer half over the renamer.
    writer->setPos(renamer->pos() + QPointF(80, 0));
    runEventLoopPass();
    const QRectF box = renamer->sceneBoundingRect();
    // Above the connection that runs under the middle of the row.
    const double y = box.top() + box.height() / 4;
    const QPointF renamerOnly(box.left() + 30, y);
    const QPointF overlap(box.left() + 120, y);
    const QPointF writerOnly(box.right() + 40, y);
    QImage far = f.picture();
    const QRgb empty = f.pixelAt(far, f.emptySpot());
    const QRgb renamerColour = f.pixelAt(far, renamerOnly);
    const QRgb writerColour = f.pixelAt(far, writerOnly);
    QVERIFY(renamerColour != empty && writerColour != empty);
    QVERIFY2(renamerColour != writerColour, "the two kinds are told apart by their fill");
    // At equal z the plain picture stacks as Qt does: the first of Qt's
    // items under the point is the top one.
    QGraphicsItem* qtTop = nullptr;
    for (QGraphicsItem* hit : f.canvas->scene()->items(overlap))
      if (contentTopItem(hit) == renamer || contentTopItem(hit) == writer) {
        qtTop = contentTopItem(hit);
        break;
      }
    QVERIFY(qtTop);
    QCOMPARE(f.pixelAt(far, overlap), qtTop == writer ? writerColour : renamerColour);

    writer->setZValue(renamer->zValue() + 1);
    runEventLoopPass();
    far = f.picture();
    QCOMPARE(f.pixelAt(far, overlap), writerColour);
    renamer->setZValue(writer->zValue() + 1);
    runEventLoopPass();
    far = f.picture();
    QCOMPARE(f.pixelAt(far, overlap), renamerColour);

    renamer->setVisible(false);
    runEventLoopPass();
    far = f.picture();
    QCOMPARE(f.pixelAt(far, renamerOnly), empty);
    QCOMPARE(f.pixelAt(far, overlap), writerColour);
  }

  // Far out a note is its box and its callout as a line, not the area the
  // callout spans on its way to the object.
  void farOutNoteIsItsBoxAndCallout()
  {
    DovObjectID note = 0;
    CanvasFixture f([&note](Workspace& w) { note = w.builder.annotation(w.renamer, "<p>Keep</p>"); });
    auto* comment =
        dynamic_cast<DovCommentGraphicsItem*>(f.item(note) ? f.item(note)->mainComponent() : nullptr);
    QVERIFY(comment && comment->callout());
    f.zoomTo(kFarOut);
    const QImage far = f.picture();
    DovBubbleItem* bubble = comment->callout();
    const QRectF box = bubble->mapRectToScene(bubble->bodyPath().boundingRect());
    const QRectF whole = bubble->sceneBoundingRect();
    const QLineF tail(bubble->mapToScene(bubble->line().p1()), bubble->mapToScene(bubble->line().p2()));
    const QRgb empty = f.pixelAt(far, f.emptySpot());
    QVERIFY(f.pixelAt(far, box.center()) != empty);
    // A corner of the callout's reach, outside the box and away from the
    // line (more than three pixels at this zoom).
    std::optional<QPointF> outside;
    const QRectF inner = whole.adjusted(2, 2, -2, -2);
    for (const QPointF corner :
         {inner.topLeft(), inner.topRight(), inner.bottomLeft(), inner.bottomRight()}) {
      const QPointF along = tail.p2() - tail.p1();
      const double length2 = QPointF::dotProduct(along, along);
      const double t =
          length2 > 0 ? qBound(0.0, QPointF::dotProduct(corner - tail.p1(), along) / length2, 1.0) : 0;
      const QPointF nearest = tail.p1() + along * t;
      if (!box.adjusted(-20, -20, 20, 20).contains(corner) && QLineF(corner, nearest).length() > 20 &&
          !f.item(f.renamer)->sceneBoundingRect().contains(corner))
        outside = corner;
    }
    QVERIFY2(outside, "the callout reaches beyond the note's box");
    QCOMPARE(f.pixelAt(far, *outside), empty);
  }

  void editedNodeIsDrawnWhole()
  {
    CanvasFixture f;
    f.zoomTo(kFarOut);
    DovComponentContainerItem* edited = f.item(f.renamer)->componentContainer();
    DovComponentContainerItem* other = f.item(f.writer)->componentContainer();
    const QRectF otherBounds = other->boundingRect();
    QVERIFY(!other->isPaintedPlain());
    {
      const DovLowDetailPaint paint(true);
      QVERIFY(other->isPaintedPlain());
      QVERIFY(!other->boundingRect().intersects(otherBounds));
      {
        const DovLowDetailPaint nested(false);
        QVERIFY(DovLowDetailPaint::isActive());
      }
    }
    QCOMPARE(other->boundingRect(), otherBounds);

    QVERIFY(f.item(f.renamer)->startEditing());
    QVERIFY(f.item(f.renamer)->isEditing());
    const QRectF editedBounds = edited->boundingRect();
    {
      const DovLowDetailPaint paint(true);
      QVERIFY(!edited->isPaintedPlain());
      QCOMPARE(edited->boundingRect(), editedBounds);
    }
    f.item(f.renamer)->finishEditing();
  }

  // Through the program: a workspace opened in the main window, zoomed out
  // with the wheel far enough; a click selects a node, the overview paints,
  // and zooming back in finds the node's ports by a hit test.
  void programZoomedOutWithTheWheel()
  {
    QTemporaryDir dir;
    const QString file = dir.filePath("row.vxw");
    {
      Workspace source;
      QVERIFY(WorkspaceSaver(source.sd, file, false, false, QString()).saveAll(true, true));
    }
    DovSettingsMgr::setHideTour(true);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    DovApp::activeDocumentController()->openFile(file, -1);
    DovSuperDoc* doc = DovApp::activeDocument();
    QVERIFY(doc && doc->mainDocument());
    window->tabWidget()->setActiveDocument(doc->primaryDocument());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    VERIFY_LOADED(canvas->sceneController());
    DovGraphicsView* view = canvas->view();
    QWidget* viewport = view->viewport();

    for (int notch = 0; notch < 40 && !DovLowDetailPaint::isLowDetailView(view); ++notch) {
      const QPoint pos = viewport->rect().center();
      QWheelEvent wheel(QPointF(pos), QPointF(viewport->mapToGlobal(pos)), QPoint(), QPoint(0, -120),
                        Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
      QApplication::sendEvent(viewport, &wheel);
      runEventLoopPass();
    }
    QVERIFY(DovLowDetailPaint::isLowDetailView(view));
    QTRY_VERIFY(!canvas->isAnimating());

    DovTopLevelGraphicsItem* renamer = nullptr;
    for (DovNode* node : doc->mainDocument()->sortedTransformerNodes())
      renamer = DovGraphicsItem::topLevelItemFor(canvas->sceneController(), node->id());
    QVERIFY(renamer);
    view->centerOn(renamer);
    runEventLoopPass();
    const QPoint at = view->mapFromScene(renamer->sceneBoundingRect().center());
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(renamer->isSelected());
    if (DovOverview* overview = window->overview())
      QVERIFY(!overview->grab().isNull());

    QTest::keyClick(canvas, Qt::Key_0, Qt::ControlModifier);
    QTRY_VERIFY(!canvas->isAnimating());
    QVERIFY(!DovLowDetailPaint::isLowDetailView(view));
    view->centerOn(renamer);
    viewport->grab();
    runEventLoopPass();
    DovPortCanvasItem* port = nullptr;
    for (DovComponentGraphicsItem* component : renamer->components())
      if (auto* candidate = qobject_cast<DovPortCanvasItem*>(component))
        port = candidate;
    QVERIFY(port);
    const QPointF portCentre = port->sceneBoundingRect().center();
    QVERIFY(canvas->scene()->items(portCentre).contains(port));
  }

  // The scene groups its items by area for Qt's walks. A node moved far
  // from its group is drawn and hit at its new place at once, the screen
  // repaints the place it left and the place it took, and it then joins
  // the group of its new place.
  void movedFarNodeIsDrawnHitAndRepaintedAtBothPlaces()
  {
    CanvasFixture f;
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    QVERIFY(renamer && renamer->sceneTile());
    f.canvas->setZoomLevel(true, f.oneToOneLevel() / 2);
    f.view()->centerOn(QPointF(1200, 30));
    runEventLoopPass();
    QVERIFY(!DovLowDetailPaint::isLowDetailView(f.view()));
    const QRectF before = renamer->sceneBoundingRect();
    const QPointF shift(1600, 0);
    // Above the connection that runs under the middle of the row.
    const QPointF oldSpot(before.left() + 30, before.top() + before.height() / 4);
    const QPointF newSpot = oldSpot + shift;
    const QImage original = f.picture();
    const QRgb empty = f.pixelAt(original, newSpot);
    const QRgb nodeColour = f.pixelAt(original, oldSpot);
    QVERIFY(nodeColour != empty);

    RepaintRecorder recorder(f.viewport());
    renamer->setPos(renamer->pos() + shift);
    const QRectF after = renamer->sceneBoundingRect();
    bool hit = false;
    for (QGraphicsItem* item : f.canvas->scene()->items(newSpot))
      hit = hit || contentTopItem(item) == renamer;
    QVERIFY2(hit, "hit at its new place before the event loop ran");
    QCOMPARE(f.pixelAt(f.picture(), newSpot), nodeColour);
    recorder.region = QRegion();
    for (int pass = 0; pass < 3; ++pass)
      runEventLoopPass();
    QVERIFY(renamer->sceneTile() && renamer->sceneTile()->allows(itemExtent(renamer)));
    const QRect viewport = f.viewport()->rect();
    for (const QRectF& place : {before, after}) {
      const QRect onScreen = f.view()->mapFromScene(place).boundingRect() & viewport;
      QVERIFY(!onScreen.isEmpty());
      QVERIFY2(recorder.region.contains(onScreen), "both places repainted on screen");
    }
    const QImage moved = f.picture();
    QCOMPARE(f.pixelAt(moved, oldSpot), empty);
    QCOMPARE(f.pixelAt(moved, newSpot), nodeColour);
  }

  // A node is drawn and hit over the bookmark that holds it, and a note over
  // both, also where the three lie in different squares of the scene.
  void kindsStackAlikeInEverySquare_data()
  {
    QTest::addColumn<qreal>("left");
    QTest::newRow("in one square") << qreal(0);
    QTest::newRow("across a square's edge") << DovGraphicsScene::kTileSize - 220;
  }
  void kindsStackAlikeInEverySquare()
  {
    QFETCH(qreal, left);
    DovObjectID first = 0, second = 0, bookmark = 0, note = 0;
    CanvasFixture f([&](Workspace& w) {
      first = w.builder.transformer("Renamer", "Renamer_2", {left, 400});
      second = w.builder.transformer("Renamer", "Renamer_3", {left + 400, 400});
      for (DovObjectID id : {first, second})
        w.sd->mainDocument()->nodeWithID(id)->setSize(QSizeF(160, 60), true);
      bookmark = w.builder.bookmark({first, second}, true);
      note = w.builder.annotation(first, QStringLiteral("<p>Over the node</p>"));
      w.sd->mainDocument()->nodeWithID(note)->setPosition(QPointF(left + 100, 410));
    });
    f.zoomTo(f.oneToOneLevel());
    f.view()->centerOn(f.item(first)->sceneBoundingRect().center());
    runEventLoopPass();
    QVERIFY(f.item(first) && f.item(second) && f.item(bookmark) && f.item(note));
    if (left > 0) {
      QVERIFY(f.item(first)->sceneTile() && f.item(second)->sceneTile());
      QVERIFY2(f.item(first)->sceneTile()->allowedArea() != f.item(second)->sceneTile()->allowedArea(),
               "the two nodes lie in different squares");
    }
    auto topAt = [&f](QPointF point) -> DovObjectID {
      for (QGraphicsItem* hit : f.canvas->scene()->items(point))
        if (QGraphicsItem* top = contentTopItem(hit); top && top->type() == DovTopLevelGraphicsItem::Type)
          return static_cast<DovTopLevelGraphicsItem*>(top)->objectId();
      return 0;
    };
    // Left of the note, which covers the first node's right half.
    for (DovObjectID node : {first, second}) {
      const QRectF box = f.item(node)->sceneBoundingRect();
      QCOMPARE(topAt(QPointF(box.left() + 30, box.bottom() - 10)), node);
    }
    const QRectF noteBox = f.item(note)->sceneBoundingRect();
    QVERIFY(noteBox.intersects(f.item(first)->sceneBoundingRect()));
    QCOMPARE(topAt(noteBox.center()), note);
    // The plain picture far out stacks the same way: the node's fill, not
    // the bookmark's, where the two overlap.
    f.zoomTo(kFarOut);
    f.view()->centerOn(f.item(first)->sceneBoundingRect().center());
    runEventLoopPass();
    const QRectF secondBox = f.item(second)->sceneBoundingRect();
    const QPointF onSecond(secondBox.left() + 30, secondBox.bottom() - 10);
    const QRgb withBookmark = f.pixelAt(f.picture(), onSecond);
    f.item(bookmark)->setVisible(false);
    runEventLoopPass();
    QCOMPARE(f.pixelAt(f.picture(), onSecond), withBookmark);
  }

  // Far out the plain picture follows the workspace: a node moved away is
  // drawn at its new place and not at the old, the connections that end at
  // it are drawn where their ends now are, and a deleted node leaves its
  // place empty.
  void farOutPictureFollowsMovesAndDeletes()
  {
    CanvasFixture f;
    f.zoomTo(kFarOut);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    QVERIFY(writer && renamer);
    // Above the connection that runs through the middle of the row.
    auto upperSpot = [](const QRectF& box) {
      return QPointF(box.center().x(), box.top() + box.height() / 4);
    };
    auto lineMiddle = [&f](DovObjectID link) {
      auto* line = dynamic_cast<DovLinkComponentGraphicsItem*>(f.selectable(link));
      const QList<QPointF> points = line ? line->allPoints() : QList<QPointF>();
      return points.size() < 4 ? QPointF() : line->mapToScene((points.at(1) + points.at(2)) / 2);
    };
    QImage far = f.picture();
    const QRgb empty = f.pixelAt(far, f.emptySpot());
    const QPointF oldSpot = upperSpot(writer->sceneBoundingRect());
    const QRgb writerColour = f.pixelAt(far, oldSpot);
    QVERIFY(writerColour != empty);

    // Moved well away from the row.
    writer->setPos(writer->pos() + QPointF(0, 300));
    runEventLoopPass();
    QVERIFY(writer->sceneBoundingRect().top() > renamer->sceneBoundingRect().bottom() + 100);
    far = f.picture();
    QCOMPARE(f.pixelAt(far, oldSpot), empty);
    QCOMPARE(f.pixelAt(far, upperSpot(writer->sceneBoundingRect())), writerColour);
    for (DovObjectID link : {f.link2, f.across}) {
      const QPointF middle = lineMiddle(link);
      QVERIFY(!middle.isNull());
      QVERIFY2(middle.y() > renamer->sceneBoundingRect().bottom(), "the connection follows its end");
      QVERIFY2(f.pixelAt(far, middle) != empty, "a moved connection is drawn where its ends are");
    }

    // Deleted with its connections.
    const QPointF renamerSpot = upperSpot(renamer->sceneBoundingRect());
    QVERIFY(f.pixelAt(f.picture(), renamerSpot) != empty);
    DovDoc* doc = f.sd->mainDocument();
    delete doc->linkWithID(f.link1);
    delete doc->linkWithID(f.link2);
    delete doc->nodeWithID(f.renamer);
    for (int pass = 0; pass < 5; ++pass)
      runEventLoopPass();
    QVERIFY(!f.canvas->itemDelegate()->selectableItemForObject(f.renamer));
    QCOMPARE(f.pixelAt(f.picture(), renamerSpot), empty);
  }

  // Far out the connections' one-pixel lines are filled as merged runs of
  // pixels: they light what the painter's own strokes light, give or take a
  // pixel at a step or an end, for shallow and steep lines and a selected
  // one in its own colour, and the nodes stay over them.
  void farOutLineRunsLightThePixelsOfTheStrokes()
  {
    CanvasFixture f;
    f.zoomTo(kFarOut);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    QGraphicsItem* link = f.selectable(f.link2);
    QVERIFY(writer && link);
    // The writer well below the renamer: the connections into it run
    // steeply and are long (short lines the painter strokes itself).
    writer->setPos(writer->pos() + QPointF(-300, 1600));
    link->setSelected(true);
    runEventLoopPass();
    const QImage runs = f.picture();
    DovPlainLines::setEnabled(false);
    const QImage strokes = f.picture();
    DovPlainLines::setEnabled(true);
    QCOMPARE(runs.size(), strokes.size());
    const QRgb empty = f.pixelAt(strokes, f.emptySpot());
    // Whether `image` has `colour` within a pixel of (x, y).
    auto near = [](const QImage& image, int x, int y, QRgb colour) {
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const QPoint p(x + dx, y + dy);
          if (image.rect().contains(p) && image.pixel(p) == colour)
            return true;
        }
      return false;
    };
    int drawn = 0;
    int differing = 0;
    for (int y = 0; y < runs.height(); ++y)
      for (int x = 0; x < runs.width(); ++x) {
        const QRgb run = runs.pixel(x, y);
        const QRgb stroke = strokes.pixel(x, y);
        drawn += stroke != empty;
        if (run == stroke)
          continue;
        ++differing;
        QVERIFY2(near(strokes, x, y, run) && near(runs, x, y, stroke),
                 "a line's pixel is off by more than one");
      }
    QVERIFY(drawn > 0);
    QVERIFY2(differing * 10 < drawn, "the runs light nearly the pixels of the strokes");
    // Nodes are drawn over the lines: the renamer's middle is its fill.
    const QPointF middle = f.item(f.renamer)->sceneBoundingRect().center();
    QCOMPARE(f.pixelAt(runs, middle), f.pixelAt(strokes, middle));
  }

  // The content's rectangle (zoom to extents, the scroll range after a zoom
  // in) is the union of its items however the scene groups them: after a
  // node moves far (before and after it joins the group of its new place),
  // is selected (its handles), hidden, retired or raised, and after an
  // annotation and a bookmark come.
  void contentRectangleFollowsEveryChange()
  {
    DovObjectID note = 0;
    CanvasFixture f([&note](Workspace& w) { note = w.builder.annotation(w.renamer, "<p>Keep</p>"); });
    QGraphicsScene* scene = f.canvas->scene();
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    QVERIFY(renamer && writer && f.item(note) && renamer->sceneTile());
    auto check = [&](const char* step) {
      const QRectF expected = contentRectItemByItem(scene);
      QVERIFY2(!expected.isEmpty(), step);
      QVERIFY2(contentBoundingRect(scene) == expected, step);
    };
    check("as made");
    // Far beyond its tile, and to the left and above everything.
    renamer->setPos(renamer->pos() + QPointF(-30000, -9000));
    check("moved far, before the event loop");
    runEventLoopPass();
    check("moved far, after the event loop");
    renamer->setPos(renamer->pos() + QPointF(30000, 9000));
    runEventLoopPass();
    check("moved back");
    f.click(f.toView(writer->sceneBoundingRect().center()));
    runEventLoopPass();
    QVERIFY(writer->isSelected());
    check("selected");
    writer->setVisible(false);
    check("hidden");
    writer->setVisible(true);
    markRetiredItem(writer, true);
    const QRectF withoutWriter = contentRectItemByItem(scene);
    check("retired");
    QVERIFY(!withoutWriter.contains(writer->sceneBoundingRect()));
    markRetiredItem(writer, false);
    check("taken back");
    renamer->setZValue(renamer->zValue() + 5);
    check("raised");
    DovModelBuilder& b = f.builder;
    b.bookmark({f.reader, f.renamer}, false, "Area");
    const DovObjectID far = b.annotation(f.writer, "<p>Far</p>");
    f.sd->mainDocument()->nodeWithID(far)->setPosition(QPointF(5000, 3000));
    runEventLoopPass();
    check("bookmark and annotation added");
    // Inside a far-out paint the groups' rectangles are not to be trusted.
    {
      const DovLowDetailPaint paint(true);
      QCOMPARE(contentBoundingRect(scene), contentRectItemByItem(scene));
    }
  }

  // Asked again and again without a change (each wheel step asks), the
  // content's rectangle looks at the items it last found at top level: an
  // item other code puts there (as a pop-up tool bar is), moved, deleted, or
  // one that cannot be watched, is in the rectangle exactly while it is in
  // the scene.
  void contentRectangleSeesItemsAtTopLevelComeAndGo()
  {
    CanvasFixture f;
    QGraphicsScene* scene = f.canvas->scene();
    auto check = [&](const char* step) {
      QVERIFY2(contentBoundingRect(scene) == contentRectItemByItem(scene), step);
      QVERIFY2(contentBoundingRect(scene) == contentRectItemByItem(scene), step);
    };
    check("as made");
    auto* bar = new QGraphicsWidget;
    bar->setGeometry(QRectF(-20000, -15000, 300, 40));
    scene->addItem(bar);
    check("a widget added at top level");
    QVERIFY(contentBoundingRect(scene).contains(bar->sceneBoundingRect()));
    bar->setPos(40000, 25000);
    check("the widget moved");
    QVERIFY(contentBoundingRect(scene).contains(QPointF(40100, 25020)));
    delete bar;
    check("the widget deleted");
    QVERIFY(!contentBoundingRect(scene).contains(QPointF(40100, 25020)));
    auto* plain = scene->addRect(QRectF(-30000, 500, 10, 10));
    check("a plain item added");
    plain->setPos(0, 20000);
    check("the plain item moved");
    QVERIFY(contentBoundingRect(scene).contains(QPointF(-29995, 20505)));
    delete plain;
    check("the plain item deleted");
  }

  // Far out the plain picture is drawn from records kept per tile and per
  // item at top level: a paint without changes makes none again, and after
  // each change below the picture equals the one made by asking every item
  // afresh (the records off): moves through the item and the document,
  // selection and hover, hiding, a property, the theme, the connection
  // style, a node added, deleted and brought back by undo.
  void keptPlainPictureFollowsEveryChange()
  {
    DovObjectID note = 0;
    CanvasFixture f([&note](Workspace& w) {
      note = w.builder.annotation(w.renamer, "<p>Keep</p>");
      w.builder.bookmark({w.reader, w.renamer}, false, "Area");
    });
    QVERIFY(DovGraphicsScene::keepsPlainRecords());
    f.zoomTo(kFarOut);
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    QVERIFY(renamer && writer && f.item(note) && renamer->sceneTile());
    DovDoc* doc = f.sd->mainDocument();
    auto check = [&f](const char* step) {
      runEventLoopPass();
      const QImage kept = f.picture();
      DovGraphicsScene::setKeepPlainRecords(false);
      const QImage asked = f.picture();
      DovGraphicsScene::setKeepPlainRecords(true);
      QVERIFY2(kept == asked, step);
    };
    check("as shown");
    const quint64 made = DovPlainRecord::madeCount();
    const QImage before = f.picture();
    QCOMPARE(DovPlainRecord::madeCount(), made);
    QCOMPARE(f.picture(), before);

    writer->setPos(writer->pos() + QPointF(0, 300));
    check("writer moved by its item");
    QVERIFY(f.picture() != before);
    doc->nodeWithID(f.renamer)->setPosition(QPointF(400, -250));
    check("renamer moved in the document");
    f.click(f.toView(writer->sceneBoundingRect().center()));
    QVERIFY(writer->isSelected() && !writer->sceneTile());
    check("writer selected");
    QTest::mouseMove(f.viewport(), f.toView(renamer->sceneBoundingRect().center()));
    runEventLoopPass();
    check("renamer hovered");
    f.click(f.toView(f.emptySpot()));
    QVERIFY(!writer->isSelected());
    check("selection cleared");
    renamer->setVisible(false);
    check("renamer hidden");
    renamer->setVisible(true);
    check("renamer shown");
    doc->nodeWithID(f.renamer)->setEnabled(false);
    check("renamer disabled");
    // Raised out of its tile again when selected: the record it kept while
    // raised before does not come back.
    doc->nodeWithID(f.writer)->setEnabled(false);
    check("writer disabled in its tile");
    f.click(f.toView(writer->sceneBoundingRect().center()));
    QVERIFY(writer->isSelected() && !writer->sceneTile());
    check("writer selected again");
    f.click(f.toView(f.emptySpot()));
    emit DovGUITheme::instance()->themeChanged();
    check("theme changed");
    const int style = DovSettingsMgr::getConnectionStyle();
    DovSettingsMgr::setConnectionStyle(style == 0 ? 1 : 0);
    check("connection style changed");
    DovSettingsMgr::setConnectionStyle(style);
    const DovObjectID added = f.builder.transformer("Renamer", "Renamer_2", {400, 400});
    check("node added");
    QVERIFY(f.item(added));
    delete doc->linkWithID(f.link1);
    delete doc->nodeWithID(f.reader);
    check("reader deleted");
    f.sd->operationStack->undoLast();
    check("deletion undone");
  }

  // Nodes of equal z on one spot stack in the order they were made, the
  // newest on top, whatever order a hash would give them.
  void overlappingNodesStackInTheOrderTheyWereMade()
  {
    QList<DovObjectID> made;
    CanvasFixture f([&made](Workspace& w) {
      for (int i = 0; i < 24; ++i) {
        made << w.builder.transformer("Renamer", QStringLiteral("Stacked_%1").arg(i), {QPointF(i * 4, 600)});
        w.sd->mainDocument()->nodeWithID(made.last())->setSize(QSizeF(160, 60), true);
      }
    });
    const QPointF spot = f.item(made.first())->sceneBoundingRect().topRight() + QPointF(-10, 30);
    QList<DovObjectID> fromTop;
    for (QGraphicsItem* hit : f.canvas->scene()->items(spot))
      if (QGraphicsItem* top = contentTopItem(hit); top && top->type() == DovTopLevelGraphicsItem::Type) {
        const DovObjectID id = static_cast<DovTopLevelGraphicsItem*>(top)->objectId();
        if (made.contains(id) && !fromTop.contains(id))
          fromTop << id;
      }
    QList<DovObjectID> newestFirst(made.crbegin(), made.crend());
    QCOMPARE(fromTop, newestFirst);
  }

  // The stacking order far-out paints walk is kept as tiles come and go and
  // nodes are raised, lowered, moved and deleted: after each change it holds
  // what the scene holds, in order.
  void stackingOrderFollowsEveryChange()
  {
    CanvasFixture f;
    auto* scene = qobject_cast<DovGraphicsScene*>(f.canvas->scene());
    QVERIFY(scene);
    f.zoomTo(kFarOut);
    QCOMPARE(stackingOrderFault(scene), QString());
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    const QPointF home = writer->pos();
    const qreal blockSide = DovGraphicsScene::kTileSize * DovSceneTileGroup::kBlockSquares;
    const std::vector<std::function<void()>> changes{
        // Into a square and a block of their own: a tile and a group come.
        [&] { writer->setPos(home + QPointF(3 * blockSide, 2 * blockSide)); },
        [&] { writer->setSelected(true); },
        [&] { writer->setSelected(false); },
        [&] { renamer->setZValue(renamer->zValue() + 1); },
        [&] { writer->setZValue(renamer->zValue()); },
        // Back home: the far tile empties and goes.
        [&] { writer->setPos(home); },
        [&] { renamer->setZValue(renamer->zValue() - 1); },
        [&] {
          DovMainDoc* doc = f.sd->mainDocument();
          delete doc->linkWithID(f.link1);
          delete doc->linkWithID(f.link2);
          delete doc->nodeWithID(f.renamer);
        },
    };
    for (size_t i = 0; i < changes.size(); ++i) {
      changes[i]();
      runEventLoopPass();
      f.picture();
      QVERIFY2(stackingOrderFault(scene).isEmpty(),
               qPrintable(QStringLiteral("change %1: %2").arg(i).arg(stackingOrderFault(scene))));
    }
  }

  // Raised while hovered and lowered again, a node stacks among the nodes
  // of its z value as before: the one over it stays over it.
  void hoverRaiseKeepsTheStackingOrder()
  {
    CanvasFixture f;
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    writer->setPos(renamer->pos() + QPointF(80, 0));
    f.zoomTo(f.oneToOneLevel());
    runEventLoopPass();
    const QRectF box = renamer->sceneBoundingRect();
    const QPointF overlap(box.left() + 120, box.top() + box.height() / 4);
    auto topAt = [&f](QPointF point) -> QGraphicsItem* {
      for (QGraphicsItem* item : f.canvas->scene()->items(point))
        if (QGraphicsItem* top = contentTopItem(item); top && top->type() == DovTopLevelGraphicsItem::Type)
          return top;
      return nullptr;
    };
    QGraphicsItem* upper = topAt(overlap);
    QVERIFY(upper == renamer || upper == writer);
    DovTopLevelGraphicsItem* lower = upper == renamer ? writer : renamer;
    // The pointer rests on the lower node's own part, then leaves for the
    // empty canvas.
    const QRectF lowerBox = lower->sceneBoundingRect();
    const QPointF ownPart = lower == renamer ? QPointF(lowerBox.left() + 20, overlap.y())
                                             : QPointF(lowerBox.right() - 20, overlap.y());
    QTest::mouseMove(f.viewport(), f.toView(ownPart));
    runEventLoopPass();
    QVERIFY(lower->isHovered());
    QCOMPARE(topAt(overlap), static_cast<QGraphicsItem*>(lower));
    QTest::mouseMove(f.viewport(), f.toView(f.emptySpot()));
    runEventLoopPass();
    QVERIFY(!lower->isHovered());
    QCOMPARE(topAt(overlap), upper);
  }
  // A tile measures its items only after one of them reported a change:
  // whatever changes below it (a move, a size, a connection stretched by
  // its end, handles and highlight made on selection, a delete), the
  // tile's bounds take it in at once, before the event loop runs, and
  // after the items were placed again.
  void tileBoundsFollowEveryChange_data()
  {
    QTest::addColumn<int>("change");
    QTest::newRow("a node moved past the others") << 0;
    QTest::newRow("a node made larger") << 1;
    QTest::newRow("a connection stretched by its moved end") << 2;
    QTest::newRow("a node selected") << 3;
    QTest::newRow("a node and its connections deleted") << 4;
  }
  void tileBoundsFollowEveryChange()
  {
    QFETCH(int, change);
    CanvasFixture f;
    f.zoomTo(f.oneToOneLevel());
    QGraphicsScene* scene = f.canvas->scene();
    QCOMPARE(tileMissingItems(scene), QString());
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    QVERIFY(renamer && writer && renamer->sceneTile());
    DovDoc* doc = f.sd->mainDocument();
    QPointF renamerSpot = renamer->sceneBoundingRect().center();
    switch (change) {
    case 0:
      renamer->setPos(renamer->pos() + QPointF(900, 700));
      break;
    case 1:
      doc->nodeWithID(f.renamer)->setSize(QSizeF(1400, 900), true);
      break;
    case 2:
      writer->setPos(writer->pos() + QPointF(1500, 1800));
      break;
    case 3:
      renamer->setSelected(true);
      break;
    case 4:
      delete doc->linkWithID(f.link1);
      delete doc->linkWithID(f.link2);
      delete doc->nodeWithID(f.renamer);
      break;
    }
    QCOMPARE(tileMissingItems(scene), QString());
    for (int pass = 0; pass < 3; ++pass)
      runEventLoopPass();
    QCOMPARE(tileMissingItems(scene), QString());
    auto hits = [scene](QPointF point, const QGraphicsItem* top) {
      for (QGraphicsItem* item : scene->items(point))
        if (contentTopItem(item) == top)
          return true;
      return false;
    };
    if (change == 4) {
      QVERIFY(!f.canvas->itemDelegate()->selectableItemForObject(f.renamer));
      QVERIFY(scene->items(renamerSpot).isEmpty() || !hits(renamerSpot, renamer));
      return;
    }
    renamerSpot = renamer->sceneBoundingRect().center();
    QVERIFY(hits(renamerSpot, renamer));
    QVERIFY(hits(writer->sceneBoundingRect().center(), writer));
    if (change == 2) {
      // The connection is hit along its new course, far from where it was.
      auto* line = dynamic_cast<DovLinkComponentGraphicsItem*>(f.selectable(f.link2));
      QVERIFY(line);
      const QList<QPointF> points = line->allPoints();
      QVERIFY(points.size() >= 2);
      const QPointF nearEnd = line->mapToScene(points.at(points.size() - 2));
      QVERIFY(hits(nearEnd, line->topLevelItem()));
    }
  }

  // A node far from the rest (in a square of its own) is drawn, hit and
  // selected with a click where it is; moved into another square it is
  // drawn and selected there, and its old place shows the empty canvas.
  void farNodeIsDrawnAndSelectedInItsOwnSquare()
  {
    DovObjectID far = 0;
    CanvasFixture f([&far](Workspace& w) {
      far = w.builder.transformer("Renamer", "Renamer_far", {40000, 30000});
      w.sd->mainDocument()->nodeWithID(far)->setSize(QSizeF(160, 60), true);
    });
    f.zoomTo(f.oneToOneLevel());
    DovTopLevelGraphicsItem* node = f.item(far);
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    QVERIFY(node && renamer && node->sceneTile() && renamer->sceneTile());
    QVERIFY(node->sceneTile() != renamer->sceneTile());
    const QRectF renamerBox = renamer->sceneBoundingRect();
    const QRgb nodeColour = f.pixelAt(f.picture(), renamerBox.topLeft() + QPointF(30, 15));
    // On the banner, left of its buttons.
    auto spotOf = [node] {
      const QRectF box = node->sceneBoundingRect();
      return box.topLeft() + QPointF(30, 15);
    };
    auto showAndSelect = [&f, node, nodeColour, &spotOf](QPointF emptyNearby) {
      f.view()->centerOn(node->sceneBoundingRect().center());
      runEventLoopPass();
      const QImage image = f.picture();
      QCOMPARE(f.pixelAt(image, spotOf()), nodeColour);
      QVERIFY(f.pixelAt(image, emptyNearby) != nodeColour);
      f.canvas->scene()->clearSelection();
      f.click(f.toView(spotOf()));
      runEventLoopPass();
      const QList<QGraphicsItem*> selected = f.canvas->scene()->selectedItems();
      QCOMPARE(selected.size(), 1);
      QCOMPARE(contentTopItem(selected.first()), static_cast<QGraphicsItem*>(node));
      // Lowered again into the squares, the pointer gone.
      f.canvas->scene()->clearSelection();
      QTest::mouseMove(f.viewport(), f.toView(emptyNearby));
      runEventLoopPass();
    };
    const QPointF oldSpot = spotOf();
    showAndSelect(oldSpot + QPointF(0, 300));
    DovSceneTile* oldTile = node->sceneTile();
    node->setPos(node->pos() + QPointF(DovGraphicsScene::kTileSize * 2, 0));
    for (int pass = 0; pass < 3; ++pass)
      runEventLoopPass();
    QVERIFY(node->sceneTile() && node->sceneTile() != oldTile);
    QCOMPARE(tileMissingItems(f.canvas->scene()), QString());
    showAndSelect(spotOf() + QPointF(0, 300));
    f.view()->centerOn(oldSpot);
    runEventLoopPass();
    QVERIFY(f.pixelAt(f.picture(), oldSpot) != nodeColour);
    for (QGraphicsItem* item : f.canvas->scene()->items(oldSpot))
      QVERIFY(contentTopItem(item) != node);
  }

  // The square tiles of one block of the scene stand in one group, and Qt
  // sees the groups at top level instead of the squares. A node moved out of
  // its block into the next is drawn and selected there, near and far out,
  // and nothing of it is left at its old place; every group's bounds take
  // in what lies below it throughout.
  void nodeMovedIntoTheNextBlockIsDrawnAndHitThere()
  {
    const qreal blockSide = DovGraphicsScene::kTileSize * DovSceneTileGroup::kBlockSquares;
    DovObjectID far = 0;
    CanvasFixture f([&far, blockSide](Workspace& w) {
      far = w.builder.transformer("Renamer", "Renamer_far", {blockSide - 900, 30000});
      w.sd->mainDocument()->nodeWithID(far)->setSize(QSizeF(160, 60), true);
    });
    QGraphicsScene* scene = f.canvas->scene();
    f.zoomTo(f.oneToOneLevel());
    DovTopLevelGraphicsItem* node = f.item(far);
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    QVERIFY(node && renamer && node->sceneTile() && renamer->sceneTile());
    DovSceneTileGroup* oldGroup = tileGroupOf(node->sceneTile());
    QVERIFY(oldGroup);
    for (QGraphicsItem* item : scene->items())
      if (!item->parentItem() && item->type() == DovSceneTile::Type)
        QVERIFY2(static_cast<DovSceneTile*>(item)->isWide(), "a square tile stands outside a group");
    const QRgb nodeColour = f.pixelAt(f.picture(), renamer->sceneBoundingRect().topLeft() + QPointF(30, 15));
    auto spotOf = [node] { return node->sceneBoundingRect().topLeft() + QPointF(30, 15); };
    const QPointF oldSpot = spotOf();
    // Out of its tile's reach, 900 units from the block's edge.
    node->setPos(node->pos() + QPointF(DovGraphicsScene::kTileSize / 2 + 1000, 0));
    for (int pass = 0; pass < 3; ++pass)
      runEventLoopPass();
    QVERIFY(node->sceneTile() && tileGroupOf(node->sceneTile()));
    QVERIFY(tileGroupOf(node->sceneTile()) != oldGroup);
    QCOMPARE(tileMissingItems(scene), QString());

    f.view()->centerOn(node->sceneBoundingRect().center());
    runEventLoopPass();
    QImage image = f.picture();
    QCOMPARE(f.pixelAt(image, spotOf()), nodeColour);
    const QRgb empty = f.pixelAt(image, spotOf() + QPointF(0, 300));
    QVERIFY(empty != nodeColour);
    // The pointer near its edge makes its resize handles.
    QVERIFY(node->hasResizeHandles() && !node->resizeItemMade());
    const QRectF box = node->sceneBoundingRect();
    QTest::mouseMove(f.viewport(), f.toView(QPointF(box.right() + 4, box.center().y())));
    QVERIFY(node->resizeItemMade());
    f.click(f.toView(spotOf()));
    runEventLoopPass();
    const QList<QGraphicsItem*> selected = scene->selectedItems();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(contentTopItem(selected.first()), static_cast<QGraphicsItem*>(node));
    scene->clearSelection();
    QTest::mouseMove(f.viewport(), f.toView(spotOf() + QPointF(0, 300)));
    runEventLoopPass();
    f.view()->centerOn(oldSpot);
    runEventLoopPass();
    QCOMPARE(f.pixelAt(f.picture(), oldSpot), empty);
    for (QGraphicsItem* item : scene->items(oldSpot))
      QVERIFY(contentTopItem(item) != node);

    // Far out the groups stand out of sight and the scene draws the plain
    // picture of the tiles itself.
    f.zoomTo(kFarOut);
    f.view()->centerOn((node->sceneBoundingRect().center() + oldSpot) / 2);
    runEventLoopPass();
    image = f.picture();
    QVERIFY(f.viewport()->rect().contains(f.toView(oldSpot)));
    QVERIFY(f.viewport()->rect().contains(f.toView(node->sceneBoundingRect().center())));
    QVERIFY2(f.pixelAt(image, node->sceneBoundingRect().center()) != empty,
             "the moved node is drawn far out");
    QCOMPARE(f.pixelAt(image, oldSpot), empty);
    QCOMPARE(tileMissingItems(scene), QString());
  }

  // Bookmarks, a square's size or larger than a square, stack in the order
  // they came, newest on top, however small and large ones alternate: a
  // large item made after a square does not join the large ones made
  // before that square.
  void smallAndLargeItemsStackInTheOrderTheyCame()
  {
    CanvasFixture f;
    DovModelBuilder& b = f.builder;
    DovDoc* doc = f.sd->mainDocument();
    auto node = [&](const QString& name, QPointF at) {
      const DovObjectID id = b.transformer("Renamer", name, at);
      doc->nodeWithID(id)->setSize(QSizeF(160, 60), true);
      return id;
    };
    const DovObjectID inFirst = node("Renamer_a", {100, 3000});
    const DovObjectID inSecond = node("Renamer_c", {DovGraphicsScene::kTileSize + 300, 3000});
    const QList<DovObjectID> corners1 = {node("Renamer_p", {0, 2800}), node("Renamer_q", {9000, 3400})};
    const QList<DovObjectID> corners2 = {node("Renamer_r", {-100, 2700}), node("Renamer_s", {9200, 3500})};
    runEventLoopPass();
    auto bookmark = [&](const QList<DovObjectID>& ids, const QString& title) {
      const DovObjectID id = b.bookmark(ids, false, title);
      runEventLoopPass();
      return id;
    };
    const DovObjectID small1 = bookmark({inFirst}, "Small 1");
    const DovObjectID large1 = bookmark(corners1, "Large 1");
    const DovObjectID small2 = bookmark({inSecond}, "Small 2");
    const DovObjectID large2 = bookmark(corners2, "Large 2");
    for (DovObjectID id : {small1, large1, small2, large2})
      QVERIFY(f.item(id) && f.item(id)->sceneTile());
    // What the case is about: large bookmarks apart from the squares, at
    // the z value of the bookmarks' squares.
    QVERIFY(f.item(large1)->sceneTile()->isWide() && !f.item(small2)->sceneTile()->isWide());
    QCOMPARE(f.item(small2)->sceneTile()->zValue(), f.item(large1)->sceneTile()->zValue());
    QVERIFY(f.item(small1)->sceneTile() != f.item(small2)->sceneTile());
    auto fromTop = [&f](QPointF point) {
      QList<DovObjectID> ids;
      for (QGraphicsItem* hit : f.canvas->scene()->items(point))
        if (QGraphicsItem* top = contentTopItem(hit); top && top->type() == DovTopLevelGraphicsItem::Type) {
          const DovObjectID id = static_cast<DovTopLevelGraphicsItem*>(top)->objectId();
          if (!ids.contains(id))
            ids << id;
        }
      return ids;
    };
    // Inside each small bookmark, below its node.
    auto beside = [&f](DovObjectID bookmarkId, DovObjectID nodeId) {
      const QRectF area = f.item(bookmarkId)->sceneBoundingRect();
      return QPointF(f.item(nodeId)->sceneBoundingRect().center().x(), area.bottom() - 3);
    };
    QCOMPARE(fromTop(beside(small1, inFirst)), (QList<DovObjectID>{large2, large1, small1}));
    QCOMPARE(fromTop(beside(small2, inSecond)), (QList<DovObjectID>{large2, small2, large1}));
  }

  // An item larger than a square (a node grown, a connection stretched by
  // its end) is drawn, hit and selected at its far end, far out too; made
  // small again it is drawn and hit where it now is.
  void itemsLargerThanASquareAreDrawnAndHit_data()
  {
    QTest::addColumn<bool>("node");
    QTest::newRow("a node grown") << true;
    QTest::newRow("a connection stretched") << false;
  }
  void itemsLargerThanASquareAreDrawnAndHit()
  {
    QFETCH(bool, node);
    CanvasFixture f;
    f.zoomTo(f.oneToOneLevel());
    QGraphicsScene* scene = f.canvas->scene();
    DovDoc* doc = f.sd->mainDocument();
    DovTopLevelGraphicsItem* renamer = f.item(f.renamer);
    DovTopLevelGraphicsItem* writer = f.item(f.writer);
    QVERIFY(renamer && writer);
    auto* line = dynamic_cast<DovLinkComponentGraphicsItem*>(f.selectable(f.link2));
    QVERIFY(line);
    DovTopLevelGraphicsItem* large = node ? renamer : line->topLevelItem();
    const QPointF writerPlace = writer->pos();
    if (node)
      doc->nodeWithID(f.renamer)->setSize(QSizeF(DovGraphicsScene::kTileSize * 1.5, 300), true);
    else
      writer->setPos(writerPlace + QPointF(DovGraphicsScene::kTileSize * 2, 0));
    for (int pass = 0; pass < 3; ++pass)
      runEventLoopPass();
    QVERIFY(large->sceneTile() && large->sceneTile()->isWide());
    QCOMPARE(tileMissingItems(scene), QString());
    QCOMPARE(contentBoundingRect(scene), contentRectItemByItem(scene));
    // On the grown node's banner at its right end, or on the connection
    // three quarters of the way to its far end.
    auto farSpot = [&] {
      if (node) {
        const QRectF box = renamer->sceneBoundingRect();
        return QPointF(box.right() - 60, box.top() + 15);
      }
      const QList<QPointF> points = line->allPoints();
      return line->mapToScene((points.at(1) + 3 * points.at(points.size() - 2)) / 4);
    };
    auto hits = [scene](QPointF point, const QGraphicsItem* top) {
      for (QGraphicsItem* item : scene->items(point))
        if (contentTopItem(item) == top)
          return true;
      return false;
    };
    auto drawnFarOut = [&f, &farSpot] {
      f.canvas->setZoomLevel(true, kFarOut);
      f.view()->centerOn(farSpot());
      runEventLoopPass();
      const QImage image = f.picture();
      return f.pixelAt(image, farSpot()) != f.pixelAt(image, farSpot() + QPointF(0, 2000));
    };
    QVERIFY(hits(farSpot(), large));
    f.view()->centerOn(farSpot());
    runEventLoopPass();
    scene->clearSelection();
    f.click(f.toView(farSpot()));
    runEventLoopPass();
    // The connection from the reader runs along the same course.
    const QSet<DovObjectID> selected = f.selectedIds();
    QVERIFY(node ? selected == QSet<DovObjectID>{f.renamer}
                 : selected == QSet<DovObjectID>{f.link2} || selected == QSet<DovObjectID>{f.across});
    scene->clearSelection();
    QTest::mouseMove(f.viewport(), f.toView(farSpot() + QPointF(0, 500)));
    runEventLoopPass();
    QVERIFY2(drawnFarOut(), "drawn far out at its far end");

    if (node)
      doc->nodeWithID(f.renamer)->setSize(QSizeF(160, 60), true);
    else
      writer->setPos(writerPlace);
    for (int pass = 0; pass < 3; ++pass)
      runEventLoopPass();
    QCOMPARE(tileMissingItems(scene), QString());
    QVERIFY(hits(farSpot(), large));
    QVERIFY2(drawnFarOut(), "drawn far out in its square");
  }
};

QTEST_MAIN(TestCanvasLowDetail)
#include "tst_canvaslowdetail.moc"
