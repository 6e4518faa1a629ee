// The help viewer as its user and its peers meet it: requests walk the
// vocabulary, pages come from the help fixture, outside links go to the
// system browser, the window keeps its pin and zoom; the request channel
// serves well-formed messages and drops silent, oversized, early-closing
// and foreign peers while the window keeps working; the real program hands
// a second start's request to the first.

#include "helpmain.h"
#include "qvexhelpapp.h"
#include "vexlocalchannel.h"

#include <qvexext/qvexhelpengine.h>
#include <qvexext/qvexlineedit.h>
#include <qvexlog/qvexlogmanager.h>
#include <seams/launcher.h>
#include <seams/reset.h>
#include <seams/seamstest.h>
#include <ui/web/helpbrowser.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QtEndian>
#include <memory>
#include <vector>

#include <optional>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::seams::Launcher;

namespace {

QString pageOf(const QVEXHelpApp& window) { return window.browser()->url().fileName(); }

// The page shown and its load reported.
bool waitForPage(QVEXHelpApp& window, const QString& page)
{
  const bool shown = QTest::qWaitFor([&] { return pageOf(window) == page; }, 5000);
  QTest::qWait(20);
  return shown;
}

bool logged(const QString& part)
{
  for (const auto& e : QVEXLogManager::instance()->entries())
    if (e.text.contains(part))
      return true;
  return false;
}

QByteArray lengthOnly(quint32 n)
{
  QByteArray out(4, '\0');
  qToBigEndian<quint32>(n, out.data());
  return out;
}

// The folders of this test for a child program.
QProcessEnvironment childEnvironment()
{
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VEX_STANDIN_TEMP_DIR", platform::seams::Folders::tempFolder());
  env.insert("VEX_STANDIN_CONFIG_DIR", platform::seams::Folders::settingsFolder());
  env.insert("VEX_STANDIN_USER_DIR", platform::seams::Folders::userResourceFolder());
  return env;
}

QString helpProgram() { return QCoreApplication::applicationDirPath() + "/../bin/vexhelp"; }

// The window active, so that its keys reach it. An X server without a
// window manager activates nothing: the toolkit is told then.
bool activate(QWidget& window)
{
  if (!QTest::qWaitForWindowExposed(&window))
    return false;
  window.activateWindow();
  if (QTest::qWaitForWindowActive(&window, 2000))
    return true;
  QApplication::setActiveWindow(&window);
  return window.isActiveWindow();
}

QToolButton* buttonFor(QToolBar* bar, QAction* action)
{
  return qobject_cast<QToolButton*>(bar->widgetForAction(action));
}

} // namespace

