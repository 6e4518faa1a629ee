// Fuzz entry of the workspace loader: any bytes as a workspace file.
#include "fuzzlimits.h"
#include "fuzzsetup.h"

#include "dovfeaturecache.h"
#include "dovio.h"
#include "dovmodeldump.h"
#include "dovmodeltesthooks.h"
#include "dovsuperdoc.h"
#include "vexsafepath.h"

#include <QFile>
#include <cstdio>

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
    // The document GUID names the feature cache folder: one folder below the
    // cache root, or none at all.
    const QString caches = doc.featureCacheManager->cacheFolder();
    if (!caches.isEmpty() && !VEXSafePath::liesUnder(DovModelTestHooks::cacheRoot(), caches))
      __builtin_trap();
    // Whatever loads must save and load again, to the same model: a value
    // read back differently from what was written is a finding too.
    const QString loaded = dovDump(doc);
    WorkspaceSaver saver(&doc, path, false, false, QString());
    if (saver.saveAll(true, true)) {
      DovSuperDoc again(nullptr);
      WorkspaceLoader reload(&again, path);
      if (!reload.loadFile(true, true, -1))
        __builtin_trap();
      const QString reloaded = dovDump(again);
      if (reloaded != loaded) {
        const QStringList a = loaded.split(QLatin1Char('\n')), b = reloaded.split(QLatin1Char('\n'));
        qsizetype i = 0;
        while (i < a.size() && i < b.size() && a[i] == b[i])
          ++i;
        std::fprintf(stderr, "loaded and reloaded models differ:\n  loaded:   %s\n  reloaded: %s\n",
                     i < a.size() ? qPrintable(a[i]) : "(end)", i < b.size() ? qPrintable(b[i]) : "(end)");
        __builtin_trap();
      }
    }
  }
  fuzzmodel::forgetErrors();
  return 0;
}
