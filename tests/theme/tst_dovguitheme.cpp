// The canvas theme: keys by object kind with the "Object/" fallback, typed
// reads and their defaults, colours, sizes, colour maps, banner layouts, the
// blank-canvas hint, pictures with their state fallback, grid and guides.

#include "dovguitheme.h"
#include "themefixture.h"

#include <qvexext/qvexthemesettings.h>
#include <seams/seamstest.h>
#include <vexuicore/dovsettingsmgr.h>
#include <vexuicore/settingsmanager.h>

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

#include <functional>

namespace {

// A property record as the canvas items receive it.
class Record : public DovObjProps
{
public:
  // A record made from a kind alone stores no properties: hasProperty() answers false and
  // property() an invalid QVariant. That differs from a record holding a stored false, and several
  // table rows depend on the difference.
  explicit Record(int kind, QHash<int, QVariant> properties = {})
      : m_kind(kind), m_properties(std::move(properties))
  {}
  void assign(const DovObjProps&) override {}
  // Id and owner are the same for every record, so two records differ to the theme by kind and
  // properties alone.
  DovObjectID objectId() const override { return 1; }
  DovObjectID ownerId() const override { return 0; }
  int objectType() const override { return m_kind; }
  QPointF position() const override { return {}; }
  QSizeF size() const override { return {}; }
  double zValue() const override { return 0; }
  QString title() const override { return {}; }
  QString name() const override { return {}; }
  QString text() const override { return {}; }
  QString toolTip() const override { return {}; }
  QString statusText() const override { return {}; }
  QString displayText() const override { return {}; }
  std::pair<QString, int> taggedText() const override { return {}; }
  bool isVisible() const override { return true; }
  QString imageName() const override { return {}; }
  // QHash::value() answers a default QVariant for an absent key and inserts nothing, so asking
  // never changes the record.
  QVariant property(int key) const override { return m_properties.value(key); }
  bool hasProperty(int key) const override { return m_properties.contains(key); }
  void clear() override {}

private:
  // Kinds are numbers that may combine bits: 48 is 16 and 32 together, and 0x43000 is 0x40000,
  // 0x2000 and 0x1000. The rows further down check which part of such a combination wins.
  int m_kind;
  QHash<int, QVariant> m_properties;
};

const int kEnabled = DovObjProps::PropEnabled;
const int kCustom = DovObjProps::PropCustomKind;

// Unlike Record(64), this stores both the enabled mark and the custom kind. With -1 the ordinary
// transformer colours apply, border 76,110,228 by default; 0 selects the CT colours, border
// 29,186,29, and 1 the LCT colours, border 95,125,108.
Record transformer(int custom = -1, bool enabled = true)
{
  return Record(64, {{kEnabled, enabled}, {kCustom, custom}});
}

// The instance is fetched at each call, so the lambdas below need no captured pointer and ask
// whichever theme is active when they run.
DovGUITheme* theme() { return DovGUITheme::instance(); }

using Getter = std::function<QVariant()>;

// Every getter a table row can name; records are built per call.
const QHash<QString, Getter>& getters()
{
  // Built on the first call and kept for the whole run. Building it just stores functions; none of
  // them asks the theme until a row calls it, so the table needs no renewal when the theme
  // changes.
  static const QHash<QString, Getter> table = [] {
    QHash<QString, Getter> g;
    // Getters that return int or an alignment are converted to double by the std::function
    // signature, so a numeric result reaches values() as a QVariant holding a double. The
    // reference to g is used during building alone.
    auto num = [&g](const QString& name, std::function<double()> f) {
      // The function is captured by value because the parameter is gone once num returns, while
      // the stored lambda lives as long as the table.
      g.insert(name, [f] { return QVariant(f()); });
    };
    // A colour becomes its #AARRGGBB text, the form argb() gives. An invalid QColor would also
    // yield a name, that of opaque black, so it is turned into the word "invalid" to keep the two
    // apart.
    auto col = [&g](const QString& name, std::function<QColor()> f) {
      g.insert(name, [f] {
        const QColor c = f();
        return QVariant(c.isValid() ? c.name(QColor::HexArgb) : QStringLiteral("invalid"));
      });
    };
    // Sizes.
    num("minimumWidth(transformer)", [] {
      Record r(64);
      return theme()->minimumWidth(&r);
    });
    num("minimumWidth(bookmark)", [] {
      Record r(1);
      return theme()->minimumWidth(&r);
    });
    num("minimumWidth(kind 3)", [] {
      Record r(3);
      return theme()->minimumWidth(&r);
    });
    // The matching row expects 0 for a null record, the same answer as for kind 3, so a null
    // pointer is a permitted argument here.
    num("minimumWidth(null)", [] { return theme()->minimumWidth(nullptr); });
    num("minimumHeight(attribute)", [] {
      Record r(0x1000);
      return theme()->minimumHeight(&r);
    });
    num("bannerHeight(1)", [] { return theme()->bannerHeight(1); });
    num("bannerHeight(3)", [] { return theme()->bannerHeight(3); });
    num("componentMargin(1)", [] { return theme()->componentMargin(1); });
    num("hoverColorMultiplier(1)", [] { return theme()->hoverColorMultiplier(1); });
    num("hoverColorMultiplier(64)", [] { return theme()->hoverColorMultiplier(64); });
    num("textHeight(0x4000)", [] { return theme()->textHeight(0x4000); });
    num("borderRadius(64)", [] { return theme()->borderRadius(64); });
    num("borderRadius(8)", [] { return theme()->borderRadius(8); });
    num("borderRadius(0x8000)", [] { return theme()->borderRadius(0x8000); });
    num("borderRadius(0xC000)", [] { return theme()->borderRadius(0xC000); });
    num("borderRadius(2048)", [] { return theme()->borderRadius(2048); });
    num("borderWidth(featureLink)", [] {
      Record r(256);
      return theme()->borderWidth(&r);
    });
    num("borderWidth(port)", [] {
      Record r(1024);
      return theme()->borderWidth(&r);
    });
    num("borderWidth(bookmark)", [] {
      Record r(1);
      return theme()->borderWidth(&r);
    });
    num("borderWidth(transformer)", [] {
      Record r(64);
      return theme()->borderWidth(&r);
    });
    num("penWidth(link)", [] {
      Record r(256);
      return theme()->penWidth(&r);
    });
    // The same link kind as above with one more mark: by default the pen goes from 4 to 12 when a
    // breakpoint is hit there.
    num("penWidth(link at breakpoint)", [] {
      Record r(256, {{DovObjProps::PropBreakpointHit, true}});
      return theme()->penWidth(&r);
    });
    num("portOverlap(junction)", [] {
      Record r(64, {{DovObjProps::PropJunction, true}});
      return theme()->portOverlap(&r);
    });
    // Kind 65 contains bit 64 and carries the junction mark too, yet the rows expect 18 for kind
    // 64 and 60 for 65. Having the transformer bit among others is not enough to get the junction
    // overlap.
    num("portOverlap(junction kind 65)", [] {
      Record r(65, {{DovObjProps::PropJunction, true}});
      return theme()->portOverlap(&r);
    });
    num("portConnectionGravity", [] { return theme()->portConnectionGravity(); });
    num("layoutHorizontalSpace", [] { return theme()->layoutHorizontalSpace(); });
    num("layoutVerticalSpace", [] { return theme()->layoutVerticalSpace(); });
    num("layoutCollisionDetection", [] { return theme()->layoutCollisionDetection(); });
    num("alignment", [] { return theme()->alignment(); });
    num("textAlignment(64)", [] { return theme()->textAlignment(64, false); });
    num("descriptionAlignment(64)", [] { return theme()->textAlignment(64, true); });
    num("guideHighlightZ", [] { return theme()->guideHighlightZ(); });
    num("bannerLeftEdgeMargin(transformer)", [] {
      Record r(64);
      return theme()->bannerLeftEdgeMargin(&r);
    });
    num("bannerRightEdgeMargin(transformer)", [] {
      Record r(64);
      return theme()->bannerRightEdgeMargin(&r);
    });
    num("bannerLeftEdgeMargin(attribute with image)", [] {
      Record r(0x1000, {{DovObjProps::PropBannerImage, "icon"}});
      return theme()->bannerLeftEdgeMargin(&r);
    });
    num("bannerLeftEdgeMargin(attribute)", [] {
      Record r(0x1000);
      return theme()->bannerLeftEdgeMargin(&r);
    });
    // Reader and writer are both kind 32; the data source mark alone tells them apart. The default
    // left margin is 0 for the reader and 46 for the writer.
    num("bannerLeftEdgeMargin(reader)", [] {
      Record r(32, {{DovObjProps::PropDataSource, true}});
      return theme()->bannerLeftEdgeMargin(&r);
    });
    num("bannerLeftEdgeMargin(writer)", [] {
      Record r(32);
      return theme()->bannerLeftEdgeMargin(&r);
    });
    num("bannerLeftEdgeMargin(input feature type)", [] {
      Record r(0x4000, {{DovObjProps::PropPortType, 1}});
      return theme()->bannerLeftEdgeMargin(&r);
    });
    num("bannerMargin(featureType, title)", [] {
      Record r(0x4000);
      return theme()->bannerMargin(&r, DovObjProps::Title);
    });
    num("bannerMargin(transformer, title)", [] {
      Record r(64);
      return theme()->bannerMargin(&r, DovObjProps::Title);
    });
    num("bannerMargin(transformer, cache)", [] {
      Record r(64);
      return theme()->bannerMargin(&r, DovObjProps::FeatureCacheButton);
    });
    num("transformerBannerImageWidth", [] { return theme()->transformerBannerImageWidth(); });
    // The type of the default picks the read: 5 asks for an int, true in the next getter for a
    // bool. The rows put N and B under [General], whose entries are named without a section
    // prefix.
    num("readValue int", [] { return theme()->readValue("N", 5); });
    // The bool is given as 1 or 0 so that it can pass through the numeric path.
    num("readValue bool", [] { return theme()->readValue("B", true) ? 1 : 0; });

    // Colours.
    col("highlightColor", [] { return theme()->highlightColor(); });
    col("selectionColor(0)", [] { return theme()->selectionColor(0); });
    col("selectionColor(1)", [] { return theme()->selectionColor(1); });
    col("selectionColor(13)", [] { return theme()->selectionColor(13); });
    // Types 7 to 12 have diff colours, as testThemeColoursAreDistinct() walks through them. Type 3
    // here and type 13 in the next getter lie outside that range, and their rows expect no colour
    // at all instead of a substitute.
    col("diffOutlineColour(3)", [] { return theme()->diffOutlineColour(3); });
    col("diffLinkHighlightColour(13)", [] { return theme()->diffLinkHighlightColour(13); });
    col("canvasResizeItemColor", [] { return theme()->canvasResizeItemColor(); });
    col("overviewBackgroundColor", [] { return theme()->overviewBackgroundColor(); });
    col("featureCountPenColor(3)", [] { return theme()->featureCountPenColor(3); });
    // The two flags are hovered, then selected. Both are set here, so the row also settles that a
    // rejected count which is hovered and selected gets the rejected hover fill 157,7,7.
    col("featureCountFillColor(1, hovered)", [] { return theme()->featureCountFillColor(1, true, true); });
    col("featureCountFillColor(0, selected)", [] { return theme()->featureCountFillColor(0, false, true); });
    // Two marks compete for the pen: disabled gives 215,215,215 and a breakpoint hit gives
    // 184,9,9. The next getter has the breakpoint with the link enabled, so the pair of rows shows
    // which mark takes precedence.
    col("penColor(disabled link at breakpoint)", [] {
      Record r(256, {{kEnabled, false}, {DovObjProps::PropBreakpointHit, true}});
      return theme()->penColor(&r);
    });
    col("penColor(link at breakpoint)", [] {
      Record r(256, {{kEnabled, true}, {DovObjProps::PropBreakpointHit, true}});
      return theme()->penColor(&r);
    });
    col("penColor(disabled attribute link)", [] {
      Record r(512, {{kEnabled, false}});
      return theme()->penColor(&r);
    });
    col("penColor(disabled breakpoint)", [] {
      Record r(0x10000, {{kEnabled, false}});
      return theme()->penColor(&r);
    });
    col("penColor(disabled transformer)", [] {
      Record r = transformer(-1, false);
      return theme()->penColor(&r);
    });
    col("penColor(disabled attribute)", [] {
      Record r(0x1000, {{kEnabled, false}});
      return theme()->penColor(&r);
    });
    col("borderColour(transformer)", [] {
      Record r = transformer();
      return theme()->borderColour(&r);
    });
    col("borderColour(CT transformer)", [] {
      Record r = transformer(0);
      return theme()->borderColour(&r);
    });
    col("borderColour(LCT transformer)", [] {
      Record r = transformer(1);
      return theme()->borderColour(&r);
    });
    col("borderColour(disabled transformer)", [] {
      Record r = transformer(0, false);
      return theme()->borderColour(&r);
    });
    // 48 is 16 and 32 together, so both the IO node and the record node colours could apply.
    col("borderColour(kind 48)", [] {
      Record r(48);
      return theme()->borderColour(&r);
    });
    col("borderColour(record node)", [] {
      Record r(32);
      return theme()->borderColour(&r);
    });
    col("borderColour(bookmark)", [] {
      Record r(1);
      return theme()->borderColour(&r);
    });
    col("decorationColour(kind 48)", [] {
      Record r(48);
      return theme()->decorationColour(&r);
    });
    col("summaryAnnotationColour(CT transformer)", [] {
      Record r = transformer(0);
      return theme()->summaryAnnotationColour(&r);
    });
    col("summaryAnnotationColour(annotation)", [] {
      Record r(8);
      return theme()->summaryAnnotationColour(&r);
    });
    col("portHighlightColor(record node)", [] {
      Record r(32);
      return theme()->portHighlightColor(&r);
    });
    col("portHighlightColor(port)", [] {
      Record r(1024);
      return theme()->portHighlightColor(&r);
    });
    col("disabledFillColor(disabled transformer)", [] {
      Record r = transformer(-1, false);
      return theme()->disabledFillColor(&r);
    });
    col("breakpointFillColor(disabled, hovered)", [] {
      Record r(0x10000, {{kEnabled, false}});
      return theme()->breakpointFillColor(&r, true);
    });
    col("bookmarkFillColor(red)", [] { return theme()->bookmarkFillColor(Qt::red); });
    col("gridColor", [] { return theme()->gridColor(); });
    return g;
  }();
  return table;
}

// Writes a colour in the same text form as the col getters above; both sides must keep the HexArgb
// format, or equal colours would compare as different strings.
QString argb(int r, int g, int b, int a = 255) { return QColor(r, g, b, a).name(QColor::HexArgb); }

} // namespace

