/*
 * Undo and redo share one routine that differs only in the visibility it is given. A title that no
 * longer finds a document makes the step do nothing.
 */
#include "subdocshowoperation.h"

#include "dovdoc.h"
#include "dovsuperdoc.h"
#include "dovsuperdocdelegate.h"

SubdocShowOperation::SubdocShowOperation(DovSuperDoc* superDoc, DovDoc* doc, bool show, bool activate)
    : DovSuperDocOperation(superDoc), m_title(doc ? doc->title() : QString()), m_show(show),
      m_activate(activate)
{
  // Nothing to record when the tab is already in the wanted state.
  m_changed = doc && doc->isVisible() != show;
}

void SubdocShowOperation::apply(bool show, bool activate)
{
  DovSuperDoc* sd = superDoc();
  DovDoc* doc = sd ? sd->document(m_title) : nullptr;
  if (!doc)
    return;
  doc->setVisible(show);
  if (show && activate && sd->delegate())
    sd->delegate()->notifyActiveDocChanged(doc);
}

void SubdocShowOperation::redo() { apply(m_show, m_activate); }

// Only the visibility is inverted: undoing a hide with activate set calls apply(true, true),
// undoing a show calls apply(false, true), which activates nothing.
void SubdocShowOperation::undo() { apply(!m_show, m_activate); }

bool SubdocShowOperation::isNoOp() const { return !m_changed; }
