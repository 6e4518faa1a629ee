// Ports and connections on a real scene: two or three transformer nodes with
// one port each and a connection between them, built by the real top-level
// items and component managers over a fake item delegate, driven through a
// graphics view with mouse events.

#include "fakeitemdelegate.h"

#include "dovbreakpointitem.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovportcanvasitem.h"
#include "dovterminatedportitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <qvexext/qvexthemesettings.h>
#include <seams/folders.h>
#include <seams/seamstest.h>
#include <vexuicore/dovsettingsmgr.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QSaveFile>
#include <QtTest>

namespace {

constexpr DovObjectID kNodeA = 1;
constexpr DovObjectID kNodeB = 2;
constexpr DovObjectID kLink = 3;
constexpr DovObjectID kNodeC = 4;
// A port id has 1 in its upper 32 bits and its node's id in the lower ones, so node 1 gives
// 0x100000001. The 1ull matters: shifting a 32-bit 1 by 32 is undefined.
constexpr DovObjectID kOutA = (1ull << 32) | kNodeA;
constexpr DovObjectID kInB = (1ull << 32) | kNodeB;
constexpr DovObjectID kInC = (1ull << 32) | kNodeC;

// Serves both as the folder name under themes/ and as the name handed to the theme settings, so
// the two cannot drift apart.
const char* const kThemeName = "LinksTest";

// The data replaces the target at commit(), so a failed write leaves no half-written file. A
// failed check here returns from this helper alone: the test is marked as failed, but the caller
// runs on.
void writeFile(const QString& path, const QByteArray& data)
{
  QSaveFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(data);
  QVERIFY(file.commit());
}

// A theme whose port picture is 20 by 16 and whose node picture is 16 high,
// so a port's rectangle is known: (-20, -8, 20, 16) for an input port.
void writeTheme()
{
  QString install = platform::seams::Folders::installFolder();
  if (!install.endsWith(QLatin1Char('/')))
    install += QLatin1Char('/');
  const QString folder = install + QStringLiteral("themes/") + QLatin1String(kThemeName) + QLatin1Char('/');
  // Creates the theme folder on the way to its images folder, and succeeds if both exist already
  // from an earlier test.
  QVERIFY(QDir().mkpath(folder + QStringLiteral("images")));
  // The tests rely on these two numbers: portsSitOnTheNodeEdges repeats the overlap of 10, and
  // portRectangle expects the attach point 10 beyond the node's outline.
  writeFile(folder + QStringLiteral("theme.ini"), "[Port]\nOverlap=10\nLinkAttachPointShift=10\n");
  writeFile(folder + QStringLiteral("images/port.svg"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"16\" viewBox=\"0 0 20 16\">"
            "<rect id=\"in\" x=\"0\" y=\"0\" width=\"20\" height=\"16\" fill=\"#3060c0\"/>"
            "<rect id=\"out\" x=\"0\" y=\"0\" width=\"20\" height=\"16\" fill=\"#30c060\"/></svg>");
  writeFile(folder + QStringLiteral("images/nodeglyph.svg"),
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"16\" viewBox=\"0 0 40 16\">"
            "<rect x=\"0\" y=\"0\" width=\"40\" height=\"16\" fill=\"#808080\"/></svg>");
  // Chosen last, when the files the name leads to have been written.
  QVEXThemeSettings::instance()->setThemeName(QLatin1String(kThemeName));
}

// An enabled transformer of 120 by 60 that uses the glyph picture writeTheme provides. The tests
// take its position as a rough start and move the node with placeAttach where the exact place
// matters.
DovCanvasObjectInfo nodeRecord(DovObjectID id, const QPointF& documentPos)
{
  DovCanvasObjectInfo info;
  info.setObjectId(id);
  info.setObjectType(DovObjProps::Transformer);
  info.setPosition(documentPos);
  info.setSize(QSizeF(120, 60));
  info.setTitle(QStringLiteral("Node %1").arg(id));
  info.setImageName(QStringLiteral("nodeglyph"));
  info.setProperty(DovObjProps::PropEnabled, true);
  return info;
}

DovCanvasObjectInfo portRecord(DovObjectID id, DovObjectID node, int portType)
{
  DovCanvasObjectInfo info;
  info.setObjectId(id);
  info.setOwnerId(node);
  info.setObjectType(DovObjProps::FeaturePort);
  info.setImageName(QStringLiteral("port"));
  // These values are the element ids inside the port.svg that writeTheme writes; renaming one
  // means renaming the other.
  info.setProperty(DovObjProps::PropPortImage, portType == DovObjProps::InputPort ? "in" : "out");
  info.setProperty(DovObjProps::PropPortType, portType);
  info.setProperty(DovObjProps::PropEnabled, true);
  return info;
}

// The two ends are stored as port ids, not node ids. That is also how the fake delegate finds the
// end items when it checks whether one of them is selected.
DovCanvasObjectInfo linkRecord(DovObjectID id, DovObjectID from, DovObjectID to,
                               int kind = DovObjProps::FeatureLink)
{
  DovCanvasObjectInfo info;
  info.setObjectId(id);
  info.setObjectType(kind);
  info.setProperty(DovObjProps::PropFromPort, from);
  info.setProperty(DovObjProps::PropToPort, to);
  info.setProperty(DovObjProps::PropEnabled, true);
  return info;
}

// Flattens a path into its raw elements. A cubic curve adds three of them, two control points and
// its end, so a single curved segment gives four points where a straight one gives two.
QList<QPointF> elementPoints(const QPainterPath& path)
{
  QList<QPointF> points;
  for (int i = 0; i < path.elementCount(); ++i)
    points << QPointF(path.elementAt(i));
  return points;
}

// Compares in order, with a tolerance of 1e-6 on the distance of each pair, because the points
// have been through coordinate mappings and additions that can leave rounding errors.
bool samePoints(const QList<QPointF>& a, const QList<QPointF>& b)
{
  if (a.size() != b.size())
    return false;
  for (int i = 0; i < a.size(); ++i) {
    if (QLineF(a.at(i), b.at(i)).length() > 1e-6)
      return false;
  }
  return true;
}

QString describe(const QList<QPointF>& points)
{
  QStringList parts;
  for (const QPointF& p : points)
    parts << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
  return parts.join(QLatin1Char(' '));
}

} // namespace

// Each test, and each data row, runs between its own init() and cleanup(), so it starts with a new
// scene, view and delegate. A test sets special records first, then calls buildScene(), puts the
// attach points at round coordinates and sends mouse events; the delegate's lists then tell what
// the items asked for.
class CanvasLinksTest : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase();
  void init();
  void cleanup();

  void portRectangle();
  void portsSitOnTheNodeEdges();
  void breakpointGlyph();
  void portHitTest_data();
  void portHitTest();
  void linkPath_data();
  void linkPath();
  void pointQueries_data();
  void pointQueries();
  void moveVerticesReportsAll();
  void linkFollowsMovedNode();
  void busyPortKeepsOneStemPerConnection();
  void vertexDragReportsEachMove();
  void smallJitterMovesNothing();
  void endDroppedOverPortAsksForReconnection();
  void endDragLooksUpTargetInSceneCoordinates();
  void endDroppedOverNothingGoesBack();
  void doubleClickInsertsVertex();
  void portDragConnectsToTargetPort();
  void quickConnectByClickingPorts();
  void quickConnectOffNeverSelectsPort();
  void hiddenLinkCollapsedLook();
  void plainConnectionIsDrawn_data();
  void plainConnectionIsDrawn();
  void hiddenAttributeLinkNeverPainted();
  void hairlineConnectionSameOnEveryDevice_data();
  void hairlineConnectionSameOnEveryDevice();
  void missingRecordsAreHarmless();
  void penWidthNames_data();
  void penWidthNames();
  void colourToString_data();
  void colourToString();

private:
  DovTopLevelGraphicsItem* addTopLevel(DovObjectID id);
  void buildScene(bool withNodeC = false);
  // Null if no port item is registered under the id.
  DovPortCanvasItem* port(DovObjectID id) const;
  DovLinkComponentGraphicsItem* link() const;
  QPointF attachInScene(DovObjectID portId) const;
  // Moves the node so that its port's attach point lands on the scene point.
  void placeAttach(DovTopLevelGraphicsItem* node, DovObjectID portId, const QPointF& scenePoint);
  // Takes scene points and stores them in the record with y negated.
  void setVertices(const QList<QPointF>& sceneVertices);
  void refreshLink();
  QImage renderScene(const QRectF& source);

