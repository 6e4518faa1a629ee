// The theme store: the shipped themes, colour texts, numbers, alignments,
// pictures and the guard on picture names.

#include "themefixture.h"

#include <qvexext/qvexstringtofont.h>
#include <qvexext/qvexthemesettings.h>
#include <seams/seamstest.h>
#include <vexuicore/files.h>

#include <QSet>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QtTest>

using ui::core::Colour;

namespace {
// Stores the numbers as given, with no range check, so rows can expect values such as hue 360 or
// red 300. Black comes last and stays unset unless passed; the CMYK rows pass it even when it is
// 0.
Colour<int> colour(int c1, int c2, int c3, int alpha, ui::core::ColourSpec spec = ui::core::kRGB,
                   std::optional<int> c4 = std::nullopt)
{
  Colour<int> c;
  c.c1 = c1;
  c.c2 = c2;
  c.c3 = c3;
  c.c4 = c4;
  c.alpha = alpha;
  c.spec = spec;
  return c;
}

// Failure text for colourText(). The colour space is added as a number, so a mismatch in the spec
// alone still shows up in the message.
QString describe(const Colour<int>& c)
{
  return c.toString() + QStringLiteral(" spec ") + QString::number(c.spec);
}
} // namespace

// The tests share one QVEXThemeSettings singleton and change its current theme, so each one
// selects the theme it needs before reading values, either directly or through
// ThemeFixture::use().
class TestQVEXThemeSettings : public QObject
{
  Q_OBJECT

private slots:
  // Qt Test runs init() and cleanup() around every test function and again for every data row, so
  // each row gets its own set-up and its own check.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void shippedThemes_data();
  void shippedThemes();
  void switchingThemesEmitsAndChangesValues();
  void unknownThemeReadsDefaults();
  void colourText_data();
  void colourText();
  void themeValueOfColours();
  void numbersAndZoomScale();
  void alignments_data();
  void alignments();
  void picturesAndNameGuard();
  void fonts_data();
  void fonts();
};

void TestQVEXThemeSettings::shippedThemes_data()
{
  QTest::addColumn<QString>("theme");
  QTest::newRow("Default") << "Default";
  QTest::newRow("DarkMode") << "DarkMode";
}

// The themes the program ships: every named colour set and distinct, every
// picture the canvas and the dialogs ask for present.
void TestQVEXThemeSettings::shippedThemes()
{
  QFETCH(QString, theme);
  QVEXThemeSettings* settings = QVEXThemeSettings::instance();
  settings->setThemeName(theme);
  // The folder is compared as text, so it has to end in a slash; file names can then be appended
  // to it directly.
  QCOMPARE(settings->themeFolder(), ui::core::vexHome() + "themes/" + theme + "/");
  QVERIFY(settings->settings());

  // Distinctness is judged on the full RGBA value: two colours with the same red, green and blue
  // but another alpha count as different.
  QSet<QRgb> seen;
  for (const QString& name : QVEXThemeSettings::namedColourKeys()) {
    QVERIFY2(settings->contains("Colours/" + name), qPrintable(name));
    const QColor c = settings->namedColour(name).toQColor();
    QVERIFY2(c.isValid(), qPrintable(name));
    QVERIFY2(!seen.contains(c.rgba()), qPrintable("colour used twice: " + name));
    seen.insert(c.rgba());
  }
  // A repeated colour already fails inside the loop, so the size here equals the number of named
  // keys. Adding or removing a named colour means changing this count too.
  QCOMPARE(seen.size(), 61);
  QCOMPARE(settings->canvasColor(), settings->namedColour("canvasColor"));

  const QStringList pictures = {"ManualDrawOval",
                                "banner_xformer_t",
                                "banner_xformfeat_t",
                                "junction",
                                "disclosure",
                                "parameter_button",
                                "cache",
                                "normal",
                                "normal_alternate",
                                "red",
                                "yellow",
                                "purple",
                                "enabled",
                                "disabled",
                                "updating",
                                "drop_files_hint",
                                "tutorial_hint",
                                "bookmark",
                                "port_input_connected",
                                "port_output_connected",
                                "decoration_star",
                                "decoration_flag"};
  for (const QString& name : pictures) {
    // The lookup asks for SVG alone, so a raster picture of the same name does not satisfy it.
    // These names carry no suffix.
    QVERIFY2(!settings->findImageFile(name, QVEXThemeSettings::SvgFile).isEmpty(), qPrintable(name));
    QVERIFY2(!settings->loadPixmap(name).isNull(), qPrintable(name));
  }
  // The line pictures must be raster files and are asked for with their suffix, the other spelling
  // that the lookup accepts.
  for (const QString& name :
       QStringList{"link_normal.png", "link_thick.png", "link_extrathick.png", "line_solid.png",
                   "line_dotted.png", "line_dashed.png", "line_dashdot.png", "line_dashdotdot.png"}) {
    QVERIFY2(!settings->findImageFile(name, QVEXThemeSettings::RasterFile).isEmpty(), qPrintable(name));
    QVERIFY2(!settings->loadPixmap(name).isNull(), qPrintable(name));
  }

  // Buttons pick their picture by element id inside one document.
  QSvgRenderer disclosure(settings->findImageFile("disclosure", QVEXThemeSettings::SvgFile));
  // Five words, two states and four suffixes make 40 element ids, for example
  // "normal_alternate_collapsed_hovered". The empty suffix gives the plain id, such as
  // "red_expanded".
  for (const QString& word : QStringList{"normal", "normal_alternate", "red", "yellow", "purple"})
    for (const QString& state : QStringList{"_collapsed", "_expanded"})
      for (const QString& suffix : QStringList{"", "_hovered", "_pressed", "_disabled"})
        QVERIFY2(disclosure.elementExists(word + state + suffix), qPrintable(word + state + suffix));
  QSvgRenderer cache(settings->findImageFile("cache", QVEXThemeSettings::SvgFile));
  for (const QString& element : QStringList{"updating", "inspecting", "view", "stale", "stale_inspecting"})
    QVERIFY2(cache.elementExists(element), qPrintable(element));
  QSvgRenderer parameter(settings->findImageFile("parameter_button", QVEXThemeSettings::SvgFile));
  QVERIFY(parameter.elementExists("red") && parameter.elementExists("normal_alternate_hovered"));

  // The two matches are decoration_star and decoration_flag from the list above. A further SVG
  // whose name starts with "decoration_" changes this count.
  QCOMPARE(settings->getFiles("decoration_*", QVEXThemeSettings::SvgFile).size(), 2);
  QVERIFY(settings->getFiles("decoration_*", QVEXThemeSettings::RasterFile).isEmpty());
}

