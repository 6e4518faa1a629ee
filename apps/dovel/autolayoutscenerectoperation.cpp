#include "autolayoutscenerectoperation.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovgraphicsview.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

#include <QCoreApplication>
#include <QGraphicsScene>

namespace {
DovDoc* documentOf(DovCanvas* canvas) { return canvas ? canvas->document() : nullptr; }

// Lets queued canvas updates run so that the items stand at their new
// places; user input waits, so that a click cannot start another edit in
// the middle of an undo or redo.
void flushCanvasUpdates() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }
} // namespace

AutoLayoutSceneRectOperation::AutoLayoutSceneRectOperation(DovCanvas* canvas, bool afterLayout)
    : DovDocOperation<DovDoc>(documentOf(canvas)), m_afterLayout(afterLayout)
{
  if (!canvas)
    return;
  if (QGraphicsScene* scene = canvas->scene())
    m_sceneRect = scene->sceneRect();
  if (canvas->view())
    m_viewSceneRect = canvas->view()->sceneRect();
  m_visibleRect = canvas->visibleSceneRect();
  m_zoomLevel = canvas->zoomLevel();
}

DovCanvas* AutoLayoutSceneRectOperation::currentCanvasShowing(DovDoc* doc)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovCanvas* canvas = window && window->tabWidget() ? window->tabWidget()->currentCanvas() : nullptr;
  if (!canvas || !doc || canvas->document() != doc)
    return nullptr;
  return canvas;
}

void AutoLayoutSceneRectOperation::doIt(DovDoc* doc)
{
  if (!m_afterLayout)
    return;
  if (!currentCanvasShowing(doc))
    return;
  flushCanvasUpdates();
  // Looked up again: the canvas may have gone while events ran.
  if (DovCanvas* canvas = currentCanvasShowing(doc))
    canvas->zoomToExtents();
}

void AutoLayoutSceneRectOperation::undoIt(DovDoc* doc)
{
  if (m_afterLayout)
    return;
  if (!currentCanvasShowing(doc))
    return;
  flushCanvasUpdates();
  DovCanvas* canvas = currentCanvasShowing(doc);
  if (!canvas)
    return;
  // A zoom to extents still running would carry the view on from here.
  canvas->stopAnimations();
  QGraphicsScene* scene = canvas->scene();
  if (scene)
    scene->setSceneRect(m_sceneRect);
  canvas->setZoomLevel(true, m_zoomLevel, false);
  // After the zoom, which frames the view's rectangle anew.
  if (!m_viewSceneRect.isNull())
    canvas->view()->setSceneRect(m_viewSceneRect);
  // Centred rather than scrolled into view: scrolling only as far as needed
  // would land elsewhere depending on where the view stood.
  canvas->view()->centerOn(m_visibleRect.center());
  if (scene)
    scene->invalidate(QRectF(), QGraphicsScene::AllLayers);
}