  void mouse(QEvent::Type type, const QPointF& scenePoint, Qt::MouseButton button, Qt::MouseButtons buttons);
  void hoverTo(const QPointF& p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
  void press(const QPointF& p) { mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
  void dragTo(const QPointF& p) { mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
  // The button set of a release is empty, since it describes the state after the button went up,
  // while the button itself is still named.
  void release(const QPointF& p) { mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }

  // Owned by the test and deleted in cleanup(), after the scene.
  FakeItemDelegate* m_delegate = nullptr;
  QGraphicsScene* m_scene = nullptr;
  QGraphicsView* m_view = nullptr;
  // These top-level items belong to the scene, which deletes them; m_nodeC stays null unless
  // buildScene(true) was called.
  DovTopLevelGraphicsItem* m_nodeA = nullptr;
  DovTopLevelGraphicsItem* m_nodeB = nullptr;
  DovTopLevelGraphicsItem* m_nodeC = nullptr;
  DovTopLevelGraphicsItem* m_link = nullptr;
};

// Runs once ahead of the first init(), so the types are registered before any item is built.
void CanvasLinksTest::initTestCase() { DovObjProps::registerMetaTypes(); }

void CanvasLinksTest::init()
{
  VEX_SEAMS_INIT();
  writeTheme();
  // Both settings are static and outlive a test: linkPath switches the style and
  // quickConnectOffNeverSelectsPort turns quick connect off. Setting them here keeps the result of
  // a test independent of those run before it.
  DovSettingsMgr::setConnectionStyle(0);
  DovSettingsMgr::setQuickConnect(true);
  m_delegate = new FakeItemDelegate;
  m_scene = new QGraphicsScene;
  // A fixed scene rectangle keeps the view from scrolling when items move. The view is not scaled,
  // so one scene unit is one pixel and the whole-numbered points of the tests survive the rounding
  // in mouse().
  m_scene->setSceneRect(-400, -400, 1400, 1000);
  m_delegate->scene = m_scene;
  m_view = new QGraphicsView(m_scene);
  m_view->resize(1400, 1000);
  m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_view->show();
  // The viewport gets its final geometry with the window, and mouse() maps scene points through
  // that geometry.
  QVERIFY(QTest::qWaitForWindowExposed(m_view));
}

void CanvasLinksTest::cleanup()
{
  // The view goes first, as it shows the scene without owning it.
  delete m_view;
  m_view = nullptr;
  // Items unregister from the delegate as they go, so it outlives the scene.
  delete m_scene;
  m_scene = nullptr;
  delete m_delegate;
  m_delegate = nullptr;
  // The scene has deleted these items; clearing the pointers keeps the next test from reaching a
  // dead one.
  m_nodeA = m_nodeB = m_nodeC = m_link = nullptr;
  VEX_SEAMS_CHECK();
}

// The item is built from the delegate's records at this point, so the record and the children list
// of the id must be in place before the call.
DovTopLevelGraphicsItem* CanvasLinksTest::addTopLevel(DovObjectID id)
{
  auto* item = new DovTopLevelGraphicsItem(m_delegate, id);
  item->objectModified(DovObjProps::ModBuildAll);
  m_scene->addItem(item);
  return item;
}

// Fills in all records first, then creates the items, nodes before the connection so that the
// ports it joins are registered by then. Node C has a port but no connection of its own, which
// makes it a free target for the drag tests.
void CanvasLinksTest::buildScene(bool withNodeC)
{
  m_delegate->setRecord(kNodeA, nodeRecord(kNodeA, QPointF(0, 0)));
  m_delegate->setRecord(kOutA, portRecord(kOutA, kNodeA, DovObjProps::OutputPort));
  m_delegate->children.insert(kNodeA, {kOutA});
  m_delegate->setRecord(kNodeB, nodeRecord(kNodeB, QPointF(400, -200)));
  m_delegate->setRecord(kInB, portRecord(kInB, kNodeB, DovObjProps::InputPort));
  m_delegate->children.insert(kNodeB, {kInB});
  if (withNodeC) {
    m_delegate->setRecord(kNodeC, nodeRecord(kNodeC, QPointF(400, 100)));
    m_delegate->setRecord(kInC, portRecord(kInC, kNodeC, DovObjProps::InputPort));
    m_delegate->children.insert(kNodeC, {kInC});
  }
  // A record the test has set beforehand is kept. The tests for hidden, styled and hairline
  // connections depend on this to have their own connection built from the start.
  if (!m_delegate->hasRecord(kLink))
    m_delegate->setRecord(kLink, linkRecord(kLink, kOutA, kInB));

  m_nodeA = addTopLevel(kNodeA);
  m_nodeB = addTopLevel(kNodeB);
  if (withNodeC)
    m_nodeC = addTopLevel(kNodeC);
  m_link = addTopLevel(kLink);
  QVERIFY(port(kOutA));
  QVERIFY(port(kInB));
  QVERIFY(link());
  // Drops whatever was reported while building, so that a test counts its own changes alone.
  m_delegate->updates.clear();
}

DovPortCanvasItem* CanvasLinksTest::port(DovObjectID id) const
{
  return qobject_cast<DovPortCanvasItem*>(m_delegate->items.value(id));
}

// The item registered under the connection's id is the component that draws the line, not the
// top-level item m_link. Queries go to this one, while moves and change notices go to m_link.
DovLinkComponentGraphicsItem* CanvasLinksTest::link() const
{
  return qobject_cast<DovLinkComponentGraphicsItem*>(m_delegate->items.value(kLink));
}

// The port must be registered, as the pointer is not checked.
QPointF CanvasLinksTest::attachInScene(DovObjectID portId) const
{
  DovPortCanvasItem* p = port(portId);
  return p->mapToScene(p->attachPoint());
}

void CanvasLinksTest::placeAttach(DovTopLevelGraphicsItem* node, DovObjectID portId,
                                  const QPointF& scenePoint)
{
  // The port moves along with its node, so shifting the node by the remaining difference is
  // enough. With the attach point at (150, 20) and (400, 0) wanted, the node moves by (250, -20).
  node->setPos(node->pos() + scenePoint - attachInScene(portId));
}

// The document's y axis runs against the scene's: a scene vertex (200, 100) is stored as (200,
// -100). The vertices replace the earlier ones, and an empty list removes them.
void CanvasLinksTest::setVertices(const QList<QPointF>& sceneVertices)
{
  QList<QPointF> documentVertices;
  for (const QPointF& p : sceneVertices)
    documentVertices << QPointF(p.x(), -p.y());
  m_delegate->record(kLink).setProperty(DovObjProps::PropVertices, QVariant::fromValue(documentVertices));
  refreshLink();
}

// Editing a record does not notify the items. Telling the top-level item brings its line component
// up to date as well.
void CanvasLinksTest::refreshLink() { m_link->objectModified(DovObjProps::ModGeneral); }

// Draws the source rectangle at one pixel per unit, so pixel (x, y) shows the scene point
// source.topLeft() + (x, y). For the source (150, -10, 100, 20) the scene's y = 0 is row 10.
QImage CanvasLinksTest::renderScene(const QRectF& source)
{
  QImage image(source.size().toSize(), QImage::Format_ARGB32);
  // A new image holds undefined pixels. White is what the drawing tests take for "nothing painted
  // here".
  image.fill(Qt::white);
  QPainter painter(&image);
  m_scene->render(&painter, QRectF(QPointF(0, 0), source.size()), source);
  painter.end();
  return image;
}

// The event is handled in full before this returns, so a test can check the result on the next
// line. It goes to the viewport, since that is the widget through which a graphics view receives
// its mouse input.
void CanvasLinksTest::mouse(QEvent::Type type, const QPointF& scenePoint, Qt::MouseButton button,
                            Qt::MouseButtons buttons)
{
  QWidget* viewport = m_view->viewport();
  // Rounds to whole pixels, so the scene point an item sees can differ from a fractional one
  // passed in.
  const QPoint local = m_view->mapFromScene(scenePoint);
  QMouseEvent event(type, QPointF(local), QPointF(viewport->mapToGlobal(local)), button, buttons,
                    Qt::NoModifier);
  QApplication::sendEvent(viewport, &event);
}

// ---------------------------------------------------------------------------
// Ports

void CanvasLinksTest::portRectangle()
{
  buildScene();
  // Picture 20 wide, glyph 16 high: an input port extends to its left, an
  // output port to its right.
  QCOMPARE(port(kInB)->portRect(), QRectF(-20, -8, 20, 16));
  QCOMPARE(port(kOutA)->portRect(), QRectF(0, -8, 20, 16));
  QCOMPARE(port(kInB)->property("inputPort").toBool(), true);
  QCOMPARE(port(kOutA)->property("inputPort").toBool(), false);

  // The attach point lies the theme's shift beyond the node's outline,
  // level with the picture's middle.
  DovPortCanvasItem* out = port(kOutA);
  // Both extents are brought into the port's coordinates, because attachPoint() is given in them.
  const QRectF nodeBounds = out->mapRectFromItem(m_nodeA, m_nodeA->boundingRect());
  QGraphicsItem* outline = m_nodeA->highlightItem();
  // A node without an outline item, or with an empty one, is measured by its own bounding
  // rectangle instead.
  const QRectF extent = outline && !outline->boundingRect().isEmpty()
                            ? out->mapRectFromItem(outline, outline->boundingRect())
                            : nodeBounds;
  QCOMPARE(out->attachPoint(), QPointF(extent.right() + 10, 0));

  // A port whose rejected features end the run shows the stop symbol just
  // outside its attach point; it goes away with the setting.
  QVERIFY(!out->terminatedSymbol());
  m_delegate->record(kOutA).setProperty(DovObjProps::PropStateImage, QStringLiteral("terminated"));
  out->objectModified(DovObjProps::ModGeneral);
  DovTerminatedPortItem* symbol = out->terminatedSymbol();
  QVERIFY(symbol && symbol->isVisible());
  // The symbol is a child of the port, so the port's attach point is mapped into the symbol's
  // coordinates before comparing.
  const QPointF attach = symbol->mapFromParent(out->attachPoint());
  // A square of 15 that starts 5 beyond the attach point and is centred on its height: an attach
  // point of (30, 0) gives (35, -7.5, 15, 15), and the stem ends in the middle at (42.5, 0).
  QCOMPARE(symbol->symbolRect(), QRectF(attach.x() + 5, attach.y() - 7.5, 15, 15));
  QCOMPARE(symbol->stem().p2(), symbol->symbolRect().center());
  m_delegate->record(kOutA).setProperty(DovObjProps::PropStateImage, QString());
  out->objectModified(DovObjProps::ModGeneral);
  // The symbol is hidden rather than deleted, which is why the earlier pointer may still be asked.
  QVERIFY(!symbol->isVisible());
}

// A port hangs the theme's overlap inside its node's edge and any rest of
// its picture outside: input ports on the left edge, output ports on the
// right one, level with the node's middle.
void CanvasLinksTest::portsSitOnTheNodeEdges()
{
  buildScene();
  const double overlap = 10; // "Port/Overlap" of the test theme
  for (DovObjectID id : {kInB, kOutA}) {
    DovPortCanvasItem* p = port(id);
    DovGraphicsItem* banner = p->topLevelItem()->mainComponent();
    QVERIFY(banner);
    // Node and port are compared in scene coordinates, as each has a coordinate system of its own.
    const QRectF node = banner->mapRectToScene(banner->boundingRect());
    QVERIFY(node.width() > 0);
    const QRectF glyph = p->mapRectToScene(p->portRect());
    if (id == kInB) {
      // With a picture 20 wide and an overlap of 10, the input port runs from 10 outside the
      // node's left edge to 10 inside it. The output port mirrors this on the right.
      QCOMPARE(glyph.right(), node.left() + overlap);
      QVERIFY(glyph.left() < node.left());
    } else {
      QCOMPARE(glyph.left(), node.right() - overlap);
      QVERIFY(glyph.right() > node.right());
    }
    QCOMPARE(glyph.center().y(), node.center().y());
  }
}

// The glyph is an octagon centred on its position, never smaller than the
// theme's minimum, as wide as the label it covers when that is wider, and
// ringed in the canvas colour so that it stands out from the line.
void CanvasLinksTest::breakpointGlyph()
{
  DovGUITheme* theme = DovGUITheme::instance();
  const double minimum = theme->breakpointMinimumSize();
  // The glyph is made without a scene and painted by a direct call, so the test covers its shape
  // and colours alone.
  DovBreakpointItem glyph(0x10000 | 7, nullptr);
  // A label narrower than the minimum does not shrink the glyph; one twice as wide as the minimum
  // doubles it in both directions.
  glyph.fitToWidth(10);
  QCOMPARE(glyph.boundingRect(), QRectF(-minimum / 2, -minimum / 2, minimum, minimum));
  glyph.fitToWidth(2 * minimum);
  QCOMPARE(glyph.boundingRect(), QRectF(-minimum, -minimum, 2 * minimum, 2 * minimum));

  // Leaves a margin of 2 pixels around the widened glyph. With a minimum of 10 the image is 24
  // wide and the glyph covers 2 to 22.
  const int side = int(2 * minimum) + 4;
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.translate(side / 2.0, side / 2.0);
  glyph.paint(&painter, nullptr, nullptr);
  painter.end();
  // Three samples tell the parts apart: the centre has the fill colour, a point just inside the
  // top edge lies on the ring, and the corner of the bounding rectangle stays transparent because
  // the octagon cuts it off.
  QCOMPARE(image.pixelColor(side / 2, side / 2).rgb(), theme->breakpointFillColor(nullptr, false).rgb());
  QCOMPARE(image.pixelColor(side / 2, 3).rgb(), theme->canvasColor().rgb());
  QCOMPARE(image.pixelColor(2, 2).alpha(), 0);
}

void CanvasLinksTest::portHitTest_data()
{
  // Rows name a place instead of giving coordinates, since the port's position is known only after
  // the scene is built; portHitTest turns the name into a point.
  QTest::addColumn<QString>("where");
  QTest::addColumn<bool>("portHit");
  QTest::addColumn<bool>("stemHit");

  QTest::newRow("centre") << "centre" << true << false;
  QTest::newRow("inside, near the top-left corner") << "topLeftInside" << true << false;
  QTest::newRow("just above") << "above" << false << false;
  QTest::newRow("just below") << "below" << false << false;
  QTest::newRow("on the stem, outside the port") << "stem" << false << true;
  QTest::newRow("attach point") << "attach" << false << false;
  QTest::newRow("beside the stem") << "besideStem" << false << false;
}

void CanvasLinksTest::portHitTest()
{
  QFETCH(QString, where);
  QFETCH(bool, portHit);
  QFETCH(bool, stemHit);
  buildScene();
  DovPortCanvasItem* in = port(kInB);
  // Each connection has its own stem line on the port, so it is looked up by connection.
  QGraphicsLineItem* stem = in->stemFor(link());
  QVERIFY(stem);
  const QRectF rect = in->sceneBoundingRect();
  const QPointF attach = attachInScene(kInB);
  // The attach point of an input port lies left of the port.
  QVERIFY(attach.x() < rect.left());

  // The points are taken relative to the port's real rectangle. The one for "attach" lies one unit
  // further left than the attach point, just past the end of the stem, where neither port nor stem
  // may answer.
  QPointF point;
  if (where == "centre")
    point = rect.center();
  else if (where == "topLeftInside")
    point = rect.topLeft() + QPointF(1, 1);
  else if (where == "above")
    point = QPointF(rect.center().x(), rect.top() - 2);
  else if (where == "below")
    point = QPointF(rect.center().x(), rect.bottom() + 2);
  else if (where == "stem")
    point = QPointF((attach.x() + rect.left()) / 2, rect.center().y());
  else if (where == "attach")
    point = attach - QPointF(1, 0);
  else if (where == "besideStem")
    point = QPointF((attach.x() + rect.left()) / 2, rect.center().y() - 10);

  // items() returns everything under the point, so a hit on the port and a hit on its stem are
  // checked independently of each other.
  const QList<QGraphicsItem*> hits = m_scene->items(point);
  QCOMPARE(hits.contains(in), portHit);
  QCOMPARE(hits.contains(stem), stemHit);
}

// ---------------------------------------------------------------------------
// Connection geometry

void CanvasLinksTest::linkPath_data()
{
  // The style goes to setConnectionStyle(): in these rows 0 is straight, 1 curved and 2
  // orthogonal. The expected points are raw path elements, so curved rows list control points too.
  QTest::addColumn<int>("style");
  QTest::addColumn<QPointF>("from");
  QTest::addColumn<QPointF>("to");
  QTest::addColumn<QList<QPointF>>("vertices");
  QTest::addColumn<QList<QPointF>>("expected");

  using P = QList<QPointF>;
  QTest::newRow("straight") << 0 << QPointF(0, 0) << QPointF(200, 100) << P{} << P{{0, 0}, {200, 100}};
  QTest::newRow("straight through a vertex")
      << 0 << QPointF(0, 0) << QPointF(200, 100) << P{{100, -50}} << P{{0, 0}, {100, -50}, {200, 100}};
  // Control points 0.8 dx away when dx > 50, else 40; tangents horizontal.
  QTest::newRow("curved") << 1 << QPointF(0, 0) << QPointF(200, 100) << P{}
                          << P{{0, 0}, {160, 0}, {40, 100}, {200, 100}};
  // dx is 30, so the fixed 40 applies: the control points are at 0 + 40 = 40 and 30 - 40 = -10,
  // past the opposite ends.
  QTest::newRow("curved, short") << 1 << QPointF(0, 0) << QPointF(30, 40) << P{}
                                 << P{{0, 0}, {40, 0}, {-10, 40}, {30, 40}};
  // The distance is taken without its sign: 0.8 * 200 = 160. The line still leaves to the right,
  // at 200 + 160 = 360, and arrives from the left, at 0 - 160 = -160, which makes the loop.
  QTest::newRow("curved, backwards loops")
      << 1 << QPointF(200, 0) << QPointF(0, 60) << P{} << P{{200, 0}, {360, 0}, {-160, 60}, {0, 60}};
  // Going forwards the vertical part lies halfway across, at x = 200 / 2 = 100.
  QTest::newRow("orthogonal, forwards")
      << 2 << QPointF(0, 0) << QPointF(200, 100) << P{} << P{{0, 0}, {100, 0}, {100, 100}, {200, 100}};
  // Going backwards the horizontal part lies halfway down, at y = 80 / 2 = 40, and the line starts
  // and ends vertically.
  QTest::newRow("orthogonal, backwards")
      << 2 << QPointF(0, 0) << QPointF(-100, 80) << P{} << P{{0, 0}, {0, 40}, {-100, 40}, {-100, 80}};
  // The second segment comes in moving right and stays level. Lines to the
  // point the path already is at leave no element.
  QTest::newRow("orthogonal through a vertex")
      << 2 << QPointF(0, 0) << QPointF(200, 100) << P{{50, 100}}
      << P{{0, 0}, {25, 0}, {25, 100}, {50, 100}, {125, 100}, {200, 100}};
  // An L-shaped route ends in a zero-length line, so the next segment is
  // routed as if coming upwards: vertical first.
  QTest::newRow("orthogonal after an L") << 2 << QPointF(0, 0) << QPointF(300, -100) << P{{0, 100}, {100, 50}}
                                         << P{{0, 0}, {0, 100}, {0, 50}, {100, 50}, {100, -100}, {300, -100}};
}

void CanvasLinksTest::linkPath()
{
  QFETCH(int, style);
  QFETCH(QPointF, from);
  QFETCH(QPointF, to);
  QFETCH(QList<QPointF>, vertices);
  QFETCH(QList<QPointF>, expected);

  buildScene();
  // The style changes after the scene is built; setVertices() below refreshes the connection, so
  // the path read at the end reflects the style, both ends and the vertices together.
  DovSettingsMgr::setConnectionStyle(style);
  placeAttach(m_nodeA, kOutA, from);
  placeAttach(m_nodeB, kInB, to);
  setVertices(vertices);

  DovLinkComponentGraphicsItem* line = link();
  // The connection item sits at the scene's origin here, so its own coordinates can be compared
  // with scene points directly.
  QVERIFY(samePoints({line->fromPoint(), line->toPoint()}, {from, to}));
  const QList<QPointF> actual = elementPoints(line->linePath(line->penWidth()));
  QVERIFY2(samePoints(actual, expected), qPrintable(describe(actual)));
  // The two ends count along with the vertices.
  QCOMPARE(line->numVisiblePoints(), vertices.size() + 2);
}

void CanvasLinksTest::pointQueries_data()
{
  // In the nearest column -1 is the from end, 0 the only vertex and 1 the to end. In the segment
  // column 0 and 1 number the two lines, and -1 means the point is on neither.
  QTest::addColumn<QPointF>("point");
  QTest::addColumn<int>("nearest");
  QTest::addColumn<int>("segment");

  // From (0, 0) through the vertex (200, 100) to (400, 0).
  QTest::newRow("near the from end") << QPointF(10, 2) << -1 << 0;
  // By symmetry this point is equally near both segments; the first one is reported.
  QTest::newRow("near the vertex") << QPointF(200, 90) << 0 << 0;
  QTest::newRow("on the second segment") << QPointF(300, 50) << 1 << 1;
  QTest::newRow("near the to end") << QPointF(390, 0) << 1 << 1;
  // Each end is about 539 away and the vertex 600, so the two ends tie and the later index is
  // returned.
  QTest::newRow("as far from both ends: the later wins") << QPointF(200, -500) << 1 << -1;
  // About 101 from the from end against 123 from the vertex. Together with the next row this pins
  // the change of the nearest point to the middle of the segment.
  QTest::newRow("on the first segment, nearer the from end") << QPointF(90, 45) << -1 << 0;
  // Both distances are about 112, and again the later point wins, here the vertex.
  QTest::newRow("as far from the from end as from the vertex") << QPointF(100, 50) << 0 << 0;
}

void CanvasLinksTest::pointQueries()
{
  QFETCH(QPointF, point);
  QFETCH(int, nearest);
  QFETCH(int, segment);
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  setVertices({{200, 100}});
  DovLinkComponentGraphicsItem* line = link();
  QCOMPARE(line->nearestVertexIndex(point), nearest);
  QCOMPARE(line->segmentAt(point), segment);
  // The middle of the point list: the from end and the vertex.
  QVERIFY(samePoints({line->anchorPoint(-1)}, {QPointF(100, 50)}));
  // The first vertex, in the same coordinates as the points above.
  QCOMPARE(line->vertexOne(), QPointF(200, 100));
}

void CanvasLinksTest::moveVerticesReportsAll()
{
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  // Placing the nodes may have been reported too, and the size check below must see the call to
  // moveVertices() alone.
  m_delegate->updates.clear();
  link()->moveVertices(QPointF(10, 10));
  // A connection without vertices still reports one replacement, with an empty list.
  QCOMPARE(m_delegate->updatesOf(DovObjProps::ModVerticesReplaced).size(), 1);
  QVERIFY(m_delegate->updates.last().value.value<QList<QPointF>>().isEmpty());
  // Without vertices any point is on segment 0.
  QCOMPARE(link()->segmentAt(QPointF(-500, 900)), 0);

  setVertices({{200, 100}, {300, 50}});
  m_delegate->updates.clear();
  link()->moveVertices(QPointF(10, 20));
  const QList<QPointF> reported = m_delegate->updates.last().value.value<QList<QPointF>>();
  // The report is in document coordinates and holds the whole list: (200, 100) moved by (10, 20)
  // is (210, 120) in the scene and (210, -120) in the document.
  QVERIFY(samePoints(reported, {{210, -120}, {310, -70}}));
  // The connection has moved its own vertices as well, although the fake delegate left the record
  // as it was.
  QVERIFY(samePoints(link()->vertices(), {{210, 120}, {310, 70}}));
}

void CanvasLinksTest::linkFollowsMovedNode()
{
  buildScene();
  DovLinkComponentGraphicsItem* line = link();
  DovPortCanvasItem* in = port(kInB);
  QVERIFY(samePoints({line->toPoint()}, {line->mapFromScene(attachInScene(kInB))}));

  // Items that depend on the connection's place can listen to this signal, so a moved end has to
  // raise it.
  QSignalSpy moved(line, &DovGraphicsItem::positionChanged);
  const QPointF before = line->toPoint();
  m_nodeB->setPos(m_nodeB->pos() + QPointF(50, 30));
  QVERIFY(!moved.isEmpty());
  // The to end shifts by exactly the node's move, with no refresh from the test: the connection
  // follows by itself.
  QVERIFY(samePoints({line->toPoint()}, {before + QPointF(50, 30)}));
  // The port's stem still runs from its centre to its attach point.
  QGraphicsLineItem* stem = in->stemFor(line);
  QVERIFY(stem);
  // The stem is in the port's coordinates, so moving the node must leave it unchanged there.
  QVERIFY(
      samePoints({stem->line().p1(), stem->line().p2()}, {in->boundingRect().center(), in->attachPoint()}));
  // The scene uses the bounding rectangle to decide what to repaint and what can be hit, so it has
  // to grow with the moved end.
  QVERIFY(line->sceneBoundingRect().contains(attachInScene(kInB)));
}

// ---------------------------------------------------------------------------
// Mouse interaction

void CanvasLinksTest::vertexDragReportsEachMove()
{
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  setVertices({{200, 150}});

  hoverTo({200, 150});
  press({200, 150});
  // The index of the vertex under the mouse; the from end would be -1 and the to end 1.
  QCOMPARE(link()->grabbedIndex(), 0);
  // This step is |30| + |20| = 50 from the press, far enough to count as a drag.
  dragTo({230, 170});
  dragTo({260, 190});
  release({260, 190});

  const QList<FakeItemDelegate::Update> moves = m_delegate->updatesOf(DovObjProps::ModVertexMoved);
  // Two moves give two reports, and the release adds none.
  QCOMPARE(moves.size(), 2);
  // Document coordinates again, so y is negated: the scene point (230, 170) is reported as (230,
  // -170).
  const QList<QPointF> expected{{230, -170}, {260, -190}};
  for (int i = 0; i < moves.size(); ++i) {
    QCOMPARE(moves.at(i).id, kLink);
    const auto value = moves.at(i).value.value<std::pair<int, QPointF>>();
    QCOMPARE(value.first, 0);
    QVERIFY2(samePoints({value.second}, {expected.at(i)}), qPrintable(describe({value.second})));
  }
  // -2 stands for nothing grabbed, since -1 already means the from end.
  QCOMPARE(link()->grabbedIndex(), -2);
  QVERIFY(m_delegate->reconnects.isEmpty());
}

void CanvasLinksTest::smallJitterMovesNothing()
{
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  setVertices({{200, 150}});
  // Derived from the platform's setting, so it stays under the threshold wherever the test runs: a
  // distance of 10 gives 5.
  const int jitter = QApplication::startDragDistance() / 2;

  hoverTo({200, 150});
  press({200, 150});
  dragTo(QPointF(200 + jitter, 150));
  release(QPointF(200 + jitter, 150));
  QVERIFY(m_delegate->updatesOf(DovObjProps::ModVertexMoved).isEmpty());
  QVERIFY(samePoints(link()->vertices(), {{200, 150}}));
}

// A port with several connections keeps one stem for each; a connection that
// goes, told or not, takes only its own stem, and the others still follow
// the port.
void CanvasLinksTest::busyPortKeepsOneStemPerConnection()
{
  constexpr DovObjectID kLink2 = 5;
  constexpr DovObjectID kLink3 = 6;
  // The first connection runs from A to B, this one from A to C and the next from A to B again, so
  // two of the three share both ports. Stems therefore have to be told apart by connection, not by
  // the port at the other end.
  m_delegate->setRecord(kLink2, linkRecord(kLink2, kOutA, kInC));
  m_delegate->setRecord(kLink3, linkRecord(kLink3, kOutA, kInB));
  buildScene(true);
  DovTopLevelGraphicsItem* second = addTopLevel(kLink2);
  addTopLevel(kLink3);
  auto linkItem = [this](DovObjectID id) {
    return qobject_cast<DovLinkComponentGraphicsItem*>(m_delegate->items.value(id));
  };
  DovPortCanvasItem* out = port(kOutA);
  // The stems drawn: the line of one that went is kept hidden for the next.
  auto stemCount = [out] {
    // The condition is added as 0 or 1. Hidden lines are left out, as they stand for no
    // connection.
    int count = 0;
    for (QGraphicsItem* child : out->childItems())
      count += dynamic_cast<QGraphicsLineItem*>(child) && child->isVisible();
    return count;
  };
  // A set, so that a line shared by two connections would show up as a size below three.
  QSet<QGraphicsLineItem*> stems;
  for (DovObjectID id : {kLink, kLink2, kLink3}) {
    QVERIFY(linkItem(id));
    QGraphicsLineItem* stem = out->stemFor(linkItem(id));
    QVERIFY(stem);
    QCOMPARE(stem->parentItem(), out);
    stems.insert(stem);
  }
  QCOMPARE(stems.size(), 3);
  QCOMPARE(stemCount(), 3);
  // Port B does not take part in the connection from A to C and has no stem to offer for it.
  QVERIFY(!port(kInB)->stemFor(linkItem(kLink2)));

  DovLinkComponentGraphicsItem* third = linkItem(kLink3);
  QGraphicsLineItem* thirdStem = out->stemFor(third);
  // The middle one goes without telling the port.
  delete second;
  QCOMPARE(stemCount(), 2);
  // The surviving connection keeps the very same line, not a new one in its place.
  QCOMPARE(out->stemFor(third), thirdStem);
  QVERIFY(out->stemFor(link()));
  // The first one is taken off by the connection.
  out->removeStem(link());
  QVERIFY(!out->stemFor(link()));
  QCOMPARE(stemCount(), 1);
  QCOMPARE(out->stemFor(third), thirdStem);

  placeAttach(m_nodeA, kOutA, QPointF(-50, 30));
  // After the node has moved, the remaining stem still runs from the port's centre to its attach
  // point.
  QCOMPARE(thirdStem->line(), QLineF(out->boundingRect().center(), out->attachPoint()));

  // The kept line reaches no further than the port, and the next stem (a
  // connection brought back) is drawn with it, whole.
  const QRectF extent = out->boundingRect().adjusted(-2, -2, 2, 2);
  for (QGraphicsItem* child : out->childItems())
    if (dynamic_cast<QGraphicsLineItem*>(child) && !child->isVisible())
      QVERIFY(extent.contains(child->mapRectToParent(child->boundingRect()).topLeft()) &&
              extent.contains(child->mapRectToParent(child->boundingRect()).bottomRight()));
  out->updateStem(link());
  QCOMPARE(stemCount(), 2);
  QGraphicsLineItem* back = out->stemFor(link());
  // The line brought back must be visible and must not be the one the third connection uses.
  QVERIFY(back && back->isVisible() && back != thirdStem);
  QCOMPARE(back->line(), QLineF(out->boundingRect().center(), out->attachPoint()));
  QCOMPARE(back->pen().color(), thirdStem->pen().color());
}

void CanvasLinksTest::endDroppedOverPortAsksForReconnection()
{
  buildScene(true);
  placeAttach(m_nodeA, kOutA, QPointF(0, 100));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  placeAttach(m_nodeC, kInC, QPointF(400, 300));
  DovPortCanvasItem* oldEnd = port(kInB);
  DovPortCanvasItem* newEnd = port(kInC);
  QVERIFY(oldEnd->stemFor(link()));

  // Grab the to end a little off its attach point (the last few units are
  // the stem, which belongs to the port).
  const QPointF grab(394, 0);
  hoverTo(grab);
  press(grab);
  // The to end has the index after the last vertex, which is 0 for this connection without
  // vertices.
  QCOMPARE(link()->grabbedIndex(), link()->vertices().size());
  // The drag ends over the port's picture, while the end of the line is expected at the port's
  // attach point.
  const QPointF drop = newEnd->sceneBoundingRect().center();
  // A first step to a place far from any port, so the stem's removal is seen before a new target
  // comes in.
  dragTo(QPointF(394, 150));
  // Dragging the end away drops the old port's stem at once.
  QVERIFY(!oldEnd->stemFor(link()));
  dragTo(drop);
  // The new port shows a stem while the end hovers over it, before anything is asked of the
  // document.
  QVERIFY(newEnd->stemFor(link()));
  // The end snaps to the port it is over.
  QVERIFY(samePoints({link()->mapToScene(link()->toPoint())}, {attachInScene(kInC)}));
  QCOMPARE(newEnd->highlightTypeName(), QStringLiteral("PortConnect"));
  release(drop);

  QCOMPARE(m_delegate->reconnects.size(), 1);
  // The link's id comes first and the port's second; the port is the one the end was dropped on.
  QCOMPARE(m_delegate->reconnects.first(), std::make_pair(kLink, kInC));
  // Feature connections look for feature ports; the to end for input ports.
  QVERIFY(!m_delegate->targetQueries.isEmpty());
  // The delegate logs every lookup of the drag, including the ones that found nothing, so all of
  // them are checked for the same kind and type.
  for (const FakeItemDelegate::TargetQuery& query : std::as_const(m_delegate->targetQueries)) {
    QCOMPARE(query.kindMask, int(DovObjProps::FeaturePort));
    QCOMPARE(query.portType, int(DovObjProps::InputPort));
  }
  // The document has not changed the connection: the new port keeps no stem.
  QVERIFY(!newEnd->stemFor(link()));
  // Grabbing ends with the release, whether or not the connection was changed.
  QCOMPARE(link()->grabbedIndex(), -2);
}

void CanvasLinksTest::endDragLooksUpTargetInSceneCoordinates()
{
  buildScene(true);
  placeAttach(m_nodeA, kOutA, QPointF(0, 100));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  placeAttach(m_nodeC, kInC, QPointF(400, 300));
  // A connection item away from the scene origin: item and scene
  // coordinates differ.
  m_link->setPos(40, 30);
  refreshLink();
  // The item has moved but its end stays at the port, so the end's own coordinates have been
  // worked out anew.
  QVERIFY(samePoints({link()->mapToScene(link()->toPoint())}, {QPointF(400, 0)}));

  const QPointF grab(394, 0);
  hoverTo(grab);
  press(grab);
  // Left of the port and above it, not on it: the search square around the point has to reach the
  // port.
  const QPointF over(380, 260);
  dragTo(over);
  QVERIFY(!m_delegate->targetQueries.isEmpty());
  // If the item's own coordinates were passed on, this would read (380 - 40, 260 - 30) = (340,
  // 230).
  const QPointF asked = m_delegate->targetQueries.last().scenePos;
  QVERIFY2(samePoints({asked}, {over}), qPrintable(describe({asked})));
  release(over);
  QCOMPARE(m_delegate->reconnects.size(), 1);
  QCOMPARE(m_delegate->reconnects.first().second, kInC);
}

// An end let go over no port asks for nothing: it goes back to its port
// and the connection stays as it was.
void CanvasLinksTest::endDroppedOverNothingGoesBack()
{
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));

  // The from end: it looks for output ports.
  const QPointF grab(6, 0);
  hoverTo(grab);
  press(grab);
  QCOMPARE(link()->grabbedIndex(), -1);
  // Far from both ports, so the lookup comes back empty and the highlight tells that letting go
  // here would take no port.
  dragTo({100, 300});
  QCOMPARE(link()->highlightTypeName(), QStringLiteral("Disconnect"));
  QCOMPARE(m_delegate->targetQueries.last().portType, int(DovObjProps::OutputPort));
  release({100, 300});
  QVERIFY(m_delegate->reconnects.isEmpty());
  // The end returns to where its port is now, which is read again instead of being assumed at (0,
  // 0).
  QVERIFY2(samePoints({link()->mapToScene(link()->fromPoint())}, {attachInScene(kOutA)}),
           qPrintable(describe({link()->mapToScene(link()->fromPoint())})));
  QVERIFY(link()->highlightTypeName() != QStringLiteral("Disconnect"));
}

void CanvasLinksTest::doubleClickInsertsVertex()
{
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));

  const QPointF middle(200, 0);
  // The full sequence a real double click produces: the first click arrives as an ordinary press
  // and release, and the second press is replaced by the double click event.
  hoverTo(middle);
  press(middle);
  release(middle);
  mouse(QEvent::MouseButtonDblClick, middle, Qt::LeftButton, Qt::LeftButton);
  release(middle);

  QCOMPARE(m_delegate->insertedVertices.size(), 1);
  const auto [id, index, point] = m_delegate->insertedVertices.first();
  QCOMPARE(id, kLink);
  // The connection has no vertices yet, so the new one is the first in the list.
  QCOMPARE(index, 0);
  QVERIFY2(samePoints({point}, {QPointF(200, 0)}), qPrintable(describe({point})));
  // Clicking grabbed the nearer end, but nothing moved: no reconnection.
  QVERIFY(m_delegate->reconnects.isEmpty());
}