void TestQVEXThemeSettings::switchingThemesEmitsAndChangesValues()
{
  QVEXThemeSettings* settings = QVEXThemeSettings::instance();
  // In a full run the DarkMode row of shippedThemes() has just used the same singleton, so this
  // fails unless the theme is back at Default when the test starts.
  QCOMPARE(settings->themeName(), QStringLiteral("Default"));
  // The spy is never cleared, so the counts below add up: 1 after the switch to DarkMode, 2 after
  // the reload, 3 after the switch back.
  QSignalSpy spy(settings, &QVEXThemeSettings::themeChanged);
  const Colour<int> light = settings->canvasColor();

  settings->setThemeName("DarkMode");
  QCOMPARE(spy.count(), 1);
  QCOMPARE(settings->themeName(), QStringLiteral("DarkMode"));
  const Colour<int> dark = settings->canvasColor();
  QVERIFY(dark != light);
  QVERIFY(dark.toQColor().lightness() < light.toQColor().lightness());

  // A reload announces itself even though the theme name and the values stay the same; listeners
  // cannot take the signal as proof that the name changed.
  settings->reloadThemeSettings();
  QCOMPARE(spy.count(), 2);
  QCOMPARE(settings->canvasColor(), dark);

  settings->setThemeName("Default");
  QCOMPARE(spy.count(), 3);
  QCOMPARE(settings->canvasColor(), light);
}

void TestQVEXThemeSettings::unknownThemeReadsDefaults()
{
  QVEXThemeSettings* settings = QVEXThemeSettings::instance();
  const Colour<int> fallback = colour(1, 2, 3, 4);
  // "Default/../DarkMode" would lead to a shipped theme if it were simply joined to the themes
  // folder, so an existing folder is not enough: the name itself has to be refused. The empty name
  // would lead to the themes folder itself.
  for (const QString& name : QStringList{"NoSuchTheme", "../Default", "Default/../DarkMode", ""}) {
    settings->setThemeName(name);
    QVERIFY2(!settings->settings(), qPrintable(name));
    QVERIFY(settings->themeFolder().isEmpty());
    QVERIFY(!settings->contains("Colours/canvasColor"));
    // The fallback has four different channel values, so getting it back unchanged shows that the
    // caller's default is returned and not some colour of the store.
    QCOMPARE(settings->themeValue("Colours/canvasColor", fallback), fallback);
    QCOMPARE(settings->themeNumber("Port/ConnectionGravity", 7.5), 7.5);
    QCOMPARE(settings->defaultZoomScale(), 1.0);
    QVERIFY(settings->loadPixmap("junction").isNull());
    // The named colours keep their built-in values.
    QVERIFY(settings->canvasColor().isValid());
    // An unknown key gives an invalid colour, unlike canvasColor just above, which stays valid
    // without a theme.
    QVERIFY(!settings->namedColour("noSuchColour").isValid());
  }
}

