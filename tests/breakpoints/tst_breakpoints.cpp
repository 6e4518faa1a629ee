// Breakpoints on connections: the octagon glyph on a real canvas offscreen
// (sizing, the count it carries, hidden connections, its fill), the
// breakpoint, connection-style and breakpoint-edit operations as
// redo/undo/redo round trips on the document's dump, the hit-count
// condition row driven with clicks and keys, the breakpoint commands on a
// canvas (F9, enable, disable, edit, all), and through the running program
// on the sample workspace: F9 draws the glyph as one history entry, Edit
// Breakpoint shows the engine's hit count, and changes at a stop reach the
// engine as "STATE" and "UPDATE" requests.

#include "breakpointaction.h"
#include "breakpointeditoperation.h"
#include "canvasnotifierdelegate.h"
#include "createtunneloperation.h"
#include "customtransformercreatefromselectionoperation.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovbreakpointitem.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovdoccanvasnotifier.h"
#include "doveldebugger.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovgraphicsview.h"
#include "dovguitheme.h"
#include "dovinspectionallaction.h"
#include "dovinspectioneditinspectionpointaction.h"
#include "dovinspectionenableaction.h"
#include "dovinspectiontoggleinspectionpointaction.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtranswndmgr.h"
#include "editbreakpointaction.h"
#include "linkbreakpointoperation.h"
#include "linkreconnectoperation.h"
#include "linksetstyleoperation.h"
#include "loadwait.h"
#include "qvexfeatureinspector.h"
#include "qvexinspectionpointhitwidget.h"
#include "qvexlog/qvexlogfilewidget.h"

#include "dovdoc.h"
#include "dovdumpcompare.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmodelbuilder.h"
#include "dovmodeldump.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexcombobox.h"
#include "qvexext/qvexdialog.h"
#include "qvexext/qvexlineedit.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexext/qvexradiobutton.h"
#include "seams/fakeenginedebugclient.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QGraphicsSceneHoverEvent>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using platform::seams::DialogAnswer;
using platform::seams::DialogScript;

namespace {

ui::core::Colour<int> rgb(int r, int g, int b)
{
  ui::core::Colour<int> c;
  c.c1 = r;
  c.c2 = g;
  c.c3 = b;
  return c;
}

// A reader feeding a chain of two Junctions into a writer, and a second
// writer beside: four connections; shown on a real canvas when a test asks.
struct Workspace
{
  CanvasNotifierDelegate modelDelegate;
  DovModelBuilder builder;
  std::unique_ptr<DovCanvas> canvas;
  DovObjectID reader = 0;
  DovObjectID first = 0;
  DovObjectID second = 0;
  DovObjectID writer = 0;
  DovObjectID other = 0;
  DovObjectID l1 = 0; // reader -> first
  DovObjectID l2 = 0; // first -> second
  DovObjectID l3 = 0; // second -> writer
  DovObjectID l4 = 0; // second -> other

  Workspace()
  {
    DovModelBuilder::ensureCatalogue();
    builder.superDoc()->setDelegate(&modelDelegate);
    builder.superDoc()->clear();
    reader = builder.reader("CSV", "roads", {{"id", "int"}}, "CSV_1");
    first = builder.transformer("Junction", "First", {400, 0});
    second = builder.transformer("Junction", "Second", {800, 0});
    writer = builder.writer("PACKSTORE", "out", {{"id", "int"}}, "PACKSTORE_1", {1200, 0});
    other = builder.writer("PACKSTORE", "other", {{"id", "int"}}, "PACKSTORE_1", {1200, -300});
    l1 = builder.link(reader, "out:roads", first, "in:Input");
    l2 = builder.link(first, "out:Output", second, "in:Input");
    l3 = builder.link(second, "out:Output", writer, "in:out");
    l4 = builder.link(second, "out:Output", other, "in:other");
  }
  ~Workspace() { canvas.reset(); }

  DovMainDoc* doc() const { return builder.superDoc()->mainDocument(); }
  DovSuperDocOperationStack* stack() const { return builder.superDoc()->operationStack; }
  QString dump() const { return dovDump(static_cast<const DovDoc&>(*doc())); }
  QString lastText() const { return stack()->count() ? stack()->text(stack()->count() - 1) : QString(); }
  DovFeatLink* link(DovObjectID id) const { return dynamic_cast<DovFeatLink*>(doc()->linkWithID(id)); }

  void show()
  {
    canvas = std::make_unique<DovCanvas>(doc());
    canvas->resize(1500, 900);
    canvas->show();
    QApplication::setActiveWindow(canvas.get());
    QVERIFY(QTest::qWaitForWindowExposed(canvas.get()));
    VERIFY_LOADED(controller());
    canvas->setFocus();
    settle();
  }
  void settle() const { QTest::qWait(80); }
  DovCanvasSceneController* controller() const { return canvas->sceneController(); }
  DovBreakpointItem* glyph(DovObjectID linkId) const
  {
    DovFeatLink* l = link(linkId);
    if (!l || !l->breakpoint())
      return nullptr;
    return dynamic_cast<DovBreakpointItem*>(controller()->itemForObject(l->breakpoint()->id()));
  }
  void select(const QList<DovObjectID>& ids)
  {
    canvas->selectObjects(ids);
    settle();
  }
  void pressF9()
  {
    QTest::keyClick(canvas.get(), Qt::Key_F9);
    settle();
  }
};

// Undo gives back the dump from before, redo the one from after, under the
// same ids, twice over.
#define ROUND_TRIP(w, before, after)                                                                         \
  do {                                                                                                       \
    for (int round = 0; round < 2; ++round) {                                                                \
      (w).stack()->undoLast();                                                                               \
      COMPARE_DUMP((w).dump(), before);                                                                      \
      (w).stack()->redoLast();                                                                               \
      COMPARE_DUMP((w).dump(), after);                                                                       \
    }                                                                                                        \
  } while (0)

// The glyph painted alone into an image, centred.
QImage paintGlyph(DovBreakpointItem* glyph)
{
  const int side = int(glyph->glyphSide()) + 4;
  QImage image(side, side, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.translate(side / 2.0, side / 2.0);
  glyph->paint(&painter, nullptr, nullptr);
  painter.end();
  return image;
}

int paintedPixels(const QImage& image)
{
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixelColor(x, y).alpha() > 0)
        ++count;
  return count;
}

} // namespace

class TestBreakpoints : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setPopupAttrs(false);
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::darkMode_ = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The glyph.
  void glyphFitsTheLabelWidth();
  void glyphCarriesTheCountAndHidesWithTheConnection();
  void glyphFillFollowsEnabledAndHover();

  // Operations.
  void breakpointChangeRoundTrip_data();
  void breakpointChangeRoundTrip();
  void styleChangeRoundTrip_data();
  void styleChangeRoundTrip();
  void styleColourFollowsTheMode_data();
  void styleColourFollowsTheMode();
  void styleUpdateReplaysAndCounts();
  void breakpointEditRoundTrip();
  void breakpointsOfMovedConnections_data();
  void breakpointsOfMovedConnections();

  // The hit-count condition row.
  void hitWidgetReadsCondition_data();
  void hitWidgetReadsCondition();
  void hitWidgetWritesWhatTheUserChose();

  // The commands on a canvas.
  void f9TogglesTheSelectedConnections();
  void enableAndDisableTouchOnlyTheOtherState();
  void allBreakpointCommands();
  void breakpointMenuEntries_data();
  void breakpointMenuEntries();
  void editBreakpointRecordsTheForm();
  void editBreakpointRefusesAConditionWithoutCount();
  void editBreakpointShowsTheHitCountUnscrolled();

  // Through the running program.
  void f9OnTheSampleDrawsTheOctagon();
  void changesAtAStopReachTheEngine();
  void objectMenusOnTheSample_data();
  void objectMenusOnTheSample();
  void glyphMenuEditsTheBreakpoint();
  void allBreakpointsFromTheRunMenu();
};

// ---- The glyph ----------------------------------------------------------

// Never narrower than the theme's minimum (50), as wide as a wider label,
// back to the minimum for a narrow one; asking for the current size again
// changes nothing.
void TestBreakpoints::glyphFitsTheLabelWidth()
{
  DovBreakpointItem glyph(0x10000 | 7, nullptr);
  const double m = DovGUITheme::instance()->breakpointMinimumSize();
  QVERIFY(m > 10);
  QCOMPARE(glyph.glyphSide(), m);
  const QList<std::pair<double, double>> steps{
      {m - 10, m}, {m + 30, m + 30}, {m - 10, m}, {m, m}, {m + 70.5, m + 70.5}};
  for (const auto& [width, side] : steps) {
    glyph.fitToWidth(width);
    QCOMPARE(glyph.boundingRect(), QRectF(-side / 2, -side / 2, side, side));
    QCOMPARE(glyph.octagon().boundingRect(), glyph.boundingRect());
  }
  const QPainterPath before = glyph.octagon();
  glyph.fitToWidth(m + 70.5);
  QVERIFY(glyph.octagon() == before);
  QCOMPARE(glyph.glyphSide(), m + 70.5);
}