class TestHelpViewer : public QObject
{
  Q_OBJECT
public:
  // The browser engine loads only into an application that shares its GL
  // contexts, as every program of the suite does before it starts.
  static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    Launcher::record(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The run meant for the browser engine runs on it.
  void viewIsTheOneAskedFor()
  {
    QVEXHelpApp window;
    QCOMPARE(window.browser()->usesBrowserEngine(), qEnvironmentVariableIsSet("VEX_HELP_EXPECT_ENGINE"));
  }

  // What the first start asks for, by its command line.
  void startupRequest_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("pending");
    QTest::addColumn<QString>("page");
    QTest::newRow("nothing: the index")
        << QStringList{} << QStringList{"VEX_KEYWORD", "help_index"} << "index.html";
    QTest::newRow("NO_HOME_LOAD alone loads nothing")
        << QStringList{"NO_HOME_LOAD"} << QStringList{"NO_HOME_LOAD"} << "";
    QTest::newRow("an address also gets the index after it")
        << QStringList{"VEX_URL", "bad"} << QStringList{"VEX_URL", "bad", "VEX_KEYWORD", "help_index"}
        << "index.html";
    QTest::newRow("a keyword") << QStringList{"VEX_KEYWORD", "vxttopic_Clipper"}
                               << QStringList{"VEX_KEYWORD", "vxttopic_Clipper"} << "clipper.html";
    // F1 on a node asks for its type's topic; each of these has a page.
    for (const char* type : {"Calculator", "Tester", "AttributeManager", "InlineQuerier"})
      QTest::newRow(type) << QStringList{"VEX_KEYWORD", QString("vxttopic_") + type}
                          << QStringList{"VEX_KEYWORD", QString("vxttopic_") + type}
                          << QString(type).toLower() + ".html";
  }
  void startupRequest()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, pending);
    QFETCH(QString, page);
    QVEXHelpApp window;
    window.setStartupArguments(arguments);
    QCOMPARE(window.pendingArguments(), pending);
    if (page.isEmpty()) {
      QTest::qWait(50);
      QVERIFY(window.browser()->url().isEmpty());
    } else {
      QVERIFY(waitForPage(window, page));
    }
  }

  // A keyword asked for while the help engine is still starting waits for
  // it and is shown once, with the items after it in their order.
  void keywordWaitsForTheStartingEngine()
  {
    platform::seams::resetAll();
    QVERIFY(QVEXHelpEngine::instance()->isInitializing());
    QVEXHelpApp window;
    QSignalSpy handled(&window, &QVEXHelpApp::requestHandled);
    window.setStartupArguments({"VEX_KEYWORD", "vxttopic_Clipper", "VEX_HOME_URL", "about:blank"});
    QVERIFY(window.browser()->url().isEmpty());
    QVERIFY(waitForPage(window, "clipper.html"));
    QVERIFY(!QVEXHelpEngine::instance()->isInitializing());
    QCOMPARE(handled.count(), 1);
    QCOMPARE(handled.first().first().toStringList(),
             (QStringList{"VEX_KEYWORD", "vxttopic_Clipper", "VEX_HOME_URL", "about:blank"}));
    // Later requests are answered at once.
    window.handleArguments({"VEX_KEYWORD", "vxttopic_Logger"});
    QVERIFY(waitForPage(window, "logger.html"));
    QCOMPARE(handled.count(), 2);
  }

  // Print prints the page shown: printed to a PDF file, the file holds a
  // page; a printer that cannot write reports the failure.
  void printWritesThePageShown()
  {
    QVEXHelpApp window;
    window.setStartupArguments({"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(waitForPage(window, "clipper.html"));
    QTemporaryDir folder;
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath("clipper.pdf"));
    std::optional<bool> printed;
    window.browser()->print(&printer, [&printed](bool ok) { printed = ok; });
    QTRY_VERIFY(printed.has_value());
    QVERIFY(*printed);
    QFile pdf(folder.filePath("clipper.pdf"));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(bytes.contains("/Type /Page"));

    std::optional<bool> none;
    window.browser()->print(nullptr, [&none](bool ok) { none = ok; });
    QVERIFY(none.has_value() && !*none);
  }

  // Items are walked one position at a time, values examined as keys too.
  void requestVocabulary()
  {
    QVEXHelpApp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.handleArguments({"text/html", "<p>given</p>"});
    QCOMPARE(window.browser()->html(), QString("<p>given</p>"));
    QVERIFY(window.addressField()->text().isEmpty());

    // Home before any "VEX_HOMEURL": the index.
    QVERIFY(!window.homeUrl().isValid());
    window.handleArguments(
        {"VEX_HOMEURL",
         QUrl::fromLocalFile(QString(qgetenv("VEX_STANDIN_FIXTURES")) + "help/logger.html").toString()});
    // Home loads the given address, keys without a value are ignored.
    QToolButton* home = nullptr;
    for (QAction* a : window.toolBar()->actions())
      if (a->objectName() == "home")
        home = buttonFor(window.toolBar(), a);
    QVERIFY(home);
    QTest::mouseClick(home, Qt::LeftButton);
    QVERIFY(waitForPage(window, "logger.html"));

    // "VEX_URL", "BRING_TO_FRONT": the value is tried as a page (unknown:
    // a failed load, the page stays) and then raises the window.
    QSignalSpy progress(window.browser(), &ui::web::WebView::loadProgress);
    window.handleArguments({"VEX_URL", "BRING_TO_FRONT"});
    QVERIFY(progress.wait(2000));
    QCOMPARE(progress.last().first().toInt(), 0);
    QCOMPARE(pageOf(window), QString("logger.html"));

    // An unknown keyword loads nothing new either.
    window.handleArguments({"VEX_KEYWORD", "no_such_topic"});
    QTest::qWait(50);
    QCOMPARE(pageOf(window), QString("logger.html"));
  }

  // Back and forward follow three pages there and back, the buttons as the
  // user clicks them; the address field shows each page's address.
  void navigationAndHighlight()
  {
    QVEXHelpApp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setStartupArguments({"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(waitForPage(window, "clipper.html"));
    QVERIFY(!window.backAction()->isEnabled());
    QTRY_COMPARE(window.addressField()->text(), window.browser()->url().toString());
    QVERIFY(window.addressField()->text().endsWith("clipper.html"));
    const QString fixtures = QString(qgetenv("VEX_STANDIN_FIXTURES")) + "help/";
    window.handleArguments(
        {"VEX_URL", QUrl::fromLocalFile(fixtures + "logger.html").toString() + "?Highlight=writes%20log"});
    QVERIFY(waitForPage(window, "logger.html"));
    QTRY_VERIFY(window.backAction()->isEnabled());
    QTRY_VERIFY(window.addressField()->text().contains("logger.html"));
    // The words of "Highlight" are searched for, one by one, after the load.
    QTRY_COMPARE_WITH_TIMEOUT(window.browser()->findRequests(), (QStringList{"writes", "log"}), 2000);
    window.handleArguments({"VEX_URL", QUrl::fromLocalFile(fixtures + "shortcuts.html").toString()});
    QVERIFY(waitForPage(window, "shortcuts.html"));
    QTRY_VERIFY(window.backAction()->isEnabled());
    QVERIFY(!window.forwardAction()->isEnabled());

    for (const QString page : {"logger.html", "clipper.html"}) {
      QTRY_VERIFY(window.backAction()->isEnabled());
      QTest::mouseClick(buttonFor(window.toolBar(), window.backAction()), Qt::LeftButton);
      QVERIFY2(waitForPage(window, page), qPrintable(pageOf(window)));
      QTRY_VERIFY(window.addressField()->text().contains(page));
    }
    QTRY_VERIFY(!window.backAction()->isEnabled());
    for (const QString page : {"logger.html", "shortcuts.html"}) {
      QTRY_VERIFY(window.forwardAction()->isEnabled());
      QTest::mouseClick(buttonFor(window.toolBar(), window.forwardAction()), Qt::LeftButton);
      QVERIFY2(waitForPage(window, page), qPrintable(pageOf(window)));
    }
    QTRY_VERIFY(!window.forwardAction()->isEnabled());
    QTRY_VERIFY(window.backAction()->isEnabled());
  }

  // Ctrl+P on the page and Print in the page's own menu open the print
  // dialog; accepting it prints the page shown.
  void printFromKeyAndPageMenu_data()
  {
    QTest::addColumn<bool>("fromMenu");
    QTest::newRow("Ctrl+P") << false;
    QTest::newRow("page menu") << true;
  }
  void printFromKeyAndPageMenu()
  {
    QFETCH(bool, fromMenu);
    QVEXHelpApp window;
    window.show();
    QVERIFY(activate(window));
    window.setStartupArguments({"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(waitForPage(window, "clipper.html"));
    QTemporaryDir folder;
    const QString pdf = folder.filePath("page.pdf");
    platform::seams::DialogScript::setMode(platform::seams::DialogScript::Interactive);
    bool dialogCame = false;
    QTimer::singleShot(0, &window, [&] {
      QTRY_VERIFY(qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()));
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      dialogCame = true;
      dialog->printer()->setOutputFormat(QPrinter::PdfFormat);
      dialog->printer()->setOutputFileName(pdf);
      // Accepted with the printer as set here.
      dialog->done(QDialog::Accepted);
    });
    if (fromMenu) {
      QMenu* menu = window.pageMenu();
      QVERIFY(menu);
      QAction* print = menu->findChild<QAction*>("print");
      if (!print)
        for (QAction* a : menu->actions())
          if (a->objectName() == "print")
            print = a;
      QVERIFY(print && menu->actions().contains(print));
      QVERIFY(menu->actions().contains(window.backAction()));
      // The menu comes where the page asks for it.
      QSignalSpy asked(window.browser(), &ui::web::WebView::contextMenuRequested);
      auto* page = window.browser()->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
      QVERIFY(page);
      emit page->customContextMenuRequested(QPoint(20, 20));
      QCOMPARE(asked.count(), 1);
      QTRY_VERIFY(menu->isVisible());
      menu->hide();
      print->trigger();
    } else {
      QTest::keyClick(window.browser(), Qt::Key_P, Qt::ControlModifier);
    }
    platform::seams::DialogScript::setMode(platform::seams::DialogScript::Scripted);
    QVERIFY(dialogCame);
    const auto printed = [&pdf] {
      QFile file(pdf);
      return file.open(QIODevice::ReadOnly) && file.readAll().contains("/Type /Page");
    };
    QTRY_VERIFY_WITH_TIMEOUT(printed(), 10000);
  }

  // A request handed over by another program brings the viewer forward.
  void handOffRaisesTheWindow()
  {
    QWidget other;
    QVEXHelpApp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setStartupArguments({"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(waitForPage(window, "clipper.html"));
    window.showMinimized();
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    window.onMessageReceived("VEX_KEYWORD%%vxttopic_Logger");
    QVERIFY(waitForPage(window, "logger.html"));
    QVERIFY(!window.isMinimized());
    QTRY_VERIFY(window.isActiveWindow());
  }

  // The keys the more-actions menu shows work on the page without opening
  // the menu: Ctrl+F brings the find bar, whose text is searched for, and
  // the zoom keys change the zoom.
  void menuKeysWorkOnThePage()
  {
    QVEXHelpApp window;
    window.show();
    QVERIFY(activate(window));
    window.setStartupArguments({"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(waitForPage(window, "clipper.html"));
    auto* findBar = window.browser()->findChild<QLineEdit*>("findBar");
    QVERIFY(findBar && !findBar->isVisible());
    QTest::keyClick(window.browser(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(findBar->isVisible());
    QTest::keyClicks(findBar, "outside");
    QTest::keyClick(findBar, Qt::Key_Return);
    QCOMPARE(window.browser()->findRequests(), QStringList{"outside"});
    const qreal zoom = window.browser()->zoomFactor();
    QTest::keyClick(window.browser(), Qt::Key_Plus, Qt::ControlModifier);
    QVERIFY(window.browser()->zoomFactor() > zoom);
    QTest::keyClick(window.browser(), Qt::Key_Minus, Qt::ControlModifier);
    QVERIFY(qAbs(window.browser()->zoomFactor() - zoom) < 0.01);
  }

  // A keyword the help does not know leaves the page shown and says so.
  void unknownTopicIsReported()
  {
    QVEXHelpApp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setStartupArguments({"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(waitForPage(window, "clipper.html"));
    window.onMessageReceived("VEX_KEYWORD%%vxttopic_NoSuchThing");
    QTest::qWait(50);
    QCOMPARE(pageOf(window), QString("clipper.html"));
    QVERIFY2(window.statusBar()->currentMessage().contains("vxttopic_NoSuchThing"),
             qPrintable(window.statusBar()->currentMessage()));
  }

  // Outside addresses, typed or asked for, open in the system browser and
  // never inside the viewer.
  void outsideAddressesGoToTheBrowser()
  {
    QVEXHelpApp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.setStartupArguments({"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(waitForPage(window, "clipper.html"));
    window.addressField()->setFocus();
    // The field shows the page's address: the user replaces it.
    QTest::keyClick(window.addressField(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(window.addressField(), "https://example.org/page");
    QTest::keyClick(window.addressField(), Qt::Key_Return);
    window.handleArguments({"VEX_URL", "http://example.com/x"});
    QTest::qWait(50);
    QCOMPARE(pageOf(window), QString("clipper.html"));
    QStringList opened;
    for (const auto& r : Launcher::records())
      if (r.via == "openUrl")
        opened << r.program;
    QCOMPARE(opened, (QStringList{"https://example.org/page", "http://example.com/x"}));
  }

  // Zoom stops short of zero; pin and zoom outlive the window.
  void zoomAndPinPersist()
  {
    {
      QVEXHelpApp window;
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      for (int i = 0; i < 10; ++i)
        window.browser()->setZoomFactor(0.3), QMetaObject::invokeMethod(&window, "zoomOut");
      QVERIFY(window.browser()->zoomFactor() > 0);
      window.browser()->setZoomFactor(1.4);
      QTest::mouseClick(buttonFor(window.toolBar(), window.pinAction()), Qt::LeftButton);
      QVERIFY(window.pinAction()->isChecked());
      QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
      QCOMPARE(window.pinAction()->toolTip(), QString("Click to unpin window"));
      window.close();
    }
    QVEXHelpApp again;
    QVERIFY(again.pinAction()->isChecked());
    QVERIFY(again.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(qAbs(again.browser()->zoomFactor() - 1.4) < 0.01);
  }

  // One message per connection, split at "%%" with empty items kept.
  void channelDeliversRequests_data()
  {
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("received");
    QTest::newRow("no items: one empty item") << QStringList{} << QStringList{""};
    QTest::newRow("an item holding %% becomes two")
        << QStringList{"VEX_KEYWORD%%vxttopic_Logger", "BRING_TO_FRONT"}
        << QStringList{"VEX_KEYWORD", "vxttopic_Logger", "BRING_TO_FRONT"};
    QTest::newRow("order and empty items kept") << QStringList{"a", "", "ü"} << QStringList{"a", "", "ü"};
  }
  void channelDeliversRequests()
  {
    QFETCH(QStringList, sent);
    QFETCH(QStringList, received);
    // This process is the viewer: it holds the lock as the program does.
    QLockFile lock(vexhelp::lockFilePath());
    QVERIFY(lock.tryLock(0));
    QVEXHelpApp window;
    QVERIFY(window.isListening());
    QSignalSpy handled(&window, &QVEXHelpApp::requestHandled);
    QProcess sender;
    sender.setProcessEnvironment(childEnvironment());
    sender.start(helpProgram(), sent);
    QVERIFY(handled.wait(5000));
    QCOMPARE(handled.last().first().toStringList(), received);
    QVERIFY(sender.waitForFinished(5000));
    QCOMPARE(sender.exitCode(), 0);
  }

  // Hostile or broken peers are dropped; the window goes on serving.
  void channelDropsBadPeers_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("closeEarly");
    QTest::addColumn<QString>("reason");
    QTest::newRow("silent peer") << QByteArray() << false << "did not arrive in time";
    QTest::newRow("100 MB announced") << lengthOnly(100u << 20) << false << "over the limit";
    QTest::newRow("length without end") << lengthOnly(0xFFFFFFFFu) << false << "over the limit";
    QTest::newRow("short body, then gone") << lengthOnly(10) + "abc" << true << "closed the connection early";
    QTest::newRow("short body, then silence") << lengthOnly(10) + "abc" << false << "did not arrive in time";
  }
  void channelDropsBadPeers()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, closeEarly);
    QFETCH(QString, reason);
    QVEXHelpApp window;
    QSignalSpy handled(&window, &QVEXHelpApp::requestHandled);
    QLocalSocket peer;
    peer.connectToServer(QVEXHelpAppSocketName());
    QVERIFY(peer.waitForConnected(1000));
    peer.write(bytes);
    peer.flush();
    if (closeEarly)
      peer.disconnectFromServer();
    QTRY_VERIFY_WITH_TIMEOUT(logged("Message reception failed. Reason: the") && logged(reason), 4000);
    QCOMPARE(handled.count(), 0);
    // The next well-formed request is served at once.
    QCOMPARE(vexhelp::sendRequest({"VEX_KEYWORD", "vxttopic_Logger"}), 0);
    QVERIFY(handled.wait(2000));
    QCOMPARE(handled.last().first().toStringList(), (QStringList{"VEX_KEYWORD", "vxttopic_Logger"}));
  }

  // Many peers announcing the largest message each may not add up: past the
  // total (or the number of peers) the next is dropped before anything of
  // it is kept, and a request after them is served.
  void channelCapsWhatArrivesAtOnce()
  {
    QVEXHelpApp window;
    QSignalSpy handled(&window, &QVEXHelpApp::requestHandled);
    std::vector<std::unique_ptr<QLocalSocket>> peers;
    for (int i = 0; i < 8; ++i) {
      auto peer = std::make_unique<QLocalSocket>();
      peer->connectToServer(QVEXHelpAppSocketName());
      QVERIFY(peer->waitForConnected(1000));
      peer->write(lengthOnly(vexipc::kMaxMessageBytes) + "a");
      peer->flush();
      peers.push_back(std::move(peer));
    }
    QTRY_VERIFY_WITH_TIMEOUT(logged("would add up to over 4194304 bytes"), 1500);
    QCOMPARE(handled.count(), 0);
    peers.clear();
    QCOMPARE(vexhelp::sendRequest({"VEX_KEYWORD", "vxttopic_Logger"}), 0);
    QVERIFY(handled.wait(4000));
  }

  // A peer (or a page) naming an address of another scheme gets nothing
  // opened: only web addresses go to the browser.
  void onlyWebAddressesAreOpened_data()
  {
    QTest::addColumn<QString>("address");
    QTest::newRow("network share") << "smb://host/share/run.exe";
    QTest::newRow("shell") << "ssh://host/";
    QTest::newRow("own handler") << "x-scheme-handler://launch?cmd=rm";
    QTest::newRow("script") << "javascript:alert(1)";
  }
  void onlyWebAddressesAreOpened()
  {
    QFETCH(QString, address);
    Launcher::record(true);
    QVEXHelpApp window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.onMessageReceived("VEX_URL%%" + address);
    QTest::qWait(50);
    for (const auto& r : Launcher::records())
      QVERIFY2(r.via != "openUrl", qPrintable(r.program));
    QTRY_VERIFY(logged("is not a web address or a folder"));
  }

  // The socket lives in a folder only this user may enter; a socket file
  // left by a crashed viewer is taken over; a peer of another user is
  // refused even where the socket is reachable.
  void channelIsPrivate()
  {
    const QString name = QVEXHelpAppSocketName();
    QVERIFY(!name.isEmpty());
    QFileInfo folder(QFileInfo(name).path());
    QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                     QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());
    {
      // A stale socket file under the name.
      QFile stale(name);
      QVERIFY(stale.open(QIODevice::WriteOnly));
    }
    QVEXHelpApp window;
    QVERIFY(window.isListening());

    if (::getuid() != 0)
      QSKIP("a peer of another user needs root to start");
    QTemporaryDir open;
    QFile::setPermissions(open.path(), QFile::Permissions(0x7777));
    const QString path = open.filePath("s");
    QLocalServer server;
    server.setSocketOptions(QLocalServer::WorldAccessOption);
    QVERIFY(server.listen(path));
    vexipc::FramedReceiver receiver(&server);
    QSignalSpy failed(&receiver, &vexipc::FramedReceiver::receptionFailed);
    QSignalSpy received(&receiver, &vexipc::FramedReceiver::messageReceived);
    const pid_t child = ::fork();
    if (child == 0) {
      // As "nobody": connect and send a complete message.
      if (::setgid(65534) != 0 || ::setuid(65534) != 0)
        ::_exit(2);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      const QByteArray native = QFile::encodeName(path);
      ::strncpy(address.sun_path, native.constData(), sizeof(address.sun_path) - 1);
      if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0)
        ::_exit(3);
      const QByteArray message = vexipc::frame("VEX_KEYWORD%%x");
      if (::write(fd, message.constData(), size_t(message.size())) != message.size())
        ::_exit(4);
      ::sleep(1);
      ::_exit(0);
    }
    QVERIFY(child > 0);
    QVERIFY(failed.wait(3000));
    QVERIFY(failed.first().first().toString().contains("another user"));
    int status = 0;
    ::waitpid(child, &status, 0);
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(received.count(), 0);
  }

  // The real program: the first start shows the page, a second start hands
  // its request over and exits at once, and the first shows the new page.
  void programHandsSecondStartToFirst()
  {
    const QString program = helpProgram();
    QProcessEnvironment env = childEnvironment();
    // The viewer runs on the browser engine here.
    env.remove("VEX_STANDIN_WEBVIEW");
    const QString log = platform::seams::Folders::tempFolder() + "/viewer.log";
    env.insert("VEX_STANDIN_LOG_FILE", log);
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(first.waitForStarted());
    const auto shown = [&](const QString& page) {
      QFile f(log);
      return f.open(QIODevice::ReadOnly) && f.readAll().contains(page.toUtf8());
    };
    QVERIFY(QTest::qWaitFor([&] { return shown("clipper.html"); }, 20000));

    QProcess second;
    second.setProcessEnvironment(env);
    QElapsedTimer clock;
    clock.start();
    second.start(program, {"VEX_KEYWORD", "vxttopic_Logger"});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitCode(), 0);
    QVERIFY(QTest::qWaitFor([&] { return shown("logger.html"); }, 10000));
    first.terminate();
    QVERIFY(first.waitForFinished(10000));
  }

  // A start that cannot take its lock at all (the temporary folder is not
  // usable) shows the help itself rather than handing the request to no one.
  void programWithoutItsLockShowsTheHelp()
  {
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("temp");
    QFile file(notAFolder);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QProcessEnvironment env = childEnvironment();
    env.insert("VEX_STANDIN_TEMP_DIR", notAFolder);
    const QString log = dir.filePath("viewer.log");
    env.insert("VEX_STANDIN_LOG_FILE", log);
    QProcess viewer;
    viewer.setProcessEnvironment(env);
    viewer.start(helpProgram(), {"VEX_KEYWORD", "vxttopic_Clipper"});
    QVERIFY(viewer.waitForStarted());
    QVERIFY(QTest::qWaitFor(
        [&] {
          QFile f(log);
          return f.open(QIODevice::ReadOnly) && f.readAll().contains("clipper.html");
        },
        20000));
    QCOMPARE(viewer.state(), QProcess::Running);
    viewer.terminate();
    QVERIFY(viewer.waitForFinished(10000));
  }
};

QTEST_MAIN(TestHelpViewer)
#include "tst_helpviewer.moc"
