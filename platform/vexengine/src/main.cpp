// The engine stand-in "vex" / "vexworker": one program installed under both
// names, taking its role from the name it was started by.

#include "enginerun.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char* argv[])
{
  QCoreApplication app(argc, argv);
  QStringList arguments;
  // argv[0] as given: installed copies tell their role by their own name.
  for (int i = 0; i < argc; ++i)
    arguments << QString::fromLocal8Bit(argv[i]);
  EngineRun run;
  return run.exec(arguments);
}
