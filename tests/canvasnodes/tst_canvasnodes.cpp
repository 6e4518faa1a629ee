// Node components, banner layout, canvas buttons and theme pictures on real
// scenes offscreen, over a fake item delegate and a small test theme.

#include "fakeitemdelegate.h"
#include "testtheme.h"

#include "dovabstractcanvasbutton.h"
#include "dovbannercomponentitem.h"
#include "dovcanvas.h"
#include "dovfeaturecachebutton.h"
#include "dovgraphicsscene.h"
#include "dovgraphicstextitem.h"
#include "dovguitheme.h"
#include "dovnodecollapsebutton.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovobjectimageitem.h"
#include "dovparameterbutton.h"
#include "dovthemeimageitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <dovmaindoc.h>
#include <dovmodelbuilder.h>
#include <dovobject.h>
#include <dovoperation.h>
#include <dovsuperdoc.h>

#include <seams/seamstest.h>
#include <vexuicore/colour.h>

#include <QApplication>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTest>
#include <QTextCursor>
#include <memory>

using BannerList = QList<DovObjProps::BannerComponent>;

namespace {

// Both ids fit in the low 32 bits; innerComponentsShareTheWidth() adds multiples of 2^32 to NodeId
// to get distinct ids for inner components.
constexpr DovObjectID NodeId = 101;
constexpr DovObjectID OtherId = 202;

// Wraps the colour in the type that PropColour is read back as, ui::core::Colour<int>; a QColor in
// the variant would be a different type to its readers.
QVariant colour(int r, int g, int b)
{
  ui::core::Colour<int> c;
  c.c1 = r;
  c.c2 = g;
  c.c3 = b;
  return QVariant::fromValue(c);
}

// Lets a test write its banner as numbers: 0 object image, 1 collapse button, 2 title, 3 parameter
// button, 4 cache button, 5 input-port space. The order is kept, because the layout places the
// parts by it.
BannerList bannerList(const QList<int>& kinds)
{
  BannerList list;
  for (int k : kinds)
    list << DovObjProps::BannerComponent(k);
  return list;
}

// A workspace with one Renamer transformer and a canvas on its main
// document, for tests whose items edit a real document.
struct ModelCanvas
{
  // Members are destroyed in reverse order, so the canvas goes before the builder that holds its
  // document. doc is a plain pointer obtained from that builder and is of no use once the builder
  // is gone.
  DovModelBuilder builder;
  DovObjectID id = 0;
  DovDoc* doc = nullptr;
  std::unique_ptr<DovCanvas> canvas;
};

} // namespace

// A typical node test fills a record with transformer(), builds the item with addNode(), gives it
// a size and checks the result. To change the object later it edits the same record and calls
// modified(), since an edit of the record alone notifies no item. Tests that send mouse or key
// events also need showView(), and those that check the document or its history take a
// modelCanvas().
class TestCanvasNodes : public QObject
{
  Q_OBJECT

private:
  // The scene is built on a plain pointer to the delegate and the view on a plain pointer to the
  // scene. Declared in this order, they are also destroyed from the view back to the delegate.
  std::unique_ptr<FakeItemDelegate> m_delegate;
  std::unique_ptr<DovGraphicsScene> m_scene;
  std::unique_ptr<QGraphicsView> m_view;

  // A transformer record with an image banner and the given banner list.
  DovCanvasObjectInfo& transformer(DovObjectID id, const QList<int>& banner)
  {
    // The returned reference is the delegate's own record, so a test may hold on to it and alter
    // the object after the node is built. The tests do not touch it again after removeRecord().
    DovCanvasObjectInfo& r = m_delegate->record(id);
    r.setObjectType(DovObjProps::Transformer);
    r.setTitle(QStringLiteral("Transformer_%1").arg(id));
    r.setName(r.title());
    r.setImageName(QStringLiteral("xformer_banner"));
    r.setVisible(true);
    r.setProperty(DovObjProps::PropEnabled, true);
    r.setProperty(DovObjProps::PropBannerComponents, QVariant::fromValue(bannerList(banner)));
    return r;
  }

  // The delegate serves the canvas, so edits of the items reach the document.
  std::unique_ptr<ModelCanvas> modelCanvas(const QString& name)
  {
    // The catalogue has to be ready before the builder is asked for a Renamer.
    DovModelBuilder::ensureCatalogue();
    auto m = std::make_unique<ModelCanvas>();
    m->id = m->builder.transformer(QStringLiteral("Renamer"), name, QPointF(0, 0));
    m->doc = m->builder.superDoc()->mainDocument();
    m->canvas = std::make_unique<DovCanvas>(m->doc);
    // The delegate gets a plain pointer into the returned object. That object is a local of the
    // calling test and dies before cleanup() runs, so those tests drop the scene themselves at
    // their end.
    m_delegate->canvasToServe = m->canvas.get();
    return m;
  }

  DovTopLevelGraphicsItem* addNode(DovObjectID id, QPointF pos = {})
  {
    // The object's record must exist by now, because ModBuildAll is sent here by hand to build the
    // components that bannerOf() looks up afterwards. Once added, the item belongs to the scene,
    // so callers do not delete it.
    auto* top = new DovTopLevelGraphicsItem(m_delegate.get(), id);
    top->objectModified(DovObjProps::ModBuildAll);
    m_scene->addItem(top);
    top->setPos(pos);
    return top;
  }

  DovBannerComponentItem* bannerOf(DovTopLevelGraphicsItem* top)
  {
    // Gives null when the main component is of another class, which is why some tests check the
    // result before using it.
    return qobject_cast<DovBannerComponentItem*>(top->mainComponent());
  }

  // Changes the record and tells the item, as the scene controller does.
  void modified(DovGraphicsItem* item, int flags) { item->objectModified(flags); }

  void showView()
  {
    // The window is made active and waited for because key events and focus need an active window,
    // and viewPoint() needs the view's final size and transform.
    m_view = std::make_unique<QGraphicsView>(m_scene.get());
    m_view->resize(900, 600);
    m_view->show();
    QApplication::setActiveWindow(m_view.get());
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
  }

  QPoint viewPoint(QGraphicsItem* item, QPointF local)
  {
    // Goes from item to scene to viewport pixels, the coordinates that QTest's mouse calls on
    // viewport() expect. It needs showView() first, and a point taken earlier goes stale if the
    // item moves.
    return m_view->mapFromScene(item->mapToScene(local));
  }

  template <typename T>
  T* bannerComponent(DovNodeComponentGraphicsItem* node, DovObjProps::BannerComponent kind)
  {
    // The result is null both when the banner has no part of this kind and when the part is of
    // another class, so one QVERIFY in the caller covers both cases.
    return dynamic_cast<T*>(node->bannerComponents().value(kind, nullptr));
  }

private slots:
  // Qt Test calls this before each test function and each data row, so no record, item or
  // selection carries over in these members. The seams are set up first because
  // testtheme::install() takes its folder from them.
  void init()
  {
    VEX_SEAMS_INIT();
    testtheme::install();
    m_delegate = std::make_unique<FakeItemDelegate>();
    m_scene = std::make_unique<DovGraphicsScene>(m_delegate.get(), nullptr);
  }

  // Runs after a failed test too. The view goes before its scene and the scene before the delegate
  // its items talk to. A test that has already reset the view or scene leaves a null pointer here,
  // and resetting that does nothing. The seams check comes when the objects are gone.
  void cleanup()
  {
    m_view.reset();
    m_scene.reset();
    m_delegate.reset();
    VEX_SEAMS_CHECK();
  }

  // ---- Theme pictures ------------------------------------------------------

