// Opening dropped files, the file argument of the command line, templates
// and File > New, with the controller's requests followed through its records;
// damaged files and files of a newer release on every road a file opens by.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"
#include "dovtemplatebrowser.h"
#include "qdovstatusbar.h"
#include "qvextgnotifier.h"

#include "dovmodeldump.h"
#include "dovplatform.h"
#include "qvexext/qvexabstractdovelcallback.h"
#include "qvexext/qvexutils.h"
#include "qvexlog/qvexlogmanager.h"
#include "seams/calls.h"
#include "seams/exchange.h"
#include "seams/seamstest.h"
#include "vex/brelk_rest_api/templateinfo.h"

#include <QApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

using platform::seams::Calls;
using platform::seams::DialogScript;
using vex::brelk_rest_api::TemplateInfo;

namespace {

QString fixture(const QString& relative) { return QString(qgetenv("VEX_STANDIN_FIXTURES")) + relative; }

QList<platform::seams::CallRecord> controllerCalls(const QString& member)
{
  return Calls::entries("DocumentController", member);
}

// Paths of the controller's openFile requests, with their versions.
QStringList openedFiles()
{
  QStringList opened;
  for (const auto& call : controllerCalls("openFile"))
    opened << call.arguments.value(0).toString() + "@" + call.arguments.value(1).toString();
  return opened;
}

bool writeFile(const QString& path, const QByteArray& content = "data")
{
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  f.write(content);
  return true;
}

TemplateInfo templateInfo(int type, const QString& path)
{
  TemplateInfo info;
  info.type = type;
  info.path = path;
  return info;
}

QStringList messageTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    if (record.kind == "messagebox")
      texts << record.texts.value(0);
  return texts;
}

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The roads by which a user opens a file.
enum OpenRoad
{
  CommandLine,
  FileOpen,
  RecentFile,
  Drop
};

// Clicks an entry of a menu (or sub-menu) that is open.
void clickEntry(QMenu* menu, QAction* entry)
{
  QVERIFY(entry && entry->isEnabled());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

void openFileMenu(DovMainWindow* window)
{
  QMenuBar* bar = window->menuBar();
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(window->fileMenu()->menuAction()).center());
  QTRY_VERIFY(window->fileMenu()->isVisible());
}

QAction* entryWithId(QMenu* menu, const QString& id)
{
  for (QAction* action : menu->actions())
    if (action->objectName() == id)
      return action;
  return nullptr;
}

// Opens the file by File > Open, Open Recent or a drop on the window, as a
// user does; the open itself may ask and report through scripted boxes.
void openBy(OpenRoad road, const QString& path)
{
  DovMainWindow* window = DovApp::mainWindow();
  switch (road) {
  case CommandLine:
    QFAIL("the command line opens at start-up");
  case FileOpen:
    DialogScript::push("openfile", path);
    openFileMenu(window);
    clickEntry(window->fileMenu(), entryWithId(window->fileMenu(), "FileOpen"));
    break;
  case RecentFile: {
    DovApp::addRecentFile(path);
    openFileMenu(window);
    QMenu* recent = window->fileMenu()->findChild<QMenu*>("RecentMenu");
    clickEntry(window->fileMenu(), recent->menuAction());
    QTRY_VERIFY(recent->isVisible());
    QAction* entry = nullptr;
    for (QAction* action : recent->actions())
      if (action->text().endsWith(path))
        entry = action;
    clickEntry(recent, entry);
    break;
  }
  case Drop: {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint centre = window->rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    QVERIFY(drop.isAccepted());
    // The files open once the drop has returned to the event loop.
    QTRY_VERIFY(!openedFiles().isEmpty());
    break;
  }
  }
}

// The window shows the main document's canvas, as after opening by hand.
void showWorkspace()
{
  DovMainWindow* window = DovApp::mainWindow();
  window->show();
  window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
  QTest::qWait(50);
}

// The model's dump by lines, so that a difference names its line.
QStringList dumpLines() { return dovDump(*DovApp::activeDocument()).split('\n'); }