// Qt Test runs a slot once per row of the _data slot with the same name, with init() and cleanup()
// around each row. The theme, the settings and the palette are shared by the whole process;
// ThemeFixture goes back to the "Default" theme when it ends, which testThemeColoursAreDistinct()
// relies on.
class TestDovGUITheme : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void kindNames_data();
  void kindNames();
  void values_data();
  void values();
  void numbersFollowTheLoadedTheme();
  void lookColoursFollowTheThemeAndPalette();
  void colourConversion_data();
  void colourConversion();
  void testThemeColoursAreDistinct();
  void themeChangesAreReEmitted();
  void shippedThemesReadAtDefaultZoom_data();
  void shippedThemesReadAtDefaultZoom();
  void fonts();
  void blankCanvasHint();
  void colourMaps_data();
  void colourMaps();
  void bannerLayouts_data();
  void bannerLayouts();
  void pixmapStateFallback_data();
  void pixmapStateFallback();
  void svgRenderersAndImageChecks();
  void gridAndGuides();
};

void TestDovGUITheme::kindNames_data()
{
  // QFETCH finds a column by this text and checks its type at run time, so a renamed or retyped
  // column shows up when the test runs, not when it is compiled.
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("name");
  // The name goes by particular values, not by any bit that happens to be set: 0x43000 and 0xC000
  // are named, but 65 (64 and 1) and 0x3000 (0x1000 and 0x2000) fall back to "Object". So does
  // 0x8000 alone, although it is part of 0xC000.
  const QList<QPair<int, QString>> rows = {{1, "Bookmark"},         {4, "SummaryAnnotation"},
                                           {8, "Annotation"},       {16, "SubDocumentIONode"},
                                           {32, "RecordNode"},      {64, "Transformer"},
                                           {256, "FeatureLink"},    {512, "AttributeLink"},
                                           {1024, "Port"},          {2048, "Port"},
                                           {0x1000, "Attribute"},   {0x2000, "Attribute"},
                                           {0x40000, "Attribute"},  {0x43000, "Attribute"},
                                           {0x4000, "FeatureType"}, {0xC000, "FeatureType"},
                                           {0x10000, "Breakpoint"}, {0, "Object"},
                                           {2, "Object"},           {128, "Object"},
                                           {0x8000, "Object"},      {65, "Object"},
                                           {0x3000, "Object"}};
  // The row is named after the kind in hex, which makes a combined kind such as 0x43000 easy to
  // recognise in a failure message.
  for (const auto& row : rows)
    QTest::addRow("0x%x", row.first) << row.first << row.second;
}

void TestDovGUITheme::kindNames()
{
  QFETCH(int, kind);
  QFETCH(QString, name);
  // A static call: the name depends on the kind alone, and no theme has to be loaded first.
  QCOMPARE(DovGUITheme::themeKindName(kind), name);
}

