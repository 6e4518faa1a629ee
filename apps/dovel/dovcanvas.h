#pragma once

#include <QGraphicsView>
#include <QPointer>
#include <QRect>
#include <QRectF>

class DovDoc;

// The canvas of one document, shown as a tab of the document view. This
// canvas has no scene yet: it names its document and answers the questions
// the window and the controller ask of a canvas (pending edits, drag mode,
// viewport); the graphics of the network come with the scene controller.
class DovCanvas : public QGraphicsView {
  Q_OBJECT
public:
  explicit DovCanvas(DovDoc* doc, QWidget* parent = nullptr);

  DovDoc* document() const { return m_document; }
  void setDocument(DovDoc* doc);

  // No in-place editing exists without a scene.
  bool hasPendingEdits() const { return false; }
  bool commitPendingEdits() { return true; }
  void invalidateQuickAdd() { m_quickAddStale = true; }
  bool isQuickAddStale() const { return m_quickAddStale; }
  bool isBlankCanvasShown() const { return true; }
  bool isLocked() const { return m_locked; }
  void setLocked(bool locked) { m_locked = locked; }

  // 0 selects with a rubber band.
  void setDragMode(int mode);
  QRect viewportSize() const;
  void moveViewport(const QRectF& rect);

signals:
  void dragModeChanged(int mode);

private:
  DovDoc* m_document = nullptr;
  bool m_quickAddStale = true;
  bool m_locked = false;
};