// On a canvas: the glyph stands on the label, shows the connection's count
// as its "label", and a hidden connection's glyph takes no clicks and draws
// no octagon but still its text.
void TestBreakpoints::glyphCarriesTheCountAndHidesWithTheConnection()
{
  Workspace w;
  w.builder.breakpoint(w.l2, {{"NAME", "watch"}});
  w.show();
  // The canvas may make the connection's items anew on a change: the glyph
  // is looked up again each time.
  auto glyph = [&w] { return w.glyph(w.l2); };
  QVERIFY(glyph());
  QVERIFY(glyph()->isVisible());
  QVERIFY(glyph()->glyphSide() >= DovGUITheme::instance()->breakpointMinimumSize());
  QVERIFY(!glyph()->shape().isEmpty());
  QCOMPARE(glyph()->property("label").toString(), QString());
  const int octagonOnly = paintedPixels(paintGlyph(glyph()));
  QVERIFY(octagonOnly > 0);

  w.link(w.l2)->setCount(QStringLiteral("1234"), DovObjProps::CountNormal);
  QTRY_COMPARE(glyph() ? glyph()->label() : QString(), QString("1234"));
  QCOMPARE(glyph()->property("label").toString(), QString("1234"));

  // Hidden: the glyph's record says so, its shape is empty, the text stays.
  w.link(w.l2)->setHidden(true);
  QTRY_VERIFY(!glyph() || glyph()->shape().isEmpty());
  if (DovBreakpointItem* hidden = glyph()) {
    QVERIFY(hidden->objectInfo()->property(DovObjProps::PropHiddenLink).toBool());
    const int textOnly = paintedPixels(paintGlyph(hidden));
    QVERIFY2(textOnly > 0 && textOnly < octagonOnly / 2, qPrintable(QString::number(textOnly)));
    const QList<QGraphicsItem*> hits = w.controller()->scene()->items(hidden->mapToScene(QPointF()));
    QVERIFY(!hits.contains(hidden));
  }
  w.link(w.l2)->setHidden(false);
  QTRY_VERIFY(glyph() && !glyph()->shape().isEmpty());

  w.link(w.l2)->setCount(QString(), DovObjProps::CountNormal);
  QTRY_COMPARE(glyph() ? glyph()->label() : QString("?"), QString());
  // An empty label draws the octagon alone.
  QTRY_COMPARE(paintedPixels(paintGlyph(glyph())), octagonOnly);
}

// The fill follows the enabled state and the pointer: four theme colours,
// one for each combination.
void TestBreakpoints::glyphFillFollowsEnabledAndHover()
{
  Workspace w;
  w.builder.breakpoint(w.l3, {{"NAME", "b"}});
  w.show();
  DovGUITheme* theme = DovGUITheme::instance();
  QSet<QRgb> fills;
  for (bool enabled : {true, false}) {
    w.link(w.l3)->setBreakpointEnabled(enabled);
    w.settle();
    DovBreakpointItem* glyph = w.glyph(w.l3);
    QVERIFY(glyph);
    QTRY_COMPARE(glyph->objectInfo()->property(DovObjProps::PropEnabled).toBool(), enabled);
    for (bool hovered : {false, true}) {
      QGraphicsSceneHoverEvent event(hovered ? QEvent::GraphicsSceneHoverEnter
                                             : QEvent::GraphicsSceneHoverLeave);
      event.setScenePos(glyph->mapToScene(QPointF()));
      w.controller()->scene()->sendEvent(glyph, &event);
      QCOMPARE(glyph->isHovered(), hovered);
      const QImage image = paintGlyph(glyph);
      const QRgb fill = image.pixelColor(image.width() / 2, image.height() / 2).rgb();
      QCOMPARE(fill, theme->breakpointFillColor(glyph->objectInfo(), hovered).rgb());
      fills.insert(fill);
    }
  }
  QCOMPARE(fills.size(), 4);
}

// ---- Operations ---------------------------------------------------------

void TestBreakpoints::breakpointChangeRoundTrip_data()
{
  QTest::addColumn<QString>("start"); // "none", "enabled" or "disabled"
  QTest::addColumn<int>("change");
  QTest::addColumn<bool>("hasAfter");
  QTest::addColumn<bool>("enabledAfter");

  QTest::newRow("add") << "none" << int(LinkBreakpointOperation::Add) << true << true;
  QTest::newRow("remove keeps settings for undo")
      << "disabled" << int(LinkBreakpointOperation::Remove) << false << false;
  QTest::newRow("enable a disabled one")
      << "disabled" << int(LinkBreakpointOperation::Enable) << true << true;
  QTest::newRow("disable an enabled one")
      << "enabled" << int(LinkBreakpointOperation::Disable) << true << false;
  // Undo gives back the former state, not the opposite of the change.
  QTest::newRow("enable an enabled one") << "enabled" << int(LinkBreakpointOperation::Enable) << true << true;
  QTest::newRow("add where a disabled one is")
      << "disabled" << int(LinkBreakpointOperation::Add) << true << false;
  QTest::newRow("remove where none is") << "none" << int(LinkBreakpointOperation::Remove) << false << false;
  QTest::newRow("disable where none is") << "none" << int(LinkBreakpointOperation::Disable) << false << false;
}

void TestBreakpoints::breakpointChangeRoundTrip()
{
  QFETCH(QString, start);
  QFETCH(int, change);
  QFETCH(bool, hasAfter);
  QFETCH(bool, enabledAfter);
  Workspace w;
  if (start != "none") {
    // Settings in an order other than sorted: undo keeps the order too.
    w.builder.breakpoint(w.l2, {{"NAME", "watch"}, {"HITCOUNT", "HITCOUNT > 3"}, {"BOOL_OP", "AND"}});
    w.link(w.l2)->setBreakpointEnabled(start == "enabled");
  }
  const QString before = w.dump();
  (new LinkBreakpointOperation(w.doc(), w.l2, change))->execute("Breakpoint", false);
  DovFeatLink* link = w.link(w.l2);
  QCOMPARE(link->hasBreakpoint(), hasAfter);
  if (hasAfter)
    QCOMPARE(link->breakpoint()->isEnabled(), enabledAfter);
  const QString after = w.dump();
  ROUND_TRIP(w, before, after);
  // Other connections are untouched.
  QVERIFY(!w.link(w.l1)->hasBreakpoint());
}

void TestBreakpoints::styleChangeRoundTrip_data()
{
  QTest::addColumn<int>("propagation");
  QTest::addColumn<QList<DovObjectID>>("changedBeside"); // by index into l1..l4

  // l1 is thick and red, the others plain; the change starts at l2.
  QTest::newRow("selected only") << int(LinkSetStyleOperation::SelectedOnly) << QList<DovObjectID>{};
  QTest::newRow("upstream match skips a different look")
      << int(LinkSetStyleOperation::UpstreamMatch) << QList<DovObjectID>{};
  QTest::newRow("upstream force") << int(LinkSetStyleOperation::UpstreamForce) << QList<DovObjectID>{1};
  QTest::newRow("downstream match") << int(LinkSetStyleOperation::DownstreamMatch)
                                    << QList<DovObjectID>{3, 4};
  QTest::newRow("all connected match")
      << int(LinkSetStyleOperation::AllConnectedMatch) << QList<DovObjectID>{3, 4};
  QTest::newRow("all connected force")
      << int(LinkSetStyleOperation::AllConnectedForce) << QList<DovObjectID>{1, 3, 4};
  QTest::newRow("unknown value acts as selected only") << 17 << QList<DovObjectID>{};
}

void TestBreakpoints::styleChangeRoundTrip()
{
  QFETCH(int, propagation);
  QFETCH(QList<DovObjectID>, changedBeside);
  Workspace w;
  const QList<DovObjectID> links{w.l1, w.l2, w.l3, w.l4};
  w.link(w.l1)->setPenWidth(8);
  w.link(w.l1)->setColour(rgb(200, 0, 0));
  ui::core::LinkStyle style;
  style.name = QStringLiteral("Review");
  style.colour = rgb(0, 120, 255);
  style.penStyleName = QStringLiteral("DashDotLine");
  style.penWidthName = QStringLiteral("ExtraThick");
  const QString before = w.dump();
  (new LinkSetStyleOperation(w.doc(), {w.l2}, style, propagation))->execute("Change Link Style", false);
  for (int i = 0; i < links.size(); ++i) {
    DovFeatLink* link = w.link(links.at(i));
    const bool changed = i == 1 || changedBeside.contains(DovObjectID(i + 1));
    QCOMPARE(link->linkStyleName() == "Review", changed);
    if (changed) {
      QCOMPARE(link->penStyle(), 4);
      QCOMPARE(link->penWidth(), 12);
      QCOMPARE(link->colour(), style.colour);
    }
  }
  ROUND_TRIP(w, before, w.dump());
  // Undo gives each connection its exact pen back (8 is not the width a
  // "Thick" style writes).
  w.stack()->undoLast();
  QCOMPARE(w.link(w.l1)->penWidth(), 8);
}

