// The engine programs started as the authoring program's runner starts them
// (argument list, no shell, the run folder as working directory, VEX_TEMP
// and VEX_CACHE_DIR set): what they record, the simulated run's feature
// counts over a real receiver, pausing and stopping, their endings, the
// feature caches, generated workspaces read back by the model, and their
// log read by the log watcher.

#include "dovfeaturetype.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "dovports.h"
#include "dovsuperdoc.h"
#include "enginetesthelpers.h"
#include "qvexlog/qvexlogmanager.h"
#include "qvexlog/qvexlogwatcher.h"
#include "recordingdelegate.h"
#include "seams/catalogue.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexutil/filelock.h"
#include "vexutil/interprocessreceiver.h"
#include "vexutil/vexutil.h"

#include <QDataStream>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <QtTest>
#include <memory>

#include <signal.h>

using platform::seams::Folders;

namespace {

using Counts = QMap<QString, qint64>;
using Replacements = QList<QPair<QString, QString>>;

// A file that cannot be opened reads as empty, so a missing output shows up as a failed comparison
// with the expected bytes. endings() also relies on it: with no script named, the parsed JSON is
// empty and the loop over its "writeFiles" runs zero times.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The parent folders are made first, so callers can name paths below folders that do not exist
// yet, such as "/xlate/" under the temporary folder. QSaveFile writes under a temporary name and
// commit() moves the whole file into place, so an engine started afterwards reads complete
// contents.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  QVERIFY(f.commit());
}

