// Downloads from the online exchange: the build check, the memory of failed
// package versions, and which exchange transformers are fetched again.

#include "dovapp.h"
#include "qvextgnotifier.h"

#include "dovplatform.h"
#include "seams/exchange.h"
#include "seams/failures.h"
#include "seams/seamstest.h"
#include "transformercfg.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexpackage/qvexpackagemanager.h"

#include <QSignalSpy>

using platform::seams::DialogScript;
using platform::seams::Exchange;

class TestDownloads : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    QVERIFY(Exchange::install());
    Exchange::resetFetchCount();
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void installedPackageIsNotFetched()
  {
    DovApp app;
    const QString fixture = QString(qgetenv("VEX_STANDIN_FIXTURES")) + "packages/pkg.geo.vpkg";
    QString name;
    DialogScript::push("messagebox", 0); // the installer's report
    QVERIFY2(QVEXPackageInstaller::install(fixture, name, true, nullptr), qPrintable(name));
    const QString version = QVEXPackageManager::instance()->installedVersion("pkg.geo");
    QVERIFY(!version.isEmpty());

    QString error = "untouched";
    QVERIFY(DovApp::downloadPackage("pkg.geo", version, error));
    QCOMPARE(error, QString("untouched"));
    QCOMPARE(Exchange::fetchCount(), 0);
  }

  // A failure is reported once; the second request answers the same text
  // without asking the exchange again.
  void failedPackageIsRememberedAndNotFetchedAgain_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("fetches");
    QTest::newRow("not on the exchange")
        << "pkg.none"
        << "1.0"
        << "Package named pkg.none (version 1.0) was not found on Brelk" << 0;
    QTest::newRow("download fails") << "pkg.broken"
                                    << "1.0.0"
                                    << "Package pkg.broken (version: 1.0.0) download failed" << 1;
    // "-1" stands for the version the package manager knows: the newest
    // the exchange offers for a package that is not installed.
    QTest::newRow("current version") << "pkg.broken"
                                     << "-1"
                                     << "Package pkg.broken (version: 1.0.0) download failed" << 1;
  }
  void failedPackageIsRememberedAndNotFetchedAgain()
  {
    QFETCH(QString, name);
    QFETCH(QString, version);
    QFETCH(QString, message);
    QFETCH(int, fetches);
    DovApp app;
    QString error;
    QVERIFY(!DovApp::downloadPackage(name, version, error));
    QCOMPARE(error, message);
    QCOMPARE(Exchange::fetchCount(), fetches);

    QString again;
    QVERIFY(!DovApp::downloadPackage(name, version, again));
    QCOMPARE(again, message);
    QCOMPARE(Exchange::fetchCount(), fetches);
    QVERIFY(DialogScript::records().isEmpty());
    const QString effective = version == "-1" ? "1.0.0" : version;
    QCOMPARE(DovApp::downloadFailures().value(DovApp::downloadFailureKey(name, effective)), message);
  }

  void packageNeedingNewerBuildShowsOneBox()
  {
    DovApp app;
    DialogScript::push("messagebox", 0);
    QString error;
    QVERIFY(!DovApp::downloadPackage("pkg.future", "2.0.0", error));
    QCOMPARE(error, QString("Package used by workspace requires build 24628 or newer"));
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().title, QString("Unable to download package"));
    QVERIFY(records.first().texts.contains("Package used by workspace requires build 24628."));
    QVERIFY(
        records.first().texts.contains("Please upgrade to the required build in order to use the package."));

    QString again;
    QVERIFY(!DovApp::downloadPackage("pkg.future", "2.0.0", again));
    QCOMPARE(again, error);
    QCOMPARE(DialogScript::records().size(), 1);
    QCOMPARE(Exchange::fetchCount(), 0);
  }

  void packageIsFetchedAndInstalled()
  {
    DovApp app;
    DialogScript::push("messagebox", 0); // the installer's success message
    QString error;
    QVERIFY2(DovApp::downloadPackage("pkg.geo", "1.3.0", error), qPrintable(error));
    QCOMPARE(Exchange::fetchCount(), 1);
    QVERIFY(QVEXPackageManager::instance()->packageExists("pkg.geo", "1.3.0"));
    QVERIFY(DovApp::downloadFailures().isEmpty());
  }

  void unavailableExchangeRemembersNothing()
  {
    Exchange::uninstall();
    DovApp app;
    QString error = "untouched";
    QVERIFY(!DovApp::downloadPackage("pkg.broken", "1.0.0", error));
    QCOMPARE(error, QString("untouched"));
    QVERIFY(DovApp::downloadFailures().isEmpty());
    QVERIFY(!DovApp::downloadTransformer("Greeter", -1, false));
  }

  void transformerNeedingNewerBuildShowsTheBoxEveryTime()
  {
    DovApp app;
    DialogScript::push("messagebox", 0);
    DialogScript::push("messagebox", 0);
    QVERIFY(!DovApp::downloadTransformer("FutureTool", -1, false));
    QVERIFY(!DovApp::downloadTransformer("FutureTool", -1, false));
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 2);
    for (const auto& record : records) {
      QCOMPARE(record.title, QString("Unable to download transformer"));
      QVERIFY(record.texts.contains("Transformer requires build 24628."));
    }
    QCOMPARE(Exchange::fetchCount(), 0);
    QVERIFY(DovApp::downloadFailures().isEmpty());
  }

  void unknownTransformerIsNone()
  {
    DovApp app;
    QVERIFY(!DovApp::downloadTransformer("NoSuchTransformer", -1, false));
    QCOMPARE(Exchange::fetchCount(), 0);
  }

  void shippedDefinitionIsNeverReplaced()
  {
    DovApp app;
    TransformerCfg* shipped = TransformerMgr::getTransformerMgr()->getTransformer("Creator");
    QVERIFY(shipped);
    QCOMPARE(DovApp::downloadTransformer("Creator", -1, false), shipped);
    QCOMPARE(Exchange::fetchCount(), 0);
  }

  // Downloaded, loaded and announced; the same identity is not fetched
  // again, a different one is.
  void exchangeTransformerFollowsItsIdentity()
  {
    DovApp app;
    QSignalSpy downloaded(QVEXTgNotifier::instance(), &QVEXTgNotifier::brelkTransformerDownloaded);
    TransformerCfg* greeter = DovApp::downloadTransformer("Greeter", -1, false);
    QVERIFY(greeter);
    QVERIFY(greeter->fromExchange());
    QCOMPARE(Exchange::fetchCount(), 1);
    QCOMPARE(downloaded.size(), 1);
    QCOMPARE(downloaded.first().first().toString(), QString("Greeter"));

    greeter->setIdentifier("greeter-v2-7f3a");
    QCOMPARE(DovApp::downloadTransformer("Greeter", -1, false), greeter);
    QCOMPARE(Exchange::fetchCount(), 1);

    greeter->setIdentifier("an older copy");
    QVERIFY(DovApp::downloadTransformer("Greeter", -1, false));
    QCOMPARE(Exchange::fetchCount(), 2);
  }

  void failedDownloadKeepsTheDownloadedVersion()
  {
    DovApp app;
    QVERIFY(DovApp::downloadTransformer("Greeter", -1, false));
    platform::seams::Failures::set("exchange.fetch");
    QVEXLogManager::instance()->clearEntries();
    TransformerCfg* kept = DovApp::downloadTransformer("Greeter", -1, false);
    QVERIFY(kept);
    QCOMPARE(Exchange::fetchCount(), 2);
    bool logged = false;
    for (const auto& entry : QVEXLogManager::instance()->entries())
      logged |= entry.text == "There was an error downloading the latest version of Greeter.  "
                              "Using already downloaded version instead.";
    QVERIFY(logged);
    QVERIFY(DovApp::downloadFailures().isEmpty()); // not part of a package
  }

  // A package transformer that cannot be fetched makes its package version
  // fail later without another attempt.
  void failedPackageTransformerIsRememberedForItsPackage()
  {
    DovApp app;
    platform::seams::Failures::set("exchange.fetch");
    QVERIFY(!DovApp::downloadTransformer("pkg.geo.Densify", -1, false));
    QCOMPARE(Exchange::fetchCount(), 1);
    platform::seams::Failures::set("exchange.fetch", false);

    QString error;
    QVERIFY(!DovApp::downloadPackage("pkg.geo", "1.3.0", error));
    QCOMPARE(error, QString("There was problem downloading transformer 'pkg.geo.Densify', which part "
                            "of package 'pkg.geo (version: 1.3.0)'"));
    QCOMPARE(Exchange::fetchCount(), 1);
    // The transformer itself is not tried again either while it is remembered.
    QVERIFY(!DovApp::downloadTransformer("pkg.geo.Densify", -1, false));
    QCOMPARE(Exchange::fetchCount(), 1);
  }

  // A package item without identity is kept unless an upgrade finds a newer
  // version of its package than the installed one.
  void packageTransformerIsUpgradedOnlyToANewerPackage()
  {
    DovApp app;
    QVERIFY(DovApp::downloadTransformer("pkg.geo.Densify", -1, false));
    QCOMPARE(Exchange::fetchCount(), 1);
    QVERIFY(DovApp::downloadTransformer("pkg.geo.Densify", -1, false));
    QCOMPARE(Exchange::fetchCount(), 1);

    // Its package is not installed: the exchange's 1.3.0 is newer.
    QVERIFY(DovApp::downloadTransformer("pkg.geo.Densify", -1, true));
    QCOMPARE(Exchange::fetchCount(), 2);

    DialogScript::push("messagebox", 0);
    QString error;
    QVERIFY2(DovApp::downloadPackage("pkg.geo", "1.3.0", error), qPrintable(error));
    const int afterInstall = Exchange::fetchCount();
    QVERIFY(DovApp::downloadTransformer("pkg.geo.Densify", -1, true));
    QCOMPARE(Exchange::fetchCount(), afterInstall);
  }
};

QTEST_MAIN(TestDownloads)
#include "test_downloads.moc"
