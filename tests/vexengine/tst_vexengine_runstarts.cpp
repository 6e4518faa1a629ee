// What a start of the engine obeys, on the program path ("vex" as a child
// process): the parameter values a run is given are the values it reads
// with, in every form the runners use; an unknown name fails the run naming
// it. The folders a run writes to come from the program that started it,
// never from the workspace's RUN element, and a cache folder another user
// may write is refused. A control file and a definition that expands
// without bound end with a message.

#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexutil/filelock.h"
#include "vexutil/vexutil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using platform::seams::Folders;

namespace {

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

// A CSV reader of "$(SRC)" (SRC itself "$(DIR)/places.csv", DIR "a") into a
// CSV writer of out.csv, as the authoring program saves it: the dataset's
// stored value resolved. Extra goes into the RUN element, port into the
// reader's feature type.
QByteArray placesWorkspace(const QString& run = {}, const QString& port = {})
{
  return QStringLiteral(
             "VXW0001\n<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<WORKSPACE><DOCUMENT TITLE=\"Main\">"
             "<PROPERTIES><PROPERTY NAME=\"VEX_DOCUMENT_GUID\" VALUE=\"5d1c-places\"/></PROPERTIES>"
             "<GLOBAL_PARAMETERS><GLOBAL_PARAMETER NAME=\"DIR\" VALUE=\"a\"/>"
             "<GLOBAL_PARAMETER NAME=\"SRC\" VALUE=\"$(DIR)/places.csv\"/></GLOBAL_PARAMETERS><DATASETS>"
             "<DATASET KEYWORD=\"CSV_1\" ROLE=\"READER\" FORMAT=\"CSV\" NAME=\"places\">"
             "<DATASET_PARM NAME=\"SourceDataset_CSV_1\" VALUE=\"$(SRC)\" RESOLVED_VALUE=\"a/places.csv\"/>"
             "</DATASET><DATASET KEYWORD=\"CSV_2\" ROLE=\"WRITER\" FORMAT=\"CSV\" NAME=\"out\">"
             "<DATASET_PARM NAME=\"DestDataset_CSV_2\" VALUE=\"out.csv\" RESOLVED_VALUE=\"out.csv\"/>"
             "</DATASET></DATASETS><FEATURE_TYPES>"
             "<FEATURE_TYPE ID=\"1\" UID=\"ft-1\" KEYWORD=\"CSV_1\" IS_SOURCE=\"true\" "
             "FEATURE_TYPE_NAME=\"places\" %2/>"
             "<FEATURE_TYPE ID=\"2\" UID=\"ft-2\" KEYWORD=\"CSV_2\" IS_SOURCE=\"false\" "
             "FEATURE_TYPE_NAME=\"out\"/>"
             "</FEATURE_TYPES><TRANSFORMERS><TRANSFORMER ID=\"3\" UID=\"xf-3\" TYPE=\"Inspector\" "
             "NAME=\"Inspector\"><PORT ID=\"3.1\" DIR=\"in\" NAME=\"Input\"/></TRANSFORMER></TRANSFORMERS>"
             "<FEAT_LINKS><FEAT_LINK ID=\"4\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:places\" "
             "TARGET_NODE=\"2\" "
             "TARGET_PORT_DESC=\"in:out\"/><FEAT_LINK ID=\"5\" SOURCE_NODE=\"1\" "
             "SOURCE_PORT_DESC=\"out:places\" "
             "TARGET_NODE=\"3\" TARGET_PORT_DESC=\"in:Input\"/></FEAT_LINKS></DOCUMENT><RUN "
             "%1/></WORKSPACE>\n")
      .arg(run, port)
      .toUtf8();
}

// A definition that holds four instances of the next, `depth` deep, and one
// instance of the first in the main document: 10 KB that expand to 4^depth.
QByteArray expansionBomb(int depth)
{
  QString definitions;
  for (int level = 0; level < depth; ++level) {
    QString instances;
    QString links;
    for (int i = 0; i < 4; ++i) {
      const int id = 10 + i;
      if (level + 1 < depth)
        instances += QStringLiteral("<TRANSFORMER ID=\"%1\" UID=\"u%1\" TYPE=\"D%2\" NAME=\"D%2_%3\" "
                                    "SUBDOCUMENT_ID=\"D%2\"><PORT ID=\"%1.1\" DIR=\"in\" NAME=\"In\"/>"
                                    "<PORT ID=\"%1.2\" DIR=\"out\" NAME=\"Out\"/></TRANSFORMER>")
                         .arg(id)
                         .arg(level + 1)
                         .arg(i);
      else
        instances += QStringLiteral("<TRANSFORMER ID=\"%1\" UID=\"u%1\" TYPE=\"Junction\" NAME=\"P%1\">"
                                    "<PORT ID=\"%1.1\" DIR=\"in\" NAME=\"Input\"/><PORT ID=\"%1.2\" "
                                    "DIR=\"out\" NAME=\"Output\"/></TRANSFORMER>")
                         .arg(id);
      const QString in = level + 1 < depth ? QStringLiteral("In") : QStringLiteral("Input");
      const QString out = level + 1 < depth ? QStringLiteral("Out") : QStringLiteral("Output");
      links += QStringLiteral(
                   "<FEAT_LINK ID=\"%1\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:In\" TARGET_NODE=\"%2\" "
                   "TARGET_PORT_DESC=\"in:%3\"/><FEAT_LINK ID=\"%4\" SOURCE_NODE=\"%2\" "
                   "SOURCE_PORT_DESC=\"out:%5\" TARGET_NODE=\"2\" TARGET_PORT_DESC=\"in:Out\"/>")
                   .arg(20 + i)
                   .arg(id)
                   .arg(in)
                   .arg(30 + i)
                   .arg(out);
    }
    definitions +=
        QStringLiteral("<SUBDOCUMENT TITLE=\"D%1\"><TRANSFORMERS>%2</TRANSFORMERS><SUBDOCUMENT_IOS>"
                       "<SUBDOCUMENT_IO ID=\"1\" UID=\"i1\" NAME=\"In\" IS_SOURCE=\"true\"/>"
                       "<SUBDOCUMENT_IO ID=\"2\" UID=\"i2\" NAME=\"Out\" IS_SOURCE=\"false\"/>"
                       "</SUBDOCUMENT_IOS><FEAT_LINKS>%3</FEAT_LINKS></SUBDOCUMENT>")
            .arg(level)
            .arg(instances, links);
  }
  return QStringLiteral(
             "VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><DATASETS><DATASET KEYWORD=\"CSV_1\" "
             "ROLE=\"READER\" "
             "FORMAT=\"CSV\" NAME=\"places\"><DATASET_PARM NAME=\"SourceDataset_CSV_1\" "
             "VALUE=\"a/places.csv\"/>"
             "</DATASET></DATASETS><FEATURE_TYPES><FEATURE_TYPE ID=\"1\" UID=\"f1\" KEYWORD=\"CSV_1\" "
             "IS_SOURCE=\"true\" FEATURE_TYPE_NAME=\"places\"/></FEATURE_TYPES><TRANSFORMERS>"
             "<TRANSFORMER ID=\"2\" UID=\"t2\" TYPE=\"D0\" NAME=\"D0_1\" SUBDOCUMENT_ID=\"D0\"><PORT "
             "ID=\"2.1\" "
             "DIR=\"in\" NAME=\"In\"/><PORT ID=\"2.2\" DIR=\"out\" "
             "NAME=\"Out\"/></TRANSFORMER></TRANSFORMERS>"
             "<FEAT_LINKS><FEAT_LINK ID=\"3\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:places\" "
             "TARGET_NODE=\"2\" "
             "TARGET_PORT_DESC=\"in:In\"/></FEAT_LINKS></DOCUMENT><SUBDOCUMENTS>%1</SUBDOCUMENTS></"
             "WORKSPACE>\n")
      .arg(definitions)
      .toUtf8();
}

struct Run
{
  int exitCode = -1;
  QString log;
};

} // namespace