// Each row: a theme, a getter, the value it must give.
void TestDovGUITheme::values_data()
{
  QTest::addColumn<QByteArray>("ini");
  QTest::addColumn<QString>("getter");
  // Holds a double for a number and a QString for a colour; values() picks its comparison by that
  // type.
  QTest::addColumn<QVariant>("expected");
  // A theme file with a section but no keys, so the getters must answer from their built-in
  // defaults.
  const QByteArray none = "[General]\n";
  // Numbers are written with a decimal point so that the QVariant holds a double; a plain 357
  // would be compared as text. Colours are given as argb() text or the word "invalid".
  auto row = [](const char* name, const QByteArray& ini, const QString& getter, const QVariant& v) {
    QTest::newRow(name) << ini << getter << v;
  };
  // Built-in defaults.
  row("min width transformer", none, "minimumWidth(transformer)", 357.0);
  row("min width bookmark", none, "minimumWidth(bookmark)", 80.0);
  // Kind 3 contains the bookmark bit 1, yet it gets 0 and not the bookmark's 80: combined kinds do
  // not inherit a width from one of their bits.
  row("min width kind 3", none, "minimumWidth(kind 3)", 0.0);
  row("min width no record", none, "minimumWidth(null)", 0.0);
  row("min height attribute", none, "minimumHeight(attribute)", 60.0);
  row("banner height bookmark", none, "bannerHeight(1)", 60.0);
  row("banner height kind 3", none, "bannerHeight(3)", 0.0);
  row("component margin bookmark", none, "componentMargin(1)", 30.0);
  row("hover multiplier bookmark", none, "hoverColorMultiplier(1)", 100.0);
  row("hover multiplier transformer", none, "hoverColorMultiplier(64)", 110.0);
  row("text height feature type", none, "textHeight(0x4000)", 35.0);
  row("radius transformer", none, "borderRadius(64)", 12.0);
  row("radius annotation", none, "borderRadius(8)", 20.0);
  row("border bookmark", none, "borderWidth(bookmark)", 2.0);
  row("border transformer", none, "borderWidth(transformer)", 3.0);
  row("pen width link", none, "penWidth(link)", 4.0);
  row("pen width breakpoint", none, "penWidth(link at breakpoint)", 12.0);
  row("junction overlap", none, "portOverlap(junction)", 18.0);
  row("junction overlap kind 65", none, "portOverlap(junction kind 65)", 60.0);
  row("gravity", none, "portConnectionGravity", 100.0);
  row("horizontal space", none, "layoutHorizontalSpace", 100.0);
  row("vertical space", none, "layoutVerticalSpace", 30.0);
  row("collision detection", none, "layoutCollisionDetection", 5.0);
  // Qt's alignment flags as a number: 0x80 for the vertical centre plus 0x04 for the horizontal
  // centre is 132.
  row("alignment", none, "alignment", 132.0);
  row("text alignment", none, "textAlignment(64)", 1.0);
  row("guide z", none, "guideHighlightZ", 1.0);
  row("left margin attribute", none, "bannerLeftEdgeMargin(attribute)", 60.0);
  row("left margin reader", none, "bannerLeftEdgeMargin(reader)", 0.0);
  row("left margin writer", none, "bannerLeftEdgeMargin(writer)", 46.0);
  row("left margin input feature type", none, "bannerLeftEdgeMargin(input feature type)", 60.0);
  row("banner margin feature type", none, "bannerMargin(featureType, title)", 0.0);
  row("banner margin transformer", none, "bannerMargin(transformer, title)", 8.0);
  row("banner margin cache button", none, "bannerMargin(transformer, cache)", 6.0);
  row("banner image missing", none, "transformerBannerImageWidth", 0.0);

  // The "Object/" fallback and the kind's own key.
  const QByteArray object = "[Object]\nBorderRadius=5\nBorderWidth=9\n";
  // The built-in radii are 12 for a transformer and 20 for an annotation. With BorderRadius=5
  // under [Object] both answer 5, so the order of lookup is the kind's own key, then "Object/",
  // then the built-in default.
  row("object radius transformer", object, "borderRadius(64)", 5.0);
  row("object radius annotation", object, "borderRadius(8)", 5.0);
  // The section sets BorderWidth=9, but links and ports must still answer 0. Their border width
  // takes no part in the "Object/" fallback that the radius uses.
  row("object border width not for links", object, "borderWidth(featureLink)", 0.0);
  row("object border width not for ports", object, "borderWidth(port)", 0.0);
  const QByteArray both =
      object + "[Transformer]\nBorderRadius=9\n[FeatureType]\nBorderRadius=4\n[Port]\nBorderRadius=3\n";
  row("own radius transformer", both, "borderRadius(64)", 9.0);
  // Annotations have no section in this theme, so they still get 5 from [Object] while the
  // transformer's own key gives 9.
  row("own radius others fall back", both, "borderRadius(8)", 5.0);
  // The section follows the name from kindNames(): 0x8000 alone is "Object" and reads 5, while
  // 0xC000 in the next row is "FeatureType" and reads 4.
  row("kind 0x8000 reads Object", both, "borderRadius(0x8000)", 5.0);
  row("kind 0xC000 reads FeatureType", both, "borderRadius(0xC000)", 4.0);
  row("kind 2048 reads Port", both, "borderRadius(2048)", 3.0);
  // The transformer has no section here, so the value comes from [Object]. 130 is 0x80 plus 0x02,
  // Qt's vertical centre and right.
  row("description alignment", "[Object]\nDescriptionAlignment=130\n", "descriptionAlignment(64)", 130.0);

  // Integer and double reads of fractional values.
  row("int read truncates", "[Transformer]\nBannerLeftEdgeMargin=7.5\n", "bannerLeftEdgeMargin(transformer)",
      7.0);
  // The row above gives the left margin the same 7.5 and expects 7. The two margins are read with
  // different types, so a theme can use a fraction on the right side but loses it on the left.
  row("double read keeps fraction", "[Transformer]\nBannerRightEdgeMargin=7.5\n",
      "bannerRightEdgeMargin(transformer)", 7.5);
  // A banner image sets the attribute's left margin to 0 even where the theme asks for 33; without
  // the image the default is 60.
  row("attribute with image has no margin", "[Attribute]\nBannerLeftEdgeMargin=33\n",
      "bannerLeftEdgeMargin(attribute with image)", 0.0);

  // Malformed values read as their defaults.
  row("malformed double", "[Port]\nConnectionGravity=far\n", "portConnectionGravity", 100.0);
  // The key is present but unreadable, and the answer is the transformer's built-in 12. Bad text
  // counts as no value, not as 0.
  row("malformed kind double", "[Object]\nBorderRadius=abc\n", "borderRadius(64)", 12.0);
  row("malformed int", "[Layout]\nCollisionDetection=x5\n", "layoutCollisionDetection", 5.0);
  // An empty value is treated like an absent key; reading it as 0 would leave no horizontal space
  // in the layout.
  row("empty number", "[Layout]\nHorizontalSpace=\n", "layoutHorizontalSpace", 100.0);
  // 1e30 is a good double but does not fit an int, so the default passed by the getter, 5, comes
  // back instead of a wrapped or clamped number.
  row("int beyond range", "[General]\nN=1e30\n", "readValue int", 5.0);
  // Truncation is towards zero: -3.9 gives -3, where rounding down would give -4.
  row("int from fraction", "[General]\nN=-3.9\n", "readValue int", -3.0);
  // The getter passes true as the default, so 1 means that the unreadable word was ignored. The
  // next row needs that same default to show that "false" really is read.
  row("malformed bool", "[General]\nB=perhaps\n", "readValue bool", 1.0);
  row("bool false", "[General]\nB=false\n", "readValue bool", 0.0);

  // Colours.
  row("highlight default", none, "highlightColor", argb(168, 203, 237, 128));
  // Type 0 has no key of its own here; it follows HighlightColor. The four numbers are red, green,
  // blue and alpha, in that order.
  row("hover is highlight", "[General]\nHighlightColor=1,2,3,4\n", "selectionColor(0)", argb(1, 2, 3, 4));
  row("select default", none, "selectionColor(1)", argb(0, 44, 250));
  // A type without a colour of its own falls back to the general Selection/Color key, unlike the
  // diff getters, which answer an invalid colour.
  row("unknown highlight type", "[Selection]\nColor=5,6,7,255\n", "selectionColor(13)", argb(5, 6, 7));
  row("diff outline of non-diff type", none, "diffOutlineColour(3)", "invalid");
  row("diff link of unknown type", none, "diffLinkHighlightColour(13)", "invalid");
  row("resize item dark grey", none, "canvasResizeItemColor", argb(128, 128, 128));
  // This is Qt::gray, which has a slight blue tint at 160,160,164, while the resize item in the
  // row above has Qt::darkGray, 128,128,128.
  row("overview grey", none, "overviewBackgroundColor", argb(160, 160, 164));
  row("overview themed", "[General]\nOverviewBackgroundColor=10,20,30,255\n", "overviewBackgroundColor",
      argb(10, 20, 30));
  row("inspect old pen grey", none, "featureCountPenColor(3)", argb(160, 160, 164));
  row("rejected hover fill", none, "featureCountFillColor(1, hovered)", argb(157, 7, 7));
  row("selected fill", none, "featureCountFillColor(0, selected)", argb(255, 255, 255));
  row("disabled link wins over breakpoint", none, "penColor(disabled link at breakpoint)",
      argb(215, 215, 215));
  row("link at breakpoint", none, "penColor(link at breakpoint)", argb(184, 9, 9));
  row("disabled attribute link", none, "penColor(disabled attribute link)", argb(160, 160, 164));
  // The expected text is taken from the palette when the rows are built, because the text colour
  // depends on the platform. Disabling a breakpoint is not meant to change its pen.
  row("disabled breakpoint keeps text colour", none, "penColor(disabled breakpoint)",
      QGuiApplication::palette().color(QPalette::WindowText).name(QColor::HexArgb));
  row("disabled transformer pen", none, "penColor(disabled transformer)", argb(94, 94, 94));
  row("disabled attribute pen", none, "penColor(disabled attribute)", argb(128, 128, 128));
  row("transformer border", none, "borderColour(transformer)", argb(76, 110, 228));
  // The other border keys fall back to "Object/", but the CT colour placed under [Object] is
  // ignored and the built-in 29,186,29 stays. It takes effect under [Transformer], as
  // lookColoursFollowTheThemeAndPalette() shows.
  row("CT border fixed key only", "[Object]\nCTBorderColour=1,2,3,255\n", "borderColour(CT transformer)",
      argb(29, 186, 29));
  row("LCT border", none, "borderColour(LCT transformer)", argb(95, 125, 108));
  row("disabled border", none, "borderColour(disabled transformer)", argb(179, 179, 179));
  // Kind 48 is 16 and 32 together. The IO node's 29,186,29 is expected, not the record node's
  // 247,118,70, so bit 16 has to be considered before bit 32.
  row("IO node wins over record node", none, "borderColour(kind 48)", argb(29, 186, 29));
  // This record stores no enabled mark, yet the node's own colour is expected and not the disabled
  // 179,179,179: an absent mark counts as enabled.
  row("record node border", none, "borderColour(record node)", argb(247, 118, 70));
  // A fully transparent colour is still a valid one, so the text is #00000000 and not "invalid".
  row("bookmark border transparent", none, "borderColour(bookmark)", argb(0, 0, 0, 0));
  row("IO node decoration", none, "decorationColour(kind 48)", argb(29, 186, 29));
  row("CT summary", none, "summaryAnnotationColour(CT transformer)", argb(192, 243, 192));
  row("summary default", none, "summaryAnnotationColour(annotation)", argb(170, 230, 255, 200));
  row("record node port highlight", none, "portHighlightColor(record node)", argb(251, 190, 168));
  row("port highlight follows highlight", "[General]\nHighlightColor=9,9,9,9\n", "portHighlightColor(port)",
      argb(9, 9, 9, 9));
  row("disabled fill without dark mode", none, "disabledFillColor(disabled transformer)",
      argb(224, 224, 224));
  row("disabled hovered breakpoint", none, "breakpointFillColor(disabled, hovered)", argb(204, 204, 204));
  // Red, green and blue come from the argument and only alpha is replaced: 26 of 255 is about a
  // tenth opaque.
  row("bookmark fill alpha", none, "bookmarkFillColor(red)", argb(255, 0, 0, 26));
  row("bookmark fill alpha themed", "[Bookmark]\nFillAlpha=77\n", "bookmarkFillColor(red)",
      argb(255, 0, 0, 77));
  row("bookmark fill alpha malformed", "[Bookmark]\nFillAlpha=lots\n", "bookmarkFillColor(red)",
      argb(255, 0, 0, 26));
  // With four numbers the last one is alpha: cyan 0, magenta 255 and yellow 255 make opaque red.
  // With five, as in the next row, the fourth is black and alpha moves to the fifth place.
  row("cmyk without black", "[General]\nHighlightColor=cmyk:0,255,255,255\n", "highlightColor",
      argb(255, 0, 0));
  row("cmyk with black", "[General]\nHighlightColor=cmyk:0,0,0,255,255\n", "highlightColor", argb(0, 0, 0));
  row("hsv hue 359", "[General]\nHighlightColor=hsv:359,255,255,255\n", "highlightColor",
      QColor::fromHsv(359, 255, 255).name(QColor::HexArgb));
  // Hue runs from 0 to 359. A number outside its range gives an invalid colour, as does 256 in the
  // next row.
  row("hsv hue 360 invalid", "[General]\nHighlightColor=hsv:360,255,255,255\n", "highlightColor", "invalid");
  row("rgb 256 invalid", "[General]\nHighlightColor=256,0,0,255\n", "highlightColor", "invalid");
  // Text that does not parse as numbers reads as the default, whereas well-formed numbers outside
  // their range give an invalid colour. The two cases must stay apart.
  row("malformed colour reads default", "[General]\nHighlightColor=reddish\n", "highlightColor",
      argb(168, 203, 237, 128));
}