// "parsed" says whether the text is a colour at all. Rows with false expect a default-built
// Colour, which colourText() recognises by a first channel of -1.
void TestQVEXThemeSettings::colourText_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("parsed");
  QTest::addColumn<Colour<int>>("expected");
  using namespace ui::core;
  QTest::newRow("rgba") << "10, 20, 30, 40" << true << colour(10, 20, 30, 40);
  // With three numbers the alpha is missing and becomes 255, fully opaque.
  QTest::newRow("rgb without alpha") << "10,20,30" << true << colour(10, 20, 30, 255);
  QTest::newRow("hsv") << "hsv:359,255,128,255" << true << colour(359, 255, 128, 255, kHSV);
  QTest::newRow("hsv hue out of range kept")
      << "hsv:360,255,128,255" << true << colour(360, 255, 128, 255, kHSV);
  // The prefix is written in capitals here and in small letters in the hsv rows; both spellings
  // are accepted.
  QTest::newRow("hsl") << "HSL:120,50,60,70" << true << colour(120, 50, 60, 70, kHSL);
  // The text puts black before alpha, while colour() takes alpha fourth and black last. So
  // "10,20,30,40,250" is expected as alpha 250 and c4 40.
  QTest::newRow("cmyk") << "cmyk:10,20,30,40,250" << true << colour(10, 20, 30, 250, kCMYK, 40);
  // With four numbers the last one is the alpha, not the black: 250 goes to alpha and c4 becomes
  // 0, not unset.
  QTest::newRow("cmyk without black") << "cmyk:10,20,30,250" << true << colour(10, 20, 30, 250, kCMYK, 0);
  // Qt's eight-digit form puts the alpha first: 80 is alpha 128, then ff, 00 and 00 are red, green
  // and blue.
  QTest::newRow("hex name") << "#80ff0000" << true << colour(255, 0, 0, 128);
  // QColor knows the name "blue", but colour words are not accepted in a theme text.
  QTest::newRow("word") << "blue" << false << Colour<int>();
  QTest::newRow("two numbers") << "1,2" << false << Colour<int>();
  // A fifth number has a meaning only after the cmyk prefix; without it the whole text is refused,
  // not cut to four.
  QTest::newRow("five rgb numbers") << "1,2,3,4,5" << false << Colour<int>();
  QTest::newRow("cmyk too short") << "cmyk:1,2,3" << false << Colour<int>();
  QTest::newRow("not a number") << "1,x,3,4" << false << Colour<int>();
  QTest::newRow("empty") << "" << false << Colour<int>();
}

void TestQVEXThemeSettings::colourText()
{
  QFETCH(QString, text);
  QFETCH(bool, parsed);
  QFETCH(Colour<int>, expected);
  const Colour<int> c = QVEXThemeSettings::colourFromText(text);
  QVERIFY2(c == expected, qPrintable(describe(c)));
  // Ties the flag to the value: a failed parse leaves c1 at -1, so callers can tell it from black,
  // whose channels are 0.
  QCOMPARE(c.c1 != -1, parsed);
}

