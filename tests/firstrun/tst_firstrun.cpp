// The first-run dialog: the page it finds and how a user meets it from the
// Help menu.

#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovnewuserdialog.h"

#include "seams/dialogscript.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "ui/web/webview.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using platform::seams::DialogScript;
using platform::seams::Folders;

namespace {

QAction* findAction(QMenu* menu, const QString& id)
{
  for (QAction* action : menu->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

void writePage(const QString& path)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("<html><body><p>page</p></body></html>");
}

} // namespace

class TestFirstRun : public QObject
{
  Q_OBJECT

private slots:
  void initTestCase()
  {
    // The pages are read through the text view: the browser engine need not
    // start on every machine that runs the tests.
    if (qEnvironmentVariableIsEmpty("FIRSTRUN_SHOT"))
      qputenv("VEX_STANDIN_WEBVIEW", "text");
  }
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup()
  {
    ui::core::SettingsManager::darkMode_ = false;
    VEX_SEAMS_CHECK();
  }

  // Which page is shown: the interface language's folder first, else the
  // "default" one; the theme's own page first, else the other one.
  void pageFile_data()
  {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("expected");
    QTest::newRow("language folder missing")
        << QStringList{"default/popup/newUser.html"} << false << "default/popup/newUser.html";
    QTest::newRow("language folder first")
        << QStringList{"en/popup/newUser.html", "default/popup/newUser.html"} << false
        << "en/popup/newUser.html";
    QTest::newRow("empty language folder") << QStringList{"en/popup/other.html", "default/popup/newUser.html"}
                                           << false << "default/popup/newUser.html";
    QTest::newRow("dark theme, dark page")
        << QStringList{"default/popup/newUser.html", "default/popup/newUser_dark.html"} << true
        << "default/popup/newUser_dark.html";
    QTest::newRow("dark theme, light page only")
        << QStringList{"default/popup/newUser.html"} << true << "default/popup/newUser.html";
    QTest::newRow("light theme, dark page only")
        << QStringList{"default/popup/newUser_dark.html"} << false << "default/popup/newUser_dark.html";
    QTest::newRow("no page anywhere") << QStringList{} << false << QString();
  }
  void pageFile()
  {
    QFETCH(QStringList, present);
    QFETCH(bool, dark);
    QFETCH(QString, expected);
    QTemporaryDir install;
    const QString root = install.path() + "/";
    for (const QString& page : present)
      writePage(root + "res/startpage/" + page);
    const QString before = Folders::installFolder();
    Folders::setInstallFolder(root);
    ui::core::SettingsManager::darkMode_ = dark;
    const QString found = DovNewUserDialog::pageFile();
    Folders::setInstallFolder(before);
    QCOMPARE(found, expected.isEmpty() ? QString() : root + "res/startpage/" + expected);
  }

  // Help > Dovel Essentials... shows the shipped page in the dialog's web
  // view and records that the tour was seen; a second request brings the
  // same dialog forward where it is; a local link stays in the dialog, an
  // outside one goes to the system browser; Close ends the instance.
  void essentialsFromTheHelpMenu()
  {
    DovSettingsMgr::setHideTour(false);
    DialogScript::setMode(DialogScript::Interactive);
    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(true); // no tour at start-up
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(!DovNewUserDialog::current());
    QVERIFY(!DovSettingsMgr::getHideTour());

    QAction* entry = findAction(window->helpMenu(), "GettingStarted");
    QVERIFY(entry);
    entry->trigger();
    QPointer<DovNewUserDialog> dialog = DovNewUserDialog::current();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->windowTitle(), QString("Dovel Essentials"));
    QVERIFY(DovSettingsMgr::getHideTour());
    ui::web::WebView* view = dialog->webView();
    QVERIFY(view->delegatesAllLinks());
    QCOMPARE(view->url(),
             QUrl::fromLocalFile(Folders::installFolder() + "res/startpage/default/popup/newUser.html"));
    QVERIFY(QFileInfo::exists(view->url().toLocalFile()));
    QVERIFY(dialog->sizeHint().width() <= 700 && dialog->sizeHint().height() <= 800);
    if (!qEnvironmentVariableIsEmpty("FIRSTRUN_SHOT")) {
      QTest::qWait(3000);
      QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("FIRSTRUN_SHOT"));
    }

    dialog->move(dialog->pos() + QPoint(30, 20));
    const QPoint placed = dialog->pos();
    entry->trigger();
    QCOMPARE(DovNewUserDialog::current(), dialog.data());
    QCOMPARE(dialog->pos(), placed);

    const QUrl tips =
        QUrl::fromLocalFile(Folders::installFolder() + "res/startpage/default/popup/newUserTips.html");
    emit view->linkClicked(tips);
    QCOMPARE(view->url(), tips);
    platform::seams::Launcher::record(true);
    emit view->linkClicked(QUrl("https://academy.invalid/start"));
    QCOMPARE(platform::seams::Launcher::records().size(), 1);
    QCOMPARE(platform::seams::Launcher::records().first().via, QString("openUrl"));
    QCOMPARE(view->url(), tips);

    QPushButton* close = dialog->findChild<QPushButton*>("NewUserCloseButton");
    QVERIFY(close);
    QCOMPARE(close->text(), QString("&Close"));
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!dialog);
    QVERIFY(!DovNewUserDialog::current());
    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(false);
  }

  // Ctrl+Q typed while the welcome box is the active window (as a window
  // manager makes it, over the main window) quits the program, as it does
  // from the main window: the main window closes.
  void quitFromTheWelcomeBox()
  {
    DialogScript::setMode(DialogScript::Interactive);
    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(true); // no tour at start-up
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QAction* entry = findAction(window->helpMenu(), "GettingStarted");
    QVERIFY(entry);
    entry->trigger();
    QPointer<DovNewUserDialog> dialog = DovNewUserDialog::current();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    dialog->activateWindow();
    QTRY_VERIFY(QApplication::activeWindow() == dialog);
    // The keys go where the user reads: the page.
    QTest::keyClick(dialog->webView(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_VERIFY(!window->isVisible());
    ui::core::SettingsManager::instance()->setInternalTellmarkDeveloperMode(false);
  }
};

QTEST_MAIN(TestFirstRun)
#include "tst_firstrun.moc"
