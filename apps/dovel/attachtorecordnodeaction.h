#pragma once
// "Attach to &Feature Type...": attaches an annotation to a feature type picked by name.

#include "abstractattachaction.h"

class AttachToRecordNodeAction : public AbstractAttachAction<DovRecordNode>
{
public:
  AttachToRecordNodeAction(DovCanvas* canvas, DovObjectID annotationId, QObject* parent);
};
