#include "cutaction.h"

#include "clipboardtransfer.h"
#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "objectdeleteoperation.h"
#include "restrictedfeaturetypes.h"

#include "dovdoc.h"

#include <QGraphicsScene>
#include <QKeySequence>

CutAction::CutAction(QObject* context, const QList<DovObjectID>& ids, QObject* owner)
    : QVEXAbstractTriggeredAction(QStringLiteral("edit-cut"), qvexres::Icon::kGenericCut, tr("Cu&t"),
                                  QStringLiteral("EditNodeCut"), owner ? owner : context),
      IAddToToolBarAction(true), m_ids(ids), m_smartDelete(smartDeleteFlagAtConstruction())
{
  if (auto* canvas = qobject_cast<DovCanvas*>(context)) {
    changeCanvas(canvas);
  } else if (auto* window = qobject_cast<DovMainWindow*>(context)) {
    connect(window, &DovMainWindow::currentCanvasChanged, this, &CutAction::changeCanvas);
  } else {
    setVisible(false);
    return;
  }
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

void CutAction::changeCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
  // Keys act on the selection: the enabled state follows it.
  disconnect(m_selectionConnection);
  if (canvas && canvas->scene())
    m_selectionConnection =
        connect(canvas->scene(), &QGraphicsScene::selectionChanged, this, &CutAction::updateState);
  updateState();
}

void CutAction::updateState()
{
  const bool enable = m_canvas && !m_canvas->isLocked() && (!m_ids.isEmpty() || m_canvas->hasSelection());
  if (enable != isEnabled())
    setEnabled(enable);
  if (enable)
    updateRestrictedState(m_canvas, m_ids, this, RestrictedCut);
}

void CutAction::onTriggered()
{
  if (!m_canvas || !m_canvas->document() || m_canvas->isLocked())
    return;
  const bool smart = smartDeleteFlagAtTrigger(m_smartDelete);
  QList<DovObjectID> ids = m_ids;
  if (ids.isEmpty())
    for (const DovObjProps* record : m_canvas->selectedObjects())
      ids << record->objectId();
  if (ids.isEmpty())
    return;
  m_canvas->commitPendingEdits();
  filterRestrictedFeatureTypes(m_canvas, ids, RestrictedCut);
  DovDoc* document = m_canvas->document();
  copySelectionToClipboard(document, ids);
  auto* op = new ObjectDeleteOperation(document, ids, true, smart);
  op->execute(tr("Cut Objects to Clipboard"), false);
}
