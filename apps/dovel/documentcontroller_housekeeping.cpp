// Small operations other parts of the program call between edits and runs:
// purging removed documents, breakpoint bookkeeping, format replacements and
// the undoable edit of a document's metadata.

#include "documentcontroller.h"

#include "dovapp.h"
#include "doveldebugger.h"
#include "dovmainwindow.h"
#include "dovmultiparametereditoperation.h"
#include "dovsuperdocview.h"

#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovlinks.h"
#include "dovplatform.h"
#include "vexobj/formatregistry.h"

// The breakpoint functions meet in the super document's stoppedBreakpointId: isStoppedAtBreakpoint
// tests it for emptiness, and clearBreakpointHit finds the link through it before blanking it. Hit
// counts come from the debugger instead. createMetadataEditOperation only builds its operation and
// leaves running it to the caller. Where the super document, debugger or document is missing, the
// functions that need it return early or give false, zero or null, without a message.
void DocumentController::purgeRemovedDocuments()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  if (DovSubDoc* unreferenced = doc->pendingUnreferencedSubDocument) {
    doc->removeUnreferencedSubDocument(unreferenced, true);
    // Cleared so that the next purge does not remove the same subdocument again.
    doc->pendingUnreferencedSubDocument = nullptr;
    if (DovMainWindow* window = DovApp::mainWindow())
      window->refreshDocumentPanels();
  }
  doc->deleteRemovedDocs();
  if (doc->featureCacheManager)
    doc->featureCacheManager->validateCacheDir();
}

VEXCommClient* DocumentController::debuggerClient() const
{
  return m_debugger ? m_debugger->engineClient() : nullptr;
}

bool DocumentController::isStoppedAtBreakpoint() const
{
  DovSuperDoc* doc = superDoc();
  return doc && !doc->stoppedBreakpointId.isEmpty();
}

unsigned DocumentController::requestBreakpointHitCount(const QString& breakpointId)
{
  if (!m_debugger)
    return 0;
  // A paused engine answers nothing: the count of the last report serves.
  DovMainWindow* window = DovApp::mainWindow();
  // With no main window the engine counts as not frozen, so the request passes true.
  const bool engineFrozen = window && window->isTranslationPaused();
  return m_debugger->requestHitCount(VEXObsoleteStringImp(breakpointId.toLocal8Bit()), !engineFrozen);
}

void DocumentController::clearBreakpointHit()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  // The lookup needs the id, so it must come before the id is blanked below.
  if (DovFeatLink* link = doc->linkFromBreakpointId(doc->stoppedBreakpointId))
    link->setBreakpointHit(false);
  doc->stoppedBreakpointId = QString();
  if (DovMainWindow* window = DovApp::mainWindow())
    window->setStatus(window->isDebugging(), QString(), false, 0);
}

QString DocumentController::replacementFormat(DovMainDoc* mainDocument, const QString& format, bool isReader)
{
  Q_UNUSED(mainDocument);
  const std::optional<vex::FormatInfo> info = vex::FormatRegistry::instance().find(format);
  if (!info)
    return format;
  // With isReader true the key is READER_REPLACED_BY. That entry wins over FORMAT_REPLACED_BY, and
  // with neither the format comes back unchanged. The replacement is not looked up in turn, so
  // chains are not followed.
  const QString key =
      QStringLiteral("%1_REPLACED_BY").arg(isReader ? QStringLiteral("READER") : QStringLiteral("WRITER"));
  const QString specific = info->metafile.value(key).toString();
  if (!specific.isEmpty())
    return specific;
  const QString general = info->metafile.value(QStringLiteral("FORMAT_REPLACED_BY")).toString();
  return general.isEmpty() ? format : general;
}

DovMultiParameterEditOperation*
DocumentController::createMetadataEditOperation(DovDoc* document, const QHash<QString, QString>& values)
{
  // Null also means that the values hold no change, so callers must check before executing.
  if (!document || !document->metadataValuesDiffer(values))
    return nullptr;
  DovSuperDoc* super = document->parent();
  // A document without a parent counts as not primary.
  const bool primary = super && super->primaryDocument() == document;
  return new DovMultiParameterEditOperation(document, document, document->metadataValues(), values,
                                            QHash<QString, int>(), primary);
}