// A stored colour wins; an absent key or a text that is no colour gives the
// default; a CMYK colour without black is usable.
void TestQVEXThemeSettings::themeValueOfColours()
{
  ThemeFixture fixture;
  // Keys in [General] are read by their bare name, keys in other groups with the group in front,
  // as in "Colours/canvasColor".
  fixture.writeTheme("T", "[General]\nGood=1,2,3,4\nBad=nonsense\nWide=300,0,0,255\n"
                          "Cmyk=cmyk:0,255,255,255\n[Colours]\ncanvasColor=9,8,7,255\n");
  fixture.use("T");
  QVEXThemeSettings* settings = QVEXThemeSettings::instance();
  const Colour<int> def = colour(100, 100, 100, 255);
  QCOMPARE(settings->themeValue("Good", def), colour(1, 2, 3, 4));
  QCOMPARE(settings->themeValue("Bad", def), def);
  QCOMPARE(settings->themeValue("Missing", def), def);
  QCOMPARE(settings->themeValue("Wide", def), colour(300, 0, 0, 255)); // out of range stays stored
  const Colour<int> cmyk = settings->themeValue("Cmyk", def);
  QCOMPARE(cmyk.c4, std::optional<int>(0));
  // No cyan, full magenta, full yellow and no black give pure red. The text has four numbers, so
  // its last 255 is the alpha.
  QCOMPARE(cmyk.toQColor().rgba(), QColor(Qt::red).rgba());
  QCOMPARE(settings->canvasColor(), colour(9, 8, 7, 255));
  // Named colours the theme leaves out keep their built-in values.
  settings->setThemeName("NoSuchTheme");
  QCOMPARE(settings->hintTextColor(), settings->namedColour("hintTextColor"));
  fixture.use("T");
  QCOMPARE(settings->hintTextColor(), settings->namedColour("hintTextColor"));
}

void TestQVEXThemeSettings::numbersAndZoomScale()
{
  ThemeFixture fixture;
  // "Bad" is present but no number, "Empty" is present without a value. Both must read like a key
  // that is absent, so the caller's 7 comes back in all three cases.
  fixture.writeTheme("T", "[General]\nDefaultZoomScale=2.5\nN=12.25\nBad=twelve\nEmpty=\n");
  fixture.use("T");
  QVEXThemeSettings* settings = QVEXThemeSettings::instance();
  QCOMPARE(settings->defaultZoomScale(), 2.5);
  QCOMPARE(settings->themeNumber("N", 1), 12.25);
  QCOMPARE(settings->themeNumber("Bad", 7), 7.0);
  QCOMPARE(settings->themeNumber("Empty", 7), 7.0);
  QCOMPARE(settings->themeNumber("Missing", 7), 7.0);

  // "0" and "-2" are valid numbers, so refusing them takes a check beyond the parsing; a zoom
  // scale has to be above zero. All three texts end at 1.0.
  for (const QByteArray& scale : QList<QByteArray>{"0", "-2", "big"}) {
    fixture.writeTheme("Z", "[General]\nDefaultZoomScale=" + scale + "\n");
    fixture.use("Z");
    QCOMPARE(settings->defaultZoomScale(), 1.0);
  }
}

void TestQVEXThemeSettings::alignments_data()
{
  QTest::addColumn<QByteArray>("stored");
  QTest::addColumn<int>("expected");
  // 132 is AlignHCenter (4) plus AlignVCenter (128), the value of Qt::AlignCenter.
  QTest::newRow("number") << QByteArray("132") << int(Qt::AlignCenter);
  QTest::newRow("names") << QByteArray("AlignLeft|AlignVCenter") << int(Qt::AlignLeft | Qt::AlignVCenter);
  // The "Qt::" prefix and the spaces around the bar are both accepted; the result is 2 for right
  // plus 32 for top, 34.
  QTest::newRow("qualified names") << QByteArray("Qt::AlignRight | Qt::AlignTop")
                                   << int(Qt::AlignRight | Qt::AlignTop);
  QTest::newRow("malformed") << QByteArray("Sideways") << int(Qt::AlignBottom);
  // "-4" parses as an integer but is no set of flags, so the default is used as it is for a
  // malformed name.
  QTest::newRow("negative") << QByteArray("-4") << int(Qt::AlignBottom);
}

void TestQVEXThemeSettings::alignments()
{
  QFETCH(QByteArray, stored);
  QFETCH(int, expected);
  ThemeFixture fixture;
  fixture.writeTheme("T", "[General]\nAlign=" + stored + "\n");
  fixture.use("T");
  // The default, AlignBottom (64), differs from what the valid rows expect (132, 129 and 34), so a
  // fallback cannot pass for a successful parse.
  QCOMPARE(int(QVEXThemeSettings::instance()->themeValue("Align", Qt::Alignment(Qt::AlignBottom))), expected);
}

