// The engine translating 1,000,000 CSV rows (VEX_BENCH_ROWS overrides)
// through an AttributeManager and a Tester into a CSV writer and into a
// Feature JSON writer, beside ogr2ogr translating the same file to the same
// format in the same run; and the same engine run with its feature counts
// sent to a receiver, for what the counts cost. Every run is a process of
// its own: its wall time is the figure; its peak resident memory and its
// own CPU time (from wait4) are reported as peak_MB and child_cpu_s.
// Then a Clipper: 170,000 points (VEX_BENCH_POINTS overrides) clipped by
// 220 generalised areas of many vertices, through the engine into a CSV
// writer, beside the same clip done with GEOS directly (an STR tree of the
// prepared areas, each point tested against the areas its envelope meets),
// this program started again as that child (--direct-clip).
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
#include <geos_c.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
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

QTemporaryDir& folder()
{
  static QTemporaryDir dir;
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

qint64 points()
{
  bool ok = false;
  const qint64 n = qEnvironmentVariable("VEX_BENCH_POINTS").toLongLong(&ok);
  return ok && n > 0 ? n : 170000;
}

// 220 areas in a grid of 20 by 11 over the world, each a ring of 800 to
// 2,000 vertices whose distance from its centre wanders (a generalised
// coast), and points scattered over the world: about half fall in an area.
QString clipperFile()
{
  static const QString path = [] {
    const QString file = folder().filePath(QStringLiteral("areas.csv"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("name,iso,WKT\n");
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
      out.write("area " + QByteArray::number(a) + ",A" + QByteArray::number(a) + ",\"POLYGON ((" + ring +
                ", " + first + "))\"\n");
    }
    return file;
  }();
  return path;
}

QString pointFile()
{
  static const QString path = [] {
    const QString file = folder().filePath(QStringLiteral("points.csv"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("name,country,WKT\n");
    std::mt19937 random(171075);
    std::uniform_real_distribution<double> lng(-180, 180);
    std::uniform_real_distribution<double> lat(-90, 90);
    for (qint64 i = 0; i < points(); ++i)
      out.write("place " + QByteArray::number(i) + ",C" + QByteArray::number(i % 250) + ",POINT (" +
                QByteArray::number(lng(random), 'f', 5) + ' ' + QByteArray::number(lat(random), 'f', 5) +
                ")\n");
    return file;
  }();
  return path;
}

QString clipTranslation(const QString& destination)
{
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
      <FEATURE_TYPE ID="1" KEYWORD="CSV_1" IS_SOURCE="true" FEATURE_TYPE_NAME="areas" ENABLED="true"/>
      <FEATURE_TYPE ID="2" KEYWORD="CSV_2" IS_SOURCE="true" FEATURE_TYPE_NAME="points" ENABLED="true"/>
      <FEATURE_TYPE ID="3" KEYWORD="CSV_3" IS_SOURCE="false" FEATURE_TYPE_NAME="inside" ENABLED="true"/>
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
    </FEAT_LINKS>
  </DOCUMENT>
</WORKSPACE>
)")
                              .arg(clipperFile(), pointFile(), destination)
                              .toUtf8();
  const QString path = folder().filePath(QStringLiteral("clip.vxw"));
  QFile out(path);
  out.open(QIODevice::WriteOnly);
  out.write(text);
  return path;
}

// The last field of a CSV line of these files: the quoted or bare WKT.
std::string wktOf(const std::string& line)
{
  const size_t quote = line.find('"');
  if (quote != std::string::npos)
    return line.substr(quote + 1, line.rfind('"') - quote - 1);
  return line.substr(line.rfind(',') + 1);
}

// The same clip with GEOS alone: read both files, index the prepared areas,
// and write each point inside an area with the area's attributes (the
// engine's Inside with merged attributes) to a CSV file.
int directClip(const char* areasPath, const char* pointsPath, const char* destination)
{
  GEOSContextHandle_t c = GEOS_init_r();
  GEOSWKTReader* reader = GEOSWKTReader_create_r(c);
  GEOSWKTWriter* writer = GEOSWKTWriter_create_r(c);
  GEOSWKTWriter_setTrim_r(c, writer, 1);
  struct Area
  {
    std::string attributes;
    GEOSGeometry* geometry;
    const GEOSPreparedGeometry* prepared;
  };
  std::vector<Area> areas;
  FILE* in = std::fopen(areasPath, "r");
  if (!in)
    return 1;
  std::string line;
  char buffer[1 << 16];
  bool header = true;
  const auto readLine = [&](FILE* f) {
    line.clear();
    while (std::fgets(buffer, sizeof buffer, f)) {
      line += buffer;
      if (!line.empty() && line.back() == '\n') {
        line.pop_back();
        return true;
      }
    }
    return !line.empty();
  };
  while (readLine(in)) {
    if (std::exchange(header, false))
      continue;
    GEOSGeometry* g = GEOSWKTReader_read_r(c, reader, wktOf(line).c_str());
    if (!g || GEOSisValid_r(c, g) != 1)
      continue;
    const size_t comma = line.find(',', line.find(',') + 1);
    areas.push_back({line.substr(0, comma), g, GEOSPrepare_r(c, g)});
  }
  std::fclose(in);
  GEOSSTRtree* tree = GEOSSTRtree_create_r(c, 10);
  for (Area& a : areas)
    GEOSSTRtree_insert_r(c, tree, a.geometry, &a);
  in = std::fopen(pointsPath, "r");
  FILE* out = std::fopen(destination, "w");
  if (!in || !out)
    return 1;
  std::fputs("name,country,area,iso,WKT\n", out);
  header = true;
  struct Query
  {
    GEOSContextHandle_t c;
    const GEOSGeometry* point;
    std::vector<const Area*> hits;
  } query{c, nullptr, {}};
  while (readLine(in)) {
    if (std::exchange(header, false))
      continue;
    GEOSGeometry* point = GEOSWKTReader_read_r(c, reader, wktOf(line).c_str());
    if (!point)
      continue;
    query.point = point;
    query.hits.clear();
    GEOSSTRtree_query_r(
        c, tree, point,
        [](void* item, void* data) {
          auto* q = static_cast<Query*>(data);
          const auto* a = static_cast<const Area*>(item);
          if (GEOSPreparedIntersects_r(q->c, a->prepared, q->point) == 1)
            q->hits.push_back(a);
        },
        &query);
    const std::string attributes = line.substr(0, line.find(",POINT"));
    for (const Area* a : query.hits) {
      char* text = GEOSWKTWriter_write_r(c, writer, point);
      std::fprintf(out, "%s,%s,\"%s\"\n", attributes.c_str(), a->attributes.c_str(), text);
      GEOSFree_r(c, text);
    }
    GEOSGeom_destroy_r(c, point);
  }
  std::fclose(in);
  std::fclose(out);
  GEOSSTRtree_destroy_r(c, tree);
  for (Area& a : areas) {
    GEOSPreparedGeom_destroy_r(c, a.prepared);
    GEOSGeom_destroy_r(c, a.geometry);
  }
  GEOSWKTReader_destroy_r(c, reader);
  GEOSWKTWriter_destroy_r(c, writer);
  GEOS_finish_r(c);
  return 0;
}

QString& self()
{
  static QString path;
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

// The engine's Clipper on the points and areas, the inside points written.
void BM_EngineClip(benchmark::State& state)
{
  const QString destination = folder().filePath(QStringLiteral("engine-clip.csv"));
  const QString xlate = clipTranslation(destination);
  for (auto _ : state) {
    QFile::remove(destination);
    report(state, runProcess(QStringLiteral(VEX_BENCH_HOME "vex"), {xlate}), points());
  }
  state.SetLabel("Clipper, CSV writer");
}

// The same clip through GEOS directly, as a process of its own.
void BM_DirectGeosClip(benchmark::State& state)
{
  const QString destination = folder().filePath(QStringLiteral("direct-clip.csv"));
  const QStringList arguments{QStringLiteral("--direct-clip"), clipperFile(), pointFile(), destination};
  for (auto _ : state) {
    QFile::remove(destination);
    report(state, runProcess(self(), arguments), points());
  }
  state.SetLabel("GEOS: STR tree of prepared areas");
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
BENCHMARK(BM_EngineClip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DirectGeosClip)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineColumnsOfOneName)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
  if (argc == 5 && std::string(argv[1]) == "--direct-clip")
    return directClip(argv[2], argv[3], argv[4]);
  QCoreApplication app(argc, argv);
  self() = QCoreApplication::applicationFilePath();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
