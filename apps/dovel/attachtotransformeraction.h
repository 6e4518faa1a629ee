#pragma once
// "Attach to &Transformer...": attaches an annotation to a transformer picked by name.

#include "abstractattachaction.h"

class AttachToTransformerAction : public AbstractAttachAction<DovTransformerNode>
{
public:
  AttachToTransformerAction(DovCanvas* canvas, DovObjectID annotationId, QObject* parent);
};
