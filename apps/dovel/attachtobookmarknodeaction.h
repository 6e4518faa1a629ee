#pragma once
// "Attach to &Bookmark...": attaches an annotation to a bookmark picked by name.

#include "abstractattachaction.h"

class AttachToBookmarkNodeAction : public AbstractAttachAction<DovBookmarkNode>
{
public:
  AttachToBookmarkNodeAction(DovCanvas* canvas, DovObjectID annotationId, QObject* parent);
};