class TestVexEngineRunStarts : public QObject
{
  Q_OBJECT

  QString folder_; // the workspace's folder, with a/places.csv and b/places.csv

  // One start of "vex" as a runner makes it, in the workspace's folder.
  Run start(const QStringList& arguments, const QString& cacheFolder = {})
  {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VEX_CACHE_DIR"), cacheFolder.isEmpty() ? Folders::cacheFolder() : cacheFolder);
    env.remove(QStringLiteral("VEX_STANDIN_ENGINE_SCRIPT"));
    env.remove(QStringLiteral("VEX_TEMP"));
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder_);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Folders::installFolder() + QStringLiteral("vex"), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      run.log = QStringLiteral("did not end");
      return run;
    }
    run.exitCode = process.exitCode();
    run.log = QString::fromUtf8(process.readAll());
    return run;
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    folder_ = Folders::tempFolder() + QStringLiteral("/work");
    QDir(folder_).removeRecursively();
    QVERIFY(writeFile(folder_ + "/a/places.csv", "name,area\nMonaco,2.02\n"));
    QVERIFY(writeFile(folder_ + "/b/places.csv", "name,area\n\"Vatican, City\",0.44\n"));
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // The given value is the value read, in each form a runner gives it; a
  // user parameter named by another one's value changes that one too.
  void givenValuesAreTheValuesRead_data()
  {
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<bool>("viaParameterFile");
    QTest::addColumn<QString>("read");
    QTest::newRow("stored value") << QStringList{} << false << "Monaco";
    QTest::newRow("--NAME value") << QStringList{"--SRC", "b/places.csv"} << false << "Vatican";
    QTest::newRow("-NAME value") << QStringList{"-SRC", "b/places.csv"} << false << "Vatican";
    QTest::newRow("NAME value") << QStringList{"SRC", "b/places.csv"} << false << "Vatican";
    QTest::newRow("parameter file") << QStringList{"--SRC", "b/places.csv"} << true << "Vatican";
    QTest::newRow("named by another") << QStringList{"--DIR", "b"} << false << "Vatican";
    QTest::newRow("dataset parameter")
        << QStringList{"--SourceDataset_CSV_1", "b/places.csv"} << false << "Vatican";
    QTest::newRow("last one wins")
        << QStringList{"--SRC", "a/places.csv", "--SRC", "b/places.csv"} << false
        << "Vatican"; // The request the authoring program sends with deployment values, in
    // its parameter file.
    QTest::newRow("-XML_PARAMETER")
        << QStringList{"-XML_PARAMETER",
                       "<?xml version=\"1.0\"?><TRANSFORMATION_REQUEST><DEPLOYMENT_PARAMETER name=\"SRC\">"
                       "b/places.csv</DEPLOYMENT_PARAMETER></TRANSFORMATION_REQUEST>"}
        << true << "Vatican";
  }
  void givenValuesAreTheValuesRead()
  {
    QFETCH(QStringList, pairs);
    QFETCH(bool, viaParameterFile);
    QFETCH(QString, read);
    const QString workspace = folder_ + "/places.vxw";
    QVERIFY(writeFile(workspace, placesWorkspace()));
    QStringList arguments = QStringList{workspace} + pairs + QStringList{"LOG_STANDARDOUT", "YES"};
    if (viaParameterFile) {
      QByteArray text = "#! encoding=\"utf-8\"\nDELETE_FILE_AFTER_LOAD\n";
      for (const QString& a : std::as_const(arguments))
        text += vexutil::rawQuotifyForMappingFile(a, QString()).toUtf8() + '\n';
      QVERIFY(writeFile(folder_ + "/dov-param_1", text));
      arguments = QStringList{"PARAMETER_FILE", folder_ + "/dov-param_1"};
    }
    const Run run = start(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.log));
    QVERIFY(run.log.contains("Translation was SUCCESSFUL"));
    const QByteArray written = readAll(folder_ + "/out.csv");
    QVERIFY2(written.contains(read.toUtf8()), written.constData());
    QCOMPARE(written.contains("Monaco"), read == "Monaco");
    QVERIFY2(run.log.contains(QDir::cleanPath(folder_ + (read == "Monaco" ? "/a" : "/b") + "/places.csv")),
             qPrintable(run.log));
  }

  // A name the workspace does not publish fails the run before it reads,
  // naming it, with two dashes or one; nothing is written.
  void anUnknownNameFailsTheRun_data()
  {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("named");
    QTest::newRow("--NAME") << "--SRCC"
                            << "\"SRCC\"";
    QTest::newRow("-NAME") << "-SRCC"
                           << "The option \"-SRCC\" is refused";
    QTest::newRow("an engine keyword with a dash") << "-LOG_FILENAME"
                                                   << "The option \"-LOG_FILENAME\" is refused";
  }
  void anUnknownNameFailsTheRun()
  {
    QFETCH(QString, option);
    QFETCH(QString, named);
    const QString workspace = folder_ + "/places.vxw";
    QVERIFY(writeFile(workspace, placesWorkspace()));
    const Run run = start({workspace, option, "b/places.csv"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains(named), qPrintable(run.log));
    QVERIFY(run.log.contains("Translation FAILED"));
    QVERIFY(!run.log.contains("SUCCESSFUL"));
    QVERIFY(!QFileInfo::exists(folder_ + "/out.csv"));
  }

  // User parameters that name the next one twice, 31 deep, would expand to
  // gigabytes once one is given a value: the run fails naming the first of
  // them and the bound, in every form the value comes, and writes nothing.
  // One that names itself fails by name too.
  void parametersExpandWithinABound_data()
  {
    QTest::addColumn<QString>("chain");
    QTest::addColumn<QStringList>("pairs");
    QTest::addColumn<QString>("message");
    const QString bound =
        "The parameter \"P0\" exceeds the bound of 16 MB on a parameter's value as it expands";
    QTest::newRow("--P30") << "doubling" << QStringList{"--P30", "."} << bound;
    QTest::newRow("-XML_PARAMETER")
        << "doubling"
        << QStringList{"-XML_PARAMETER", "<TRANSFORMATION_REQUEST><DEPLOYMENT_PARAMETER name=\"P30\">."
                                         "</DEPLOYMENT_PARAMETER></TRANSFORMATION_REQUEST>"}
        << bound;
    QTest::newRow("a circle") << "circle" << QStringList{"--P30", "$(P0)"}
                              << "The parameter \"P0\" names itself";
  }
  void parametersExpandWithinABound()
  {
    QFETCH(QString, chain);
    QFETCH(QStringList, pairs);
    QFETCH(QString, message);
    // Pn is "$(Pn+1)$(Pn+1)"; in the circle each names the next once, and P30 names P0.
    const bool circle = chain == "circle";
    QString globals;
    for (int i = 0; i < 30; ++i)
      globals += QString("<GLOBAL_PARAMETER NAME=\"P%1\" VALUE=\"%2\"/>")
                     .arg(i)
                     .arg(circle ? QString("$(P%1)").arg(i + 1) : QString("$(P%1)$(P%1)").arg(i + 1));
    globals += QString("<GLOBAL_PARAMETER NAME=\"P30\" VALUE=\"%1\"/>").arg(circle ? "$(P0)" : "x");
    QByteArray bytes = placesWorkspace();
    bytes.replace("<GLOBAL_PARAMETERS>", "<GLOBAL_PARAMETERS>" + globals.toUtf8());
    bytes.replace("VALUE=\"out.csv\" RESOLVED_VALUE=\"out.csv\"", "VALUE=\"$(P0)/out.csv\" "
                                                                  "RESOLVED_VALUE=\"out.csv\"");
    QVERIFY(bytes.size() < 8000);
    const QString workspace = folder_ + "/chain.vxw";
    QVERIFY(writeFile(workspace, bytes));
    const Run run = start(QStringList{workspace} + pairs);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains(message), qPrintable(run.log));
    QVERIFY(run.log.contains("Translation FAILED"));
    QVERIFY(!run.log.contains("SUCCESSFUL"));
    QVERIFY(!QFileInfo::exists(folder_ + "/out.csv"));
  }

  // A deployment request names its parameters as the other forms do: an
  // unknown one, or a request that cannot be read, fails before reading.
  void aDeploymentRequestIsCheckedLikeTheOtherForms_data()
  {
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("named");
    QTest::newRow("unknown name")
        << "<TRANSFORMATION_REQUEST><DEPLOYMENT_PARAMETER name=\"SRCC\">b/places.csv"
           "</DEPLOYMENT_PARAMETER></TRANSFORMATION_REQUEST>"
        << "\"SRCC\"";
    QTest::newRow("cut request") << "<TRANSFORMATION_REQUEST><DEPLOYMENT_PARAMETER name=\"SRC\">b/pl"
                                 << "deployment parameter request cannot be read";
    // Not read, and not taken as an empty value either.
    QTest::newRow("an external entity")
        << "<!DOCTYPE TRANSFORMATION_REQUEST [<!ENTITY where SYSTEM \"file:///etc/hostname\">]>"
           "<TRANSFORMATION_REQUEST><DEPLOYMENT_PARAMETER name=\"SRC\">&where;</DEPLOYMENT_PARAMETER>"
           "</TRANSFORMATION_REQUEST>"
        << "it declares the entity \"where\" outside itself (file:///etc/hostname), which is not read";
  }
  void aDeploymentRequestIsCheckedLikeTheOtherForms()
  {
    QFETCH(QString, request);
    QFETCH(QString, named);
    const QString workspace = folder_ + "/places.vxw";
    QVERIFY(writeFile(workspace, placesWorkspace()));
    const Run run = start({workspace, "-XML_PARAMETER", request});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains(named), qPrintable(run.log));
    QVERIFY(!run.log.contains("SUCCESSFUL"));
    QVERIFY(!QFileInfo::exists(folder_ + "/out.csv"));
  }

  // CACHE_FOLDER, INSPECTOR_FOLDER and CACHE_FILE of the workspace name no
  // folder: the caches go below the starting program's cache folder (made
  // private), a cache file's name stays one name in it, the inspector's
  // store goes where the command line says.
  void theRunElementNamesNoFolder()
  {
    const QString elsewhere = Folders::tempFolder() + "/elsewhere";
    QDir(elsewhere).removeRecursively();
    const QString workspace = folder_ + "/places.vxw";
    QVERIFY(writeFile(workspace, placesWorkspace(QStringLiteral("CACHING=\"true\" CACHE_FOLDER=\"%1/cache\" "
                                                                "INSPECTOR_FOLDER=\"%1/inspect\"")
                                                     .arg(elsewhere),
                                                 QStringLiteral("CACHE_FILE=\"../../../escaped.vxs\""))));
    const QString cacheRoot = Folders::tempFolder() + "/own-cache";
    QDir(cacheRoot).removeRecursively();
    const QString inspector = Folders::tempFolder() + "/inspect-given";
    QDir().mkpath(inspector);
    const Run run = start({workspace, "INSPECTOR_FOLDER", inspector}, cacheRoot);
    QVERIFY2(run.exitCode == 0, qPrintable(run.log));
    QVERIFY(!QFileInfo::exists(elsewhere));
    QVERIFY(QFileInfo::exists(cacheRoot + "/5d1c-places/escaped.vxs"));
    QVERIFY(!QFileInfo::exists(Folders::tempFolder() + "/escaped.vxs"));
    QVERIFY(!QFileInfo::exists(cacheRoot + "/../../escaped.vxs"));
    QVERIFY(QFileInfo::exists(inspector + "/inspector.vxs"));
    for (const QString& folder : {cacheRoot, cacheRoot + "/5d1c-places"}) {
      struct stat st;
      QCOMPARE(::stat(QFile::encodeName(folder).constData(), &st), 0);
      QCOMPARE(int(st.st_mode & 0777), 0700);
    }
  }

  // A cache folder others may write is never written into.
  void aSharedCacheFolderIsRefused()
  {
    const QString cacheRoot = Folders::tempFolder() + "/shared-cache";
    QDir().mkpath(cacheRoot);
    QVERIFY(::chmod(QFile::encodeName(cacheRoot).constData(), 0777) == 0);
    const QString workspace = folder_ + "/places.vxw";
    QVERIFY(writeFile(workspace, placesWorkspace(QStringLiteral("CACHING=\"true\""))));
    const Run run = start({workspace}, cacheRoot);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains("is refused: it belongs to another user or others may write it"),
             qPrintable(run.log));
    QVERIFY(QDir(cacheRoot).isEmpty());
    QVERIFY(!QFileInfo::exists(folder_ + "/out.csv"));
  }

  // The editor's older control-file form is not run as garbage: the run
  // says how to run it.
  void aControlFileSaysHowToRunIt()
  {
    const Run run = start({QStringLiteral(VEX_EXAMPLES_DIR "/roads-control.vxw")});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains("is a control file: control files are run after saving them as \".vxw\""),
             qPrintable(run.log));
  }

  // Definitions that each hold four instances of the next end with a
  // message naming the bound, not after hours; a shallower one runs.
  void anExpansionBombEndsWithAMessage()
  {
    const QString bomb = folder_ + "/bomb.vxw";
    QVERIFY(writeFile(bomb, expansionBomb(7)));
    QVERIFY(QFileInfo(bomb).size() < 20000);
    const Run run = start({bomb});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains("expand to more than 20000 transformers"), qPrintable(run.log));

    const QString small = folder_ + "/small.vxw";
    QVERIFY(writeFile(small, expansionBomb(3)));
    const Run fine = start({small});
    QVERIFY2(fine.exitCode == 0, qPrintable(fine.log));
  }
};

QTEST_GUILESS_MAIN(TestVexEngineRunStarts)
#include "tst_vexengine_runstarts.moc"
