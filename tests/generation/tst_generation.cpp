// Workspace generation through the worker: the session's generation file,
// the directives read from it, a data file opened as a generated workspace,
// damaged generated workspaces, the conversion into a custom format and the
// export that starts it.

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovcanvasscenecontroller.h"
#include "dovgenerateworkspacedialog.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "enginetesthelpers.h"

#include "dovdumpcompare.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovparameters.h"
#include "dovsuperdoc.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexstring.h"
#include "seams/folders.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "vexobj/isession.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"
#include "vexuicore/text.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using platform::seams::DialogScript;
using platform::seams::Folders;
using platform::seams::Launcher;

namespace {

// The relative path is appended as it is, without a separator, so VEX_STANDIN_FIXTURES has to end
// in one: with "/data/" the call fixture("workspaces/small.vxw") gives
// "/data/workspaces/small.vxw". If the variable is not set, qgetenv gives an empty array and the
// path is taken from the working directory.
QString fixture(const QString& relative) { return QString(qgetenv("VEX_STANDIN_FIXTURES")) + relative; }

// WriteOnly truncates a file that is already there, and the folder has to exist. The result is
// true only if write() took every byte. The QFile closes when the function returns, so a worker
// started afterwards reads the whole content.
bool writeFile(const QString& path, const QByteArray& content)
{
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly))
    return false;
  return f.write(content) == content.size();
}

// A file that cannot be opened gives the same empty array as an empty file. Compare the result
// with content known not to be empty, or search it for a text; an empty result alone does not tell
// the two cases apart.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Collects the first text of each recorded message box in the order of the records. Other kinds,
// such as "query" and "dialog", are passed over, so a test can answer those and still require this
// list to be empty. value(0) gives an empty string for a record without texts.
QStringList messageTexts()
{
  QStringList texts;
  for (const auto& record : DialogScript::records())
    if (record.kind == "messagebox")
      texts << record.texts.value(0);
  return texts;
}

// Only entries with exactly level 7 count; the same text logged at another level is not found.
// Earlier entries match too, so clear the log just before the call under test, as
// generationFileParsing does.
bool loggedError(const QString& part)
{
  for (const auto& entry : QVEXLogManager::instance()->entries())
    if (entry.level == 7 && entry.text.contains(part))
      return true;
  return false;
}

// A copy of a fixture workspace, opened in the program.
QString openCopy(const QTemporaryDir& dir, const QString& fixtureName, const QString& name = "plan.vxw")
{
  const QString target = dir.filePath(name);
  // QFile::copy does not overwrite, so a second copy into the same folder needs another name.
  QFile::copy(fixture("workspaces/" + fixtureName), target);
  // QFile::copy takes the permissions of the source along. A read-only fixture would otherwise
  // give a copy that the tests cannot save.
  QFile(target).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
  // The active document controller opens the file, so a DovApp has to be initialised before this
  // helper is called.
  DovApp::activeDocumentController()->openFile(target, -1);
  return target;
}

// A model dump without its history entries (an undone step stays there
// for redo) and without the view's scroll position (the canvas shows what
// an edit added; undo does not scroll back).
QString withoutHistory(const QString& dump)
{
  QStringList lines = dump.split('\n');
  // remove_if only moves the lines to keep to the front; erase then cuts off the rest. A line goes
  // only if "entry " stands at its very start, so an indented one stays in the dump.
  lines.erase(
      std::remove_if(lines.begin(), lines.end(), [](const QString& l) { return l.startsWith("entry "); }),
      lines.end());
  // Matches the blank, the name and everything up to the next white space: "a view=10,20 b"
  // becomes "a b". The other values on the line are still compared. Being static, the expression
  // is built once and reused by later calls.
  static const QRegularExpression viewPosition(QStringLiteral(" view=\\S*"));
  return lines.join('\n').replace(viewPosition, QString());
}

QMenu* fileMenu(DovMainWindow* window) { return window->fileMenu(); }

} // namespace

// Each test builds its own DovApp, starts a generation through the controller, the runner, the
// menu or the command line, and then compares the document with the state it noted before. What
// the worker was asked to do is read back from the record file that init() names. Dialogs are
// answered from a queue, so an answer has to be pushed before the call that raises the dialog, and
// messageTexts() shows afterwards which messages came up. Runs end asynchronously in several
// tests, which is why those wait for a signal or poll a condition.
class TestGeneration : public QObject
{
  Q_OBJECT
private:
  // Path of the JSON lines file with the engine runs. init() sets it and passes it on through the
  // environment; the tests read it with readEngineRecord.
  QString m_record;

private slots:
  // QtTest calls this before each test function and again before each data row, so no row sees the
  // settings of the one before.
  void init()
  {
    VEX_SEAMS_INIT();
    DovSettingsMgr::setHideTour(true);
    ui::core::SettingsManager::instance()->testEnvironment = false;
    m_record = Folders::tempFolder() + "/engine-record.jsonl";
    // Set in this process so that child processes inherit it, whether a test starts the worker
    // with its own QProcess or the program starts it.
    qputenv("VEX_STANDIN_ENGINE_RECORD", m_record.toLocal8Bit());
    // A value left in the environment from outside would otherwise reach the worker and make the
    // runs differ from machine to machine.
    qunsetenv("VEX_STANDIN_ENGINE_SCRIPT");
  }
  // Runs after a failed row as well, because a failing QVERIFY or QCOMPARE merely returns from the
  // test function. The variable therefore does not carry over into the next test.
  void cleanup()
  {
    qunsetenv("VEX_STANDIN_ENGINE_RECORD");
    VEX_SEAMS_CHECK();
  }

