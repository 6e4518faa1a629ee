/*
 * Both methods look the annotation up by its id on every call, so an object deleted since is met
 * as a null node and not as a dangling pointer.
 */
#include "wordwrapcommentaction.h"

#include "commentsetwordwrapoperation.h"
#include "dovcanvas.h"
#include "dovfileactions.h"

#include "dovdoc.h"
#include "dovnodes.h"

WordWrapCommentAction::WordWrapCommentAction(DovCanvas* canvas, const DovObjProps* object, QObject* parent)
    : QVEXAbstractToggledAction(qvexres::Icon::kWordwrap, tr("Word Wrap"), tr("Word Wrap"), parent),
      m_canvas(canvas), m_id(object ? object->objectId() : 0)
{
  // Any other object, or none, hides the action before the document is asked for anything.
  if (!object || object->objectType() != DovObjProps::Annotation) {
    setVisible(false);
    return;
  }
  updateState();
}

void WordWrapCommentAction::updateState()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovNode* node = doc ? doc->nodeWithID(m_id) : nullptr;
  // The check mark only mirrors the node here, so setting it must not come back through onToggled
  // as a new edit.
  setCheckedSilently(node && node->sizePolicy() == DovObjProps::SizeWordWrap);
  dovfileactions::setEnabledIfChanged(this, node && m_canvas && !m_canvas->isLocked());
}

void WordWrapCommentAction::onToggled(bool checked)
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  // The canvas may have been locked or the node removed since the last updateState, so both are
  // tested again.
  if (!doc || m_canvas->isLocked() || !doc->nodeWithID(m_id))
    return;
  (new CommentSetWordWrapOperation(doc, m_id, checked))
      ->execute(checked ? tr("Enable Word Wrap in Annotation") : tr("Disable Word Wrap in Annotation"),
                false);
}
