/*
 * Casts the source to one of three types once, in the constructor, and afterwards keeps the answer
 * current through one slot that the view's or the window's signal calls.
 */
#include "dovcanvastracker.h"

#include "dovcanvas.h"
#include "dovmainwindow.h"
#include "dovsuperdocview.h"

DovCanvasTracker::DovCanvasTracker(QObject* source, QObject* parent) : QObject(parent)
{
  if (auto* canvas = qobject_cast<DovCanvas*>(source)) {
    // A fixed canvas: nothing to follow.
    m_canvas = canvas;
  } else if (auto* view = qobject_cast<DovSuperDocView*>(source)) {
    m_view = view;
    m_canvas = view->currentCanvas();
    connect(view, &DovSuperDocView::currentCanvasChanged, this, &DovCanvasTracker::changeCurrentCanvas);
  } else if (auto* window = qobject_cast<DovMainWindow*>(source)) {
    // The signal tells only of later changes, so the canvas already in use is read here; without a
    // document view m_canvas stays null until the first signal.
    if (DovSuperDocView* inUse = window->tabWidget())
      m_canvas = inUse->currentCanvas();
    connect(window, &DovMainWindow::currentCanvasChanged, this, &DovCanvasTracker::changeCurrentCanvas);
  }
}

DovCanvas* DovCanvasTracker::currentCanvas() const { return m_canvas; }

DovSuperDocView* DovCanvasTracker::superDocView() const { return m_view; }

DovDoc* DovCanvasTracker::currentDocument() const { return m_canvas ? m_canvas->document() : nullptr; }

void DovCanvasTracker::changeCurrentCanvas(DovCanvas* canvas)
{
  m_canvas = canvas;
  emit currentCanvasChanged(canvas);
}