void TestBreakpoints::styleColourFollowsTheMode_data()
{
  QTest::addColumn<bool>("dark");
  QTest::addColumn<bool>("lightValid");
  QTest::addColumn<bool>("darkValid");
  QTest::addColumn<QString>("applied");
  QTest::newRow("light mode") << false << true << true << "light";
  QTest::newRow("light mode, light colour invalid") << false << false << true << "dark";
  QTest::newRow("dark mode") << true << true << true << "dark";
  QTest::newRow("dark mode, dark colour invalid") << true << true << false << "light";
}

void TestBreakpoints::styleColourFollowsTheMode()
{
  QFETCH(bool, dark);
  QFETCH(bool, lightValid);
  QFETCH(bool, darkValid);
  QFETCH(QString, applied);
  Workspace w;
  ui::core::SettingsManager::darkMode_ = dark;
  ui::core::LinkStyle style;
  style.name = QStringLiteral("Mode");
  style.colour = lightValid ? rgb(10, 20, 30) : ui::core::Colour<int>();
  style.darkColour = darkValid ? rgb(200, 210, 220) : ui::core::Colour<int>();
  if (lightValid)
    QVERIFY(style.colour.isValid());
  else
    QVERIFY(!style.colour.isValid());
  (new LinkSetStyleOperation(w.doc(), {w.l3}, style, LinkSetStyleOperation::SelectedOnly))
      ->execute("Change Link Style", false);
  ui::core::SettingsManager::darkMode_ = false;
  QCOMPARE(w.link(w.l3)->colour(), applied == "light" ? style.colour : style.darkColour);
}

// An executed operation replays with a new style; the same style changes
// nothing; the dry run counts the chain in each direction once.
void TestBreakpoints::styleUpdateReplaysAndCounts()
{
  Workspace w;
  ui::core::LinkStyle style;
  style.name = QStringLiteral("A");
  style.colour = rgb(1, 2, 3);
  style.penStyleName = QStringLiteral("DotLine");
  style.penWidthName = QStringLiteral("Thick");
  auto* op = new LinkSetStyleOperation(w.doc(), {w.l2}, style, LinkSetStyleOperation::DownstreamForce);
  int selected = 0;
  int upstream = 0;
  int downstream = 0;
  op->collectChanges(selected, upstream, downstream);
  QCOMPARE(selected, 1);
  QCOMPARE(upstream, 0);
  QCOMPARE(downstream, 2);
  auto* all = new LinkSetStyleOperation(w.doc(), {w.l3}, style, LinkSetStyleOperation::AllConnectedForce);
  all->collectChanges(selected, upstream, downstream);
  QCOMPARE(upstream, 2);
  QCOMPARE(downstream, 0);
  delete all;

  const QString before = w.dump();
  op->execute("Change Link Style", false);
  QCOMPARE(w.link(w.l4)->linkStyleName(), QString("A"));
  const QString first = w.dump();
  op->updateStyle(style, LinkSetStyleOperation::DownstreamForce);
  COMPARE_DUMP(w.dump(), first);
  ui::core::LinkStyle second = style;
  second.name = QStringLiteral("B");
  op->updateStyle(second, LinkSetStyleOperation::SelectedOnly);
  QCOMPARE(w.link(w.l2)->linkStyleName(), QString("B"));
  QCOMPARE(w.link(w.l4)->linkStyleName(), QString());
  ROUND_TRIP(w, before, w.dump());
}

// The edit stores the new values, undo the old ones; the shown hit count is
// not a setting and is not stored; with no run nothing else happens.
void TestBreakpoints::breakpointEditRoundTrip()
{
  Workspace w;
  const DovObjectID bp = w.builder.breakpoint(w.l2, {{"NAME", "watch"}, {"BOOL_OP", "OR"}});
  const QString before = w.dump();
  QHash<QString, QString> shown{{"NAME", "watch"}, {"BOOL_OP", "OR"}, {"HITS", "4"}};
  QHash<QString, QString> edited{{"NAME", "watch 2"}, {"BOOL_OP", "AND"}, {"HITCOUNT", "HITCOUNT MOF 3"}};
  (new BreakpointEditOperation(w.doc(), bp, shown, edited))->execute("Edit Breakpoint", false);
  Breakpoint* breakpoint = w.link(w.l2)->breakpoint();
  QCOMPARE(breakpoint->parmValue("HITCOUNT"), QString("HITCOUNT MOF 3"));
  QCOMPARE(breakpoint->parmValue("NAME"), QString("watch 2"));
  ROUND_TRIP(w, before, w.dump());
  QVERIFY(!w.link(w.l2)->breakpoint()->parmValues().contains("HITS"));

  // An id that names no breakpoint does nothing.
  const QString now = w.dump();
  (new BreakpointEditOperation(w.doc(), w.l2, shown, edited))->execute("Edit Breakpoint", false);
  QVERIFY(!w.link(w.l2)->breakpoint()->parmValues().contains("HITS"));
  QCOMPARE(w.link(w.l2)->breakpoint()->parmValue("NAME"), QString("watch 2"));
  Q_UNUSED(now);
}

// Operations that move a connection's end keep its breakpoint on it (or on
// the connection that takes its place); one that removes the connection
// takes the breakpoint with it. Undo gives every breakpoint back on its
// connection with its id, settings and state; redo the result again.
void TestBreakpoints::breakpointsOfMovedConnections_data()
{
  QTest::addColumn<QString>("operation");
  // Breakpoints after the operation: "from.port>to.port:name:enabled".
  QTest::addColumn<QStringList>("expected");

  QTest::newRow("reconnect the destination")
      << "reconnect" << QStringList{"First.Output>Second.Input:two:0", "roads.roads>Second.Input:one:1"};
  QTest::newRow("reconnect into a cycle removes")
      << "cycle" << QStringList{"First.Output>Second.Input:two:0"};
  // The tunnel's entry carries the breakpoint on, disabled as it was.
  QTest::newRow("tunnel moves it in")
      << "tunnel" << QStringList{"First.Output>Junction.Input:two:0", "roads.roads>First.Input:one:1"};
  QTest::newRow("custom transformer from a selection")
      << "custom" << QStringList{"Moved.Output>Second.Input:two:0", "roads.roads>Moved.Input:one:1"};
}

void TestBreakpoints::breakpointsOfMovedConnections()
{
  QFETCH(QString, operation);
  QFETCH(QStringList, expected);
  Workspace w;
  const DovObjectID one = w.builder.breakpoint(w.l1, {{"NAME", "one"}, {"HITCOUNT", "HITCOUNT > 2"}});
  const DovObjectID two = w.builder.breakpoint(w.l2, {{"NAME", "two"}});
  w.link(w.l2)->setBreakpointEnabled(false);
  auto breakpoints = [&w] {
    QStringList found;
    for (DovFeatLink* link : w.doc()->featureLinks())
      if (const Breakpoint* breakpoint = link->breakpoint())
        found << QStringLiteral("%1.%2>%3.%4:%5:%6")
                     .arg(link->fromPort()->parentNode()->name(), link->fromPort()->name(),
                          link->toPort()->parentNode()->name(), link->toPort()->name(), breakpoint->name())
                     .arg(breakpoint->isEnabled() ? 1 : 0);
    found.sort();
    return found;
  };
  auto dump = [&w] { return dovDumpWithoutHistory(*w.builder.superDoc()); };
  const QStringList breakpointsBefore = breakpoints();
  const QString before = dump();
  auto* second = dynamic_cast<DovNetworkNode*>(w.doc()->nodeWithID(w.second));

  DovSuperDocOperation* op = nullptr;
  if (operation == "reconnect")
    op = new LinkReconnectOperation(w.doc(), w.l1, second->inputs().first()->id());
  else if (operation == "cycle")
    op = new LinkReconnectOperation(w.doc(), w.l1, second->outputs().first()->id());
  else if (operation == "tunnel")
    op = new CreateTunnelOperation(w.doc(), w.link(w.l2));
  else if (operation == "custom")
    op = new CustomTransformerCreateFromSelectionOperation(w.doc(), false, {{"TITLE", "Moved"}}, {w.first});
  QVERIFY(op);
  op->execute("Move");
  QCoreApplication::processEvents();
  QCOMPARE(breakpoints(), expected);
  // A connection that stayed keeps its breakpoint's id.
  for (const auto& [link, breakpoint] : {std::pair{w.l1, one}, std::pair{w.l2, two}})
    if (DovFeatLink* kept = w.link(link); kept && kept->breakpoint())
      QCOMPARE(kept->breakpoint()->id(), breakpoint);
  const QString after = dump();
  for (int round = 0; round < 2; ++round) {
    w.stack()->undoLast();
    COMPARE_DUMP(dump(), before);
    QCOMPARE(breakpoints(), breakpointsBefore);
    QCOMPARE(w.link(w.l1)->breakpoint()->id(), one);
    QCOMPARE(w.link(w.l2)->breakpoint()->id(), two);
    QCOMPARE(w.link(w.l1)->breakpoint()->parmValue("HITCOUNT"), QString("HITCOUNT > 2"));
    w.stack()->redoLast();
    COMPARE_DUMP(dump(), after);
  }
}

// ---- The hit-count condition row ----------------------------------------

