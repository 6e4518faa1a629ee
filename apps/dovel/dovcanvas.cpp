#include "dovcanvas.h"

#include "dovdoc.h"

DovCanvas::DovCanvas(DovDoc* doc, QWidget* parent) : QGraphicsView(parent) {
  setObjectName("DovCanvas");
  setDocument(doc);
}

void DovCanvas::setDocument(DovDoc* doc) {
  m_document = doc;
  m_quickAddStale = true;
}

void DovCanvas::setDragMode(int mode) {
  QGraphicsView::setDragMode(mode == 0 ? QGraphicsView::RubberBandDrag
                                       : static_cast<QGraphicsView::DragMode>(mode));
  emit dragModeChanged(mode);
}

QRect DovCanvas::viewportSize() const {
  return viewport()->rect();
}

void DovCanvas::moveViewport(const QRectF& rect) {
  if (scene())
    fitInView(rect, Qt::KeepAspectRatio);
}