  void themeImageFallback_data()
  {
    // The flags column adds up image flags: 1 disabled, 2 selected, 4 hovered, 8 pressed. An empty
    // shownElement means that the document is shown as a whole.
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<int>("flags");
    QTest::addColumn<QString>("shownElement");
    QTest::addColumn<QString>("shownDocument");

    // Document "tstdoc" holds: x1_disabled, x2, x3, x4, x4_hovered, x5,
    // x5_pressed, x6, x7_hovered, normal; per-state documents
    // tstdoc_x7_hovered and tstdoc_x8 exist on their own.
    QTest::newRow("disabled keeps its suffix") << "x1" << (1 | 4 | 8) << "x1_disabled"
                                               << "tstdoc";
    // There is neither x2_hovered nor x2_pressed, so both suffixes are given up and plain x2
    // remains.
    QTest::newRow("hovered and pressed fall back to plain") << "x2" << (4 | 8) << "x2"
                                                            << "tstdoc";
    QTest::newRow("selected has no suffix") << "x3" << 2 << "x3"
                                            << "tstdoc";
    QTest::newRow("hovered variant exists") << "x4" << 4 << "x4_hovered"
                                            << "tstdoc";
    // Plain x5 and x5_pressed exist, but x5_hovered does not. Giving up pressed first would end at
    // x5, so the expected x5_pressed pins the order.
    QTest::newRow("hovered dropped before pressed") << "x5" << (4 | 8) << "x5_pressed"
                                                    << "tstdoc";
    QTest::newRow("disabled without variant keeps picture") << "x6" << 1 << "x6"
                                                            << "tstdoc";
    // Both an element x7_hovered in tstdoc and a document tstdoc_x7_hovered exist, so this row
    // decides which of the two is preferred.
    QTest::newRow("element wins over per-state document") << "x7" << 4 << "x7_hovered"
                                                          << "tstdoc";
    // No element of tstdoc starts with x8, and there is no document tstdoc_x8_hovered. The search
    // therefore ends at the document tstdoc_x8, whose drawing has no element ids.
    QTest::newRow("per-state document, hovered dropped") << "x8" << 4 << ""
                                                         << "tstdoc_x8";
    QTest::newRow("empty name shows normal") << "" << 0 << "normal"
                                             << "tstdoc";
  }

  void themeImageFallback()
  {
    QFETCH(QString, imageName);
    QFETCH(int, flags);
    QFETCH(QString, shownElement);
    QFETCH(QString, shownDocument);
    // These documents are not among those install() writes, so they have to be on disk before the
    // item looks for its picture.
    testtheme::writeSvg(QStringLiteral("tstdoc"), {"x1_disabled", "x2", "x3", "x4", "x4_hovered", "x5",
                                                   "x5_pressed", "x6", "x7_hovered", "normal"});
    testtheme::writeSvg(QStringLiteral("tstdoc_x7_hovered"), {});
    testtheme::writeSvg(QStringLiteral("tstdoc_x8"), {});
    DovGUITheme* theme = DovGUITheme::instance();

    DovThemeImageItem item(QStringLiteral("tstdoc"), theme);
    item.setImageName(imageName);
    for (DovObjProps::ImageFlag f : {DovObjProps::ImageDisabled, DovObjProps::ImageSelected,
                                     DovObjProps::ImageHovered, DovObjProps::ImagePressed})
      if (flags & f)
        item.setImageFlag(f, true);

    QCOMPARE(item.shownElement(), shownElement);
    QVERIFY(item.shownRenderer());
    // Compares pointers, which relies on the theme handing out the same renderer each time it is
    // asked for the same document.
    QCOMPARE(item.shownRenderer(), theme->svgRenderer(shownDocument));
    QVERIFY(!item.boundingRect().isEmpty());
  }

  void themeImageWithoutPictures()
  {
    // With no document to draw from, the item must end up with empty geometry, an empty element
    // name and a null renderer, even though a name and a flag are set.
    DovThemeImageItem item(QStringLiteral("no_such_document"), DovGUITheme::instance());
    item.setImageName(QStringLiteral("x"));
    item.setImageFlag(DovObjProps::ImageHovered, true);
    QVERIFY(item.boundingRect().isEmpty());
    QVERIFY(item.shape().isEmpty());
    QCOMPARE(item.currentElement(DovThemeImageItem::ImageFlags()), QString());
    QVERIFY(!item.currentSVGRenderer(DovThemeImageItem::ImageFlags()));
  }

  void objectImageFollowsRecord()
  {
    testtheme::writeSvg(QStringLiteral("objimg"), {"enabled", "disabled"});
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    r.setProperty(DovObjProps::PropBannerImage, QStringLiteral("objimg"));
    DovBannerComponentItem* banner = bannerOf(addNode(NodeId));
    QVERIFY(banner);
    // The banner list holds only the title, so the layout makes no object image and the test adds
    // its own. As a child of the banner it is freed with it and hears of changes through it.
    auto* image = new DovObjectImageItem(DovGUITheme::instance(), banner);
    QCOMPARE(image->themeImage(), QStringLiteral("objimg"));
    QCOMPARE(image->shownElement(), QStringLiteral("enabled"));

    r.setProperty(DovObjProps::PropEnabled, false);
    modified(banner, DovObjProps::ModGeneral);
    QCOMPARE(image->imageName(), QStringLiteral("disabled"));
    QCOMPARE(image->shownElement(), QStringLiteral("disabled"));
    // The state is already in the picture name. With the flag set as well, the suffix would be
    // added to the name and the search would start at "disabled_disabled".
    QVERIFY(!image->imageFlags().testFlag(DovObjProps::ImageDisabled));

    // The object goes away: the picture stays as it was.
    m_delegate->removeRecord(NodeId);
    modified(banner, DovObjProps::ModGeneral);
    QCOMPARE(image->shownElement(), QStringLiteral("disabled"));
  }

  void bannerPartsMadeByTheLayoutFollowTheRecord_data()
  {
    QTest::addColumn<bool>("shelvedFirst");
    // The second row repeats the same checks on parts that the banner had to make a second time.
    QTest::newRow("parts as first made") << false;
    QTest::newRow("parts made again after they were shelved") << true;
  }

  // The parts the banner's layout makes hear of each change of the record
  // from the banner; the one whose change shows it lays the banner out again
  // while the others are still to be told.
  void bannerPartsMadeByTheLayoutFollowTheRecord()
  {
    QFETCH(bool, shelvedFirst);
    testtheme::writeSvg(QStringLiteral("objimg"), {"enabled", "disabled"});
    DovCanvasObjectInfo& r = transformer(NodeId, {0, 1, 2, 3});
    r.setProperty(DovObjProps::PropBannerImage, QStringLiteral("objimg"));
    DovBannerComponentItem* banner = bannerOf(addNode(NodeId));
    QVERIFY(banner);
    if (shelvedFirst) {
      banner->shelveBannerParts();
      QVERIFY(banner->bannerPartsShelved());
    }
    // Read only after the optional shelving: asking for the components is what brings shelved
    // parts back, so the pointers taken below belong to the new parts.
    const DovBannerComponents& parts = banner->bannerComponents();
    // A QPointer turns null when its object is deleted. The second QVERIFY on these four thus
    // shows that laying the banner out in the middle of a notification did not replace any part.
    QPointer<DovObjectImageItem> image =
        dynamic_cast<DovObjectImageItem*>(parts.value(DovObjProps::ObjectImage));
    QPointer<DovNodeCollapseButton> collapse =
        dynamic_cast<DovNodeCollapseButton*>(parts.value(DovObjProps::ExpandCollapseButton));
    QPointer<DovGraphicsTextItem> title = dynamic_cast<DovGraphicsTextItem*>(parts.value(DovObjProps::Title));
    QPointer<DovParameterButton> parameter =
        dynamic_cast<DovParameterButton*>(parts.value(DovObjProps::ParameterButton));
    QVERIFY(image && collapse && title && parameter);
    QCOMPARE(image->imageName(), QStringLiteral("enabled"));
    QVERIFY(!collapse->isOn());
    QVERIFY(!parameter->isVisible());

    r.setTitle(QStringLiteral("Renamed"));
    r.setName(r.title());
    r.setProperty(DovObjProps::PropEnabled, false);
    r.setProperty(DovObjProps::PropCollapsed, true);
    // State 2 makes the hidden parameter button visible, which is the change that lays the banner
    // out again while other parts are still waiting for the same notification.
    r.setProperty(DovObjProps::PropParameterState, 2);
    modified(banner, DovObjProps::ModGeneral);

    QVERIFY(image && collapse && title && parameter);
    QCOMPARE(title->fullText(), QStringLiteral("Renamed"));
    QCOMPARE(image->imageName(), QStringLiteral("disabled"));
    QVERIFY(collapse->isOn());
    QVERIFY(parameter->isVisible());
    QCOMPARE(parameter->imageState(), QStringLiteral("red"));
    // Shown now, the button has its place in the banner.
    QVERIFY(parameter->pos().x() > title->pos().x());

    // And back: each part follows again.
    r.setProperty(DovObjProps::PropEnabled, true);
    r.setProperty(DovObjProps::PropCollapsed, false);
    // State 0 hides the button again, so the layout also runs in the opposite direction during
    // this notification.
    r.setProperty(DovObjProps::PropParameterState, 0);
    modified(banner, DovObjProps::ModGeneral);
    QCOMPARE(image->imageName(), QStringLiteral("enabled"));
    QVERIFY(!collapse->isOn());
    QVERIFY(!parameter->isVisible());
  }

