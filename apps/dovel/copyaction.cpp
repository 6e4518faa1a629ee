#include "copyaction.h"

#include "clipboardtransfer.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "restrictedfeaturetypes.h"

#include <QGraphicsScene>
#include <QKeySequence>

CopyAction::CopyAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner)
    : QVEXAbstractTriggeredAction(QStringLiteral("edit-copy"), qvexres::Icon::kGenericCopy, tr("&Copy"),
                                  QStringLiteral("EditNodeCopy"), owner ? owner : context),
      IAddToToolBarAction(true), m_ids(ids)
{
  if (auto* canvas = qobject_cast<DovCanvas*>(context)) {
    changeCanvas(canvas);
  } else if (auto* window = qobject_cast<DovMainWindow*>(context)) {
    connect(window, &DovMainWindow::currentCanvasChanged, this, &CopyAction::changeCanvas);
  } else {
    setVisible(false);
    return;
  }
  setShortcuts(QKeySequence::keyBindings(QKeySequence::Copy));
  setShortcutContext(Qt::WidgetWithChildrenShortcut);
  setToolTip(tr("Copy (%0)")
                 .replace(QStringLiteral("%0"),
                          QKeySequence(QKeySequence::Copy).toString(QKeySequence::PortableText)));
  setStatusTip(tr("Copy the selection and put it on the Clipboard"));
  updateState();
}

void CopyAction::changeCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
  disconnect(m_selectionConnection);
  if (canvas && canvas->scene())
    m_selectionConnection =
        connect(canvas->scene(), &QGraphicsScene::selectionChanged, this, &CopyAction::updateState);
  updateState();
}

void CopyAction::updateState()
{
  // Copying changes nothing: a locked canvas may be copied from.
  const bool enable = m_canvas && (!m_ids.isEmpty() || m_canvas->hasSelection());
  if (enable != isEnabled())
    setEnabled(enable);
  if (enable)
    updateRestrictedState(m_canvas, m_ids, this, RestrictedCopy);
}

void CopyAction::onTriggered()
{
  if (!m_canvas || !m_canvas->document())
    return;
  QList<DovObjectID> ids = m_ids;
  if (ids.isEmpty())
    for (const DovObjProps* record : m_canvas->selectedObjects())
      ids << record->objectId();
  if (ids.isEmpty())
    return;
  filterRestrictedFeatureTypes(m_canvas, ids, RestrictedCopy);
  m_canvas->commitPendingEdits();
  copySelectionToClipboard(m_canvas->document(), ids);
}
