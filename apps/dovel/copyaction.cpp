/*
 * Binds the copy command to a canvas and a selection, and on triggering hands the filtered ids to
 * the clipboard code. The targets decide whether it is enabled, and they are fetched again when it
 * runs.
 */
#include "copyaction.h"

#include "clipboardtransfer.h"
#include "dovcanvas.h"
#include "restrictedfeaturetypes.h"

#include <QKeySequence>

CopyAction::CopyAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner)
    : DovCanvasBoundAction(QStringLiteral("edit-copy"), qvexres::Icon::kGenericCopy, tr("&Copy"),
                           QStringLiteral("EditNodeCopy"), ids, owner ? owner : context)
{
  // Without a binding the action gets no shortcut, tool tip or state update.
  if (!bindTo(context, Follow::CanvasAndSelection))
    return;
  setShortcuts(QKeySequence::keyBindings(QKeySequence::Copy));
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  setToolTip(tr("Copy (%0)")
                 .replace(QStringLiteral("%0"),
                          QKeySequence(QKeySequence::Copy).toString(QKeySequence::PortableText)));
  setStatusTip(tr("Copy the selection and put it on the Clipboard"));
  updateState();
}

void CopyAction::updateState()
{
  // Copying changes nothing: a locked canvas may be copied from.
  const bool enable = hasTargets();
  if (enable != isEnabled())
    setEnabled(enable);
  // The restricted state is worked out just for an action that has targets.
  if (enable)
    updateRestrictedState(canvas(), givenIds(), this, RestrictedCopy);
}

void CopyAction::onTriggered()
{
  DovCanvas* canvas = this->canvas();
  if (!canvas || !canvas->document())
    return;
  QList<DovObjectID> ids = targetIds();
  if (ids.isEmpty())
    return;
  // The filter works on the local list, so the selection itself is not touched.
  filterRestrictedFeatureTypes(canvas, ids, RestrictedCopy);
  // Must come before the copy, which reads the document: edits still pending would otherwise be
  // missing from it.
  canvas->commitPendingEdits();
  copySelectionToClipboard(canvas->document(), ids);
}