void TestDovGUITheme::values()
{
  QFETCH(QByteArray, ini);
  QFETCH(QString, getter);
  QFETCH(QVariant, expected);
  // QCOMPARE leaves the function when it fails, so the theme and the install folder are put back
  // by the fixture's destructor. Each row has a scratch folder of its own, which lets them all
  // reuse the name "T".
  ThemeFixture fixture;
  fixture.writeTheme("T", ini);
  fixture.use("T");
  // QHash::value() would answer an empty function for a misspelt getter name, and calling that
  // throws. The check names the getter instead.
  QVERIFY2(getters().contains(getter), qPrintable(getter));
  const QVariant actual = getters().value(getter)();
  // Doubles go through QCOMPARE's tolerant floating-point comparison; colours and the word
  // "invalid" must match as exact text.
  if (expected.typeId() == QMetaType::Double)
    QCOMPARE(actual.toDouble(), expected.toDouble());
  else
    QCOMPARE(actual.toString(), expected.toString());
}

// The numbers every connection's paint asks for are kept per load of a
// theme: the next theme answers its own.
void TestDovGUITheme::numbersFollowTheLoadedTheme()
{
  ThemeFixture fixture;
  fixture.writeTheme("A", "[Port]\nLinkStemLength=12\n[Object]\nPenWidth=7\n");
  fixture.writeTheme("B", "[Port]\nLinkStemLength=20\n[Object]\nPenWidth=9\n");
  // Goes through the getter table, which builds a new link record for each call, so a kept number
  // cannot hang on one record object.
  const auto penWidth = [] { return getters().value("penWidth(link)")().toDouble(); };
  // Going back to A matters as much as going to B: a number kept from the last load would still
  // answer 20 for the stem where A's 12 is due.
  for (const auto& [name, stem, pen] :
       {std::tuple("A", 12.0, 7.0), std::tuple("B", 20.0, 9.0), std::tuple("A", 12.0, 7.0)}) {
    fixture.use(name);
    QCOMPARE(theme()->linkStemLength(), stem);
    QCOMPARE(penWidth(), pen);
    // Asked again from what was kept.
    QCOMPARE(theme()->linkStemLength(), stem);
    QCOMPARE(penWidth(), pen);
  }
}

// The colours and numbers kept for far-out pictures follow a theme load
// and, where the pen colour falls back on the text colour, the palette;
// the marks that choose them (enabled, custom kind) are told apart.
void TestDovGUITheme::lookColoursFollowTheThemeAndPalette()
{
  ThemeFixture fixture;
  fixture.writeTheme("A", "[Transformer]\nBorderColour=10,20,30,255\nCTBorderColour=1,2,3,255\n"
                          "BorderWidth=5\nComponentColorMultiplier=120\n"
                          "[Bookmark]\nFillColorDisabled=40,50,60,255\n");
  fixture.writeTheme("B", "[Transformer]\nBorderColour=70,80,90,255\nCTBorderColour=4,5,6,255\n"
                          "BorderWidth=6\nComponentColorMultiplier=130\n"
                          "[Bookmark]\nFillColorDisabled=100,110,120,255\n");
  // The two records differ only in the custom kind, -1 against 0. They are asked in turn under one
  // theme, so a single kept border for all transformers would answer 10,20,30 where 1,2,3 is
  // expected.
  const Record plain = transformer();
  const Record custom = transformer(0);
  for (const auto& [name, border, customBorder, width, multiplier, fill] :
       {std::tuple("A", QColor(10, 20, 30), QColor(1, 2, 3), 5.0, 120.0, QColor(40, 50, 60)),
        std::tuple("B", QColor(70, 80, 90), QColor(4, 5, 6), 6.0, 130.0, QColor(100, 110, 120)),
        std::tuple("A", QColor(10, 20, 30), QColor(1, 2, 3), 5.0, 120.0, QColor(40, 50, 60))}) {
    // Both themes are in the same scratch install folder, so this switches the name alone; nothing
    // is written to disk between the rounds.
    fixture.use(name);
    // Twice: the second answer is the kept one.
    for (int ask = 0; ask < 2; ++ask) {
      QCOMPARE(theme()->borderColour(&plain), border);
      QCOMPARE(theme()->borderColour(&custom), customBorder);
      QCOMPARE(theme()->borderWidth(&plain), width);
      QCOMPARE(theme()->componentColorMultiplier(64), multiplier);
      // A transformer's disabled fill is read from the [Bookmark] section, and the getter does not
      // look at the record's mark: plain is enabled and still gets 40,50,60.
      QCOMPARE(theme()->disabledFillColor(&plain), fill);
    }
  }

  // A kind without a pen colour of its own takes the palette's text colour.
  const Record attribute(0x1000);
  const QPalette before = QGuiApplication::palette();
  // The palette belongs to the whole application, and a failing QCOMPARE returns early. The guard
  // puts the saved copy back on each way out, or later tests would see the altered text colour.
  const auto restore = qScopeGuard([before] { QGuiApplication::setPalette(before); });
  // The theme stays the same in both rounds; just the palette changes. A pen colour kept per theme
  // load alone would still be 200,10,10 in the second round.
  for (const QColor& text : {QColor(200, 10, 10), QColor(10, 200, 10)}) {
    QPalette palette = before;
    palette.setColor(QPalette::WindowText, text);
    QGuiApplication::setPalette(palette);
    QCOMPARE(theme()->penColor(&attribute), text);
    QCOMPARE(theme()->penColor(&attribute), text);
  }
}

