#pragma once
// What the authoring program's benchmark programs share: the headless
// environment they start in, the starter catalogue, running the registered
// benchmarks, and waiting for a scene to finish making its items.

#include "dovmodeltesthooks.h"
#include "seams/catalogue.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <benchmark/benchmark.h>

namespace benchsetup {

// Offscreen and the build's install folder, unless the caller chose others;
// before the application object is made.
inline void prepareEnvironment()
{
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  if (qEnvironmentVariableIsEmpty("VEX_STANDIN_HOME"))
    qputenv("VEX_STANDIN_HOME", VEX_BENCH_HOME);
}

// The starter transformers and keys that do not change between runs, so
// that every run builds the same workspaces.
inline void useStarterCatalogue()
{
  platform::seams::Catalogue::useFolders({QStringLiteral(VEX_STARTER_TRANSFORMERS)});
  DovModelTestHooks::setDeterministicKeys(true);
}

inline int runRegisteredBenchmarks(int& argc, char** argv)
{
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// Runs the event loop until the scene stops growing; answers the number of
// scene items.
inline int settleScene(QGraphicsScene* scene)
{
  int last = -1;
  for (int round = 0; round < 50; ++round) {
    QCoreApplication::processEvents();
    const int now = int(scene->items().size());
    if (now == last)
      break;
    last = now;
  }
  return last;
}

} // namespace benchsetup
