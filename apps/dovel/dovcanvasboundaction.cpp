/*
 * Ties an action to the canvas it works on. bindTo hands a canvas straight to changeCanvas or
 * leaves that to the main window's signal; changeCanvas stores it, renews the selection connection
 * and refreshes the action, and hasTargets and targetIds then read the stored canvas.
 */
#include "dovcanvasboundaction.h"

#include "dovcanvas.h"
#include "dovmainwindow.h"

#include <QGraphicsScene>

DovCanvasBoundAction::DovCanvasBoundAction(const QString& themeIconName, qvexres::Icon iconKey,
                                           const QString& text, const QString& identifier,
                                           const QList<DovObjectID>& ids, QObject* parent)
    : QVEXAbstractTriggeredAction(themeIconName, iconKey, text, identifier, parent),
      IAddToToolBarAction(true), m_ids(ids)
{}

bool DovCanvasBoundAction::bindTo(QObject* context, Follow follow)
{
  m_followSelection = follow == Follow::CanvasAndSelection;
  if (auto* canvas = qobject_cast<DovCanvas*>(context)) {
    changeCanvas(canvas);
    return true;
  }
  if (auto* window = qobject_cast<DovMainWindow*>(context)) {
    connect(window, &DovMainWindow::currentCanvasChanged, this, &DovCanvasBoundAction::changeCanvas);
    return true;
  }
  setVisible(false);
  return false;
}

// The old selection connection goes before a new one is made; otherwise the scene left behind
// would go on refreshing this action.
void DovCanvasBoundAction::changeCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
  // Keys act on the selection: the enabled state follows it.
  disconnect(m_selectionConnection);
  if (m_followSelection && canvas && canvas->scene())
    m_selectionConnection =
        connect(canvas->scene(), &QGraphicsScene::selectionChanged, this, &DovCanvasBoundAction::updateState);
  updateState();
}

bool DovCanvasBoundAction::hasTargets() const
{
  return m_canvas && (!m_ids.isEmpty() || m_canvas->hasSelection());
}

// The filter is for selected objects only: given ids come back unfiltered, and without a canvas
// too.
QList<DovObjectID> DovCanvasBoundAction::targetIds(bool (*keep)(const DovObjProps*)) const
{
  if (!m_ids.isEmpty() || !m_canvas)
    return m_ids;
  QList<DovObjectID> ids;
  for (const DovObjProps* record : m_canvas->selectedObjects())
    if (!keep || keep(record))
      ids << record->objectId();
  return ids;
}