void TestDovGUITheme::colourConversion_data()
{
  QTest::addColumn<QColor>("colour");
  QTest::addRow("rgb") << QColor(1, 2, 3, 4);
  QTest::addRow("hsv") << QColor::fromHsv(200, 100, 50, 60);
  QTest::addRow("hsl") << QColor::fromHsl(20, 30, 40, 50);
  QTest::addRow("cmyk") << QColor::fromCmyk(10, 20, 30, 40, 50);
  // QColor uses hue -1 for a colour without hue, which is below the usual 0 to 359. The round trip
  // must still end at the same grey.
  QTest::addRow("grey hsv") << QColor::fromHsv(-1, 0, 128);
}

// Records made from colours convert back to the same colour; a colour that
// is no colour makes a record that converts back to no colour.
void TestDovGUITheme::colourConversion()
{
  QFETCH(QColor, colour);
  const ui::core::Colour<int> record = DovGUITheme::fromColor(colour);
  // Comparing rgba() tests the 8-bit channels and alpha and leaves out QColor's internal form,
  // which its == operator would also compare.
  QCOMPARE(DovGUITheme::toColor(record).rgba(), colour.rgba());
  // CMYK needs five numbers: four inks and alpha. The other forms need four, so the fifth field
  // must be empty for them; its presence tells the two layouts apart.
  QCOMPARE(record.c4.has_value(), colour.spec() == QColor::Cmyk);
  // The validity is asked directly because the rgba() of an invalid colour looks like opaque
  // black.
  QVERIFY(!DovGUITheme::toColor(DovGUITheme::fromColor(QColor())).isValid());
}

// The shipped "Default" theme, the one the tests run with, answers every
// colour getter with a colour of its own, so that a test can tell which
// getter an item used.
void TestDovGUITheme::testThemeColoursAreDistinct()
{
  // A precondition: the colours below have to come from the shipped theme. A scratch theme left
  // active by an earlier test would answer with built-in defaults, some of which are equal.
  QCOMPARE(QVEXThemeSettings::instance()->themeName(), QStringLiteral("Default"));
  DovGUITheme* t = theme();
  // One record for each variant the getters distinguish. They differ in kind, enabled mark or
  // custom kind, so each can lead a getter to another key.
  const Record tr = transformer(), ct = transformer(0), lct = transformer(1), off = transformer(-1, false);
  const Record reader(32, {{kEnabled, true}}), io(16, {{kEnabled, true}});
  const Record linkOff(256, {{kEnabled, false}});
  const Record breakHit(256, {{kEnabled, true}, {DovObjProps::PropBreakpointHit, true}});
  const Record bp(0x10000, {{kEnabled, true}}), bpOff(0x10000, {{kEnabled, false}});
  const Record annotation(8), attributeOff(0x1000, {{kEnabled, false}});
  // The name is all a failure message has to go on, so it gives the arguments wherever one getter
  // appears more than once.
  const QList<QPair<QString, QColor>> colours = {
      {"canvasColor", t->canvasColor()},
      {"canvasPopupToolbarColor", t->canvasPopupToolbarColor()},
      {"guideHighlightColor", t->guideHighlightColor()},
      {"gridColor", t->gridColor()},
      {"guideColor", t->guideColor()},
      {"dragTargetColor", t->dragTargetColor()},
      {"highlightColor", t->highlightColor()},
      {"attributePortHighlightColor", t->attributePortHighlightColor()},
      {"selectionOutlinedColor", t->selectionOutlinedColor()},
      {"smartDeleteColor", t->smartDeleteColor()},
      {"disconnectColor", t->disconnectColor()},
      {"includeInRunColor", t->includeInRunColor()},
      {"portConnectionColor", t->portConnectionColor()},
      {"bookmarkFillColorDisabled", t->bookmarkFillColorDisabled()},
      {"canvasResizeItemColor", t->canvasResizeItemColor()},
      {"overviewBackgroundColor", t->overviewBackgroundColor()},
      {"selectionColor(1)", t->selectionColor(1)},
      {"borderColourDisabled", t->borderColourDisabled(64)},
      {"moveArrowColor", t->moveArrowColor(64)},
      {"featureLinkPenColor", t->featureLinkPenColor()},
      {"attributeLinkPenColor", t->attributeLinkPenColor()},
      {"penColorRevealed", t->penColorRevealed()},
      {"bannerPenColor", t->bannerPenColor(&tr)},
      {"bannerPenColor(disabled)", t->bannerPenColor(&off)},
      {"penColor", t->penColor(&tr)},
      {"penColor(disabled)", t->penColor(&off)},
      {"penColor(link at breakpoint)", t->penColor(&breakHit)},
      {"penColor(disabled link)", t->penColor(&linkOff)},
      {"borderColour", t->borderColour(&tr)},
      {"borderColour(CT)", t->borderColour(&ct)},
      {"borderColour(LCT)", t->borderColour(&lct)},
      {"borderColour(reader)", t->borderColour(&reader)},
      {"borderColour(IO node)", t->borderColour(&io)},
      {"decorationColour", t->decorationColour(&tr)},
      {"decorationColour(CT)", t->decorationColour(&ct)},
      {"decorationColour(LCT)", t->decorationColour(&lct)},
      {"decorationColour(reader)", t->decorationColour(&reader)},
      {"decorationColour(IO node)", t->decorationColour(&io)},
      {"decorationColour(disabled)", t->decorationColour(&off)},
      {"summaryAnnotationColour", t->summaryAnnotationColour(&annotation)},
      {"summaryAnnotationColour(transformer)", t->summaryAnnotationColour(&tr)},
      {"summaryAnnotationColour(CT)", t->summaryAnnotationColour(&ct)},
      {"summaryAnnotationColour(LCT)", t->summaryAnnotationColour(&lct)},
      {"summaryAnnotationColour(reader)", t->summaryAnnotationColour(&reader)},
      {"summaryAnnotationColour(IO node)", t->summaryAnnotationColour(&io)},
      {"portHighlightColor", t->portHighlightColor(&annotation)},
      {"portHighlightColor(transformer)", t->portHighlightColor(&tr)},
      {"portHighlightColor(CT)", t->portHighlightColor(&ct)},
      {"portHighlightColor(LCT)", t->portHighlightColor(&lct)},
      {"portHighlightColor(reader)", t->portHighlightColor(&reader)},
      {"portHighlightColor(IO node)", t->portHighlightColor(&io)},
      {"breakpointFillColor", t->breakpointFillColor(&bp, false)},
      {"breakpointFillColor(hovered)", t->breakpointFillColor(&bp, true)},
      {"breakpointFillColor(disabled)", t->breakpointFillColor(&bpOff, false)},
      {"breakpointFillColor(disabled, hovered)", t->breakpointFillColor(&bpOff, true)},
      {"featureCountFillColor", t->featureCountFillColor(0, false, false)},
      {"featureCountFillColor(hovered)", t->featureCountFillColor(0, true, false)},
      {"featureCountFillColor(selected)", t->featureCountFillColor(0, false, true)},
      {"featureCountFillColor(selected, hovered)", t->featureCountFillColor(0, true, true)},
      {"featureCountFillColor(rejected)", t->featureCountFillColor(1, false, false)},
      {"featureCountFillColor(rejected, hovered)", t->featureCountFillColor(1, true, false)},
      {"featureCountPenColor", t->featureCountPenColor(0)},
      {"featureCountPenColor(rejected)", t->featureCountPenColor(1)},
      {"featureCountPenColor(earlier run)", t->featureCountPenColor(3)},
      {"hint text", t->blankCanvasHintStyle().textColor},
      {"hint link", t->blankCanvasHintStyle().linkColor},
  };
  QList<QPair<QString, QColor>> all = colours;
  // These are the diff types. Three getters for each of six types add 18 more colours, which must
  // differ from each other and from the whole list above.
  for (int type = 7; type <= 12; ++type) {
    all << qMakePair(QStringLiteral("selectionColor(%1)").arg(type), t->selectionColor(type))
        << qMakePair(QStringLiteral("diffOutlineColour(%1)").arg(type), t->diffOutlineColour(type))
        << qMakePair(QStringLiteral("diffLinkHighlightColour(%1)").arg(type),
                     t->diffLinkHighlightColour(type));
  }
  // Keyed by the value with alpha, so two colours that share red, green and blue but differ in
  // opacity count as distinct.
  QHash<QRgb, QString> seen;
  for (const auto& entry : all) {
    // Checked before the lookup: an invalid colour has the rgba() of opaque black and would
    // otherwise be reported as equal to a black entry, or pass unnoticed.
    QVERIFY2(entry.second.isValid(), qPrintable(entry.first));
    const QRgb rgba = entry.second.rgba();
    QVERIFY2(!seen.contains(rgba), qPrintable(entry.first + " equals " + seen.value(rgba)));
    seen.insert(rgba, entry.first);
  }
}

