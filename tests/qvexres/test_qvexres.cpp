// Icons by key: pictures from the icon theme or the drawn set (never the
// letter squares), distinct pictures for distinct actions, identity through
// keyOf, disabled variants, path-based icons, cursors and the SVG renderer's
// call counter.

#include "qvexres/qvexresiconlook.h"
#include "qvexres/qvexresourcemanager.h"
#include "seams/seamstest.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using qvexres::Icon;
using Source = QVEXResourceManager::IconSource;

namespace {

// The picture as a user sees it: drawn over a light tool bar.
QImage shown(Icon key, int size = 24)
{
  QImage image(size, size, QImage::Format_ARGB32);
  // Fills every pixel before drawing, since a new QImage starts with undefined content.
  // Transparent parts of the icon then compare as the same opaque grey in every picture.
  image.fill(QColor(240, 240, 240));
  QPainter painter(&image);
  painter.drawPixmap(0, 0, QVEXResourceManager::getResourceIcon(key).pixmap(QSize(size, size), 1.0));
  painter.end();
  return image;
}

// How alike two pictures are in their drawing, whatever their colours: the
// correlation of their brightness. The same square with the same letters in
// another colour scores near 1; different drawings score far lower.
double sameDrawing(const QImage& a, const QImage& b)
{
  // Works in one pass from running sums, and reads b at a's coordinates, so both pictures must
  // have the same size.
  const int n = a.width() * a.height();
  double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const double va = qGray(a.pixel(x, y)), vb = qGray(b.pixel(x, y));
      sa += va;
      sb += vb;
      saa += va * va;
      sbb += vb * vb;
      sab += va * vb;
    }
  }
  // Both terms carry the same factor n, which cancels in the division. For brightnesses 0, 100
  // against 50, 250: cov = 25000 - 100 * 300 / 2 = 10000 and var = sqrt(5000 * 20000) = 10000, so
  // the score is 1 although the values differ.
  const double cov = sab - sa * sb / n;
  const double var = std::sqrt((saa - sa * sa / n) * (sbb - sb * sb / n));
  // A picture of one even brightness has no variance to divide by. It scores 1, as alike, so an
  // empty picture fails the tests that demand a difference.
  return var > 0 ? cov / var : 1.0;
}

// Pixels where the two pictures clearly differ.
int differingPixels(const QImage& a, const QImage& b)
{
  int count = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      // The three channel differences are added up, so slight differences at smoothed edges do not
      // count: 30 on each channel gives 90 and is ignored, 40 on each gives 120 and counts. Alpha
      // is left out, as the pictures from shown() are opaque.
      if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) > 96)
        ++count;
    }
  }
  return count;
}

// A file named exactly <name> in the theme, so that the picture is the one
// the name stands for and not a shorter name's (Qt drops "-suffix" parts of
// a name it cannot find).
bool themeHasFile(const QString& name)
{
  for (const QString& root : QIcon::themeSearchPaths()) {
    // Searched with subfolders, because icon themes sort their files into folders by size and
    // category.
    QDirIterator it(root + QLatin1Char('/') + QIcon::themeName(),
                    {name + QStringLiteral(".png"), name + QStringLiteral(".svg")}, QDir::Files,
                    QDirIterator::Subdirectories);
    if (it.hasNext())
      return true;
  }
  return false;
}

} // namespace

