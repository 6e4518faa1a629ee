/*
 * Offers in-place editing for one graphics item. The constructor fixes visibility and label from
 * the item's record, while the enabled state depends on the current canvas and is worked out again
 * on each trigger.
 */
#include "renameobjectaction.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovconstactions.h"
#include "dovfileactions.h"
#include "dovgraphicsitem.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include <QKeySequence>

namespace {

DovCanvas* currentCanvas()
{
  DovMainWindow* window = DovApp::mainWindow();
  DovSuperDocView* view = window ? window->tabWidget() : nullptr;
  return view ? view->currentCanvas() : nullptr;
}

} // namespace

RenameObjectAction::RenameObjectAction(DovGraphicsItem* item, QObject* parent)
    : QVEXAbstractTriggeredAction(dovconst::kActRenameNodeAction, parent), m_item(item)
{
  setShortcut(QKeySequence(Qt::Key_F2));
  const DovObjProps* record = item ? item->objectInfo() : nullptr;
  if (!record) {
    // Without a record there is nothing to rename, so the action stays hidden and its state isn't
    // computed.
    setVisible(false);
    return;
  }
  // Only these kinds of text editing rename the object.
  const int editing = record->property(DovObjProps::PropEditBehaviour).toInt();
  setVisible(editing == 1 || editing == 5 || editing == 6);
  setText(record->objectType() == DovObjProps::Annotation ? tr("&Edit") : tr("&Rename"));
  updateState();
}

void RenameObjectAction::updateState()
{
  DovCanvas* canvas = currentCanvas();
  dovfileactions::setEnabledIfChanged(this, canvas && !canvas->isLocked());
}

void RenameObjectAction::onTriggered()
{
  // The canvas may have been locked or changed since the last update, so the state is checked
  // again first.
  updateState();
  if (!isEnabled() || !m_item)
    return;
  // Focus moves to the canvas before editing starts.
  if (DovCanvas* canvas = currentCanvas())
    canvas->setFocus(Qt::OtherFocusReason);
  m_item->startEditing(false, false, nullptr);
}
