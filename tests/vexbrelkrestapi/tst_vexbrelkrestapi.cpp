// The online-exchange client over the exchange fixture: unavailable until
// installed, lookups, fetches (success, failure, counting), the install
// warning, and the template lists.

#include "qvexext/qvexrecenttemplatemanager.h"
#include "seams/calls.h"
#include "seams/exchange.h"
#include "seams/failures.h"
#include "seams/seamstest.h"
#include "vex/brelk_rest_api/brelk_rest_api.h"
#include "vex_archive/vexarchivecontents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

using namespace vex::brelk_rest_api;
using ExchangeSeam = platform::seams::Exchange;

namespace {

// Returns an empty array both for an unreadable and for an empty file, which is why fetch() also
// checks that what it read is not empty.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString exchangeFile(const QString& relative)
{
  return platform::seams::Folders::fixtureRoot() + "/exchange/" + relative;
}

} // namespace

// Cache::instance_ and the seam's counters are static state shared by the tests. Each test that
// needs the exchange installs it itself, and expected values such as a fetch count of 1 hold only
// if the test starts from zero.
class TstVexBrelkRestApi : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The order of the steps is the test: nothing installed, a failed install, a good install, then
  // a reset that must bring back the first state.
  void unavailableUntilInstalled()
  {
    QVERIFY(!Cache::instance_);
    QVERIFY(!RemoteTransformerManager::instance());
    QVERIFY(!RemoteTransformerFetcher::instance());
    QVERIFY(!RemotePackageManager::instance());
    QVERIFY(!RemotePackageFetcher::instance());
    QVERIFY(!RemoteTemplateManager::instance());
    QVERIFY(!RemoteTemplateFetcher::instance());
    QVERIFY(RemoteFormatManager::instance()); // never null, knows nothing yet
    // The int8_t cast gives both sides of the comparison the same type, as a plain 0 would be an
    // int.
    QCOMPARE(RemoteFormatManager::instance()->format("ROADS").trust, int8_t(0));
    Cache::Document document;
    // With no exchange the fetch returns an empty path, yet the counter goes to 1: it counts
    // attempts, not successes.
    QCOMPARE(QVEXStoreFetcher::fetch(document, nullptr, nullptr), QString());
    QCOMPARE(ExchangeSeam::fetchCount(), 1);

    QVERIFY(!ExchangeSeam::install(platform::seams::Folders::tempFolder())); // no index there
    // A failed install must not leave a half-made cache behind, because callers take a null
    // instance to mean unavailable.
    QVERIFY(!Cache::instance_);
    QVERIFY(ExchangeSeam::install());
    QVERIFY(Cache::instance_ && Cache::instance_->available);
    QVERIFY(RemoteTransformerFetcher::instance());
    QVERIFY(RemotePackageFetcher::instance());
    QVERIFY(RemoteTemplateFetcher::instance());
    QCOMPARE(RemoteFormatManager::instance()->format("roads").trust, int8_t(2));

    // Resetting in the middle of the test shows that it takes the cache and the fetchers away
    // again and sets the fetch counter from 1 back to 0.
    platform::seams::resetAll();
    QVERIFY(!Cache::instance_);
    QVERIFY(!RemotePackageFetcher::instance());
    QCOMPARE(ExchangeSeam::fetchCount(), 0);
  }

  // Lookups fill the record passed in and report a hit through their result. After an expected
  // miss only the result is checked, so the tests rely on nothing about the record's content then.
  void lookups()
  {
    QVERIFY(ExchangeSeam::install());
    Cache::Document d;
    QVERIFY(RemoteTransformerFetcher::instance()->transformer("Greeter", kNewestVersion, d));
    QCOMPARE(d.version, 2);
    QCOMPARE(d.identity, QString("greeter-v2-7f3a"));
    QCOMPARE(d.kind, 1);
    QVERIFY(d.packageName.isEmpty());
    Cache::Document other;
    // A version is matched exactly: 2 is there, but asking for 1 does not fall back to it. The
    // next line shows that the name must match in case as well.
    QVERIFY(!RemoteTransformerFetcher::instance()->transformer("Greeter", 1, other));
    QVERIFY(!RemoteTransformerFetcher::instance()->transformer("greeter", kNewestVersion, other));
    // The record is found although it asks for build 24628; the lookup hands that number to the
    // caller instead of hiding the item.
    QVERIFY(RemoteTransformerFetcher::instance()->transformer("FutureTool", 0, other));
    QCOMPARE(other.requiredBuild, 24628);
    Cache::Document member;
    // A package member is looked up by its full name with the package in front, and its record
    // names the package. For Greeter, which stands alone, packageName was empty.
    QVERIFY(RemoteTransformerManager::instance()->transformer("pkg.geo.Densify", kNewestVersion, member));
    QCOMPARE(member.packageName, QString("pkg.geo"));
    QCOMPARE(member.packageVersion, QString("1.3.0"));

    Cache::Document p;
    // An empty version is accepted and gives 1.3.0 here, and "-1" finds the package too. A version
    // that does not exist, such as "9.9.9", is a miss and is not replaced by another one.
    QVERIFY(RemotePackageFetcher::instance()->package("pkg.geo", "", p));
    QCOMPARE(p.packageName, QString("pkg.geo"));
    QCOMPARE(p.packageVersion, QString("1.3.0"));
    // value() gives an empty list for a key that isn't there, so a missing entry fails the
    // comparison and does not crash.
    QCOMPARE(p.contents.value(1), QStringList{"GEOLINES"});
    QVERIFY(RemotePackageFetcher::instance()->package("pkg.geo", "-1", p));
    QVERIFY(!RemotePackageFetcher::instance()->package("pkg.geo", "9.9.9", p));
    QVERIFY(!RemotePackageFetcher::instance()->package("pkg.none", "", p));
    QVERIFY(RemotePackageManager::instance()->package("pkg.future", "2.0.0", p));
    QCOMPARE(p.requiredBuild, 24628);

    // QStringList comparison includes the order, so the tags and the names below must come back in
    // exactly this sequence.
    QCOMPARE(RemoteTransformerManager::instance()->tags(), QStringList({"Filters", "Geometry", "Workflow"}));
    QCOMPARE(RemoteTransformerManager::instance()->transformers("Workflow"),
             QStringList({"FutureTool", "Greeter"}));
    QCOMPARE(Cache::instance_->transformerNames().size(), 4);
    // "GREETS" is not part of the name "Greeter" even if case is ignored, so the search must also
    // look at other text of the record.
    QCOMPARE(Cache::instance_->searchTransformers("GREETS"), QStringList{"Greeter"});
    QCOMPARE(Cache::instance_->searchFormats("line"), QStringList{"GEOLINES"});
    QCOMPARE(Cache::instance_->definition(Cache::Packages).size(), 3);

    // The same template can be reached by its file name and, below, by its title. These lookups
    // return the record itself, so a miss shows as an empty name and not as false.
    QCOMPARE(RemoteTemplateFetcher::instance()->templateDocument("roads-template.vxw").name,
             QString("Roads to Zones"));
    QCOMPARE(RemoteTemplateManager::instance()->templateDocument("Roads to Zones").identifier,
             QString("roads-template"));
    QVERIFY(RemoteTemplateManager::instance()->templateDocument("nothing.vxw").name.isEmpty());
  }

  // Each row picks a lookup through list and names the fixture file the fetch must deliver. Rows
  // marked fail still have to be found by the lookup; only their fetch comes back empty. For
  // "blank" there is no lookup at all.
  void fetch_data()
  {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("failureSwitch");
    QTest::addColumn<QString>("payload"); // "" = the fetch fails
    QTest::addColumn<bool>("asFolder");
    QTest::newRow("transformer") << "transformer"
                                 << "Greeter"
                                 << ""
                                 << "payloads/Greeter.vxdef.json" << false;
    // The one row that yields a folder: the payload then lies inside the returned path under its
    // own file name.
    QTest::newRow("package member") << "transformer"
                                    << "pkg.geo.Densify"
                                    << ""
                                    << "payloads/pkg.geo.Densify.vxdef.json" << true;
    QTest::newRow("package") << "package"
                             << "pkg.geo"
                             << ""
                             << "payloads/pkg.geo-1.3.0.vpkg" << false;
    QTest::newRow("template") << "template"
                              << "roads-template.vxw"
                              << ""
                              << "payloads/roads-template.vxwt" << false;
    QTest::newRow("transformer marked fail") << "transformer"
                                             << "Broken"
                                             << ""
                                             << "" << false;
    QTest::newRow("package marked fail") << "package"
                                         << "pkg.broken"
                                         << ""
                                         << "" << false;
    QTest::newRow("template marked fail") << "template"
                                          << "unreachable-template"
                                          << ""
                                          << "" << false;
    QTest::newRow("unknown item") << "blank"
                                  << "Nowhere"
                                  << ""
                                  << "" << false;
    // The same item as in the first row, which succeeds, so only the switch can make this fetch
    // fail.
    QTest::newRow("failure switch") << "transformer"
                                    << "Greeter"
                                    << "exchange.fetch"
                                    << "" << false;
  }

  // Looks the item up, fetches the record found, and compares the delivered file with the fixture.
  // Each type goes through its own fetcher, and all must keep the same rules on counting, on paths
  // and on failure.
  void fetch()
  {
    QFETCH(QString, list);
    QFETCH(QString, name);
    QFETCH(QString, failureSwitch);
    QFETCH(QString, payload);
    QFETCH(bool, asFolder);
    QVERIFY(ExchangeSeam::install());
    if (!failureSwitch.isEmpty())
      platform::seams::Failures::set(failureSwitch);

    Cache::Document d;
    QString path;
    if (list == "transformer") {
      QVERIFY(RemoteTransformerFetcher::instance()->transformer(name, kNewestVersion, d));
      path = RemoteTransformerFetcher::instance()->fetch(d, nullptr, nullptr);
    } else if (list == "package") {
      QVERIFY(RemotePackageFetcher::instance()->package(name, "", d));
      path = RemotePackageFetcher::instance()->fetch(d, nullptr, nullptr);
    } else if (list == "template") {
      d = RemoteTemplateFetcher::instance()->templateDocument(name);
      QVERIFY(!d.name.isEmpty());
      path = RemoteTemplateFetcher::instance()->fetch(d, nullptr, nullptr);
    } else {
      d.name = name; // a blank record carrying a name only
      path = QBrelkFetcher::fetch(d, nullptr, nullptr);
    }
    // Checked before the branch because failed fetches count as well. On failure fetchedPaths()
    // stays empty, so the two tell attempts from deliveries.
    QCOMPARE(ExchangeSeam::fetchCount(), 1);
    if (payload.isEmpty()) {
      QCOMPARE(path, QString());
      QVERIFY(ExchangeSeam::fetchedPaths().isEmpty());
      return;
    }
    // cleanPath() drops a trailing slash, and the check below adds exactly one. Without that slash
    // a path in /tmp/ab would pass as lying in /tmp/a.
    const QString tempRoot = QDir::cleanPath(platform::seams::Folders::tempFolder());
    QVERIFY2(path.startsWith(tempRoot + "/"), qPrintable(path));
    // For the package member this gives the returned path plus "/pkg.geo.Densify.vxdef.json"; in
    // the other rows the path is the file itself.
    const QString file = asFolder ? path + "/" + QFileInfo(payload).fileName() : path;
    QCOMPARE(QFileInfo(path).isDir(), asFolder);
    QCOMPARE(readAll(file), readAll(exchangeFile(payload)));
    // Two unreadable files would both read as empty and pass the comparison above, so the content
    // must also be non-empty.
    QVERIFY(!readAll(file).isEmpty());
    QCOMPARE(ExchangeSeam::fetchedPaths(), QStringList{path});

    // A second fetch lands in a fresh folder and is counted too.
    const QString again = QVEXStoreFetcher::fetch(d, nullptr, nullptr);
    QVERIFY(!again.isEmpty());
    QVERIFY(again != path);
    QCOMPARE(ExchangeSeam::fetchCount(), 2);
  }

  // The two calls differ only in the link, so the link alone picks the item. An unknown one gives
  // an empty path and is still counted, hence 2 at the end.
  void downloadByLink()
  {
    QVERIFY(ExchangeSeam::install());
    const QString path = QVEXStoreFetcher::download(
        1, "", "", "https://exchange.invalid/transformers/Greeter", "", "", TemplateInfo(), nullptr, nullptr);
    QCOMPARE(readAll(path), readAll(exchangeFile("payloads/Greeter.vxdef.json")));
    QCOMPARE(QVEXStoreFetcher::download(1, "", "", "https://exchange.invalid/none", "", "", TemplateInfo(),
                                        nullptr, nullptr),
             QString());
    QCOMPARE(ExchangeSeam::fetchCount(), 2);
  }

  // The answer is a QVariant because the script takes either a plain yes or no as a bool, or the
  // name of a button; "Yes" must come out as true.
  void installWarningIsScripted_data()
  {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("expected");
    QTest::newRow("go on") << QVariant(true) << true;
    QTest::newRow("decline") << QVariant(false) << false;
    QTest::newRow("button name") << QVariant(QString("Yes")) << true;
  }

  // The answer has to be pushed before the warning is asked for, as the call takes it from the
  // script. The record then shows what the user would have seen and which widget was the parent.
  void installWarningIsScripted()
  {
    QFETCH(QVariant, answer);
    QFETCH(bool, expected);
    QWidget parent;
    parent.setObjectName("installProgress");
    Cache::Document d;
    d.name = "MyCustom";
    platform::seams::DialogScript::push("installwarning", answer);
    QCOMPARE(QBrelkFetcher::showComponentInstallWarning(d, 1, &parent), expected);
    const auto records = platform::seams::DialogScript::records();
    // Also guards the first() calls below, which must not run on an empty list.
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().kind, QString("installwarning"));
    QCOMPARE(records.first().parentObjectName, QString("installProgress"));
    // Kind 1 has to be worded as a transformer, and the component's name must appear in quotes.
    QVERIFY(records.first().texts.first().contains("transformer 'MyCustom'"));
    QCOMPARE(records.first().extra.value("kind").toInt(), 1);
  }

  // With no answer in the script the warning counts as declined, so nothing is installed by
  // default, and the call is noted as unexpected.
  void installWarningUnscriptedDeclines()
  {
    Cache::Document d;
    d.name = "ROADS";
    QVERIFY(!QVEXStoreFetcher::showComponentInstallWarning(d, 2, nullptr));
    QCOMPARE(platform::seams::DialogScript::unexpectedCalls(), 1);
    platform::seams::DialogScript::reset(); // the unexpected call was the point
  }

  // Fills the three sources one after another (install folder, recent list, exchange) and checks
  // that each reaches its own list. The same TemplateLists object is kept throughout, so it must
  // notice an exchange installed after it was created.
  void templateLists()
  {
    // One built-in template in the install folder.
    const QString install = platform::seams::Folders::tempFolder() + "/install/";
    QDir().mkpath(install + "templates");
    // Must come before the lists are asked, since the built-in templates are looked for below this
    // folder.
    platform::seams::Folders::setInstallFolder(install);
    VEXArchiveContents contents;
    // The document's title "Main" differs from the TITLE property "Blank Canvas" on purpose of the
    // check below: the template's name must come from the property. The build number comes from
    // the VEX_BUILD_NUM attribute.
    contents.addData("workspace.vxw", "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<WORKSPACE FORMAT_VERSION=\"1\" VEX_BUILD_NUM=\"24627\" TYPE=\"0\">"
                                      "<DOCUMENT TITLE=\"Main\"><PROPERTIES>"
                                      "<PROPERTY NAME=\"TITLE\" VALUE=\"Blank Canvas\"/>"
                                      "<PROPERTY NAME=\"CATEGORY\" VALUE=\"Basics\"/>"
                                      "<PROPERTY NAME=\"DESCRIPTION\" VALUE=\"Starts empty.\"/>"
                                      "</PROPERTIES></DOCUMENT></WORKSPACE>\n");
    QVERIFY(contents.write(install + "templates/blank.vxwt"));
    // One recent template in the program's settings.
    QVEXRecentTemplateManager recent("VEX Dovel", "Recent Template List", "Recent Templates",
                                     "Settings/Max MRU");
    recent.add("/data/mine.vxwt", "Mine");
    recent.commit();

    TemplateLists lists;
    const QList<TemplateInfo> builtIn = lists.templates(BuiltIn);
    QCOMPARE(builtIn.size(), 1);
    QCOMPARE(builtIn.first().name, QString("Blank Canvas"));
    QCOMPARE(builtIn.first().category, QString("Basics"));
    QCOMPARE(builtIn.first().description, QString("Starts empty."));
    QCOMPARE(builtIn.first().buildNumber, QString("24627"));
    QCOMPARE(lists.categories(BuiltIn), QStringList{"Basics"});
    QCOMPARE(lists.templates(Recent).size(), 1);
    QCOMPARE(lists.templates(Recent).first().path, QString("/data/mine.vxwt"));
    QCOMPARE(lists.templates(Recent).first().type, 2);
    // Exchange is here the list type from the client's namespace; the seam class of the same name
    // is reached through the alias ExchangeSeam.
    QVERIFY(lists.templates(Exchange).isEmpty());

    // Without an exchange a fetch still finishes, with nothing.
    QSignalSpy started(&lists, &TemplateLists::startedRemoteFetch);
    // Both spies must exist before the fetch starts, because startedRemoteFetch is emitted while
    // the call is still running.
    QSignalSpy finished(&lists, &TemplateLists::finishedRemoteFetch);
    lists.startRemoteFetch(0);
    QCOMPARE(started.size(), 1);
    QCOMPARE(finished.size(), 0); // later, not from inside the call
    // Runs the event loop until the signal arrives; without it the delayed signal would never be
    // delivered.
    QTRY_COMPARE(finished.size(), 1);
    QVERIFY(lists.templates(Exchange).isEmpty());

    QVERIFY(ExchangeSeam::install());
    lists.startRemoteFetch(1);
    // The spy keeps counting over both fetches, so 2 means one signal for each.
    QTRY_COMPARE(finished.size(), 2);
    // Gives a surplus signal 20 ms to turn up, since QTRY_COMPARE stops as soon as the count is
    // right.
    QTest::qWait(20);
    QCOMPARE(finished.size(), 2); // exactly once per fetch
    const QList<TemplateInfo> remote = lists.templates(Exchange, "Transport");
    QCOMPARE(remote.size(), 2);
    QCOMPARE(remote.first().path, QString("roads-template.vxw"));
    // The key must lead back to an equal record over all lists, not just within the list it came
    // from.
    const TemplateInfo found = lists.templateInfo(remote.first().key());
    QCOMPARE(found, remote.first());
    // One built-in, one recent and two exchange templates make 4, so no two of them share a key.
    QCOMPARE(lists.templateInfoDict().size(), 4);
    QCOMPARE(lists.templateInfoDict(Exchange).size(), 2);
    QVERIFY(lists.templateInfo("nothing").isEmpty());
  }

  // The install has to come first: before it Cache::instance_ is null and there would be nothing
  // to spy on. The manager must not signal from inside refresh(), so that callers are not
  // re-entered.
  void refreshNotifiesLater()
  {
    QVERIFY(ExchangeSeam::install());
    QSignalSpy cacheSpy(Cache::instance_, &Cache::documentsChanged);
    QSignalSpy managerSpy(DocumentManager::instance(), &DocumentManager::documentsChanged);
    DocumentManager::instance()->refresh();
    QCOMPARE(managerSpy.size(), 0);
    QTRY_COMPARE(managerSpy.size(), 1);
    // Checked without waiting: by the time the manager has signalled, the cache must have done so,
    // and only once.
    QCOMPARE(cacheSpy.size(), 1);
  }

  // Works without an installed exchange, as enable, disable and isEnabled are static and need no
  // cache instance.
  void cacheSwitchIsRecorded()
  {
    Cache::enable();
    QVERIFY(Cache::isEnabled());
    Cache::disable();
    QVERIFY(!Cache::isEnabled());
    QCOMPARE(platform::seams::Calls::count("vexbrelkrestapi", "Cache::enable"), 1);
    QCOMPARE(platform::seams::Calls::count("vexbrelkrestapi", "Cache::disable"), 1);
  }
};

// QTEST_MAIN sets up a QApplication, which the QWidget in installWarningIsScripted() needs; a main
// without a GUI would not do.
QTEST_MAIN(TstVexBrelkRestApi)
#include "tst_vexbrelkrestapi.moc"