void TestDovGUITheme::themeChangesAreReEmitted()
{
  DovGUITheme* t = theme();
  // The spy counts from here on, so theme loads of earlier tests do not enter the numbers below.
  QSignalSpy changed(t, &DovGUITheme::themeChanged);
  const QColor light = t->canvasColor();
  QVEXThemeSettings::instance()->setThemeName("DarkMode");
  // The count is read with no event loop in between: the signal has to arrive during
  // setThemeName(), once per change.
  QCOMPARE(changed.count(), 1);
  const QColor dark = t->canvasColor();
  QVERIFY(dark.lightness() < light.lightness());
  // Values are read again at every call: text of a dark theme is light.
  const Record tr = transformer();
  // Lightness runs from 0 to 255. The pen must be above 150 in the dark theme and below 100 after
  // the return to the light one, which leaves a wide gap between them.
  QVERIFY(t->penColor(&tr).lightness() > 150);
  QVEXThemeSettings::instance()->setThemeName("Default");
  QCOMPARE(changed.count(), 2);
  QCOMPARE(t->canvasColor(), light);
  QVERIFY(t->penColor(&tr).lightness() < 100);

  // Shared renderers stay the same objects but show the new theme's picture.
  auto picture = [](QSvgRenderer* renderer) {
    QImage image(32, 32, QImage::Format_ARGB32);
    // A new QImage has undefined pixels. Without the fill, two renderings of the same picture
    // could differ in the areas the picture does not cover.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer->render(&painter, "normal_collapsed", QRectF(0, 0, 32, 32));
    return image;
  };
  QSvgRenderer* disclosure = t->svgRenderer("disclosure");
  // Rendering an element that does not exist draws nothing, and blank images would be equal under
  // both themes. The check makes sure there is something to compare.
  QVERIFY(disclosure && disclosure->elementExists("normal_collapsed"));
  const QImage lightPicture = picture(disclosure);
  QVEXThemeSettings::instance()->setThemeName("DarkMode");
  // The same pointer has to come back after the change, so code that holds a renderer need not
  // fetch it again; the next line checks that its contents did change.
  QCOMPARE(t->svgRenderer("disclosure"), disclosure);
  QVERIFY(picture(disclosure) != lightPicture);
  QVEXThemeSettings::instance()->setThemeName("Default");
  QCOMPARE(picture(disclosure), lightPicture);
  // Two switches to "DarkMode" and two back make four changes, with one signal each.
  QCOMPARE(changed.count(), 4);

  QSignalSpy fonts(t, &DovGUITheme::themeFontChanged);
  QSignalSpy elide(t, &DovGUITheme::elideModeChanged);
  // Storing the setting is one step and telling the theme another: the signal checked below
  // follows the call to updateElideMode().
  DovSettingsMgr::setTextTruncationMethod(Qt::ElideMiddle);
  t->updateCanvasFont();
  t->updateElideMode();
  QCOMPARE(fonts.count(), 1);
  QCOMPARE(elide.count(), 1);
  // The first argument of the first emission: the signal carries the new mode along.
  QCOMPARE(elide.first().first().value<Qt::TextElideMode>(), Qt::ElideMiddle);
  QCOMPARE(t->elideMode(), Qt::ElideMiddle);
  // Still four: font and elide updates have signals of their own and must not announce a theme
  // change.
  QCOMPARE(changed.count(), 4);
}

void TestDovGUITheme::shippedThemesReadAtDefaultZoom_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("dark");
  QTest::newRow("Default") << "Default" << false;
  QTest::newRow("DarkMode") << "DarkMode" << true;
}

// The shipped themes give sizes in scene units that show at the default zoom
// scale: titles readable, ports flush on the node edges, breakpoints smaller than a
// node, readers and writers shaped apart from transformers, banners that
// stand out from the canvas; and the dark theme turns dark mode on.
void TestDovGUITheme::shippedThemesReadAtDefaultZoom()
{
  QFETCH(QString, name);
  QFETCH(bool, dark);
  QVEXThemeSettings* settings = QVEXThemeSettings::instance();
  // No fixture here, so the name refers to a theme in the real install folder.
  settings->setThemeName(name);
  DovGUITheme* t = theme();
  QCOMPARE(ui::core::SettingsManager::darkMode_, dark);
  QCOMPARE(t->isDarkTheme(), dark);

  const double zoom = settings->defaultZoomScale();
  // Titles: the text height is the font's pixel size in scene units.
  for (int kind : {16, 32, 64}) {
    // Scene units times the zoom give pixels on screen. At a zoom of 0.5, for instance, a text
    // height between 22 and 32 would pass.
    const double onScreen = t->textHeight(kind) * zoom;
    QVERIFY2(onScreen >= 11 && onScreen <= 16, qPrintable(QString::number(kind)));
  }
  // The banner picture's height stands for the node's height. If the picture could not be loaded
  // the height would be 0 and the next check would fail.
  const double nodeHeight = t->themePixmap("banner_xformfeat_t").height();
  QVERIFY(nodeHeight >= t->textHeight(64));
  QVERIFY(nodeHeight * zoom >= 24);

  // Port glyphs are placed "overlap" units inside the node's edge and drawn
  // outwards from there: the glyph ends on the edge, not inside the box (the
  // node's border encloses whatever sticks out, so it must not stick out).
  const Record node = transformer();
  const double overlap = t->portOverlap(&node);
  for (const char* port : {"port_input_connected", "port_output_connected"}) {
    const QPixmap glyph = t->themePixmap(port);
    // qFuzzyCompare() takes two doubles, hence the conversion of the int width. A glyph that did
    // not load has width 0 and cannot equal a positive overlap.
    QVERIFY2(overlap > 0 && qFuzzyCompare(overlap, double(glyph.width())), port);
    QVERIFY2(glyph.height() <= nodeHeight && glyph.height() * zoom >= 10, port);
  }

  // A transformer's title keeps clear of its ports: both edge margins of its
  // banner (which count in the node's width) are at least a port wide.
  const double portWidth = t->themePixmap("port_input_connected").width();
  QVERIFY(t->bannerLeftEdgeMargin(&node) >= portWidth);
  QVERIFY(t->bannerRightEdgeMargin(&node) >= portWidth);

  QVERIFY(t->breakpointMinimumSize() < nodeHeight);
  QVERIFY(t->borderRadius(32) != t->borderRadius(64));

  if (!dark) {
    const Record enabled = transformer();
    // The fill is rebuilt from the getters: the multiplier is a percentage, so 120 makes the
    // colour a fifth brighter. lighter() takes an int, hence the cast. The result must differ from
    // the canvas by at least 8 of 255 in lightness.
    const QColor fill = t->disabledFillColor(&enabled).lighter(int(t->componentColorMultiplier(64)));
    QVERIFY(qAbs(fill.lightness() - t->canvasColor().lightness()) >= 8);
  }
  // Without a fixture the test returns to "Default" itself, and it checks that dark mode goes off
  // along with the theme.
  settings->setThemeName("Default");
  QVERIFY(!ui::core::SettingsManager::darkMode_);
}

