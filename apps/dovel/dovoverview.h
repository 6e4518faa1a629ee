#pragma once
// The overview dock: a second, scaled-down view on the current canvas's
// scene with the canvas's visible part marked; a click or drag moves the
// canvas there. Follows the document view's current canvas.

#include <QGraphicsView>
#include <QPointer>
#include <QRectF>

class DovCanvas;
class QGraphicsScene;

class DovOverview : public QGraphicsView
{
  Q_OBJECT
public:
  // `superDocView` announces currentCanvasChanged(DovCanvas*); a
  // DovSuperDocView also gives the canvas it shows now.
  DovOverview(QObject* superDocView, QWidget* parent);
  ~DovOverview() override;

  DovCanvas* canvas() const;
  QRectF viewportRect() const { return m_viewportRect; }

public slots:
  void updateSceneRect(const QRectF& rect);
  void onThemeChanged();

signals:
  void viewportMoved(const QRectF& rect);

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;

private slots:
  void changeCanvas(DovCanvas* canvas);
  void updateViewport(const QRectF& rect);

private:
  void fitToScene();
  void moveViewportTo(const QPointF& scenePoint);

  // Guarded: a canvas destroyed without notice leaves the overview empty,
  // never pointing at a dead canvas.
  QPointer<DovCanvas> m_canvas;
  QRectF m_viewportRect;
  // The overview's own empty scene while no canvas is shown; a canvas's
  // scene always belongs to the canvas.
  QGraphicsScene* m_placeholder = nullptr;
};
