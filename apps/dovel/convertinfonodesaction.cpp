/*
 * Copies what it needs from a summary annotation when it is built, and on triggering adds an
 * annotation with those values and deletes the old one. The object handed to the constructor is
 * not kept; the node is looked up again by its id when the action runs.
 */
#include "convertinfonodesaction.h"

#include "addannotationoperation.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovfileactions.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovsuperdocview.h"
#include "objectdeleteoperation.h"

#include "dovdoc.h"

ConvertInfoNodesAction::ConvertInfoNodesAction(DovCanvas* canvas, const DovObjProps* object, QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Convert to Attached Annotation"),
                                  QStringLiteral("EditSummaryAnnotationAction"), parent),
      m_canvas(canvas)
{
  setToolTip(tr("Convert the Summary Annotation to an Attached Annotation"));
  setStatusTip(toolTip());
  if (object) {
    m_id = object->objectId();
    m_anchorId = object->property(DovObjProps::PropAnchorId).toULongLong();
    m_text = object->text();
    m_position = object->position();
  }
  updateState();
}

void ConvertInfoNodesAction::updateState()
{
  dovfileactions::setEnabledIfChanged(this, m_canvas && !m_canvas->isLocked());
}

void ConvertInfoNodesAction::onTriggered()
{
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  DovNode* node = doc ? doc->nodeWithID(m_id) : nullptr;
  // The node may be gone or the id may belong to another kind of object by now; then nothing is
  // changed.
  if (!node || node->objectType() != DovObjProps::SummaryAnnotation)
    return;
  // An invalid size, which stays when no canvas item is found to measure.
  QSizeF size(-1, -1);
  DovMainWindow* window = DovApp::mainWindow();
  // The item is measured on the canvas of the current tab, which need not be the one the action
  // was made for; that one serves when there is no window or tab widget.
  DovCanvas* current = window && window->tabWidget() ? window->tabWidget()->currentCanvas() : m_canvas.data();
  DovGraphicsItemDelegate* delegate = current ? current->itemDelegate() : nullptr;
  if (DovGraphicsItem* item = delegate ? delegate->itemForObject(m_id) : nullptr)
    size = item->boundingRect().size();

  // Both operations go into one compound, so that adding and deleting form a single step.
  auto* compound = new DovSuperDocCompoundOperation(doc->parent());
  auto* add = new AddAnnotationOperation(doc);
  add->setAnchorId(m_anchorId);
  add->setPosition(m_position);
  add->setSize(size);
  add->setText(m_text);
  compound->addOperation(add);
  compound->addOperation(new ObjectDeleteOperation(doc, QList<DovObjectID>{m_id}, false, false));
  compound->execute(tr("Convert Summary Annotation to Attached Annotation"), false);
}