  // The directives a generation file gives, and whether it is rewritten; a
  // file without the command and its four values gives none and stays.
  void generationFileParsing_data()
  {
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("reader");
    QTest::addColumn<QStringList>("writer");
    QTest::addColumn<bool>("newProperties");
    QTest::addColumn<QByteArray>("rewritten"); // empty: unchanged
    QTest::addColumn<bool>("choice");          // the feature type choice flag after
    QTest::addColumn<bool>("problem");

    // Each row with a complete command expects this pair at the end of the reader's directives,
    // even when the file names no reader option. The writer's directives never get it.
    const QStringList geometry{"VEX_GEOMETRY_HANDLING", "Enhanced"};
    // The prefix chooses the side and is cut off: "--SourceDATASET x" gives DATASET, x for the
    // reader and "--DestDATASET y" gives DATASET, y for the writer. Nothing in the file needs to
    // change, so it stays byte for byte.
    QTest::newRow("good") << QByteArray("generate SRC DST a b --SourceDATASET x --DestDATASET y")
                          << (QStringList{"DATASET", "x"} + geometry) << QStringList{"DATASET", "y"} << false
                          << QByteArray() << true << false;
    // Taking vex_geometry out of "vex_geometry,name" leaves "name", sets newDatasetProperties and
    // causes the rewrite. The new text starts with an encoding line, loses the word before the
    // command and keeps the quotes where a value has a blank or is empty. SourceEMPTY stays in the
    // file but gives no directive.
    QTest::newRow("geometry dropped from the exposed attributes")
        << QByteArray("lead generate SRC NULL \"my data.csv\" out.vxw --SourceSRC_EXPOSE_FORMAT_ATTRS "
                      "\"vex_geometry,name\" --SourceEMPTY \"\"")
        << (QStringList{"SRC_EXPOSE_FORMAT_ATTRS", "name"} + geometry) << QStringList() << true
        << QByteArray("#! encoding=\"utf-8\"\ngenerate SRC NULL \"my data.csv\" out.vxw "
                      "--SourceSRC_EXPOSE_FORMAT_ATTRS name --SourceEMPTY \"\"")
        << true << false;
    // The same option with no geometry in its list: the file is left alone and
    // newDatasetProperties stays false. The rewrite thus depends on a name being removed, not on
    // the option being there.
    QTest::newRow("exposed attributes without geometry")
        << QByteArray("generate SRC DST a b --SourceSRC_EXPOSE_FORMAT_ATTRS name")
        << (QStringList{"SRC_EXPOSE_FORMAT_ATTRS", "name"} + geometry) << QStringList() << false
        << QByteArray() << true << false;
    // DB_PASSWORD and PassWord are both left out, so the match ignores case and also finds the
    // word inside a longer name. METAFILE has no prefix and still goes to the reader. "+ID roads"
    // gives no directive, and this is the one row that ends with the feature type choice off.
    QTest::newRow("passwords stay out")
        << QByteArray("generate SRC DST a b --SourceDB_PASSWORD s1 --DestPassWord s2 METAFILE m +ID roads")
        << (QStringList{"METAFILE", "m"} + geometry) << QStringList() << false << QByteArray() << false
        << false;
    // A name at the end with nothing after it is dropped silently: only the geometry pair remains
    // and no error is logged.
    QTest::newRow("a last name without value")
        << QByteArray("generate SRC DST a b --SourceDATASET") << geometry << QStringList() << false
        << QByteArray() << true << false;
    // GENERATES begins with the command but is another word, so the command must match as a whole.
    // The choice flag keeps its preset value, as nothing is adopted from such a file.
    QTest::newRow("no generate") << QByteArray("GENERATES SRC DST a b --SourceDATASET x") << QStringList()
                                 << QStringList() << false << QByteArray() << true << true;
    // The command is found, but only SRC, DST and a follow it where four values are needed. That
    // is reported with the same error as a missing command.
    QTest::newRow("three values") << QByteArray("junk generate SRC DST a") << QStringList() << QStringList()
                                  << false << QByteArray() << true << true;
  }
  void generationFileParsing()
  {
    QFETCH(QByteArray, content);
    QFETCH(QStringList, reader);
    QFETCH(QStringList, writer);
    QFETCH(bool, newProperties);
    QFETCH(QByteArray, rewritten);
    QFETCH(bool, choice);
    QFETCH(bool, problem);
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    // Both values are set to something the call has to deal with. The flag starts as true so that
    // the "+ID" row can show it being cleared, and "stale" must be gone even in the rows that
    // expect no writer directives.
    doc->primaryDocument()->featureTypeChoice = true;
    doc->writerGenDirectives = "stale";
    const QString path = Folders::tempFolder() + "/generation.txt";
    QVERIFY(writeFile(path, content));
    // Starting the program may log entries of its own. Clearing here leaves only what the next
    // call logs for the check at the end.
    QVEXLogManager::instance()->clearEntries();

    DovApp::activeDocumentController()->adoptGenerationParameterFile(path);

    // The directives are kept as one encoded, comma-separated text in which names and values
    // alternate. Decoding before the comparison keeps the test independent of how a value is
    // escaped.
    QCOMPARE(ui::core::vexParsableTextDecodedSplit(doc->readerGenDirectives, ","), reader);
    QCOMPARE(ui::core::vexParsableTextDecodedSplit(doc->writerGenDirectives, ","), writer);
    QCOMPARE(doc->newDatasetProperties, newProperties);
    QCOMPARE(readAll(path), rewritten.isEmpty() ? content : rewritten);
    QCOMPARE(doc->primaryDocument()->featureTypeChoice, choice);
    // Compared in both directions: the rows with a usable command also require that this error is
    // not logged.
    QCOMPARE(loggedError("does not hold the \"generate\" command"), problem);
  }

