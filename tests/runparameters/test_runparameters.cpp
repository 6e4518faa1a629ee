// The translation parameter prompt and its context, the incomplete
// transformers question, the command line of a run and batch deployment,
// through the running application on a small workspace with user
// parameters referenced by a reader, a writer and one transformer.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtranslationparametercontext.h"
#include "dovtranslationparameterprompt.h"
#include "dovtranswndmgr.h"
#include "qvexbatchdeploywizard.h"
#include "qvexext/qvexquerydialog.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "ui/param/model/defaultmanager.h"
#include "ui/param/model/form.h"
#include "ui/param/model/parameter.h"

#include "dovio.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/services.h"
#include "vexuicore/settingsmanager.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

using platform::seams::DialogAnswer;
using platform::seams::DialogRecord;
using platform::seams::DialogScript;

namespace {

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies the fixture into the folder and opens it in the session.
QString openFixture(const QTemporaryDir& dir)
{
  const QString path = dir.filePath("params.vxw");
  QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/tests/runparameters/data/params.vxw", path);
  QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // The roads file is named by the answer to "Features per Reader": three
  // roads in "roads-3.lnf", none for any other answer.
  QDir(dir.path()).mkpath("data");
  QFile roads(dir.filePath("data/roads-3.lnf"));
  if (roads.open(QIODevice::WriteOnly))
    roads.write("1 Main Street\n2 Harbour Road\n3 Mill Lane\n");
  roads.close();
  QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/examples/data/zones.csv",
              dir.filePath("data/zones.csv"));
  DovApp::activeDocumentController()->openFile(path, -1);
  return path;
}

GlobalParameterMgr* userParameters()
{
  return DovApp::activeDocument()->primaryDocument()->globalParameterMgr();
}

DovTransformerNode* transformer(DovDoc* doc, const QString& name)
{
  for (DovTransformerNode* node : doc->sortedTransformerNodes())
    if (node->name() == name)
      return node;
  return nullptr;
}

// The nodes of a partial run: the roads reader feature type, the
// AttributeManager and the Clipper (not the Logger, not the writer).
QList<DovObject*> partialRunNodes()
{
  DovMainDoc* main = DovApp::activeDocument()->mainDocument();
  return {main->recordNodeMgr()->findNode("LINEFILE_1", "roads"), transformer(main, "AttributeManager"),
          transformer(main, "Clipper")};
}

QList<DialogRecord> recordsOfKind(const QString& kind)
{
  QList<DialogRecord> found;
  for (const DialogRecord& r : DialogScript::records())
    if (r.kind == kind)
      found << r;
  return found;
}

