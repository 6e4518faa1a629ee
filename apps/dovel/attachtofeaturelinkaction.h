#pragma once
// "Attach to &Connection...": attaches an annotation to a connection picked by name.

#include "abstractattachaction.h"

class AttachToFeatureLinkAction : public AbstractAttachAction<DovFeatLink>
{
public:
  AttachToFeatureLinkAction(DovCanvas* canvas, DovObjectID annotationId, QObject* parent);
};
