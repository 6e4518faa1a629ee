// Opening dropped files, the file argument of the command line, templates
// and File > New, with the controller's requests followed through its records.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdocholder.h"
#include "dovtemplatebrowser.h"
#include "qvextgnotifier.h"

#include "dovplatform.h"
#include "seams/calls.h"
#include "seams/exchange.h"
#include "seams/seamstest.h"
#include "vex/brelk_rest_api/templateinfo.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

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

  // A file argument that is not a workspace becomes the source of a new one.
  void dataFileArgumentGeneratesAWorkspace_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("source");
    QTest::newRow("data file") << QStringList{"roads.csv"} << "roads.csv";
    QTest::newRow("forced package") << QStringList{"data.vpkg", "-FORCE_OPEN"} << "data.vpkg";
    QTest::newRow("pass-through") << QStringList{"-GUI_PASSTHRU", "@wizard"} << "@wizard";
  }
  void dataFileArgumentGeneratesAWorkspace()
  {
    QFETCH(QStringList, args);
    QFETCH(QString, source);
    DovApp app;
    app.commandLineInfo().parse(QStringList{"vexdovel"} + args);
    QVERIFY(app.init());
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
    QVERIFY(DovApp::showTemplateBrowser());
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records.first().parentObjectName, QString("DovMainWindow"));
    QCOMPARE(records.first().title, QString("Create Workspace from Template"));
    const auto generations = controllerCalls("generateWorkspace");
    QCOMPARE(generations.size(), 1);
    QCOMPARE(generations.first().arguments.value(0).toString(), QString());
  }

  void browserSelectionAndOkButton()
  {
    DovTemplateBrowser browser(nullptr);
    QVERIFY(browser.selectedTemplate().isEmpty());
    QCOMPARE(browser.selectedTemplate().type, 0);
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
      // Let the browser's exchange fetch finish before the user cancels.
      auto* browser = qobject_cast<DovTemplateBrowser*>(dialog);
      for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
      if (browser)
        browser->selectTemplate(1, "__blank__workspace__");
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

  // File > New closes the workspace (after the save question) and shows the
  // main document.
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
