// Writes the sample workspaces of examples/ with the model:
//   make_examples <catalogue folder> <output folder>
#include "exampleworkspaces.h"

#include "dovio.h"
#include "dovmodeltesthooks.h"

#include "seams/catalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

// Takes two folders, a catalogue to read and an output folder that is created if needed. The
// catalogue folder and deterministic keys are set first, because both workspaces are built in the
// initialiser of docs, before anything is saved. Each is then saved in turn, and the first failed
// save ends the run. The exit code is 2 for wrong arguments, 1 for a failed save.
int main(int argc, char** argv)
{
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_examples <catalogue folder> <output folder>\n");
    return 2;
  }
  platform::seams::Catalogue::useFolders({QString::fromLocal8Bit(argv[1])});
  DovModelTestHooks::setDeterministicKeys(true);
  const QString out = QString::fromLocal8Bit(argv[2]);
  QDir().mkpath(out);
  const std::pair<const char*, std::unique_ptr<DovSuperDoc>> docs[] = {
      {"sample.vxw", examples::sampleWorkspace()}, {"large.vxw", examples::largeWorkspace(200)}};
  for (const auto& d : docs) {
    WorkspaceSaver saver(d.second.get(), out + QLatin1Char('/') + QLatin1String(d.first), false, false,
                         QString());
    if (!saver.saveAll(true, true)) {
      std::fprintf(stderr, "%s: %s\n", d.first, qPrintable(saver.errorText()));
      return 1;
    }
  }
  return 0;
}