  // The session's generation file and the worker read a data file's path
  // the same way, whatever it holds.
  void sessionFileReachesTheWorker()
  {
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QTemporaryDir dir;
    const QString data = dir.filePath("say \"hi\", #1 \\ n.csv");
    QVERIFY(writeFile(data, "id,name\n1,a\n"));
    // Both strings go in holding the data path and come out changed: second then names the
    // parameter file and first the workspace to be generated. The data path has to be kept
    // separately for the later comparisons.
    QVEXString first(data);
    QVEXString second(data);
    QVERIFY(DovApp::session()->generate(second, first));
    const QString parameterFile = second.toQString();
    const QString workspace = first.toQString();
    QVERIFY(workspace.endsWith(".vxw"));
    // The session only chooses the name of the workspace; the file comes into being when the
    // worker runs.
    QVERIFY(!QFile::exists(workspace));
    // Masking with the two read flags leaves nothing if neither group nor others may read the
    // file. A generation file can carry passwords, as the parsing rows show.
    QCOMPARE(QFile(parameterFile).permissions() & (QFile::ReadGroup | QFile::ReadOther),
             QFile::Permissions());
    QStringList tokens;
    QVERIFY(ui::core::tokenizeFile(parameterFile, tokens));
    // The first two tokens stand before the command and are skipped. The data path must come back
    // exactly as it went in, with its quotes and backslash, although the file holds it in escaped
    // form.
    QCOMPARE(tokens.mid(2), (QStringList{"generate", "CSV", "NULL", data, workspace}));

    QProcess worker;
    worker.start(Folders::installFolder() + "vexworker", {"PARAMETER_FILE", parameterFile});
    // waitForFinished also returns false when the process could not be started, so this covers a
    // missing worker as well as one that hangs for 30 seconds.
    QVERIFY(worker.waitForFinished(30000));
    QCOMPARE(worker.exitCode(), 0);
    // value(0) gives an empty object if nothing was recorded. The comparisons below then fail with
    // a readable difference instead of an index error.
    const QJsonObject generate = enginetest::readEngineRecord(m_record).value(0).value("generate").toObject();
    QCOMPARE(generate.value("sourceFormat").toString(), QString("CSV"));
    QCOMPARE(generate.value("dataset").toString(), data);
    QCOMPARE(generate.value("outputWorkspace").toString(), workspace);
    QVERIFY(QFileInfo(workspace).size() > 0);
    // The session picked both paths, not the test, so they are removed here rather than left to
    // the temporary folder.
    QFile::remove(parameterFile);
    QFile::remove(workspace);
  }

  // A workspace the worker generates for a ';' export carries the
  // separator as one of the reader's parameters, with its settings box
  // line: the authoring program shows it with the reader and saves it.
  void generatedReaderSettingIsTheReadersParameter()
  {
    QTemporaryDir dir;
    const QString data = dir.filePath("zones.csv");
    QVERIFY(writeFile(data, "ZONE;code;area\nNord; oben;0123;2.02\n"));
    const QString generated = dir.filePath("generated.vxw");
    const QString request = dir.filePath("generate.txt");
    // Both paths are put in quotes because a temporary folder may contain blanks. The separator
    // option has no Source prefix here, unlike the options in the parsing rows.
    QVERIFY(writeFile(request, "GENERATE CSV NULL \"" + data.toUtf8() + "\" \"" + generated.toUtf8() +
                                   "\" --CSV_SEPARATOR SEMICOLON LOG_STANDARDOUT YES"));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    QProcess worker;
    worker.start(Folders::installFolder() + "vexworker", {"PARAMETER_FILE", request});
    QVERIFY(worker.waitForFinished(30000));
    QCOMPARE(worker.exitCode(), 0);
    DovApp::activeDocumentController()->openFile(generated, -1);
    DovMainDoc* main = DovApp::activeDocument()->mainDocument();
    QVERIFY(main && !main->readers().isEmpty());
    const QString keyword = main->readers().first();
    // The parameter name ends with the reader's keyword, which keeps the settings of several
    // readers apart: a reader CSV_1 would have CSV_SEPARATOR_CSV_1.
    const QString name = "CSV_SEPARATOR_" + keyword;
    // Each choice is a pair of shown text and stored value, with the pairs divided by "%". For
    // "Semicolon,SEMICOLON" the parameter must therefore hold SEMICOLON.
    const QString line = "GUI LOOKUP_CHOICE " + name + " Comma,COMMA%Semicolon,SEMICOLON%Tab,TAB Separator:";
    // Looks the parameter up anew on each call. If it is absent, the default record with its empty
    // value makes the comparisons fail.
    const auto separator = [&]() -> DatasetParameterRecord {
      for (const DatasetParameterRecord& p : main->datasetMgr(keyword)->parameters)
        if (p.name == name)
          return p;
      return {};
    };
    QCOMPARE(separator().value, QString("SEMICOLON"));
    QCOMPARE(separator().guiLine, line);
    // The setting has to be listed with the format parameters and must not be among the hard-coded
    // ones; having the right value alone would not show on which side it ended up.
    QVERIFY(main->datasetMgr(keyword)->getFormatParameters().contains(name));
    QVERIFY(!main->datasetMgr(keyword)->getHardCodedParameters().contains(name));

    const QString saved = dir.filePath("saved.vxw");
    // The saved text is searched directly instead of being loaded again, so a loader that fills in
    // defaults cannot hide a missing value or line. QVERIFY2 prints the whole file on failure.
    QVERIFY(DovApp::activeDocumentController()->saveContentTo(saved));
    const QByteArray text = readAll(saved);
    QVERIFY2(text.contains(QString("NAME=\"%1\" VALUE=\"SEMICOLON\"").arg(name).toUtf8()), text.constData());
    QVERIFY2(text.contains(line.toUtf8()), text.constData());
    QVERIFY(messageTexts().isEmpty());
  }