// examples/sample.vxw as a translation file: the RUN element added, its
// source folder the examples' data, and the replacements (text, by) applied.
QString translationFile(const QString& run, const Replacements& replacements = {},
                        const QString& name = QStringLiteral("dov-xlate-abc123.vxw"))
{
  // The text is changed in memory and saved under another name, so the shared sample stays as it
  // is for the other tests.
  QString text = QString::fromUtf8(readAll(QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw")));
  // The RUN element goes in just before the closing tag, with run as its attributes. An empty run,
  // as the slow run passes, gives an element without attributes.
  text.replace(QStringLiteral("</WORKSPACE>"), QStringLiteral("  <RUN %1/>\n</WORKSPACE>").arg(run));
  // The copy is saved in another folder than the sample, where the relative "data" would lead
  // nowhere, so the value becomes the absolute path of the examples' data.
  text.replace(QStringLiteral("DEFAULT_VALUE=\"data\" VALUE=\"data\""),
               QStringLiteral("VALUE=\"%1/data\"").arg(QStringLiteral(VEX_EXAMPLES_DIR)));
  // The replacements come last and in list order, so each one sees the RUN element, the absolute
  // data path and the work of those before it. QString::replace changes every occurrence, and
  // leaves the text alone when it finds none: a search text that no longer matches sample.vxw
  // gives an unchanged workspace without any error here.
  for (const auto& r : replacements)
    text.replace(r.first, r.second);
  // Relative destinations are resolved beside this file: "output/clipped.csv" ends up in
  // xlate/output, where the tests look for it. The default name matters as well, because a script
  // in endings_data() picks its run by the "dov-xlate" in the argument.
  const QString path = Folders::tempFolder() + QStringLiteral("/xlate/") + name;
  writeFile(path, text.toUtf8());
  return path;
}

// Turns one payload into counts by message. The bytes are a streamed QHash; a payload that is cut
// short or damaged gives an empty hash, so it adds nothing to the totals although
// CountSink::count() still counts it.
QHash<QByteArray, qint64> decodePayload(const QByteArray& bytes)
{
  QHash<QByteArray, qint64> hash;
  QDataStream stream(bytes);
  stream >> hash;
  return stream.status() == QDataStream::Ok ? hash : QHash<QByteArray, qint64>();
}

// One start of an engine program as the runner makes it.
struct Engine
{
  QProcess process;
  QString runFolder;
  QString recordPath;
  QByteArray output;

  // Prepares what the runner would have prepared before a start: the run folder, the lock file in
  // its place and the path of the record. Nothing is started yet, so a test can still rewire the
  // process, as logReachesTheWatcher() does.
  Engine()
  {
    runFolder = Folders::tempFolder() + QStringLiteral("/dovrun_1_abcdef/vextmp_123456");
    // The folder has to exist before start(), which makes it the working directory of the process.
    QDir().mkpath(runFolder);
    // The runner creates the lock file; the engine holds the lock.
    QFile(vexutil::ex::FileLock::lockfilePath(runFolder)).open(QIODevice::WriteOnly);
    // The record lies outside the run folder, so it is not among the files a run leaves there.
    recordPath = Folders::tempFolder() + QStringLiteral("/engine-record.jsonl");
    // Output is collected as it arrives whenever the test's event loop runs, which lets the slow
    // run count lines while the engine is still working. The lambda holds this object's address,
    // so an Engine has to stay where it was made.
    QObject::connect(&process, &QProcess::readyReadStandardOutput,
                     [this] { output += process.readAllStandardOutput(); });
  }

  // Starts the program and returns at once; the caller waits with waitForStarted() or finish().
  // The optional script is a path handed over in the environment, and without one the engine
  // executes the translation itself.
  void start(const QString& program, const QStringList& arguments, const QString& script = {})
  {
    // The environment starts from the test's own, so that the engine finds libraries and tools as
    // the test does, and the variables of the run are laid over it.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEX_TEMP"), runFolder);
    env.insert(QStringLiteral("VEX_CACHE_DIR"), Folders::cacheFolder());
    env.insert(QStringLiteral("VEX_STANDIN_ENGINE_RECORD"), recordPath);
    env.insert(QStringLiteral("VEX_STANDIN_FIXTURES"), Folders::fixtureRoot());
    env.insert(QStringLiteral("VEX_STANDIN_USER_DIR"), Folders::userResourceFolder());
    // The variable is removed rather than left alone, since a value inherited from the shell that
    // runs the tests would make the engine play a script where a real run is expected.
    if (script.isEmpty())
      env.remove(QStringLiteral("VEX_STANDIN_ENGINE_SCRIPT"));
    else
      env.insert(QStringLiteral("VEX_STANDIN_ENGINE_SCRIPT"), script);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(runFolder);
    process.start(Folders::installFolder() + program, arguments, QIODevice::ReadWrite);
  }

  // Waits for the end and then takes what is left in the pipe, because the last lines may arrive
  // without a further signal being handled. QProcess::waitForFinished() also gives false for a
  // process that did not start or has already ended, so call this once for each start.
  bool finish(int ms = 30000)
  {
    const bool done = process.waitForFinished(ms);
    output += process.readAllStandardOutput();
    return done;
  }

  // Empty lines are dropped, so counts and positions such as last() refer to lines that hold text.
  // While the process runs, the last entry can be a line that is still incomplete.
  QStringList lines() const { return QString::fromUtf8(output).split(QLatin1Char('\n'), Qt::SkipEmptyParts); }
  // Takes the last entry of the record file, which is the latest start when several engines wrote
  // to the same path. Without any entry it gives an empty object, whose values read as undefined
  // and fail the comparisons.
  QJsonObject record() const
  {
    const QList<QJsonObject> all = enginetest::readEngineRecord(recordPath);
    return all.isEmpty() ? QJsonObject() : all.last();
  }
};

// Collects the payloads of a real feature-count receiver.
struct CountSink
{
  // Guards payloads, which the receiver's callback fills while the test reads it through totals()
  // and count().
  QMutex mutex;
  QList<QByteArray> payloads;
  // Declared last so that it is destroyed first: its callback uses mutex and payloads, which have
  // to outlive it.
  std::unique_ptr<vexutil::InterprocessReceiver> receiver;

  CountSink()
  {
    // The callback copies the bytes into a QByteArray of its own, so nothing depends on the buffer
    // once the callback returns.
    receiver =
        std::make_unique<vexutil::InterprocessReceiver>([this](const unsigned char* data, unsigned long n) {
          QMutexLocker lock(&mutex);
          payloads << QByteArray(reinterpret_cast<const char*>(data), qsizetype(n));
        });
  }
  QString name() const { return receiver->fullServerName().toQString(); }
  // Totals per message, as the feature counter sums them.
  Counts totals()
  {
    // Held for the whole sum, so that no payload is added halfway. QMutex is not recursive:
    // count() must not be called from here while the lock is held.
    QMutexLocker lock(&mutex);
    Counts sums;
    // The same message can come in several payloads, and its counts add up: 2 and then 3 for "LINK
    // 1 7" make 5. A message sent with 0 still gets an entry, which realRunCounts() tells apart
    // from a message that did not come.
    for (const QByteArray& p : std::as_const(payloads)) {
      const auto hash = decodePayload(p);
      for (auto it = hash.cbegin(); it != hash.cend(); ++it)
        sums[QString::fromUtf8(it.key())] += it.value();
    }
    return sums;
  }
  int count()
  {
    QMutexLocker lock(&mutex);
    return int(payloads.size());
  }
};

// The sample workspace read by the model, for what the model says of its ports.
std::unique_ptr<DovSuperDoc> loadSample()
{
  // The document's constructor asks for the delegate, so the delegate has to be made first; it
  // becomes the document's child afterwards and is deleted with it.
  auto* delegate = new RecordingDelegate;
  auto doc = std::make_unique<DovSuperDoc>(delegate);
  delegate->setParent(doc.get());
  WorkspaceLoader loader(doc.get(), QStringLiteral(VEX_EXAMPLES_DIR "/sample.vxw"));
  // A failed load is only a warning here. The caller notices it when outputPort() finds no node
  // and gives null, which the tests check before they use the port.
  if (!loader.loadFile(true, false, 0))
    qWarning() << loader.errorText();
  return doc;
}

// Finds a node of the main document by its id and gives its output at a position counted from 0,
// so node 4 with index 1 is its second output. An unknown id, a node that is no network node or an
// index past the end gives null. Keep the document alive while the port is in use.
DovFeatPort* outputPort(DovSuperDoc* doc, DovObjectID node, int index = 0)
{
  for (DovNode* n : doc->mainDocument()->getNodes(0x71)) {
    auto* network = dynamic_cast<DovNetworkNode*>(n);
    if (network && n->id() == node)
      return network->outputs().value(index);
  }
  return nullptr;
}

} // namespace

// Each test follows the same path: build a workspace or parameter file in the test's own folders,
// start an engine program through Engine, wait for its end, then compare what it left behind: exit
// code, output, record, files and, through CountSink, the counts it sent. The _data functions
// supply the rows, and init() runs again for every row.
class TestVexEngine : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    // The model that reads the sample, in loadSample() and in the tests of generated workspaces,
    // looks up its transformers in these folders, so they are set before any document is made.
    platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
    // Engine::start() passes this folder on to the engine in its environment, so it has to be set
    // before the first start of a test.
    Folders::setFixtureRoot(QStringLiteral(VEX_ENGINE_FIXTURES "/../"));
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // What the record holds of a translation run, given directly or through
  // the runner's parameter file; a value holding line ends stays one value.
  void recordsItsInputs_data()
  {
    QTest::addColumn<bool>("viaParameterFile");
    QTest::newRow("argument list") << false;
    QTest::newRow("parameter file") << true;
  }
  // Both rows hand over the same arguments, and the record must show them equal. The parameter
  // file is a second way of carrying the list, not a second syntax for the values.
  void recordsItsInputs()
  {
    QFETCH(bool, viaParameterFile);
    // The values given with "--" are the workspace's own user parameters.
    const QString xlate = translationFile(
        QStringLiteral("OBJECTS=\"3 4\" FEATURE_COUNTS=\"false\" CACHING=\"false\""),
        {{"<GLOBAL_PARAMETERS>", "<GLOBAL_PARAMETERS><GLOBAL_PARAMETER NAME=\"NOTE\" VALUE=\"\"/>"
                                 "<GLOBAL_PARAMETER NAME=\"TITLE\" VALUE=\"\"/>"
                                 "<GLOBAL_PARAMETER NAME=\"EMPTY\" VALUE=\"x\"/>"
                                 "<GLOBAL_PARAMETER NAME=\"DB\" KIND=\"2\" VALUE=\"\"/>"}});
    // The request is itself XML with an escaped ampersand and blanks inside one argument. It has
    // to come through unchanged and not be parsed or unescaped on the way.
    const QString request =
        QStringLiteral("<?xml version=\"1.0\"?><TRANSFORMATION_REQUEST><DEPLOYMENT_PARAMETER "
                       "name=\"DB\">pg &amp; co</DEPLOYMENT_PARAMETER></TRANSFORMATION_REQUEST>");
    // A value whose later lines look like keywords with values of their own. Split at its line
    // ends, it would set DEBUG_PORT to 4242 and LOG_STANDARDOUT to No; the pairs checked below
    // show that neither happens.
    const QString injected = QStringLiteral("first line\nDEBUG_PORT\n4242\r\nLOG_STANDARDOUT\nNo");
    // Holds what quoting in the parameter file has to carry: quotation marks, a number sign, a
    // backslash and a dash after a blank.
    const QString awkward = QStringLiteral("say \"hi\", #1 \\ -x");
    const QString logFile = Folders::tempFolder() + QStringLiteral("/translation log.txt");
    // LOG_TIMINGS is given twice, first as YES and at the end as Yes, and the record must show the
    // later value. "--EMPTY" carries an empty string for a parameter whose stored value is "x", so
    // an argument without text has to keep its place in the list.
    const QStringList arguments = {xlate,
                                   QStringLiteral("-XML_PARAMETER"),
                                   request,
                                   QStringLiteral("LOG_STANDARDOUT"),
                                   QStringLiteral("YES"),
                                   QStringLiteral("LOG_TIMINGS"),
                                   QStringLiteral("YES"),
                                   QStringLiteral("LOG_FILENAME"),
                                   logFile,
                                   QStringLiteral("--NOTE"),
                                   injected,
                                   QStringLiteral("--TITLE"),
                                   awkward,
                                   QStringLiteral("--EMPTY"),
                                   QString(),
                                   QStringLiteral("LOG_TIMINGS"),
                                   QStringLiteral("Yes")};
    Engine engine;
    QString parameterFile;
    if (viaParameterFile) {
      parameterFile = vexutil::tempFileName(engine.runFolder, QStringLiteral("dov-param_XXXXXX"));
      // Two lines come before the arguments: the encoding, and the request to delete the file once
      // it is loaded. Each argument follows on one line, with its line ends and quotation marks
      // escaped by the same function that writes mapping files.
      QByteArray text = "#! encoding=\"utf-8\"\nDELETE_FILE_AFTER_LOAD\n";
      for (const QString& a : arguments)
        text += vexutil::rawQuotifyForMappingFile(a, QString()).toUtf8() + '\n';
      writeFile(parameterFile, text);
      engine.start(QStringLiteral("vex"), {QStringLiteral("PARAMETER_FILE"), parameterFile});
    } else {
      engine.start(QStringLiteral("vex"), arguments);
    }
    // The process id is taken between start and finish, because QProcess gives 0 for it once the
    // process has ended.
    QVERIFY(engine.process.waitForStarted());
    const qint64 pid = engine.process.processId();
    QVERIFY(engine.finish());
    QCOMPARE(engine.process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(engine.process.exitCode(), 0);

    const QJsonObject r = engine.record();
    QCOMPARE(r.value("program").toString(), QStringLiteral("vex"));
    QCOMPARE(r.value("cwd").toString(), engine.runFolder);
    QCOMPARE(r.value("env")["VEX_TEMP"].toString(), engine.runFolder);
    QCOMPARE(r.value("env")["VEX_CACHE_DIR"].toString(), Folders::cacheFolder());
    QCOMPARE(r.value("pid").toInteger(), pid);
    // The engine itself reports whether it holds the lock on the run folder; the lock file alone,
    // made by Engine's constructor, does not mean that it is held.
    QVERIFY(r.value("runFolderLocked").toBool());
    // This is the list after the parameter file has been expanded, so it is the same in both rows,
    // while "argv" further down shows what was really on the command line.
    QCOMPARE(r.value("arguments").toVariant().toStringList(), arguments);
    const QJsonObject pairs = r.value("pairs").toObject();
    QCOMPARE(pairs.value("-XML_PARAMETER").toString(), request);
    QCOMPARE(pairs.value("--NOTE").toString(), injected);
    QCOMPARE(pairs.value("--TITLE").toString(), awkward);
    QCOMPARE(pairs.value("--EMPTY").toString(), QString());
    QCOMPARE(pairs.value("LOG_TIMINGS").toString(), QStringLiteral("Yes"));
    QCOMPARE(pairs.value("LOG_STANDARDOUT").toString(), QStringLiteral("YES"));
    // The lines inside the value of "--NOTE" were not taken for a keyword of their own.
    QVERIFY(!pairs.contains("DEBUG_PORT"));
    // The log goes to standard output and to the log file alike.
    QVERIFY(engine.lines().size() >= 3);
    // Both sides drop empty lines, so the comparison covers the text and the order of the log
    // lines but not blank ones.
    QCOMPARE(QString::fromUtf8(readAll(logFile)).split(QLatin1Char('\n'), Qt::SkipEmptyParts),
             engine.lines());
    // The attributes of the RUN element are recorded as text, so "false" is a string here and not
    // a boolean.
    QCOMPARE(r.value("run").toObject(),
             (QJsonObject{{"OBJECTS", "3 4"}, {"FEATURE_COUNTS", "false"}, {"CACHING", "false"}}));
    QCOMPARE(r.value("modeRequests").toArray(), QJsonArray());
    QCOMPARE(r.value("exit").toObject(), (QJsonObject{{"code", 0}, {"crashed", false}}));
    if (viaParameterFile) {
      // The first entry is the program's own path, which mid(1) leaves out.
      QCOMPARE(r.value("argv").toVariant().toStringList().mid(1),
               (QStringList{QStringLiteral("PARAMETER_FILE"), parameterFile}));
      const QJsonObject file = r.value("parameterFile").toObject();
      QCOMPARE(file.value("path").toString(), parameterFile);
      QCOMPARE(file.value("encoding").toString(), QStringLiteral("utf-8"));
      QCOMPARE(file.value("lines").toArray().size(), arguments.size()); // one line per argument
      // The record says that the file was deleted, and the folder must agree. A parameter file
      // without the request is kept, as generateWritesALoadableWorkspace() checks.
      QVERIFY(file.value("deletedAfterLoad").toBool());
      QVERIFY(!QFile::exists(parameterFile));
    } else {
      QCOMPARE(r.value("argv").toVariant().toStringList().mid(1), arguments);
      QVERIFY(!r.contains("parameterFile"));
    }
  }

  // A run without a script executes the translation over the examples'
  // data (5 roads, 4 zones; the Clipper keeps 5 road parts inside zones and
  // 3 outside); the counts per connection reach a real receiver, one
  // payload per node that has outputs.
  void realRunCounts_data()
  {
    QTest::addColumn<QString>("run");
    QTest::addColumn<Replacements>("replacements");
    QTest::addColumn<Counts>("links"); // every message but the port counts
    QTest::addColumn<int>("payloads");
    QTest::addColumn<QStringList>("running");
    QTest::addColumn<QString>("script"); // a fixture; none: executed
    const QStringList all = {"AttributeManager", "Clipper", "Logger", "ZoneFilter_1"};
    // The 5 roads pass through links 7 and 8, the 4 zones through link 9, and the Clipper sends 5
    // parts to link 10 and 3 to link 11. Six nodes have outputs: the two readers and the four
    // transformers. That makes 6 payloads.
    QTest::newRow("whole workspace")
        << "FEATURE_COUNTS=\"true\"" << Replacements()
        << Counts{{"LINK 1 7", 5}, {"LINK 1 8", 5}, {"LINK 1 9", 4}, {"LINK 1 10", 5}, {"LINK 1 11", 3}} << 6
        << all << "";
    // Nodes 1 and 3 alone run, so there are two payloads, and the one link counted is the one
    // between them. Links that lead on to nodes outside the selection send no message at all.
    QTest::newRow("objects to run") << "OBJECTS=\"1 3\" FEATURE_COUNTS=\"true\"" << Replacements()
                                    << Counts{{"LINK 1 7", 5}} << 2 << QStringList{"AttributeManager"} << "";
    // The disabled link 9 is missing from the expected counts, while link 10 is there with 0: a
    // connection that carries nothing still reports, a disabled one does not. Without clippers all
    // 5 roads count as outside.
    QTest::newRow("disabled connection: no clippers, every road outside")
        << "FEATURE_COUNTS=\"true\""
        << Replacements{{"TARGET_PORT_DESC=\"in:Clipper\" ENABLED=\"true\"",
                         "TARGET_PORT_DESC=\"in:Clipper\" ENABLED=\"false\""}}
        << Counts{{"LINK 1 7", 5}, {"LINK 1 8", 5}, {"LINK 1 10", 0}, {"LINK 1 11", 5}} << 6 << all << "";
    // With a Tester in the Clipper's place, the roads and the zones both go through the clause: 5
    // + 4 = 9 features, of which 3 pass and 6 do not. The node keeps its id 4, and the names below
    // are looked up by id, so it is still listed as Clipper.
    QTest::newRow("tester splits")
        << "FEATURE_COUNTS=\"true\""
        << Replacements{{"TYPE=\"Clipper\"", "TYPE=\"Tester\""},
                        {"<XFORM_PARM PARM_NAME=\"MERGE_ATTRIBUTES\" PARM_VALUE=\"YES\"/>",
                         "<XFORM_PARM PARM_NAME=\"TEST_CLAUSE\" PARM_VALUE=\"@Value(ROAD_ID) &gt; 2\"/>"}}
        << Counts{{"LINK 1 7", 5}, {"LINK 1 8", 5}, {"LINK 1 9", 4}, {"LINK 1 10", 3}, {"LINK 1 11", 6}} << 6
        << all << "";
    // With another source file of 2 roads, the first two links drop to 2, while the zones stay at
    // 4. One part lies inside and one outside.
    QTest::newRow("features of a reader")
        << "FEATURE_COUNTS=\"true\""
        << Replacements{{"VALUE=\"$(SOURCE_DIR)/roads.lnf\"",
                         "VALUE=\"" VEX_ENGINE_TEST_DATA "/two-roads.lnf\""}}
        << Counts{{"LINK 1 7", 2}, {"LINK 1 8", 2}, {"LINK 1 9", 4}, {"LINK 1 10", 1}, {"LINK 1 11", 1}} << 6
        << all << "";
    // The script sends its counts although the RUN element asks for none, and messages of other
    // shapes, such as "UnexpectedInput rivers" and the short "LINK 1", have to reach the receiver
    // unchanged.
    QTest::newRow("scripted counts") << "FEATURE_COUNTS=\"false\"" << Replacements()
                                     << Counts{{"LINK 1 7", 10},
                                               {"LINK 1 8", 10},
                                               {"LINK 1 9", 4},
                                               {"LINK 1 10", 8},
                                               {"UnexpectedInput rivers", 3},
                                               {"LINK 1", 1}}
                                     << 4 << QStringList{"AttributeManager", "Clipper"} << "counts.json";
    // The transformers all run, but not one payload is sent.
    QTest::newRow("counts off") << "FEATURE_COUNTS=\"false\"" << Replacements() << Counts() << 0 << all << "";
  }
  void realRunCounts()
  {
    QFETCH(QString, run);
    QFETCH(Replacements, replacements);
    QFETCH(Counts, links);
    QFETCH(int, payloads);
    QFETCH(QStringList, running);
    QFETCH(QString, script);
    // The receiver has to exist before the engine starts, since its server name is one of the
    // arguments.
    CountSink sink;
    QVERIFY(!sink.name().isEmpty());
    Engine engine;
    engine.start(QStringLiteral("vex"),
                 {translationFile(run, replacements), QStringLiteral("LOG_STANDARDOUT"),
                  QStringLiteral("YES"), QStringLiteral("LogCountServerName"), sink.name()},
                 script.isEmpty() ? QString() : QStringLiteral(VEX_ENGINE_FIXTURES "/") + script);
    QVERIFY(engine.finish());
    QCOMPARE(engine.process.exitCode(), 0);
    // The payloads travel through the receiver and may be handled after the process has ended, so
    // the comparison is tried again until they are there. With 0 expected it holds at once.
    QTRY_COMPARE(sink.count(), payloads);

    // Port messages are set aside here, as their ids come from the model, and are checked
    // separately below. The other messages are compared as a whole map, so an extra one fails the
    // row just as a missing one does.
    Counts linkTotals;
    const Counts totals = sink.totals();
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
      if (!it.key().startsWith(QLatin1String("PORT 0 ")))
        linkTotals.insert(it.key(), it.value());
    QCOMPARE(linkTotals, links);

    // Port counts carry the ids the model gives the ports.
    if (script.isEmpty() && !links.isEmpty()) {
      // The model reads the unchanged sample. That is enough because the replacements of these
      // rows leave the ports of nodes 1 and 3 as they are. Both ports must report as many features
      // as link 7 carries.
      const auto doc = loadSample();
      DovFeatPort* roads = outputPort(doc.get(), 1);
      DovFeatPort* manager = outputPort(doc.get(), 3);
      QVERIFY(roads && manager);
      QCOMPARE(totals.value(QStringLiteral("PORT 0 %1").arg(roads->id())), links.value("LINK 1 7"));
      QCOMPARE(totals.value(QStringLiteral("PORT 0 %1").arg(manager->id())), links.value("LINK 1 7"));
    }

    // Each transformer that runs is named by its link.
    const QHash<QString, QString> names{
        {"3", "AttributeManager"}, {"4", "Clipper"}, {"5", "Logger"}, {"20", "ZoneFilter_1"}};
    // The node id is captured from the link in the log line and turned into a name; an id that the
    // table lacks is shown as the bare number. The comparison includes the order in which the
    // transformers ran.
    static const QRegularExpression runLine(
        QStringLiteral("^INFORM\\|Running \\{\\{link:xf;(\\d+):Main\\}\\}$"));
    QStringList ran;
    for (const QString& line : engine.lines())
      if (const QRegularExpressionMatch match = runLine.match(line); match.hasMatch())
        ran << names.value(match.captured(1), match.captured(1));
    QCOMPARE(ran, running);
    QCOMPARE(engine.lines().last(), QStringLiteral("INFORM|Translation was SUCCESSFUL"));
  }

  // A workspace of its own: a CSV file through an AttributeManager that
  // renames an attribute and a Tester, into a CSV and a Feature JSON writer.
  // The files hold exactly the features that passed, with their types, and
  // the driver's own tool reads them.
  void aWorkspaceWritesWhatItRead()
  {
    // The source and the workspace are copied into a folder of the test's own, because the writers
    // put their "out" folder beside the workspace.
    const QString folder = Folders::tempFolder() + QStringLiteral("/cities");
    QDir().mkpath(folder);
    QVERIFY(QFile::copy(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv"),
                        folder + QStringLiteral("/cities.csv")));
    // The workspace as a translation file: its RUN element asks for counts.
    QString workspace = QString::fromUtf8(readAll(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.vxw")));
    workspace.replace(QStringLiteral("</WORKSPACE>"),
                      QStringLiteral("  <RUN FEATURE_COUNTS=\"true\"/>\n</WORKSPACE>"));
    writeFile(folder + QStringLiteral("/cities.vxw"), workspace.toUtf8());
    CountSink sink;
    Engine engine;
    engine.start(QStringLiteral("vex"),
                 {folder + QStringLiteral("/cities.vxw"), QStringLiteral("LogCountServerName"), sink.name()});
    QVERIFY(engine.finish());
    QVERIFY2(engine.process.exitCode() == 0, engine.output);
    // The exact bytes are compared: the header shows "name" renamed to "city", and 3 of the 5
    // cities remain, in the order of the source.
    QCOMPARE(readAll(folder + QStringLiteral("/out/big.csv")),
             QByteArray("city,population\nLyon,522000\nGraz,291000\nGhent,263000\n"));
    // The writers work under names holding "vexpart" until a file is complete; after a successful
    // run none may remain. Hidden entries are listed too, so that a name with a leading dot is
    // found.
    QVERIFY(QDir(folder + QStringLiteral("/out"))
                .entryList({QStringLiteral("*vexpart*")}, QDir::AllEntries | QDir::Hidden)
                .isEmpty());

    // The tool is required, so a machine without it fails this test and does not skip it.
    const QString ogrinfo = QStandardPaths::findExecutable(QStringLiteral("ogrinfo"));
    QVERIFY2(!ogrinfo.isEmpty(), "gdal-bin is not installed");
    QProcess info;
    info.start(ogrinfo,
               {QStringLiteral("-al"), QStringLiteral("-q"), folder + QStringLiteral("/out/big.json")});
    QVERIFY(info.waitForFinished(30000));
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    QCOMPARE(info.exitCode(), 0);
    QCOMPARE(text.count(QStringLiteral("OGRFeature(big)")), 3);
    // The population has to arrive as an integer and not as text, and the attribute's old name
    // must be gone from the JSON as well.
    QVERIFY2(text.contains(QStringLiteral("city (String) = Graz")) &&
                 text.contains(QStringLiteral("population (Integer) = 291000")) &&
                 !text.contains("name (String)"),
             qPrintable(text));
    // Link 6 carries all 5 cities that were read, link 8 the 3 that passed.
    QTRY_COMPARE(sink.totals().value(QStringLiteral("LINK 1 8")), 3);
    QCOMPARE(sink.totals().value(QStringLiteral("LINK 1 6")), 5);
  }

  // The AttributeManager's attribute actions as the dialog's table writes
  // them (one row a line) and as older files hold them (one line): a row
  // whose input attribute is empty keeps its place, and an action the
  // engine does not know stops the run naming it and the actions it knows.
  void attributeActionsRowByRow_data()
  {
    // The text goes straight into an XML attribute, so line ends are written as character
    // references: a plain line end there would be read as a blank. A row is five fields divided by
    // single blanks. "name city  vex_varchar(200) RENAME_SET_VALUE" is name, city, an empty field,
    // the type and the action.
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("failure"); // empty: the run renames name to city
    QTest::newRow("one line") << "name city  vex_varchar(200) RENAME_SET_VALUE" << QByteArray();
    // The first row starts with a blank, so its first field is empty. A parser that trimmed the
    // row or split it at runs of blanks would shift every later field by one.
    QTest::newRow("a row a line, the first without an input")
        << " note from&lt;space&gt;the&lt;space&gt;table  SET_VALUE&#10;name city  vex_varchar(200) "
           "RENAME&#10;"
        << QByteArray();
    // The carriage returns before the line ends and the blanks after ADD must not become part of
    // the action's name.
    QTest::newRow("a row a line, written with carriage returns")
        << "name city   RENAME&#13;&#10; note x  ADD  &#13;&#10;" << QByteArray();
    QTest::newRow("an action it does not know")
        << "name city   RENAMED"
        << QByteArray("\"RENAMED\" is not an attribute action; one of RENAME, RENAME_SET_VALUE, COPY");
    // The row has three fields, not five, and the run must say so instead of guessing which ones
    // are left out.
    QTest::newRow("a row short of a field")
        << "name city RENAME" << QByteArray("its attribute actions are not rows of five fields");
  }
  void attributeActionsRowByRow()
  {
    QFETCH(QString, table);
    QFETCH(QByteArray, failure);
    const QString folder = Folders::tempFolder() + QStringLiteral("/cities");
    QDir().mkpath(folder);
    QVERIFY(QFile::copy(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv"),
                        folder + QStringLiteral("/cities.csv")));
    QString workspace = QString::fromUtf8(readAll(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.vxw")));
    const QString stored = QStringLiteral("PARM_VALUE=\"name city  vex_varchar(200) RENAME_SET_VALUE\"");
    // The search text must be there: a replacement that finds nothing would leave the stored table
    // in place, and the rows that expect success would pass without testing theirs.
    QVERIFY(workspace.contains(stored));
    workspace.replace(stored, QStringLiteral("PARM_VALUE=\"%1\"").arg(table));
    writeFile(folder + QStringLiteral("/cities.vxw"), workspace.toUtf8());
    Engine engine;
    engine.start(QStringLiteral("vex"), {folder + QStringLiteral("/cities.vxw"),
                                         QStringLiteral("LOG_STANDARDOUT"), QStringLiteral("YES")});
    QVERIFY(engine.finish());
    if (!failure.isEmpty()) {
      QCOMPARE(engine.process.exitCode(), 1);
      QVERIFY2(engine.output.contains(failure), engine.output);
      return;
    }
    QVERIFY2(engine.process.exitCode() == 0, engine.output);
    // The same file is expected from every row that succeeds. The attribute "note" that some
    // tables set or add does not appear, because the writer's columns are fixed by the workspace.
    QCOMPARE(readAll(folder + QStringLiteral("/out/big.csv")),
             QByteArray("city,population\nLyon,522000\nGraz,291000\nGhent,263000\n"));
  }

  // Features of the reader's dataset that no reader feature type of the
  // workspace names (a CSV added to the folder, a table added to the
  // SQLite file) are counted and sent as "UnexpectedInput <feature type>";
  // a dataset of one feature type has none. The run reads what it names.
  void unexpectedInputIsCounted_data()
  {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<Counts>("expected");
    QTest::newRow("a CSV added to the folder") << "folder" << Counts{{"ferries", 3}};
    QTest::newRow("a table added to the SQLite file") << "sqlite" << Counts{{"ferries", 3}};
    QTest::newRow("a table of attributes alone added to the SQLite file")
        << "sqlite attributes" << Counts{{"ferries", 3}};
    QTest::newRow("one file, one feature type") << "file" << Counts{};
  }
  void unexpectedInputIsCounted()
  {
    QFETCH(QString, layout);
    QFETCH(Counts, expected);
    // The layout names the folder, which gives one of them a blank in its path. Old contents are
    // removed first, since a file left in the data folder would be counted as unexpected input.
    const QString folder = Folders::tempFolder() + QStringLiteral("/unexpected-") + layout;
    QDir(folder).removeRecursively();
    QDir().mkpath(folder + QStringLiteral("/data"));
    const QString cities = QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv");
    // Three ferries with an accent, doubled quotation marks, empty fields and a leading zero. The
    // count has to come out as 3 by records, whatever the fields hold.
    const QByteArray ferries = "name,seats,route\n\"Br\xc3\xa9hat, \"\"la petite\"\"\",120.5,A\n"
                               "Ouessant,,0123\n\"Sein\",40,\n";
    QString dataset = QStringLiteral("data/cities.csv");
    QString format = QStringLiteral("CSV");
    QVERIFY(QFile::copy(cities, folder + QStringLiteral("/data/cities.csv")));
    writeFile(folder + QStringLiteral("/ferries.csv"), ferries);
    // The dataset becomes the whole folder, so the ferries are a second feature type in it. In the
    // "file" layout the ferries stay outside the data folder and the dataset is the one cities
    // file.
    if (layout == QLatin1String("folder")) {
      QVERIFY(
          QFile::copy(folder + QStringLiteral("/ferries.csv"), folder + QStringLiteral("/data/ferries.csv")));
      dataset = QStringLiteral("data");
    } else if (layout.startsWith(QLatin1String("sqlite"))) {
      // The cities with a geometry; the ferries with one, or as a table of
      // attributes alone, which the driver lists only when asked.
      QByteArray citiesWithPoints;
      // The first line is the header, recognised by the result still being empty, and gets the
      // column name WKT; each later line gets a point. Trimming first keeps the last line end from
      // adding an empty record.
      for (const QByteArray& line : readAll(cities).trimmed().split('\n'))
        citiesWithPoints += line + (citiesWithPoints.isEmpty() ? ",WKT\n" : ",\"POINT (1 2)\"\n");
      writeFile(folder + QStringLiteral("/cities.csv"), citiesWithPoints);
      // The other SQLite layout skips this and keeps the file without a WKT column, so that
      // ogr2ogr makes a table without geometry from it.
      if (layout == QLatin1String("sqlite"))
        writeFile(folder + QStringLiteral("/ferries.csv"),
                  "name,seats,route,WKT\n\"Br\xc3\xa9hat, \"\"la petite\"\"\",120.5,A,\"POINT (3 4)\"\n"
                  "Ouessant,,0123,\"POINT (5 6)\"\nSein,40,,\"POINT EMPTY\"\n");
      const QString ogr2ogr = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
      QVERIFY2(!ogr2ogr.isEmpty(), "gdal-bin is not installed");
      dataset = QStringLiteral("data/cities.sqlite");
      format = QStringLiteral("SQLITE3");
      // The order matters: the first call creates the database with the cities, and the second
      // opens it with "-update" to add the ferries as a table beside them.
      for (const QStringList& arguments :
           {QStringList{QStringLiteral("-f"), QStringLiteral("SQLite"), folder + "/" + dataset,
                        folder + QStringLiteral("/cities.csv")},
            QStringList{QStringLiteral("-update"), folder + "/" + dataset,
                        folder + QStringLiteral("/ferries.csv")}}) {
        QProcess convert;
        convert.start(ogr2ogr, arguments);
        QVERIFY(convert.waitForFinished(30000));
        QVERIFY2(convert.exitCode() == 0, convert.readAllStandardError().constData());
      }
    }
    QString workspace = QString::fromUtf8(readAll(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.vxw")));
    workspace.replace(QStringLiteral("VALUE=\"cities.csv\""), QStringLiteral("VALUE=\"%1\"").arg(dataset));
    workspace.replace(QStringLiteral("ROLE=\"READER\" FORMAT=\"CSV\""),
                      QStringLiteral("ROLE=\"READER\" FORMAT=\"%1\"").arg(format));
    writeFile(folder + QStringLiteral("/cities.vxw"), workspace.toUtf8());
    CountSink sink;
    Engine engine;
    engine.start(QStringLiteral("vex"),
                 {folder + QStringLiteral("/cities.vxw"), QStringLiteral("LogCountServerName"), sink.name()});
    QVERIFY(engine.finish());
    QVERIFY2(engine.process.exitCode() == 0, engine.output);
    // All 5 cities are read in each layout, so the unexpected features were neither mixed into the
    // run nor kept from it by an error.
    QVERIFY2(engine.output.contains("Read 5 feature(s) of cities"), engine.output);
    // The workspace asks for no counts on its connections: these come anyway.
    QTRY_COMPARE(sink.count() > 0, !expected.isEmpty());
    Counts unexpected;
    const Counts totals = sink.totals();
    // "UnexpectedInput " is 16 characters long, so "UnexpectedInput ferries" leaves "ferries" as
    // the key.
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
      if (it.key().startsWith(QStringLiteral("UnexpectedInput ")))
        unexpected.insert(it.key().mid(16), it.value());
    QCOMPARE(unexpected, expected);
  }

  // A custom transformer runs its inner workspace: the cities reach its
  // input node, its AttributeManager and Tester (whose clause names the
  // published parameter), and leave by its two output ports into two
  // writers. The definition is embedded in the workspace or linked from the
  // user's transformer folder; the instance's parameter value wins over
  // the definition's default.
  void customTransformersRunTheirInnerWorkspace_data()
  {
    // Where "big" is empty the run is expected to fail, and "small" then holds a part of the
    // message instead of a file's contents.
    QTest::addColumn<Replacements>("replacements");
    QTest::addColumn<bool>("linked");
    QTest::addColumn<QByteArray>("big");   // empty: the run fails
    QTest::addColumn<QByteArray>("small"); // the failure's message when the run fails
    // Takes the embedded definition out of reach: the instance loses its reference to it, and the
    // element is renamed to one that is not a definition. The transformer then has to be found in
    // the user's folder.
    const Replacements asLinked{
        {"SUBDOCUMENT_ID=\"BigCities\"", ""}, {"<SUBDOCUMENT ", "<UNUSED "}, {"</SUBDOCUMENT>", "</UNUSED>"}};
    const QByteArray bigOnes = "city,population,country\nLyon,522000,FR\nGraz,291000,AT\nGhent,263000,BE\n";
    const QByteArray smallOnes = "city,population,country\nPorto,232000,PT\nBern,134000,CH\n";
    QTest::newRow("embedded, the instance's value") << Replacements() << false << bigOnes << smallOnes;
    // Without the instance's value the definition's default applies, which lets all 5 cities
    // through. The other writer receives nothing and still writes its file with the header line.
    QTest::newRow("embedded, the definition's default")
        << Replacements{{"<XFORM_PARM PARM_NAME=\"MIN_POPULATION\" PARM_VALUE=\"250000\"/>", ""}} << false
        << QByteArray("city,population,country\nLyon,522000,FR\nPorto,232000,PT\nGraz,291000,AT\nGhent,"
                      "263000,BE\nBern,134000,CH\n")
        << QByteArray("city,population,country\n");
    QTest::newRow("linked, the instance's value") << asLinked << true << bigOnes << smallOnes;
    // A transformer inside the definition is turned into another instance of the same definition.
    // Running it would open definitions without end, so the engine has to refuse it by name.
    QTest::newRow("a definition that holds itself")
        << Replacements{{"TYPE=\"AttributeManager\" NAME=\"Renamer\"",
                         "TYPE=\"BigCities\" NAME=\"Renamer\" SUBDOCUMENT_ID=\"BigCities\""}}
        << false << QByteArray()
        << QByteArray("The custom transformer Renamer (BigCities) cannot run: its definition holds itself");
    // The workspace refers to a definition that is neither embedded nor in the user's folder,
    // because "linked" is false and the test copies no file there.
    QTest::newRow("linked, but not installed")
        << asLinked << false << QByteArray() << QByteArray("BigCities_1 (BigCities) cannot run");
  }
  void customTransformersRunTheirInnerWorkspace()
  {
    QFETCH(Replacements, replacements);
    QFETCH(bool, linked);
    QFETCH(QByteArray, big);
    QFETCH(QByteArray, small);
    const QString folder = Folders::tempFolder() + QStringLiteral("/custom");
    // The output folder is made beforehand so that a failing row can check that it is still empty.
    QDir().mkpath(folder + QStringLiteral("/out"));
    QVERIFY(QFile::copy(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv"),
                        folder + QStringLiteral("/cities.csv")));
    // The definition has to be in place before the start. The engine learns of this folder from
    // the environment that Engine::start() sets.
    if (linked) {
      QDir().mkpath(Folders::userResourceFolder() + QStringLiteral("/transformers"));
      QVERIFY(QFile::copy(QStringLiteral(VEX_ENGINE_TEST_DATA "/BigCities.vxt"),
                          Folders::userResourceFolder() + QStringLiteral("/transformers/BigCities.vxt")));
    }
    QString workspace = QString::fromUtf8(readAll(QStringLiteral(VEX_ENGINE_TEST_DATA "/custom.vxw")));
    workspace.replace(QStringLiteral("</WORKSPACE>"),
                      QStringLiteral("  <RUN FEATURE_COUNTS=\"true\"/>\n</WORKSPACE>"));
    for (const auto& r : replacements)
      workspace.replace(r.first, r.second);
    writeFile(folder + QStringLiteral("/custom.vxw"), workspace.toUtf8());
    CountSink sink;
    Engine engine;
    engine.start(QStringLiteral("vex"),
                 {folder + QStringLiteral("/custom.vxw"), QStringLiteral("LOG_STANDARDOUT"),
                  QStringLiteral("YES"), QStringLiteral("LogCountServerName"), sink.name()});
    QVERIFY(engine.finish());
    if (big.isEmpty()) {
      QCOMPARE(engine.process.exitCode(), 1);
      QVERIFY2(engine.output.contains(small), engine.output);
      QVERIFY(QDir(folder + QStringLiteral("/out")).isEmpty());
      return;
    }
    QVERIFY2(engine.process.exitCode() == 0, engine.output);
    QCOMPARE(readAll(folder + QStringLiteral("/out/big.csv")), big);
    QCOMPARE(readAll(folder + QStringLiteral("/out/small.csv")), small);
    // The counts are those of the main document's connections: the inner
    // nodes count on the instance's ports.
    const qint64 bigCount = big.count('\n') - 1;
    QTRY_COMPARE(sink.totals().value(QStringLiteral("LINK 1 8")), 5 - bigCount);
    const Counts totals = sink.totals();
    QCOMPARE(totals.value(QStringLiteral("LINK 1 6")), 5);
    QCOMPARE(totals.value(QStringLiteral("LINK 1 7")), bigCount);
    for (auto it = totals.cbegin(); it != totals.cend(); ++it)
      QVERIFY2(!it.key().contains(QLatin1Char('/')), qPrintable(it.key()));
  }

  // Bad input fails the run with the file and the reason in the log, before
  // or while features move; nothing is left at the writer's destination,
  // not even under a temporary name.
  void badInputFailsTheRun_data()
  {
    QTest::addColumn<Replacements>("replacements");
    QTest::addColumn<QString>("expected");
    // This is the zones dataset as sample.vxw spells it. Replacing it sends bad data to the
    // Clipper's second input while the roads stay good, so the failure may come after features
    // have begun to move.
    const QString zones = QStringLiteral("VALUE=\"$(SOURCE_DIR)/zones.csv\"");
    const QString data = QStringLiteral(VEX_ENGINE_TEST_DATA);
    QTest::newRow("missing dataset") << Replacements{{zones, "VALUE=\"" + data + "/nothing-here.csv\""}}
                                     << data + "/nothing-here.csv: the file does not exist";
    QTest::newRow("random bytes named .csv")
        << Replacements{{zones, "VALUE=\"" + data + "/random.csv\""}}
        << "Cannot read " + data + "/random.csv as CSV: the file holds binary data, not text";
    // The format has to change along with the file, or the JSON would be read as CSV and fail for
    // another reason.
    QTest::newRow("cut-short Feature JSON")
        << Replacements{{zones, "VALUE=\"" + data + "/cut.json\""},
                        {"FORMAT=\"CSV\" NAME=\"zones\"", "FORMAT=\"FEATJSON\" NAME=\"zones\""}}
        << "Cannot read " + data + "/cut.json as FEATJSON (GeoJSON driver)";
    // Clipper's rejected port is not connected: the workspace ends the run at it.
    QTest::newRow("invalid geometry, rejected features terminate")
        << Replacements{{zones, "VALUE=\"" + data + "/bowtie.csv\""},
                        {"<PROPERTY NAME=\"TITLE\" VALUE=\"Clip roads to zones\"/>",
                         "<PROPERTY NAME=\"TERMINATE_REJECTED\" VALUE=\"YES\"/>"}}
        << "Clipper rejected a feature and rejected features end the translation: Clipper (Clipper): a "
           "feature of zones has an invalid geometry: Self-intersection";
    // Folders cannot be created below /proc even by root, so the row also fails as expected where
    // the tests run as an administrator.
    QTest::newRow("unwritable folder")
        << Replacements{{"VALUE=\"output/clipped.pks\"", "VALUE=\"/proc/no-such-folder/clipped.pks\""}}
        << "Cannot write /proc/no-such-folder/clipped.pks: the folder /proc/no-such-folder cannot be created";
    // The transformers of this row and the next need a program the engine does without; the
    // message has to name the node, its type and what it needs.
    QTest::newRow("R transformer") << Replacements{{"TYPE=\"Logger\"", "TYPE=\"RCaller\""}}
                                   << "The transformer Logger (RCaller) cannot run: it needs R";
    QTest::newRow("Mapnik transformer")
        << Replacements{{"TYPE=\"AttributeManager\"", "TYPE=\"MapnikRasterizer\""}}
        << "The transformer AttributeManager (MapnikRasterizer) cannot run: it needs Mapnik";
    // The run ends by the workspace's own wish when the first feature reaches this node, and it
    // counts as a failed translation all the same.
    QTest::newRow("Terminator") << Replacements{{"TYPE=\"Logger\"", "TYPE=\"Terminator\""}}
                                << "Logger stopped the translation: a feature arrived";
  }
  void badInputFailsTheRun()
  {
    QFETCH(Replacements, replacements);
    QFETCH(QString, expected);
    const QString xlate = translationFile(QStringLiteral("FEATURE_COUNTS=\"true\""), replacements);
    Engine engine;
    engine.start(QStringLiteral("vex"), {xlate});
    QVERIFY(engine.finish());
    QCOMPARE(engine.process.exitCode(), 1);
    QVERIFY2(engine.output.contains(expected.toUtf8()), engine.output);
    QCOMPARE(engine.lines().last(), QStringLiteral("ERROR|Translation FAILED"));
    // The sample's relative destination lies beside the translation file. Hidden entries are
    // included so that a temporary file counts as something left behind; a folder that was not
    // created lists nothing and is accepted.
    const QString output = QFileInfo(xlate).absolutePath() + QStringLiteral("/output");
    QVERIFY2(
        QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty(),
        qPrintable(QDir(output).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(' ')));
  }

  // A zone of invalid geometry leaves Clipper by its rejected port, and the
  // connection from there takes it to the writer with the reason it carries.
  void rejectedFeaturesAreWritten()
  {
    const QString data = QStringLiteral(VEX_ENGINE_TEST_DATA);
    // Besides the source, the writer is switched to CSV so that its output can be compared as
    // text, its feature type gains the attribute that carries the reason, and a new link 30 leads
    // from the Clipper's rejected port to the writer. Without the added attribute the feature
    // would be written without its reason.
    const QString xlate = translationFile(
        QStringLiteral("FEATURE_COUNTS=\"true\""),
        {{"VALUE=\"$(SOURCE_DIR)/zones.csv\"", "VALUE=\"" + data + "/bowtie.csv\""},
         {"FORMAT=\"PACKSTORE\" NAME=\"roads_clipped\"", "FORMAT=\"CSV\" NAME=\"roads_clipped\""},
         {"VALUE=\"output/clipped.pks\"", "VALUE=\"output/clipped.csv\""},
         {"UID=\"32-6.4\"/>",
          "UID=\"32-6.4\"/><FEAT_ATTRIBUTE ID=\"6.9\" ATTR_NAME=\"vex_rejection_message\" "
          "ATTR_TYPE=\"vex_char(200)\" ATTR_HAS_PORT=\"true\" UID=\"32-6.9\"/>"},
         {"</FEAT_LINKS>",
          "<FEAT_LINK ID=\"30\" SOURCE_NODE=\"4\" SOURCE_PORT_DESC=\"out:&lt;Rejected&gt;\" "
          "TARGET_NODE=\"6\" TARGET_PORT_DESC=\"in:roads_clipped\" ENABLED=\"true\"/></FEAT_LINKS>"}});
    CountSink sink;
    Engine engine;
    engine.start(QStringLiteral("vex"), {xlate, QStringLiteral("LogCountServerName"), sink.name()});
    QVERIFY(engine.finish());
    QVERIFY2(engine.process.exitCode() == 0, engine.output);
    const QByteArray written =
        readAll(QFileInfo(xlate).absolutePath() + QStringLiteral("/output/clipped.csv"));
    // The ring from (0 0) to (100 100) and from (100 0) to (0 100) crosses itself at (50 50), the
    // position the message ends with. ROAD_ID and NAME are empty because the feature is a zone and
    // has no such values.
    QCOMPARE(written, QByteArray("WKT,ROAD_ID,NAME,ZONE,vex_rejection_message\n"
                                 "\"POLYGON ((0 0,100 100,100 0,0 100,0 0))\",,,Knot,Clipper (Clipper): a "
                                 "feature of zones has an invalid geometry: Self-intersection[50 50]\n"));
    // The one rejected zone travels over link 30. Link 10 stays at 0, as there is no valid zone
    // left for a road to lie in.
    QTRY_COMPARE(sink.totals().value(QStringLiteral("LINK 1 30")), 1);
    QCOMPARE(sink.totals().value(QStringLiteral("LINK 1 10")), 0);
  }

  // A slow run holds the run folder's lock; SIGSTOP pauses its output,
  // SIGCONT resumes it, SIGKILL ends it; the record keeps its start.
  void slowRunPausesResumesAndStops()
  {
    Engine engine;
    engine.start(QStringLiteral("vex"),
                 {translationFile(QString()), QStringLiteral("LOG_STANDARDOUT"), QStringLiteral("YES")},
                 QStringLiteral(VEX_ENGINE_FIXTURES "/slow.json"));
    QVERIFY(engine.process.waitForStarted());
    // Two lines of output show that the run is under way, and so that the engine has had time to
    // take the lock.
    QTRY_VERIFY(engine.lines().size() >= 2);
    // A second look at the same lock from the test's process. While the engine lives, the lock
    // reads as held and the file cannot be removed.
    vexutil::ex::FileLock lock(engine.runFolder);
    QVERIFY(lock.isHeld());
    QVERIFY(!lock.removeFile());
    QVERIFY(QFileInfo::exists(engine.runFolder));
    QVERIFY(enginetest::readEngineRecord(engine.recordPath).size() == 1);
    // The entry is written at the start with an empty "exit", which is filled in at the end. That
    // is how a reader of the record can tell a run that is still going or was killed.
    QVERIFY(engine.record().value("exit").isNull());

    QCOMPARE(::kill(pid_t(engine.process.processId()), SIGSTOP), 0);
    QTest::qWait(300); // a line on its way when the signal came is let through
    // The number is taken after the short wait, so that output already in the pipe is not mistaken
    // for output of a stopped process. It must then stay the same for twice that time.
    const int paused = int(engine.lines().size());
    QTest::qWait(600);
    QCOMPARE(int(engine.lines().size()), paused);

    QCOMPARE(::kill(pid_t(engine.process.processId()), SIGCONT), 0);
    // Three further lines show that the run went on after the signal, and not just that one
    // delayed line came through.
    QTRY_VERIFY(engine.lines().size() >= paused + 3);

    // This sends SIGKILL, which a process cannot handle, so the engine has no chance to complete
    // its record: "exit" stays null. The system releases the lock with the process, and the file
    // can then be removed.
    engine.process.kill();
    QVERIFY(engine.finish(5000));
    QCOMPARE(engine.process.exitStatus(), QProcess::CrashExit);
    const QJsonObject r = engine.record();
    QVERIFY(r.value("exit").isNull());
    QCOMPARE(r.value("program").toString(), QStringLiteral("vex"));
    QVERIFY(!lock.isHeld());
    QVERIFY(lock.removeFile());
  }

  // How runs end: exit codes, crashes, bad input, script choice per start.
  void endings_data()
  {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("script"); // a fixture, or inline JSON
    QTest::addColumn<QString>("firstArgument");
    QTest::addColumn<bool>("crashed");
    // Not looked at in the rows that crash, where the exit code means nothing.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("lastLine");
    const QString sample = QStringLiteral("sample");
    const QString success = QStringLiteral("INFORM|Translation was SUCCESSFUL");
    const QString failed = QStringLiteral("ERROR|Translation FAILED");
    // One script with two runs, chosen by what is started: a vexworker ends with 4, and a program
    // with "dov-xlate" among its arguments ends with 5. The default file name of translationFile()
    // holds that text.
    const QString runs =
        QStringLiteral("{\"runs\": [{\"match\": {\"program\": \"vexworker\"}, \"exitCode\": 4},"
                       " {\"match\": {\"argContains\": \"dov-xlate\"}, \"exitCode\": 5}]}");
    QTest::newRow("simulated success") << "vex"
                                       << "" << sample << false << 0 << success;
    QTest::newRow("failure exit 3") << "vex"
                                    << "failure.json" << sample << false << 3 << failed;
    QTest::newRow("crash") << "vex"
                           << "crash.json" << sample << true << 0 << "INFORM|Reading roads";
    QTest::newRow("missing translation file") << "vex"
                                              << ""
                                              << "/nonexistent/x.vxw" << false << 1 << failed;
    QTest::newRow("damaged translation file") << "vex"
                                              << ""
                                              << "damaged" << false << 1 << failed;
    QTest::newRow("unreadable parameter file") << "vex"
                                               << ""
                                               << "PARAMETER_FILE" << false << 1 << failed;
    // The script is JSON cut short. It starts with a brace, so it is saved as a file and handed to
    // the engine, which must end with 2; a bad translation file gives 1.
    QTest::newRow("broken script") << "vex"
                                   << "{\"log\": [" << sample << false << 2 << failed;
    QTest::newRow("batch deploy") << "vexworker"
                                  << ""
                                  << "execute" << false << 0 << success;
    QTest::newRow("run chosen by program") << "vexworker" << runs << "execute" << false << 4 << failed;
    QTest::newRow("run chosen by argument") << "vex" << runs << sample << false << 5 << failed;
  }
  void endings()
  {
    QFETCH(QString, program);
    QFETCH(QString, script);
    QFETCH(QString, firstArgument);
    QFETCH(bool, crashed);
    QFETCH(int, exitCode);
    QFETCH(QString, lastLine);
    // A script that starts with a brace is the text itself and is saved to a file first, because
    // the engine takes a path. Any other name that is not empty is a fixture.
    if (script.startsWith(QLatin1Char('{'))) {
      const QString path = Folders::tempFolder() + QStringLiteral("/script.json");
      writeFile(path, script.toUtf8());
      script = path;
    } else if (!script.isEmpty()) {
      script = QStringLiteral(VEX_ENGINE_FIXTURES "/") + script;
    }
    // The first argument is a keyword for most rows and is replaced by a file made here. Anything
    // else, such as "/nonexistent/x.vxw", is passed on as it stands.
    QStringList arguments = {firstArgument};
    if (firstArgument == QLatin1String("sample")) {
      arguments = {translationFile(QStringLiteral("FEATURE_COUNTS=\"false\""))};
    } else if (firstArgument == QLatin1String("damaged")) {
      arguments = {Folders::tempFolder() + QStringLiteral("/damaged.vxw")};
      writeFile(arguments.first(), "VXW0001\n<WORKSPACE FORMAT_VERSION=\"1\"><DOCUMENT>");
    } else if (firstArgument == QLatin1String("PARAMETER_FILE")) {
      // Added and not replaced: PARAMETER_FILE is a real argument, followed here by the path of a
      // file that is not there.
      arguments << Folders::tempFolder() + QStringLiteral("/missing-parameters");
    } else if (firstArgument == QLatin1String("execute")) {
      arguments = {Folders::tempFolder() + QStringLiteral("/deploy.vxe")};
      writeFile(arguments.first(), "DEPLOY roads.vxw\nDEPLOY zones.vxw\n");
    }
    Engine engine;
    engine.start(program, arguments, script);
    QVERIFY(engine.finish());
    QCOMPARE(engine.process.exitStatus(), crashed ? QProcess::CrashExit : QProcess::NormalExit);
    // After a crash there is no exit code to compare, neither from the process nor in the record.
    if (!crashed)
      QCOMPARE(engine.process.exitCode(), exitCode);
    QVERIFY(!engine.lines().isEmpty());
    QCOMPARE(engine.lines().last(), lastLine);
    const QJsonObject exit = engine.record().value("exit").toObject();
    QCOMPARE(exit.value("crashed").toBool(), crashed);
    if (!crashed)
      QCOMPARE(exit.value("code").toInt(), exitCode);
    // The last line is the general failure, so the reason has to be on the line before it. The
    // codes 3, 4 and 5 come from scripts, which need not give one.
    if (exitCode == 1 || exitCode == 2) // bad input says what was wrong
      QVERIFY2(engine.lines().at(engine.lines().size() - 2).startsWith(QLatin1String("ERROR|")),
               qPrintable(engine.lines().join('\n')));
    // Files the script asks for land relative to the run folder.
    for (const QJsonValue& f :
         QJsonDocument::fromJson(readAll(script)).object().value("writeFiles").toArray())
      QCOMPARE(readAll(engine.runFolder + '/' + f["path"].toString()), f["content"].toString().toUtf8());
    // Batch deploys that succeed must also record the lines of their file in order; the row in
    // which a script makes the worker end with 4 is left out.
    if (program == QLatin1String("vexworker") && exitCode == 0) {
      QVERIFY(engine.lines().contains(QStringLiteral("INFORM|Batch deploy complete")));
      QCOMPARE(engine.record().value("executeLines").toVariant().toStringList(),
               (QStringList{"DEPLOY roads.vxw", "DEPLOY zones.vxw"}));
    }
  }

  // Caches as ".vxs" files with their header line, named as the model
  // names its ports' caches, written by a simulated run or by a script.
  void cachesAreWritten_data()
  {
    QTest::addColumn<QString>("script");
    QTest::addColumn<bool>("caching");         // RUN CACHING
    // "port:4.1" stands for the output at index 1 of node 4, and "port:4" for the one at index 0.
    // The file name is then asked of the model, since it comes from the port's identifier. Other
    // entries are file names as they are.
    QTest::addColumn<QStringList>("expected"); // "<file>|<feature type>|<features>"
    QTest::newRow("caching run") << "" << true << QStringList{"port:1|roads|5",         "port:2|zones|4",
                                                              "am-output.vxs|Output|5", "port:4|Inside|5",
                                                              "port:4.1|Outside|3",     "port:5|Logged|3"};
    QTest::newRow("script caches") << "caching.json" << false
                                   << QStringList{"0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51/roads.vxs|roads|3",
                                                  "0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51/zones.vxs|zones|1"};
  }
  void cachesAreWritten()
  {
    QFETCH(QString, script);
    QFETCH(bool, caching);
    QFETCH(QStringList, expected);
    // The script's entries already start with this folder's name, so they are resolved from the
    // cache root, while the files of a real run are resolved from this folder.
    const QString cacheFolder =
        Folders::cacheFolder() + QStringLiteral("/0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51");
    // The output port of node 3 gets a cache file name of its own, so this run covers both kinds
    // of name: the one stored in the workspace and the one derived from the port.
    const QString xlate =
        translationFile(QStringLiteral("CACHING=\"%1\" CACHE_FOLDER=\"%2\"")
                            .arg(caching ? QStringLiteral("true") : QStringLiteral("false"), cacheFolder),
                        {{"<PORT ID=\"3.2\" DIR=\"out\" NAME=\"Output\"/>",
                          "<PORT ID=\"3.2\" DIR=\"out\" NAME=\"Output\" CACHE_FILE=\"am-output.vxs\"/>"}});
    Engine engine;
    engine.start(QStringLiteral("vex"), {xlate},
                 script.isEmpty() ? QString() : QStringLiteral(VEX_ENGINE_FIXTURES "/") + script);
    QVERIFY(engine.finish());
    QCOMPARE(engine.process.exitCode(), 0);

    const auto doc = loadSample();
    QStringList written;
    for (const QString& item : expected) {
      const QStringList parts = item.split(QLatin1Char('|'));
      QString file = parts.at(0);
      if (file.startsWith(QLatin1String("port:"))) {
        // "4.1" splits into node 4 and index 1. For "4" the second part is missing, and an empty
        // string converts to index 0.
        const QStringList nodePort = file.mid(5).split(QLatin1Char('.'));
        DovFeatPort* port = outputPort(doc.get(), nodePort.at(0).toULongLong(), nodePort.value(1).toInt());
        QVERIFY(port);
        file = port->uniqueIdentifier() + QStringLiteral(".vxs");
      }
      const QString path = script.isEmpty() ? cacheFolder + '/' + file : Folders::cacheFolder() + '/' + file;
      written << path;
      const QList<QByteArray> lines = readAll(path).split('\n');
      QVERIFY2(lines.size() >= 2, qPrintable(path));
      // The marker "#VXS 1 " is 7 characters long, and the rest of the line is the header as JSON,
      // which is why the text is taken from position 7.
      QVERIFY(lines.first().startsWith("#VXS 1 "));
      const QJsonObject header = QJsonDocument::fromJson(lines.first().mid(7)).object();
      QCOMPARE(header.value("featureType").toString(), parts.at(1));
      QVERIFY(header.value("attributes").isArray());
      // Splitting at line ends leaves an empty piece after the last one: a header and 5 features
      // give 7 pieces, and 7 - 2 = 5.
      QCOMPARE(lines.size() - 2, parts.at(2).toInt()); // header, features, the last line end
      const QJsonObject feature = QJsonDocument::fromJson(lines.at(1)).object();
      QCOMPARE(feature.value("vexfeature").toInt(), 1);
      // A feature keeps the feature type it was read as on its way.
      if (script.isEmpty())
        QVERIFY2(QStringList({"roads", "zones"}).contains(feature.value("featureType").toString()),
                 lines.at(1));
      else
        QCOMPARE(feature.value("featureType").toString(), parts.at(1));
    }
    // Both lists are sorted because the order in which the ports are written is not part of what
    // is promised. The comparison also fails when the engine wrote a cache that is not expected.
    QStringList recorded = engine.record().value("cachesWritten").toVariant().toStringList();
    recorded.sort();
    written.sort();
    QCOMPARE(recorded, written);
  }

  // Without a cache folder from the program, a caching run takes the
  // document's GUID as one folder name below its cache root: a GUID that
  // leads anywhere else fails the run, and no cache is written.
  void aHostileGuidNamesNoCacheFolder_data()
  {
    // Each value would lead out of the cache root when joined to it as a path: by climbing, by
    // being absolute, or by naming the parent itself.
    QTest::addColumn<QString>("guid");
    QTest::newRow("parent path") << "../../escaped";
    QTest::newRow("absolute") << Folders::tempFolder() + "/absolute-target";
    QTest::newRow("parent") << "..";
  }
  void aHostileGuidNamesNoCacheFolder()
  {
    QFETCH(QString, guid);
    // The RUN element asks for caching but names no CACHE_FOLDER, so the engine has to derive the
    // folder from the document's GUID, which is replaced here.
    const QString xlate = translationFile(
        QStringLiteral("CACHING=\"true\""),
        {{"VALUE=\"0b7c1a2d-3e41-4f0c-9e0f-6a1e2d354a51\"", QStringLiteral("VALUE=\"%1\"").arg(guid)}});
    Engine engine;
    engine.start(QStringLiteral("vex"), {xlate});
    QVERIFY(engine.finish());
    QCOMPARE(engine.process.exitCode(), 1);
    QVERIFY2(engine.lines().join('\n').contains("cannot name the feature cache folder"), engine.output);
    QCOMPARE(engine.lines().last(), QStringLiteral("ERROR|Translation FAILED"));
    // Nothing was cached anywhere below the test's folders.
    const QString root = QFileInfo(Folders::tempFolder()).absolutePath();
    QDirIterator it(root, {QStringLiteral("*.vxs")}, QDir::Files, QDirIterator::Subdirectories);
    QStringList written;
    while (it.hasNext())
      written << it.next();
    QVERIFY2(written.isEmpty(), qPrintable(written.join('\n')));
  }

  // The worker's GENERATE runs write a workspace the model loads.
  void generateWritesALoadableWorkspace_data()
  {
    QTest::addColumn<QString>("script");
    // NULL stands in the place of the side that is not wanted: "GENERATE CSV NULL" makes a reader
    // and "GENERATE NULL PACKSTORE" a writer. Where both formats are named, as in the last row,
    // the expected workspace holds the reader alone.
    QTest::addColumn<QByteArray>("parameterFile"); // "%OUT%" is the output path
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("featureTypes");
    QTest::newRow("reader from the script")
        << "generate.json"
        << QByteArray(
               "#! encoding=\"UTF-8\"\nGENERATE CSV NULL \"/data/my zones.csv\" \"%OUT%\" --SourceENCODING "
               "\"utf-8\" VEX_PYTHON_VERSION 311 OMBRELMAP_COMPATIBILITY OMBRELMAP_AUTO LOG_STANDARDOUT YES")
        << "READER"
        << "CSV" << QStringList{"roads", "rivers"};
    // Without a script the one feature type takes the file's name without its ending, blank
    // included. The path need not exist for that.
    QTest::newRow("reader named after its dataset")
        << ""
        << QByteArray("#! encoding=\"UTF-8\"\nGENERATE CSV NULL \"/data/my zones.csv\" \"%OUT%\"  "
                      "LOG_STANDARDOUT YES")
        << "READER"
        << "CSV" << QStringList{"my zones"};
    // The same script offers roads and rivers, and "+ID rivers" narrows the result to the one
    // asked for.
    QTest::newRow("feature types to read")
        << "generate.json"
        << QByteArray("#! encoding=\"UTF-8\"\nGENERATE LINEFILE NULL \"/d/a.lnf\" \"%OUT%\" +ID rivers "
                      "LOG_STANDARDOUT YES")
        << "READER"
        << "LINEFILE" << QStringList{"rivers"};
    QTest::newRow("writer") << ""
                            << QByteArray(
                                   "#! encoding=\"UTF-8\"\nGENERATE NULL PACKSTORE \"out.pks\" \"%OUT%\"")
                            << "WRITER"
                            << "PACKSTORE" << QStringList();
    // This file has no encoding line, and the request must be understood without it.
    QTest::newRow("custom format conversion")
        << "" << QByteArray("GENERATE NULL VDS nul \"%OUT%\"  LOG_STANDARDOUT YES") << "WRITER"
        << "VDS" << QStringList();
    QTest::newRow("generation file")
        << ""
        << QByteArray("#! encoding=\"utf-8\"\ngenerate CSV PACKSTORE \"/d/b.csv\" \"%OUT%\" "
                      "--SourceDATASET x --DestDATASET y METAFILE CSV")
        << "READER"
        << "CSV" << QStringList{"b"};
  }
  void generateWritesALoadableWorkspace()
  {
    QFETCH(QString, script);
    QFETCH(QByteArray, parameterFile);
    QFETCH(QString, role);
    QFETCH(QString, format);
    QFETCH(QStringList, featureTypes);
    // The folder's name holds a blank, which tests the quoting, and the test does not create it:
    // the engine has to.
    const QString output = Folders::tempFolder() + QStringLiteral("/generated dir/new.vxw");
    const QString file = Folders::tempFolder() + QStringLiteral("/generate.par");
    // The placeholder is filled in just before writing, because the output path depends on the
    // folders of the current test.
    writeFile(file, parameterFile.replace("%OUT%", output.toUtf8()));
    Engine engine;
    engine.start(QStringLiteral("vexworker"), {QStringLiteral("PARAMETER_FILE"), file},
                 script.isEmpty() ? QString() : QStringLiteral(VEX_ENGINE_FIXTURES "/") + script);
    QVERIFY(engine.finish());
    QCOMPARE(engine.process.exitCode(), 0);
    QCOMPARE(engine.record().value("generate")["outputWorkspace"].toString(), output);
    QVERIFY(QFile::exists(file)); // only the runner's files ask to be deleted

    // Loading the result with the model is the real check: a file that exists but that the
    // authoring program could not open would fail here, with the loader's own message.
    auto* delegate = new RecordingDelegate;
    DovSuperDoc doc(delegate);
    delegate->setParent(&doc);
    WorkspaceLoader loader(&doc, output);
    QVERIFY2(loader.loadFile(true, false, 0), qPrintable(loader.errorText()));
    DovMainDoc* main = doc.mainDocument();
    QVERIFY(main);
    const QList<DatasetMgr*> datasets = main->datasets();
    QCOMPARE(datasets.size(), 1);
    QCOMPARE(datasets.first()->role, role);
    QCOMPARE(datasets.first()->format, format);
    QStringList names;
    for (DovRecordNode* node : main->recordNodeMgr()->getList(datasets.first()->keyword))
      names << node->featureTypeName();
    QCOMPARE(names, featureTypes);
    // The attributes are checked where the script describes them, so that the feature types are
    // more than names.
    if (script == QLatin1String("generate.json") && names.contains("roads")) {
      DovRecordNode* roads = main->recordNodeMgr()->findNode(datasets.first()->keyword, "roads");
      QCOMPARE(roads->featureType()->attributeNames(), (QStringList{"ROAD_ID", "NAME"}));
    }
  }

  // Import Feature Types with the reader's settings: the feature types are
  // read with them and the reader keeps them; a value the reader cannot
  // apply fails the request by the setting's name.
  void generateAppliesReaderSettings()
  {
    const QString source = Folders::tempFolder() + QStringLiteral("/communes.csv");
    // The file needs both settings to be read rightly: one line to skip before the header, and
    // semicolons between the fields. Read with commas, the header would be a single attribute
    // called "name;zip".
    writeFile(source, "# export of the survey\nname;zip\nAin;01400\n");
    const QString output = Folders::tempFolder() + QStringLiteral("/generated dir/settings.vxw");
    const QString file = Folders::tempFolder() + QStringLiteral("/settings.par");
    // The first pass uses a value the reader knows and the second one it does not.
    for (const QByteArray& separator : {QByteArray("SEMICOLON"), QByteArray("PIPE")}) {
      // The first pass leaves a workspace at this path. It has to be gone before the second, which
      // checks that a refused request writes none.
      QFile::remove(output);
      writeFile(file, "#! encoding=\"UTF-8\"\nGENERATE CSV NULL \"" + source.toUtf8() + "\" \"" +
                          output.toUtf8() + "\" --SourceCSV_SEPARATOR " + separator +
                          " --SourceCSV_SKIP_LINES 1 --SourceCSV_PASSWORD x LOG_STANDARDOUT YES");
      Engine engine;
      engine.start(QStringLiteral("vexworker"), {QStringLiteral("PARAMETER_FILE"), file});
      QVERIFY2(engine.finish(), qPrintable(engine.process.errorString()));
      if (separator == "PIPE") {
        QVERIFY(engine.process.exitCode() != 0);
        QVERIFY2(engine.output.contains("cannot apply the setting CSV_SEPARATOR \"PIPE\""), engine.output);
        QVERIFY(!QFile::exists(output));
        continue;
      }
      QCOMPARE(engine.process.exitCode(), 0);
      auto* delegate = new RecordingDelegate;
      DovSuperDoc doc(delegate);
      delegate->setParent(&doc);
      WorkspaceLoader loader(&doc, output);
      QVERIFY2(loader.loadFile(true, false, 0), qPrintable(loader.errorText()));
      DatasetMgr* dataset = doc.mainDocument()->datasets().value(0);
      QVERIFY(dataset);
      QStringList parameters;
      // The settings are stored under their names with the dataset's keyword appended, so
      // CSV_SEPARATOR becomes CSV_SEPARATOR_CSV_1. The "Source" prefix of the request is not kept.
      for (const DatasetParameterRecord& p : dataset->parameters)
        parameters << p.name + '=' + p.value;
      QVERIFY2(parameters.contains("CSV_SEPARATOR_CSV_1=SEMICOLON") &&
                   parameters.contains("CSV_SKIP_LINES_CSV_1=1"),
               qPrintable(parameters.join(' ')));
      DovRecordNode* node = doc.mainDocument()->recordNodeMgr()->findNode(dataset->keyword, "communes");
      QVERIFY(node);
      // Two attributes show that the settings were applied while reading and not just stored.
      QCOMPARE(node->featureType()->attributeNames(), (QStringList{"name", "zip"}));
    }
  }

  // The engine's log read by the log watcher on its own thread, from
  // standard output or from the watcher's enhanced-log server.
  void logReachesTheWatcher_data()
  {
    QTest::addColumn<bool>("enhanced");
    QTest::newRow("standard output") << false;
    QTest::newRow("enhanced log server") << true;
  }
  void logReachesTheWatcher()
  {
    QFETCH(bool, enhanced);
    // Declared before the watcher that lives on it, so that the watcher is destroyed before the
    // thread object.
    QThread thread;
    thread.setObjectName(QStringLiteral("watcher"));
    Engine engine;
    // Engine's own handler would drain the standard output before the watcher could read it, so it
    // is disconnected first.
    QObject::disconnect(&engine.process, &QProcess::readyReadStandardOutput, nullptr, nullptr);
    // The watcher is made without a parent, since QObject::moveToThread() refuses an object that
    // has one.
    auto watcher = std::make_unique<QVEXLogWatcher>(&engine.process, QString());
    watcher->sourceName = QStringLiteral("dov");
    watcher->moveToThread(&thread);
    QSignalSpy status(watcher.get(), &QVEXLogWatcher::statusUpdate);
    thread.start();
    QStringList arguments = {translationFile(QStringLiteral("FEATURE_COUNTS=\"false\""))};
    if (enhanced) {
      // The server has to be running before the engine starts, because its name goes to the engine
      // as an argument. Standard output is switched off in this row, so the lines can reach the
      // watcher by the server alone.
      const QString server = watcher->setEnhancedServerEnabled(true);
      QVERIFY(!server.isEmpty());
      QCOMPARE(watcher->enhancedLogMessageServerName(), server);
      arguments << "LOG_STANDARDOUT"
                << "No"
                << "DOVEL_LOG_SERVER" << server;
    } else {
      QVERIFY(watcher->enhancedLogMessageServerName().isEmpty());
      arguments << "LOG_TIMINGS"
                << "Yes";
    }
    // Listening begins before the process starts, so the first lines cannot be missed.
    watcher->listen();
    const QString script = Folders::tempFolder() + QStringLiteral("/status.json");
    writeFile(script, "{\"log\": [\"INFORM|Starting translation\", \"#STATUS Reading roads\", \"WARN|Slow "
                      "reader\", \"INFORM|Running Clipper {{link:xf;4:Main}}\", \"INFORM|Translation was "
                      "SUCCESSFUL\"]}");
    engine.start(QStringLiteral("vex"), arguments, script);
    // Waits on the process directly and not through Engine::finish(), which would read the
    // standard output that belongs to the watcher here.
    QVERIFY(engine.process.waitForFinished(30000));
    QCOMPARE(engine.process.exitCode(), 0);

    // The script logs five lines, but the "#STATUS" line is no log entry: it comes as the
    // statusUpdate signal, checked below, which leaves 4. The entries are made on the other
    // thread, hence the waiting comparison.
    QTRY_COMPARE(QVEXLogManager::instance()->entries().size(), 4);
    const auto entries = QVEXLogManager::instance()->entries();
    QStringList logged;
    for (const auto& e : entries) {
      // The level is compared as a number: INFORM lines arrive as 4 and WARN lines as 6, with the
      // word itself cut from the text.
      logged << QStringLiteral("%1|%2").arg(e.level).arg(e.text);
      QCOMPARE(e.source, QStringLiteral("dov"));
      QCOMPARE(e.thread, &thread);
    }
    QCOMPARE(logged, (QStringList{"4|Starting translation", "6|Slow reader",
                                  "4|Running Clipper {{link:xf;4:Main}}", "4|Translation was SUCCESSFUL"}));
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.first().first().toString(), QStringLiteral("Reading roads"));
    // The thread is ended before the watcher and the thread object are destroyed, as destroying a
    // running QThread ends the program.
    thread.quit();
    QVERIFY(thread.wait(5000));
    QVERIFY(watcher->enhancedLogMessageServerName().isEmpty()); // the server ended with its thread
  }
};

// The application object this creates is needed for the event loop, which delivers the process
// output and the signals that the waiting comparisons depend on.
QTEST_MAIN(TestVexEngine)
#include "tst_vexengine.moc"
