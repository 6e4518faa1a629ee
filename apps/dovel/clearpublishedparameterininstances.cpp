/*
 * Clears one parameter's value in the instances of a custom transformer across the other
 * documents, and collects the follow-up operations in the caller's lists. Values are cleared
 * during the call, while the operations are merely created and appended, so running them is left
 * to the caller. Without a sub-document or its parent, both lists stay untouched.
 */
#include "clearpublishedparameterininstances.h"

#include "deleteunreferencedpublishedparametersoperation.h"
#include "dovparametereditoperation.h"

#include "dovnodes.h"
#include "dovsubdoc.h"
#include "dovsuperdoc.h"
#include "transformercfg.h"

void clearPublishedParameterInInstances(DovSubDoc* subDocument, const QString& name,
                                        QList<DovParameterEditOperation*>& edits,
                                        QList<DeleteUnreferencedPublishedParametersOperation*>& cleanups,
                                        const QString& defaultText)
{
  DovSuperDoc* superDoc = subDocument ? subDocument->parent() : nullptr;
  if (!superDoc)
    return;
  QList<DovDoc*> documents;
  // The primary document goes first. The custom transformer's own document is left out here and in
  // the loop below, and the contains test keeps a document from being visited twice.
  if (DovDoc* primary = superDoc->primaryDocument(); primary && primary != subDocument)
    documents << primary;
  for (DovSubDoc* sub : superDoc->subDocuments())
    if (sub != subDocument && !documents.contains(sub))
      documents << sub;
  for (DovDoc* document : std::as_const(documents)) {
    bool cleanupQueued = false;
    for (DovTransformerNode* node : document->transformerNodes()) {
      const TransformerCfg* cfg = node->transformerCfg();
      const QString guid = cfg ? cfg->guid() : QString();
      // An instance must match in both GUID and title; a transformer sharing just one of them is
      // passed over.
      if (guid != subDocument->guid() ||
          node->parameterValue(QStringLiteral("SUB_DOC_NAME"), UnpackStored) != subDocument->title())
        continue;
      // An instance that never set the parameter has nothing to clear (and
      // must not gain an empty setting of it).
      if (!node->parameterNames().contains(name))
        continue;
      // Read before clearing, since the edit needs it. It is the stored form, so defaultText has
      // to be in that form too for the comparison to hold.
      const QString value = node->parameterValue(name, UnpackStored);
      if (value == defaultText)
        continue;
      node->setParameterValue(name, QString(), true);
      edits << new DovParameterEditOperation(document, node, name, value, value, false);
      // "$(" marks a reference to another parameter. Two instances in one document holding "$(A)"
      // and "$(B)" give two edits but one clean-up, as the flag is reset per document.
      if (!cleanupQueued && value.contains(QLatin1String("$("))) {
        cleanups << new DeleteUnreferencedPublishedParametersOperation(document);
        cleanupQueued = true;
      }
    }
  }
}