  // ---- Canvas buttons --------------------------------------------------------

  void collapseButtonPictures_data()
  {
    // The expected state is a prefix plus _expanded or _collapsed. Disclosure 1, 2 and 3 give the
    // prefixes red, yellow and purple; with 0 the prefix is normal, or normal_alternate for a
    // bookmark whose pen cannot be read. Kind 64 is the transformer and 1 the bookmark.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("collapsed");
    QTest::addColumn<int>("disclosure");
    QTest::addColumn<QVariant>("ownColour");
    QTest::addColumn<QString>("imageState");

    QTest::newRow("expanded transformer") << 64 << false << 0 << QVariant() << "normal_expanded";
    QTest::newRow("collapsed transformer") << 64 << true << 0 << QVariant() << "normal_collapsed";
    QTest::newRow("disclosure 1") << 64 << false << 1 << QVariant() << "red_expanded";
    // The test theme's disclosure picture has no yellow or purple elements. These rows still hold
    // because the test compares the name of the state, not the element shown.
    QTest::newRow("disclosure 2") << 64 << true << 2 << QVariant() << "yellow_collapsed";
    QTest::newRow("disclosure 3") << 64 << false << 3 << QVariant() << "purple_expanded";
    QTest::newRow("bookmark, unreadable pen")
        << 1 << true << 0 << colour(0, 0, 0) << "normal_alternate_collapsed";
    // The theme's bookmark pen is 0,0,0, which reads well on white. The row before it has black as
    // its own colour, where the same pen cannot be seen and the alternate picture is due.
    QTest::newRow("bookmark, readable pen") << 1 << false << 0 << colour(255, 255, 255) << "normal_expanded";
    QTest::newRow("transformer ignores its colour")
        << 64 << false << 0 << colour(0, 0, 0) << "normal_expanded";
  }

  void collapseButtonPictures()
  {
    QFETCH(int, kind);
    QFETCH(bool, collapsed);
    QFETCH(int, disclosure);
    QFETCH(QVariant, ownColour);
    QFETCH(QString, imageState);
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    DovBannerComponentItem* banner = bannerOf(addNode(NodeId));
    auto* button = new DovNodeCollapseButton(banner);
    QSignalSpy clicked(button, &DovAbstractCanvasButton::clicked);

    // The node is built as a transformer and takes the row's kind only now, so all rows start from
    // the same banner component and only the button has to react to the kind.
    r.setObjectType(kind);
    r.setProperty(DovObjProps::PropCollapsed, collapsed);
    r.setProperty(DovObjProps::PropDisclosure, disclosure);
    // An invalid variant stands for an object without a colour of its own; the property is then
    // left unset instead of being set to an empty value.
    if (ownColour.isValid())
      r.setProperty(DovObjProps::PropColour, ownColour);
    modified(banner, DovObjProps::ModGeneral);

    QCOMPARE(button->imageState(), imageState);
    // Checks that the Qt property gives the same value as the getter.
    QCOMPARE(button->property("imageState").toString(), imageState);
    QCOMPARE(button->isOn(), collapsed);
    QVERIFY(button->isVisible());
  }

  void parameterButtonPictures_data()
  {
    // For a transformer only state 2 shows the button. A bookmark with an unreadable pen shows it
    // even in state 0, because the alternate picture is then wanted for its own sake.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("state");
    QTest::addColumn<QVariant>("ownColour");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("imageState");

    QTest::newRow("error") << 64 << 2 << QVariant() << true << "red";
    QTest::newRow("normal") << 64 << 0 << QVariant() << false << "";
    QTest::newRow("unedited") << 64 << 1 << QVariant() << false << "";
    QTest::newRow("other state") << 64 << 3 << QVariant() << false << "";
    QTest::newRow("bookmark, unreadable pen") << 1 << 0 << colour(0, 0, 0) << true << "normal_alternate";
    QTest::newRow("bookmark, readable pen") << 1 << 0 << colour(255, 255, 255) << false << "";
  }

  void parameterButtonPictures()
  {
    QFETCH(int, kind);
    QFETCH(int, state);
    QFETCH(QVariant, ownColour);
    QFETCH(bool, visible);
    QFETCH(QString, imageState);
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    DovBannerComponentItem* banner = bannerOf(addNode(NodeId));
    auto* button = new DovParameterButton(banner);

    r.setObjectType(kind);
    r.setProperty(DovObjProps::PropParameterState, state);
    if (ownColour.isValid())
      r.setProperty(DovObjProps::PropColour, ownColour);
    modified(banner, DovObjProps::ModGeneral);

    QCOMPARE(button->isVisible(), visible);
    // A hidden button has no picture state worth comparing, so rows with visible false leave
    // imageState empty and stop at the visibility check.
    if (visible) {
      QCOMPARE(button->imageState(), imageState);
      QVERIFY(!button->boundingRect().isEmpty());
    }
  }