void TestBreakpoints::hitWidgetReadsCondition_data()
{
  QTest::addColumn<QString>("hitcount"); // "-" for no key
  QTest::addColumn<QString>("hits");     // "-" for no key
  QTest::addColumn<bool>("conditional");
  QTest::addColumn<QString>("operatorText"); // "" for no current item
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("count");

  QTest::newRow("multiple of") << "HITCOUNT MOF 3"
                               << "-" << true << "a multiple of"
                               << "3"
                               << "0";
  QTest::newRow("blanks around") << "  HITCOUNT > 7  "
                                 << "-" << true << "greater than"
                                 << "7"
                                 << "0";
  QTest::newRow("two blanks inside") << "HITCOUNT  > 7"
                                     << "-" << true << ""
                                     << ">"
                                     << "0";
  QTest::newRow("unknown operator") << "HITCOUNT != 2"
                                    << "-" << true << ""
                                    << "2"
                                    << "0";
  QTest::newRow("no value") << "HITCOUNT =="
                            << "-" << true << "equal to"
                            << ""
                            << "0";
  QTest::newRow("empty after trimming") << "   "
                                        << "-" << false << "equal to"
                                        << ""
                                        << "0";
  QTest::newRow("count") << "-"
                         << "12" << false << "equal to"
                         << ""
                         << "12";
  QTest::newRow("no keys") << "-"
                           << "-" << false << "equal to"
                           << ""
                           << "0";
  QTest::newRow("negative count reads 0") << "-"
                                          << "-5" << false << "equal to"
                                          << ""
                                          << "0";
  QTest::newRow("non-numeric count reads 0") << "-"
                                             << "12abc" << false << "equal to"
                                             << ""
                                             << "0";
}

void TestBreakpoints::hitWidgetReadsCondition()
{
  QFETCH(QString, hitcount);
  QFETCH(QString, hits);
  QFETCH(bool, conditional);
  QFETCH(QString, operatorText);
  QFETCH(QString, value);
  QFETCH(QString, count);
  QVEXInspectionPointHitWidget widget;
  QVERIFY(widget.alwaysButton()->isChecked());
  QVERIFY(!widget.operatorBox()->isEnabled());
  QVERIFY(!widget.valueField()->isEnabled());
  QHash<QString, QString> values;
  if (hitcount != "-")
    values.insert("HITCOUNT", hitcount);
  if (hits != "-")
    values.insert("HITS", hits);
  widget.setCondition(values);
  QCOMPARE(widget.conditionalButton()->isChecked(), conditional);
  QCOMPARE(widget.alwaysButton()->isChecked(), !conditional);
  QCOMPARE(widget.operatorBox()->isEnabled(), conditional);
  QCOMPARE(widget.valueField()->isEnabled(), conditional);
  QCOMPARE(widget.operatorBox()->currentText(), operatorText);
  QCOMPARE(widget.valueField()->text(), value);
  QCOMPARE(widget.countLabel()->text(), count);
}

// Clicks and keys: "Always" writes nothing; "When hit count is" with an
// operator and digits writes the condition; letters cannot be typed; an
// empty value is refused with a message and leaves the values alone.
void TestBreakpoints::hitWidgetWritesWhatTheUserChose()
{
  QVEXInspectionPointHitWidget widget;
  widget.resize(600, 80);
  widget.show();
  QVERIFY(QTest::qWaitForWindowExposed(&widget));

  QHash<QString, QString> values{{"NAME", "b"}};
  QVERIFY(widget.condition(values));
  QCOMPARE(values, (QHash<QString, QString>{{"NAME", "b"}}));

  QTest::mouseClick(widget.conditionalButton(), Qt::LeftButton, {},
                    QPoint(8, widget.conditionalButton()->height() / 2));
  QVERIFY(widget.conditionalButton()->isChecked());
  QVERIFY(widget.operatorBox()->isEnabled() && widget.valueField()->isEnabled());

  // Empty value: refused, with a message, nothing written.
  QString problem;
  QVERIFY(!widget.condition(values, &problem));
  QVERIFY(problem.contains("whole number"));
  QVERIFY(!values.contains("HITCOUNT"));

  widget.operatorBox()->setFocus();
  QTest::keyClick(widget.operatorBox(), Qt::Key_Down);
  QTest::keyClick(widget.operatorBox(), Qt::Key_Down);
  QCOMPARE(widget.operatorBox()->currentText(), QString("greater than"));
  widget.valueField()->setFocus();
  QTest::keyClicks(widget.valueField(), "x5-y0");
  QCOMPARE(widget.valueField()->text(), QString("50"));
  QVERIFY(widget.condition(values, &problem));
  QCOMPARE(values.value("HITCOUNT"), QString("HITCOUNT > 50"));

  // Back to "Always": the fields switch off and nothing more is written.
  QTest::mouseClick(widget.alwaysButton(), Qt::LeftButton, {},
                    QPoint(8, widget.alwaysButton()->height() / 2));
  QVERIFY(!widget.valueField()->isEnabled());
  QHash<QString, QString> fresh;
  QVERIFY(widget.condition(fresh));
  QVERIFY(fresh.isEmpty());
}

// ---- The commands on a canvas -------------------------------------------

// F9 on a mixed selection adds to the connection without a breakpoint and
// leaves the other; F9 again removes both; F9 on a transformer does nothing.
// Each press is one "Toggle Breakpoint" entry.
void TestBreakpoints::f9TogglesTheSelectedConnections()
{
  Workspace w;
  w.builder.breakpoint(w.l2, {{"NAME", "kept"}});
  w.link(w.l2)->setBreakpointEnabled(false);
  w.show();
  const QString before = w.dump();

  w.select({w.l2, w.l3});
  w.pressF9();
  QCOMPARE(w.stack()->count(), 1);
  QCOMPARE(w.lastText(), QString("Toggle Breakpoint"));
  QVERIFY(w.link(w.l3)->hasBreakpoint());
  // Named after its connection, so nothing needs inventing to edit or find it.
  QCOMPARE(w.link(w.l3)->breakpoint()->name(), w.link(w.l3)->text());
  QVERIFY(!w.link(w.l3)->text().isEmpty());
  QCOMPARE(w.link(w.l2)->breakpoint()->parmValue("NAME"), QString("kept"));
  QVERIFY(!w.link(w.l2)->breakpoint()->isEnabled());
  QTRY_VERIFY(w.glyph(w.l3) && w.glyph(w.l3)->isVisible());
  const QString added = w.dump();

  w.select({w.l2, w.l3});
  w.pressF9();
  QCOMPARE(w.stack()->count(), 2);
  QVERIFY(!w.link(w.l2)->hasBreakpoint() && !w.link(w.l3)->hasBreakpoint());
  QTRY_VERIFY(!w.glyph(w.l3));

  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), added);
  w.stack()->undoLast();
  COMPARE_DUMP(w.dump(), before);

  w.select({w.first});
  w.pressF9();
  QCOMPARE(w.stack()->currentIndex(), 0);
  QCOMPARE(w.dump(), before);
}

// Enable and disable change and count only the breakpoints in the other
// state; the disable variant has its own identifier.
void TestBreakpoints::enableAndDisableTouchOnlyTheOtherState()
{
  Workspace w;
  w.builder.breakpoint(w.l1, {});
  w.builder.breakpoint(w.l2, {});
  w.builder.breakpoint(w.l3, {});
  w.link(w.l2)->setBreakpointEnabled(false);
  w.link(w.l3)->setBreakpointEnabled(false);
  w.show();
  auto* enable = new DovInspectionEnableAction(true, w.canvas.get());
  auto* disable = new DovInspectionEnableAction(false, w.canvas.get());
  QCOMPARE(enable->objectName(), QString("InspectionEnableInspectionPoint"));
  QCOMPARE(disable->objectName(), QString("InspectionDisableInspectionPoint"));
  QCOMPARE(enable->text(), QString("&Enable Breakpoints"));
  QCOMPARE(disable->text(), QString("&Disable Breakpoints"));

  // The writer connection l4 has no breakpoint; l1 is already enabled.
  w.select({w.l1, w.l2, w.l3, w.l4});
  enable->updateState();
  disable->updateState();
  QVERIFY(enable->isEnabled() && disable->isEnabled());
  const QString before = w.dump();
  enable->trigger();
  QCOMPARE(w.lastText(), QString("Enable 2 Breakpoint(s)"));
  QVERIFY(w.link(w.l2)->breakpoint()->isEnabled() && w.link(w.l3)->breakpoint()->isEnabled());
  QVERIFY(!w.link(w.l4)->hasBreakpoint());
  ROUND_TRIP(w, before, w.dump());

  w.settle();
  enable->updateState();
  QVERIFY(!enable->isEnabled());
  w.select({w.l1, w.l4});
  disable->updateState();
  disable->trigger();
  QCOMPARE(w.lastText(), QString("Disable 1 Breakpoint(s)"));
  QVERIFY(!w.link(w.l1)->breakpoint()->isEnabled());
  w.select({w.l4});
  disable->updateState();
  QVERIFY(!disable->isEnabled());
}