  // A data file on the command line opens as an untitled, modified
  // workspace that the worker generated, its reader in a sticky bookmark;
  // the run's files are gone.
  void dataFileArgumentOpensGeneratedWorkspace()
  {
    QTemporaryDir dir;
    const QString data = dir.filePath("parcels.csv");
    QVERIFY(writeFile(data, "id,name\n1,a\n"));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel", data});
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    // init() may return before the worker is done, so the condition is polled while events are
    // handled. The main document is tested for null first, and its pointer is fetched only once
    // the readers are there.
    QTRY_VERIFY_WITH_TIMEOUT(doc->mainDocument() && !doc->mainDocument()->readers().isEmpty(), 30000);
    DovMainDoc* main = doc->mainDocument();

    QVERIFY(doc->filePath.isEmpty());
    // Modified although the stack holds no steps: the state does not follow from the number of
    // entries. There is nothing to undo, yet the user is still dealing with unsaved work.
    QVERIFY(doc->operationStack->isModified());
    QCOMPARE(doc->operationStack->count(), 0);
    const QString reader = main->readers().first();
    QCOMPARE(main->keywordFormat(reader), QString("CSV"));
    QVERIFY(main->readerGenDirectives(reader).contains("VEX_GEOMETRY_HANDLING"));
    const QList<DovRecordNode*> featureTypes = main->recordNodeMgr()->getList(true);
    QCOMPARE(featureTypes.size(), 1);
    DovBookmarkNode* bookmark = nullptr;
    // The loop keeps the last bookmark it finds; the checks below need just one, which must hold
    // the reader's feature type.
    for (DovNode* node : main->getNodes())
      if (auto* b = dynamic_cast<DovBookmarkNode*>(node))
        bookmark = b;
    QVERIFY(bookmark);
    QVERIFY(bookmark->sticky());
    QCOMPARE(bookmark->name(), QString("Reader Feature Types"));
    QVERIFY(bookmark->contents().contains(featureTypes.first()->id()));

    const QList<QJsonObject> runs = enginetest::readEngineRecord(m_record);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().value("program").toString(), QString("vexworker"));
    // argv starts with the program itself, so PARAMETER_FILE is at 1 and the path of the file at
    // 2. The other tests read the path from the same place.
    const QJsonArray argv = runs.first().value("argv").toArray();
    QCOMPARE(argv.at(1).toString(), QString("PARAMETER_FILE"));
    const QString parameterFile = argv.at(2).toString();
    // The parameter file may be removed after the readers have appeared, hence the polling. Once
    // it is gone, the generated workspace must be gone too and is checked without waiting.
    QTRY_VERIFY(!QFile::exists(parameterFile));
    QVERIFY(!QFile::exists(runs.first().value("generate").toObject().value("outputWorkspace").toString()));
    QCOMPARE(runs.first().value("generate").toObject().value("dataset").toString(), data);
    QVERIFY(messageTexts().isEmpty());

    // What the user sees: the bookmark around the reader on the canvas.
    DovMainWindow* window = DovApp::mainWindow();
    window->resize(1200, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    DovCanvas* canvas = window->currentCanvas();
    QVERIFY(canvas);
    // The canvas may create its item later than the model has the node, so the item is looked up
    // by the node's id until it turns up.
    QTRY_VERIFY(canvas->sceneController()->itemForObject(bookmark->id()));
    // Saves a picture only if the variable names a file. It has no influence on the result of the
    // test.
    const QString shot = qEnvironmentVariable("VEX_GENERATION_SCREENSHOT");
    if (!shot.isEmpty())
      window->grab().save(shot);
  }

  // A dataset run started as the Add Reader procedure starts it: the worker
  // generates the reader, which is read in as one "Create Readers" step
  // that undo takes back; the run's files are gone.
  void datasetRunAddsReaderAsOneStep()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openCopy(dir, "small.vxw");
    DovSuperDoc* doc = DovApp::activeDocument();
    DovMainDoc* main = doc->mainDocument();
    const QStringList readersBefore = main->readers();
    QTest::qWait(100); // the canvas sizes the nodes it shows
    // Taken after the wait, so the sizes the canvas filled in are part of this dump. Taken
    // earlier, they would show up as a difference after the undo.
    const QString before = withoutHistory(dovDump(*doc));
    const int history = doc->operationStack->count();

    const QString data = dir.filePath("parcels.csv");
    QVERIFY(writeFile(data, "id\n1\n"));
    // The command passed to the runner holds just the parameter file. What to do with the result
    // is told by these fields of the document, so they are set before the run starts, and the
    // workspace path must be the one written into the parameter file below.
    doc->generatedWorkspacePath = dir.filePath("generated.vxw");
    doc->parameterFilePath = dir.filePath("dataset.txt");
    doc->datasetPath = data;
    doc->isReader = true;
    doc->isUpdate = false;
    QVERIFY(writeFile(doc->parameterFilePath, "GENERATE CSV NULL \"" + data.toUtf8() + "\" \"" +
                                                  doc->generatedWorkspacePath.toUtf8() +
                                                  "\" LOG_STANDARDOUT YES"));
    DovApp::translationRunner()->startTranslation({"PARAMETER_FILE", doc->parameterFilePath}, QString(), 0,
                                                  false, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(main->readers().size(), readersBefore.size() + 1, 30000);

    // A new reader is appended to the list, so the last keyword is the added one.
    const QString added = main->readers().last();
    QCOMPARE(main->keywordFormat(added), QString("CSV"));
    QCOMPARE(main->recordNodeMgr()->getList(added).size(), 1);
    QCOMPARE(doc->operationStack->count(), history + 1);
    // Entries are counted from zero, so the count taken before the run is the index of the new
    // one: with 3 entries before, it is at index 3.
    QCOMPARE(doc->operationStack->text(history), QString("Create Readers"));
    QVERIFY(!QFile::exists(doc->generatedWorkspacePath));
    QVERIFY(!QFile::exists(doc->parameterFilePath));
    QVERIFY(messageTexts().isEmpty());

    doc->operationStack->undoLast();
    QCOMPARE(main->readers(), readersBefore);
    QCOMPARE(withoutHistory(dovDump(*doc)), before);
  }

  // A generated writer read in through readInDataset is one "Create
  // Writers" entry that the history takes back and brings back under the
  // same ids, with the dialog's settings stored on it; a COORDSYS value is
  // no generation directive.
  void readInDatasetIsOneUndoableEntry()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openCopy(dir, "small.vxw");
    DovSuperDoc* doc = DovApp::activeDocument();
    DovMainDoc* main = doc->mainDocument();
    const QStringList writersBefore = main->writers();
    const QString before = withoutHistory(dovDump(*doc));
    const int entries = doc->operationStack->count();
    // Read as a writer: the fixture holds one writer, here under a keyword
    // of its own, as a generated workspace has it.
    const QString generated = dir.filePath("generated.vxw");
    QVERIFY(
        writeFile(generated, readAll(fixture("workspaces/small.vxw")).replace("PACKSTORE_1", "PACKSTORE_7")));