  void buttonClickEmitsNegatedOnState()
  {
    DovCanvasObjectInfo& r = transformer(NodeId, {1, 2});
    transformer(OtherId, {2});
    // Placed 300 units lower, so that the two banners, the tested one 60 high, do not overlap and
    // a press reaches one node only.
    DovTopLevelGraphicsItem* other = addNode(OtherId, QPointF(0, 300));
    DovTopLevelGraphicsItem* top = addNode(NodeId);
    DovBannerComponentItem* banner = bannerOf(top);
    banner->setComponentSize(QSizeF(400, 60));
    auto* button = bannerComponent<DovNodeCollapseButton>(banner, DovObjProps::ExpandCollapseButton);
    QVERIFY(button);
    showView();
    // The other node starts out selected; otherwise the later check that it is not selected would
    // pass without the press having done anything.
    other->setSelected(true);
    QSignalSpy clicked(button, &DovAbstractCanvasButton::clicked);
    // One point serves all the clicks below, since collapsing changes the button's picture and
    // state but not its place in the banner.
    const QPoint centre = viewPoint(button, button->boundingRect().center());

    // Press shows the pressed picture and selects only the button's node.
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(button->imageItem()->imageFlags().testFlag(DovObjProps::ImagePressed));
    QCOMPARE(button->imageItem()->shownElement(), QStringLiteral("normal_expanded_pressed"));
    QVERIFY(top->isSelected());
    QVERIFY(!other->isSelected());
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, centre);
    QVERIFY(!button->imageItem()->imageFlags().testFlag(DovObjProps::ImagePressed));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toBool(), true); // expanded: asks to collapse

    r.setProperty(DovObjProps::PropCollapsed, true);
    // The signal only asks for a change. The on state follows the record, so the test updates the
    // record itself before the next click can carry false.
    modified(banner, DovObjProps::ModGeneral);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.at(1).at(0).toBool(), false); // collapsed: asks to expand

    // Pressed, dragged off and released elsewhere: no click, no pressed picture.
    QTest::mousePress(m_view->viewport(), Qt::LeftButton, {}, centre);
    // The button's picture is 16 by 16, so a move of 200 by 150 pixels ends well outside it and
    // the release no longer counts as a click.
    QTest::mouseMove(m_view->viewport(), centre + QPoint(200, 150));
    QTest::mouseRelease(m_view->viewport(), Qt::LeftButton, {}, centre + QPoint(200, 150));
    QCOMPARE(clicked.count(), 2);
    QVERIFY(!button->imageItem()->imageFlags().testFlag(DovObjProps::ImagePressed));

    // A right press is left to the items beneath.
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, centre);
    QCOMPARE(clicked.count(), 2);
  }

  void buttonHoverPicture()
  {
    transformer(NodeId, {1, 2});
    DovBannerComponentItem* banner = bannerOf(addNode(NodeId));
    // The banner is given room before the button is looked up and its centre is worked out,
    // because the layout decides where the button lies.
    banner->setComponentSize(QSizeF(400, 60));
    auto* button = bannerComponent<DovNodeCollapseButton>(banner, DovObjProps::ExpandCollapseButton);
    QVERIFY(button);
    showView();
    QTest::mouseMove(m_view->viewport(), viewPoint(button, button->boundingRect().center()));
    // QTRY_COMPARE keeps the event loop running until the hover event has arrived and the picture
    // has changed; a plain QCOMPARE could look too early.
    QTRY_COMPARE(button->imageItem()->shownElement(), QStringLiteral("normal_expanded_hovered"));
    // The point is near the lower left corner of the 900 by 600 view, away from the node, so the
    // pointer leaves the button.
    QTest::mouseMove(m_view->viewport(), QPoint(5, 590));
    QTRY_COMPARE(button->imageItem()->shownElement(), QStringLiteral("normal_expanded"));
  }

  void featureCacheButtonStates_data()
  {
    // States 0 to 3 read as missing, updating, up-to-date and stale, and only state 0 hides the
    // button. In the two states that can be inspected, the tool tip has a line inviting a click, a
    // line for the state and, if there is a count, a line for that.
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("viewing");
    QTest::addColumn<QString>("count");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("cacheState");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("none") << 0 << false << "120" << false << "missing"
                          << "";
    QTest::newRow("updating") << 1 << false << "" << true << "updating"
                              << "Cache is Updating";
    QTest::newRow("up to date")
        << 2 << false << "120" << true << "up-to-date"
        << "Click to inspect cached features\nCache is Up-to-date\nFeature Count: 120";
    // An empty count drops the last line of the tool tip altogether, so no "Feature Count:"
    // without a number is left behind.
    QTest::newRow("up to date, viewed") << 2 << true << "" << true << "up-to-date"
                                        << "Click to inspect cached features\nCache is Up-to-date";
    QTest::newRow("stale, viewed")
        << 3 << true << "7" << true << "stale"
        << "Click to inspect cached features\nCache is stale or contains features from "
           "a failed translation\nFeature Count: 7";
  }

  void featureCacheButtonStates()
  {
    QFETCH(int, state);
    QFETCH(bool, viewing);
    QFETCH(QString, count);
    QFETCH(bool, visible);
    QFETCH(QString, cacheState);
    QFETCH(QString, toolTip);
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    DovBannerComponentItem* banner = bannerOf(addNode(NodeId));
    // The banner list has no cache button, so the one made here is the only one and is reached
    // through the banner's notification.
    auto* button = new DovFeatureCacheButton(banner);
    r.setProperty(DovObjProps::PropCacheState, state);
    r.setProperty(DovObjProps::PropCacheViewing, viewing);
    r.setProperty(DovObjProps::PropCountText, count);
    modified(banner, DovObjProps::ModGeneral);

    QCOMPARE(button->isVisible(), visible);
    QCOMPARE(button->property("cacheState").toString(), cacheState);
    QCOMPARE(button->property("isViewing").toBool(), viewing);
    QCOMPARE(button->toolTip(), toolTip);
  }

  void featureCacheButtonSwallowsRepeatedClicks()
  {
    DovCanvasObjectInfo& r = transformer(NodeId, {2, 4});
    // Set before the node is built, because in state 0 the button would be hidden and could take
    // no clicks.
    r.setProperty(DovObjProps::PropCacheState, 2);
    DovTopLevelGraphicsItem* top = addNode(NodeId);
    DovBannerComponentItem* banner = bannerOf(top);
    banner->setComponentSize(QSizeF(400, 60));
    auto* button = bannerComponent<DovFeatureCacheButton>(banner, DovObjProps::FeatureCacheButton);
    QVERIFY(button && button->isVisible());
    showView();
    QSignalSpy clicked(button, &DovAbstractCanvasButton::clicked);
    const QPoint centre = viewPoint(button, button->boundingRect().center());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre);
    // The last argument is a delay of 10 ms before the click, so the second and third clicks fall
    // well within the double-click interval of the one before.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre, 10);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre, 10);
    QCOMPARE(clicked.count(), 1);
    // The delegate must have been asked exactly once as well; counting the signal alone would not
    // show what reached it.
    QCOMPARE(m_delegate->visualized, QList<DovObjectID>{NodeId});
    // A press on the cache button does not select the node.
    QVERIFY(!top->isSelected());
  }

  // Repeats are counted from the last click: once the double-click interval
  // has passed, the next click counts again.
  void featureCacheButtonTakesAClickAfterThePause()
  {
    transformer(NodeId, {2, 4}).setProperty(DovObjProps::PropCacheState, 2);
    DovBannerComponentItem* banner = bannerOf(addNode(NodeId));
    banner->setComponentSize(QSizeF(400, 60));
    auto* button = bannerComponent<DovFeatureCacheButton>(banner, DovObjProps::FeatureCacheButton);
    QVERIFY(button && button->isVisible());
    showView();
    QSignalSpy clicked(button, &DovAbstractCanvasButton::clicked);
    const QPoint centre = viewPoint(button, button->boundingRect().center());
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre, 10);
    QCOMPARE(clicked.count(), 1);
    // The wait starts after the swallowed second click, so the interval has passed since the last
    // click as well as the first. The extra 100 ms allow for timer inaccuracy.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(clicked.count(), 2);
  }

  // ---- Banner layout ---------------------------------------------------------

  void bannerLayoutOrder_data()
  {
    QTest::addColumn<QList<int>>("banner");
    // Expected positions of the listed buttons, in list order (title and
    // input-port space left out), and the title's x and box width.
    QTest::addColumn<QList<QPointF>>("buttons");
    // A titleX of -1 marks a banner without a title. Worked through for the first row: the button
    // is at x 5 + 3 = 8 and y (60 - 12) / 2 = 24, the title at 8 + 12 + 4 = 24, and the title's
    // box ends at 400 - 7 - 4 = 389, so it is 365 wide.
    QTest::addColumn<qreal>("titleX");
    QTest::addColumn<qreal>("titleBox");

    // Banner 400 x 60; edges 5 and 7; margins: title 4, parameter 3,
    // collapse 2, cache 6; pictures: collapse 16, parameter 12, cache 14;
    // input-port space 58.
    QTest::newRow("parameter button, title")
        << QList<int>{3, 2} << QList<QPointF>{{8, 24}} << qreal(24) << qreal(400 - 7 - 4 - 24);
    // What follows the title is placed from the right: the cache button at 400 - 7 - 6 - 14 = 373,
    // and the title's box ends 4 before it, at 369. On the left, collapse is at 5 + 2 = 7 and the
    // title at 7 + 16 + 4 = 27.
    QTest::newRow("collapse, title, cache")
        << QList<int>{1, 2, 4} << QList<QPointF>{{7, 22}, {373, 23}} << qreal(27) << qreal(369 - 27);
    // The input-port space takes its 58 units right after the edge and has no margin of its own: 5
    // + 58 + 3 = 66 for the button, then 66 + 12 + 4 = 82 for the title.
    QTest::newRow("input-port space first")
        << QList<int>{5, 3, 2} << QList<QPointF>{{66, 24}} << qreal(82) << qreal(389 - 82);
    // Without a title nothing is pushed to the right, so the cache button follows the collapse
    // button at 7 + 16 + 6 = 29.
    QTest::newRow("no title: all from the left")
        << QList<int>{1, 4} << QList<QPointF>{{7, 22}, {29, 23}} << qreal(-1) << qreal(-1);
    // Parts after the title keep their list order while being placed from the right edge inwards:
    // cache at 373, parameter at 373 - 3 - 12 = 358, and the title from 5 + 4 = 9 to 358 - 4 =
    // 354.
    QTest::newRow("title first, buttons right")
        << QList<int>{2, 3, 4} << QList<QPointF>{{358, 24}, {373, 23}} << qreal(9) << qreal(354 - 9);
  }

  void bannerLayoutOrder()
  {
    QFETCH(QList<int>, banner);
    QFETCH(QList<QPointF>, buttons);
    QFETCH(qreal, titleX);
    QFETCH(qreal, titleBox);
    DovCanvasObjectInfo& r = transformer(NodeId, banner);
    // Hidden buttons take up no room, so the expected positions hold only if both buttons are
    // visible where the list names them.
    r.setProperty(DovObjProps::PropParameterState, 2); // the parameter button shows
    r.setProperty(DovObjProps::PropCacheState, 2);     // the cache button shows
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    QVERIFY(node);
    node->setComponentSize(QSizeF(400, 60));
    QCOMPARE(node->layoutRect(), QRectF(0, 0, 400, 60));

    int b = 0;
    for (int kind : banner) {
      // These two kinds have no entry in the buttons column, so b must not advance for them.
      if (kind == DovObjProps::Title || kind == DovObjProps::InputPortSpace)
        continue;
      QGraphicsItem* item = node->bannerComponents().value(DovObjProps::BannerComponent(kind), nullptr);
      QVERIFY2(item, qPrintable(QStringLiteral("component %1").arg(kind)));
      QCOMPARE(item->parentItem(), node);
      QCOMPARE(item->pos(), buttons.at(b++));
    }
    DovGraphicsTextItem* title = node->titleItem();
    QCOMPARE(title != nullptr, titleX >= 0);
    if (title) {
      QCOMPARE(title->pos().x(), titleX);
      // The box height is the theme's TextHeight of 20, not the height of the banner.
      QCOMPARE(title->textBoxSize(), QSizeF(titleBox, 20));
      QCOMPARE(title->fullText(), r.title());
      QCOMPARE(node->textRect(), title->mapToParent(title->boundingRect()).boundingRect());
    } else {
      // Without a title the text rectangle is empty and editing is refused, since there is nothing
      // to put an editor on.
      QCOMPARE(node->textRect(), QRectF(0, 0, 0, 0));
      QVERIFY(!node->startEditing(false, false, nullptr));
    }
  }

  void bannerTitleGrowsWhenButtonHides()
  {
    DovCanvasObjectInfo& r = transformer(NodeId, {1, 2, 4});
    r.setProperty(DovObjProps::PropCacheState, 2);
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    node->setComponentSize(QSizeF(400, 60));
    // 27 is the title's left side, 5 + 2 + 16 + 4, and 369 the right limit set by the visible
    // cache button.
    QCOMPARE(node->titleItem()->textBoxSize().width(), qreal(369 - 27));

    // The cache button hides itself; its visibleChanged relays the banner out.
    r.setProperty(DovObjProps::PropCacheState, 0);
    modified(node, DovObjProps::ModGeneral);
    // With the button hidden, the title's right limit moves from 369 to 400 - 7 - 4 = 389, so the
    // box grows by 20.
    QCOMPARE(node->titleItem()->textBoxSize().width(), qreal(400 - 7 - 4 - 27));

    // A list without the buttons deletes them at the next arrangement.
    QPointer<QGraphicsObject> collapse =
        node->bannerComponents().value(DovObjProps::ExpandCollapseButton)->toGraphicsObject();
    QVERIFY(collapse);
    r.setProperty(DovObjProps::PropBannerComponents, QVariant::fromValue(bannerList({2})));
    // The new list of parts is announced with ModChildren; the change before it only touched a
    // property and used ModGeneral.
    modified(node, DovObjProps::ModChildren);
    // The QPointer has become null, which proves that the button was deleted and not merely hidden
    // or taken out of the map.
    QVERIFY(!collapse);
    QCOMPARE(node->bannerComponents().keys(), BannerList{DovObjProps::Title});
  }

  void bannerNotArrangedWithoutRoom_data()
  {
    // In both rows the record still asks for parts 1, 2 and 4, so an empty component map can only
    // mean that the banner was not arranged.
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("image");
    QTest::newRow("hidden object") << false << "xformer_banner";
    QTest::newRow("missing banner image") << true << "no_such_banner";
  }

  void bannerNotArrangedWithoutRoom()
  {
    QFETCH(bool, visible);
    QFETCH(QString, image);
    DovCanvasObjectInfo& r = transformer(NodeId, {1, 2, 4});
    r.setVisible(visible);
    r.setImageName(image);
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    node->setComponentSize(QSizeF(400, 60));
    // Asks for a layout once more, so that the skip is checked for an explicit resize() as well as
    // for setComponentSize().
    node->resize();
    QVERIFY(node->bannerComponents().isEmpty());
    QVERIFY(!node->titleItem());
    QVERIFY(!node->isEditingTitle());
  }

  void minimumBannerSizeLeavesInputSpaceOut()
  {
    transformer(NodeId, {5, 3, 2});
    m_delegate->record(NodeId).setProperty(DovObjProps::PropParameterState, 2);
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    node->setComponentSize(QSizeF(400, 60));
    DovGraphicsTextItem* title = node->titleItem();
    QVERIFY(title);
    const QSizeF text = title->textSize();
    // The sum is 31 plus the width of the text. The 58 units of the input-port space are left out,
    // although the list puts that space first.
    QCOMPARE(node->bannerMinimumWidth(), 5 + 7 + (3 + 12) + (4 + text.width()));
    // The annotation kinds have no banner components at all.
    QVERIFY(dynamic_cast<DovBannerLayoutEmptyMgr*>(DovBannerLayoutManager::forKind(DovObjProps::Annotation)));
    // The answer is 0 by 0 even though the manager is handed the parts of a filled banner.
    QCOMPARE(DovBannerLayoutManager::forKind(8)->minimumBannerSize(node, node->bannerComponents()),
             QSizeF(0, 0));
    // A kind with two bits set still gets a manager that lays out items, while kind 0 gets the
    // empty one.
    QVERIFY(dynamic_cast<DovBannerLayoutItemsMgr*>(DovBannerLayoutManager::forKind(0x4000 | 0x1000)));
    QVERIFY(dynamic_cast<DovBannerLayoutEmptyMgr*>(DovBannerLayoutManager::forKind(0)));
    // Equal pointers show that transformers and bookmarks share a single manager, so a manager
    // should keep no data about one particular node.
    QCOMPARE(DovBannerLayoutManager::forKind(64), DovBannerLayoutManager::forKind(1));
  }

  // ---- Node geometry ---------------------------------------------------------

  void nodeMinimumSize_data()
  {
    // The theme's minimum is 300 by 50 and its decoration bar 40 wide. Without a decoration image
    // the width becomes 300 + 40 = 340; with one it stays 300.
    QTest::addColumn<QString>("image");
    QTest::addColumn<bool>("junction");
    QTest::addColumn<QString>("decoration");
    QTest::addColumn<QSizeF>("minimum");

    QTest::newRow("image banner without decoration bar")
        << "xformer_banner" << false << "" << QSizeF(340, 50);
    QTest::newRow("image banner with decoration bar")
        << "xformer_banner" << false << "deco" << QSizeF(300, 50);
    // A junction ignores the theme's minimum and takes the 24 by 18 of the picture that install()
    // wrote.
    QTest::newRow("junction takes its picture's size") << "junction_banner" << true << "" << QSizeF(24, 18);
    QTest::newRow("missing picture") << "no_such_banner" << false << "" << QSizeF(0, 0);
  }

  void nodeMinimumSize()
  {
    QFETCH(QString, image);
    QFETCH(bool, junction);
    QFETCH(QString, decoration);
    QFETCH(QSizeF, minimum);
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    r.setImageName(image);
    r.setProperty(DovObjProps::PropJunction, junction);
    r.setProperty(DovObjProps::PropDecorationImage, decoration);
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    QCOMPARE(node->minimumSize(), minimum);
    node->setComponentSize(QSizeF(1, 1));
    // A size below the minimum is raised to it. When the minimum is 0 by 0 the requested 1 by 1
    // stands, which is why the expected value needs qMax.
    QCOMPARE(node->componentSize(),
             QSizeF(qMax<qreal>(1, minimum.width()), qMax<qreal>(1, minimum.height())));
    // The component keeps its size of 1 by 1 here, yet its layout and bounding rectangles are
    // empty, so it takes up no place on the canvas.
    if (minimum.isEmpty()) {
      QCOMPARE(node->layoutRect(), QRectF(0, 0, 0, 0));
      QVERIFY(node->boundingRect().isEmpty());
    }
  }

  void nodeSizeIsReportedOnce()
  {
    transformer(NodeId, {2});
    DovTopLevelGraphicsItem* top = addNode(NodeId, QPointF(100, 200));
    DovBannerComponentItem* node = bannerOf(top);
    // Clears whatever building and placing the node reported, so that the counts below cover only
    // the setComponentSize() calls.
    m_delegate->updates.clear();
    node->setComponentSize(QSizeF(500, 10));
    QCOMPARE(node->componentSize(), QSizeF(500, 50)); // height raised to the minimum
    QList<QRectF> reports = m_delegate->geometryReports(NodeId);
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports.first().height(), 50.0);
    // Document coordinates: the scene's y reversed.
    QCOMPARE(reports.first().top(), -node->parentItem()->sceneBoundingRect().top());
    QVERIFY(m_scene->sceneRect().contains(node->sceneBoundingRect()));

    // The same size, or a smaller one held at the minimum: nothing reported.
    node->setComponentSize(QSizeF(500, 50));
    node->setComponentSize(QSizeF(500, 20));
    // Both calls end at 500 by 50, the size the node already has: the second asks for a height of
    // 20 and is raised to 50. The count therefore stays at 1.
    QCOMPARE(m_delegate->geometryReports(NodeId).size(), 1);
  }

  void innerComponentsShareTheWidth()
  {
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    r.setProperty(DovObjProps::PropColumns, 3);
    // The owner's id stays in the low 32 bits and the index 1, 2 or 3 goes in the bits above, so
    // the three ids differ from each other and from their owner's.
    const QList<DovObjectID> inner{NodeId + (1ull << 32), NodeId + (2ull << 32), NodeId + (3ull << 32)};
    for (DovObjectID id : inner) {
      DovCanvasObjectInfo& c = m_delegate->record(id);
      c.setObjectType(DovObjProps::FeatureType);
      c.setOwnerId(NodeId);
      c.setImageName(QStringLiteral("featuretype_banner"));
      c.setProperty(DovObjProps::PropEnabled, true);
      c.setTitle(QStringLiteral("ft"));
    }
    // The children are listed before addNode(), since the inner components are made while the node
    // is being built.
    m_delegate->children.insert(NodeId, inner);
    DovTopLevelGraphicsItem* top = addNode(NodeId);
    DovBannerComponentItem* node = bannerOf(top);
    QList<DovNodeComponentGraphicsItem*> inners;
    for (DovObjectID id : inner)
      if (auto* c = qobject_cast<DovNodeComponentGraphicsItem*>(m_delegate->itemForObject(id)))
        inners << c;
    QCOMPARE(inners.size(), 3);

    node->setComponentSize(QSizeF(700, 60));
    // The formula below takes the width beyond the node's minimum, adds the three inner minimum
    // widths and the two gaps between three columns, and shares the sum equally.
    const qreal M = node->minimumSize().width();
    const qreal m = inners.first()->minimumSize().width();
    const qreal s = DovGUITheme::instance()->componentVerticalSpacing(DovObjProps::Transformer);
    // Pins the gap to the theme's ComponentVerticalSpacing, which here also counts between columns
    // lying side by side.
    QCOMPARE(s, 10.0);
    for (DovNodeComponentGraphicsItem* c : inners)
      QCOMPARE(c->componentSize().width(), (700 - M + 3 * m + 2 * s) / 3);

    // A relayout of an inner component leaves the others alone and reports
    // no position change.
    QSignalSpy moved(inners.first(), &DovGraphicsItem::positionChanged);
    // Only the middle component is made wider; the first must not report a move and the third must
    // keep the width worked out above.
    inners[1]->setComponentSize(QSizeF(inners[1]->componentSize().width() + 50, 30));
    inners.first()->resize();
    QCOMPARE(moved.count(), 0);
    QCOMPARE(inners[2]->componentSize().width(), (700 - M + 3 * m + 2 * s) / 3);
  }

  void lockedNodeIgnoresGestures()
  {
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    r.setProperty(DovObjProps::PropEditBehaviour, 1);
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    node->setComponentSize(QSizeF(400, 60));
    // Edit behaviour 1 would otherwise allow the title to be edited when no properties open, as
    // activation() shows, so the refusal below comes from this call.
    node->setEditable(false);
    QVERIFY(!node->startEditing(false, false, nullptr));
    // The node's own double-click handling leaves the event alone.
    QGraphicsSceneMouseEvent doubleClick(QEvent::GraphicsSceneMouseDoubleClick);
    doubleClick.setButton(Qt::LeftButton);
    doubleClick.setButtons(Qt::LeftButton);
    doubleClick.setPos(QPointF(200, 50));
    doubleClick.setScenePos(node->mapToScene(QPointF(200, 50)));
    m_scene->sendEvent(node, &doubleClick);
    // Qt events start out accepted, so false here means that the handling turned the event down
    // and left it for others.
    QVERIFY(!doubleClick.isAccepted());
    QVERIFY(!node->isEditingTitle());
    QVERIFY(m_delegate->editPropertiesCalls.isEmpty());
  }

  // ---- Title editing and activation ------------------------------------------

  void titleEditingEnterAndEscape()
  {
    // The fake record and the real document are separate: a rename reaches the document through
    // the served canvas, but the record keeps its old title. The test therefore copies the new
    // title into the record by hand and sends ModGeneral between its steps.
    const std::unique_ptr<ModelCanvas> model = modelCanvas(QStringLiteral("Before"));
    QVERIFY(model->id);
    const DovObjectID id = model->id;
    DovDoc* doc = model->doc;
    DovModelBuilder& builder = model->builder;
    DovCanvasObjectInfo& r = transformer(id, {3, 2});
    r.setTitle(QStringLiteral("Before"));
    r.setProperty(DovObjProps::PropEditBehaviour, 1);
    DovTopLevelGraphicsItem* top = addNode(id);
    DovBannerComponentItem* node = bannerOf(top);
    node->setComponentSize(QSizeF(400, 60));
    showView();
    top->setSelected(true);
    node->setFocus();
    DovGraphicsTextItem* title = node->titleItem();
    QSignalSpy done(title, &DovGraphicsTextItem::doneEditing);
    QSignalSpy cancelled(title, &DovGraphicsTextItem::editingCancelled);
    // Building the model may already have filled the history, so the checks below count from this
    // value.
    const int historyBefore = builder.superDoc()->operationStack->count();

    // Escape ends the edit keeping what was typed: one history entry, which
    // one undo takes back.
    QTest::keyClick(m_view.get(), Qt::Key_F2);
    QVERIFY(node->isEditingTitle());
    QCOMPARE(node->zValue(), 20.0);
    // Starting an edit selects the whole title, so the keys typed next replace "Before" instead of
    // adding to it.
    QCOMPARE(title->textCursor().selectedText(), QStringLiteral("Before"));
    QTest::keyClicks(m_view.get(), QStringLiteral("Typed"));
    QTest::keyClick(m_view.get(), Qt::Key_Escape);
    QVERIFY(!node->isEditingTitle());
    QCOMPARE(cancelled.count(), 0);
    QCOMPARE(done.count(), 1);
    QCOMPARE(doc->objectWithID(id)->name(), QStringLiteral("Typed"));
    QCOMPARE(builder.superDoc()->operationStack->count(), historyBefore + 1);
    // The node is raised to 20 only while its title is being edited, and must come back down when
    // the edit ends.
    QVERIFY(node->zValue() != 20.0);
    builder.superDoc()->operationStack->undoLast();
    QCOMPARE(doc->objectWithID(id)->name(), QStringLiteral("Before"));
    // An undone entry stays on the stack, so the count does not drop; only the object's name shows
    // that the undo took effect.
    QCOMPARE(builder.superDoc()->operationStack->count(), historyBefore + 1);
    m_delegate->record(id).setTitle(QStringLiteral("Before"));
    modified(node, DovObjProps::ModGeneral);

    // Enter keeps the typed title and renames the object, one history entry.
    node->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key_F2);
    QVERIFY(node->isEditingTitle());
    QTest::keyClicks(m_view.get(), QStringLiteral("After"));
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QVERIFY(!node->isEditingTitle());
    QCOMPARE(cancelled.count(), 0);
    // The spies run from the start of the test, so the count includes the edit that Escape ended.
    QCOMPARE(done.count(), 2);
    QCOMPARE(doc->objectWithID(id)->name(), QStringLiteral("After"));
    // The undone step made way for this one.
    QCOMPARE(builder.superDoc()->operationStack->count(), historyBefore + 1);

    // Enter without a change adds nothing to the history.
    node->setFocus();
    m_delegate->record(id).setTitle(QStringLiteral("After"));
    modified(node, DovObjProps::ModGeneral);
    QTest::keyClick(m_view.get(), Qt::Key_F2);
    QTest::keyClick(m_view.get(), Qt::Key_Enter);
    QCOMPARE(builder.superDoc()->operationStack->count(), historyBefore + 1);
    // The view and scene go now, while the model still exists. The model is a local variable, and
    // cleanup() would only run after its canvas had been destroyed under the items.
    m_view.reset();
    m_scene.reset();
  }

  // A double click on the title of a node that edits its title first opens
  // the editor over the title (made only now: a title draws itself until
  // then); typing and Enter rename the object in one undoable edit, which
  // one undo takes back.
  void titleDoubleClickEditsInPlaceAsOneUndoableRename()
  {
    const std::unique_ptr<ModelCanvas> model = modelCanvas(QStringLiteral("Clicked"));
    QVERIFY(model->id);
    const DovObjectID id = model->id;
    DovDoc* doc = model->doc;
    DovModelBuilder& builder = model->builder;
    DovCanvasObjectInfo& r = transformer(id, {3, 2});
    r.setTitle(QStringLiteral("Clicked"));
    // Behaviour 5 goes for the title first, so a double click opens the editor without asking for
    // properties.
    r.setProperty(DovObjProps::PropEditBehaviour, 5);
    DovTopLevelGraphicsItem* top = addNode(id);
    DovBannerComponentItem* node = bannerOf(top);
    node->setComponentSize(QSizeF(400, 60));
    showView();
    DovGraphicsTextItem* title = node->titleItem();
    QVERIFY(title);
    // No editor exists yet, so the one found after the double click must have been made by it.
    QVERIFY(!title->editor());
    QCOMPARE(title->toPlainText(), QStringLiteral("Clicked"));
    const int historyBefore = builder.superDoc()->operationStack->count();

    const QPoint onTitle = viewPoint(title, title->boundingRect().center());
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, Qt::NoModifier, onTitle);
    QVERIFY(node->isEditingTitle());
    QVERIFY(title->editor());
    QVERIFY(title->editor()->hasFocus());
    QCOMPARE(title->textCursor().selectedText(), QStringLiteral("Clicked"));
    QTest::keyClicks(m_view.get(), QStringLiteral("Renamed by hand"));
    QTest::keyClick(m_view.get(), Qt::Key_Return);
    QVERIFY(!node->isEditingTitle());
    QCOMPARE(doc->objectWithID(id)->name(), QStringLiteral("Renamed by hand"));
    QCOMPARE(builder.superDoc()->operationStack->count(), historyBefore + 1);
    // The editor goes once the edit is over; the title draws its text itself
    // again (the record of this test's delegate keeps its own title).
    QTRY_VERIFY(!title->editor());
    QCOMPARE(title->toPlainText(), title->fullText());

    builder.superDoc()->operationStack->undoLast();
    QCOMPARE(doc->objectWithID(id)->name(), QStringLiteral("Clicked"));
    m_view.reset();
    m_scene.reset();
  }

  void titleEditWithoutDocumentKeepsTitle()
  {
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    r.setProperty(DovObjProps::PropEditBehaviour, 6);
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    node->setComponentSize(QSizeF(400, 60));
    // No model canvas is served in this test, so the edit can begin but there is no document in
    // which to store the new name.
    QVERIFY(node->startEditing(false, true, nullptr));
    DovGraphicsTextItem* title = node->titleItem();
    title->setPlainText(QStringLiteral("Lost"));
    node->finishEditingTitle();
    // The typed "Lost" gives way to the record's title, "Transformer_101", so the banner does not
    // show a name that the object does not have.
    QCOMPARE(title->fullText(), r.title());
  }

  void activation_data()
  {
    QTest::addColumn<int>("behaviour");
    QTest::addColumn<bool>("propertiesOpen");
    QTest::addColumn<bool>("editsTitle");
    QTest::addColumn<int>("propertiesCalls");

    // Title editing comes first here, so the properties must not even be asked for: zero calls,
    // although they would open.
    QTest::newRow("5: title first") << 5 << true << true << 0;
    QTest::newRow("0: properties") << 0 << true << false << 1;
    // Behaviour 0 has nothing to fall back on. The call is made once and fails, and the title is
    // still not edited.
    QTest::newRow("0: nothing opens") << 0 << false << false << 1;
    QTest::newRow("1: properties first") << 1 << true << false << 1;
    // The fallback depends on the result of the call: properties are asked for once, do not open,
    // and only then does the title go into editing.
    QTest::newRow("1: title when properties do not open") << 1 << false << true << 1;
  }

  void activation()
  {
    QFETCH(int, behaviour);
    QFETCH(bool, propertiesOpen);
    QFETCH(bool, editsTitle);
    QFETCH(int, propertiesCalls);
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    r.setProperty(DovObjProps::PropEditBehaviour, behaviour);
    m_delegate->editPropertiesResult = propertiesOpen;
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    node->setComponentSize(QSizeF(400, 60));
    showView();
    // The banner holds only a title, so a point near its lower edge reaches the node and not a
    // button.
    QTest::mouseDClick(m_view->viewport(), Qt::LeftButton, {}, viewPoint(node, QPointF(300, 55)));
    QCOMPARE(node->isEditingTitle(), editsTitle);
    QCOMPARE(m_delegate->editPropertiesCalls.size(), propertiesCalls);
  }

  void activationTogglesCollapse()
  {
    const std::unique_ptr<ModelCanvas> model = modelCanvas(QStringLiteral("Folding"));
    QVERIFY(model->id);
    const DovObjectID id = model->id;
    DovDoc* doc = model->doc;
    DovModelBuilder& builder = model->builder;
    DovCanvasObjectInfo& r = transformer(id, {2});
    // With behaviour 7, activating the node folds or unfolds it and must open neither title nor
    // properties.
    r.setProperty(DovObjProps::PropEditBehaviour, 7);
    DovBannerComponentItem* node = bannerOf(addNode(id));
    const int historyBefore = builder.superDoc()->operationStack->count();

    QVERIFY(node->activate());
    QVERIFY(doc->objectWithID(id)->isCollapsed());
    // The document is now collapsed but the fake record does not follow it. Without this copy the
    // node would still look expanded at the second activate().
    r.setProperty(DovObjProps::PropCollapsed, true);
    modified(node, DovObjProps::ModGeneral);
    QVERIFY(node->activate());
    QVERIFY(!doc->objectWithID(id)->isCollapsed());
    // Folding and unfolding are two edits, so each leaves its own entry in the history.
    QCOMPARE(builder.superDoc()->operationStack->count(), historyBefore + 2);
    QVERIFY(m_delegate->editPropertiesCalls.isEmpty());
    m_scene.reset();
  }

  void keys_data()
  {
    // Key and modifiers are stored as plain int, a type that test data columns accept without
    // registration, and are turned back into Qt's types for the key event.
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("propertiesCalls");
    QTest::addColumn<int>("helpCalls");

    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << 1 << 0;
    // Keys on the keypad arrive with KeypadModifier set, which must not count as a modifier such
    // as Shift, for which Return does nothing.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 1 << 0;
    QTest::newRow("Shift+Return does nothing") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << 0 << 0;
    QTest::newRow("F2 without title editing acts as Return")
        << int(Qt::Key_F2) << int(Qt::NoModifier) << 1 << 0;
    QTest::newRow("F1 asks for help") << int(Qt::Key_F1) << int(Qt::NoModifier) << 0 << 1;
  }

  void keys()
  {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, propertiesCalls);
    QFETCH(int, helpCalls);
    transformer(NodeId, {2});
    m_delegate->editPropertiesResult = true;
    DovTopLevelGraphicsItem* top = addNode(NodeId);
    DovBannerComponentItem* node = bannerOf(top);
    node->setComponentSize(QSizeF(400, 60));
    showView();
    top->setSelected(true);
    // Key events go to the focused item of the scene, so without this the view would have no node
    // to pass the key to.
    node->setFocus();
    QTest::keyClick(m_view.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_delegate->editPropertiesCalls.size(), propertiesCalls);
    QCOMPARE(m_delegate->helpCalls.size(), helpCalls);
    if (helpCalls)
      QCOMPARE(m_delegate->helpCalls.first(), NodeId);
    QVERIFY(!node->isEditingTitle());
  }

  void parameterStateAndOutline()
  {
    // The banner lists all three buttons, so that their state can also be checked once the record
    // is gone.
    DovCanvasObjectInfo& r = transformer(NodeId, {1, 2, 3, 4});
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    QCOMPARE(node->property("parameterState").toString(), QStringLiteral("normal"));
    r.setProperty(DovObjProps::PropParameterState, 1);
    modified(node, DovObjProps::ModGeneral);
    QCOMPARE(node->parameterState(), QStringLiteral("unedited"));
    r.setProperty(DovObjProps::PropParameterState, 2);
    modified(node, DovObjProps::ModGeneral);
    QCOMPARE(node->parameterState(), QStringLiteral("error"));

    node->setComponentSize(QSizeF(400, 60));
    const QRectF parentRect = node->parentItem()->shape().boundingRect();
    node->setMargins(QMarginsF(1, 2, 3, 4));
    const QRectF outline = node->outlinePath(QMarginsF(10, 10, 10, 10)).boundingRect();
    // The node's own margins and those passed in are added up on each side: 1 + 10 = 11 on the
    // left, 12 at the top, 13 on the right and 14 at the bottom.
    QCOMPARE(outline, parentRect.adjusted(-11, -12, 13, 14));

    // A vanished object reads as normal and keeps its node drawable.
    m_delegate->removeRecord(NodeId);
    modified(node, DovObjProps::ModGeneral);
    QCOMPARE(node->parameterState(), QStringLiteral("normal"));
    QCOMPARE(node->minimumSize(), QSizeF(0, 0));
    auto* collapse = bannerComponent<DovNodeCollapseButton>(node, DovObjProps::ExpandCollapseButton);
    // The button outlives its record and falls back to the picture of an expanded object, while
    // the other two buttons hide.
    QVERIFY(collapse);
    QCOMPARE(collapse->imageState(), QStringLiteral("normal_expanded"));
    QVERIFY(!bannerComponent<DovParameterButton>(node, DovObjProps::ParameterButton)->isVisible());
    QVERIFY(!bannerComponent<DovFeatureCacheButton>(node, DovObjProps::FeatureCacheButton)->isVisible());
    QImage image(200, 200, QImage::Format_ARGB32);
    QPainter painter(&image);
    // Nothing is compared here: the test only requires that a scene with a node lacking its record
    // can be painted to the end.
    m_scene->render(&painter);
  }

  // The title's font size is the theme's text height of the kind, in scene
  // units like the banner it sits on, so it always fits the banner.
  void titleFontSizeComesFromTheme()
  {
    DovCanvasObjectInfo& r = transformer(NodeId, {3, 2});
    r.setTitle(QStringLiteral("AttributeManager"));
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    node->setComponentSize(QSizeF(400, 60));
    DovGraphicsTextItem* title = node->titleItem();
    QVERIFY(title);
    const double textHeight = DovGUITheme::instance()->textHeight(DovObjProps::Transformer);
    QCOMPARE(textHeight, 20.0);
    // The size is set in pixels and not in points, so it does not vary with the screen's
    // resolution.
    QCOMPARE(title->font().pixelSize(), int(textHeight));
    QVERIFY(title->mapRectToParent(title->boundingRect()).bottom() <= node->layoutRect().bottom());
    QVERIFY(title->pos().y() >= 0);
  }

  // Readers feed data in and writers take it out: the model says which, and
  // the banner of a writer keeps room on the left for its input port.
  void recordNodeSaysWhetherItIsADataSource()
  {
    DovModelBuilder::ensureCatalogue();
    DovModelBuilder builder;
    const DovObjectID reader = builder.reader(QStringLiteral("CSV"), QStringLiteral("roads"), {{"id", "int"}},
                                              QStringLiteral("CSV_1"));
    const DovObjectID writer = builder.writer(QStringLiteral("PACKSTORE"), QStringLiteral("out"),
                                              {{"id", "int"}}, QStringLiteral("PACKSTORE_1"), {600, 0});
    DovDoc* doc = builder.superDoc()->mainDocument();
    DovCanvasObjectInfo readerInfo, writerInfo;
    // The infos are filled straight from the model objects; neither the fake delegate nor any item
    // takes part in this test.
    doc->objectWithID(reader)->writeProperties(&readerInfo);
    doc->objectWithID(writer)->writeProperties(&writerInfo);
    QCOMPARE(readerInfo.objectType(), int(DovObjProps::RecordNode));
    QCOMPARE(readerInfo.property(DovObjProps::PropDataSource).toBool(), true);
    QCOMPARE(writerInfo.property(DovObjProps::PropDataSource).toBool(), false);
    DovGUITheme* theme = DovGUITheme::instance();
    // The test theme's ini has no section for record nodes, so the margins 0, 46 and 60 are not
    // values it sets.
    QCOMPARE(theme->bannerLeftEdgeMargin(&readerInfo), 0.0);
    QCOMPARE(theme->bannerLeftEdgeMargin(&writerInfo), 46.0);
    QCOMPARE(theme->bannerRightEdgeMargin(&readerInfo), 60.0);

    // Each node has a colour of its own that tells readers, writers and
    // transformers apart (the banner outline, and the fill in dark mode).
    const DovObjectID xformer =
        builder.transformer(QStringLiteral("Renamer"), QStringLiteral("R"), QPointF(0, 0));
    DovCanvasObjectInfo xformerInfo;
    doc->objectWithID(xformer)->writeProperties(&xformerInfo);
    const QColor readerColour =
        DovGUITheme::toColor(readerInfo.property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
    const QColor writerColour =
        DovGUITheme::toColor(writerInfo.property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
    const QColor xformerColour =
        DovGUITheme::toColor(xformerInfo.property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
    // Checked before the comparison, because an invalid colour would also differ from two valid
    // ones and let the next line pass.
    QVERIFY(readerColour.isValid() && writerColour.isValid() && xformerColour.isValid());
    QVERIFY(readerColour != writerColour && readerColour != xformerColour && writerColour != xformerColour);
  }

  void drawnBannerPaintsOwnColourOutline()
  {
    // The drawn banner takes its minimum size from this picture, hence the 120 by 40 expected
    // below, and it must be written before the node is built.
    testtheme::writePng(QStringLiteral("banner_xformfeat_t"), 120, 40);
    DovCanvasObjectInfo& r = transformer(NodeId, {2});
    r.setImageName(DovBannerComponentItem::ManualDrawOval);
    r.setProperty(DovObjProps::PropColour, colour(200, 0, 0));
    DovBannerComponentItem* node = bannerOf(addNode(NodeId));
    QCOMPARE(node->minimumSize(), QSizeF(120, 40));
    node->setComponentSize(QSizeF(200, 60));
    QImage image(200, 60, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Without antialiasing the pixels at the edge have the pure outline colour, not a blend with
    // the fill or the white ground.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Painted directly, without a scene, so the image's pixels match the node's own coordinates
    // one to one.
    node->paint(&painter, nullptr, nullptr);
    painter.end();
    // Outline: the bookmark outline map of the object's own colour; fill:
    // the disabled-fill grey lightened by the component multiplier.
    const QColor outline = DovGUITheme::instance()->bookmarkOutlineColour(QColor(200, 0, 0));
    const QColor fill = DovGUITheme::instance()->disabledFillColor(&r).lighter(110);
    // On the 200 by 60 image, (100, 1) lies in the outline at the middle of the top edge and (100,
    // 30) in the centre of the fill.
    QCOMPARE(image.pixelColor(100, 1).rgb(), outline.rgb());
    QCOMPARE(image.pixelColor(100, 30).rgb(), fill.rgb());
  }
};

// The generated moc file is included below because the Q_OBJECT class is defined in this .cpp file
// and not in a header.
QTEST_MAIN(TestCanvasNodes)
#include "tst_canvasnodes.moc"
