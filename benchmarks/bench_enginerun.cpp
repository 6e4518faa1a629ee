// The engine translating 1,000,000 CSV rows (VEX_BENCH_ROWS overrides)
// through an AttributeManager and a Tester into a CSV writer and into a
// Feature JSON writer, beside ogr2ogr translating the same file to the same
// format in the same run; and the same engine run with its feature counts
// sent to a receiver, for what the counts cost. Every run is a process of
// its own: its wall time is the figure; its peak resident memory and its
// own CPU time (from wait4) are reported as peak_MB and child_cpu_s.
// Then a Clipper: 170,000 and 1,700,000 points clipped by 220 generalised
// areas of many vertices, through the engine into a CSV writer, the
// points' feature type first or last in the file, beside the same clip as
// a plain C program on GEOS's C API (bench_directclip, directclip.c).
// And a CSV file whose header gives one name 10,000 times, read into a CSV
// writer: the reader makes each column a name of its own.
// Run: build/bin/bench_enginerun
#include "vexutil/interprocessreceiver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

qint64 rows()
{
  bool ok = false;
  const qint64 n = qEnvironmentVariable("VEX_BENCH_ROWS").toLongLong(&ok);
  return ok && n > 0 ? n : 1000000;
}

// The data and outputs: a temporary folder, or VEX_BENCH_FOLDER's, kept
// there to read back or to profile a run on.
QDir& folder()
{
  static QTemporaryDir temporary;
  static QDir dir(qEnvironmentVariableIsSet("VEX_BENCH_FOLDER") ? qEnvironmentVariable("VEX_BENCH_FOLDER")
                                                                : temporary.path());
  return dir;
}