    // The dataset name has a slash, quotes and a comma to show that it is stored without loss. The
    // first of the two closing flags asks for a reader when true; false here brings in the writer.
    const QString keyword = DovApp::activeDocumentController()->readInDataset(
        main, generated, "out/\"new, file\".pks", {{"COORDSYS", "LL84"}, {"COMPRESS", "yes"}}, QString(),
        false, false);
    QVERIFY(!keyword.isEmpty());
    QCOMPARE(main->writers().size(), writersBefore.size() + 1);
    QCOMPARE(doc->operationStack->count(), entries + 1);
    QCOMPARE(doc->operationStack->text(entries), QString("Create Writers"));
    DatasetMgr* manager = main->datasetMgr(keyword);
    QVERIFY(manager);
    // The dataset is stored under the macro name that belongs to the keyword and must read back
    // with its quotes and comma unchanged.
    QCOMPARE(manager->parameterValue(main->keywordDatasetMacro(keyword), 0),
             QString("out/\"new, file\".pks"));
    // COORDSYS is kept under its plain name, while COMPRESS gets the keyword appended. Looking for
    // either under the other form of name would miss it.
    QCOMPARE(manager->parameterValue("COORDSYS", 0), QString("LL84"));
    QCOMPARE(manager->parameterValue("COMPRESS_" + keyword, 0), QString("yes"));
    const QString after = withoutHistory(dovDump(*doc));

