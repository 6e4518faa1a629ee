/*
 * Fills the shared template with the document's feature links, the one kind for which its prompt
 * also asks for a position between the two ends.
 */
#include "attachtofeaturelinkaction.h"

AttachToFeatureLinkAction::AttachToFeatureLinkAction(DovCanvas* canvas, DovObjectID annotationId,
                                                     QObject* parent)
    : AbstractAttachAction<DovFeatLink>(
          canvas, annotationId, [](DovDoc* doc) { return doc->featureLinks(); },
          QStringLiteral("AttachToFeatureType"),
          QCoreApplication::translate("AttachToFeatureLinkAction", "Attach to &Connection..."),
          QCoreApplication::translate("AbstractAttachAction", "Connection"), parent)
{}