void CanvasLinksTest::portDragConnectsToTargetPort()
{
  buildScene(true);
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  placeAttach(m_nodeC, kInC, QPointF(400, 300));
  DovPortCanvasItem* out = port(kOutA);
  const QPointF start = out->sceneBoundingRect().center();
  const QPointF target = port(kInC)->sceneBoundingRect().center();

  hoverTo(start);
  press(start);
  // Beyond the drag threshold, so the press turns from a click into a drag and the preview
  // appears.
  dragTo(start + QPointF(60, 60));
  QVERIFY(out->rubberBand());
  dragTo(target);
  QCOMPARE(out->dragTarget(), port(kInC));
  // The preview runs from the output port to the target port.
  const QPainterPath preview = out->rubberBand()->path();
  // Its first and last elements are compared, so the test holds for whatever shape the preview has
  // in between.
  QVERIFY(samePoints({preview.elementAt(0), preview.elementAt(preview.elementCount() - 1)}, {start, target}));
  release(target);

  QVERIFY(!out->rubberBand());
  QVERIFY(!out->dragTarget());
  // The request goes to the delegate once, at the release. No connection item appears, as the fake
  // only notes the two ids.
  QCOMPARE(m_delegate->connections.size(), 1);
  // The port the drag started from comes first.
  QCOMPARE(m_delegate->connections.first(), std::make_pair(kOutA, kInC));

  // The drag's state went with its end: the next drag makes its own.
  const QPointF other = port(kInB)->sceneBoundingRect().center();
  // The same gesture towards port B, to check that nothing of the first drag's target or preview
  // is carried over.
  hoverTo(start);
  press(start);
  dragTo(start + QPointF(60, -20));
  QVERIFY(out->rubberBand());
  dragTo(other);
  QCOMPARE(out->dragTarget(), port(kInB));
  release(other);
  QVERIFY(!out->rubberBand());
  QCOMPARE(m_delegate->connections.size(), 2);
  QCOMPARE(m_delegate->connections.last(), std::make_pair(kOutA, kInB));

  // The terminated mark is kept in the same on-demand record as the drag's
  // state: a drag's end keeps the mark.
  m_delegate->record(kOutA).setProperty(DovObjProps::PropStateImage, QStringLiteral("terminated"));
  out->objectModified(DovObjProps::ModGeneral);
  DovTerminatedPortItem* symbol = out->terminatedSymbol();
  QVERIFY(symbol);
  hoverTo(start);
  press(start);
  dragTo(start + QPointF(60, -20));
  dragTo(other);
  release(other);
  QVERIFY(!out->dragTarget());
  // The same symbol item has to survive, not merely an equal one made afresh.
  QCOMPARE(out->terminatedSymbol(), symbol);
  QVERIFY(symbol->isVisible());
}