// Hidden without breakpoints; enabled only when a breakpoint would change;
// every breakpoint of the document changes as one entry with the tool tip.
void TestBreakpoints::allBreakpointCommands()
{
  Workspace w;
  w.show();
  {
    DovInspectionAllAction remove(DovInspectionAllAction::RemoveAll, w.canvas.get());
    QVERIFY(!remove.isVisible());
    QVERIFY(!remove.isEnabled());
  }
  w.builder.breakpoint(w.l1, {});
  w.builder.breakpoint(w.l4, {});
  DovInspectionAllAction enableAll(DovInspectionAllAction::EnableAll, w.canvas.get());
  QVERIFY(enableAll.isVisible());
  QVERIFY(!enableAll.isEnabled());
  DovInspectionAllAction disableAll(DovInspectionAllAction::DisableAll, w.canvas.get());
  QVERIFY(disableAll.isEnabled());
  const QString before = w.dump();
  disableAll.trigger();
  QCOMPARE(w.lastText(), QString("Disable All Breakpoints"));
  QVERIFY(!w.link(w.l1)->breakpoint()->isEnabled() && !w.link(w.l4)->breakpoint()->isEnabled());
  ROUND_TRIP(w, before, w.dump());
  DovInspectionAllAction remove(DovInspectionAllAction::RemoveAll, w.canvas.get());
  remove.trigger();
  QCOMPARE(w.lastText(), QString("Remove All Breakpoints"));
  QVERIFY(w.doc()->breakpoints().isEmpty());
  w.stack()->undoLast();
  QCOMPARE(w.doc()->breakpoints().size(), 2);
  QVERIFY(!w.link(w.l1)->breakpoint()->isEnabled());
}

void TestBreakpoints::breakpointMenuEntries_data()
{
  QTest::addColumn<QString>("state");   // "none", "enabled", "disabled", "enabled on disabled connection"
  QTest::addColumn<QString>("visible"); // one letter per change Add, Remove, Enable, Disable
  QTest::addColumn<QString>("enabled");
  QTest::newRow("no breakpoint") << "none"
                                 << "1000"
                                 << "1100";
  QTest::newRow("enabled") << "enabled"
                           << "0101"
                           << "1111";
  QTest::newRow("disabled") << "disabled"
                            << "0110"
                            << "1111";
  QTest::newRow("on a disabled connection") << "connection off"
                                            << "0101"
                                            << "1100";
}

// The object menu's breakpoint entries from a connection's record, and the
// same from its glyph's record; each entry records its own text.
void TestBreakpoints::breakpointMenuEntries()
{
  QFETCH(QString, state);
  QFETCH(QString, visible);
  QFETCH(QString, enabled);
  Workspace w;
  if (state != "none") {
    w.builder.breakpoint(w.l3, {});
    w.link(w.l3)->setBreakpointEnabled(state != "disabled");
  }
  if (state == "connection off")
    w.link(w.l3)->setEnabled(false);
  w.show();
  w.select({w.l3});
  const QList<const DovObjProps*> records = w.canvas->selectedObjects();
  QCOMPARE(records.size(), 1);
  QMenu menu;
  for (int change = 0; change < 4; ++change) {
    BreakpointAction action(w.canvas.get(), records.first(), change, &menu);
    QCOMPARE(action.isVisible(), visible.at(change) == '1');
    // A hidden action is never enabled: only the shown entries tell.
    if (action.isVisible())
      QCOMPARE(action.isEnabled(), enabled.at(change) == '1');
    QCOMPARE(action.linkId(), w.l3);
  }
  if (state == "none")
    return;
  // From the glyph's record: the connection is the record's owner.
  DovBreakpointItem* glyph = w.glyph(w.l3);
  QVERIFY(glyph && glyph->objectInfo());
  BreakpointAction remove(w.canvas.get(), glyph->objectInfo(), LinkBreakpointOperation::Remove, &menu);
  QVERIFY(remove.isVisible());
  QCOMPARE(remove.linkId(), w.l3);
  remove.trigger();
  QCOMPARE(w.lastText(), QString("Remove Breakpoint"));
  QVERIFY(!w.link(w.l3)->hasBreakpoint());
}

// Edit Breakpoint opens the form with "OR" for a missing operator and the
// count (0 without a run); the user picks "greater than" 5; OK records one
// "Edit Breakpoint"; undo gives back the settings there were. The Run menu's
// command is disabled as soon as a second object is selected.
void TestBreakpoints::editBreakpointRecordsTheForm()
{
  Workspace w;
  w.builder.breakpoint(w.l2, {{"NAME", "watch"}});
  w.show();
  w.select({w.l2});
  DovInspectionEditInspectionPointAction edit(w.canvas.get());
  QVERIFY(edit.isEnabled());
  w.select({w.l2, w.l3});
  edit.updateState();
  QVERIFY(!edit.isEnabled());
  w.select({w.l2});
  edit.updateState();
  QVERIFY(edit.isEnabled());

  QString shownCount;
  QString shownLogic;
  QString helpTopic;
  DialogAnswer answer;
  answer.kind = "query";
  answer.callback = [&](QObject* dialog) -> QVariant {
    auto* hit = dialog->findChild<QVEXInspectionPointHitWidget*>();
    if (!hit)
      return 0;
    shownCount = hit->countLabel()->text();
    shownLogic = static_cast<QWidget*>(dialog)->windowTitle();
    const QVEXStringPairList help = static_cast<QVEXDialog*>(dialog)->helpContexts();
    helpTopic = help.isEmpty() ? QString() : help.first().first;
    hit->conditionalButton()->setChecked(true);
    hit->operatorBox()->setCurrentIndex(2);
    hit->valueField()->setText("5");
    return 1;
  };
  DialogScript::push(answer);
  edit.trigger();
  QCOMPARE(shownCount, QString("0"));
  QCOMPARE(shownLogic, QString("Edit Breakpoint"));
  QCOMPARE(w.stack()->count(), 1);
  QCOMPARE(w.lastText(), QString("Edit Breakpoint"));
  QCOMPARE(helpTopic, QString("dov_edit_inspection_point"));
  Breakpoint* breakpoint = w.link(w.l2)->breakpoint();
  QCOMPARE(breakpoint->parmValue("HITCOUNT"), QString("HITCOUNT > 5"));
  QCOMPARE(breakpoint->parmValue("NAME"), QString("watch"));

  QCOMPARE(breakpoint->parmValue("BOOL_OP"), QString("OR"));
  // Undo gives back exactly the settings there were.
  w.stack()->undoLast();
  breakpoint = w.link(w.l2)->breakpoint();
  QCOMPARE(breakpoint->parmValues(), (QHash<QString, QString>{{"NAME", "watch"}}));

  // Cancel changes nothing.
  DialogScript::push("query", 0);
  EditBreakpointAction(w.canvas.get(), w.l2, nullptr).trigger();
  QCOMPARE(w.stack()->currentIndex(), 0);
}

// "When hit count is" without a number: a message, the form comes back as
// the user left it, and the second OK with a number is recorded.
void TestBreakpoints::editBreakpointRefusesAConditionWithoutCount()
{
  Workspace w;
  w.builder.breakpoint(w.l2, {{"NAME", "watch"}, {"BOOL_OP", "AND"}});
  w.show();
  int opened = 0;
  DialogAnswer first;
  first.kind = "query";
  first.callback = [&](QObject* dialog) -> QVariant {
    ++opened;
    auto* hit = dialog->findChild<QVEXInspectionPointHitWidget*>();
    hit->conditionalButton()->setChecked(true);
    hit->operatorBox()->setCurrentIndex(3);
    return 1;
  };
  DialogAnswer second;
  second.kind = "query";
  second.callback = [&](QObject* dialog) -> QVariant {
    ++opened;
    auto* hit = dialog->findChild<QVEXInspectionPointHitWidget*>();
    // What the user chose before is still there.
    if (!hit->conditionalButton()->isChecked() || hit->operatorBox()->currentIndex() != 3)
      return 0;
    hit->valueField()->setText("10");
    return 1;
  };
  DialogScript::push(first);
  DialogScript::push("messagebox", int(QMessageBox::Ok));
  DialogScript::push(second);
  EditBreakpointAction(w.canvas.get(), w.l2, nullptr).trigger();
  QCOMPARE(opened, 2);
  bool messageShown = false;
  for (const auto& record : DialogScript::records())
    messageShown =
        messageShown || (record.kind == "messagebox" && record.texts.join(" ").contains("whole number"));
  QVERIFY(messageShown);
  QCOMPARE(w.link(w.l2)->breakpoint()->parmValue("HITCOUNT"), QString("HITCOUNT MOF 10"));
  QCOMPARE(w.stack()->count(), 1);
}

