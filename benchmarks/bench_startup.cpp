// Costs on the start-up path and at every call into the engine interface:
// parsing the command line, and handing texts over with their encoding.

#include "qvexcommandlineinfo.h"
#include "qvexstring.h"
#include "qvexstringarray.h"

#include <QTextCodec>
#include <benchmark/benchmark.h>

// Times command-line parsing, string conversion, recoding and token splitting. Inputs are built
// before each timed loop, while the object under test is made afresh inside it, so its
// construction and destruction count and no state carries over between iterations. Results pass
// through DoNotOptimize so that the compiler cannot discard the work.
static void BM_ParseCommandLine(benchmark::State& state)
{
  const QStringList args = {"vexdovel",           "/data/work/roads.vxw",
                            "--COMPARE",          "/data/work/old.vxw",
                            "-COMPARE-TITLE1",    "Before",
                            "-COMPARE-TITLE2",    "After",
                            "-EXITCODE-DUMPFILE", "/tmp/out",
                            "-IMMEDIATE-SHUTDOWN"};
  for (auto _ : state) {
    QVEXCommandLineInfo info;
    info.parse(args);
    benchmark::DoNotOptimize(info.hasOption("COMPARE"));
  }
}
BENCHMARK(BM_ParseCommandLine);

static void BM_StringRoundTripUtf8(benchmark::State& state)
{
  QTextCodec* codec = QTextCodec::codecForName("UTF-8");
  // Mixes characters that take one, two and three bytes in UTF-8, so encoded length differs from
  // text.size().
  const QString text =
      QString::fromUtf8("Straßen und Wege: Ökologie, Ærø, 東京 ").repeated(int(state.range(0)));
  for (auto _ : state) {
    QVEXString s(text, codec);
    benchmark::DoNotOptimize(s.toQString());
  }
  // Counts UTF-16 bytes, not encoded ones: 36 code units per repetition, so Arg(64) gives 2304
  // units, or 4608 bytes per iteration.
  state.SetBytesProcessed(int64_t(state.iterations()) * text.size() * 2);
}
BENCHMARK(BM_StringRoundTripUtf8)->Arg(1)->Arg(64)->Arg(4096);

static void BM_StringRecodeThirtyAsOne(benchmark::State& state)
{
  QTextCodec* codec = QTextCodec::codecForName("UTF-8");
  const QString text = QString::fromUtf8("café résumé naïve ").repeated(int(state.range(0)));
  for (auto _ : state) {
    QVEXString s(text, codec);
    s.recodeThirtyAsOne();
    s.recodeOneAsThirty();
    benchmark::DoNotOptimize(s.data());
  }
}
BENCHMARK(BM_StringRecodeThirtyAsOne)->Arg(1)->Arg(256);

static void BM_StringArrayAppendTokens(benchmark::State& state)
{
  QByteArray line;
  // Every token gets a comma, the last included: two tokens give "FEATURE_TYPE_0,FEATURE_TYPE_1,".
  for (int i = 0; i < state.range(0); ++i)
    line += "FEATURE_TYPE_" + QByteArray::number(i) + ",";
  for (auto _ : state) {
    QVEXStringArray list;
    list.appendTokens(line.constData(), ",");
    benchmark::DoNotOptimize(list.elementCount());
  }
}
BENCHMARK(BM_StringArrayAppendTokens)->Arg(16)->Arg(1024);

BENCHMARK_MAIN();