void CanvasLinksTest::quickConnectByClickingPorts()
{
  buildScene(true);
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  placeAttach(m_nodeC, kInC, QPointF(400, 300));
  DovPortCanvasItem* out = port(kOutA);

  const QPointF first = out->sceneBoundingRect().center();
  hoverTo(first);
  // Press and release at one point, with no move between them, make a click; a drag from the same
  // port would connect instead.
  press(first);
  release(first);
  QVERIFY(out->isSelected());
  QCOMPARE(out->highlightTypeName(), QStringLiteral("PortConnect"));
  // Kept by the delegate from the last message for the left side; the empty text at the end of
  // this test shows that it is taken back.
  QVERIFY(m_delegate->leftStatus.startsWith(QStringLiteral("Quick Connect:")));

  // Each further click on an input port of another node connects it; the
  // first port stays selected.
  for (DovObjectID target : {kInB, kInC}) {
    const QPointF p = port(target)->sceneBoundingRect().center();
    hoverTo(p);
    press(p);
    release(p);
    QVERIFY(out->isSelected());
    // The clicked target must not take over the selection, or the next click would start from the
    // wrong port.
    QVERIFY(!port(target)->isSelected());
  }
  // Both requests start at the output port and come in the order of the clicks.
  QCOMPARE(m_delegate->connections,
           (QList<std::pair<DovObjectID, DovObjectID>>{{kOutA, kInB}, {kOutA, kInC}}));

  // A click on empty canvas ends quick connect.
  hoverTo({200, -300});
  press({200, -300});
  release({200, -300});
  QVERIFY(!out->isSelected());
  QVERIFY(m_delegate->leftStatus.isEmpty());
}