void TestDovGUITheme::fonts()
{
  DovSettingsMgr::setWorkspaceFont(QFont("Workspace", 10));
  DovSettingsMgr::setAnnotationFont(QFont("Annotation", 14));
  ThemeFixture fixture;
  fixture.writeTheme("T", "[General]\nDefaultZoomScale=2\nF=Serif,11\nEmpty=\n");
  fixture.use("T");
  DovGUITheme* t = theme();
  QCOMPARE(t->objectFont(64).family(), QStringLiteral("Workspace"));
  // The user's 10 points are divided by the theme's default zoom of 2, so the text appears at its
  // chosen size once the canvas is zoomed.
  QCOMPARE(t->objectFont(64).pointSizeF(), 5.0);
  QCOMPARE(t->objectFont(8).family(), QStringLiteral("Annotation"));
  // Kind 12 is 8 and 4 together and takes the annotation font like each of its parts; the theme
  // names by kind treat combinations more strictly.
  QCOMPARE(t->objectFont(12).family(), QStringLiteral("Annotation"));
  // 14 points divided by the zoom of 2; the workspace font would have given 5.
  QCOMPARE(t->objectFont(4).pointSizeF(), 7.0);
  // A font text with a comma comes back from the store as a list.
  QCOMPARE(t->themeFont("F", QFont("Other", 3)).pointSizeF(), 11.0);
  // A font named in the theme is taken as written: the 11 points checked above are not divided by
  // the zoom of 2, unlike the user's fonts.
  QCOMPARE(t->themeFont("F", QFont("Other", 3)).family(), QStringLiteral("Serif"));
  // A key that is present but empty falls back like an absent one, to the font passed by the
  // caller.
  QCOMPARE(t->themeFont("Empty", QFont("Other", 3)).family(), QStringLiteral("Other"));
  QCOMPARE(t->themeFont("Missing", QFont("Other", 3)).pointSizeF(), 3.0);
}

// The headline font of the hint has a key of its own.
void TestDovGUITheme::blankCanvasHint()
{
  ThemeFixture fixture;
  fixture.writeTheme("Empty", "[General]\n");
  fixture.use("Empty");
  DovBlankCanvasHintStyle style = theme()->blankCanvasHintStyle();
  QCOMPARE(style.smallFont.pointSizeF(), 18.0);
  QCOMPARE(style.largeFont.pointSizeF(), 24.0);
  QCOMPARE(style.textColor, QColor(128, 128, 128, 100));
  // With no keys set, links have the same translucent grey as the text around them.
  QCOMPARE(style.linkColor, QColor(128, 128, 128, 100));
  QCOMPARE(style.alignment, Qt::Alignment(Qt::AlignCenter));

  // Each step writes a theme under a new name, so use() really changes the name and the new file
  // gets loaded.
  fixture.writeTheme("Small",
                     "[BlankCanvasHint]\nHintTextSmallFont=Serif,10\nHintTextAlign=AlignLeft|AlignTop\n"
                     "HintTextColor=1,2,3,4\nHintTextLinkColor=5,6,7,8\n");
  fixture.use("Small");
  style = theme()->blankCanvasHintStyle();
  QCOMPARE(style.smallFont.pointSizeF(), 10.0);
  // The theme sets just the small font. The large one stays at its built-in 24 points instead of
  // following the small one down to 10.
  QCOMPARE(style.largeFont.pointSizeF(), 24.0);
  QCOMPARE(style.textColor, QColor(1, 2, 3, 4));
  QCOMPARE(style.linkColor, QColor(5, 6, 7, 8));
  // The flags are written by name and joined with a bar; the whole set replaces the centred
  // default.
  QCOMPARE(style.alignment, Qt::AlignLeft | Qt::AlignTop);

  fixture.writeTheme("Large", "[BlankCanvasHint]\nHintTextSmallFont=Serif,10\nHintTextLargeFont=Serif,30\n");
  fixture.use("Large");
  style = theme()->blankCanvasHintStyle();
  QCOMPARE(style.smallFont.pointSizeF(), 10.0);
  QCOMPARE(style.largeFont.pointSizeF(), 30.0);
}

void TestDovGUITheme::colourMaps_data()
{
  QTest::addColumn<QByteArray>("ini");
  QTest::addColumn<QString>("map");
  QTest::addColumn<QColor>("colour");
  QTest::addColumn<QColor>("expected");
  const QByteArray none = "[General]\n";
  // Eight hex digits put alpha first, so e6 here is the opacity, about 90 percent.
  const QColor fill = QColor::fromString("#e6fff4cc");
  QTest::newRow("built-in outline") << none << "annotationOutline" << fill << QColor::fromString("#e6ffe999");
  // The key is the fill colour in eight hex digits without the hash sign. The value has six digits
  // and so stands for an opaque colour.
  QTest::newRow("theme outline") << QByteArray("[AnnotationOutlineColourMap]\ne6fff4cc=123456\n")
                                 << "annotationOutline" << fill << QColor::fromString("#123456");
  QTest::newRow("malformed entry uses built-in")
      << QByteArray("[AnnotationOutlineColourMap]\ne6fff4cc=zz\n") << "annotationOutline" << fill
      << QColor::fromString("#e6ffe999");
  // The built-in map has this fill with alpha e6, not ff. The lookup does not ignore alpha, so the
  // colour counts as unknown and gets the general rule, darker(110).
  QTest::newRow("exact on alpha") << none << "annotationOutline" << QColor::fromString("#fffff4cc")
                                  << QColor::fromString("#fffff4cc").darker(110);
  QTest::newRow("unknown outline darker")
      << none << "annotationOutline" << QColor(Qt::red) << QColor(Qt::red).darker(110);
  // The multiplier is a percentage given to darker(): 200 halves the brightness of a colour that
  // is not in the map. The built-in value for annotations is 110, for bookmarks 150.
  QTest::newRow("themed multiplier") << QByteArray("[Annotation]\nOutlineColourMultiplier=200\n")
                                     << "annotationOutline" << QColor(Qt::red) << QColor(Qt::red).darker(200);
  QTest::newRow("bookmark built-in") << none << "bookmarkOutline" << QColor::fromString("#ff539fec")
                                     << QColor::fromString("#ff3377ba");
  QTest::newRow("bookmark unknown") << none << "bookmarkOutline" << QColor(Qt::red)
                                    << QColor(Qt::red).darker(150);
  QTest::newRow("fill built-in") << none << "annotationFill" << QColor::fromString("#ffffe999")
                                 << QColor::fromString("#e6ffe999");
  // An unknown fill comes back unchanged, whereas an unknown outline is darkened.
  QTest::newRow("fill unknown") << none << "annotationFill" << QColor(Qt::red) << QColor(Qt::red);
  QTest::newRow("fill themed") << QByteArray("[AnnotationFillColourMap]\nffff0000=80112233\n")
                               << "annotationFill" << QColor(Qt::red) << QColor::fromString("#80112233");
}

void TestDovGUITheme::colourMaps()
{
  QFETCH(QByteArray, ini);
  QFETCH(QString, map);
  QFETCH(QColor, colour);
  QFETCH(QColor, expected);
  ThemeFixture fixture;
  fixture.writeTheme("T", ini);
  fixture.use("T");
  QColor actual;
  if (map == "annotationOutline")
    actual = theme()->annotationOutlineColour(colour);
  else if (map == "bookmarkOutline")
    actual = theme()->bookmarkOutlineColour(colour);
  else
    actual = theme()->annotationFillColour(colour);
  // Compared as 8-bit text, because QColor's == also compares the internal form and its 16-bit
  // channels.
  QCOMPARE(actual.name(QColor::HexArgb), expected.name(QColor::HexArgb));
}

void TestDovGUITheme::bannerLayouts_data()
{
  QTest::addColumn<QByteArray>("ini");
  QTest::addColumn<int>("kind");
  QTest::addColumn<QList<int>>("expected");
  const QByteArray none = "[General]\n";
  // The lists hold BannerComponent numbers in layout order. By the themed rows below, 0 is
  // ObjectImage, 2 Title, 3 ParameterButton and 4 FeatureCacheButton.
  QTest::newRow("transformer") << none << 64 << QList<int>{3, 2};
  QTest::newRow("bookmark") << none << 1 << QList<int>{1, 2};
  QTest::newRow("IO node") << none << 16 << QList<int>{1, 2};
  QTest::newRow("record node") << none << 32 << QList<int>{1, 2, 4};
  QTest::newRow("feature type") << none << 0xC000 << QList<int>{1, 2, 4};
  QTest::newRow("attribute") << none << 0x40000 << QList<int>{0, 2};
  // 0x43000 shares the name "Attribute" with 0x40000 but gets the title alone. Built-in layouts
  // depend on the kind itself, not just on its theme name.
  QTest::newRow("attribute mask") << none << 0x43000 << QList<int>{2};
  QTest::newRow("bookmark feature type") << none << 0x8000 << QList<int>{2};
  QTest::newRow("themed, any case, unknown skipped")
      << QByteArray("[Transformer]\nBannerLayout=title, PARAMETERBUTTON, Bogus, featureCacheButton\n") << 64
      << QList<int>{2, 3, 4};
  // A layout key without a single known component gives an empty banner. It does not bring back
  // the built-in {3, 2}, unlike a malformed number, which reads as its default.
  QTest::newRow("themed unknown only is empty")
      << QByteArray("[Transformer]\nBannerLayout=Bogus\n") << 64 << QList<int>{};
  // The order in the theme is kept: the title comes before the image here, though its number is
  // higher. The bookmark has no section of its own, so [Object] applies.
  QTest::newRow("object fallback") << QByteArray("[Object]\nBannerLayout=Title, ObjectImage\n") << 1
                                   << QList<int>{2, 0};
}

