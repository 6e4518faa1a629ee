/*
 * Offers the detaching of one annotation, given either as canvas object properties or as the
 * document's node. Both constructors reduce their source to an id and an anchor; setUp hides the
 * action when there is no anchor. The annotation is not touched again before the trigger, which
 * works from the id alone.
 */
#include "detachcommentnodeaction.h"

#include "commentattachdetachoperation.h"
#include "dovcanvas.h"

#include "dovdoc.h"
#include "dovnodes.h"

DetachCommentNodeAction::DetachCommentNodeAction(DovCanvas* canvas, const DovObjProps* object,
                                                 QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Det&ach"), QStringLiteral("DetachCommentNode"), parent),
      m_canvas(canvas), m_id(object ? object->objectId() : 0)
{
  setUp(object ? object->property(DovObjProps::PropAnchorId).toULongLong() : DovObject::INVALID_ID);
}

DetachCommentNodeAction::DetachCommentNodeAction(DovCanvas* canvas, const DovAnnotationNode* annotation,
                                                 QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Det&ach"), QStringLiteral("DetachCommentNode"), parent),
      m_canvas(canvas), m_id(annotation ? annotation->id() : 0)
{
  setUp(annotation ? annotation->anchorID() : DovObject::INVALID_ID);
}

void DetachCommentNodeAction::setUp(DovObjectID anchor)
{
  setToolTip(tr("Detach the Annotation"));
  if (anchor == DovObject::INVALID_ID)
    setVisible(false);
}

void DetachCommentNodeAction::onTriggered()
{
  // The guarded canvas pointer becomes null when the canvas is destroyed, so a late trigger ends
  // here. Passing the invalid id as the anchor is what makes the operation a detach.
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc)
    return;
  (new CommentAttachDetachOperation(doc, m_id, DovObject::INVALID_ID, false))
      ->execute(tr("Detach Annotation"), false);
}
