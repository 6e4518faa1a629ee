/*
 * Copies the target objects to the clipboard and then deletes them through an
 * ObjectDeleteOperation. The constructor binds the action to its context and sets its keys and
 * tips. updateState() enables it for targets on an unlocked canvas, and onTriggered() checks
 * canvas, lock and targets again before it touches the document.
 */
#include "cutaction.h"

#include "clipboardtransfer.h"
#include "dovcanvas.h"
#include "objectdeleteoperation.h"
#include "restrictedfeaturetypes.h"

#include "dovdoc.h"

#include <QKeySequence>

CutAction::CutAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner)
    : DovCanvasBoundAction(QStringLiteral("edit-cut"), qvexres::Icon::kGenericCut, tr("Cu&t"),
                           QStringLiteral("EditNodeCut"), ids, owner ? owner : context),
      m_smartDelete(smartDeleteFlagAtConstruction())
{
  // Without a binding the action gets no shortcuts or tips, and its state is not worked out here.
  if (!bindTo(context, Follow::CanvasAndSelection))
    return;
  // Shift+Delete belongs to Delete (a delete without reconnection), not to Cut.
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Cut);
  keys.removeAll(QKeySequence(Qt::SHIFT | Qt::Key_Delete));
  setShortcuts(keys);
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  setToolTip(tr("Cut (%0)")
                 .replace(QStringLiteral("%0"),
                          QKeySequence(QKeySequence::Cut).toString(QKeySequence::PortableText)));
  setStatusTip(tr("Cut the selection and put it on the Clipboard"));
  updateState();
}

void CutAction::updateState()
{
  DovCanvas* canvas = this->canvas();
  const bool enable = hasTargets() && !canvas->isLocked();
  if (enable != isEnabled())
    setEnabled(enable);
  if (enable)
    updateRestrictedState(canvas, givenIds(), this, RestrictedCut);
}

void CutAction::onTriggered()
{
  DovCanvas* canvas = this->canvas();
  if (!canvas || !canvas->document() || canvas->isLocked())
    return;
  const bool smart = smartDeleteFlagAtTrigger(m_smartDelete);
  QList<DovObjectID> ids = targetIds();
  if (ids.isEmpty())
    return;
  // Comes before the copy, so that edits still open are committed when the objects are read.
  canvas->commitPendingEdits();
  // Filtered ahead of both the copy and the delete, which work from this one list.
  filterRestrictedFeatureTypes(canvas, ids, RestrictedCut);
  DovDoc* document = canvas->document();
  // The copy has to read the objects before the operation below removes them.
  copySelectionToClipboard(document, ids);
  auto* op = new ObjectDeleteOperation(document, ids, true, smart);
  op->execute(tr("Cut Objects to Clipboard"), false);
}
