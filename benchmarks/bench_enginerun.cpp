// The engine translating 1,000,000 CSV rows (VEX_BENCH_ROWS overrides)
// through an AttributeManager and a Tester into a CSV writer and into a
// Feature JSON writer, beside ogr2ogr translating the same file to the same
// format in the same run; and the same engine run with its feature counts
// sent to a receiver, for what the counts cost. Every run is a process of
// its own: its wall time is the figure; its peak resident memory and its
// own CPU time (from wait4) are reported as peak_MB and child_cpu_s.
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

#include <memory>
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

void report(benchmark::State& state, const Outcome& o)
{
  if (o.status != 0)
    state.SkipWithError("the run failed");
  state.SetIterationTime(o.seconds);
  state.counters["features_per_s"] = double(rows()) / o.seconds;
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

} // namespace

BENCHMARK(BM_Engine)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_Ogr2ogr)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
