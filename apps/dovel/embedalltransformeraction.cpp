/*
 * Embeds the linked transformers of the active workspace in one go. linkedTransformers supplies
 * the candidates both for the enabled state and for the run, so the entry is enabled only while
 * there is something to embed. The work on each node is left to
 * EmbedTransformerAction::embedInstances, inside one scoped operation.
 */
#include "embedalltransformeraction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovmainwindow.h"
#include "dovsuperdocscopedoperation.h"
#include "embedtransformeraction.h"

#include "dovdoc.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "transformercfg.h"

namespace {

// Transformers whose definition is linked from a catalogue file, document
// by document.
QList<DovTransformerNode*> linkedTransformers(DovSuperDoc* superDoc)
{
  QList<DovTransformerNode*> found;
  // A null workspace gives an empty list. onTriggered relies on this: its test for an empty list
  // also protects the later use of superDoc.
  if (superDoc)
    for (DovDoc* doc : superDoc->documents())
      for (DovTransformerNode* transformer : doc->transformerNodes())
        if (const TransformerCfg* definition = transformer->transformerCfg();
            definition && definition->canBeEmbedded())
          found << transformer;
  return found;
}

} // namespace

EmbedAllTransformerAction::EmbedAllTransformerAction(DovMainWindow* window)
    : QVEXAbstractTriggeredAction(QStringLiteral("EmbedAllTransformerAction"), window), m_window(window)
{
  setText(tr("Em&bed All Transformers..."));
  updateState();
}

void EmbedAllTransformerAction::updateState()
{
  DovCanvas* canvas = m_window ? m_window->currentCanvas() : nullptr;
  dovfileactions::setEnabledIfChanged(this, canvas && !canvas->isLocked() &&
                                                !linkedTransformers(DovApp::activeDocument()).isEmpty());
}

void EmbedAllTransformerAction::onTriggered()
{
  DovSuperDoc* superDoc = DovApp::activeDocument();
  DovCanvas* canvas = m_window ? m_window->currentCanvas() : nullptr;
  if (!canvas || canvas->isLocked())
    return;
  // The list is complete before the first change. Embedding clears a node's catalogue definition,
  // so a walk that embedded as it went would be altering the condition it selects by.
  const QList<DovTransformerNode*> candidates = linkedTransformers(superDoc);
  if (candidates.isEmpty())
    return;
  DovSuperDocScopedOperation scope(superDoc, superDoc->primaryDocument(), tr("Embed All Transformers"));
  // Each call gets a single node, so three nodes sharing a definition mean three calls. The result
  // is ignored, and a definition that fails to embed does not stop the others.
  for (DovTransformerNode* transformer : candidates)
    EmbedTransformerAction::embedInstances(superDoc, transformer->transformerCfg(), {transformer});
}
