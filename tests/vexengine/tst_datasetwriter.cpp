// The dataset writers on the user's own files: a destination that is a
// folder, a link or the run's own source is refused and left as it was;
// links planted in a shared folder redirect nothing; names from data stay
// names; what a killed run left is removed; a geometry no dataset can hold
// fails the run; and every value and attribute of a feature stream comes
// back from the CSV, Feature JSON and SQLite writers as it went in.
#include "seams/failures.h"
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexengine/datasetconversion.h"
#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"
#include "vexengine/enginegeometry.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QSysInfo>
#include <QThread>
#include <QtTest>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <gdal_priv.h>
#include <limits>
#include <memory>
#include <ogrsf_frmts.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using platform::seams::Failures;
using platform::seams::Folders;

namespace {

// An unreadable or absent file gives empty bytes, the same as an empty file. Comparisons therefore
// need expected bytes that are not empty, as "mine" in keepIsWhole, to prove that the file is
// there.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because QVERIFY leaves its function with a bare return. A failed open marks the
// test as failed but returns only to the caller, which carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
  // QFile creates a file but no folders, so the path above it is made first; makeKeep relies on
  // this for its "sub" folder.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Lists one level of a folder, sorted by name so that the result can be compared with a sorted
// list. An absent folder gives an empty list, so an empty result alone does not prove that the
// folder exists.
QStringList entries(const QString& folder)
{
  // Hidden entries count because staging folders start with a dot. QDir::System is needed too:
  // without it Qt leaves out links whose target does not exist.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                                QDir::Name);
}

// A folder of the user's: a file and a sub-folder with a file.
void makeKeep(const QString& folder)
{
  // One file lies at the top and one a level down, so that damage by a recursive removal shows as
  // well as damage to the folder's own entries.
  writeFile(folder + QStringLiteral("/precious.txt"), "mine");
  writeFile(folder + QStringLiteral("/sub/notes.txt"), "also mine");
}

// Looks at the text of the two files only. A file added to the folder goes unnoticed here, so
// tests that must exclude this also compare entries() of the folder.
bool keepIsWhole(const QString& folder)
{
  return readAll(folder + QStringLiteral("/precious.txt")) == "mine" &&
         readAll(folder + QStringLiteral("/sub/notes.txt")) == "also mine";
}

// What a helper got from one run of the engine program. The exit code stays -1 when the program
// did not start or did not end in time, so a check for 0 fails then, and so does a check for 1.
struct Run
{
  // A value that no test expects, kept apart from 0 for a run that succeeded and 1 for a run that
  // failed.
  int exitCode = -1;
  QString output;
};

// The cities workspace (a CSV reader, a CSV and a Feature JSON writer) in
// folder, its texts replaced, run by the engine program.
Run runCities(const QString& folder, const QList<QPair<QString, QString>>& replacements,
              bool copyCities = true)
{
  // The folder must exist before the copy, since QFile::copy makes no folders. Tests that have
  // already put files or links there keep them.
  QDir().mkpath(folder);
  // QFile::copy does not overwrite, so a cities.csv already in the folder would stay. With
  // copyCities false the run meets a source that is not there.
  if (copyCities)
    QFile::copy(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv"), folder + QStringLiteral("/cities.csv"));
  QString workspace = QString::fromUtf8(readAll(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.vxw")));
  // Replacements are applied in order, each to every place where its text stands. A text that is
  // not found changes nothing, and the run then shows the plain workspace's result, so callers
  // check for an outcome that only the replaced workspace gives.
  for (const auto& r : replacements)
    workspace.replace(r.first, r.second);
  writeFile(folder + QStringLiteral("/cities.vxw"), workspace.toUtf8());
  QProcess process;
  // The working directory is also the folder that holds the workspace, so relative paths such as
  // out/big.csv end up under the test's own folder.
  process.setWorkingDirectory(folder);
  // Errors and log lines arrive in one text, so a test can search the output without knowing which
  // stream a line came from.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(Folders::installFolder() + QStringLiteral("vex"), {folder + QStringLiteral("/cities.vxw")});
  Run run;
  // False means that the program did not start or was still running after 60 seconds. The Run goes
  // back with -1 and no output, and the QProcess destructor ends a program that still runs.
  if (!process.waitForFinished(60000))
    return run;
  run.exitCode = process.exitCode();
  run.output = QString::fromUtf8(process.readAll());
  return run;
}

// A workspace of a CSV reader, a Calculator (area15 := area * 1.5) and a
// writer of format onto destination, run by the engine program in folder.
Run runComputed(const QString& folder, const QString& format, const QString& destination)
{
  // The two values go in through one arg() call, which fills all places in a single pass. A "%1"
  // inside the destination would therefore stay as it is. For format CSV and destination
  // out/areas.csv the writer's keyword becomes CSV_2 and its parameter DestDataset_CSV_2.
  const QString workspace = QStringLiteral(R"(VXW0001
<?xml version="1.0" encoding="UTF-8"?>
<WORKSPACE FORMAT_VERSION="1" TYPE="0">
  <DOCUMENT TITLE="Main">
    <DATASETS>
      <DATASET KEYWORD="CSV_1" ROLE="READER" FORMAT="CSV" NAME="areas" ENABLED="true">
        <DATASET_PARM NAME="SourceDataset_CSV_1" VALUE="areas.csv"/>
      </DATASET>
      <DATASET KEYWORD="%1_2" ROLE="WRITER" FORMAT="%1" NAME="out" ENABLED="true">
        <DATASET_PARM NAME="DestDataset_%1_2" VALUE="%2"/>
      </DATASET>
    </DATASETS>
    <FEATURE_TYPES>
      <FEATURE_TYPE ID="1" KEYWORD="CSV_1" IS_SOURCE="true" FEATURE_TYPE_NAME="areas" ENABLED="true"/>
      <FEATURE_TYPE ID="2" KEYWORD="%1_2" IS_SOURCE="false" FEATURE_TYPE_NAME="areas" ENABLED="true"/>
    </FEATURE_TYPES>
    <TRANSFORMERS>
      <TRANSFORMER ID="3" TYPE="Calculator" NAME="Calculator" ENABLED="true">
        <XFORM_PARM PARM_NAME="EXPRESSION" PARM_VALUE="area15 := @Value(area) * 1.5"/>
        <PORT ID="3.1" DIR="in" NAME="Input"/><PORT ID="3.2" DIR="out" NAME="Output"/>
      </TRANSFORMER>
    </TRANSFORMERS>
    <FEAT_LINKS>
      <FEAT_LINK ID="4" SOURCE_NODE="1" SOURCE_PORT_DESC="out:areas" TARGET_NODE="3" TARGET_PORT_DESC="in:Input" ENABLED="true"/>
      <FEAT_LINK ID="5" SOURCE_NODE="3" SOURCE_PORT_DESC="out:Output" TARGET_NODE="2" TARGET_PORT_DESC="in:areas" ENABLED="true"/>
    </FEAT_LINKS>
  </DOCUMENT>
</WORKSPACE>
)")
                                .arg(format, destination);
  writeFile(folder + QStringLiteral("/computed.vxw"), workspace.toUtf8());
  QProcess process;
  process.setWorkingDirectory(folder);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(Folders::installFolder() + QStringLiteral("vex"), {folder + QStringLiteral("/computed.vxw")});
  Run run;
  // As in runCities, a run that does not end leaves the exit code at -1, which fails the caller's
  // check for 0.
  if (!process.waitForFinished(60000))
    return run;
  run.exitCode = process.exitCode();
  run.output = QString::fromUtf8(process.readAll());
  return run;
}

// A CSV reader of places.csv and a CSV writer onto out/places.csv whose
// dataset holds the writer parameters given, run by the engine program.
using WriterParameters = QList<QPair<QString, QString>>;

// Takes parameter names in full, with the writer's keyword at the end, as in CSV_SEPARATOR_CSV_2.
// The engine's messages name the same setting without that ending, as CSV_SEPARATOR.
Run runSettings(const QString& folder, const WriterParameters& writerParameters)
{
  QString parameters;
  // Name and value go into the XML unescaped, so they must be valid inside a double-quoted
  // attribute. A single quote is, and the "unknown setting" row uses one. An empty list adds
  // nothing to the writer's dataset.
  for (const auto& [name, value] : writerParameters)
    parameters += QStringLiteral("<DATASET_PARM NAME=\"%1\" VALUE=\"%2\"/>").arg(name, value);
  const QString workspace = QStringLiteral(R"(VXW0001
<?xml version="1.0" encoding="UTF-8"?>
<WORKSPACE FORMAT_VERSION="1" TYPE="0">
  <DOCUMENT TITLE="Main">
    <DATASETS>
      <DATASET KEYWORD="CSV_1" ROLE="READER" FORMAT="CSV" NAME="places" ENABLED="true">
        <DATASET_PARM NAME="SourceDataset_CSV_1" VALUE="places.csv"/>
      </DATASET>
      <DATASET KEYWORD="CSV_2" ROLE="WRITER" FORMAT="CSV" NAME="out" ENABLED="true">
        <DATASET_PARM NAME="DestDataset_CSV_2" VALUE="out/places.csv"/>%1
      </DATASET>
    </DATASETS>
    <FEATURE_TYPES>
      <FEATURE_TYPE ID="1" KEYWORD="CSV_1" IS_SOURCE="true" FEATURE_TYPE_NAME="places" ENABLED="true"/>
      <FEATURE_TYPE ID="2" KEYWORD="CSV_2" IS_SOURCE="false" FEATURE_TYPE_NAME="places" ENABLED="true"/>
    </FEATURE_TYPES>
    <FEAT_LINKS>
      <FEAT_LINK ID="3" SOURCE_NODE="1" SOURCE_PORT_DESC="out:places" TARGET_NODE="2" TARGET_PORT_DESC="in:places" ENABLED="true"/>
    </FEAT_LINKS>
  </DOCUMENT>
</WORKSPACE>
)")
                                .arg(parameters);
  writeFile(folder + QStringLiteral("/settings.vxw"), workspace.toUtf8());
  QProcess process;
  process.setWorkingDirectory(folder);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(Folders::installFolder() + QStringLiteral("vex"), {folder + QStringLiteral("/settings.vxw")});
  Run run;
  // A run that does not end is returned with -1. The refusal rows of csvWriterSettingsTakeEffect
  // accept any exit code but 0, and it is their check of the message that tells such a run from a
  // refusal.
  if (!process.waitForFinished(60000))
    return run;
  run.exitCode = process.exitCode();
  run.output = QString::fromUtf8(process.readAll());
  return run;
}

// Builds a feature for the writers directly, without a reader. Attributes keep the order and the
// QVariant types given here, which matters where a test checks column order or the type a writer
// settles on.
EngineFeature feature(const QString& type, const QList<QPair<QString, QVariant>>& attributes,
                      const QString& wkt = {})
{
  EngineFeature f;
  f.featureType = type;
  f.attributes = attributes;
  // Without WKT the geometry stays unset. A parse error is not handed to the caller, so tests pass
  // only WKT they expect to parse.
  if (!wkt.isEmpty()) {
    QString error;
    f.geometry = EngineGeometry::fromWkt(wkt, &error);
  }
  return f;
}

// A point whose x is not a number, as WKB (GEOS keeps it).
EngineGeometry::Ptr pointAt(double x, double y)
{
  // WKB for a point is a byte order mark, a 32-bit type and two doubles, 1 + 4 + 8 + 8 = 21 bytes.
  // The first byte, 1, announces little-endian, and the numbers are copied as they lie in memory,
  // so the bytes agree with it on a little-endian host.
  QByteArray wkb(1, char(1));
  const quint32 type = 1;
  wkb.append(reinterpret_cast<const char*>(&type), 4);
  wkb.append(reinterpret_cast<const char*>(&x), 8);
  wkb.append(reinterpret_cast<const char*>(&y), 8);
  QString error;
  return EngineGeometry::fromWkb(reinterpret_cast<const unsigned char*>(wkb.constData()), size_t(wkb.size()),
                                 &error);
}

// Gives this host's name in the form the tests put into names that look like staging folders. At
// most 32 characters are kept and each one that is not an ASCII letter or digit becomes "_", so
// "build-01.lan" gives "build_01_lan". whatADeadRunLeftIsRemoved needs this to differ from its
// "elsewhere" for the other-host case.
QString hostToken()
{
  QString host = QSysInfo::machineHostName().left(32);
  // QChar::isLetterOrNumber also accepts accented letters, hence the second test that limits the
  // result to ASCII.
  for (QChar& c : host)
    if (!(c.isLetterOrNumber() && c.unicode() < 128))
      c = QLatin1Char('_');
  return host.isEmpty() ? QStringLiteral("host") : host;
}

// The pid of a process that ran and is gone.
qint64 deadPid()
{
  const pid_t child = fork();
  // _exit ends the child at once. A plain exit would run the exit handlers and flush the buffers
  // it shares by copy with the test process, and test output could appear twice.
  if (child == 0)
    _exit(0);
  int status = 0;
  // Waiting collects the child. Until then it would stay as a zombie whose pid still counts as
  // existing, and the pid would not yet pass for a dead one.
  waitpid(child, &status, 0);
  return child;
}

// An output folder anyone may write, without the sticky bit: anyone may
// rename or replace what is in it.
QString sharedFolder(const QString& path)
{
  QDir().mkpath(path);
  // The mode that mkpath gives is cut by the process's umask. An explicit chmod is not, so write
  // permission for everyone really arrives.
  chmod(QFile::encodeName(path).constData(), 0777);
  return path;
}

// The switch "staging.beforeCommit" pauses a writer before it writes its
// staged files: the co-user then renames the live private folder away and
// puts a link to victim under its name. Returns the folder's first name.
QString actAsCoUser(const QString& signal, const QString& victim, const std::function<bool()>& running)
{
  // Waiting ends when the signal file appears, when the writer's thread or process is over, or
  // after 60 seconds. In the last two cases the file is normally absent, its text reads as empty
  // and the caller gets an empty string.
  QDeadlineTimer deadline(60000);
  while (!QFileInfo::exists(signal) && running() && !deadline.hasExpired())
    QThread::msleep(5);
  // The signal file holds the path of the paused writer's private folder, which is how the test
  // learns a name it could not work out itself.
  const QString staging = QString::fromUtf8(readAll(signal));
  if (staging.isEmpty())
    return QString();
  // The time in milliseconds keeps the names of two swaps in one run apart. The "moved-" start is
  // what aCoUserCannotRedirectTheStaging later searches for.
  const QString moved = QFileInfo(staging).absolutePath() + QStringLiteral("/moved-") +
                        QString::number(QDateTime::currentMSecsSinceEpoch());
  // The rename comes first because a link can only be made under a free name. After both steps the
  // old name leads to victim while the real folder lives on under the new one.
  if (!QFile::rename(staging, moved) || !QFile::link(victim, staging))
    return QString();
  // The tests remove the signal to let the paused writer go on, so this comes after the swap is
  // complete. It also clears the way for the next call, which waits for the file to appear again
  // for a second writer.
  QFile::remove(signal);
  return staging;
}

// The features of a dataset as "name=value" texts (geometry aside), read
// back through GDAL.
QStringList readBack(const QString& path)
{
  // GDAL opens nothing until its drivers are registered. Calling this again in the same process
  // does no harm, so each test that uses GDAL calls it itself.
  GDALAllRegister();
  GDALDataset* dataset = GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                           nullptr, nullptr, nullptr);
  // A dataset that GDAL cannot open gives an empty list, which fails the caller's comparison
  // instead of crashing on a null pointer.
  QStringList values;
  if (!dataset)
    return values;
  OGRLayer* layer = dataset->GetLayer(0);
  // The WKT column is passed over because GDAL's CSV driver keeps the geometry's column as an
  // attribute as well. Without this the CSV result would differ from the one for Feature JSON and
  // SQLite. Null and empty fields both come out as "name=".
  for (auto& f : *layer)
    for (int i = 0; i < f->GetFieldCount(); ++i)
      if (QByteArray(f->GetFieldDefnRef(i)->GetNameRef()) != "WKT")
        values << QStringLiteral("%1=%2").arg(QString::fromUtf8(f->GetFieldDefnRef(i)->GetNameRef()),
                                              QString::fromUtf8(f->GetFieldAsString(i)));
  // The layer belongs to the dataset and ends with it. The loop has released its features by now
  // and the texts are copies, so nothing returned points into GDAL's memory.
  GDALClose(dataset);
  return values;
}

} // namespace

// Some tests call DatasetWriter in this process, where they can read its error, warnings and file
// counts; others start the engine program and judge by exit code, log and files. Both rely on a
// temp folder that is new for each data row: several rows create links under the same name, and
// QFile::link fails when the name is taken.
class TestDatasetWriter : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls this before every test function and again before each of its data rows, so no
  // row starts on the state of the one before.
  void init() { VEX_SEAMS_INIT(); }
  // Qt Test calls this after each row, also when a check in the row has failed and returned early.
  void cleanup() { VEX_SEAMS_CHECK(); }

  // A destination that is a folder (named so, with a slash, as "." or
  // through a link) is refused by name, and nothing in it is touched.
  void aFolderIsNeverReplaced_data()
  {
    // "from" and "to" are the texts inside the workspace's VALUE attributes: the writer's normal
    // destination and the folder put in its place.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("destination"); // what the message names, under the workspace folder
    QTest::newRow("CSV onto keep") << "out/big.csv"
                                   << "keep"
                                   << "/keep";
    // The closing slash is not part of the expected message: keep/ is named as /keep, like the row
    // before.
    QTest::newRow("CSV onto keep/") << "out/big.csv"
                                    << "keep/"
                                    << "/keep";
    // "." is the workspace's own folder, so the message names that folder with nothing after it.
    // Here the folder also holds the source and the workspace, which makes a replacement
    // especially destructive.
    QTest::newRow("Feature JSON onto .") << "out/big.json"
                                         << "."
                                         << "";
    // The message names the link itself and not the folder it leads to.
    QTest::newRow("CSV onto a link to a folder") << "out/big.csv"
                                                 << "link"
                                                 << "/link";
  }
  // One writer is turned onto a folder while the other keeps its normal destination. The run must
  // fail as a whole, so the checks at the end also cover what the second writer might have made.
  void aFolderIsNeverReplaced()
  {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, destination);
    const QString folder = Folders::tempFolder() + QStringLiteral("/ws");
    makeKeep(folder + QStringLiteral("/keep"));
    // The link's target lies outside the workspace folder, so harm done through the link would not
    // show in the listing of that folder and is checked on its own.
    const QString elsewhere = Folders::tempFolder() + QStringLiteral("/elsewhere");
    makeKeep(elsewhere);
    QVERIFY(QFile::link(elsewhere, folder + QStringLiteral("/link")));
    // Taken before runCities adds cities.csv and cities.vxw, so those two have to be allowed for
    // in the comparison below.
    const QStringList before = entries(folder);

    // The quotes are part of the replaced text, so only a whole attribute value matches and the
    // other writer's destination stays as it is.
    const Run run = runCities(
        folder, {{QStringLiteral("VALUE=\"%1\"").arg(from), QStringLiteral("VALUE=\"%1\"").arg(to)}});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(
                 QStringLiteral("ERROR|Cannot write %1%2: it is a folder").arg(folder, destination)),
             qPrintable(run.output));
    // The error alone is not enough: the log must not also claim success for the run.
    QVERIFY2(!run.output.contains(QStringLiteral("SUCCESSFUL")), qPrintable(run.output));
    QVERIFY(keepIsWhole(folder + QStringLiteral("/keep")));
    QVERIFY(keepIsWhole(elsewhere));
    // keepIsWhole(elsewhere) would also pass if the link had been replaced by a file, so the link
    // itself is checked as well.
    QVERIFY(QFileInfo(folder + QStringLiteral("/link")).isSymLink());
    QCOMPARE(readAll(folder + QStringLiteral("/cities.csv")),
             readAll(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv")));
    // Nothing made, nothing left: not even the other writer's output folder.
    QStringList after = entries(folder);
    // Before the run the folder held keep and link. Afterwards it holds cities.csv, cities.vxw,
    // keep and link; without the workspace file that is cities.csv, keep, link, the same as the
    // earlier list plus cities.csv once sorted. An "out" folder or a hidden staging folder would
    // break the match.
    after.removeAll(QStringLiteral("cities.vxw"));
    QStringList expected = before;
    expected.append(QStringLiteral("cities.csv"));
    // cities.csv was appended at the end, whereas entries() lists by name.
    expected.sort();
    QCOMPARE(after, expected);
  }

  // The quick translation writes through the same writer: a folder as its
  // destination is refused alike.
  void theQuickTranslationKeepsFoldersToo()
  {
    const QString folder = Folders::tempFolder() + QStringLiteral("/quick");
    makeKeep(folder + QStringLiteral("/keep"));
    QFile::copy(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv"), folder + QStringLiteral("/cities.csv"));
    // The second destination is the folder that holds the source file itself, so a replacement
    // would take the input with it.
    for (const QString& to : {folder + QStringLiteral("/keep"), folder}) {
      qint64 written = 0;
      QString error;
      QVERIFY(!DatasetConversion::convert(QStringLiteral("CSV"), {folder + QStringLiteral("/cities.csv")},
                                          QStringLiteral("FEATJSON"), to, &written, &error));
      // Only the start is compared, so the message may go on after the reason.
      QVERIFY2(error.startsWith(QStringLiteral("Cannot write %1: it is a folder").arg(to)),
               qPrintable(error));
      QVERIFY(keepIsWhole(folder + QStringLiteral("/keep")));
      // Checked inside the loop, so leftovers of the first attempt cannot be put down to the
      // second.
      QCOMPARE(entries(folder), (QStringList{QStringLiteral("cities.csv"), QStringLiteral("keep")}));
    }
  }

  // A writer onto the file its own run reads is refused before a feature
  // moves, naming both; so is one reaching it through a link.
  void aWriterNeverReplacesItsSource_data()
  {
    QTest::addColumn<QString>("to");
    QTest::newRow("in.csv to in.csv") << "cities.csv";
    // The path passes through a folder "out" that does not exist and still means the source.
    // Comparing the texts of the two paths would not find this.
    QTest::newRow("through ./ and ..") << "./out/../cities.csv";
    // alias.csv is a link to cities.csv, so two different names lead to one file.
    QTest::newRow("through a link") << "alias.csv";
  }
  void aWriterNeverReplacesItsSource()
  {
    QFETCH(QString, to);
    const QString folder = Folders::tempFolder() + QStringLiteral("/ws");
    QDir().mkpath(folder);
    // The link is made before its target exists, which the system allows. runCities then copies
    // cities.csv into place, and by the time the engine starts the link leads to it.
    QVERIFY(QFile::link(folder + QStringLiteral("/cities.csv"), folder + QStringLiteral("/alias.csv")));
    const Run run = runCities(
        folder, {{QStringLiteral("VALUE=\"out/big.csv\""), QStringLiteral("VALUE=\"%1\"").arg(to)}});
    QCOMPARE(run.exitCode, 1);
    // The two halves are looked for separately. The path that would be replaced differs by row and
    // is left open, but the source must be named as cities.csv in the workspace folder on every
    // row.
    QVERIFY2(run.output.contains(QStringLiteral("ERROR|The writer CSV_2 would replace ")) &&
                 run.output.contains(QStringLiteral("which the run reads as %1/cities.csv").arg(folder)),
             qPrintable(run.output));
    QCOMPARE(readAll(folder + QStringLiteral("/cities.csv")),
             readAll(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv")));
    // The Feature JSON writer would have written into "out". That the folder is absent shows that
    // the refusal came before either writer made anything.
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/out")));
  }

  // A destination folder that cannot be written: one line naming the
  // destination; a missing source: no output folder left behind.
  void failuresLeaveNothingAndSayOneLine()
  {
    // /proc takes no new files even from root, so this destination fails whichever user runs the
    // test.
    const QString folder = Folders::tempFolder() + QStringLiteral("/ws");
    Run run = runCities(
        folder, {{QStringLiteral("VALUE=\"out/big.csv\""), QStringLiteral("VALUE=\"/proc/big.csv\"")}});
    QCOMPARE(run.exitCode, 1);
    const QStringList lines = run.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList named;
    // Every line that is not empty must have the log's "|" in it, so a bare message that a library
    // prints by itself fails here. The lines naming the destination are gathered to make sure that
    // one failure is told once.
    for (const QString& line : lines) {
      QVERIFY2(line.contains(QLatin1Char('|')), qPrintable(run.output));
      if (line.contains(QStringLiteral("/proc/big.csv")))
        named << line;
    }
    QCOMPARE(named.size(), 1);
    QVERIFY2(named.constFirst().startsWith(QStringLiteral("ERROR|Cannot write /proc/big.csv: ")),
             qPrintable(run.output));
    // The staging folder's name is the writer's own affair: the user is told of the destination
    // they chose, not of a hidden folder.
    QVERIFY2(!run.output.contains(QStringLiteral("vexpart")), qPrintable(run.output));

    // A folder of its own, because the first half has already put cities.csv into the other one
    // and this half needs the source to be absent.
    const QString empty = Folders::tempFolder() + QStringLiteral("/nosource");
    run = runCities(
        empty, {{QStringLiteral("VALUE=\"out/big.csv\""), QStringLiteral("VALUE=\"new/deeper/big.csv\"")}},
        false);
    QCOMPARE(run.exitCode, 1);
    // Neither "new" nor "new/deeper" may stay, nor the "out" folder of the other writer. The one
    // entry is the workspace that the helper wrote.
    QCOMPARE(entries(empty), QStringList{QStringLiteral("cities.vxw")});
  }

  // An output that would leave the disk without room stops the run with the
  // reason, before the disk fills, and leaves nothing behind.
  void aRunThatWouldFillTheDiskStops()
  {
    const QString folder = Folders::tempFolder() + QStringLiteral("/full");
    // The program started by runCities inherits this process's environment, which is how the
    // switch reaches it.
    qputenv("VEX_STANDIN_FAILURES", "spill.diskLow");
    const Run run = runCities(folder, {});
    // Cleared before the first check, because a failing check returns from the test and would
    // leave the switch on for the programs that later tests start.
    qunsetenv("VEX_STANDIN_FAILURES");
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.output.contains(QStringLiteral("stopped before the disk fills: 0 MB free on the disk of ")),
             qPrintable(run.output));
    QVERIFY2(!run.output.contains(QStringLiteral("SUCCESSFUL")), qPrintable(run.output));
    QVERIFY2(!run.output.contains(QStringLiteral("vexpart")), qPrintable(run.output));
    // Both outputs would have gone to "out", so the listing shows that the folder is gone or was
    // not made.
    QCOMPARE(entries(folder), (QStringList{QStringLiteral("cities.csv"), QStringLiteral("cities.vxw")}));
  }

  // On a small disk: the guard counts the output the commit writes beside
  // the spill, and a write of the commit that meets a full disk anyway
  // names the system's reason; neither leaves anything behind.
  void aFullDiskIsNamed_data()
  {
    QTest::addColumn<QString>("format");
    QTest::newRow("CSV") << "CSV";
    QTest::newRow("SQLite") << "SQLITE3";
  }
  // One writer serves both halves. It is stopped by the guard and discarded, then opened again on
  // the same path, so the test also shows that a writer can be used anew after discard().
  void aFullDiskIsNamed()
  {
    QFETCH(QString, format);
    // Without root, or where mounting is not allowed, the test is skipped and not failed, since
    // nothing was learned about the writer.
    if (geteuid() != 0)
      QSKIP("a small disk of its own needs root to mount");
    const QString disk = Folders::tempFolder() + QStringLiteral("/disk");
    QDir().mkpath(disk);
    if (mount("tmpfs", QFile::encodeName(disk).constData(), "tmpfs", 0, "size=4m") != 0)
      QSKIP("no tmpfs can be mounted here");
    // The pointer's deleter unmounts the disk on every way out, including the early return of a
    // failed check. It is declared before the writer and so is destroyed after it. MNT_DETACH lets
    // the unmount succeed even while a file on the disk is still open.
    const std::unique_ptr<const char, void (*)(const char*)> mounted(
        strdup(QFile::encodeName(disk).constData()), [](const char* path) {
          umount2(path, MNT_DETACH);
          free(const_cast<char*>(path));
        });
    // 1000 characters take 2000 bytes as UTF-16 and 1000 bytes as UTF-8 in the output, which gives
    // the sums of both halves below.
    const QString long1k = QString(1000, QLatin1Char('x'));

    // 3 MB kept as UTF-16, 1.5 MB more to write: the guard stops the run.
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(format, disk + QStringLiteral("/big.csv"), {}, &error), qPrintable(error));
    bool ok = true;
    // 1500 rows make 3,000,000 bytes of spill and 1,500,000 of output. Each would fit alone in the
    // 4 MiB disk (4,194,304 bytes), but 4,500,000 together do not.
    for (int i = 0; i < 1500 && ok; ++i)
      ok = writer.write(feature(QStringLiteral("big"), {{QStringLiteral("text"), long1k}}), &error);
    // The guard may stop a write or the commit, and either is accepted. The commit is not tried
    // after a failed write, so the first error text is kept.
    if (ok)
      ok = writer.commit(&error);
    QVERIFY(!ok);
    QVERIFY2(error.contains(QStringLiteral("stopped before the disk fills")), qPrintable(error));
    writer.discard();
    QVERIFY(entries(disk).isEmpty());

    // Room for the spill and its output, but the disk fills before the commit.
    const QString signal = Folders::tempFolder() + QStringLiteral("/paused");
    // From here a commit pauses before it writes its staged files and announces this through the
    // signal file. That file lies outside the small disk, so filling the disk cannot stop it from
    // being written.
    Failures::set(QStringLiteral("staging.beforeCommit"), true, signal);
    QVERIFY2(writer.open(format, disk + QStringLiteral("/big.csv"), {}, &error), qPrintable(error));
    // 100 rows need about 200,000 bytes of spill and 100,000 of output, well within the disk, so
    // the guard has no reason to step in and the failure must come from the write itself.
    for (int i = 0; i < 100; ++i)
      QVERIFY2(writer.write(feature(QStringLiteral("big"), {{QStringLiteral("text"), long1k}}), &error),
               qPrintable(error));
    // Starts as true so that the check below fails unless the commit really ran and returned
    // false.
    bool committed = true;
    // commit() blocks at the pause, so it runs in a thread of its own while this one fills the
    // disk. The thread also writes to error, which must not be read here until wait() has
    // returned.
    QThread* commit = QThread::create([&] { committed = writer.commit(&error); });
    commit->start();
    QDeadlineTimer deadline(60000);
    while (!QFileInfo::exists(signal) && !deadline.hasExpired())
      QThread::msleep(5);
    QFile filler(disk + QStringLiteral("/filler"));
    // Unbuffered, so each block goes straight to the disk and a full disk shows in the result of
    // write(), not later at a flush.
    QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    const QByteArray block(64 * 1024, 'f');
    // A last block that fits only in part still returns more than 0; the next one then gets
    // nothing and ends the loop, with no room left.
    while (filler.write(block) > 0) {
    }
    filler.close();
    // Lets the paused commit go on, now against a full disk.
    QFile::remove(signal);
    QVERIFY(commit->wait(60000));
    delete commit;
    // The switch belongs to the process, not to this writer. Left on, it would pause later commits
    // too.
    Failures::set(QStringLiteral("staging.beforeCommit"), false);
    QVERIFY(!committed);
    // The reason is compared with strerror's text for ENOSPC, which follows the system's language,
    // and not with a fixed English sentence.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot write %1/big.csv").arg(disk)) &&
                 error.contains(QString::fromLocal8Bit(strerror(ENOSPC))),
             qPrintable(error));
    // The filler is the test's own file. Anything else would be a staged or half-written output
    // that the failed commit left.
    QCOMPARE(entries(disk), QStringList{QStringLiteral("filler")});
  }

  // Links planted at the names the writer used to use, in a shared output
  // folder, are left alone with what they point at.
  void plantedLinksRedirectNothing()
  {
    const QString out = Folders::tempFolder() + QStringLiteral("/shared");
    const QString victim = Folders::tempFolder() + QStringLiteral("/victim");
    makeKeep(victim);
    QDir().mkpath(out);
    // The writer runs inside the test here, so names with this process's own pid are the ones to
    // plant.
    const qint64 pid = QCoreApplication::applicationPid();
    for (int n = 0; n <= 3; ++n)
      QVERIFY(QFile::link(victim, QStringLiteral("%1/.big.vexpart-%2-%3.csv").arg(out).arg(pid).arg(n)));
    // This link is named just like the staging folder of a dead run on this host. A tidy-up that
    // took it for one and followed it would empty victim.
    QVERIFY(QFile::link(victim, out + QStringLiteral("/.big.vexpart-") + hostToken() +
                                    QStringLiteral("-%1-aaaaaa").arg(deadPid())));
    const QStringList planted = entries(out);
    // All three formats write to the same name, so each commit replaces the file of the one before
    // and big.csv appears once in the final listing.
    for (const QString& format :
         {QStringLiteral("CSV"), QStringLiteral("FEATJSON"), QStringLiteral("SQLITE3")}) {
      DatasetWriter writer;
      QString error;
      QVERIFY2(writer.open(format, out + QStringLiteral("/big.csv"), {}, &error), qPrintable(error));
      QVERIFY2(
          writer.write(feature(QStringLiteral("big"), {{QStringLiteral("city"), QStringLiteral("Lyon")}}),
                       &error),
          qPrintable(error));
      QVERIFY2(writer.commit(&error), qPrintable(error));
      QVERIFY(keepIsWhole(victim));
    }
    // The planted links must all still be there beside the output. big.csvt is the companion in
    // which GDAL's CSV driver looks for column types. Any further entry would be a staging folder
    // left behind.
    QStringList expected = planted + QStringList{QStringLiteral("big.csv"), QStringLiteral("big.csvt")};
    expected.sort();
    QCOMPARE(entries(out), expected);
  }

  // A co-user of a shared output folder renames the live private folder
  // away and puts a link to a folder of the user's under its name: the
  // writer goes on in the folder it holds, writes its output whole, says
  // so, and neither writes into nor removes from the link's target.
  void aCoUserCannotRedirectTheStaging_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("CSV") << "CSV"
                         << "big.csv";
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "big.json";
    QTest::newRow("SQLite") << "SQLITE3"
                            << "big.sqlite";
  }
  // The writer runs in a second thread and pauses before its commit writes, while this thread
  // plays the other user. The checks wait until the thread is over and the switch is off.
  void aCoUserCannotRedirectTheStaging()
  {
    QFETCH(QString, format);
    QFETCH(QString, file);
    const QString out = sharedFolder(Folders::tempFolder() + QStringLiteral("/shared"));
    const QString victim = Folders::tempFolder() + QStringLiteral("/victim");
    makeKeep(victim);
    const QString signal = Folders::tempFolder() + QStringLiteral("/paused");
    Failures::set(QStringLiteral("staging.beforeCommit"), true, signal);

    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(format, out + QLatin1Char('/') + file, {}, &error), qPrintable(error));
    // The second city has an accent and quotes, so the comparison also shows that the output was
    // written whole and with its quoting, not just created.
    for (const QString& city : {QStringLiteral("Lyon"), QString::fromUtf8("Zürich \"Nord\"")})
      QVERIFY2(writer.write(feature(QStringLiteral("big"), {{QStringLiteral("city"), city}},
                                    QStringLiteral("POINT (4.85 45.75)")),
                            &error),
               qPrintable(error));
    bool committed = false;
    QThread* commit = QThread::create([&] { committed = writer.commit(&error); });
    commit->start();
    // The callback ends the wait early if the commit returns without having paused; otherwise the
    // test would sit out the full 60 seconds.
    const QString staging = actAsCoUser(signal, victim, [&] { return commit->isRunning(); });
    // The thread uses writer, error and committed by reference. It has to be over before a check
    // may return from the test and destroy them.
    QVERIFY(commit->wait(60000));
    delete commit;
    Failures::set(QStringLiteral("staging.beforeCommit"), false);
    // An empty name means that the swap did not happen, in which case the checks below would pass
    // without showing anything.
    QVERIFY(!staging.isEmpty());

