#include "followattachednodenodeaction.h"

#include "annotationfollowanchoroperation.h"
#include "dovcanvas.h"

#include "dovdoc.h"
#include "dovnodes.h"

FollowAttachedNodeNodeAction::FollowAttachedNodeNodeAction(DovCanvas* canvas, const DovObjProps* object,
                                                           QObject* parent)
    : QVEXAbstractToggledAction(tr("Follo&w Attached Object"), QStringLiteral("FollowAttachedNodeNode"),
                                parent),
      m_canvas(canvas), m_id(object ? object->objectId() : 0)
{
  const DovObjectID anchor =
      object ? object->property(DovObjProps::PropAnchorId).toULongLong() : DovObject::INVALID_ID;
  if (anchor == DovObject::INVALID_ID) {
    setVisible(false);
    return;
  }
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  auto* node = doc ? dynamic_cast<DovAnnotationNode*>(doc->nodeWithID(m_id)) : nullptr;
  setCheckedSilently(node && node->followAnchor());
}

void FollowAttachedNodeNodeAction::onToggled(bool checked)
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (!doc)
    return;
  (new AnnotationFollowAnchorOperation(doc, {m_id}, checked))->execute(tr("Follow Attached Object"), false);
}