// Pictures are found by bare name in the theme's images folder only; a name
// that could leave that folder finds nothing even when the file exists.
void TestQVEXThemeSettings::picturesAndNameGuard()
{
  ThemeFixture fixture;
  // Logo and NoLogo hold picture names, not paths: themeImage() looks up the key and then loads
  // the picture it names. "pic" exists as PNG and SVG in different sizes, so the size tells which
  // file was loaded.
  fixture.writeTheme("T", "[General]\nLogo=pic\nNoLogo=absent\n",
                     {{"pic.png", ThemeFixture::png(3, 2)},
                      {"pic.svg", ThemeFixture::svg(5, 4)},
                      {"vector.svg", ThemeFixture::svg(6, 7)},
                      {"broken.svg", "<svg"}});
  // These two files really exist outside the images folder. Without them the "../secret" and
  // "../../outside" cases would find nothing even if the names were followed.
  ThemeFixture::writeFile(fixture.root() + "themes/T/secret.png", ThemeFixture::png(9, 9));
  ThemeFixture::writeFile(fixture.root() + "themes/outside.png", ThemeFixture::png(9, 9));
  fixture.use("T");
  QVEXThemeSettings* settings = QVEXThemeSettings::instance();
  using FT = QVEXThemeSettings;

  // When both kinds are allowed and both files exist, the raster file is returned.
  QCOMPARE(settings->findImageFile("pic", FT::RasterFile | FT::SvgFile),
           fixture.imagesFolder("T") + "pic.png");
  QCOMPARE(settings->findImageFile("pic", FT::SvgFile), fixture.imagesFolder("T") + "pic.svg");
  QCOMPARE(settings->findImageFile("vector", FT::RasterFile), QString());
  // A suffix in the name does not widen the search: "pic.svg" is not found when raster files alone
  // are asked for.
  QCOMPARE(settings->findImageFile("pic.svg", FT::RasterFile), QString());
  QCOMPARE(settings->loadPixmap("pic").size(), QSize(3, 2));     // raster first
  QCOMPARE(settings->loadPixmap("vector").size(), QSize(6, 7));  // SVG at its own size
  QCOMPARE(settings->loadPixmap("pic.svg").size(), QSize(5, 4)); // with its file suffix
  QCOMPARE(settings->themeImage("Logo").size(), QSize(3, 2));
  // Two ways to a null image: NoLogo is a key whose picture does not exist, NoKey is absent from
  // the theme.
  QVERIFY(settings->themeImage("NoLogo").isNull());
  QVERIFY(settings->themeImage("NoKey").isNull());
  QVERIFY(settings->loadPixmap("missing").isNull());
  // The file is there but its content is cut off; loading gives a null pixmap like a missing file.
  QVERIFY(settings->loadPixmap("broken").isNull());

  // Besides the parent folders, the list covers a subfolder, a backslash path and empty or blank
  // names. The lookup, the loader and the name check must agree on each.
  for (const QString& name :
       QStringList{"../secret", "../../outside", "..", "sub/pic", "..\\secret", "", "  "}) {
    QVERIFY2(settings->findImageFile(name, FT::RasterFile | FT::SvgFile).isEmpty(), qPrintable(name));
    QVERIFY2(settings->loadPixmap(name).isNull(), qPrintable(name));
    QVERIFY(!QVEXThemeSettings::isAcceptableImageName(name));
  }
  // The guard holds for patterns as well as for single names; themes/T/secret.png would match
  // otherwise.
  QVERIFY(settings->getFiles("../*", FT::RasterFile).isEmpty());
  // The result has full paths in name order, and pic.png is left out by the type filter.
  QCOMPARE(settings->getFiles("*", FT::SvgFile),
           QStringList({fixture.imagesFolder("T") + "broken.svg", fixture.imagesFolder("T") + "pic.svg",
                        fixture.imagesFolder("T") + "vector.svg"}));
}

void TestQVEXThemeSettings::fonts_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("family");
  QTest::addColumn<double>("points");
  // Family and size alone are enough; the next row uses the long text that QFont::toString()
  // writes.
  QTest::newRow("family and size") << "Serif,21"
                                   << "Serif" << 21.0;
  QTest::newRow("full description") << QFont("Monospace", 9).toString() << "Monospace" << 9.0;
  QTest::newRow("empty") << ""
                         << "Default Family" << 13.0;
  QTest::newRow("blank") << "   "
                         << "Default Family" << 13.0;
}

void TestQVEXThemeSettings::fonts()
{
  QFETCH(QString, text);
  QFETCH(QString, family);
  QFETCH(double, points);
  // No row with a font in its text uses the default's family or its 13 points, so a default
  // returned by mistake shows up at once.
  const QFont font = QVEXStringToFont(text, QFont("Default Family", 13));
  QCOMPARE(font.family(), family);
  QCOMPARE(font.pointSizeF(), points);
}

// QTEST_MAIN provides the GUI application object that QPixmap needs; a guiless main would not do
// for the picture tests.
QTEST_MAIN(TestQVEXThemeSettings)
#include "tst_qvexthemesettings.moc"
