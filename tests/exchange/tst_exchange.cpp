// The online-exchange browser as the user meets it: Tools > Browse Brelk...
// shows the exchange's pages; a package downloaded there is installed and
// its transformers are offered by quick add and the gallery without a
// restart; a download that fails or needs a newer build says so in a box
// and leaves nothing installed.

#include "brelkbrowserurldelegator.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovquickaddresultsview.h"
#include "dovsuperdoc.h"
#include "dovsuperdocview.h"
#include "dovtranslationcomponentitem.h"
#include "qvexbrelkbrowserdialog.h"
#include "qvexquicksearch.h"
#include "qvextgutilities.h"

#include "qvexlog/qvexlogmanager.h"
#include "sampleprogram.h"
#include "seams/exchange.h"
#include "seams/seamstest.h"
#include "ui/web/webpage.h"
#include "ui/web/webview.h"
#include "vex/brelk_rest_api/cache.h"
#include "vex/brelk_rest_api/exchangepages.h"
#include "vexpackage/qvexpackageinstaller.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using platform::seams::DialogScript;
using vex::brelk_rest_api::Cache;

namespace {

QAction* findAction(QWidget* widget, const QString& id)
{
  for (QAction* action : widget->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

QStringList messageTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    texts << record.texts.value(0);
  return texts;
}

// The download link of the exchange record of that type and name.
QUrl downloadLink(Cache::DocumentType type, const QString& name)
{
  for (const Cache::Document& d : Cache::instance_->definition(type))
    if (d.name == name)
      return QUrl(vex::brelk_rest_api::exchangeDownloadLink(d, type));
  return QUrl();
}

QStringList userFiles()
{
  QStringList files;
  QDir folder(ui::core::userAppDataDirectory());
  for (const char* sub : {"transformers", "formats", "packages"})
    for (const QFileInfo& info : QDir(folder.filePath(sub)).entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
      files << info.fileName();
  return files;
}

// The log's lines that tell of a download from the exchange.
QStringList downloadLogLines()
{
  QStringList lines;
  for (const auto& entry : QVEXLogManager::instance()->entries())
    if (entry.text.contains(QLatin1String("from Brelk")))
      lines << entry.text;
  return lines;
}

} // namespace

class TestExchange : public QObject
{
  Q_OBJECT

  QTemporaryDir m_dir;

  void openSample(DovApp& app) { openSampleCopy(app, m_dir, SampleWait::Active); }

  QVEXBrelkBrowserDialog* openBrowser()
  {
    QAction* browse = findAction(DovApp::mainWindow()->toolsMenu(), "ToolsBrowseBrelk");
    if (!browse)
      return nullptr;
    browse->trigger();
    return DovApp::mainWindow()->brelkBrowser();
  }

private slots:
  void initTestCase()
  {
    // Tests read the pages through the text view: the browser engine need
    // not start on every machine that runs them.
    // EXCHANGE_SHOT (a PNG path) keeps the browser engine and saves the
    // screen with the browser shown.
    if (qEnvironmentVariableIsEmpty("EXCHANGE_SHOT"))
      qputenv("VEX_STANDIN_WEBVIEW", "text");
  }
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    QVERIFY(platform::seams::Exchange::install());
  }
  void cleanup()
  {
    platform::seams::Exchange::uninstall();
    VEX_SEAMS_CHECK();
  }

  // Tools > Browse Brelk... opens the packages page; a page link of the
  // exchange is shown in the browser; names of the index are text.
  void browserShowsTheExchangePages()
  {
    DovApp app;
    openSample(app);
    QVEXBrelkBrowserDialog* browser = openBrowser();
    QVERIFY(browser);
    QVERIFY(browser->isVisible());
    QCOMPARE(browser->windowTitle(), QString("Browse Brelk"));
    QCOMPARE(vex::brelk_rest_api::exchangePageType(browser->currentPage()), 3);
    QVERIFY(browser->webView()->html().contains("Geo Tools"));
    QVERIFY(browser->webView()->html().contains(downloadLink(Cache::Packages, "pkg.geo").toString()));
    if (!qEnvironmentVariableIsEmpty("EXCHANGE_SHOT")) {
      browser->resize(900, 600);
      QTest::qWait(3000);
      QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("EXCHANGE_SHOT"));
    }
    browser->brelkBrowserLinkClicked(vex::brelk_rest_api::exchangePageUrl(Cache::Transformers));
    QVERIFY(browser->webView()->html().contains("Greeter"));
    QVERIFY(!browser->webView()->html().contains("Geo Tools"));
    // Hidden and shown again: the same window on the page asked for.
    browser->hide();
    DovApp::mainWindow()->showBrelkBrowser(true, 0);
    QCOMPARE(DovApp::mainWindow()->brelkBrowser(), browser);
    QVERIFY(browser->webView()->html().contains("Roads to Zones"));
    QVERIFY(QVEXBrelkBrowserDialog::shouldDelegate(downloadLink(Cache::Packages, "pkg.geo")));
    QVERIFY(!QVEXBrelkBrowserDialog::shouldDelegate(QUrl("https://elsewhere.invalid/a/download")));
    QVERIFY(!QVEXBrelkBrowserDialog::shouldDelegate(
        QUrl(downloadLink(Cache::Packages, "pkg.geo").toString() + "s")));
  }