// 1,000,000 rows of four attributes, a third of them failing the test.
QString sourceFile()
{
  static const QString path = [] {
    const QString file = folder().filePath(QStringLiteral("rows.csv"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("id,name,value,zone\n");
    QByteArray line;
    for (qint64 i = 0; i < rows(); ++i) {
      line = QByteArray::number(i) + ",road " + QByteArray::number(i) + ',' + QByteArray::number(i % 3) +
             ".5," + (i % 2 ? "A" : "B") + '\n';
      out.write(line);
    }
    return file;
  }();
  return path;
}

QString translationFile(const QString& format, const QString& destination, bool counts)
{
  const QString keyword = format + QStringLiteral("_2");
  const QByteArray text = QStringLiteral(R"(VXW0001
<?xml version="1.0" encoding="UTF-8"?>
<WORKSPACE FORMAT_VERSION="1" TYPE="0">
  <DOCUMENT TITLE="Main">
    <DATASETS>
      <DATASET KEYWORD="CSV_1" ROLE="READER" FORMAT="CSV" NAME="rows" ENABLED="true">
        <DATASET_PARM NAME="SourceDataset_CSV_1" VALUE="%1"/>
      </DATASET>
      <DATASET KEYWORD="%2" ROLE="WRITER" FORMAT="%3" NAME="out" ENABLED="true">
        <DATASET_PARM NAME="DestDataset_%2" VALUE="%4"/>
      </DATASET>
    </DATASETS>
    <FEATURE_TYPES>
      <FEATURE_TYPE ID="1" KEYWORD="CSV_1" IS_SOURCE="true" FEATURE_TYPE_NAME="rows" ENABLED="true"/>
      <FEATURE_TYPE ID="2" KEYWORD="%2" IS_SOURCE="false" FEATURE_TYPE_NAME="rows" ENABLED="true"/>
    </FEATURE_TYPES>
    <TRANSFORMERS>
      <TRANSFORMER ID="3" TYPE="AttributeManager" NAME="AttributeManager" ENABLED="true">
        <XFORM_PARM PARM_NAME="ATTR_TABLE" PARM_VALUE="name label  vex_varchar(200) RENAME_SET_VALUE"/>
        <PORT ID="3.1" DIR="in" NAME="Input"/><PORT ID="3.2" DIR="out" NAME="Output"/>
      </TRANSFORMER>
      <TRANSFORMER ID="4" TYPE="Tester" NAME="Tester" ENABLED="true">
        <XFORM_PARM PARM_NAME="TEST_CLAUSE" PARM_VALUE="@Value(value) &lt; 2"/>
        <PORT ID="4.1" DIR="in" NAME="INPUT"/><PORT ID="4.2" DIR="out" NAME="PASSED"/>
        <PORT ID="4.3" DIR="out" NAME="FAILED"/>
      </TRANSFORMER>
    </TRANSFORMERS>
    <FEAT_LINKS>
      <FEAT_LINK ID="5" SOURCE_NODE="1" SOURCE_PORT_DESC="out:rows" TARGET_NODE="3" TARGET_PORT_DESC="in:Input" ENABLED="true"/>
      <FEAT_LINK ID="6" SOURCE_NODE="3" SOURCE_PORT_DESC="out:Output" TARGET_NODE="4" TARGET_PORT_DESC="in:INPUT" ENABLED="true"/>
      <FEAT_LINK ID="7" SOURCE_NODE="4" SOURCE_PORT_DESC="out:PASSED" TARGET_NODE="2" TARGET_PORT_DESC="in:rows" ENABLED="true"/>
    </FEAT_LINKS>
  </DOCUMENT>
  <RUN FEATURE_COUNTS="%5"/>
</WORKSPACE>
)")
                              .arg(sourceFile(), keyword, format, destination,
                                   counts ? QStringLiteral("true") : QStringLiteral("false"))
                              .toUtf8();
  const QString path = folder().filePath(QStringLiteral("run-%1-%2.vxw").arg(format).arg(counts));
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(text);
  return path;
}

// One row under a header of 10,000 columns of one name, read into a CSV writer.
QString sameNamesTranslation(const QString& destination)
{
  const QString source = folder().filePath(QStringLiteral("same-names.csv"));
  QFile csv(source);
  csv.open(QIODevice::WriteOnly);
  QByteArrayList header(10000, "name");
  QByteArrayList row;
  for (int i = 0; i < header.size(); ++i)
    row << QByteArray::number(i);
  csv.write(header.join(',') + '\n' + row.join(',') + '\n');
  csv.close();
  const QByteArray text = QStringLiteral(R"(VXW0001
<WORKSPACE FORMAT_VERSION="1" TYPE="0"><DOCUMENT TITLE="Main"><DATASETS>
<DATASET KEYWORD="CSV_1" ROLE="READER" FORMAT="CSV" NAME="rows"><DATASET_PARM NAME="SourceDataset_CSV_1" VALUE="%1"/></DATASET>
<DATASET KEYWORD="CSV_2" ROLE="WRITER" FORMAT="CSV" NAME="out"><DATASET_PARM NAME="DestDataset_CSV_2" VALUE="%2"/></DATASET>
</DATASETS><FEATURE_TYPES>
<FEATURE_TYPE ID="1" KEYWORD="CSV_1" IS_SOURCE="true" FEATURE_TYPE_NAME="same-names"/>
<FEATURE_TYPE ID="2" KEYWORD="CSV_2" IS_SOURCE="false" FEATURE_TYPE_NAME="out"/>
</FEATURE_TYPES><FEAT_LINKS>
<FEAT_LINK ID="3" SOURCE_NODE="1" SOURCE_PORT_DESC="out:same-names" TARGET_NODE="2" TARGET_PORT_DESC="in:out"/>
</FEAT_LINKS></DOCUMENT></WORKSPACE>
)")
                              .arg(source, destination)
                              .toUtf8();
  const QString path = folder().filePath(QStringLiteral("same-names.vxw"));
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(text);
  return path;
}

// A name as places and countries have them: accents, an apostrophe, and
// now and then quotes (which the CSV doubles inside a quoted field).
QByteArray placeName(std::mt19937& random, qint64 i)
{
  static const char* const stems[] = {"Saint-Étienne", "Cañada",   "Ærøskøbing", "L'Haÿ", "Zürich",
                                      "Kraków",        "São Tomé", "Île Verte",  "Nuuk",  "Ōsaka"};
  QByteArray name = QByteArray(stems[random() % 10]) + ' ' + QByteArray::number(i);
  if (random() % 20 == 0)
    return "\"" + name + " \"\"Vieux\"\"\"";
  return name;
}

// 220 areas in a grid of 20 by 11 over the world, each a ring of 800 to
// 2,000 vertices whose distance from its centre wanders (a generalised
// coast), with a name, a code, a population and an area.
QString clipperFile()
{
  static const QString path = [] {
    const QString file = folder().filePath(QStringLiteral("areas.csv"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("name,iso,pop_est,area_km2,WKT\n");
    std::mt19937 random(220);
    std::uniform_real_distribution<double> step(-0.04, 0.04);
    for (int a = 0; a < 220; ++a) {
      const double cx = -171 + 18 * (a % 20);
      const double cy = -82 + 16.4 * (a / 20);
      const int vertices = 800 + int(random() % 1200);
      double r = 0.8;
      QByteArray ring;
      QByteArray first;
      for (int v = 0; v < vertices; ++v) {
        r = std::clamp(r + step(random), 0.55, 1.0);
        const double angle = 2 * M_PI * v / vertices;
        const QByteArray xy = QByteArray::number(cx + 8.5 * r * std::cos(angle), 'f', 5) + ' ' +
                              QByteArray::number(cy + 7.8 * r * std::sin(angle), 'f', 5);
        ring += (v ? ", " : "") + xy;
        if (v == 0)
          first = xy;
      }
      out.write(placeName(random, a) + ",A" + QByteArray::number(a) + ',' +
                QByteArray::number(qint64(random() % 1400000000)) + ',' +
                QByteArray::number(double(random() % 170000000) / 100.0, 'f', 2) + ",\"POLYGON ((" + ring +
                ", " + first + "))\"\n");
    }
    return file;
  }();
  return path;
}

// Places as real ones lie: most near the areas' centres, the rest anywhere;
// a name, a country code, a population (a gap now and then) and an
// elevation with decimals.
QString pointFile(qint64 points)
{
  static std::map<qint64, QString> made;
  QString& path = made[points];
  if (path.isEmpty()) {
    const QString file = folder().filePath(QStringLiteral("points-%1.csv").arg(points));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("name,country,population,elevation,WKT\n");
    std::mt19937 random(171075);
    std::uniform_real_distribution<double> lng(-180, 180);
    std::uniform_real_distribution<double> lat(-90, 90);
    std::normal_distribution<double> near(0, 4);
    QByteArray line;
    for (qint64 i = 0; i < points; ++i) {
      double x = lng(random);
      double y = lat(random);
      if (random() % 10 < 7) {
        const int a = int(random() % 220);
        x = std::clamp(-171 + 18 * (a % 20) + near(random), -180.0, 180.0);
        y = std::clamp(-82 + 16.4 * (a / 20) + near(random), -90.0, 90.0);
      }
      line = placeName(random, i) + ",C" + QByteArray::number(i % 250) + ',';
      if (random() % 8)
        line += QByteArray::number(qint64(random() % 30000000));
      line += ',' + QByteArray::number(double(int(random() % 90000) - 400) / 10.0, 'f', 1) + ",POINT (" +
              QByteArray::number(x, 'f', 5) + ' ' + QByteArray::number(y, 'f', 5) + ")\n";
      out.write(line);
    }
    path = file;
  }
  return path;
}

// The clip through the engine: Inside, Outside and <Rejected> each to a
// feature type of one CSV writer (a file each in the destination folder);
// the points' feature type first or last in the file.
QString clipTranslation(const QString& destination, qint64 points, bool candidatesFirst)
{
  const QString areas = QStringLiteral(
      R"(<FEATURE_TYPE ID="1" KEYWORD="CSV_1" IS_SOURCE="true" FEATURE_TYPE_NAME="areas" ENABLED="true"/>)");
  const QString places = QStringLiteral(
      R"(<FEATURE_TYPE ID="2" KEYWORD="CSV_2" IS_SOURCE="true" FEATURE_TYPE_NAME="points" ENABLED="true"/>)");
  const QByteArray text = QStringLiteral(R"(VXW0001
<?xml version="1.0" encoding="UTF-8"?>
<WORKSPACE FORMAT_VERSION="1" TYPE="0">
  <DOCUMENT TITLE="Main">
    <DATASETS>
      <DATASET KEYWORD="CSV_1" ROLE="READER" FORMAT="CSV" NAME="areas" ENABLED="true">
        <DATASET_PARM NAME="SourceDataset_CSV_1" VALUE="%1"/>
      </DATASET>
      <DATASET KEYWORD="CSV_2" ROLE="READER" FORMAT="CSV" NAME="points" ENABLED="true">
        <DATASET_PARM NAME="SourceDataset_CSV_2" VALUE="%2"/>
      </DATASET>
      <DATASET KEYWORD="CSV_3" ROLE="WRITER" FORMAT="CSV" NAME="out" ENABLED="true">
        <DATASET_PARM NAME="DestDataset_CSV_3" VALUE="%3"/>
      </DATASET>
    </DATASETS>
    <FEATURE_TYPES>
      %4
      %5
      <FEATURE_TYPE ID="3" KEYWORD="CSV_3" IS_SOURCE="false" FEATURE_TYPE_NAME="inside" ENABLED="true"/>
      <FEATURE_TYPE ID="8" KEYWORD="CSV_3" IS_SOURCE="false" FEATURE_TYPE_NAME="outside" ENABLED="true"/>
      <FEATURE_TYPE ID="9" KEYWORD="CSV_3" IS_SOURCE="false" FEATURE_TYPE_NAME="rejected" ENABLED="true"/>
    </FEATURE_TYPES>
    <TRANSFORMERS>
      <TRANSFORMER ID="4" TYPE="Clipper" NAME="Clipper" ENABLED="true">
        <XFORM_PARM PARM_NAME="MERGE_ATTRIBUTES" PARM_VALUE="YES"/>
        <PORT ID="4.1" DIR="in" NAME="Clipper"/><PORT ID="4.2" DIR="in" NAME="Candidate"/>
        <PORT ID="4.3" DIR="out" NAME="Inside"/><PORT ID="4.4" DIR="out" NAME="Outside"/>
        <PORT ID="4.5" DIR="out" NAME="&lt;Rejected&gt;"/>
      </TRANSFORMER>
    </TRANSFORMERS>
    <FEAT_LINKS>
      <FEAT_LINK ID="5" SOURCE_NODE="1" SOURCE_PORT_DESC="out:areas" TARGET_NODE="4" TARGET_PORT_DESC="in:Clipper" ENABLED="true"/>
      <FEAT_LINK ID="6" SOURCE_NODE="2" SOURCE_PORT_DESC="out:points" TARGET_NODE="4" TARGET_PORT_DESC="in:Candidate" ENABLED="true"/>
      <FEAT_LINK ID="7" SOURCE_NODE="4" SOURCE_PORT_DESC="out:Inside" TARGET_NODE="3" TARGET_PORT_DESC="in:inside" ENABLED="true"/>
      <FEAT_LINK ID="10" SOURCE_NODE="4" SOURCE_PORT_DESC="out:Outside" TARGET_NODE="8" TARGET_PORT_DESC="in:outside" ENABLED="true"/>
      <FEAT_LINK ID="11" SOURCE_NODE="4" SOURCE_PORT_DESC="out:&lt;Rejected&gt;" TARGET_NODE="9" TARGET_PORT_DESC="in:rejected" ENABLED="true"/>
    </FEAT_LINKS>
  </DOCUMENT>
</WORKSPACE>
)")
                              .arg(clipperFile(), pointFile(points), destination,
                                   candidatesFirst ? places : areas, candidatesFirst ? areas : places)
                              .toUtf8();
  const QString path = folder().filePath(QStringLiteral("clip-%1-%2.vxw").arg(points).arg(candidatesFirst));
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(text);
  return path;
}

struct Outcome
{
  double seconds = 0;
  double peakMB = 0;
  double cpuSeconds = 0; // the child's own, user and system
  int status = -1;
};

Outcome runProcess(const QString& program, const QStringList& arguments)
{
  std::vector<QByteArray> bytes{program.toLocal8Bit()};
  for (const QString& a : arguments)
    bytes.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& b : bytes)
    argv.push_back(b.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  Outcome outcome;
  QElapsedTimer timer;
  timer.start();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ) != 0)
    return outcome;
  int status = 0;
  rusage usage{};
  // The receiver of a counting run answers on this thread's event loop.
  while (wait4(pid, &status, WNOHANG, &usage) == 0)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  outcome.seconds = double(timer.nsecsElapsed()) / 1e9;
  outcome.peakMB = double(usage.ru_maxrss) / 1024.0;
  outcome.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  posix_spawn_file_actions_destroy(&actions);
  return outcome;
}

void report(benchmark::State& state, const Outcome& o, qint64 features = rows())
{
  if (o.status != 0)
    state.SkipWithError("the run failed");
  state.SetIterationTime(o.seconds);
  state.counters["features_per_s"] = double(features) / o.seconds;
  state.counters["peak_MB"] = o.peakMB;
  state.counters["child_cpu_s"] = o.cpuSeconds;
}

const char* const kFormats[] = {"CSV", "FEATJSON"};
const char* const kExtensions[] = {"csv", "json"};

void BM_Engine(benchmark::State& state)
{
  const int f = int(state.range(0));
  const bool counts = state.range(1) != 0;
  const QString destination = folder().filePath(QStringLiteral("engine-out.%1").arg(kExtensions[f]));
  const QString xlate = translationFile(QString::fromLatin1(kFormats[f]), destination, counts);
  std::unique_ptr<vexutil::InterprocessReceiver> receiver;
  QStringList arguments{xlate};
  qint64 payloads = 0;
  if (counts) {
    receiver = std::make_unique<vexutil::InterprocessReceiver>(
        [&](const unsigned char*, unsigned long) { ++payloads; });
    arguments << QStringLiteral("LogCountServerName") << receiver->fullServerName().toQString();
  }
  for (auto _ : state) {
    QFile::remove(destination);
    report(state, runProcess(QStringLiteral(VEX_BENCH_HOME "vex"), arguments));
  }
  state.SetLabel(QStringLiteral("%1%2")
                     .arg(kFormats[f], counts ? QStringLiteral(", counts sent") : QString())
                     .toStdString());
}

void BM_Ogr2ogr(benchmark::State& state)
{
  const int f = int(state.range(0));
  const QString program = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
  if (program.isEmpty()) {
    state.SkipWithError("ogr2ogr is not installed");
    return;
  }
  sourceFile();
  const QString destination = folder().filePath(QStringLiteral("ogr-out.%1").arg(kExtensions[f]));
  const QStringList arguments{
      QStringLiteral("-f"),  f == 0 ? QStringLiteral("CSV") : QStringLiteral("GeoJSON"),
      destination,           sourceFile(),
      QStringLiteral("-oo"), QStringLiteral("AUTODETECT_TYPE=YES")};
  for (auto _ : state) {
    QFile::remove(destination);
    report(state, runProcess(program, arguments));
  }
  state.SetLabel(kFormats[f]);
}

// The engine's Clipper on the points and areas, every output written:
// state.range(0) points, their feature type first (range(1) = 1) or last
// in the translation file.
void BM_EngineClip(benchmark::State& state)
{
  const qint64 points = state.range(0);
  const bool candidatesFirst = state.range(1) != 0;
  const QString destination = folder().filePath(QStringLiteral("engine-clip"));
  const QString xlate = clipTranslation(destination + QStringLiteral("/inside.csv"), points, candidatesFirst);
  for (auto _ : state) {
    QDir(destination).removeRecursively();
    QDir().mkpath(destination);
    report(state, runProcess(QStringLiteral(VEX_BENCH_HOME "vex"), {xlate}), points);
  }
  state.SetLabel(candidatesFirst ? "Clipper, candidates first" : "Clipper, clippers first");
}

// The same clip in plain C with GEOS's C API, as a process of its own.
void BM_DirectGeosClip(benchmark::State& state)
{
  const qint64 points = state.range(0);
  const QString destination = folder().filePath(QStringLiteral("direct-clip"));
  const QStringList arguments{clipperFile(), pointFile(points), destination};
  for (auto _ : state) {
    QDir(destination).removeRecursively();
    QDir().mkpath(destination);
    report(state, runProcess(QStringLiteral(VEX_BENCH_HOME "bench_directclip"), arguments), points);
  }
  state.SetLabel("GEOS C API: STR tree of prepared areas");
}

// A header of 10,000 columns of one name, made names of their own.
void BM_EngineColumnsOfOneName(benchmark::State& state)
{
  const QString destination = folder().filePath(QStringLiteral("same-names-out.csv"));
  const QString xlate = sameNamesTranslation(destination);
  for (auto _ : state) {
    QFile::remove(destination);
    report(state, runProcess(QStringLiteral(VEX_BENCH_HOME "vex"), {xlate}), 1);
  }
  state.SetLabel("10,000 columns of one name, CSV writer");
}

} // namespace

BENCHMARK(BM_Engine)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Ogr2ogr)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineClip)
    ->Args({170000, 0})
    ->Args({170000, 1})
    ->Args({1700000, 0})
    ->Args({1700000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DirectGeosClip)
    ->Arg(170000)
    ->Arg(1700000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_EngineColumnsOfOneName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