// The small fixture workspace, opened and then edited without saving.
QString openEditedWorkspace(const QTemporaryDir& dir)
{
  const QString path = dir.filePath("plan.vxw");
  QFile::copy(fixture("workspaces/small.vxw"), path);
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  DocumentController* controller = DovApp::activeDocumentController();
  controller->openFile(path, -1);
  showWorkspace();
  DovApp::activeDocument()->primaryDocument()->setParameterValue("TITLE", "Edited, not saved", false);
  controller->setModified();
  return path;
}

// Damaged workspace files, each with the reader's text and the line of the
// file it names (0: the file is refused before any line is read).
struct DamagedFile
{
  QByteArray bytes;
  QString reason;
  int line = 0;
};

DamagedFile damagedFile(const QString& kind)
{
  const QByteArray good = readAll(fixture("workspaces/small.vxw"));
  if (kind == "empty")
    return {QByteArray(), "Not a workspace file"};
  if (kind == "truncated") {
    const QByteArray half = good.left(good.size() / 2);
    return {half, "Premature end of document", int(half.count('\n')) + 1};
  }
  if (kind == "mis-encoded") {
    // A Latin-1 byte in the UTF-8 text of the workspace title.
    QByteArray bytes = good;
    const int at = int(bytes.indexOf("Clip roads to zones")) + 15;
    bytes[at] = char(0xF4);
    return {bytes, "incorrectly encoded content", int(bytes.left(at).count('\n')) + 1};
  }
  if (kind == "control file")
    // The older line-oriented form with a transformer of a type no one has.
    return {"#! encoding=\"UTF-8\"\nWORKSPACE_VERSION 1\nTRANSFORMER\n  TYPE Nonesuch\n",
            "Transformer of type \"Nonesuch\" is specified in this file", 4};
  if (kind == "not XML")
    return {"VXW0001\nRoads and zones: notes for Monday.\n", "Start tag expected", 2};
  if (kind == "beyond the limits") {
    // One bookmark more than an element may hold of one kind: refused
    // before anything is built, at the line of the bookmark too many.
    QByteArray bytes =
        "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WORKSPACE FORMAT_VERSION=\"1\">\n"
        "<DOCUMENT TITLE=\"Main\">\n<BOOKMARKS>\n";
    for (int i = 1; i <= 100001; ++i)
      bytes += "<BOOKMARK ID=\"" + QByteArray::number(i) + "\"/>\n";
    bytes += "</BOOKMARKS>\n</DOCUMENT>\n</WORKSPACE>\n";
    return {bytes, "beyond the load limits: more than 100,000 BOOKMARK elements in one element", 5 + 100001};
  }
  // binary
  return {QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\x01\0", 20), "Not a workspace file"};
}

} // namespace