  // The browser's history: Back and Forward keys go along the pages shown;
  // a new page drops the ones gone back from. The exchange's download links
  // are what the page's URL delegator hands over.
  void browserBackAndForward()
  {
    DovApp app;
    openSample(app);
    QVEXBrelkBrowserDialog* browser = openBrowser();
    QVERIFY(browser);
    ui::web::WebView* view = browser->webView();
    QVERIFY(qobject_cast<BrelkBrowserUrlDelegator*>(view->page()->urlDelegator()));
    QVERIFY(view->page()->delegates(downloadLink(Cache::Packages, "pkg.geo")));
    QVERIFY(!view->page()->delegates(vex::brelk_rest_api::exchangePageUrl(Cache::Formats)));
    QVERIFY(!view->canGoBack());
    emit view->page()->linkClicked(vex::brelk_rest_api::exchangePageUrl(Cache::Transformers));
    emit view->page()->linkClicked(vex::brelk_rest_api::exchangePageUrl(Cache::Formats));
    const auto shown = [browser] { return vex::brelk_rest_api::exchangePageType(browser->currentPage()); };
    QCOMPARE(shown(), int(Cache::Formats));
    QVERIFY(view->page()->backAction()->isEnabled());
    QVERIFY(!view->page()->forwardAction()->isEnabled());
    // The dialog's own key actions, on the standard keys.
    QAction* back = browser->findChild<QAction*>("BrelkBack");
    QAction* forward = browser->findChild<QAction*>("BrelkForward");
    QVERIFY(back && forward);
    QCOMPARE(back->shortcut(), QKeySequence(QKeySequence::Back));
    QCOMPARE(forward->shortcut(), QKeySequence(QKeySequence::Forward));
    back->trigger();
    QCOMPARE(shown(), int(Cache::Transformers));
    QVERIFY(view->html().contains("Greeter"));
    back->trigger();
    QCOMPARE(shown(), int(Cache::Packages));
    QVERIFY(!view->page()->backAction()->isEnabled());
    forward->trigger();
    QCOMPARE(shown(), int(Cache::Transformers));
    emit view->page()->linkClicked(vex::brelk_rest_api::exchangePageUrl(Cache::Templates));
    QVERIFY(!view->canGoForward());
    QCOMPARE(view->previousUrl(), vex::brelk_rest_api::exchangePageUrl(Cache::Transformers));
  }

