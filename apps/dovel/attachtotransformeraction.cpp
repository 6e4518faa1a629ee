/*
 * Fills the shared template with the document's transformer nodes. The menu text is translated in
 * this class's own context, the kind word in that of the template.
 */
#include "attachtotransformeraction.h"

AttachToTransformerAction::AttachToTransformerAction(DovCanvas* canvas, DovObjectID annotationId,
                                                     QObject* parent)
    : AbstractAttachAction<DovTransformerNode>(
          canvas, annotationId, [](DovDoc* doc) { return doc->transformerNodes(); },
          QStringLiteral("AttachToTransformer"),
          QCoreApplication::translate("AttachToTransformerAction", "Attach to &Transformer..."),
          QCoreApplication::translate("AbstractAttachAction", "Transformer"), parent)
{}
