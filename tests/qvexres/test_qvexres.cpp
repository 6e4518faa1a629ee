// Icons by key: generated pictures, identity through keyOf, disabled
// variants, path-based icons, cursors and the SVG renderer's call counter.

#include "qvexres/qvexresourcemanager.h"
#include "seams/seamstest.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

using qvexres::Icon;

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
    QCOMPARE(int(Icon::kZoomTo), QVEXResourceManager::keyCount() - 1);
    QCOMPARE(QVEXResourceManager::keyCount(), 204);
    QCOMPARE(QVEXResourceManager::keyName(Icon::kGenericSave), QStringLiteral("kGenericSave"));
  }

  void everyKeyHasAGeneratedResource()
  {
    QSet<QByteArray> pictures;
    for (int i = 0; i < QVEXResourceManager::keyCount(); ++i) {
      const QString path = QVEXResourceManager::getResource(Icon(i));
      QVERIFY2(QFile::exists(path), qPrintable(path));
      QCOMPARE(QVEXResourceManager::getResources(Icon(i)), QStringList{path});
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      pictures.insert(f.readAll());
    }
    // Each picture differs (colour or initials), so keys can be told apart.
    QVERIFY(pictures.size() > QVEXResourceManager::keyCount() / 2);
    const QIcon icon = QVEXResourceManager::getResourceIcon(Icon::kGenericRun);
    const QImage image = icon.pixmap(32, 32).toImage();
    QVERIFY(!image.isNull());
    QVERIFY(qAlpha(image.pixel(16, 5)) > 200); // the square is painted
  }

  void keyOfIdentifiesIconsThroughActions()
  {
    QAction action;
    action.setIcon(QVEXResourceManager::getResourceIcon(Icon::kGenericOpen));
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

    QVERIFY(!QVEXResourceManager::keyOf(QIcon()).has_value());
    QVERIFY(!QVEXResourceManager::keyOf(
                 QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/view_log.png")))
                 .has_value());
    // Icons handed out before the cache was cleared are still recognised.
    const QIcon before = QVEXResourceManager::getResourceIcon(Icon::kWriter);
    QVEXResourceManager::clearIconCache();
    QCOMPARE(QVEXResourceManager::keyOf(before), Icon::kWriter);
    QCOMPARE(QVEXResourceManager::keyOf(QVEXResourceManager::getResourceIcon(Icon::kWriter)), Icon::kWriter);
  }

  void pathIconsArePlaceholdersOrFiles()
  {
    const QString missing = QStringLiteral(":/images/translation_run_from.svg");
    const QIcon a = QVEXResourceManager::getResourceIcon(missing);
    QVERIFY(!a.isNull());
    QCOMPARE(QVEXResourceManager::resourcePathOf(a), missing);
    QCOMPARE(QVEXResourceManager::getResourceIcon(missing).cacheKey(), a.cacheKey());
    const QIcon b = QVEXResourceManager::getResourceIcon(QStringLiteral(":/images/view_x.png"));
    QVERIFY(b.cacheKey() != a.cacheKey());
    QVERIFY(QVEXResourceManager::getResource(missing).isEmpty());

    const QString real = QVEXResourceManager::getResource(Icon::kBold);
    QCOMPARE(QVEXResourceManager::getResource(real), real);
    QVERIFY(!QVEXResourceManager::getResourceIcon(real).pixmap(16, 16).isNull());

    QVERIFY(!QVEXResourceManager::getIcon(11).isNull());
    QVERIFY(QVEXResourceManager::getIcon(11).cacheKey() != QVEXResourceManager::getIcon(12).cacheKey());
    QVERIFY(!QVEXResourceManager::dropInFolderExists());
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
    QCOMPARE(QVEXResourceManager::getCursor(7).shape(), Qt::ArrowCursor);
  }

  void pixmapFromSvgCountsAndRenders()
  {
    const int before = QVEXResourceManager::getPixmapFromSVGCallCount();
    const QString svg = QVEXResourceManager::getResource(Icon::kTransformer);
    QPixmap p = QVEXResourceManager::getPixmapFromSVG(svg, QSize(40, 20));
    QCOMPARE(p.size(), QSize(40, 20));
    QPixmap hi = QVEXResourceManager::getPixmapFromSVG(svg, QSize(10, 10), QIcon::Disabled, QIcon::Off, 2.0);
    QCOMPARE(hi.size(), QSize(20, 20));
    QCOMPARE(hi.devicePixelRatio(), 2.0);
    QVERIFY(QVEXResourceManager::getPixmapFromSVG(QStringLiteral("/no/such.svg"), QSize(8, 8)).isNull());
    QCOMPARE(QVEXResourceManager::getPixmapFromSVGCallCount(), before + 3);
    platform::seams::resetAll();
    QCOMPARE(QVEXResourceManager::getPixmapFromSVGCallCount(), 0);
  }
};

QTEST_MAIN(TestQVEXRes)
#include "test_qvexres.moc"