void CanvasLinksTest::quickConnectOffNeverSelectsPort()
{
  // Set before the scene is built; init() turns it on again for the next test.
  DovSettingsMgr::setQuickConnect(false);
  buildScene();
  DovPortCanvasItem* out = port(kOutA);
  const QPointF p = out->sceneBoundingRect().center();
  hoverTo(p);
  press(p);
  release(p);
  QVERIFY(!out->isSelected());
  // Selection from code is refused as well, not only the one by a click.
  out->setSelected(true);
  QVERIFY(!out->isSelected());
}

// ---------------------------------------------------------------------------
// Hidden connections

void CanvasLinksTest::hiddenLinkCollapsedLook()
{
  // Set ahead of buildScene(), which leaves an existing record for the connection alone.
  DovCanvasObjectInfo record = linkRecord(kLink, kOutA, kInB);
  record.setProperty(DovObjProps::PropHiddenLink, true);
  m_delegate->setRecord(kLink, record);
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  DovLinkComponentGraphicsItem* line = link();

  QVERIFY(line->isCollapsed());
  QCOMPARE(line->property("vex_hidden").toBool(), true);
  QCOMPARE(line->property("vex_revealed").toBool(), false);
  QCOMPARE(line->property("vex_penWidth").toString(), QStringLiteral("2"));
  // The stem at the port is drawn wider than the line, which has a width of 2.
  QCOMPARE(line->portStemPenWidth(), 4);
  QCOMPARE(line->lineColour().alpha, 0);
  // Hidden connections always have 20-unit stems.
  QCOMPARE(line->fromStemSegment(0), QList<QPointF>({line->fromPoint(), line->fromPoint() + QPointF(20, 0)}));

  // Collapsed: the middle of the line is not drawn.
  const QRectF middle(150, -10, 100, 20);
  // Counts pixels close to a colour: the differences of red, green and blue must add up to less
  // than 40. Being off by 10 in each gives 30 and counts, by 15 gives 45 and does not.
  auto inkIn = [](const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                std::abs(c.blue() - colour.blue()) <
            40)
          ++count;
      }
    return count;
  };
  const QColor revealed = DovGUITheme::instance()->penColorRevealed();
  QCOMPARE(inkIn(renderScene(middle), revealed), 0);

  // Selecting one of its end nodes reveals it, dashed in the revealed colour.
  m_nodeA->setSelected(true);
  QVERIFY(!line->isCollapsed());
  QCOMPARE(line->property("vex_revealed").toBool(), true);
  QCOMPARE(line->property("vex_penStyle").toString(), QStringLiteral("DashLine"));
  QVERIFY(inkIn(renderScene(middle), revealed) > 0);

  // A hit breakpoint shows it too, solid, in the theme's pen colour.
  m_nodeA->setSelected(false);
  m_delegate->record(kLink).setProperty(DovObjProps::PropBreakpointHit, true);
  refreshLink();
  QVERIFY(!line->isCollapsed());
  QCOMPARE(line->property("vex_penStyle").toString(), QStringLiteral("SolidLine"));
  QCOMPARE(DovGUITheme::toColor(line->lineColour()), DovGUITheme::instance()->penColor(line->objectInfo()));
}