// Every byte the settings folder holds (the remembered answers live there).
QByteArray settingsBytes()
{
  QByteArray all;
  QDirIterator it(platform::seams::Folders::settingsFolder(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    all += readAll(it.next());
  return all;
}

QVariantMap answers(std::initializer_list<std::pair<QString, QString>> values)
{
  QVariantMap map;
  for (const auto& [name, value] : values)
    map.insert(name, value);
  return map;
}

} // namespace

class TestRunParameters : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Names for the one form: the manager's own parameters keep theirs,
  // every other owner's get "MAC_<entries before>"; a repeat gets "".
  void contextNamesParameters()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openFixture(dir);
    DovMainDoc* main = DovApp::activeDocument()->mainDocument();
    DatasetMgr* roads = main->datasetMgr("LINEFILE_1");
    DatasetMgr* zones = main->datasetMgr("CSV_1");
    DovTranslationParameterContext context(userParameters());
    QCOMPARE(context.addTranslationParameter({roads, "SourceDataset_LINEFILE_1", {}, true}),
             QString("MAC_0"));
    QCOMPARE(context.addTranslationParameter({roads, "SourceDataset_LINEFILE_1", {}, true}), QString());
    QCOMPARE(context.addTranslationParameter({zones, "FEATURE_TYPES", {}, true}), QString("MAC_1"));
    QCOMPARE(context.addTranslationParameter({roads, "FEATURE_TYPES", {}, true}), QString("MAC_2"));
    QCOMPARE(context.addTranslationParameter({userParameters(), "SOURCE_DIR", {}, false}),
             QString("SOURCE_DIR"));
    QCOMPARE(context.addTranslationParameter({zones, "SourceDataset_CSV_1", {}, true}), QString("MAC_4"));
    QCOMPARE(int(context.entries().size()), 5);
    QVERIFY(!context.supportsLocalization("SOURCE_DIR"));
    QVERIFY(context.supportsLocalization("MAC_1"));
    QVERIFY(context.supportsLocalization("NO_SUCH_NAME"));
    QList<vxw::AttributeDef> out{vxw::AttributeDef{"kept", "vex_char(1)", {}, {}}};
    QVERIFY(context.getAttributeList("NO_SUCH_NAME", ui::param::def::Parameter(), out));
    QCOMPARE(out.size(), 1);
    QCOMPARE(context.getContextFlags(), 0xf0001);
    QVERIFY(context.getUserParameterForm());
  }

  // Which user parameters each kind of run asks for.
  void promptModes_data()
  {
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<bool>("partial");
    QTest::addColumn<QStringList>("asked");
    const QString save = "VEX_SAVE_TO_WORKSPACE";
    // Every parameter that is not hidden.
    QTest::newRow("whole run, prompt")
        << true << false << QStringList{"SOURCE_DIR",    "ROAD_FILTER", "ZONE_LIMIT", "DB_PASSWORD",
                                        "FEATURE_COUNT", "UNUSED_NOTE", save};
    // Only what lacks a value.
    QTest::newRow("whole run, no prompt")
        << false << false << QStringList{"ROAD_FILTER", "DB_PASSWORD", save};
    // The run's own parameters; outside it only what lacks a value
    // (ZONE_LIMIT belongs to the Logger and has one).
    QTest::newRow("partial run, prompt")
        << true << true << QStringList{"SOURCE_DIR", "ROAD_FILTER", "DB_PASSWORD", "FEATURE_COUNT", save};
    QTest::newRow("partial run, no prompt")
        << false << true << QStringList{"ROAD_FILTER", "DB_PASSWORD", save};
  }
  void promptModes()
  {
    QFETCH(bool, prompt);
    QFETCH(bool, partial);
    QFETCH(QStringList, asked);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openFixture(dir);
    DialogScript::push("query", 0); // cancelled
    DovSuperDocCompoundOperation* operation = reinterpret_cast<DovSuperDocCompoundOperation*>(1);
    QVERIFY(!DovApp::activeDocumentController()->collectRunParameterOwners(
        !prompt, partial ? partialRunNodes() : QList<DovObject*>(), operation));
    QVERIFY(!operation);
    const QList<DialogRecord> queries = recordsOfKind("query");
    QCOMPARE(queries.size(), 1);
    QCOMPARE(queries.first().title, QString("Translation Parameter Values"));
    QStringList editors = queries.first().extra.value("editors").toStringList();
    QCOMPARE(editors, asked);
    QVERIFY(!DovApp::activeDocument()->operationStack->isModified());
  }

  // Nothing left to ask: no dialog, the run goes on.
  void nothingToAskShowsNoDialog()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openFixture(dir);
    userParameters()->setParameterValue("ROAD_FILTER", "motorway", false);
    userParameters()->setParameterValue("DB_PASSWORD", "s3cret", false);
    DovSuperDocCompoundOperation* operation = nullptr;
    QVERIFY(DovApp::activeDocumentController()->collectRunParameterOwners(true, {}, operation));
    QVERIFY(!operation);
    QVERIFY(recordsOfKind("query").isEmpty());
  }

  // A reader parameter without its required value gets a group of its own
  // under a message; the answer edits the reader's parameter.
  void invalidReaderParameterIsAsked()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openFixture(dir);
    userParameters()->setParameterValue("ROAD_FILTER", "motorway", false);
    userParameters()->setParameterValue("DB_PASSWORD", "s3cret", false);
    DatasetMgr* zones = DovApp::activeDocument()->mainDocument()->datasetMgr("CSV_1");
    zones->setParameterValue("SourceDataset_CSV_1", "", false);
    QStringList rows;
    QString macro;
    DialogAnswer answer;
    answer.kind = "query";
    answer.callback = [&](QObject* dialog) -> QVariant {
      const auto* form = static_cast<QVEXQueryDialog*>(dialog)->form();
      for (const QString& name : form->parameterNames())
        if (const auto* p = form->parameterByName(name, true); p && !p->hidden())
          rows << (p->isGroup() ? "group:" + p->definition().prompt : name);
      macro = rows.filter("MAC_").value(0);
      return answers({{macro, "zones/other.csv"}, {"VEX_SAVE_TO_WORKSPACE", "Yes"}});
    };
    DialogScript::push(answer);
    DovSuperDocCompoundOperation* operation = nullptr;
    QVERIFY(DovApp::activeDocumentController()->collectRunParameterOwners(true, {}, operation));
    QVERIFY(!operation);
    QVERIFY2(macro.startsWith("MAC_"), qPrintable(rows.join(", ")));
    QVERIFY2(rows.contains("group:" + zones->displayName()), qPrintable(rows.join(", ")));
    QCOMPARE(zones->parameterValue("SourceDataset_CSV_1", 0), QString("zones/other.csv"));
  }

  // Number and table parameters name other parameters in their
  // definitions: in the prompt those references follow the form's names
  // (a reader's parameters are "MAC_<n>" there), a macro that holds a user
  // parameter reference becomes that reference, and a macro the form does
  // not hold gets its resolved value as a default.
  void numberParametersFollowTheFormNames()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = dir.filePath("params.vxw");
    QByteArray xml = readAll(QString(qgetenv("VEX_SOURCE_DIR")) + "/tests/runparameters/data/params.vxw");
    // The fixture with three more user parameters and two more reader
    // parameters, each number range naming another parameter; the reader
    // uses ROAD_LIMIT.
    const QByteArray extraUserParameters =
        "<GLOBAL_PARAMETER NAME=\"LIMIT_FLOOR\" KIND=\"0\" SCOPE=\"1\" "
        "GUI_LINE=\"GUI TEXT LIMIT_FLOOR Floor:\" VALUE=\"$(ZONE_LIMIT)\"/>\n"
        "<GLOBAL_PARAMETER NAME=\"LIMIT_CEILING\" KIND=\"0\" SCOPE=\"1\" "
        "GUI_LINE=\"GUI TEXT LIMIT_CEILING Ceiling:\" VALUE=\"$(FEATURE_COUNT)0\"/>\n"
        "<GLOBAL_PARAMETER NAME=\"ROAD_LIMIT\" KIND=\"0\" SCOPE=\"1\" "
        "GUI_LINE=\"GUI INTEGER ROAD_LIMIT $(LIMIT_FLOOR)%$(LIMIT_CEILING) Road Limit:\" VALUE=\"\"/>\n";
    const QByteArray extraReaderParameters =
        "<DATASET_PARM NAME=\"CSV_FIRST_ROW\" VALUE=\"\" GUI_LINE=\"GUI INTEGER CSV_FIRST_ROW 0%1000 First "
        "Row:\"/>\n"
        "<DATASET_PARM NAME=\"CSV_LAST_ROW\" VALUE=\"\" "
        "GUI_LINE=\"GUI INTEGER CSV_LAST_ROW $(CSV_FIRST_ROW)%1000 Last Row:\"/>\n"
        "<DATASET_PARM NAME=\"CSV_ROAD_LIMIT\" VALUE=\"$(ROAD_LIMIT)\"/>\n";
    xml.replace("</GLOBAL_PARAMETERS>", extraUserParameters + "</GLOBAL_PARAMETERS>");
    xml.replace("<DATASET_PARM NAME=\"FEATURE_TYPES\" VALUE=\"zones\"",
                extraReaderParameters + "<DATASET_PARM NAME=\"FEATURE_TYPES\" VALUE=\"zones\"");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(xml);
    file.close();
    DovApp::activeDocumentController()->openFile(path, -1);
    QVERIFY(DovApp::activeDocument()->mainDocument()->datasetMgr("CSV_1")->isInvalidValue("CSV_LAST_ROW"));

    QHash<QString, QString> configs; // prompt -> config of the number parameters shown
    QHash<QString, QString> names;   // prompt -> form name
    QHash<QString, QString> macros;
    DialogAnswer answer;
    answer.kind = "query";
    answer.callback = [&](QObject* dialog) -> QVariant {
      const auto* form = static_cast<QVEXQueryDialog*>(dialog)->form();
      for (const QString& name : form->parameterNames())
        if (const auto* p = form->parameterByName(name, true); p && p->definition().guiType) {
          configs.insert(p->definition().prompt, p->definition().guiType->getConfigToken());
          names.insert(p->definition().prompt, name);
        }
      macros = form->defaultMacroValues();
      return QVariant(0);
    };
    DialogScript::push(answer);
    DovSuperDocCompoundOperation* operation = nullptr;
    QVERIFY(!DovApp::activeDocumentController()->collectRunParameterOwners(true, {}, operation));
    QVERIFY(!configs.isEmpty());
    QCOMPARE(configs.value("Road Limit:"), QString("$(ZONE_LIMIT)%$(LIMIT_CEILING)"));
    QCOMPARE(macros.value("LIMIT_CEILING"), QString("100"));
    const QString firstRow = names.value("First Row:");
    QVERIFY2(firstRow.startsWith("MAC_"), qPrintable(firstRow));
    QCOMPARE(configs.value("Last Row:"), "$(" + firstRow + ")%1000");
    // The workspace keeps its own definitions.
    QCOMPARE(userParameters()->parameterDefinition("ROAD_LIMIT")->guiType->getConfigToken(),
             QString("$(LIMIT_FLOOR)%$(LIMIT_CEILING)"));
    QVERIFY(!DovApp::activeDocument()->operationStack->isModified());
  }

  // Answers kept for one run ("No"): an operation for the caller, the
  // document untouched, the answers remembered for the next prompt; with
  // "Yes" one undoable edit. Passwords are never remembered.
  void answersForOneRunOrSaved_data()
  {
    QTest::addColumn<QString>("save");
    QTest::newRow("kept for this run") << "No";
    QTest::newRow("saved in the workspace") << "Yes";
  }
  void answersForOneRunOrSaved()
  {
    QFETCH(QString, save);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openFixture(dir);
    DovSuperDoc* doc = DovApp::activeDocument();
    DocumentController* controller = DovApp::activeDocumentController();
    const int history = doc->operationStack->count();
    DialogScript::push("query", answers({{"ROAD_FILTER", "motorway"},
                                         {"DB_PASSWORD", "s3cret-pw"},
                                         {"VEX_SAVE_TO_WORKSPACE", save}}));
    DovSuperDocCompoundOperation* operation = nullptr;
    QVERIFY(controller->collectRunParameterOwners(true, {}, operation));
    std::unique_ptr<DovSuperDocCompoundOperation> owned(operation);
    QVERIFY(!settingsBytes().contains("s3cret-pw"));

    if (save == "No") {
      QVERIFY(owned);
      QCOMPARE(owned->operationCount(), 2);
      QVERIFY(!doc->operationStack->isModified());
      QCOMPARE(doc->operationStack->count(), history);
      QCOMPARE(userParameters()->parameterValue("ROAD_FILTER", 0), QString());
      // Applied only while the translation file is written: the engine
      // reads the answer as the resolved value.
      owned->redo();
      const QString translation = dir.filePath("dov-xlate-test");
      WorkspaceSaver saver(doc, translation, true, false, QString());
      QVERIFY(saver.saveAll(false, true));
      owned->undo();
      QVERIFY(readAll(translation).contains("RESOLVED_VALUE=\"motorway\""));
      QCOMPARE(userParameters()->parameterValue("ROAD_FILTER", 0), QString());
      QVERIFY(!doc->operationStack->isModified());
      QCOMPARE(doc->operationStack->count(), history);

      // The next prompt opens with the answers of this one, never the password.
      DialogScript::push("query", 0);
      QVERIFY(!controller->collectRunParameterOwners(true, {}, operation));
      const QVariantMap offered = recordsOfKind("query").last().extra.value("values").toMap();
      QCOMPARE(offered.value("ROAD_FILTER").toString(), QString("motorway"));
      QCOMPARE(offered.value("VEX_SAVE_TO_WORKSPACE").toString(), QString("No"));

      // File > Open of another workspace closes this one: its answers for
      // one run go with it and the next workspace's prompt starts afresh.
      const QString other = dir.filePath("other.vxw");
      QVERIFY(
          QFile::copy(QString(qgetenv("VEX_SOURCE_DIR")) + "/tests/runparameters/data/params.vxw", other));
      QFile(other).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
      DialogScript::push("openfile", other);
      QAction* open = nullptr;
      for (QAction* action : DovApp::mainWindow()->fileMenu()->actions())
        if (action->objectName() == "FileOpen")
          open = action;
      QVERIFY(open);
      DialogScript::push("messagebox", int(QMessageBox::No));
      open->trigger();
      QTRY_COMPARE(DovApp::activeDocument()->filePath, other);
      DialogScript::push("query", 0);
      QVERIFY(!DovApp::activeDocumentController()->collectRunParameterOwners(true, {}, operation));
      const QVariantMap afresh = recordsOfKind("query").last().extra.value("values").toMap();
      QCOMPARE(afresh.value("ROAD_FILTER").toString(), QString());
    } else {
      QVERIFY(!owned);
      QVERIFY(doc->operationStack->isModified());
      QCOMPARE(doc->operationStack->count(), history + 1);
      QCOMPARE(doc->operationStack->text(history), QString("Edit Translation Parameters"));
      QCOMPARE(userParameters()->parameterValue("ROAD_FILTER", 0), QString("motorway"));
      doc->operationStack->undoLast();
      QCOMPARE(userParameters()->parameterValue("ROAD_FILTER", 0), QString());
      QCOMPARE(userParameters()->parameterValue("DB_PASSWORD", 0), QString());
      // Remembered: the check box alone.
      DialogScript::push("query", 0);
      QVERIFY(!controller->collectRunParameterOwners(false, {}, operation));
      const QVariantMap offered = recordsOfKind("query").last().extra.value("values").toMap();
      QCOMPARE(offered.value("VEX_SAVE_TO_WORKSPACE").toString(), QString("Yes"));
      QCOMPARE(offered.value("ROAD_FILTER").toString(), QString());
    }
    QVERIFY(!settingsBytes().contains("s3cret-pw"));
  }

  // A run with the prompt: the answer reaches the engine (it names the roads
  // file the reader reads, of three roads); the document stays as it was unless
  // "save" was ticked.
  void runUsesTheAnswer_data()
  {
    QTest::addColumn<QString>("save");
    QTest::newRow("kept for this run") << "No";
    QTest::newRow("saved in the workspace") << "Yes";
  }
  void runUsesTheAnswer()
  {
    QFETCH(QString, save);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = openFixture(dir);
    const QByteArray before = readAll(path);
    DovSettingsMgr::setPromptBeforeRun(true);
    DovSuperDoc* doc = DovApp::activeDocument();
    DialogScript::push("query", answers({{"FEATURE_COUNT", "3"},
                                         {"ROAD_FILTER", "motorway"},
                                         {"DB_PASSWORD", "s3cret-pw"},
                                         {"VEX_SAVE_TO_WORKSPACE", save}}));
    DovApp::activeDocumentController()->runWorkspace({});
    QTRY_VERIFY_WITH_TIMEOUT(!DovApp::translationRunner()->isRunning(), 20000);
    auto* roads = dynamic_cast<DovFeatLink*>(doc->mainDocument()->linkWithID(7));
    QVERIFY(roads);
    QTRY_COMPARE(roads->countText(), QString("3"));
    QCOMPARE(doc->operationStack->isModified(), save == "Yes");
    QCOMPARE(userParameters()->parameterValue("FEATURE_COUNT", 0),
             save == "Yes" ? QString("3") : QString("10"));
    QCOMPARE(readAll(path), before);
    QVERIFY(!settingsBytes().contains("s3cret-pw"));
  }

  // The value answered in the prompt is the one the engine reads with: the
  // sample run over another folder reads that folder's roads.
  void runReadsTheAnsweredDataset()
  {
    QTemporaryDir dir;
    const QString source = QString(qgetenv("VEX_SOURCE_DIR"));
    const QString path = dir.filePath("sample.vxw");
    QVERIFY(QFile::copy(source + "/examples/sample.vxw", path));
    QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    for (const char* folder : {"data", "other"}) {
      QVERIFY(QDir(dir.path()).mkpath(folder));
      QVERIFY(QFile::copy(source + "/examples/data/zones.csv", dir.filePath(QString(folder) + "/zones.csv")));
    }
    QVERIFY(QFile::copy(source + "/examples/data/roads.lnf", dir.filePath("data/roads.lnf")));
    QFile other(dir.filePath("other/roads.lnf"));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("7 Quai d'Orsay\tLINESTRING (0 0, 10 10)\n8 Rue \"Haute\"\tLINESTRING (5 5, 6 6)\n");
    other.close();
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovApp::activeDocumentController()->openFile(path, -1);
    DovSettingsMgr::setPromptBeforeRun(true);
    DialogScript::push("query",
                       answers({{"SOURCE_DIR", dir.filePath("other")}, {"VEX_SAVE_TO_WORKSPACE", "No"}}));
    DovApp::activeDocumentController()->runWorkspace({});
    QTRY_VERIFY_WITH_TIMEOUT(!DovApp::translationRunner()->isRunning(), 20000);
    QVEXLogFileWidget* log = DovApp::mainWindow()->logWidget();
    QVERIFY(log);
    QTRY_VERIFY(!log->lines().filter("Translation was SUCCESSFUL").isEmpty());
    const QStringList read = log->lines().filter("Read ");
    QVERIFY2(
        !read.filter(QString("2 feature(s) of roads from %1").arg(dir.filePath("other/roads.lnf"))).isEmpty(),
        qPrintable(log->lines().join('\n')));
    QVERIFY(read.filter(dir.filePath("data/")).isEmpty());
    // Kept for this run only: the workspace keeps its own value.
    QCOMPARE(userParameters()->parameterValue("SOURCE_DIR", 0), QString("data"));
  }

  // A workspace that keeps no values under its defaults context (the run
  // asks only what lacks a value) starts its prompt from the saved
  // parameter defaults, for its own user parameters (never a password) and
  // once per context; a workspace whose prompt holds values of its own
  // keeps those.
  void savedDefaultsStartTheFirstPrompt_data()
  {
    QTest::addColumn<bool>("prompt");
    QTest::addColumn<QString>("offered");
    QTest::newRow("only what lacks a value") << false << "trunk";
    QTest::newRow("whole prompt with values") << true << "";
  }
  void savedDefaultsStartTheFirstPrompt()
  {
    QFETCH(bool, prompt);
    QFETCH(QString, offered);
    using ui::param::model::DefaultManager;
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = openFixture(dir);
    DovSettingsMgr::setPromptBeforeRun(prompt);
    DovSuperDoc* doc = DovApp::activeDocument();
    QString context;
    QStringList keys;
    DovTranslationParameterPrompt::defaultsContext(doc, context, keys);
    QCOMPARE(context, "VEX_SAVE_TO_WORKSPACE" + QFileInfo(path).absoluteFilePath());
    QVERIFY(keys.contains("ROAD_FILTER") && keys.contains("DB_PASSWORD"));
    DefaultManager saved(doc->primaryDocument()->title());
    saved.updateDefaultSetValues(DefaultManager::kVexDefaultSetId,
                                 {{"ROAD_FILTER", "trunk"}, {"NOT_A_PARAMETER", "x"}, {"DB_PASSWORD", "pw"}});

    auto offeredFilter = [&] {
      DialogScript::push("query", 0); // cancelled: nothing runs
      DovApp::activeDocumentController()->runWorkspace({});
      const QList<DialogRecord> queries = recordsOfKind("query");
      return queries.isEmpty() ? QString("(no prompt)")
                               : queries.last().extra.value("values").toMap().value("ROAD_FILTER").toString();
    };
    QCOMPARE(offeredFilter(), offered);
    QVERIFY(!DovApp::translationRunner()->isRunning());
    const QHash<QString, QString> kept = DefaultManager(context).getValuesForPrimaryDefaultSet();
    QCOMPARE(kept.value("ROAD_FILTER"), offered);
    QVERIFY(!kept.contains("NOT_A_PARAMETER"));
    QVERIFY(!kept.contains("DB_PASSWORD"));
    QVERIFY(!kept.contains("VEX_SAVE_TO_WORKSPACE"));
    QCOMPARE(userParameters()->parameterValue("ROAD_FILTER", 0), QString());
    QVERIFY(!doc->operationStack->isModified());

    // Copied once for this context: a later saved default does not come back.
    saved.updateDefaultSetValues(DefaultManager::kVexDefaultSetId, {{"ROAD_FILTER", "primary"}});
    QCOMPARE(offeredFilter(), QString());
  }

  // The command line names every user parameter, passwords masked.
  void commandLineMasksPasswords()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = openFixture(dir);
    userParameters()->setParameterValue("DB_PASSWORD", "s3cret-pw", false);
    userParameters()->setParameterValue("ROAD_FILTER", "motorway", false);
    DocumentController* controller = DovApp::activeDocumentController();
    const QStringList lines = controller->commandLineLines(path);
    QCOMPARE(lines.value(0), QString("Command line to run this workspace:"));
    QVERIFY2(!lines.join('\n').contains("s3cret-pw"), qPrintable(lines.join('\n')));
    QVERIFY(!lines.filter("DB_PASSWORD").isEmpty());
    QVERIFY(!lines.filter("ROAD_FILTER 'motorway'").isEmpty());
    QVERIFY(lines.value(1).contains(path));
    QCOMPARE(controller->workspaceCommandLine(path), lines);
  }

  // The question names each document with incomplete transformers once;
  // disabled ones do not count; only "Run" runs.
  void incompleteTransformers_data()
  {
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<bool>("disableLogger");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("documents");
    QTest::newRow("Run") << QVariant(int(QMessageBox::Yes)) << false << true << "Main, ZoneFilter";
    QTest::newRow("Cancel") << QVariant(int(QMessageBox::No)) << false << false << "Main, ZoneFilter";
    QTest::newRow("closed (Escape)") << QVariant(int(QMessageBox::Escape)) << false << false
                                     << "Main, ZoneFilter";
    QTest::newRow("closed (no button)")
        << QVariant(int(QMessageBox::NoButton)) << false << false << "Main, ZoneFilter";
    QTest::newRow("disabled Logger") << QVariant(int(QMessageBox::Yes)) << true << true << "ZoneFilter";
  }
  void incompleteTransformers()
  {
    QFETCH(QVariant, answer);
    QFETCH(bool, disableLogger);
    QFETCH(bool, runs);
    QFETCH(QString, documents);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openFixture(dir);
    DovSuperDoc* doc = DovApp::activeDocument();
    DovTransformerNode* logger = transformer(doc->mainDocument(), "Logger");
    DovTransformerNode* zoneTest = transformer(doc->subDocument("ZoneFilter"), "ZoneTest");
    DovTransformerNode* clipper = transformer(doc->mainDocument(), "Clipper");
    QVERIFY(logger && zoneTest && clipper);
    QCOMPARE(logger->nodeState(), int(DovTransformerNode::Complete));
    logger->setParameterValue("LOG_LEVEL", "", false);
    zoneTest->setParameterValue("TEST_CLAUSE", "", false);
    QCOMPARE(logger->nodeState(), int(DovTransformerNode::Incomplete));
    if (disableLogger)
      logger->setEnabled(false);
    DialogScript::push("messagebox", answer);
    QCOMPARE(DovApp::activeDocumentController()->confirmIncompleteTransformers(
                 {logger, clipper, zoneTest, logger}),
             runs);
    const QList<DialogRecord> boxes = recordsOfKind("messagebox");
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes.first().title, QString("Incomplete Transformers"));
    QVERIFY2(boxes.first().texts.value(1).startsWith("The transformers are in: " + documents + ".\n\n"),
             qPrintable(boxes.first().texts.value(1)));
    // Complete transformers alone ask nothing.
    QVERIFY(DovApp::activeDocumentController()->confirmIncompleteTransformers({clipper}));
  }

  // Escape on the real box does not run, and the prompt stops there.
  void escapeOnTheIncompleteBoxDoesNotRun()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openFixture(dir);
    DovTransformerNode* logger = transformer(DovApp::activeDocument()->mainDocument(), "Logger");
    logger->setParameterValue("LOG_LEVEL", "", false);
    DialogScript::setMode(DialogScript::Interactive);
    bool sawBox = false;
    std::function<void()> pressEscape = [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        sawBox = box->informativeText().contains("Main");
        QTest::keyClick(box, Qt::Key_Escape);
        return;
      }
      QTimer::singleShot(20, pressEscape);
    };
    QTimer::singleShot(0, pressEscape);
    DovSuperDocCompoundOperation* operation = nullptr;
    const bool goesOn = DovApp::activeDocumentController()->collectRunParameterOwners(false, {}, operation);
    DialogScript::setMode(DialogScript::Scripted);
    QVERIFY(sawBox);
    QVERIFY(!goesOn);
    QVERIFY(!operation);
    QVERIFY(!QApplication::overrideCursor());
  }

  // Batch deploy: the workspace is saved with the prompt's answers for this
  // deployment, which the open document no longer holds when the wizard is
  // shown; the worker gets the execute file (and the runner's log pair), and
  // the execute file goes when the run ends. No copy of the workspace stays.
  void batchDeploySavesTheAnswersAndRunsTheExecuteFile()
  {
    QTemporaryDir dir;
    const QString record = dir.filePath("engine-record.jsonl");
    qputenv("VEX_STANDIN_ENGINE_RECORD", record.toLocal8Bit());
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = openFixture(dir);
    DovSuperDoc* doc = DovApp::activeDocument();
    DocumentController* controller = DovApp::activeDocumentController();
    // The password is required: OK takes no answer without it.
    DialogScript::push("query", answers({{"ROAD_FILTER", "motorway"},
                                         {"DB_PASSWORD", "deploy-pw"},
                                         {"VEX_SAVE_TO_WORKSPACE", "No"}}));
    QList<QStringList> lists;
    QString wizardWorkspace;
    QString documentFilterWhenShown;
    QString engineCommand;
    const QString executeFile = dir.filePath("deploy.txt");
    DialogAnswer wizardAnswer;
    wizardAnswer.kind = "dialog";
    wizardAnswer.callback = [&](QObject* dialog) -> QVariant {
      auto* wizard = qobject_cast<QVEXBatchDeployWizard*>(dialog);
      if (!wizard)
        return 0;
      lists = wizard->lists();
      wizardWorkspace = wizard->workspacePath();
      documentFilterWhenShown = userParameters()->parameterValue("ROAD_FILTER", 0);
      engineCommand = wizard->engineCommand();
      // Two runs over two road files.
      wizard->setDatasetsOfRow(0, {"data/a.lnf", "data/b.lnf"});
      return executeFile;
    };
    DialogScript::push(wizardAnswer);
    controller->batchDeploy();

    QCOMPARE(lists.size(), 10);
    QCOMPARE(lists.at(2), (QStringList{"LINEFILE_1", "CSV_1"}));
    QCOMPARE(lists.at(3), (QStringList{"SourceDataset_LINEFILE_1", "SourceDataset_CSV_1"}));
    QCOMPARE(lists.at(4), (QStringList{"data/roads-10.lnf", "data/zones.csv"}));
    QCOMPARE(lists.at(7), QStringList{"PACKSTORE_1"});
    QCOMPARE(lists.at(9), QStringList{"output/clipped.pks"});
    QVERIFY(engineCommand.contains("vex"));
    // The saved file holds the answers; the open document its own values,
    // already when the wizard is shown.
    QCOMPARE(wizardWorkspace, path);
    QVERIFY(readAll(path).contains("motorway"));
    // The password answer is saved as every stored password is: sealed,
    // never as typed.
    QVERIFY(!readAll(path).contains("deploy-pw"));
    const QRegularExpressionMatch sealed = QRegularExpression("NAME=\"DB_PASSWORD\"[^>]* VALUE=\"([^\"]*)\"")
                                               .match(QString::fromUtf8(readAll(path)));
    QVERIFY(sealed.hasMatch());
    QVERIFY2(sealed.captured(1).startsWith("vexsealed:"), qPrintable(sealed.captured(1)));
    QCOMPARE(ui::core::rsaDecrypt(sealed.captured(1)), QString("deploy-pw"));
    QCOMPARE(documentFilterWhenShown, QString());
    QCOMPARE(userParameters()->parameterValue("ROAD_FILTER", 0), QString());
    const QStringList beside = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    const QByteArray execute = readAll(executeFile);
    QCOMPARE(execute.count("--SourceDataset_LINEFILE_1"), 2);
    QVERIFY(execute.contains("\"data/b.lnf\""));
    QCOMPARE(doc->workerRunFile, executeFile);

    // The worker gets the execute file and nothing else.
    QTRY_VERIFY_WITH_TIMEOUT(readAll(record).contains("\"exit\""), 20000);
    const QJsonObject run = QJsonDocument::fromJson(readAll(record).trimmed().split('\n').last()).object();
    QCOMPARE(run.value("program").toString(), QString("vexworker"));
    // The controller hands over the execute file alone; the runner adds
    // its log pair for a worker run.
    QCOMPARE(run.value("arguments").toArray().toVariantList(),
             (QVariantList{executeFile, QString("LOG_TIMINGS"), QString("Yes")}));
    QTRY_VERIFY_WITH_TIMEOUT(!DovApp::translationRunner()->isRunning(), 20000);
    // The execute file was for this run; the log said where it was and what
    // it ran, and nothing else was left beside the workspace.
    QTRY_VERIFY(!QFile::exists(executeFile));
    QVERIFY(DovApp::mainWindow()->logWidget()->lines().join("\n").contains(
        "Batch deployment: the execute file " + QDir::toNativeSeparators(executeFile)));
    // (The stand-in engine's own record and its lock are the test's.)
    const auto ours = [](QStringList names) {
      names.removeAll("engine-record.jsonl");
      names.removeAll("engine-record.jsonl.lock");
      return names.join(",");
    };
    QStringList expected = beside;
    expected.removeAll("deploy.txt");
    QCOMPARE(ours(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden)), ours(expected));
    qunsetenv("VEX_STANDIN_ENGINE_RECORD");
  }

  // The wizard as a user drives it: datasets typed into the table, the
  // execute file named, Create pressed. A line end or quote in a dataset
  // cannot start another command; an unwritable execute file keeps the
  // wizard open with a message.
  void wizardWritesOneLinePerRun()
  {
    QTemporaryDir dir;
    QVEXBatchDeployWizard wizard({"roads [LINEFILE]"}, {"LINEFILE"}, {"LINEFILE_1"},
                                 {"SourceDataset_LINEFILE_1"}, {"a.lnf"}, {"out [CSV]"}, {"CSV"}, {"CSV_1"},
                                 {"DestDataset_CSV_1"}, {"out.csv"}, dir.filePath("w.vxw"),
                                 "\"/opt/vex/vex\"");
    wizard.show();
    QCOMPARE(wizard.rowCount(), 2);
    wizard.setDatasetsOfRow(0, {"a.lnf", "b\"\n--LOG_FILE evil.lnf"});
    auto* file = wizard.findChild<QLineEdit*>("executeFile");
    auto* buttons = wizard.findChild<QDialogButtonBox*>("buttons");
    QVERIFY(file && buttons);
    file->clear();
    QTest::keyClicks(file, dir.filePath("missing/folder/run.txt"));
    DialogScript::push("messagebox", int(QMessageBox::Ok));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(wizard.isVisible());
    QVERIFY(wizard.getExecuteFileName().isEmpty());
    QCOMPARE(recordsOfKind("messagebox").size(), 1);

    file->clear();
    QTest::keyClicks(file, dir.filePath("run.txt"));
    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    QVERIFY(!wizard.isVisible());
    QCOMPARE(wizard.result(), int(QDialog::Accepted));
    QCOMPARE(wizard.getExecuteFileName(), dir.filePath("run.txt"));
    const QStringList lines =
        QString::fromUtf8(readAll(dir.filePath("run.txt"))).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3); // a heading and two runs
    QVERIFY(lines.at(1).startsWith("\"/opt/vex/vex\" \"" + dir.filePath("w.vxw") + "\""));
    QVERIFY(lines.at(1).contains("--SourceDataset_LINEFILE_1 \"a.lnf\" --DestDataset_CSV_1 \"out.csv\""));
    QVERIFY(lines.at(2).contains("\"b\\\"\\n--LOG_FILE evil.lnf\""));
    QCOMPARE(QFile::permissions(dir.filePath("run.txt")) & (QFile::ReadOther | QFile::ReadGroup),
             QFile::Permissions());
  }

  // A cancelled wizard starts nothing and leaves nothing new beside the
  // workspace.
  void cancelledWizardStartsNothing()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = openFixture(dir);
    // The password is required: OK takes no answer without it.
    DialogScript::push("query", answers({{"ROAD_FILTER", "motorway"},
                                         {"DB_PASSWORD", "deploy-pw"},
                                         {"VEX_SAVE_TO_WORKSPACE", "No"}}));
    QString shown;
    DialogAnswer cancel;
    cancel.kind = "dialog";
    cancel.callback = [&](QObject* dialog) -> QVariant {
      shown = qobject_cast<QVEXBatchDeployWizard*>(dialog)->workspacePath();
      return 0;
    };
    DialogScript::push(cancel);
    const QStringList beside = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    DovApp::activeDocumentController()->batchDeploy();
    QCOMPARE(shown, path);
    QVERIFY(!DovApp::translationRunner()->isRunning());
    QVERIFY(DovApp::activeDocument()->workerRunFile.isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), beside);
  }
};

QTEST_MAIN(TestRunParameters)
#include "test_runparameters.moc"
