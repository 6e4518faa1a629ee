/*
 * Fills the shared template with the document's record nodes, which the user sees as feature
 * types. The list is fetched by the lambda on each call, not stored.
 */
#include "attachtorecordnodeaction.h"

AttachToRecordNodeAction::AttachToRecordNodeAction(DovCanvas* canvas, DovObjectID annotationId,
                                                   QObject* parent)
    : AbstractAttachAction<DovRecordNode>(
          canvas, annotationId, [](DovDoc* doc) { return doc->recordNodes(); },
          QStringLiteral("AttachToTransformer"),
          QCoreApplication::translate("AttachToRecordNodeAction", "Attach to &Feature Type..."),
          QCoreApplication::translate("AbstractAttachAction", "Feature Type"), parent)
{}