// Shown for real, the dialog opens large enough for the whole form: the
// current hit count beside "When hit count is" needs no scrolling.
void TestBreakpoints::editBreakpointShowsTheHitCountUnscrolled()
{
  Workspace w;
  w.builder.breakpoint(w.l2, {{"NAME", "watch"}});
  w.show();
  w.select({w.l2});
  QRect shown;
  QRect whole;
  bool seen = false;
  const auto openDialog = [] {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<QVEXQueryDialog*>(top); dialog && dialog->isVisible())
        return dialog;
    return static_cast<QVEXQueryDialog*>(nullptr);
  };
  QTimer::singleShot(400, [&] {
    QVEXQueryDialog* dialog = openDialog();
    if (!dialog)
      return;
    if (auto* hit = dialog->findChild<QVEXInspectionPointHitWidget*>()) {
      shown = hit->countLabel()->visibleRegion().boundingRect();
      whole = hit->countLabel()->rect();
      seen = true;
    }
    dialog->reject();
  });
  // Never left waiting should the dialog not be found.
  QTimer::singleShot(8000, [&] {
    if (QVEXQueryDialog* dialog = openDialog())
      dialog->reject();
  });
  const DialogScript::Mode mode = DialogScript::mode();
  DialogScript::setMode(DialogScript::Interactive);
  EditBreakpointAction(w.canvas.get(), w.l2, nullptr).trigger();
  DialogScript::setMode(mode);
  QVERIFY(seen);
  QCOMPARE(shown, whole);
  QCOMPARE(w.stack()->count(), 0);
}

// ---- Through the running program ----------------------------------------

namespace {

void startWithSample(DovApp& app, const QString& workspace)
{
  app.commandLineInfo().parse({"vexdovel"});
  QVERIFY(app.init());
  QFile::remove(workspace);
  QVERIFY(QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/sample.vxw", workspace));
  QFile::setPermissions(workspace, QFile::ReadOwner | QFile::WriteOwner);
  DovApp::activeDocumentController()->openFile(workspace, -1);
  DovMainWindow* window = DovApp::mainWindow();
  window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
  window->resize(1500, 950);
  window->show();
  window->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(window));
  QVERIFY(window->currentCanvas());
  VERIFY_LOADED(window->currentCanvas()->sceneController());
  window->currentCanvas()->setFocus();
}

DovFeatLink* sampleLink(DovObjectID id)
{
  return dynamic_cast<DovFeatLink*>(DovApp::activeDocument()->mainDocument()->linkWithID(id));
}

QStringList sampleDump()
{
  QStringList lines = dovDumpLines(dovDumpWithoutHistory(*DovApp::activeDocument()));
  // Where the view looks is no part of an edit.
  static const QRegularExpression view(QStringLiteral(" view=\\S+"));
  for (QString& line : lines)
    if (line.startsWith("document "))
      line.remove(view);
  return lines;
}

// The visible entries of a menu as the user reads them: texts, "-" between
// groups, a submenu as its title followed by " >", "(off)" after a
// disabled entry.
QStringList shownEntries(const QMenu* menu)
{
  QStringList entries;
  for (QAction* action : menu->actions()) {
    if (!action->isVisible())
      continue;
    if (action->isSeparator()) {
      if (!entries.isEmpty() && entries.last() != QLatin1String("-"))
        entries << QStringLiteral("-");
      continue;
    }
    QString text = action->menu() ? action->text() + QStringLiteral(" >") : action->text();
    if (!action->isEnabled())
      text += QStringLiteral(" (off)");
    entries << text;
  }
  while (!entries.isEmpty() && entries.last() == QLatin1String("-"))
    entries.removeLast();
  return entries;
}

// A right click as the window system gives it: the press, then the menu
// request at the same point.
void rightClick(QWidget* viewport, QPoint pos)
{
  QTest::mousePress(viewport, Qt::RightButton, Qt::NoModifier, pos);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
  QApplication::sendEvent(viewport, &event);
  QTest::mouseRelease(viewport, Qt::RightButton, Qt::NoModifier, pos);
}

// What the user saw and did in the menus a gesture opened: the entries of
// each menu in turn, and whether every entry of the path was found, enabled
// and clicked (a submenu title opens its submenu, the last entry acts).
struct MenuWalk
{
  QList<QStringList> menus;
  bool picked = false;
  bool closed = false; // no menu stayed open afterwards
};

MenuWalk walkMenus(const std::function<void()>& gesture, const QStringList& path)
{
  MenuWalk walk;
  int step = 0;
  bool stopped = false;
  QPointer<QMenu> current;
  QTimer watcher;
  watcher.setInterval(10);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || menu == current || stopped)
      return;
    current = menu;
    walk.menus << shownEntries(menu);
    QAction* entry = nullptr;
    for (QAction* action : menu->actions())
      if (action->isVisible() && action->text() == path.value(step))
        entry = action;
    if (!entry || !entry->isEnabled()) {
      stopped = true;
      while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
        open->close();
      return;
    }
    if (++step == path.size()) {
      stopped = true;
      walk.picked = true;
    }
    const QPoint at = menu->actionGeometry(entry).center();
    QTest::mouseMove(menu, at);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
  });
  watcher.start();
  gesture();
  // The menus close themselves once the path is walked or left.
  walk.closed = QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, 5000);
  return walk;
}

// The canvas object a click at a view point reaches first (plain items,
// such as the containers, take no clicks).
QGraphicsItem* topObjectAt(DovCanvas* canvas, QPoint at)
{
  for (QGraphicsItem* item : canvas->view()->items(at)) {
    if (qobject_cast<DovGraphicsItem*>(item->toGraphicsObject()))
      return item;
  }
  return nullptr;
}

// Where a right click reaches the connection's own line: a point along it
// that no label or glyph covers.
QPoint pointOnLine(DovCanvas* canvas, DovObjectID link)
{
  auto* line = dynamic_cast<DovLinkComponentGraphicsItem*>(canvas->sceneController()->itemForObject(link));
  if (!line)
    return {};
  canvas->view()->centerOn(line);
  for (qreal fraction : {0.25, 0.3, 0.2, 0.35, 0.15, 0.4, 0.1}) {
    const QPoint at = canvas->view()->mapFromScene(line->mapToScene(line->anchorPoint(fraction)));
    if (topObjectAt(canvas, at) == line)
      return at;
  }
  return {};
}

QPoint pointOnGlyph(DovCanvas* canvas, DovObjectID link)
{
  Breakpoint* breakpoint = sampleLink(link) ? sampleLink(link)->breakpoint() : nullptr;
  QGraphicsItem* glyph = breakpoint ? canvas->sceneController()->itemForObject(breakpoint->id()) : nullptr;
  if (!glyph)
    return {};
  canvas->view()->centerOn(glyph);
  const QPoint at = canvas->view()->mapFromScene(glyph->sceneBoundingRect().center());
  return topObjectAt(canvas, at) == glyph ? at : QPoint();
}

QAction* runMenuEntry(const QString& name)
{
  for (QAction* action : DovApp::mainWindow()->runMenu()->actions())
    if (action->objectName() == name)
      return action;
  return nullptr;
}

// Run > All Breakpoints as the user opens it: a click on the menu bar's
// Run, one on the submenu; then, when `entry` is given, a click on that
// entry. Answers the submenu's entries as shownEntries gives them.
QStringList allBreakpointsMenu(const QString& entry = QString())
{
  DovMainWindow* window = DovApp::mainWindow();
  QMenuBar* bar = window->menuBar();
  QMenu* run = window->runMenu();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(run->menuAction()).center());
  if (!QTest::qWaitFor([run] { return run->isVisible(); }, 5000))
    return {"run menu not open"};
  QMenu* all = run->findChild<QMenu*>("AllBreakpoints");
  if (!all)
    return {"no submenu"};
  const QPoint title = run->actionGeometry(all->menuAction()).center();
  QTest::mouseMove(run, title);
  QTest::mouseClick(run, Qt::LeftButton, {}, title);
  if (!QTest::qWaitFor([all] { return all->isVisible(); }, 5000))
    return {"submenu not open"};
  const QStringList shown = shownEntries(all);
  QAction* chosen = nullptr;
  for (QAction* action : all->actions())
    if (!entry.isEmpty() && action->isVisible() && action->text() == entry)
      chosen = action;
  if (chosen && chosen->isEnabled()) {
    const QPoint at = all->actionGeometry(chosen).center();
    QTest::mouseMove(all, at);
    QTest::mouseClick(all, Qt::LeftButton, {}, at);
  }
  while (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
    open->close();
  return shown;
}

} // namespace

// Connection 8 (AttributeManager to Clipper) carries features in a run: F9
// on it draws the octagon on its label, as one "Toggle Breakpoint" entry.
void TestBreakpoints::f9OnTheSampleDrawsTheOctagon()
{
  DovApp app;
  startWithSample(app, m_dir.filePath("f9.vxw"));
  if (QTest::currentTestFailed())
    return;
  DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
  DovSuperDocOperationStack* history = DovApp::activeDocument()->operationStack;
  const int entries = history->currentIndex();
  QVERIFY(!sampleLink(8)->hasBreakpoint());
  canvas->selectObject(8);
  QTest::qWait(100);
  QTest::keyClick(canvas, Qt::Key_F9);
  QCOMPARE(history->currentIndex(), entries + 1);
  QCOMPARE(history->text(entries), QString("Toggle Breakpoint"));
  QVERIFY(sampleLink(8)->hasBreakpoint());
  DovBreakpointItem* glyph = nullptr;
  QTRY_VERIFY((glyph = dynamic_cast<DovBreakpointItem*>(
                   canvas->sceneController()->itemForObject(sampleLink(8)->breakpoint()->id()))));
  QTRY_VERIFY(glyph->isVisible());
  QVERIFY(glyph->glyphSide() >= DovGUITheme::instance()->breakpointMinimumSize());
  // The glyph stands on the connection's label.
  DovGraphicsItem* line = canvas->sceneController()->itemForObject(8);
  QVERIFY(line);
  QVERIFY(line->sceneBoundingRect().intersects(glyph->sceneBoundingRect()));

  // The Run menu's entries follow the selection.
  QAction* edit = runMenuEntry("InspectionEditInspectionPoint");
  QVERIFY(edit);
  static_cast<QVEXAbstractTriggeredAction*>(edit)->updateState();
  QVERIFY(edit->isEnabled());
}