    QVERIFY2(committed, qPrintable(error));
    QCOMPARE(readBack(out + QLatin1Char('/') + file),
             (QStringList{QStringLiteral("city=Lyon"), QString::fromUtf8("city=Zürich \"Nord\"")}));
    QVERIFY(keepIsWhole(victim));
    // keepIsWhole looks only at the two known files, so the listing is needed to show that nothing
    // was written into the link's target.
    QCOMPARE(entries(victim), (QStringList{QStringLiteral("precious.txt"), QStringLiteral("sub")}));
    // The link under the old staging name is not the writer's own, so the clean-up has to leave it
    // in place.
    QVERIFY(QFileInfo(staging).isSymLink());
    QVERIFY2(writer.warnings()
                 .join(QLatin1Char('\n'))
                 .contains(QStringLiteral("renamed or replaced by someone else")),
             qPrintable(writer.warnings().join(QLatin1Char('\n'))));
    // What was moved away is the private folder, emptied.
    const QStringList moved = QDir(out).entryList({QStringLiteral("moved-*")}, QDir::Dirs);
    // The writer emptied the folder it held under its new name but did not remove it, so exactly
    // one moved folder is left with nothing in it.
    QCOMPARE(moved.size(), 1);
    QVERIFY(entries(out + QLatin1Char('/') + moved.constFirst()).isEmpty());
  }

  // The same through the engine program: its two writers each meet the
  // co-user; the run ends with both outputs as a quiet run writes them, and
  // its log says what happened.
  void aCoUserCannotRedirectARun()
  {
    // A run that nobody disturbs provides the files to compare with, byte for byte, at the end.
    const QString quiet = Folders::tempFolder() + QStringLiteral("/quiet");
    QCOMPARE(runCities(quiet, {}).exitCode, 0);

    const QString folder = Folders::tempFolder() + QStringLiteral("/ws");
    sharedFolder(folder + QStringLiteral("/out"));
    const QString victim = Folders::tempFolder() + QStringLiteral("/victim");
    makeKeep(victim);
    const QString signal = Folders::tempFolder() + QStringLiteral("/paused");
    // The files are copied by hand because runCities waits for the program to end, and here the
    // test has to act while it is running.
    QFile::copy(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.csv"), folder + QStringLiteral("/cities.csv"));
    QFile::copy(QStringLiteral(VEX_ENGINE_TEST_DATA "/cities.vxw"), folder + QStringLiteral("/cities.vxw"));
    QProcess process;
    // The switch is set for the started program only. Its value is the switch's name, "=" and the
    // path of the signal file, the same two things that the in-process tests hand to
    // Failures::set.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VEX_STANDIN_FAILURES"),
                       QStringLiteral("staging.beforeCommit=") + signal);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(Folders::installFolder() + QStringLiteral("vex"), {folder + QStringLiteral("/cities.vxw")});
    QVERIFY(process.waitForStarted());
    int met = 0;
    // Each round stands for one paused writer. actAsCoUser removes the signal, the next call waits
    // for the next writer, and an empty result after the program has ended closes the loop.
    // waitForFinished(5) serves as the test for running because, with no event loop here, QProcess
    // learns of the end only inside such a call.
    while (!actAsCoUser(signal, victim, [&] { return !process.waitForFinished(5); }).isEmpty())
      ++met;
    // The state is looked at first because waitForFinished returns false for a process that has
    // already ended.
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(60000));
    const QString log = QString::fromUtf8(process.readAll());
    // The workspace has two writers, so two swaps are expected. Fewer would mean that a writer was
    // not disturbed and the comparison below says less than it seems to.
    QCOMPARE(met, 2);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY2(log.count(QStringLiteral("WARN|The private folder")) == 2, qPrintable(log));
    // Equal bytes show that the swap neither lost nor repeated anything in either output.
    for (const QString& file : {QStringLiteral("big.csv"), QStringLiteral("big.json")})
      QCOMPARE(readAll(folder + QStringLiteral("/out/") + file),
               readAll(quiet + QStringLiteral("/out/") + file));
    QVERIFY(keepIsWhole(victim));
    QCOMPARE(entries(victim), (QStringList{QStringLiteral("precious.txt"), QStringLiteral("sub")}));
  }

  // A link at the destination's name is neither written through nor
  // replaced: the commit fails naming it, and both stay as they were.
  void aLinkAtTheDestinationStays()
  {
    const QString out = sharedFolder(Folders::tempFolder() + QStringLiteral("/shared"));
    const QString victim = Folders::tempFolder() + QStringLiteral("/victim");
    makeKeep(victim);
    const QString destination = out + QStringLiteral("/big.csv");
    // The link leads to a file, so the refusal for folders does not apply and the writer gets as
    // far as the commit.
    QVERIFY(QFile::link(victim + QStringLiteral("/precious.txt"), destination));
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(QStringLiteral("CSV"), destination, {}, &error), qPrintable(error));
    QVERIFY2(writer.write(feature(QStringLiteral("big"), {{QStringLiteral("n"), 1}}), &error),
             qPrintable(error));
    // open and write succeed and only the commit refuses, so a caller has to check its result as
    // well.
    QVERIFY(!writer.commit(&error));
    // arg() fills both places marked %1, so the full path stands twice in the expected message.
    QCOMPARE(error,
             QStringLiteral("Cannot write %1: %1 is a link, which a writer never replaces").arg(destination));
    QCOMPARE(QFileInfo(destination).symLinkTarget(), victim + QStringLiteral("/precious.txt"));
    QVERIFY(keepIsWhole(victim));
    // The link is the single entry: the failed commit has already removed its staging folder,
    // without a call to discard().
    QCOMPARE(entries(out), QStringList{QStringLiteral("big.csv")});
  }

  // A run that dies leaves its staging folder; the next writer into that
  // folder removes it, and nothing that is not plainly a dead run's.
  void whatADeadRunLeftIsRemoved()
  {
    const QString out = Folders::tempFolder() + QStringLiteral("/out");
    QDir().mkpath(out);
    // A writer in a process that ends without committing or discarding.
    const pid_t child = fork();
    // The child makes no Qt Test checks, since a failure there would be reported by a copy of the
    // test and not by the test itself. The parent finds out from the folder that is left whether
    // the writer had opened and written.
    if (child == 0) {
      DatasetWriter writer;
      QString error;
      writer.open(QStringLiteral("CSV"), out + QStringLiteral("/big.csv"), {}, &error);
      writer.write(feature(QStringLiteral("big"), {{QStringLiteral("n"), 1}}), &error);
      // _exit skips the writer's destructor, so the staging folder stays as it would after a
      // killed run.
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    const QStringList left =
        QDir(out).entryList({QStringLiteral(".big.csv.vexpart-*")}, QDir::Dirs | QDir::Hidden);
    QCOMPARE(left.size(), 1);
    // The name carries the pid of the process that made the folder, between dashes. This is what
    // lets a later writer tell whether that run is still alive.
    QVERIFY(left.constFirst().contains(QStringLiteral("-%1-").arg(child)));

    // Alike in name, but not a dead run's plain files: kept.
    const QString prefix = out + QStringLiteral("/.x.vexpart-") + hostToken();
    // The test's parent process is alive and is not this process, so it stands for another run
    // that is still writing.
    const QString alive = prefix + QStringLiteral("-%1-bbbbbb").arg(getppid());
    writeFile(alive + QStringLiteral("/data.csv"), "running");
    // The pid is dead and the host is this one, but the folder holds a link, which a plain staging
    // folder does not. It has to stay together with its link.
    const QString holdsLink = prefix + QStringLiteral("-%1-cccccc").arg(deadPid());
    QDir().mkpath(holdsLink);
    QVERIFY(QFile::link(Folders::tempFolder(), holdsLink + QStringLiteral("/link")));
    // A pid means something only on its own host. This one is dead here, yet the run named may
    // still be going on the other machine.
    const QString otherHost = out + QStringLiteral("/.x.vexpart-elsewhere-%1-dddddd").arg(deadPid());
    writeFile(otherHost + QStringLiteral("/data.csv"), "theirs");
    // A folder of the user's that only looks like a dead run's: no marker.
    const QString lookAlike =
        out + QStringLiteral("/.notes.vexpart-") + hostToken() + QStringLiteral("-%1-abcdef").arg(deadPid());
    // Host and pid fit a dead run, so the name alone would allow removal. That the notes survive
    // shows that the name is not enough.
    writeFile(lookAlike + QStringLiteral("/notes.txt"), "my notes");

    DatasetWriter writer;
    QString error;
    // The same destination is opened again, and by the end of this writer's commit the dead run's
    // folder has to be gone.
    QVERIFY2(writer.open(QStringLiteral("CSV"), out + QStringLiteral("/big.csv"), {}, &error),
             qPrintable(error));
    QVERIFY2(writer.write(feature(QStringLiteral("big"), {{QStringLiteral("n"), 2}}), &error),
             qPrintable(error));
    QVERIFY2(writer.commit(&error), qPrintable(error));
    QVERIFY(!QFileInfo::exists(out + QLatin1Char('/') + left.constFirst()));
    QCOMPARE(readAll(alive + QStringLiteral("/data.csv")), QByteArray("running"));
    QVERIFY(QFileInfo(holdsLink + QStringLiteral("/link")).isSymLink());
    QCOMPARE(readAll(otherHost + QStringLiteral("/data.csv")), QByteArray("theirs"));
    QCOMPARE(readAll(lookAlike + QStringLiteral("/notes.txt")), QByteArray("my notes"));
    // The single row is 2, from the new writer; the dead run's 1 must not slip in. With one column
    // the header is written as "n,".
    QCOMPARE(readAll(out + QStringLiteral("/big.csv")), QByteArray("n,\n2\n"));
  }

  // A feature type's name from data names one file beside the destination.
  void namesFromDataStayNames()
  {
    // Three levels lie above "out", so "../../../x" taken as a path would lead to the folder "a"
    // under the temp folder, where the search at the end would find it.
    const QString root = Folders::tempFolder() + QStringLiteral("/a/b/c");
    const QString out = root + QStringLiteral("/out");
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(QStringLiteral("CSV"), out + QStringLiteral("/main.csv"), {}, &error),
             qPrintable(error));
    // "main" comes first and last with other types between, which shows that a type's features are
    // gathered in one file although they do not arrive together.
    for (const QString& type : {QStringLiteral("main"), QStringLiteral("../../../x"), QStringLiteral(".."),
                                QStringLiteral("/etc/passwd"), QStringLiteral("main")})
      QVERIFY2(writer.write(feature(type, {{QStringLiteral("n"), 1}}), &error), qPrintable(error));
    QVERIFY2(writer.commit(&error), qPrintable(error));
    QStringList written = QDir(out).entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Hidden);
    written.sort();
    // Each slash becomes "_" and so does each leading dot. "../../../x" first gives ".._.._.._x"
    // and then "___.._.._x", ".." gives "__", and "/etc/passwd" gives "_etc_passwd".
    QCOMPARE(written, (QStringList{QStringLiteral("__.csv"), QStringLiteral("___.._.._x.csv"),
                                   QStringLiteral("_etc_passwd.csv"), QStringLiteral("main.csv")}));
    QCOMPARE(readAll(out + QStringLiteral("/main.csv")), QByteArray("n,\n1\n1\n"));
    // The run's log names each file with its own count.
    const QList<QPair<QString, qint64>> files{{out + QStringLiteral("/main.csv"), 2},
                                              {out + QStringLiteral("/___.._.._x.csv"), 1},
                                              {out + QStringLiteral("/__.csv"), 1},
                                              {out + QStringLiteral("/_etc_passwd.csv"), 1}};
    // The files are listed in the order in which their types first appeared, not by name, and
    // main.csv counts both of its features.
    QCOMPARE(writer.writtenFiles(), files);
    // Looks in each folder from "c" up to "a", the places that the climbing name could have
    // reached.
    for (const QString& up :
         {root, root + QStringLiteral("/.."), Folders::tempFolder() + QStringLiteral("/a")})
      QVERIFY(QDir(up).entryList({QStringLiteral("*.csv")}, QDir::Files | QDir::Hidden).isEmpty());
    // A type without a name still needs a file name and gets a fixed one.
    QCOMPARE(DatasetWriter::fileNameFor(QString()), QStringLiteral("features"));
  }

  // A geometry no dataset can hold fails the write with its reason; it is
  // never written as an empty geometry.
  void unwritableGeometryFails_data()
  {
    // "kind" chooses the geometry in the test: 0 is the deep nesting, 1 a NaN and 2 an infinity.
    // The reason is a part of the message that must come back.
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("reason");
    for (const QString& format :
         {QStringLiteral("CSV"), QStringLiteral("FEATJSON"), QStringLiteral("SQLITE3")}) {
      QTest::addRow("%s, nested 40 deep", qPrintable(format)) << format << 0 << "Too many recursion levels";
      QTest::addRow("%s, NaN", qPrintable(format)) << format << 1 << "not a number or infinite";
      QTest::addRow("%s, infinity", qPrintable(format)) << format << 2 << "not a number or infinite";
    }
  }
  void unwritableGeometryFails()
  {
    QFETCH(QString, format);
    QFETCH(int, kind);
    QFETCH(QString, reason);
    // The bad feature is written second, so the "feature 2" in the message is its place in the
    // stream. Its id is 2 as well.
    EngineFeature bad = feature(QStringLiteral("roads"), {{QStringLiteral("id"), 2}});
    if (kind == 0) {
      QString error;
      // Forty collections, each inside the next, around one point. The text parses, which the
      // check below confirms, so the refusal has to come from the writer.
      bad.geometry =
          EngineGeometry::fromWkt(QStringLiteral("GEOMETRYCOLLECTION (").repeated(40) +
                                      QStringLiteral("POINT (1 1)") + QStringLiteral(")").repeated(40),
                                  &error);
    } else {
      bad.geometry = pointAt(kind == 1 ? std::nan("") : std::numeric_limits<double>::infinity(), 1);
    }
    // With no geometry here the write would concern a plain feature and the test would show
    // nothing about geometries.
    QVERIFY(bad.geometry);
    const QString folder = Folders::tempFolder() + QStringLiteral("/geometry");
    // The ending .out belongs to no format: the writer goes by the format name it is given.
    const QString path = folder + QStringLiteral("/roads.out");
    DatasetWriter writer;
    QString error;
    QVERIFY(writer.open(format, path, {}, &error));
    QVERIFY2(writer.write(
                 feature(QStringLiteral("roads"), {{QStringLiteral("id"), 1}}, QStringLiteral("POINT (1 2)")),
                 &error),
             qPrintable(error));
    QVERIFY(!writer.write(bad, &error));
    QVERIFY2(
        error.startsWith(QStringLiteral("Cannot write feature 2 of roads to %1: its geometry").arg(path)) &&
            error.contains(reason),
        qPrintable(error));
    writer.discard();
    // The folder did not exist before open(), so discard() has to take away the folder as well as
    // the staged files.
    QVERIFY(!QFileInfo::exists(folder));
  }

  // A geometry's heights are written with it, beside a flat one.
  void geometryKeepsItsZ_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("CSV") << "CSV"
                         << "heights.csv";
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "heights.json";
    QTest::newRow("SQLite") << "SQLITE3"
                            << "heights.sqlite";
  }
  void geometryKeepsItsZ()
  {
    QFETCH(QString, format);
    QFETCH(QString, file);
    const QString path = Folders::tempFolder() + QLatin1Char('/') + file;
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(format, path, {}, &error), qPrintable(error));
    // The layer gets a point with a height and then a flat line, so neither the type nor the
    // dimension of the first geometry may be forced on the second.
    QVERIFY2(writer.write(feature(QStringLiteral("peaks"), {{QStringLiteral("id"), 1}},
                                  QStringLiteral("POINT Z (7.25 46.5 4478.25)")),
                          &error),
             qPrintable(error));
    QVERIFY2(writer.write(feature(QStringLiteral("peaks"), {{QStringLiteral("id"), 2}},
                                  QStringLiteral("LINESTRING (0 0, 1 1)")),
                          &error),
             qPrintable(error));
    QVERIFY2(writer.commit(&error), qPrintable(error));
    GDALAllRegister();
    GDALDataset* dataset = GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                             nullptr, nullptr, nullptr);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QStringList read;
    // GetNextFeature hands over ownership, so each feature is destroyed by hand, and before the
    // dataset is closed.
    while (OGRFeature* f = layer->GetNextFeature()) {
      char* wkt = nullptr;
      // The ISO variant writes "POINT Z (...)". GDAL's older form puts the third number in without
      // the Z, so the text would not show the dimension as clearly.
      if (const OGRGeometry* g = f->GetGeometryRef())
        g->exportToWkt(&wkt, wkbVariantIso);
      read << QString::fromUtf8(wkt ? wkt : "none");
      CPLFree(wkt);
      OGRFeature::DestroyFeature(f);
    }
    GDALClose(dataset);
    // GDAL writes no space after the comma, so the line's text differs from the input in that
    // alone. A height of 0 added to the flat line would show here.
    QCOMPARE(read, (QStringList{"POINT Z (7.25 46.5 4478.25)", "LINESTRING (0 0,1 1)"}));
  }

  // Values come back exactly and every attribute is written: a computed
  // value sometimes whole, sometimes fractional; an attribute only some
  // features carry; 2^53+1; codes with leading zeros and late text;
  // accents, quotes and separators.
  void everyValueComesBack_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("CSV") << "CSV"
                         << "places.csv";
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "places.json";
    QTest::newRow("SQLite") << "SQLITE3"
                            << "places.sqlite";
  }
  void everyValueComesBack()
  {
    QFETCH(QString, format);
    QFETCH(QString, file);
    // 2^53 + 1 is 9007199254740993, the first whole number that a double cannot hold. If the value
    // passed through one on its way it would come back as 9007199254740992.
    const qlonglong big = (1LL << 53) + 1;
    // Columns change their kind from row to row: area15 is whole and then fractional, admin is 12,
    // "ENG" and 2.02, "Zone-ID #" is in the first row only and "late" in the second only. No
    // schema is declared, so the writer has to settle each column's type from all the rows.
    const QList<QList<QPair<QString, QVariant>>> rows{
        {{"name", QString::fromUtf8("Zürich \"Nord\", ost")},
         {"area15", 150},
         {"code", "0123"},
         {"big", big},
         {"admin", 12},
         {"Zone-ID #", "A-1"}},
        {{"name", QString::fromUtf8("Saint-Étienne\nline two")},
         {"area15", 136.5},
         {"code", "0007"},
         {"big", qlonglong(-3)},
         {"admin", "ENG"},
         {"late", "only here"}},
        {{"name", "Monaco"},
         {"area15", 43.733333333333334},
         {"code", QVariant()},
         {"big", qlonglong(7)},
         {"admin", 2.02}},
    };
    const QString path = Folders::tempFolder() + QLatin1Char('/') + file;
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(format, path, {}, &error), qPrintable(error));
    for (const auto& row : rows)
      QVERIFY2(writer.write(feature(QStringLiteral("places"), row, QStringLiteral("POINT (7.25 43.7333)")),
                            &error),
               qPrintable(error));
    QVERIFY2(writer.commit(&error), qPrintable(error));
    // Widening a column to real or to text loses nothing, so there is nothing to report.
    QVERIFY(writer.warnings().isEmpty());

    GDALAllRegister();
    GDALDataset* dataset = GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                             nullptr, nullptr, nullptr);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    OGRFeatureDefn* defn = layer->GetLayerDefn();
    auto type = [&](const char* name) { return defn->GetFieldDefn(defn->GetFieldIndex(name))->GetType(); };
    // One fraction makes area15 real although its first value is whole, and one text makes admin a
    // string column. code holds digits only and is still text, since as a number 0123 would lose
    // its zero.
    QCOMPARE(int(type("area15")), int(OFTReal));
    QCOMPARE(int(type("code")), int(OFTString));
    QCOMPARE(int(type("big")), int(OFTInteger64));
    QCOMPARE(int(type("admin")), int(OFTString));
    QVERIFY(defn->GetFieldIndex("late") >= 0);
    // Columns stand in the order in which they first appeared, so "late" from the second row comes
    // last and "Zone-ID #" just before it. Its space and "#" are kept in the name.
    QCOMPARE(QString::fromUtf8(defn->GetFieldDefn(defn->GetFieldCount() - 2)->GetNameRef()),
             QStringLiteral("Zone-ID #"));
    QStringList names, codes, admins, lates;
    QList<double> areas;
    QList<qlonglong> bigs;
    while (OGRFeature* f = layer->GetNextFeature()) {
      names << QString::fromUtf8(f->GetFieldAsString("name"));
      areas << f->GetFieldAsDouble("area15");
      // GetFieldAsString gives an empty text for null and for empty alike, so null has to be asked
      // for separately and gets a mark of its own.
      codes << (f->IsFieldSetAndNotNull(f->GetFieldIndex("code"))
                    ? QString::fromUtf8(f->GetFieldAsString("code"))
                    : QStringLiteral("<null>"));
      bigs << f->GetFieldAsInteger64("big");
      admins << QString::fromUtf8(f->GetFieldAsString("admin"));
      lates << QString::fromUtf8(f->GetFieldAsString("late"));
      QVERIFY(f->GetGeometryRef());
      QCOMPARE(f->GetGeometryRef()->toPoint()->getX(), 7.25);
      OGRFeature::DestroyFeature(f);
    }
    GDALClose(dataset);
    QCOMPARE(names, (QStringList{QString::fromUtf8("Zürich \"Nord\", ost"),
                                 QString::fromUtf8("Saint-Étienne\nline two"), QStringLiteral("Monaco")}));
    QCOMPARE(areas, (QList<double>{150, 136.5, 43.733333333333334}));
    // CSV holds no null apart from empty.
    QCOMPARE(codes, (QStringList{"0123", "0007", format == QLatin1String("CSV") ? "" : "<null>"}));
    // The third value is small and the second negative, so the column must hold 64-bit integers of
    // either sign and not just the one large number.
    QCOMPARE(bigs, (QList<qlonglong>{big, -3, 7}));
    // Once the column is text, the numbers appear as they would be written, 12 without a fraction
    // and 2.02 with both digits.
    QCOMPARE(admins, (QStringList{"12", "ENG", "2.02"}));
    QCOMPARE(lates, (QStringList{"", "only here", ""}));
  }

  // The CSV writer's settings take effect: the separator in the header and
  // every row (values holding it, a comma or a quote quoted), the field
  // names line left out on request; the file read back with the same
  // settings gives every value. A setting the writer cannot apply fails
  // the run by its name before anything is written.
  void csvWriterSettingsTakeEffect_data()
  {
    // Each row holds the parameters put on the writer and either the exact bytes of the output or
    // the start of the refusal. The test tells the two apart by the words "cannot apply".
    QTest::addColumn<WriterParameters>("parameters");
    QTest::addColumn<QByteArray>("expected"); // the file, or the refusal
    // "a;b,c" and the value with the line break need quotes, and inner quotes are doubled. 0123
    // and 0007 stay bare with their zeros.
    const QByteArray rows = "\"Zürich; Nord\";0123;\"say \"\"hi\"\", then\"\n"
                            "Saint-Étienne;0007;\"a;b,c\"\n"
                            "Crème brûlée;ENG;\"line one\nline two\"\n";
    QTest::newRow("semicolon") << WriterParameters{{"CSV_SEPARATOR_CSV_2", "SEMICOLON"}}
                               << "name;code;note\n" + rows;
    QTest::newRow("semicolon, no field names")
        << WriterParameters{{"CSV_SEPARATOR_CSV_2", "SEMICOLON"}, {"CSV_FIELD_NAMES_CSV_2", "NO"}} << rows;
    // The replacements touch only the semicolons that separate fields: those before 0123 and 0007,
    // around ENG, after the codes and in the header. The ones inside "Zürich; Nord" and "a;b,c"
    // are values and stay, still in quotes.
    QTest::newRow("tab") << WriterParameters{{"CSV_SEPARATOR_CSV_2", "TAB"}}
                         << QByteArray(QByteArray("name;code;note\n" + rows)
                                           .replace(";0", "\t0")
                                           .replace(";ENG;", "\tENG\t")
                                           .replace("name;code;note", "name\tcode\tnote")
                                           .replace("0123;", "0123\t")
                                           .replace("0007;", "0007\t"));
    QTest::newRow("unknown setting") << WriterParameters{{"CSV_SEPARATOR_CSV_2", "SEMICOLON"},
                                                         {"CSV_QUOTE_CSV_2", "'"}}
                                     << QByteArray("cannot apply the setting CSV_QUOTE \"'\"");
    QTest::newRow("separator it has not") << WriterParameters{{"CSV_SEPARATOR_CSV_2", "PIPE"}}
                                          << QByteArray("cannot apply the setting CSV_SEPARATOR \"PIPE\"");
    QTest::newRow("lines to skip") << WriterParameters{{"CSV_SKIP_LINES_CSV_2", "2"}}
                                   << QByteArray("cannot apply the setting CSV_SKIP_LINES \"2\"");
  }
  void csvWriterSettingsTakeEffect()
  {
    QFETCH(WriterParameters, parameters);
    QFETCH(QByteArray, expected);
    const QString folder = Folders::tempFolder() + QStringLiteral("/writersettings");
    // Clears outputs of earlier rows, so the check that no file was written cannot be misled by an
    // old one.
    QDir(folder).removeRecursively();
    // The source is plain comma-separated text, so a semicolon or tab in the output can come only
    // from the writer's settings.
    writeFile(folder + QStringLiteral("/places.csv"), "name,code,note\n"
                                                      "\"Zürich; Nord\",0123,\"say \"\"hi\"\", then\"\n"
                                                      "Saint-Étienne,0007,\"a;b,c\"\n"
                                                      "Crème brûlée,ENG,\"line one\nline two\"\n");
    const Run run = runSettings(folder, parameters);
    const QString written = folder + QStringLiteral("/out/places.csv");
    if (expected.startsWith("cannot apply")) {
      QVERIFY(run.exitCode != 0);
      QVERIFY2(run.output.contains(QStringLiteral("ERROR|The CSV writer ") + QString::fromUtf8(expected)),
               qPrintable(run.output));
      QVERIFY2(!run.output.contains(QStringLiteral("SUCCESSFUL")), qPrintable(run.output));
      // The refusal has to come before the output appears, so not even a file with just a header
      // is accepted.
      QVERIFY(!QFileInfo::exists(written));
      return;
    }
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains(QStringLiteral("Translation was SUCCESSFUL")), qPrintable(run.output));
    QCOMPARE(readAll(written), expected);
    // Without a line of field names the names asked for below are not in the file, so the row
    // without them ends here, after its bytes were compared.
    if (!expected.startsWith("name"))
      return;
    // Read back by the CSV reader with the same separator.
    DatasetReader reader;
    // The settings go in before open(), under the name without the writer's keyword. This takes
    // the row's first parameter to be the separator, so new rows that get this far must list it
    // first.
    reader.setSettings(QHash<QString, QString>{{QStringLiteral("CSV_SEPARATOR"), parameters.first().second}});
    QString error;
    QVERIFY2(reader.open(QStringLiteral("CSV"), written, &error) && reader.select(QString(), &error),
             qPrintable(error));
    QStringList values;
    EngineFeature f;
    while (reader.next(&f, &error))
      for (const auto& a : std::as_const(f.attributes))
        values << a.first + QLatin1Char('=') + a.second.toString();
    // next() returns false at the end and also on a failure. An empty error tells that every row
    // was read.
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(values,
             (QStringList{QString::fromUtf8("name=Zürich; Nord"), "code=0123", "note=say \"hi\", then",
                          QString::fromUtf8("name=Saint-Étienne"), "code=0007", "note=a;b,c",
                          QString::fromUtf8("name=Crème brûlée"), "code=ENG", "note=line one\nline two"}));
  }

  // A computed real keeps every digit through the engine: 2.02 * 1.5 is
  // 3.0300000000000002, not the 3.03 of 15 digits; 0.1 stays 0.1, a gap
  // stays a gap, 2^53 + 1 an integer, and coordinates keep theirs.
  void computedRealsKeepEveryDigit_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "out/areas.json";
    QTest::newRow("CSV") << "CSV"
                         << "out/areas.csv";
  }
  void computedRealsKeepEveryDigit()
  {
    QFETCH(QString, format);
    QFETCH(QString, file);
    const QString folder = Folders::tempFolder() + QStringLiteral("/computed");
    // Each row has a different gap: Vatican has no tiny, Tenth has no geometry, and the last has
    // neither area nor tiny. The Vatican point has an x that needs 17 digits and a y close to
    // zero.
    writeFile(folder + QStringLiteral("/areas.csv"),
              "name,area,big,tiny,WKT\n"
              "Monaco,2.02,9007199254740993,1e-300,POINT (7.4246 43.7384)\n"
              "Vatican,0.44,-5,,POINT (0.30000000000000004 1e-300)\n"
              "Tenth,0.1,7,2.5,\n"
              "\"Gap, \"\"none\"\"\",,8,,POINT (-180 90)\n");
    const Run run = runComputed(folder, format, file);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains(QStringLiteral("Translation was SUCCESSFUL")), qPrintable(run.output));
    const QByteArray text = readAll(folder + QLatin1Char('/') + file);
    // The file's own text is checked first, since a number that was written short could not be
    // told from its cause once a reader had turned it into a double.
    for (const char* written : {"3.0300000000000002", "0.66", "0.15000000000000002", "2.02", "0.44",
                                "9007199254740993", "1e-300", "0.30000000000000004"})
      QVERIFY2(text.contains(written), text.constData());
    // A comma or a space ends a number in these files, so these two searches find a 3.03 that was
    // cut short but not 3.0300000000000002.
    QVERIFY2(!text.contains("3.03,") && !text.contains("3.03 "), text.constData());

    GDALAllRegister();
    GDALDataset* dataset = GDALDataset::Open((folder + QLatin1Char('/') + file).toUtf8().constData(),
                                             GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
    QVERIFY(dataset);
    OGRLayer* layer = dataset->GetLayer(0);
    QStringList names;
    QList<double> areas, areas15, tinies, xs, ys;
    QList<qlonglong> bigs;
    // GDAL gives 0 for a null read as a real, which could be a value. -1 occurs in none of the
    // columns read this way, so it marks a gap.
    const auto real = [](OGRFeature* f, const char* name) {
      const int i = f->GetFieldIndex(name);
      return f->IsFieldSetAndNotNull(i) ? f->GetFieldAsDouble(i) : -1.0;
    };
    while (OGRFeature* f = layer->GetNextFeature()) {
      names << QString::fromUtf8(f->GetFieldAsString("name"));
      areas << real(f, "area");
      areas15 << real(f, "area15");
      tinies << real(f, "tiny");
      bigs << f->GetFieldAsInteger64("big");
      // The row without a point gets -1 for both coordinates, in step with the other lists, so the
      // positions in all the lists still belong to the same features.
      const OGRPoint* p = f->GetGeometryRef() ? f->GetGeometryRef()->toPoint() : nullptr;
      xs << (p ? p->getX() : -1.0);
      ys << (p ? p->getY() : -1.0);
      OGRFeature::DestroyFeature(f);
    }
    GDALClose(dataset);
    const double a[] = {2.02, 0.44, 0.1};
    QCOMPARE(names, (QStringList{"Monaco", "Vatican", "Tenth", "Gap, \"none\""}));
    QCOMPARE(areas, (QList<double>{a[0], a[1], a[2], -1}));
    // The expected values come from the same multiplication in double arithmetic, so no rounded
    // constant has to be written here. The last feature has no area and therefore no area15.
    QCOMPARE(areas15, (QList<double>{a[0] * 1.5, a[1] * 1.5, a[2] * 1.5, -1}));
    // Guards the test itself: if 2.02 * 1.5 were the same double as 3.03, the check for lost
    // digits would show nothing. Plain != is exact, while QCOMPARE on two single doubles allows a
    // small difference.
    QVERIFY(areas15.at(0) != 3.03);
    QCOMPARE(tinies, (QList<double>{1e-300, -1, 2.5, -1}));
    // The first value would end in 992 if it had gone through a double.
    QCOMPARE(bigs, (QList<qlonglong>{9007199254740993LL, -5, 7, 8}));
    QCOMPARE(xs, (QList<double>{7.4246, 0.30000000000000004, -1, -180}));
    QCOMPARE(ys, (QList<double>{43.7384, 1e-300, -1, 90}));
  }

  // Feature JSON has no number for NaN or an infinity: such a value is
  // written as null and said, never dropped without a word.
  void nonFiniteRealsAreSaid()
  {
    const QString path = Folders::tempFolder() + QStringLiteral("/nonfinite.json");
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(QStringLiteral("FEATJSON"), path, {}, &error), qPrintable(error));
    // The finite 1.5 comes first, so the column is one of reals and the two others are exceptions
    // within it.
    for (const double v : {1.5, std::nan(""), std::numeric_limits<double>::infinity()})
      QVERIFY2(writer.write(feature(QStringLiteral("values"), {{QStringLiteral("v"), v}}), &error),
               qPrintable(error));
    QVERIFY2(writer.commit(&error), qPrintable(error));
    const QByteArray text = readAll(path);
    // One value stays a number and two become null, so all three features are in the file with
    // their attribute.
    QVERIFY2(text.contains("{ \"v\": 1.5 }") && text.count("{ \"v\": null }") == 2, text.constData());
    // The two values give one warning with a count, not one each. It quotes the first of them in
    // the order of writing, the NaN.
    QCOMPARE(
        writer.warnings(),
        QStringList{QStringLiteral("2 value(s) of the attribute v of values are not finite numbers, which "
                                   "Feature JSON cannot hold, and were written as null to %1 (the first: "
                                   "\"nan\")")
                        .arg(path)});
  }

  // A feature type that declares attributes writes those, in their types;
  // a value that does not fit is written empty and said, never cut.
  void declaredTypesSayWhatDoesNotFit()
  {
    const QString path = Folders::tempFolder() + QStringLiteral("/declared.csv");
    DatasetWriter writer;
    QString error;
    // The schema fixes the columns and their order before any feature arrives, unlike the tests
    // above, where the features decide.
    const FeatureTypeSchema schema{QStringLiteral("declared"),
                                   {{QStringLiteral("id"), QStringLiteral("vex_int32")},
                                    {QStringLiteral("area"), QStringLiteral("vex_int32")},
                                    {QStringLiteral("code"), QStringLiteral("vex_varchar(3)")}}};
    QVERIFY2(writer.open(QStringLiteral("CSV"), path, {schema}, &error), qPrintable(error));
    // The text "2" and the real 3.0 are whole numbers and fit the integer id. 136.5 and "12 m2" do
    // not fit area. "0123" and 2.02 are longer than the 3 characters declared for code and must
    // still come out whole.
    const QList<QList<QPair<QString, QVariant>>> rows{
        {{"id", 1}, {"area", 150}, {"code", "0123"}, {"extra", "not declared"}},
        {{"id", "2"}, {"area", 136.5}, {"code", "7"}},
        {{"id", 3.0}, {"area", "12 m2"}, {"code", 2.02}},
    };
    for (const auto& row : rows)
      QVERIFY2(writer.write(feature(QStringLiteral("declared"), row), &error), qPrintable(error));
    QVERIFY2(writer.commit(&error), qPrintable(error));
    // "extra" has no column because it was not declared. The two misfits leave their fields empty,
    // as in "2,,7", while the rest of each row is written as usual.
    QCOMPARE(readAll(path), QByteArray("id,area,code\n1,150,0123\n2,,7\n3,,2.02\n"));
    // A single warning covers both misfits and quotes the first. The dropped "extra" and the long
    // codes raise none.
    QCOMPARE(writer.warnings(),
             QStringList{
                 QStringLiteral("2 value(s) of the attribute area of declared do not fit its declared type "
                                "vex_int32 and were written empty to %1 (the first: \"136.5\")")
                     .arg(path)});
  }
};

// Makes the main() that runs the private slots above. The class with Q_OBJECT is defined in this
// .cpp, so the generated .moc has to be included after it for the test to link.
QTEST_MAIN(TestDatasetWriter)
#include "tst_datasetwriter.moc"