// A connection draws its line whether or not it stores a pen style; a
// stored 0 (no style) is drawn solid.
void CanvasLinksTest::plainConnectionIsDrawn_data()
{
  QTest::addColumn<QVariant>("penStyle");
  // An invalid value stands for a record that has no pen style at all.
  QTest::newRow("absent") << QVariant();
  QTest::newRow("zero") << QVariant(0);
  QTest::newRow("dashed") << QVariant(int(Qt::DashLine));
}

void CanvasLinksTest::plainConnectionIsDrawn()
{
  QFETCH(QVariant, penStyle);
  DovCanvasObjectInfo record = linkRecord(kLink, kOutA, kInB);
  // Storing the invalid value would blur the difference between the "absent" row and the others.
  if (penStyle.isValid())
    record.setProperty(DovObjProps::PropPenStyle, penStyle);
  m_delegate->setRecord(kLink, record);
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));
  // The strip lies between the two nodes, so what it shows is the connection's line.
  const QImage image = renderScene(QRectF(150, -10, 100, 20));
  int ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y) != QColor(Qt::white))
        ++ink;
  QVERIFY(ink > 0);
}

void CanvasLinksTest::hairlineConnectionSameOnEveryDevice_data()
{
  QTest::addColumn<qreal>("pixelRatio");
  QTest::addColumn<QRect>("clip");
  // A null rectangle means that no clip is set.
  QTest::newRow("plain") << 1.0 << QRect();
  QTest::newRow("double density") << 2.0 << QRect();
  QTest::newRow("clipped") << 1.0 << QRect(30, 0, 60, 40);
  QTest::newRow("clipped, double density") << 2.0 << QRect(30, 0, 60, 40);
}