void TestDovGUITheme::bannerLayouts()
{
  QFETCH(QByteArray, ini);
  QFETCH(int, kind);
  QFETCH(QList<int>, expected);
  ThemeFixture fixture;
  fixture.writeTheme("T", ini);
  fixture.use("T");
  QList<int> actual;
  for (DovObjProps::BannerComponent c : theme()->bannerLayout(kind))
    actual << int(c);
  QCOMPARE(actual, expected);
}

void TestDovGUITheme::pixmapStateFallback_data()
{
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("flags");
  QTest::addColumn<QString>("shown"); // the file whose picture comes back, "" for none
  // The flags are single bits to be combined: disabled, hovered and pressed together make 13.
  const int disabled = 1, selected = 2, hovered = 4, pressed = 8;
  // The suffixes come in a set order, disabled, pressed, hovered, which is not the order of the
  // flag values. A picture file has to be named that way to be found.
  QTest::newRow("exact") << QStringList{"x", "x_disabled_pressed_hovered"} << "x"
                         << (disabled | hovered | pressed) << "x_disabled_pressed_hovered";
  // The states are dropped from the end: first x_disabled_pressed_hovered, then
  // x_disabled_pressed, then x_disabled, which exists.
  QTest::newRow("disabled kept") << QStringList{"x", "x_disabled"} << "x" << (disabled | hovered | pressed)
                                 << "x_disabled";
  // The plain picture exists but is not used: a disabled item must not look enabled, so nothing is
  // better than "x".
  QTest::newRow("disabled never dropped") << QStringList{"x"} << "x" << (disabled | hovered) << "";
  QTest::newRow("hovered dropped first")
      << QStringList{"x", "x_pressed"} << "x" << (hovered | pressed) << "x_pressed";
  QTest::newRow("to the plain name") << QStringList{"x"} << "x" << (hovered | pressed) << "x";
  QTest::newRow("selected has no suffix") << QStringList{"x"} << "x" << selected << "x";
  QTest::newRow("missing") << QStringList{"y"} << "x" << 0 << "";
  QTest::newRow("empty name") << QStringList{"x"} << "" << 0 << "";
  // The path would lead to the existing x.png, so the empty result shows that a name with folder
  // parts is turned down.
  QTest::newRow("rejected name") << QStringList{"x"} << "../images/x" << 0 << "";
}

// Each file has a size of its own, so the size tells which file was loaded.
void TestDovGUITheme::pixmapStateFallback()
{
  QFETCH(QStringList, files);
  QFETCH(QString, name);
  QFETCH(int, flags);
  QFETCH(QString, shown);
  QMap<QString, QByteArray> images;
  // Width is the index plus 1: with "x" and "x_disabled" the pictures are 1 and 2 pixels wide.
  // Starting at 1 keeps width 0 free for "no picture".
  for (int i = 0; i < files.size(); ++i)
    images.insert(files[i] + ".png", ThemeFixture::png(i + 1, 1));
  ThemeFixture fixture;
  fixture.writeTheme("T", "[General]\n", images);
  fixture.use("T");
  const QPixmap pixmap = theme()->themePixmap(name, flags);
  if (shown.isEmpty())
    QVERIFY(pixmap.isNull());
  else
    QCOMPARE(pixmap.width(), files.indexOf(shown) + 1);
}

void TestDovGUITheme::svgRenderersAndImageChecks()
{
  ThemeFixture fixture;
  fixture.writeTheme("T", "[General]\n",
                     {{"raster.png", ThemeFixture::png(15, 60)},
                      {"vector.svg", ThemeFixture::svg(8, 8)},
                      {"banner_xformer_t.png", ThemeFixture::png(15, 60)}});
  fixture.use("T");
  DovGUITheme* t = theme();
  // The banner picture is 15 wide and 60 high, and the answer is 60, which matches its height
  // despite the getter's name.
  QCOMPARE(t->transformerBannerImageWidth(), 60.0);

  QVERIFY(!t->svgRenderer("late"));
  // Asked twice while the file is absent and again after it has been written: a failed lookup must
  // not be remembered, or the renderer would not be found later under the same theme.
  QVERIFY(!t->svgRenderer("late"));
  ThemeFixture::writeFile(fixture.imagesFolder("T") + "late.svg", ThemeFixture::svg(4, 4));
  QSvgRenderer* renderer = t->svgRenderer("late");
  QVERIFY(renderer);
  // The theme is the QObject parent and deletes the renderer, so callers use the pointer but must
  // not delete it.
  QCOMPARE(renderer->parent(), t);
  QCOMPARE(t->svgRenderer("late"), renderer);
  QVERIFY(!t->svgRenderer("raster")); // raster only
  QVERIFY(!t->svgRenderer("../T/images/vector"));

  // The theme has no file of this name, yet it counts as an image. The second argument picks the
  // sort of picture: 1 finds the PNG, 2 the SVG, as the next lines show.
  QVERIFY(t->hasThemeImage("ManualDrawOval", 1, 2));
  QVERIFY(t->hasThemeImage("raster", 1, 2));
  QVERIFY(!t->hasThemeImage("vector", 1, 2));
  QVERIFY(t->hasThemeImage("vector", 2, 0));
  // Flag 4 is hovered. There is no fallback to the plain picture here, although themePixmap()
  // would drop the hovered state and find "raster".
  QVERIFY(!t->hasThemeImage("raster", 1, 4)); // no raster_hovered
  QVERIFY(!t->hasThemeImage("", 3, 0));

  // The flags include 2, selected, which adds nothing to the suffix; so imageKey("a", 2) further
  // down is just "a".
  QCOMPARE(DovGUITheme::stateSuffix(1 | 2 | 4 | 8), QStringLiteral("_disabled_pressed_hovered"));
  // An empty name stays empty even with the disabled flag; otherwise the key would be "_disabled"
  // and could match a file of that name.
  QCOMPARE(DovGUITheme::imageKey("", 1), QString());
  QCOMPARE(DovGUITheme::imageKey("a", 2), QStringLiteral("a"));
}

void TestDovGUITheme::gridAndGuides()
{
  DovGUITheme* t = theme();
  auto* settings = ui::core::SettingsManager::instance();
  QVERIFY(!t->gridShow());
  // The grid is off although GridEnable is true by default, because GridShow is false:
  // gridEnabled() needs both. For the guides both are on from the start.
  QVERIFY(!t->gridEnabled());
  QVERIFY(t->guideShow());
  QVERIFY(t->guidesEnabled());
  QCOMPARE(t->gridSizeH(), 150.0);
  QCOMPARE(t->gridSizeV(), 150.0);
  QCOMPARE(t->gridGravity(), 40.0);
  QCOMPARE(t->guideSensitivity(), 2000.0);
  QCOMPARE(t->guideGravity(), 25.0);
  QVERIFY(DovGUITheme::defaultBoolSetting("GridEnable"));
  QVERIFY(!DovGUITheme::defaultBoolSetting("GridShow"));
  // The default answers 150 for a name it does not know; gravity and sensitivity above have
  // defaults of their own.
  QCOMPARE(DovGUITheme::defaultNumberSetting("Anything"), 150.0);

  settings->setValue(ui::core::kSwitch, "GridShow", true);
  // Showing the grid is enough here, as GridEnable still has its default of true; turning that off
  // next disables the grid while it remains set to show.
  QVERIFY(t->gridEnabled());
  settings->setValue(ui::core::kSwitch, "GridEnable", false);
  QVERIFY(!t->gridEnabled());
  settings->setValue(ui::core::kSwitch, "GuideShow", false);
  QVERIFY(!t->guidesEnabled());
  settings->setValue(ui::core::kValue, "GridSizeH", 40);
  QCOMPARE(t->gridSizeH(), 40.0);

  ThemeFixture fixture;
  fixture.writeTheme("T", "[View]\nGridColor=1,2,3,255\n");
  fixture.use("T");
  QCOMPARE(t->gridColor(), QColor(1, 2, 3));
  // The theme sets the grid colour alone, so the guide colour is the built-in one.
  QCOMPARE(t->guideColor(), QColor(204, 204, 204));
  // A colour stored in the user's settings takes precedence over the theme's 1,2,3, with no theme
  // load needed in between.
  settings->setValue(ui::core::kValue, "GridColor", QColor(Qt::red));
  QCOMPARE(t->gridColor(), QColor(Qt::red));
  // The setting may also hold the colour as text; it is read to the same effect as the QColor
  // stored above.
  settings->setValue(ui::core::kValue, "GuideColor", QStringLiteral("#00ff00"));
  QCOMPARE(t->guideColor(), QColor(Qt::green));
}

// Creates the application object before the slots run; the pixmaps, fonts and palette used above
// need it. The moc file is included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestDovGUITheme)
#include "tst_dovguitheme.moc"