    // The second round shows that what redo brought back can itself be undone and redone. One
    // round would not notice objects restored under other ids, which a later undo could no longer
    // find.
    for (int i = 0; i < 2; ++i) {
      doc->operationStack->undoLast();
      QCOMPARE(main->writers(), writersBefore);
      QCOMPARE(withoutHistory(dovDump(*doc)), before);
      doc->operationStack->redoLast();
      QCOMPARE(withoutHistory(dovDump(*doc)), after);
    }
    // Undo and redo move through the history without adding to it.
    QCOMPARE(doc->operationStack->count(), entries + 1);
  }

  // A generated reader or writer whose keyword, format and dataset equal
  // those of one the workspace has is still a new one: it comes in under a
  // fresh keyword as one "Create ..." entry, and undo and redo take it out
  // and bring it back; nothing is reported.
  void generatedDatasetWithATakenKeyword_data()
  {
    QTest::addColumn<bool>("isReader");
    QTest::addColumn<QString>("taken");
    QTest::addColumn<QString>("fresh");
    QTest::addRow("writer") << false << "PACKSTORE_1"
                            << "PACKSTORE_2";
    QTest::addRow("reader") << true << "CSV_1"
                            << "CSV_2";
  }
  void generatedDatasetWithATakenKeyword()
  {
    QFETCH(bool, isReader);
    QFETCH(QString, taken);
    QFETCH(QString, fresh);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    openCopy(dir, "small.vxw");
    DovSuperDoc* doc = DovApp::activeDocument();
    DovMainDoc* main = doc->mainDocument();
    const QStringList datasetsBefore = isReader ? main->readers() : main->writers();
    // The row only makes sense if the fixture really holds this keyword; otherwise no clash would
    // arise and the test would pass for the wrong reason.
    QVERIFY(datasetsBefore.contains(taken));
    const QString before = withoutHistory(dovDump(*doc));
    const int entries = doc->operationStack->count();
    // The generated workspace holds one dataset of the kind asked for: the
    // workspace itself, for a reader without its other reader.
    QByteArray generatedText = readAll(fixture("workspaces/small.vxw"));
    if (isReader) {
      // Cuts the other reader out of the text, from its opening tag through its closing tag; the
      // length of "</DATASET>" is added so that the tag goes as well. If no closing tag is found,
      // indexOf gives -1 and end becomes -1 + 10 = 9, which the check below rejects as lying
      // before start.
      const int start = generatedText.indexOf("<DATASET KEYWORD=\"LINEFILE_1\"");
      const int end = generatedText.indexOf("</DATASET>", start) + int(qstrlen("</DATASET>"));
      QVERIFY(start > 0 && end > start);
      generatedText.remove(start, end - start);
    }
    const QString generated = dir.filePath("generated.vxw");
    QVERIFY(writeFile(generated, generatedText));
    // For the writer, the dataset of the existing one is passed on purpose, so that keyword,
    // format and dataset are all equal. The reader gets an empty dataset.
    const QString dataset =
        isReader ? QString() : main->datasetMgr(taken)->parameterValue(main->keywordDatasetMacro(taken), 0);

    const QString keyword = DovApp::activeDocumentController()->readInDataset(main, generated, dataset, {},
                                                                              QString(), isReader, false);
    QCOMPARE(keyword, fresh);
    const QStringList datasetsAfter = isReader ? main->readers() : main->writers();
    // The list is compared with its order: the existing keywords stay in place and the fresh one
    // comes last.
    QCOMPARE(datasetsAfter, datasetsBefore + QStringList{fresh});
    // The new feature type belongs to the fresh keyword and the old one keeps its own, so nothing
    // was moved or attached twice.
    QCOMPARE(main->recordNodeMgr()->getList(fresh).size(), 1);
    QCOMPARE(main->recordNodeMgr()->getList(taken).size(), 1);
    QCOMPARE(doc->operationStack->count(), entries + 1);
    QCOMPARE(doc->operationStack->text(entries),
             isReader ? QString("Create Readers") : QString("Create Writers"));
    QVERIFY(messageTexts().isEmpty());
    const QString after = withoutHistory(dovDump(*doc));

    doc->operationStack->undoLast();
    COMPARE_DUMP(withoutHistory(dovDump(*doc)), before);
    doc->operationStack->redoLast();
    COMPARE_DUMP(withoutHistory(dovDump(*doc)), after);
  }

  // A generated workspace that is missing, empty, cut short or newer (and
  // declined) is reported and leaves the open workspace as it was; the
  // run's files go all the same.
  void damagedGeneratedWorkspaces_data()
  {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<bool>("generation"); // else read in as a dataset
    QTest::addColumn<QString>("message");
    const QString generationText =
        "An error occurred while creating the workspace.  Check the log window for more information.";
    const QString datasetText =
        "An error occurred while creating the workspace.\nCheck the log window for more information.";
    const QString newer = "Workspace may not be compatible!";
    // Crosses the four kinds of damage with the two ways a generated workspace comes in, which
    // makes eight rows. The error texts differ only in the gap between the sentences, two blanks
    // for a generation and a line break for a dataset.
    for (const bool generation : {true, false}) {
      const char* road = generation ? "generation" : "dataset";
      const QString text = generation ? generationText : datasetText;
      QTest::addRow("%s: missing", road) << "missing" << generation << text;
      QTest::addRow("%s: empty", road) << "empty" << generation << text;
      QTest::addRow("%s: truncated", road) << "truncated" << generation << text;
      QTest::addRow("%s: newer, declined", road) << "newer" << generation << newer;
    }
  }
  void damagedGeneratedWorkspaces()
  {
    QFETCH(QString, damage);
    QFETCH(bool, generation);
    QFETCH(QString, message);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = openCopy(dir, "small.vxw");
    DovSuperDoc* doc = DovApp::activeDocument();
    // Makes the workspace modified beforehand, so the check at the end would notice a failed load
    // that resets the state.
    DovApp::activeDocumentController()->setModified();
    // The dump is used unfiltered here, including history entries and view position, because a
    // refused workspace must not change even those.
    const QString before = dovDump(*doc);
    const int history = doc->operationStack->count();

    QByteArray good = readAll(fixture("workspaces/small.vxw"));
    const QString generated = dir.filePath("generated.vxw");
    // There is no branch for "missing": the file is simply not written. "truncated" keeps the
    // first half of the bytes, and "newer" changes nothing but the build number.
    if (damage == "empty")
      QVERIFY(writeFile(generated, QByteArray()));
    else if (damage == "truncated")
      QVERIFY(writeFile(generated, good.left(good.size() / 2)));
    else if (damage == "newer")
      QVERIFY(writeFile(generated, good.replace("VEX_BUILD_NUM=\"24627\"", "VEX_BUILD_NUM=\"99999\"")));
    const QString parameterFile = dir.filePath("generation.txt");
    QVERIFY(writeFile(parameterFile, "generate CSV NULL a b"));

    // Queued before either call, since the box comes up inside it. No declines the newer
    // workspace; Ok just closes the error message.
    DialogScript::push("messagebox", damage == "newer" ? QMessageBox::No : QMessageBox::Ok);
    if (generation) {
      // Sets up the document as a finished worker run would leave it and calls the end handler
      // directly, so each kind of damage can be tested without a worker.
      doc->workerRunFile = generated;
      doc->generationParameterFile = parameterFile;
      DovApp::activeDocumentController()->workspaceGenerationFinished();
      QVERIFY(!QFile::exists(parameterFile));
      QVERIFY(!QFile::exists(generated));
    } else {
      // An empty keyword is how readInDataset tells its caller that nothing was read in.
      const QString keyword = DovApp::activeDocumentController()->readInDataset(
          doc->mainDocument(), generated, QString(), {}, QString(), true, false);
      QVERIFY(keyword.isEmpty());
    }

    // The whole list is compared, so a second message for the same damage would fail the test too.
    QCOMPARE(messageTexts(), QStringList{message});
    QCOMPARE(dovDump(*doc), before);
    QCOMPARE(doc->filePath, path);
    QVERIFY(doc->operationStack->isModified());
    QCOMPARE(doc->operationStack->count(), history);
  }

  // An edit made while the worker generates is not dropped by the result
  // without a word: the save question comes, and Cancel keeps the edited
  // workspace and discards the generated one; the run's files go.
  void editDuringGenerationIsOfferedForSaving()
  {
    QTemporaryDir dir;
    const QString data = dir.filePath("parcels.csv");
    QVERIFY(writeFile(data, "id,name\n1,a\n"));
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    const QString path = openCopy(dir, "small.vxw");
    DovSuperDoc* doc = DovApp::activeDocument();
    QVERIFY(!doc->operationStack->isModified());
    // Created before the generation starts, so that the signal cannot be missed.
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);

    // Returns while the worker is still busy. The edit below therefore falls between the start of
    // the run and its result.
    DovApp::activeDocumentController()->generateWorkspace(data);
    DovNode* node = doc->mainDocument()->getNodes().value(0);
    QVERIFY(node);
    // The move is framed by begin and end so that it is recorded as a step and the document counts
    // as modified. Without that there would be nothing to ask about saving.
    doc->operationStack->onBeginOperation();
    node->setPosition(node->position() + QPointF(40, 40));
    doc->operationStack->onEndOperation(QStringLiteral("Move"));
    // The id and the position are kept rather than the pointer, which would dangle if the
    // generated workspace replaced this one.
    const DovObjectID moved = node->id();
    const QPointF movedTo = node->position();
    const QStringList readers = doc->mainDocument()->readers();
    DialogScript::push("messagebox", QMessageBox::Cancel);
    QVERIFY(ended.wait(30000));
    // An empty queue proves that the save question was asked and took the Cancel. It may come up
    // after the runEnded signal, so this polls.
    QTRY_COMPARE(DialogScript::pendingAnswers(), 0);

    // The edited workspace stays (the canvas may fill sizes left unset).
    QCOMPARE(doc->mainDocument()->readers(), readers);
    QCOMPARE(dynamic_cast<DovNode*>(doc->mainDocument()->objectWithID(moved))->position(), movedTo);
    QCOMPARE(doc->filePath, path);
    QVERIFY(doc->operationStack->isModified());
    const QList<QJsonObject> runs = enginetest::readEngineRecord(m_record);
    QCOMPARE(runs.size(), 1);
    QTRY_VERIFY(!QFile::exists(runs.first().value("argv").toArray().at(2).toString()));
    QVERIFY(!QFile::exists(runs.first().value("generate").toObject().value("outputWorkspace").toString()));
  }

  // File > Generate Workspace without a data file: the wizard names the
  // reader's format and dataset and the writer's format and dataset; the
  // worker generates that workspace and it opens with both datasets.
  void generationWizardFromTheFileMenu()
  {
    QTemporaryDir dir;
    const QString data = dir.filePath("parcels.csv");
    QVERIFY(writeFile(data, "id,name\n1,a\n"));
    const QString output = dir.filePath("out/parcels.pks");
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    platform::seams::DialogAnswer answer;
    answer.kind = "dialog";
    // Fills in the wizard in place of the user. Any other dialog fails the cast and gets 0; the
    // wizard gets 1, which accepts it. The paths are captured by reference, so they have to live
    // until the dialog has been shown, as the locals of this test do.
    answer.callback = [&](QObject* dialog) -> QVariant {
      auto* wizard = qobject_cast<DovGenerateWorkspaceDialog*>(dialog);
      if (!wizard)
        return 0;
      wizard->setReaderFormat("CSV");
      wizard->setReaderDataset(data);
      wizard->setWriterFormat("PACKSTORE");
      wizard->setWriterDataset(output);
      return 1;
    };
    DialogScript::push(answer);
    QSignalSpy ended(DovApp::translationRunner(), &DovTransWndMgr::runEnded);
    QMenuBar* bar = window->menuBar();
    // Clicks where the menu's entry is drawn on the bar, so the real route from mouse to action is
    // used. The menu must be visible before a position inside it is clicked.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu(window)->menuAction()).center());
    QTRY_VERIFY(fileMenu(window)->isVisible());
    QAction* generate = nullptr;
    // The entry is found by its object name, which does not depend on its label or language.
    for (QAction* action : fileMenu(window)->actions())
      if (action->objectName() == "FileGenerate")
        generate = action;
    QVERIFY(generate && generate->isEnabled());
    QTest::mouseClick(fileMenu(window), Qt::LeftButton, {},
                      fileMenu(window)->actionGeometry(generate).center());
    QVERIFY(ended.wait(30000));
    DovSuperDoc* doc = DovApp::activeDocument();
    QTRY_VERIFY2_WITH_TIMEOUT(
        doc->mainDocument() && !doc->mainDocument()->writers().isEmpty(),
        qPrintable(messageTexts().join(" | ") + " readers: " + doc->mainDocument()->readers().join(",")),
        30000);
    DovMainDoc* main = doc->mainDocument();
    QCOMPARE(main->keywordFormat(main->readers().value(0)), QString("CSV"));
    const QString writer = main->writers().value(0);
    QCOMPARE(main->keywordFormat(writer), QString("PACKSTORE"));
    // The path typed into the wizard must reach the generated writer as it was, although its
    // folder "out" is not created by the test.
    QCOMPARE(main->datasetMgr(writer)->parameterValue(main->keywordDatasetMacro(writer), 0), output);
    const QList<QJsonObject> runs = enginetest::readEngineRecord(m_record);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().value("program").toString(), QString("vexworker"));
    QCOMPARE(runs.first().value("generate").toObject().value("dataset").toString(), data);
    QTRY_VERIFY(!QFile::exists(runs.first().value("argv").toArray().at(2).toString()));
    QVERIFY(messageTexts().isEmpty());
  }

  // -CONVERT-TO-VDS: the worker generates the custom format's writer, which
  // takes over the writer's feature types; the result is saved and only
  // then the workspace file it came from is removed.
  void convertToCustomFormatThroughTheWorker_data()
  {
    QTest::addColumn<QString>("formatName");
    QTest::addColumn<bool>("saveFails");
    QTest::addColumn<QString>("outcome"); // "removed", "unchanged", "kept"
    QTest::newRow("saved as its own file") << "MYROADS" << false << "removed";
    QTest::newRow("save fails: the workspace file stays as it was") << "MYROADS" << true << "unchanged";
    QTest::newRow("a name that names no file: saved in place and kept") << "MY/ROADS" << false << "kept";
  }
  void convertToCustomFormatThroughTheWorker()
  {
    QFETCH(QString, formatName);
    QFETCH(bool, saveFails);
    QFETCH(QString, outcome);
    QTemporaryDir dir;
    const QString start = dir.filePath("roads.vxw");
    QVERIFY(QFile::copy(fixture("workspaces/small.vxw"), start));
    QFile(start).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Noted before the program starts, to compare the file byte by byte after a failed save.
    const QByteArray original = readAll(start);
    if (saveFails) {
      // Has to be in force before init(), because the conversion and its save run inside it. The
      // queued No turns down the offer to save elsewhere, which leaves the failure standing.
      DovModelTestHooks::failSavesUnder(Folders::userResourceFolder());
      DialogScript::push("messagebox", QMessageBox::No); // not to a new location
    }

    DovApp app;
    app.commandLineInfo().parse({"vexdovel", start, "-CONVERT-TO-VDS", "-VDS-FORMAT-NAME", formatName,
                                 "-VDS-DESCRIPTION", "My roads"});
    // The conversion is finished when init() returns, so all checks below follow directly, unlike
    // in the tests that have to wait for a run.
    QVERIFY(app.init());
    DovSuperDoc* doc = DovApp::activeDocument();
    DovMainDoc* main = doc->mainDocument();

    const QList<QJsonObject> runs = enginetest::readEngineRecord(m_record);
    QCOMPARE(runs.size(), 1);
    QCOMPARE(runs.first().value("program").toString(), QString("vexworker"));
    const QJsonObject generate = runs.first().value("generate").toObject();
    // With NULL as the source format the worker generates just a writer; the readers and
    // everything else come from the workspace that was opened.
    QCOMPARE(generate.value("sourceFormat").toString(), QString("NULL"));
    QCOMPARE(generate.value("destinationFormat").toString(), QString("VDS"));
    QVERIFY(!QFile::exists(generate.value("outputWorkspace").toString()));
    QVERIFY(!QFile::exists(runs.first().value("argv").toArray().at(2).toString()));

    QCOMPARE(doc->documentType(), int(DovSuperDoc::CustomFormatType));
    QCOMPARE(main->writers().size(), 1);
    const QString writer = main->writers().first();
    QCOMPARE(main->keywordFormat(writer), QString("VDS"));
    QVERIFY(!main->recordNodeMgr()->getList(writer).isEmpty());
    // getList(false) gives the feature types of all writers. Equal counts mean that none was left
    // behind under the writer that was replaced.
    QCOMPARE(main->recordNodeMgr()->getList(false).size(), main->recordNodeMgr()->getList(writer).size());
    // The old file may go only once the new one exists under the format's name, so both halves are
    // checked. In the third row the slash in "MY/ROADS" rules out a file of that name, and the
    // workspace keeps its own path.
    if (outcome == "removed") {
      QVERIFY(!QFile::exists(start));
      QVERIFY(doc->filePath.endsWith("/MYROADS.vds"));
      QVERIFY(QFile::exists(doc->filePath));
    } else if (outcome == "unchanged") {
      QCOMPARE(readAll(start), original);
    } else {
      QCOMPARE(doc->filePath, start);
      QVERIFY(readAll(start).contains("TYPE=\"1\""));
    }
  }

  // File > Export As Custom Format hands the workspace to a second copy
  // only through the argument helper: a name that would read as an option
  // is refused and nothing is started.
  void exportAsCustomFormat_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("formatName"); // empty: refused
    // The format name is put in capitals and its slash and colon become underscores:
    // "my/format:two" gives MY_FORMAT_TWO. The description keeps its case and only loses the bar,
    // as in "Roads_ways".
    QTest::newRow("plain") << "my/format:two"
                           << "Roads|ways"
                           << "MY_FORMAT_TWO";
    // This name is an option that the export itself passes on. Handed over unchanged, it would be
    // read as a switch instead of as the value of -VDS-FORMAT-NAME.
    QTest::newRow("name like an option") << "-FORCE_OPEN"
                                         << "Roads"
                                         << "";
    QTest::newRow("description like an option") << "mine"
                                                << "-X"
                                                << "";
  }
  void exportAsCustomFormat()
  {
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, formatName);
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    openCopy(dir, "small.vxw");
    window->tabWidget()->setActiveDocument(DovApp::activeDocument()->primaryDocument());
    Launcher::record(true);
    DialogScript::push("query", QVariantMap{{"FORMAT", name}, {"TITLE", description}});
    // Only the refused rows bring up a message, so only they queue an answer; a box in the plain
    // row would find none.
    if (formatName.isEmpty())
      DialogScript::push("messagebox", QMessageBox::Ok);

    QMenuBar* bar = window->menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu(window)->menuAction()).center());
    QTRY_VERIFY(fileMenu(window)->isVisible());
    QAction* entry = nullptr;
    for (QAction* action : fileMenu(window)->actions())
      if (action->objectName() == "FileExportCustomFormat")
        entry = action;
    QVERIFY(entry && entry->isEnabled());
    QTest::mouseClick(fileMenu(window), Qt::LeftButton, {}, fileMenu(window)->actionGeometry(entry).center());

    const auto launches = Launcher::records();
    if (formatName.isEmpty()) {
      QVERIFY(launches.isEmpty());
      QCOMPARE(messageTexts(), QStringList{"The workspace could not be exported as a custom format."});
      return;
    }
    QCOMPARE(launches.size(), 1);
    QCOMPARE(launches.first().program, Folders::installFolder() + "vexdovel");
    const QStringList args = launches.first().arguments;
    // The first argument is the path of the exported workspace, which differs from run to run and
    // is checked separately. The rest must match in order, because each value has to follow its
    // option.
    QCOMPARE(args.mid(1), (QStringList{"-CONVERT-TO-VDS", "-VDS-FORMAT-NAME", formatName, "-VDS-DESCRIPTION",
                                       "Roads_ways", "-FORCE_OPEN"}));
    QVERIFY(args.first().endsWith(".vxw"));
    // The workspace must already be written when the second copy is started, since that copy is
    // given nothing but its path.
    QVERIFY(readAll(args.first()).startsWith("VXW0001"));
    QFile::remove(args.first());
  }

  // File > Save As of a custom format asks for a new name and a changed
  // description, and writes the copy into the custom format folder under
  // the new name without a file dialog; cancelled, nothing changes.
  void saveAsCopiesACustomFormat()
  {
    QTemporaryDir dir;
    DovApp app;
    app.commandLineInfo().parse({"vexdovel"});
    QVERIFY(app.init());
    DovMainWindow* window = DovApp::mainWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    openCopy(dir, "small.vxw");
    DovSuperDoc* doc = DovApp::activeDocument();
    // Turns the open workspace into a custom format in memory. Its path then follows the format
    // name, ending in ROADS.vds, without any save call in between.
    doc->setDocumentType(DovSuperDoc::CustomFormatType);
    doc->setVDSFormatName("ROADS");
    doc->setTitle("Roads");
    const QString original = doc->filePath;
    QVERIFY(original.endsWith("ROADS.vds"));

    // The answers are used in this order: the first query changes only the name, the message
    // refuses the unchanged description, and the second query gives "Roads again". That makes
    // exactly three records, with no file dialog among them.
    DialogScript::push("query", QVariantMap{{"FORMAT", "roads copy"}, {"TITLE", "Roads"}});
    DialogScript::push("messagebox", QMessageBox::Ok);
    DialogScript::push("query", QVariantMap{{"FORMAT", "roads copy"}, {"TITLE", "Roads again"}});
    QVERIFY(DovApp::activeDocumentController()->saveAs());
    const auto records = DialogScript::records();
    QCOMPARE(records.size(), 3);
    QCOMPARE(records.first().title, QString("Copy Custom Format"));
    QCOMPARE(records.at(1).texts.value(0), QString("The Custom Format description must be changed."));
    QCOMPARE(doc->vdsFormatName(), QString("ROADS COPY"));
    QCOMPARE(doc->workspaceTitle(), QString("Roads again"));
    QCOMPARE(QFileInfo(doc->filePath).fileName(), QString("ROADS COPY.vds"));
    // Name and description are new, but the copy has to lie beside the original, in the same
    // folder.
    QCOMPARE(QFileInfo(doc->filePath).absolutePath(), QFileInfo(original).absolutePath());
    QVERIFY(readAll(doc->filePath).startsWith("VXW0001"));

    const QString copied = doc->filePath;
    // An invalid QVariant stands for a cancelled query. saveAs() then returns false, and path and
    // format name stay those of the copy just made.
    DialogScript::push("query", QVariant());
    QVERIFY(!DovApp::activeDocumentController()->saveAs());
    QCOMPARE(doc->filePath, copied);
    QCOMPARE(doc->vdsFormatName(), QString("ROADS COPY"));
  }
};

// Supplies main() with the application object and runs the private slots as tests. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestGeneration)
#include "tst_generation.moc"
