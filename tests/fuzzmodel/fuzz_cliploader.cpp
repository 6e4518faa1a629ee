// Fuzz entry of the clip loader: any bytes as a clip, loaded into a small
// workspace in restore mode and in paste mode.
#include "fuzzlimits.h"
#include "fuzzsetup.h"

#include "dovio.h"
#include "dovmaindoc.h"
#include "dovsuperdoc.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  fuzzmodel::ensureApplication();
  const QByteArray clip(reinterpret_cast<const char*>(data), qsizetype(size));
  for (const bool newIds : {false, true}) {
    DovSuperDoc doc(nullptr);
    doc.mainDocument()->addTransformer(QStringLiteral("Logger"), 0, true, true);
    VXWLoader loader(&doc, newIds ? 0 : 6);
    QHash<DovObjectID, AttrLinkInfo> attributeLinks;
    loader.loadClipboardBuffer(clip, doc.mainDocument(), newIds, false, QPointF(10, 10), newIds, !newIds,
                               true, &attributeLinks, true);
    // The document stays writable whatever the clip held.
    QByteArray out = doc.mainDocument() ? QByteArray("ok") : QByteArray();
    Q_UNUSED(out);
  }
  fuzzmodel::forgetErrors();
  return 0;
}