class TestOpenFiles : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void datasetListText_data()
  {
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << QStringList{"/d/roads.shp"} << "/d/roads.shp";
    QTest::newRow("blank") << QStringList{"/d/my roads.shp"} << "\"/d/my roads.shp\"";
    QTest::newRow("comma") << QStringList{"/d/a,b.csv"} << "\"/d/a,b.csv\"";
    QTest::newRow("quote") << QStringList{"/d/say \"hi\".gml"} << "\"/d/say \"\"hi\"\".gml\"";
    QTest::newRow("joined in order") << QStringList{"/d/b.tab", "/d/a b.csv", "/d/c.gml"}
                                     << "/d/b.tab,\"/d/a b.csv\",/d/c.gml";
  }
  void datasetListText()
  {
    QFETCH(QStringList, paths);
    QFETCH(QString, text);
    QCOMPARE(DovApp::datasetListText(paths), text);
  }

  // The first workspace is opened, the second skipped, and every data file
  // goes into one Add Reader request, in the order given.
  void droppedFilesOpenTheFirstWorkspaceAndAddOneReader()
  {
    QTemporaryDir dir;
    const QString first = dir.filePath("first.vxw");
    const QString second = dir.filePath("second.vxw");
    QVERIFY(QFile::copy(fixture("workspaces/sample.vxw"), first));
    QVERIFY(QFile::copy(fixture("workspaces/sample.vxw"), second));
    const QString blank = dir.filePath("my roads.csv");
    const QString comma = dir.filePath("x,y.shp");
    const QString quote = dir.filePath("say \"hi\".gml");
    const QString plain = dir.filePath("plain.tab");
    for (const QString& data : {blank, comma, quote, plain})
      QVERIFY(writeFile(data));

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    Calls::clear();
    DialogScript::push("formats", false); // the reader prompt, cancelled
    DovApp::openFiles({first, blank, second, comma, "", quote, plain});

    QCOMPARE(openedFiles(), QStringList{first + "@-1"});
    const auto datasets = controllerCalls("addOrUpdateDataset");
    QCOMPARE(datasets.size(), 1);
    const QVariantList args = datasets.first().arguments;
    QCOMPARE(args.value(0).value<void*>(), static_cast<void*>(DovApp::activeDocument()->mainDocument()));
    QCOMPARE(
        args.value(1).toString(),
        QString("\"%1\",\"%2\",\"%3\",%4").arg(blank, comma, QString(quote).replace("\"", "\"\""), plain));
    QCOMPARE(args.value(2).toString(), QString("READER"));
    QCOMPARE(args.value(3).toBool(), true);
    QCOMPARE(args.value(4).toString(), QString());
    QCOMPARE(args.value(5).toString(), QString());
    QCOMPARE(args.value(6).toStringList(), QStringList());
    // The last data file becomes the most recent folder's path.
    QCOMPARE(ui::core::getMostRecentPath(1), QDir::toNativeSeparators(plain));
  }

  // A package never becomes a reader, whatever the case of its suffix.
  void droppedPackagesAreInstalledNotRead()
  {
    QTemporaryDir dir;
    const QString package = dir.filePath("tools.VPKG");
    QVERIFY(QFile::copy(fixture("packages/pkg.geo.vpkg"), package));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    Calls::clear();
    for (int i = 0; i < 4; ++i)
      DialogScript::push("*", 0); // whatever the installation asks or reports
    DovApp::openFiles({package});
    QVERIFY(controllerCalls("addOrUpdateDataset").isEmpty());
    QVERIFY(openedFiles().isEmpty());
  }

  // sftp:// and smb:// URLs from a file manager open the file through the
  // share's mount; a URL of a share that is not mounted is refused.
  void droppedShareUrlsOpenThroughTheirMount()
  {
    QTemporaryDir runtime;
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", savedRuntime); });
    const QString sftpMount = runtime.filePath("gvfs/sftp:host=files.example.com,port=2222,user=ana");
    const QString smbMount = runtime.filePath("gvfs/smb-share:server=nas,share=maps,user=ana");
    QVERIFY(QDir().mkpath(sftpMount + "/work area"));
    QVERIFY(QDir().mkpath(smbMount + "/roads"));
    QVERIFY(QFile::copy(fixture("workspaces/sample.vxw"), sftpMount + "/work area/roads.vxw"));
    QVERIFY(QFile::copy(fixture("workspaces/sample.vxw"), smbMount + "/roads/nas.vxw"));

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    const QPoint centre = window->rect().center();
    const auto drop = [&](const QUrl& url) {
      QMimeData data;
      data.setUrls({url});
      QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window, &enter);
      if (!enter.isAccepted())
        return false;
      QDropEvent event(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(window, &event);
      return event.isAccepted();
    };

    Calls::clear();
    QVERIFY(drop(QUrl("sftp://ana@files.example.com:2222/work%20area/roads.vxw")));
    QTRY_COMPARE(openedFiles(), QStringList{sftpMount + "/work area/roads.vxw@-1"});

    Calls::clear();
    QVERIFY(drop(QUrl("smb://ana@NAS/maps/roads/nas.vxw")));
    QTRY_COMPARE(openedFiles(), QStringList{smbMount + "/roads/nas.vxw@-1"});

    // Another user, another port, another share, a path out of the mount:
    // nothing is mounted there.
    for (const char* url :
         {"sftp://bob@files.example.com:2222/work%20area/roads.vxw",
          "sftp://ana@files.example.com/work%20area/roads.vxw", "smb://ana@nas/other/nas.vxw",
          "sftp://ana@files.example.com:2222/../../etc/passwd"}) {
      QVERIFY2(QVEXLinuxUtils::lookupGvfsUri(QUrl(url)).isEmpty(), url);
      QVERIFY2(!drop(QUrl(url)), url);
    }
  }

  void forcedOpenReachesTheController()
  {
    QTemporaryDir dir;
    const QString tool = dir.filePath("tool.vxt");
    QVERIFY(QFile::copy(fixture("transformers/MyCustom.vxt"), tool));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", tool, "-FORCE_OPEN"});
    for (int i = 0; i < 4; ++i)
      DialogScript::push("*", 0); // whatever reading a transformer file reports
    QVERIFY(app.init());
    QVERIFY(DovApp::mainWindow());
    QCOMPARE(openedFiles(), QStringList{tool + "@-1"});
  }

  // A file argument that is not a workspace becomes the source of a new
  // one; a file no workspace can be generated from says so in a box, a
  // pass-through source opens the generation wizard (cancelled here).
  void dataFileArgumentGeneratesAWorkspace_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing data file") << QStringList{"roads.csv"} << "roads.csv"
                                       << "A workspace could not be generated from 'roads.csv'.";
    QTest::newRow("forced package") << QStringList{"data.vpkg", "-FORCE_OPEN"} << "data.vpkg"
                                    << "A workspace could not be generated from 'data.vpkg'.";
    QTest::newRow("pass-through") << QStringList{"-GUI_PASSTHRU", "@wizard"} << "@wizard" << QString();
  }
  void dataFileArgumentGeneratesAWorkspace()
  {
    QFETCH(QStringList, args);
    QFETCH(QString, source);
    QFETCH(QString, message);
    DovApp app;
    app.commandLineInfo().parse(QStringList{"vexdovel"} + args);
    if (message.isEmpty())
      DialogScript::push("dialog", 0);
    else
      DialogScript::push("messagebox", QMessageBox::Ok);
    QVERIFY(app.init());
    QCOMPARE(messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    const auto calls = controllerCalls("generateWorkspace");
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().arguments.value(0).toString(), source);
    QVERIFY(openedFiles().isEmpty());
  }

  void templatesTakeTheirRoad_data()
  {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("generated"); // "-" for none
    QTest::addColumn<bool>("fetched");
    QTest::addColumn<bool>("opened");
    QTest::newRow("blank") << 1 << "__blank__workspace__"
                           << "-" << false << false;
    QTest::newRow("wizard") << 1 << "__generate__wizard__"
                            << "@wizard" << false << false;
    QTest::newRow("generate") << 1 << "__generate__"
                              << "" << false << false;
    QTest::newRow("unknown keyword") << 1 << "__other__"
                                     << "-" << false << false;
    QTest::newRow("recent exchange template") << 2 << "roads-template.VXW"
                                              << "-" << true << true;
    QTest::newRow("exchange template") << 4 << "roads-template"
                                       << "-" << true << true;
    QTest::newRow("unreachable exchange template") << 4 << "unreachable-template"
                                                   << "-" << true << false;
    QTest::newRow("empty record") << 0 << ""
                                  << "-" << false << false;
  }
  void templatesTakeTheirRoad()
  {
    QFETCH(int, type);
    QFETCH(QString, path);
    QFETCH(QString, generated);
    QFETCH(bool, fetched);
    QFETCH(bool, opened);
    QVERIFY(platform::seams::Exchange::install());
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    Calls::clear();
    platform::seams::Exchange::resetFetchCount();
    if (generated != "-")
      DialogScript::push("dialog", 0); // the generation wizard, cancelled

    DovApp::createWorkspaceFromTemplate(templateInfo(type, path));

    const auto generations = controllerCalls("generateWorkspace");
    QCOMPARE(generations.size(), generated == "-" ? 0 : 1);
    if (generated != "-")
      QCOMPARE(generations.first().arguments.value(0).toString(), generated);
    QCOMPARE(platform::seams::Exchange::fetchCount(), fetched ? 1 : 0);
    QCOMPARE(openedFiles().size(), opened ? 1 : 0);
    if (fetched) {
      // The exchange record is kept before the fetched file is opened.
      const auto all = Calls::entries();
      int kept = -1, open = -1;
      for (int i = 0; i < all.size(); ++i) {
        if (all[i].member == "saveRemoteTemplateInfo")
          kept = i;
        if (all[i].member == "openFile" && open < 0)
          open = i;
      }
      QVERIFY(kept >= 0);
      if (opened)
        QVERIFY(kept < open);
    }
  }

  // File > Workspace from Template with an exchange template: the fetch
  // reports through the download logger into the program's log (source
  // "dov", as every message of the program), whether it succeeds or fails,
  // and the logger goes when the download is over.
  void exchangeTemplateDownloadLogsThroughItsLogger_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::newRow("fetched") << "roads-template.vxw"
                             << "Downloaded 'Roads to Zones' from Brelk.";
    QTest::newRow("failed") << "unreachable-template.vxw"
                            << "Unable to download 'Unreachable' from Brelk.";
  }
  void exchangeTemplateDownloadLogsThroughItsLogger()
  {
    QFETCH(QString, path);
    QFETCH(QString, line);
    QVERIFY(platform::seams::Exchange::install());
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QVEXLogManager::instance()->clearEntries();
    platform::seams::Exchange::resetFetchCount();
    bool chosen = false;
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [&](QObject* dialog) -> QVariant {
      auto* browser = qobject_cast<DovTemplateBrowser*>(dialog);
      // The exchange's templates arrive after the browser opened.
      chosen = browser && QTest::qWaitFor([&] { return browser->selectTemplate(4, path); }, 5000);
      return chosen ? 1 : 0;
    };
    DialogScript::push(answer);
    DovApp::mainWindow()->findChild<QAction*>("FileTemplate")->trigger();
    QVERIFY(chosen);
    QCOMPARE(platform::seams::Exchange::fetchCount(), 1);

    QStringList logged;
    for (const auto& entry : QVEXLogManager::instance()->entries())
      if (entry.text == line)
        logged << entry.source;
    QCOMPARE(logged, QStringList{"dov"});
    QVERIFY(DovApp::mainWindow()->findChildren<QVEXDovelLogger*>().isEmpty());
  }

  void templateFileOnDiskIsOpened()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath("x.vxwt");
    QVERIFY(QFile::copy(fixture("workspaces/sample.vxw"), path));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    Calls::clear();
    DovApp::createWorkspaceFromTemplate(templateInfo(2, path));
    QCOMPARE(openedFiles(), QStringList{path + "@-1"});
    QCOMPARE(Calls::count("DovSuperDoc", "saveRemoteTemplateInfo"), 0);
  }

  // Accepting a "New" entry in the browser runs it; the browser is the
  // dialog parent's child.
  void templateBrowserRunsTheChosenEntry()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    Calls::clear();
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [](QObject* dialog) -> QVariant {
      auto* browser = qobject_cast<DovTemplateBrowser*>(dialog);
      if (!browser || !browser->selectTemplate(1, "__generate__"))
        return 0;
      return 1;
    };
    DialogScript::push(answer);
    DialogScript::push("dialog", 0); // the generation wizard, cancelled
    QVERIFY(DovApp::showTemplateBrowser());
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 2);
    QCOMPARE(records.first().parentObjectName, QString("DovMainWindow"));
    QCOMPARE(records.first().title, QString("Create Workspace from Template"));
    const auto generations = controllerCalls("generateWorkspace");
    QCOMPARE(generations.size(), 1);
    QCOMPARE(generations.first().arguments.value(0).toString(), QString());
  }

  void browserSelectionAndOkButton()
  {
    DovTemplateBrowser::forgetLastSelection();
    DovTemplateBrowser browser(nullptr);
    // Without an earlier choice, the first entry of the recent templates is current at the start.
    QCOMPARE(browser.selectedTemplate().path, QString("__blank__workspace__"));
    QVERIFY(browser.chooseButton()->isEnabled());
    QVERIFY(browser.selectTemplate(1, "__generate__"));
    QVERIFY(browser.selectTemplate(1, "__blank__workspace__"));
    QCOMPARE(browser.selectedTemplate().path, QString("__blank__workspace__"));
    QVERIFY(!browser.selectTemplate(4, "nothing"));
  }

  void cancelledBrowserStillRequestsTheReload()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    Calls::clear();
    QSignalSpy reloads(QVEXTgNotifier::instance(), &QVEXTgNotifier::transformerReloadRequested);
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    answer.callback = [](QObject* dialog) -> QVariant {
      // The user reloads the exchange's templates, then cancels.
      auto* browser = qobject_cast<DovTemplateBrowser*>(dialog);
      for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
      if (browser) {
        QTest::mouseClick(browser->reloadButton()->label(), Qt::LeftButton);
        for (int i = 0; i < 5; ++i)
          QCoreApplication::processEvents();
        browser->selectTemplate(1, "__blank__workspace__");
      }
      return 0;
    };
    DialogScript::push(answer);
    QVERIFY(!DovApp::showTemplateBrowser());
    QCOMPARE(reloads.size(), 1);
    QVERIFY(Calls::entries("DocumentController").isEmpty());
  }

  // A missing file offers to forget it and opens nothing; a package is
  // installed whatever the case of its suffix; a cancelled save question
  // keeps the old document.
  void holderOpenFileRoutes()
  {
    QTemporaryDir dir;
    const QString missing = dir.filePath("gone.vxw");
    const QString package = dir.filePath("tools.VPKG");
    const QString workspace = dir.filePath("w.vxw");
    QVERIFY(QFile::copy(fixture("packages/pkg.geo.vpkg"), package));
    QVERIFY(QFile::copy(fixture("workspaces/sample.vxw"), workspace));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::addRecentFile(missing);
    Calls::clear();

    DialogScript::push("messagebox", QMessageBox::Yes);
    DovApp::superDocHolder()->openFile(missing, -1);
    QVERIFY(DialogScript::records().value(0).texts.value(0).contains("does not exist"));
    QCOMPARE(DovApp::recentFileManager()->indexOfRecentFile(missing), -1);

    DovSuperDoc* doc = DovApp::activeDocument();
    doc->operationStack->setModified(true);
    DialogScript::push("messagebox", QMessageBox::Cancel);
    DovApp::superDocHolder()->openFile(workspace, 7);
    QVERIFY(openedFiles().isEmpty());
    QVERIFY(doc->operationStack->isModified());

    for (int i = 0; i < 4; ++i)
      DialogScript::push("*", 0); // whatever the installation asks or reports
    DovApp::superDocHolder()->openFile(package, -1);
    QVERIFY(openedFiles().isEmpty());
  }

  // A damaged file, whichever road it comes by: one error box names the file
  // and gives the reader's text with the line of the file; the open
  // workspace keeps its unsaved edits and the very canvases it showed, and
  // the file its bytes.
  void damagedFileIsReportedAndChangesNothing_data()
  {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("road");
    const QList<QPair<const char*, OpenRoad>> roads{{"command line", CommandLine},
                                                    {"File > Open", FileOpen},
                                                    {"recent file", RecentFile},
                                                    {"drop", Drop}};
    for (const char* kind :
         {"empty", "truncated", "mis-encoded", "not XML", "binary", "beyond the limits", "control file"})
      for (const auto& [name, road] : roads)
        QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(name))))
            << QString(kind) << int(road);
  }
  void damagedFileIsReportedAndChangesNothing()
  {
    QFETCH(QString, kind);
    QFETCH(int, road);
    QTemporaryDir dir;
    const DamagedFile damaged = damagedFile(kind);
    const QString path = dir.filePath("damaged.vxw");
    QVERIFY(writeFile(path, damaged.bytes));

    DovApp app;
    QStringList before;
    QString openPath;
    QList<QWidget*> tabsBefore;
    int earlier = 0;
    if (road == CommandLine) {
      DialogScript::push("messagebox", QMessageBox::Ok);
      app.commandLineInfo().parse({"vexdovel", path});
      QVERIFY(app.init());
    } else {
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      openPath = openEditedWorkspace(dir);
      before = dumpLines();
      DovSuperDocView* view = DovApp::mainWindow()->tabWidget();
      for (int i = 0; i < view->count(); ++i)
        tabsBefore << view->widget(i);
      earlier = int(DialogScript::records().size());
      Calls::clear();
      DialogScript::push("messagebox", QMessageBox::No); // do not save the edits
      DialogScript::push("messagebox", QMessageBox::Ok); // the error box
      openBy(OpenRoad(road), path);
    }

    const auto records = DialogScript::records().mid(earlier);
    QList<platform::seams::DialogRecord> errors;
    for (const auto& record : records)
      if (record.extra.value("icon").toInt() == QMessageBox::Critical)
        errors << record;
    QCOMPARE(errors.size(), 1);
    QCOMPARE(records.last().texts, errors.first().texts);
    const QString reason = errors.first().texts.value(1);
    QVERIFY2(errors.first().texts.value(0).contains(QDir::toNativeSeparators(path)),
             qPrintable(errors.first().texts.value(0)));
    QVERIFY2(reason.contains(damaged.reason), qPrintable(reason));
    if (damaged.line)
      QVERIFY2(reason.endsWith(QString("(line %1)").arg(damaged.line)), qPrintable(reason));
    QCOMPARE(DialogScript::pendingAnswers(), 0);
    QCOMPARE(readAll(path), damaged.bytes);

    DovSuperDoc* doc = DovApp::activeDocument();
    if (road == CommandLine) {
      // The untitled workspace a plain start gives.
      QVERIFY(doc->filePath.isEmpty());
      QVERIFY(doc->mainDocument());
      QCOMPARE(doc->mainDocument()->objectCount(), 0);
      QVERIFY(!doc->operationStack->isModified());
      return;
    }
    QCOMPARE(dumpLines(), before);
    QCOMPARE(doc->filePath, openPath);
    QVERIFY(doc->operationStack->isModified());
    DovSuperDocView* view = DovApp::mainWindow()->tabWidget();
    QList<QWidget*> tabsAfter;
    for (int i = 0; i < view->count(); ++i)
      tabsAfter << view->widget(i);
    QCOMPARE(tabsAfter, tabsBefore);
  }

  // A file from a newer release asks first, whichever road it comes by: No
  // keeps the open workspace and reports nothing more, Yes opens the file.
  void newerReleaseAsksOnEveryRoad_data()
  {
    QTest::addColumn<int>("road");
    QTest::addColumn<bool>("accept");
    const QList<QPair<const char*, OpenRoad>> roads{{"command line", CommandLine},
                                                    {"File > Open", FileOpen},
                                                    {"recent file", RecentFile},
                                                    {"drop", Drop}};
    for (const auto& [name, road] : roads) {
      QTest::addRow("%s, no", name) << int(road) << false;
      QTest::addRow("%s, yes", name) << int(road) << true;
    }
  }
  void newerReleaseAsksOnEveryRoad()
  {
    QFETCH(int, road);
    QFETCH(bool, accept);
    QTemporaryDir dir;
    const QString newer = dir.filePath("newer.vxw");
    QByteArray bytes = readAll(fixture("workspaces/small.vxw"));
    bytes.replace("VEX_BUILD_NUM=\"24627\" TYPE", "VEX_BUILD_NUM=\"99001\" TYPE");
    QVERIFY(writeFile(newer, bytes));

    DovApp app;
    QStringList before;
    QString openPath;
    int earlier = 0;
    if (road == CommandLine) {
      DialogScript::push("messagebox", accept ? QMessageBox::Yes : QMessageBox::No);
      app.commandLineInfo().parse({"vexdovel", newer});
      QVERIFY(app.init());
    } else {
      app.commandLineInfo().parse({"vexdovel"});
      QVERIFY(app.init());
      openPath = dir.filePath("plan.vxw");
      QVERIFY(QFile::copy(fixture("workspaces/small.vxw"), openPath));
      DovApp::activeDocumentController()->openFile(openPath, -1);
      showWorkspace();
      before = dumpLines();
      earlier = int(messageTexts().size());
      Calls::clear();
      DialogScript::push("messagebox", accept ? QMessageBox::Yes : QMessageBox::No);
      openBy(OpenRoad(road), newer);
    }

    QCOMPARE(messageTexts().mid(earlier), QStringList{"Workspace may not be compatible!"});
    DovSuperDoc* doc = DovApp::activeDocument();
    if (accept) {
      QCOMPARE(doc->filePath, newer);
      QCOMPARE(doc->buildNumber, 99001);
    } else if (road == CommandLine) {
      QVERIFY(doc->filePath.isEmpty());
      QCOMPARE(doc->mainDocument()->objectCount(), 0);
    } else {
      QCOMPARE(doc->filePath, openPath);
      QCOMPARE(dumpLines(), before);
    }
  }

  // File > New closes the workspace (after the save question) and shows the
  // main document.
  // A section the read leaves out is named in the translation log, which
  // the open shows; a file read without a word keeps the log hidden.
  void skippedSectionsAreShownAfterTheOpen()
  {
    QTemporaryDir dir;
    const QByteArray good = readAll(fixture("workspaces/small.vxw"));
    QByteArray twice = good;
    const qsizetype end = twice.lastIndexOf("</WORKSPACE>");
    QVERIFY(end > 0);
    twice.insert(end, "<DOCUMENT TITLE=\"Copy\"/>\n<SUBDOCUMENTS/>\n<SUBDOCUMENTS/>\n");
    const QString skipping = dir.filePath("twice.vxw");
    const QString plain = dir.filePath("plain.vxw");
    QVERIFY(writeFile(skipping, twice));
    QVERIFY(writeFile(plain, good));

    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ads::CDockWidget* log = window->dockWindow(DovMainWindow::kDockTranslationLog);
    QVERIFY(log);
    window->logWidget()->message("left from before", 4);

    DialogScript::push("messagebox", true);
    openBy(FileOpen, skipping);
    QTRY_COMPARE(DovApp::activeDocument()->filePath, skipping);
    const QStringList expected{"A second DOCUMENT \"Copy\" section skipped: only the first one is read",
                               "A second SUBDOCUMENTS section skipped: only the first one is read"};
    // One box names what was left out.
    QList<platform::seams::DialogRecord> boxes;
    for (const auto& record : DialogScript::records())
      if (record.kind == "messagebox")
        boxes << record;
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().texts.value(0).startsWith("Parts of ") &&
                 boxes.first().texts.value(1).contains(expected.join('\n')),
             qPrintable(boxes.first().texts.join('|')));
    QTRY_VERIFY(window->logWidget()->lines().size() >= 2);
    QStringList lines = window->logWidget()->lines();
    for (const QString& warning : expected)
      QVERIFY2(lines.filter(warning).size() == 1, qPrintable(lines.join('\n')));
    QVERIFY(lines.filter("left from before").isEmpty());
    QTRY_VERIFY(!log->isClosed());
    QVERIFY2(window->dovStatusBar()->leftMessage().contains("2 warning"),
             qPrintable(window->dovStatusBar()->leftMessage()));

    openBy(FileOpen, plain);
    QTRY_COMPARE(DovApp::activeDocument()->filePath, plain);
    QTest::qWait(50);
    QVERIFY(window->logWidget()->lines().filter("skipped").isEmpty());
    QVERIFY(log->isClosed());
  }

  void reopenMainDocumentClosesAfterTheSaveQuestion()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    doc->operationStack->setModified(true);
    DialogScript::push("messagebox", QMessageBox::No);
    DovApp::reopenMainDocument();
    QCOMPARE(DialogScript::records().size(), 1);
    QVERIFY(DialogScript::records().first().texts.value(0).startsWith("Save changes to"));
    QVERIFY(!doc->operationStack->isModified());
  }
};

QTEST_MAIN(TestOpenFiles)
#include "test_openfiles.moc"