  // A web connection's download link: asked first, then fetched into a
  // temporary file, imported into the user's web services and the file
  // removed; a payload that is no definition, or a link the exchange does
  // not know, says so and installs nothing.
  void webConnectionDownloads_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QString>("message"); // "" none
    QTest::addColumn<bool>("installed");
    QTest::newRow("installed") << "tile-service" << true << "" << true;
    QTest::newRow("declined") << "tile-service" << false << "" << false;
    QTest::newRow("no definition") << "broken-service" << true
                                   << "Failed to import web service. Check log file for more details."
                                   << false;
    QTest::newRow("unknown") << "other-service" << true
                             << "Failed to download web service. Check log file for more details." << false;
  }
  void webConnectionDownloads()
  {
    QFETCH(QString, key);
    QFETCH(bool, accept);
    QFETCH(QString, message);
    QFETCH(bool, installed);
    QTemporaryDir exchange;
    QJsonArray connections;
    for (const char* item : {"tile-service", "broken-service"})
      connections.append(
          QJsonObject{{"name", item},
                      {"identifier", QString("web_connections/%1").arg(item)},
                      {"downloadLink", QString("https://exchange.invalid/web_connections/%1").arg(item)},
                      {"payload", QString("%1.json").arg(item)}});
    QFile index(exchange.filePath("index.json"));
    QVERIFY(index.open(QIODevice::WriteOnly));
    index.write(QJsonDocument(QJsonObject{{"vexexchange", 1}, {"webConnections", connections}}).toJson());
    index.close();
    QFile good(exchange.filePath("tile-service.json"));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(
        QJsonDocument(QJsonObject{{"name", "Tile Service"}, {"url", "https://tiles.invalid"}}).toJson());
    good.close();
    QFile bad(exchange.filePath("broken-service.json"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("<html>not a definition</html>");
    bad.close();
    QVERIFY(platform::seams::Exchange::install(exchange.path()));
    DovApp app;
    openSample(app);
    QVEXBrelkBrowserDialog* browser = openBrowser();
    QVERIFY(browser);
    DialogScript::push("installwarning", accept);
    if (!message.isEmpty())
      DialogScript::push("messagebox", int(QMessageBox::Ok));
    emit browser->webView()->page()->linkClicked(
        QUrl(QString("https://exchange.invalid/web_connections/%1/download").arg(key)));
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    const auto asked = DialogScript::records();
    QCOMPARE(asked.first().kind, QString("installwarning"));
    QVERIFY(asked.first().texts.value(0).contains(key == "tile-service" ? "Tile Service" : ""));
    if (!message.isEmpty())
      QCOMPARE(asked.last().texts.value(0), message);
    else
      QCOMPARE(asked.size(), 1);
    const QString file = QDir(ui::core::userAppDataDirectory()).filePath("webservices/Tile Service.json");
    QCOMPARE(QFile::exists(file), installed);
    const QStringList left =
        QDir(ui::core::tempDir()).entryList({"brelk_temp_download_*"}, QDir::Files | QDir::NoDotAndDotDot);
    // The temporary file goes after the import attempt; a failed download
    // leaves none.
    QVERIFY(left.isEmpty());
  }

  // Downloading the package installs it; its transformer is then found by
  // the gallery's lookup and offered by quick add, without a restart.
  void downloadedPackageReachesQuickAdd()
  {
    DovApp app;
    openSample(app);
    QVERIFY(!QVEXTgUtilities::instance()->transformer("pkg.geo.Densify"));
    QVEXBrelkBrowserDialog* browser = openBrowser();
    QVERIFY(browser);
    DialogScript::push("messagebox", QMessageBox::Ok); // the installer's outcome
    DialogScript::push("messagebox", QMessageBox::Ok); // the summary
    browser->brelkBrowserLinkClicked(downloadLink(Cache::Packages, "pkg.geo"));
    QVERIFY2(messageTexts().contains("Successfully installed package 'pkg.geo'"),
             qPrintable(messageTexts().join(" / ")));
    QTRY_VERIFY(QVEXTgUtilities::instance()->transformer("pkg.geo.Densify"));

    browser->hide();
    DovCanvas* canvas = DovApp::mainWindow()->currentCanvas();
    QWidget* viewport = canvas->view()->viewport();
    QTest::mouseMove(viewport, QPoint(viewport->width() / 2, viewport->height() - 20));
    QTest::keyClick(viewport, 'd');
    QVEXQuickSearch* popup = DovCanvas::existingQuickAddPopup();
    QVERIFY(popup && popup->isVisible());
    QTest::keyClicks(popup->searchLine(), "ensify");
    DovTranslationComponentItem* current = popup->resultsView()->currentItem();
    QVERIFY(current);
    QCOMPARE(current->name(), QString("pkg.geo.Densify"));
    QTest::keyClick(popup->searchLine(), Qt::Key_Escape);
  }

  // What the browser fetches is told in the log, as a download started
  // anywhere else in the program is: the item fetched, or why it was not.
  // A name with a space reaches its record although the view hands the
  // link over decoded.
  void browserDownloadsInstallAndLog_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<QString>("lastBox");
    QTest::addColumn<QString>("logLine");
    QTest::newRow("package") << int(Cache::Packages) << "pkg.geo" << 2
                             << "Successfully installed package 'pkg.geo'"
                             << "Downloaded 'pkg.geo' from Brelk.";
    QTest::newRow("template named with spaces") << int(Cache::Templates) << "Roads to Zones" << 1
                                                << "Successfully installed template 'Roads to Zones'"
                                                << "Downloaded 'Roads to Zones' from Brelk.";
    QTest::newRow("failing template")
        << int(Cache::Templates) << "Unreachable" << 1 << "The template Unreachable could not be downloaded."
        << "Unable to download 'Unreachable' from Brelk.";
  }
  void browserDownloadsInstallAndLog()
  {
    QFETCH(int, type);
    QFETCH(QString, item);
    QFETCH(int, boxes);
    QFETCH(QString, lastBox);
    QFETCH(QString, logLine);
    DovApp app;
    openSample(app);
    QVEXBrelkBrowserDialog* browser = openBrowser();
    QVERIFY(browser);
    for (int i = 0; i < boxes; ++i)
      DialogScript::push("messagebox", QMessageBox::Ok);
    const QUrl link = downloadLink(Cache::DocumentType(type), item);
    QVERIFY(link.isValid());
    browser->brelkBrowserLinkClicked(link);
    QCoreApplication::processEvents();
    QCOMPARE(messageTexts().value(boxes - 1), lastBox);
    QVERIFY2(downloadLogLines().contains(logLine), qPrintable(downloadLogLines().join(" / ")));
  }

  // A failing download, a package that needs a newer build and a link of an
  // unknown kind each end in one box; nothing is installed.
  void refusedDownloadsInstallNothing_data()
  {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("message");
    QTest::newRow("failing download") << "pkg.broken"
                                      << "The package pkg.broken could not be downloaded.";
    QTest::newRow("newer build needed")
        << "pkg.future"
        << "This package is not supported in this Edition of VEX Dovel.  Try Upgrading to build 24628";
    QTest::newRow("unknown kind") << "https://exchange.invalid/gadgets/x/download"
                                  << "Download of this item type not supported";
  }
  void refusedDownloadsInstallNothing()
  {
    QFETCH(QString, link);
    QFETCH(QString, message);
    DovApp app;
    openSample(app);
    QVEXBrelkBrowserDialog* browser = openBrowser();
    QVERIFY(browser);
    const QStringList before = userFiles();
    const QUrl url = link.startsWith("https:") ? QUrl(link) : downloadLink(Cache::Packages, link);
    QVERIFY(url.isValid());
    DialogScript::push("messagebox", QMessageBox::Ok);
    browser->brelkBrowserLinkClicked(url);
    QCOMPARE(messageTexts(), QStringList{message});
    QCOMPARE(userFiles(), before);
    QVERIFY(QVEXPackageInstaller::records().isEmpty() || !QVEXPackageInstaller::records().last().installed);
  }

  // An exchange index whose template names a file outside the exchange's
  // folder: nothing is read or installed from there, the refusal is one
  // line in the log and the download ends in the one failure box.
  void templateOutsideTheExchangeIsRefused_data()
  {
    QTest::addColumn<QString>("payload");
    QTest::newRow("parent folder") << "../outside.vxwt";
    QTest::newRow("absolute path") << "OUTSIDE_ABSOLUTE";
  }
  void templateOutsideTheExchangeIsRefused()
  {
    QFETCH(QString, payload);
    QTemporaryDir root;
    const QString folder = root.filePath("exchange");
    QVERIFY(QDir().mkpath(folder + "/payloads"));
    const QString outside = root.filePath("outside.vxwt");
    {
      QFile secret(outside);
      QVERIFY(secret.open(QIODevice::WriteOnly));
      secret.write("not for the exchange");
    }
    if (payload == "OUTSIDE_ABSOLUTE")
      payload = outside;
    QFile fixture(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "/exchange/index.json");
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    QJsonObject index = QJsonDocument::fromJson(fixture.readAll()).object();
    QJsonObject entry = index.value("templates").toArray().first().toObject();
    entry["name"] = "Escaping";
    entry["identifier"] = "escaping";
    entry["title"] = "Escaping";
    entry["payload"] = payload;
    index["templates"] = QJsonArray{entry};
    {
      QFile written(folder + "/index.json");
      QVERIFY(written.open(QIODevice::WriteOnly));
      written.write(QJsonDocument(index).toJson());
    }
    QVERIFY(platform::seams::Exchange::install(folder));
    DovApp app;
    openSample(app);
    QVEXBrelkBrowserDialog* browser = openBrowser();
    QVERIFY(browser);
    const QUrl link = downloadLink(Cache::Templates, "Escaping");
    QVERIFY(link.isValid());
    platform::seams::Exchange::resetFetchCount();
    DialogScript::push("messagebox", QMessageBox::Ok);
    browser->brelkBrowserLinkClicked(link);
    QCoreApplication::processEvents();
    QCOMPARE(messageTexts(), QStringList{"The template Escaping could not be downloaded."});
    QVERIFY(platform::seams::Exchange::fetchedPaths().isEmpty());
    int refusals = 0;
    for (const auto& line : QVEXLogManager::instance()->entries())
      if (line.text.contains("was refused"))
        ++refusals;
    QCOMPARE(refusals, 1);
  }
};

QTEST_MAIN(TestExchange)
#include "tst_exchange.moc"