class TestQVEXRes : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void enumeratorsKeepTheirOrder()
  {
    QCOMPARE(int(Icon::kAddFeatureType), 0);
    QCOMPARE(int(Icon::kAddInspector), 1);
    // Together with the count this pins the numbering: inserting or removing a key shifts kZoomTo
    // away from 203. The tests below turn plain numbers into keys and rely on the range having no
    // gaps.
    QCOMPARE(int(Icon::kZoomTo), QVEXResourceManager::keyCount() - 1);
    QCOMPARE(QVEXResourceManager::keyCount(), 204);
    QCOMPARE(QVEXResourceManager::keyName(Icon::kGenericSave), QStringLiteral("kGenericSave"));
  }

  void themeServesWhenThePlatformNamesNone()
  {
    // The icon itself is not needed; the theme names are looked at only after one icon has been
    // requested.
    QVEXResourceManager::getResourceIcon(Icon::kGenericSave);
    // Other platforms may name a theme of their own, so the current theme is compared only on the
    // offscreen one. The fallback theme must be the default everywhere.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
      QCOMPARE(QIcon::themeName(), QVEXResourceManager::defaultIconTheme());
    QCOMPARE(QIcon::fallbackThemeName(), QVEXResourceManager::defaultIconTheme());
    QVERIFY2(!QIcon::fromTheme(QStringLiteral("document-open")).isNull(),
             "the icon theme is missing: run scripts/setup.sh");
  }

  void everyKeyHasARealPicture_data()
  {
    QTest::addColumn<int>("key");
    for (int i = 0; i < QVEXResourceManager::keyCount(); ++i)
      QTest::newRow(qPrintable(QVEXResourceManager::keyName(Icon(i)))) << i;
  }

  void everyKeyHasARealPicture()
  {
    QFETCH(int, key);
    const qvexres::IconLook& look = qvexres::iconLook(Icon(key));
    // Guards the table of looks: the entry found for a key must name that same key, which an entry
    // in the wrong place would not.
    QCOMPARE(int(look.key), key);
    // Comparing the two null checks with != is an exclusive or: it fails when both are set and
    // also when neither is.
    QVERIFY2((look.themeName == nullptr) != (look.drawn == nullptr), "a key has a theme name or a drawing");

    const QIcon icon = QVEXResourceManager::getResourceIcon(Icon(key));
    QVERIFY(!icon.isNull());
    if (look.themeName) {
      QCOMPARE(QVEXResourceManager::iconSource(Icon(key)), Source::Theme);
      QVERIFY2(themeHasFile(QLatin1String(look.themeName)), look.themeName);
      // A theme key has no picture file of its own to name, whereas a drawn key must name an SVG
      // that the renderer can load.
      QVERIFY(QVEXResourceManager::getResource(Icon(key)).isEmpty());
    } else {
      QCOMPARE(QVEXResourceManager::iconSource(Icon(key)), Source::Drawn);
      QVERIFY(QSvgRenderer(QVEXResourceManager::getResource(Icon(key))).isValid());
    }
    for (const QString& file : QVEXResourceManager::getResources(Icon(key)))
      QVERIFY2(QSvgRenderer(file).isValid(), qPrintable(file));

    // Every size is really painted, at that size.
    for (int size : {16, 24, 32, 48}) {
      // A device pixel ratio of 1.0 is asked for explicitly, so that the image has exactly the
      // requested number of pixels on any screen.
      const QImage image = icon.pixmap(QSize(size, size), 1.0).toImage();
      QCOMPARE(image.size(), QSize(size, size));
      // Counts pixels with an alpha above 32. An icon of 24 x 24 needs at least 24 of its 576
      // pixels to be visible, which rules out blank pictures but still allows thin line drawings.
      int opaque = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          opaque += qAlpha(image.pixel(x, y)) > 32;
      QVERIFY2(opaque >= size, qPrintable(QStringLiteral("%1 px").arg(size)));
    }
  }

  void lettersStandInOnlyWhenNothingElseHasThePicture()
  {
    // Restores the theme in a destructor, because a failing check returns from the function early
    // and the tests after it would otherwise run without a theme.
    struct ThemeBack
    {
      ~ThemeBack()
      {
        QIcon::setThemeName(QVEXResourceManager::defaultIconTheme());
        QIcon::setFallbackThemeName(QVEXResourceManager::defaultIconTheme());
        // Drops the letter icons made during this test, so that later requests are served from the
        // restored theme.
        QVEXResourceManager::clearIconCache();
      }
    } themeBack;
    // A key the theme cannot serve falls back to its initials, still
    // recognised as that key.
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
    // Without this, an icon cached by an earlier test could be returned and the missing theme
    // would go unnoticed.
    QVEXResourceManager::clearIconCache();
    const QIcon letters = QVEXResourceManager::getResourceIcon(Icon::kGenericSave);
    QCOMPARE(QVEXResourceManager::iconSource(Icon::kGenericSave), Source::Letters);
    QCOMPARE(QVEXResourceManager::keyOf(letters), Icon::kGenericSave);
    QVERIFY(!letters.pixmap(QSize(24, 24), 1.0).isNull());
    // Save and Stop as letters are the same "GS" square in two colours: the
    // measure the distinct-pictures test uses tells that they look alike.
    QCOMPARE(QVEXResourceManager::iconSource(Icon::kGenericStop), Source::Letters);
    QVERIFY(sameDrawing(shown(Icon::kGenericSave, 32), shown(Icon::kGenericStop, 32)) > 0.8);
    // Drawn pictures need no theme.
    QCOMPARE(QVEXResourceManager::iconSource(Icon::kGenericSelect), Source::Drawn);
  }

  void actionsThatLookedAlikeNowDiffer_data()
  {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    // Pairs of actions that a user must be able to tell apart. Each pair makes a row named after
    // both keys, such as "kGenericSave/kGenericStop".
    const Icon rows[][2] = {
        {Icon::kGenericSave, Icon::kGenericStop},   {Icon::kGenericSave, Icon::kGenericSelect},
        {Icon::kGenericStop, Icon::kGenericSelect}, {Icon::kGenericRun, Icon::kGenericStop},
        {Icon::kGenericRun, Icon::kPause},          {Icon::kGenericNew, Icon::kGenericOpen},
        {Icon::kGenericSelect, Icon::kGenericPan},  {Icon::kReader, Icon::kWriter},
        {Icon::kTransformer, Icon::kWriter},        {Icon::kGenericCut, Icon::kGenericCopy},
    };
    for (const auto& row : rows)
      QTest::newRow(qPrintable(QVEXResourceManager::keyName(row[0]) + QLatin1Char('/') +
                               QVEXResourceManager::keyName(row[1])))
          << int(row[0]) << int(row[1]);
  }

  // Not merely another colour: the drawings themselves differ.
  void actionsThatLookedAlikeNowDiffer()
  {
    QFETCH(int, a);
    QFETCH(int, b);
    const double alike = sameDrawing(shown(Icon(a), 32), shown(Icon(b), 32));
    // The same limit of 0.8 that the letter squares have to exceed in the test above, so pictures
    // differing only in colour would fail here.
    QVERIFY2(alike < 0.8, qPrintable(QString::number(alike)));
  }

  void keysMeaningDifferentThingsHaveDifferentPictures()
  {
    // Keys that mean the same thing share a picture on purpose.
    const QList<QSet<int>> sameMeaning = {
        {int(Icon::kGenericRun), int(Icon::kPlay)},
        {int(Icon::kDown), int(Icon::kGenericMoveDown)},
        {int(Icon::kForward), int(Icon::kToolbarNext)},
        {int(Icon::kBack), int(Icon::kToolbarPrev)},
        {int(Icon::kGenericZoomIn), int(Icon::kZoomInPage)},
        {int(Icon::kGenericZoomOut), int(Icon::kZoomOutPage)},
        {int(Icon::kTransformer), int(Icon::kTransformerNative)},
    };
    // True when one group holds both keys, in either order. A key that is in no group has no
    // synonym and must differ from all the others.
    const auto synonyms = [&](int a, int b) {
      for (const QSet<int>& group : sameMeaning)
        if (group.contains(a) && group.contains(b))
          return true;
      return false;
    };
    // Each picture is rendered once up front, since the loops below compare every pair: 204 keys
    // give 204 * 203 / 2 = 20706 comparisons.
    QList<QImage> pictures;
    for (int i = 0; i < QVEXResourceManager::keyCount(); ++i)
      pictures << shown(Icon(i));
    QStringList alike;
    for (int a = 0; a < pictures.size(); ++a) {
      for (int b = a + 1; b < pictures.size(); ++b) {
        // Fewer than 8 clearly different pixels out of 24 x 24 = 576 counts as the same picture.
        const bool same = differingPixels(pictures[a], pictures[b]) < 8;
        // Fails in both directions: unrelated keys that look the same are listed with " = ",
        // synonyms that look different with " != ". They are collected first, so one run names all
        // the pairs.
        if (same != synonyms(a, b))
          alike << QVEXResourceManager::keyName(Icon(a)) +
                       (same ? QStringLiteral(" = ") : QStringLiteral(" != ")) +
                       QVEXResourceManager::keyName(Icon(b));
      }
    }
    QVERIFY2(alike.isEmpty(), qPrintable(alike.join(QStringLiteral(", "))));
  }

  void keyOfIdentifiesIconsThroughActions()
  {
    QAction action;
    action.setIcon(QVEXResourceManager::getResourceIcon(Icon::kGenericOpen));
    // Starts as the opposite of the expected answer, so the check shows that keyOf() really wrote
    // to it.
    bool disabled = true;
    QCOMPARE(QVEXResourceManager::keyOf(action.icon(), &disabled), Icon::kGenericOpen);
    QVERIFY(!disabled);

    const QIcon grey = QVEXResourceManager::getDisabledResourceIcon(Icon::kGenericOpen);
    QCOMPARE(QVEXResourceManager::keyOf(grey, &disabled), Icon::kGenericOpen);
    QVERIFY(disabled);
    // The greyed variant really is grey.
    const QImage g = grey.pixmap(32, 32).toImage();
    const QRgb p = g.pixel(16, 5);
    QCOMPARE(qRed(p), qGreen(p));
    QCOMPARE(qGreen(p), qBlue(p));

    // Icons that were not requested by key have none: neither an empty icon nor one requested by
    // path may be mistaken for a key's.
    QVERIFY(!QVEXResourceManager::keyOf(QIcon()).has_value());
    QVERIFY(!QVEXResourceManager::keyOf(
                 QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/view_log.png")))
                 .has_value());
    // Icons handed out before the cache was cleared are still recognised.
    const QIcon before = QVEXResourceManager::getResourceIcon(Icon::kWriter);
    // Clearing the cache must not take away the identity of icons that widgets still hold. Both
    // the old icon and one requested afterwards answer the same key.
    QVEXResourceManager::clearIconCache();
    QCOMPARE(QVEXResourceManager::keyOf(before), Icon::kWriter);
    QCOMPARE(QVEXResourceManager::keyOf(QVEXResourceManager::getResourceIcon(Icon::kWriter)), Icon::kWriter);
  }

  void pathIconsArePlaceholdersOrFiles()
  {
    const QString missing = QStringLiteral(":/images/no_such_picture.svg");
    const QIcon a = QVEXResourceManager::getResourceIcon(missing);
    QVERIFY(!a.isNull());
    QCOMPARE(QVEXResourceManager::resourcePathOf(a), missing);
    // Equal cache keys mean that the second request returned the same icon instead of building a
    // new one.
    QCOMPARE(QVEXResourceManager::getResourceIcon(missing).cacheKey(), a.cacheKey());
    const QIcon b = QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/view_x.png"));
    QVERIFY(b.cacheKey() != a.cacheKey());
    // Asking for the path tells that there is no such file, even though the icon for it above is
    // not null.
    QVERIFY(QVEXResourceManager::getResource(missing).isEmpty());

    const QString real = QVEXResourceManager::getResource(Icon::kTransformer);
    // A path that exists comes back unchanged, so callers may pass a path on without resolving it
    // twice.
    QCOMPARE(QVEXResourceManager::getResource(real), real);
    QVERIFY(!QVEXResourceManager::getResourceIcon(real).pixmap(16, 16).isNull());

    QVERIFY(!QVEXResourceManager::getIcon(11).isNull());
    QVERIFY(QVEXResourceManager::getIcon(11).cacheKey() != QVEXResourceManager::getIcon(12).cacheKey());
    QVERIFY(!QVEXResourceManager::dropInFolderExists());
  }

  // Icons draw their pictures when first asked for: each answers every
  // size, mode and paint as an icon holding all its pictures from the start.
  void iconsAnswerAsIfTheyHeldEverySize_data()
  {
    QTest::addColumn<QIcon>("icon");
    QTest::newRow("drawn") << QVEXResourceManager::getResourceIcon(Icon::kTransformer);
    QTest::newRow("from the theme") << QVEXResourceManager::getResourceIcon(Icon::kGenericOpen);
    QTest::newRow("drawn, disabled") << QVEXResourceManager::getDisabledResourceIcon(Icon::kTransformer);
    QTest::newRow("from the theme, disabled")
        << QVEXResourceManager::getDisabledResourceIcon(Icon::kGenericOpen);
    QTest::newRow("a file's picture")
        << QVEXResourceManager::getResourceIcon(QVEXResourceManager::getResource(Icon::kTransformer));
    QTest::newRow("letters") << QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/no_such.svg"));
  }

  void iconsAnswerAsIfTheyHeldEverySize()
  {
    QFETCH(QIcon, icon);
    // The reference is an ordinary QIcon filled with the five pictures taken from the icon under
    // test. Qt's own choice and scaling of pictures thus sets the expected answers below.
    QIcon whole;
    for (int size : {16, 24, 32, 48, 64})
      whole.addPixmap(icon.pixmap(QSize(size, size), 1.0));
    // Chosen around the five held sizes: below the smallest, exact, in between, above the largest,
    // and not square in either direction.
    const QList<QSize> sizes = {{8, 8},   {16, 16}, {20, 20}, {30, 30}, {40, 40},
                                {64, 64}, {90, 90}, {16, 40}, {40, 16}};
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
      QCOMPARE(icon.availableSizes(mode), whole.availableSizes(mode));
      for (const QSize& size : sizes) {
        const QString at = QStringLiteral("mode %1, %2 x %3").arg(mode).arg(size.width()).arg(size.height());
        QVERIFY2(icon.actualSize(size, mode) == whole.actualSize(size, mode), qPrintable(at));
        QVERIFY2(icon.pixmap(size, 1.0, mode).toImage() == whole.pixmap(size, 1.0, mode).toImage(),
                 qPrintable(at));
      }
    }
    // Painted into a rectangle of no picture's size, as a tool bar does.
    QImage painted(37, 29, QImage::Format_ARGB32);
    QImage expected = painted;
    // Pointers to both targets and sources go through one loop body, so the two paintings cannot
    // differ in how they were set up.
    for (auto [target, source] : {std::pair{&painted, &icon}, std::pair{&expected, &whole}}) {
      target->fill(Qt::white);
      QPainter painter(target);
      source->paint(&painter, target->rect(), Qt::AlignCenter, QIcon::Normal);
    }
    QCOMPARE(painted, expected);

    // Written to a stream, it reads back holding every picture.
    QByteArray bytes;
    {
      QDataStream out(&bytes, QIODevice::WriteOnly);
      // The string behind the icon is a marker: if reading the icon took too few or too many
      // bytes, it would not come back as "after".
      out << icon << QStringLiteral("after");
    }
    QDataStream in(bytes);
    QIcon read;
    QString after;
    in >> read >> after;
    QCOMPARE(after, QStringLiteral("after"));
    QCOMPARE(read.availableSizes(), whole.availableSizes());
    QCOMPARE(read.pixmap(QSize(40, 40), 1.0).toImage(), whole.pixmap(QSize(40, 40), 1.0).toImage());

    // A picture added to a copy leaves the cached icon as it was.
    QIcon more = icon;
    QPixmap red(128, 128);
    red.fill(Qt::red);
    more.addPixmap(red);
    QCOMPARE(more.availableSizes().size(), 6);
    QCOMPARE(more.pixmap(QSize(128, 128), 1.0).toImage().pixel(64, 64), QColor(Qt::red).rgb());
    QCOMPARE(more.pixmap(QSize(20, 20), 1.0).toImage(), whole.pixmap(QSize(20, 20), 1.0).toImage());
    QCOMPARE(icon.availableSizes().size(), 5);
    // The original has no picture of 128 x 128 and must go on answering this size as the reference
    // does, without a trace of the red one.
    QCOMPARE(icon.pixmap(QSize(128, 128), 1.0).toImage(), whole.pixmap(QSize(128, 128), 1.0).toImage());
  }

  void themeIconFallsBackToTheKey()
  {
    const QIcon icon =
        QVEXResourceManager::getThemeIcon(QStringLiteral("no-such-theme-icon"), Icon::kGenericCopy);
    QCOMPARE(QVEXResourceManager::keyOf(icon), Icon::kGenericCopy);
  }

  void cursors()
  {
    const QCursor in = QVEXResourceManager::getCursor(0);
    const QCursor out = QVEXResourceManager::getCursor(1);
    QCOMPARE(in.shape(), Qt::BitmapCursor);
    QCOMPARE(out.shape(), Qt::BitmapCursor);
    QVERIFY(in.pixmap().toImage() != out.pixmap().toImage());
    // A number without a cursor of its own gives the ordinary arrow.
    QCOMPARE(QVEXResourceManager::getCursor(7).shape(), Qt::ArrowCursor);
  }

  void pixmapFromSvgCountsAndRenders()
  {
    // The counter is shared by the whole program and may already have been raised, so the test
    // measures the increase.
    const int before = QVEXResourceManager::getPixmapFromSVGCallCount();
    const QString svg = QVEXResourceManager::getResource(Icon::kTransformer);
    QPixmap p = QVEXResourceManager::getPixmapFromSVG(svg, QSize(40, 20));
    QCOMPARE(p.size(), QSize(40, 20));
    // The size is in logical pixels: 10 x 10 at a ratio of 2.0 gives a pixmap of 20 x 20 real
    // ones.
    QPixmap hi = QVEXResourceManager::getPixmapFromSVG(svg, QSize(10, 10), QIcon::Disabled, QIcon::Off, 2.0);
    QCOMPARE(hi.size(), QSize(20, 20));
    QCOMPARE(hi.devicePixelRatio(), 2.0);
    QVERIFY(QVEXResourceManager::getPixmapFromSVG(QStringLiteral("/no/such.svg"), QSize(8, 8)).isNull());
    // Three calls, because the one that failed for the missing file counts as well.
    QCOMPARE(QVEXResourceManager::getPixmapFromSVGCallCount(), before + 3);
    platform::seams::resetAll();
    QCOMPARE(QVEXResourceManager::getPixmapFromSVGCallCount(), 0);
  }
};

QTEST_MAIN(TestQVEXRes)
#include "test_qvexres.moc"