// A run stopped at connection 8's breakpoint, with the engine answering on
// the breakpoint channel: Edit Breakpoint shows the engine's hit count;
// disabling sends "STATE" 8 "DISABLE"; a hit-count edit sends "UPDATE".
void TestBreakpoints::changesAtAStopReachTheEngine()
{
  DovApp app;
  startWithSample(app, m_dir.filePath("stop.vxw"));
  if (QTest::currentTestFailed())
    return;
  DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
  canvas->selectObject(8);
  QTest::qWait(100);
  QTest::keyClick(canvas, Qt::Key_F9);
  QVERIFY(sampleLink(8)->hasBreakpoint());

  DocumentController* controller = DovApp::activeDocumentController();
  DovelDebugger* debugger = controller->ensureDebugger();
  QVERIFY(debugger && debugger->port() > 0);
  platform::seams::FakeEngineDebugClient engine(debugger->port(), debugger->startRun());
  QCOMPARE(engine.authenticate(), 0);
  QCOMPARE(engine.sendServerPort(), 0);
  QTRY_VERIFY(controller->debuggerClient());
  engine.setHitCounts({{"8", 7}});
  engine.sendFeatureAsync({R"({"vexfeature":1,"featureType":"roads","attributes":{"name":"Main St"},)"
                           R"("geometry":{"kind":"line","coords":[[0,0],[3,4]]}})",
                           "", "8"});
  QTRY_VERIFY_WITH_TIMEOUT(DovApp::mainWindow()->featureInspector()->isPausedAtBreakpoint(), 10000);
  auto sent = [&](const QString& word) {
    QList<QStringList> found;
    for (const QStringList& request : engine.receivedRequests())
      if (request.value(0) == word)
        found << request;
    return found;
  };
  // The hit mark on the connection is no breakpoint change: nothing is sent.
  QTRY_VERIFY(sampleLink(8)->breakpointHit());
  QTest::qWait(50);
  QCOMPARE(sent("STATE").size(), 0);

  // Edit Breakpoint shows the engine's count; "MOF 4" goes to the engine.
  canvas->selectObject(8);
  QTest::qWait(100);
  QString shownCount;
  DialogAnswer answer;
  answer.kind = "query";
  answer.callback = [&](QObject* dialog) -> QVariant {
    auto* hit = dialog->findChild<QVEXInspectionPointHitWidget*>();
    if (!hit)
      return 0;
    shownCount = hit->countLabel()->text();
    hit->conditionalButton()->setChecked(true);
    hit->operatorBox()->setCurrentIndex(3);
    hit->valueField()->setText("4");
    // A new breakpoint has no name yet; the user gives it one.
    return QVariantMap{{"NAME", "watch 8"}};
  };
  DialogScript::push(answer);
  QAction* edit = runMenuEntry("InspectionEditInspectionPoint");
  QVERIFY(edit);
  static_cast<QVEXAbstractTriggeredAction*>(edit)->updateState();
  edit->trigger();
  QCOMPARE(shownCount, QString("7"));
  QTRY_VERIFY(!sent("UPDATE").isEmpty());
  const QStringList update = sent("UPDATE").last();
  QCOMPARE(update.mid(1, 2), (QStringList{"ID", "8"}));
  QVERIFY2(update.join(' ').contains("HITCOUNT HITCOUNT MOF 4"), qPrintable(update.join(' ')));

  // Disabling at the stop: "STATE" with the id and "DISABLE".
  QAction* disable = runMenuEntry("InspectionDisableInspectionPoint");
  QVERIFY(disable);
  static_cast<QVEXAbstractTriggeredAction*>(disable)->updateState();
  QVERIFY(disable->isEnabled());
  disable->trigger();
  QVERIFY(!sampleLink(8)->breakpoint()->isEnabled());
  QTRY_VERIFY(!sent("STATE").isEmpty());
  QCOMPARE(sent("STATE").last(), (QStringList{"STATE", "8", "DISABLE"}));

  // Removed at the stop: the engine hears the removal as "DISABLE" under
  // the connection's id and stops there no more.
  const qsizetype statesBefore = sent("STATE").size();
  QAction* toggle = runMenuEntry("InspectionToggleInspectionPoint");
  QVERIFY(toggle);
  static_cast<QVEXAbstractTriggeredAction*>(toggle)->updateState();
  toggle->trigger();
  QVERIFY(!sampleLink(8)->hasBreakpoint());
  QTRY_VERIFY(sent("STATE").size() > statesBefore);
  QCOMPARE(sent("STATE").last(), (QStringList{"STATE", "8", "DISABLE"}));

  // The run goes on; the engine is told to continue. The hit mark going
  // sends nothing either: two changes, two requests.
  DovApp::mainWindow()->featureInspector()->setContinue();
  QVERIFY(engine.waitFeatureDone(10000));
  QVERIFY(!sampleLink(8)->breakpointHit());
  engine.sendDisc();
  QCOMPARE(sent("STATE"), (QList<QStringList>{{"STATE", "8", "DISABLE"}, {"STATE", "8", "DISABLE"}}));
}

// On the sample, connection 8 has no breakpoint and 10 and 11 have enabled
// ones. A right click on the line or on the glyph opens the menu the user
// reads; the chosen entry makes one history entry under its own text; undo
// gives the workspace back exactly and redo remakes the change.
void TestBreakpoints::objectMenusOnTheSample_data()
{
  QTest::addColumn<QString>("target"); // "line" or "glyph"
  QTest::addColumn<qulonglong>("link");
  QTest::addColumn<bool>("disabledFirst"); // the breakpoint is disabled beforehand
  QTest::addColumn<QStringList>("path");
  QTest::addColumn<QStringList>("shown"); // the last menu of the path
  QTest::addColumn<QString>("after");     // "none", "on", "off": the breakpoint afterwards

  const QStringList all{"-", "Enable All Breakpoints (off)", "Disable All Breakpoints",
                        "Remove All Breakpoints"};
  const QStringList enabledOne =
      QStringList{"Remove Breakpoint", "Disable Breakpoint", "-", "Edit Breakpoint..."} + all;
  QTest::newRow("line without one: add")
      << "line" << qulonglong(8) << false << QStringList{"Add Breakpoint"} << QStringList() << "on";
  QTest::newRow("line: disable in the submenu")
      << "line" << qulonglong(10) << false << QStringList{"Breakpoint", "Disable Breakpoint"} << enabledOne
      << "off";
  QTest::newRow("line: remove in the submenu")
      << "line" << qulonglong(11) << false << QStringList{"Breakpoint", "Remove Breakpoint"} << enabledOne
      << "none";
  QTest::newRow("glyph: remove") << "glyph" << qulonglong(10) << false << QStringList{"Remove Breakpoint"}
                                 << enabledOne << "none";
  QTest::newRow("glyph: disable") << "glyph" << qulonglong(11) << false << QStringList{"Disable Breakpoint"}
                                  << enabledOne << "off";
  QTest::newRow("glyph of a disabled one: enable")
      << "glyph" << qulonglong(11) << true << QStringList{"Enable Breakpoint"}
      << QStringList{"Remove Breakpoint",
                     "Enable Breakpoint",
                     "-",
                     "Edit Breakpoint...",
                     "-",
                     "Enable All Breakpoints",
                     "Disable All Breakpoints",
                     "Remove All Breakpoints"}
      << "on";
}