// A one-pixel line is cut to the device before the raster engine strokes it.
// Replayed from a recording the same line is stroked uncut: both pictures
// must hold the same pixels, on a high-density image and within a clip too.
void CanvasLinksTest::hairlineConnectionSameOnEveryDevice()
{
  QFETCH(qreal, pixelRatio);
  QFETCH(QRect, clip);
  DovCanvasObjectInfo record = linkRecord(kLink, kOutA, kInB);
  record.setProperty(DovObjProps::PropPenWidth, 0);
  m_delegate->setRecord(kLink, record);
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  // A long, slightly sloping line: between x = 1500 and 1620 it sinks from about 13.9 to 15.0, so
  // it crosses pixel rows at an angle and shows differences in antialiasing that a level line
  // would hide.
  placeAttach(m_nodeB, kInB, QPointF(4000, 37));
  // A piece from the middle, so most of the line is outside the picture and gets cut.
  const QRectF source(1500, -10, 120, 40);

  // Used for the image and for the recording alike, so both receive the same drawing commands. The
  // painter ends with the call, which completes the recording before it is played.
  auto paintOnto = [&](QPaintDevice* device) {
    QPainter painter(device);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!clip.isNull())
      painter.setClipRect(clip);
    m_scene->render(&painter, QRectF(QPointF(0, 0), source.size()), source);
  };
  auto blankImage = [&] {
    // The size is in device pixels, 240 by 80 at a ratio of 2, while the painter goes on using 120
    // by 40 units.
    QImage image((source.size() * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    return image;
  };
  QImage direct = blankImage();
  paintOnto(&direct);
  QPicture recording;
  paintOnto(&recording);
  QImage replayed = blankImage();
  QPainter replay(&replayed);
  recording.play(&replay);
  replay.end();

  int ink = 0;
  for (int y = 0; y < direct.height(); ++y)
    for (int x = 0; x < direct.width(); ++x) {
      if (direct.pixel(x, y) != qRgb(255, 255, 255))
        ++ink;
      QCOMPARE(QColor(direct.pixel(x, y)), QColor(replayed.pixel(x, y)));
    }
  // Two empty pictures would be equal as well. The narrowest case still leaves the line half the
  // width, 60 of 120 pixels, so a quarter is a bound that holds for every row.
  QVERIFY(ink > direct.width() / 4);
}

void CanvasLinksTest::hiddenAttributeLinkNeverPainted()
{
  // The one test that uses an attribute connection; the feature connection in
  // hiddenLinkCollapsedLook does become visible when revealed.
  DovCanvasObjectInfo record = linkRecord(kLink, kOutA, kInB, DovObjProps::AttributeLink);
  record.setProperty(DovObjProps::PropHiddenLink, true);
  m_delegate->setRecord(kLink, record);
  buildScene();
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeB, kInB, QPointF(400, 0));

  const QRectF middle(100, -40, 200, 80);
  // Taken before the selection, as the picture to compare with.
  const QImage blank = renderScene(middle);
  link()->setSelected(true);
  // The connection counts as revealed, so what follows tests the painting and not a selection that
  // failed to work.
  QVERIFY(link()->isRevealed());
  QCOMPARE(renderScene(middle), blank);
  // The reference itself has to be white: if the line showed in both pictures, comparing them
  // would not notice.
  for (int y = 0; y < blank.height(); ++y)
    for (int x = 0; x < blank.width(); ++x)
      QCOMPARE(blank.pixelColor(x, y), QColor(Qt::white));
}

