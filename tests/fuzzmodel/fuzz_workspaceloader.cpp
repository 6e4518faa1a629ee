// Fuzz entry of the workspace loader: any bytes as a workspace file.
#include "fuzzsetup.h"

#include "dovio.h"
#include "dovsuperdoc.h"

#include <QFile>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzzmodel::ensureApplication();
  static const QString path = fuzzmodel::scratchFile(QStringLiteral("fuzz.vxw"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
      return 0;
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  DovSuperDoc doc(nullptr);
  WorkspaceLoader loader(&doc, path);
  if (loader.loadFile(true, true, -1)) {
    // Whatever loads must save and load again.
    WorkspaceSaver saver(&doc, path, false, false, QString());
    if (saver.saveAll(true, true)) {
      DovSuperDoc again(nullptr);
      WorkspaceLoader reload(&again, path);
      if (!reload.loadFile(true, true, -1))
        __builtin_trap();
    }
  }
  fuzzmodel::forgetErrors();
  return 0;
}