void TestBreakpoints::objectMenusOnTheSample()
{
  QFETCH(QString, target);
  QFETCH(qulonglong, link);
  QFETCH(bool, disabledFirst);
  QFETCH(QStringList, path);
  QFETCH(QStringList, shown);
  QFETCH(QString, after);
  DovApp app;
  startWithSample(app, m_dir.filePath("menus.vxw"));
  if (QTest::currentTestFailed())
    return;
  DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
  DovSuperDocOperationStack* history = DovApp::activeDocument()->operationStack;
  QVERIFY(sampleLink(8) && !sampleLink(8)->hasBreakpoint());
  QVERIFY(sampleLink(10)->hasBreakpoint() && sampleLink(11)->hasBreakpoint());
  if (disabledFirst) {
    (new LinkBreakpointOperation(DovApp::activeDocument()->mainDocument(), link,
                                 LinkBreakpointOperation::Disable))
        ->execute("Disable Breakpoint", false);
    QVERIFY(!sampleLink(link)->breakpoint()->isEnabled());
  }
  QTest::qWait(100);
  const QPoint at = target == "line" ? pointOnLine(canvas, link) : pointOnGlyph(canvas, link);
  QVERIFY2(!at.isNull(), "no free spot on the item to click");
  const int entries = history->currentIndex();
  const QStringList before = sampleDump();

  const MenuWalk walk = walkMenus([&] { rightClick(canvas->view()->viewport(), at); }, path);
  QVERIFY2(walk.picked, qPrintable(QStringLiteral("menus seen: ") + [&] {
             QStringList seen;
             for (const QStringList& menu : walk.menus)
               seen << "[" + menu.join(", ") + "]";
             return seen.join(' ');
           }()));
  QVERIFY(walk.closed);
  QCOMPARE(walk.menus.size(), path.size());
  if (target == "line") {
    // A connection offers either "Add Breakpoint" or the submenu of the one it carries.
    const QStringList& top = walk.menus.first();
    QCOMPARE(top.contains("Add Breakpoint"), link == 8);
    QCOMPARE(top.contains("Breakpoint >"), link != 8);
    QVERIFY(top.contains("Create Tunnel"));
  }
  if (!shown.isEmpty())
    QCOMPARE(walk.menus.last(), shown);

  QCOMPARE(history->currentIndex(), entries + 1);
  QCOMPARE(history->text(entries), path.last());
  DovFeatLink* connection = sampleLink(link);
  QCOMPARE(connection->hasBreakpoint(), after != "none");
  if (after != "none")
    QCOMPARE(connection->breakpoint()->isEnabled(), after == "on");
  const QStringList changed = sampleDump();
  QVERIFY(changed != before);

  history->undoLast();
  COMPARE_DUMP(sampleDump(), before);
  history->redoLast();
  COMPARE_DUMP(sampleDump(), changed);
  history->undoLast();
  COMPARE_DUMP(sampleDump(), before);
}

// The glyph's "Edit Breakpoint..." opens the form on the breakpoint's own
// settings; choosing "Always" drops the hit-count condition as one "Edit
// Breakpoint" whose undo restores the workspace exactly; Cancel changes
// nothing. After the menu the next click reaches the canvas.
void TestBreakpoints::glyphMenuEditsTheBreakpoint()
{
  DovApp app;
  startWithSample(app, m_dir.filePath("edit.vxw"));
  if (QTest::currentTestFailed())
    return;
  DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
  DovSuperDocOperationStack* history = DovApp::activeDocument()->operationStack;
  QTest::qWait(100);
  const QPoint at = pointOnGlyph(canvas, 11);
  QVERIFY(!at.isNull());
  const int entries = history->currentIndex();
  const QStringList before = sampleDump();
  QCOMPARE(sampleLink(11)->breakpoint()->parmValue("HITCOUNT"), QString("HITCOUNT == 1"));

  bool conditional = false;
  DialogAnswer answer;
  answer.kind = "query";
  answer.callback = [&](QObject* dialog) -> QVariant {
    auto* hit = dialog->findChild<QVEXInspectionPointHitWidget*>();
    if (!hit)
      return 0;
    conditional = hit->conditionalButton()->isChecked();
    hit->alwaysButton()->setChecked(true);
    return 1;
  };
  DialogScript::push(answer);
  QVERIFY(walkMenus([&] { rightClick(canvas->view()->viewport(), at); }, {"Edit Breakpoint..."}).picked);
  QVERIFY(!QApplication::activePopupWidget());
  QVERIFY(conditional);
  QCOMPARE(history->currentIndex(), entries + 1);
  QCOMPARE(history->text(entries), QString("Edit Breakpoint"));
  QVERIFY(sampleLink(11)->breakpoint()->parmValue("HITCOUNT").isEmpty());
  QCOMPARE(sampleLink(11)->breakpoint()->parmValue("NAME"), QString("Outside roads"));
  history->undoLast();
  COMPARE_DUMP(sampleDump(), before);

  DialogScript::push("query", 0);
  QVERIFY(walkMenus([&] { rightClick(canvas->view()->viewport(), at); }, {"Edit Breakpoint..."}).picked);
  QVERIFY(!QApplication::activePopupWidget());
  QCOMPARE(history->currentIndex(), entries);
  COMPARE_DUMP(sampleDump(), before);

  // The menu closed leaves no popup behind: a click on the empty canvas
  // clears the selection the right click made.
  QVERIFY(!canvas->selectedObjects().isEmpty());
  QTest::mouseClick(canvas->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                    canvas->view()->viewport()->rect().bottomRight() - QPoint(20, 20));
  QTRY_VERIFY(canvas->selectedObjects().isEmpty());
}

// Run > All Breakpoints on the sample, as the user goes: the sample's own
// breakpoints taken off with F9, two set with F9; Disable All makes a run
// in breakpoint mode go through without a stop, Enable All makes it stop
// again, Remove All takes both. Each is one step whose undo gives the
// breakpoints back; the entries are enabled as the breakpoints are, and
// hidden without any.
void TestBreakpoints::allBreakpointsFromTheRunMenu()
{
  const QDir data(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/data");
  QDir(m_dir.path()).mkpath("data");
  for (const QString& name : data.entryList(QDir::Files))
    QFile::copy(data.filePath(name), m_dir.filePath("data/" + name));
  DovApp app;
  startWithSample(app, m_dir.filePath("all.vxw"));
  if (QTest::currentTestFailed())
    return;
  DovMainWindow* window = DovApp::mainWindow();
  DovCanvas* canvas = window->currentCanvas();
  DovSuperDocOperationStack* history = DovApp::activeDocument()->operationStack;
  const auto pressF9On = [&](const QList<DovObjectID>& links) {
    canvas->selectObjects(links);
    QTest::qWait(100);
    QTest::keyClick(canvas, Qt::Key_F9);
  };
  pressF9On({10, 11});
  QVERIFY(!sampleLink(10)->hasBreakpoint() && !sampleLink(11)->hasBreakpoint());
  QCOMPARE(allBreakpointsMenu(), QStringList());
  pressF9On({7});
  pressF9On({8});
  QVERIFY(sampleLink(7)->hasBreakpoint() && sampleLink(8)->hasBreakpoint());
  canvas->selectObjects({});
  const auto enabled = [](DovObjectID id) {
    return sampleLink(id)->hasBreakpoint() && sampleLink(id)->breakpoint()->isEnabled();
  };
  const auto disabled = [](DovObjectID id) {
    return sampleLink(id)->hasBreakpoint() && !sampleLink(id)->breakpoint()->isEnabled();
  };
  const QStringList allOn{"Remove All Breakpoints", "Enable All Breakpoints (off)",
                          "Disable All Breakpoints"};
  const QStringList allOff{"Remove All Breakpoints", "Enable All Breakpoints",
                           "Disable All Breakpoints (off)"};

  // A run in breakpoint mode: whether it stopped at a breakpoint on the way.
  ui::core::SettingsManager::instance()->setValue(ui::core::kSwitch, "Breakpoint Run Mode", true);
  DovTransWndMgr* runner = DovApp::translationRunner();
  const auto runStops = [&]() -> bool {
    QSignalSpy ended(runner, &DovTransWndMgr::runEnded);
    QTest::keyClick(window, Qt::Key_F5);
    const bool stopped =
        QTest::qWaitFor(
            [&] { return window->featureInspector()->isPausedAtBreakpoint() || !ended.isEmpty(); }, 30000) &&
        ended.isEmpty();
    if (stopped)
      runner->stop();
    if (ended.isEmpty())
      ended.wait(20000);
    QTest::qWait(200);
    return stopped;
  };

  int entries = history->currentIndex();
  QCOMPARE(allBreakpointsMenu("Disable All Breakpoints"), allOn);
  QCOMPARE(history->currentIndex(), entries + 1);
  QCOMPARE(history->text(entries), QString("Disable All Breakpoints"));
  QVERIFY(disabled(7) && disabled(8));
  history->undoLast();
  QVERIFY(enabled(7) && enabled(8));
  history->redoLast();
  QVERIFY(disabled(7) && disabled(8));
  QVERIFY(!runStops());
  QVERIFY(window->logWidget()->lines().join("\n").contains("SUCCESSFUL"));
  QVERIFY(!runner->isRunning());

  entries = history->currentIndex();
  QCOMPARE(allBreakpointsMenu("Enable All Breakpoints"), allOff);
  QCOMPARE(history->text(entries), QString("Enable All Breakpoints"));
  QVERIFY(enabled(7) && enabled(8));
  history->undoLast();
  QVERIFY(disabled(7) && disabled(8));
  history->redoLast();
  QVERIFY(enabled(7) && enabled(8));
  QVERIFY(runStops());
  QTRY_VERIFY_WITH_TIMEOUT(!runner->isRunning(), 20000);

  entries = history->currentIndex();
  const QStringList before = sampleDump();
  QCOMPARE(allBreakpointsMenu("Remove All Breakpoints"), allOn);
  QCOMPARE(history->text(entries), QString("Remove All Breakpoints"));
  QVERIFY(!sampleLink(7)->hasBreakpoint() && !sampleLink(8)->hasBreakpoint());
  QCOMPARE(allBreakpointsMenu(), QStringList());
  history->undoLast();
  COMPARE_DUMP(sampleDump(), before);
  QVERIFY(enabled(7) && enabled(8));
  QCOMPARE(allBreakpointsMenu(), allOn);
}

QTEST_MAIN(TestBreakpoints)
#include "tst_breakpoints.moc"