void CanvasLinksTest::missingRecordsAreHarmless()
{
  buildScene(true);
  placeAttach(m_nodeA, kOutA, QPointF(0, 0));
  placeAttach(m_nodeC, kInC, QPointF(400, 300));
  DovPortCanvasItem* out = port(kOutA);

  // The port's object disappears before its item does.
  m_delegate->removeRecord(kOutA);
  out->objectModified(DovObjProps::ModGeneral);
  // Without a record the port is of no type, neither input nor output.
  QCOMPARE(out->portType(), 0);
  (void)out->attachPoint();
  (void)out->highlightShape();
  // A complete drag to a port that would otherwise be a fitting target; it must end without a
  // connection being asked for.
  const QPointF start = out->sceneBoundingRect().center();
  hoverTo(start);
  press(start);
  dragTo(start + QPointF(60, 60));
  dragTo(port(kInC)->sceneBoundingRect().center());
  release(port(kInC)->sceneBoundingRect().center());
  QVERIFY(m_delegate->connections.isEmpty());

  // The connection's object goes too: it keeps its ends and still paints.
  m_delegate->removeRecord(kLink);
  QSignalSpy moved(link(), &DovGraphicsItem::positionChanged);
  const QPointF to = link()->toPoint();
  refreshLink();
  // A refresh without a record still announces the position once.
  QCOMPARE(moved.size(), 1);
  QCOMPARE(link()->toPoint(), to);
  // The vertices came from the record and go with it, unlike the ends, which stay where they were.
  QVERIFY(link()->vertices().isEmpty());
  (void)renderScene(QRectF(-100, -100, 600, 500));
}

// ---------------------------------------------------------------------------
// Appearance as text

void CanvasLinksTest::penWidthNames_data()
{
  QTest::addColumn<int>("width");
  QTest::addColumn<QString>("name");
  // The rows sit on both sides of each change: 2 is written as a number, 3 and 4 are Normal, 5 to
  // 8 Thick, and 9 ExtraThick.
  QTest::newRow("2") << 2 << "2";
  QTest::newRow("3") << 3 << "Normal";
  QTest::newRow("4") << 4 << "Normal";
  QTest::newRow("5") << 5 << "Thick";
  QTest::newRow("8") << 8 << "Thick";
  QTest::newRow("9") << 9 << "ExtraThick";
}

void CanvasLinksTest::penWidthNames()
{
  QFETCH(int, width);
  QFETCH(QString, name);
  DovCanvasObjectInfo record = linkRecord(kLink, kOutA, kInB);
  record.setProperty(DovObjProps::PropPenWidth, width);
  // Set before building, so the width is read from the record when the connection item is made.
  m_delegate->setRecord(kLink, record);
  buildScene();
  QCOMPARE(link()->penWidth(), width);
  QCOMPARE(link()->property("vex_penWidth").toString(), name);
}

void CanvasLinksTest::colourToString_data()
{
  QTest::addColumn<int>("spec");
  QTest::addColumn<int>("c1");
  QTest::addColumn<int>("c4"); // -2: absent
  QTest::addColumn<bool>("withAlpha");
  QTest::addColumn<QString>("text");
  // The text lists the components in order, followed by alpha if asked for. One component out of
  // its range makes the whole text empty.
  QTest::newRow("rgb red with alpha") << int(ui::core::kRGB) << 255 << -2 << true << "255,0,0,255";
  QTest::newRow("rgb red without alpha") << int(ui::core::kRGB) << 255 << -2 << false << "255,0,0";
  QTest::newRow("rgb out of range") << int(ui::core::kRGB) << 256 << -2 << true << "";
  QTest::newRow("negative component") << int(ui::core::kRGB) << -1 << -2 << true << "";
  QTest::newRow("hsv hue 359") << int(ui::core::kHSV) << 359 << -2 << true << "359,0,0,255";
  // Hue has its own limit: 359 is the last one accepted, whereas the RGB components go up to 255.
  QTest::newRow("hsv hue 360") << int(ui::core::kHSV) << 360 << -2 << true << "";
  // Black is written after the other three and before alpha.
  QTest::newRow("cmyk with black") << int(ui::core::kCMYK) << 10 << 20 << true << "10,0,0,20,255";
  QTest::newRow("cmyk black out of range") << int(ui::core::kCMYK) << 10 << 300 << true << "";
  QTest::newRow("cmyk without black") << int(ui::core::kCMYK) << 10 << -2 << false << "10,0,0";
}

void CanvasLinksTest::colourToString()
{
  QFETCH(int, spec);
  QFETCH(int, c1);
  QFETCH(int, c4);
  QFETCH(bool, withAlpha);
  QFETCH(QString, text);
  ui::core::Colour<int> colour;
  colour.spec = ui::core::ColourSpec(spec);
  colour.c1 = c1;
  colour.c2 = 0;
  colour.c3 = 0;
  // For -2 the fourth component keeps its initial state, which is how a colour without it looks to
  // the function.
  if (c4 != -2)
    colour.c4 = c4;
  colour.alpha = 255;
  // The leading :: is needed, because inside this class the plain name means the test method,
  // which hides the function under test.
  QCOMPARE(::colourToString(colour, withAlpha), text);
}

// Creates the QApplication that the widgets and the view need before the tests run. The moc file
// is included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(CanvasLinksTest)
#include "tst_canvaslinks.moc"
