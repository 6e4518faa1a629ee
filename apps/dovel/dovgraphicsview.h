#pragma once
// The view inside every canvas widget. It decides which mouse events reach
// the scene, turns the remaining gestures into selections, pans and zoom
// requests, reports once per gesture whether the selection changed, reports
// the visible part of the scene and walks the selection with the arrow keys.
// The zoom level belongs to the canvas: the view only asks for it.

#include "dovobjprops.h"

#include <QGraphicsView>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QRectF>
#include <QVariant>

class DovGraphicsItem;
class DovGraphicsItemDelegate;
class DovGraphicsScene;
class QGraphicsObject;

class DovGraphicsView : public QGraphicsView
{
  Q_OBJECT
  Q_PROPERTY(double vex_x_scale READ xScale)
  Q_PROPERTY(double vex_y_scale READ yScale)
  Q_PROPERTY(QRectF viewPort READ visibleSceneRect)
public:
  enum ViewMode
  {
    NoMode = 0,
    PanMode = 1,
    SelectMode = 2,
    ZoomInMode = 3,
    ZoomOutMode = 4
  };
  enum NavigationDirection
  {
    Up = 1,
    Down = 2,
    Left = 4,
    Right = 8,
    AllDirections = 15
  };

  DovGraphicsView(DovGraphicsScene* scene, QWidget* parent);

  // A temporary mode falls back to SelectMode at the end of a gesture; an
  // explicit mode other than SelectMode stays until set again.
  void setViewMode(int mode, bool temporary);
  int viewMode() const { return m_viewMode; }
  bool isStickyMode() const { return m_stickyMode; }
  bool isMousePressed() const { return m_mousePressed; }
  // Document coordinates grow upwards.
  QPointF mapToDocument(const QPoint& viewportPoint) const;
  // The viewport's geometry mapped to the scene (bounding rectangle).
  QRectF visibleSceneRect() const;
  QRect zoomRectangle() const { return m_zoomRectangle; }
  double xScale() const { return transform().m11(); }
  double yScale() const { return transform().m22(); }
  // A picture of what the view shows, as QGraphicsView::render takes it,
  // drawn at the level of detail the view's paint would use at the
  // picture's scale: far out, or crowded, each object as its plain shape.
  // (Through a QGraphicsView pointer Qt's render still draws only the
  // items in the area, every one whole.)
  void render(QPainter* painter, const QRectF& target = QRectF(), const QRect& source = QRect(),
              Qt::AspectRatioMode mode = Qt::KeepAspectRatio);

public slots:
  void sceneRectChanged(const QRectF& rect);
  void settingChanged(const QString& key, const QVariant& value);
  void updateSelectionPadding(int zoomLevel);

signals:
  void incrementalZoom(int increment);
  void changeZoom(int zoomLevel, bool zoomAtMouse);
  void zoomChanged();
  void viewportChanged(const QRectF& visibleSceneRect);
  // After the view took a new size or was shown, before the visible part
  // is reported again: Qt scrolls the view on the way (a smaller scene is
  // centred, a shown view goes back to its last centre), and the owner puts
  // it where it belongs.
  void reframed();
  void selectionDone();
  void nonDistinctSelection();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void drawBackground(QPainter* painter, const QRectF& rect) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

private slots:
  void notifyVisibleSceneChanged();

private:
  void returnToSelectMode();
  void clearZoomRectangle();
  void postProcessBand(Qt::KeyboardModifiers modifiers);
  void autoScroll(const QPoint& position);
  void navigateSelection(QKeyEvent* event);
  DovGraphicsItem* nearestItemInDirection(const QRectF& start, int direction);
  static QMouseEvent* leftButtonCopy(QMouseEvent* event);

  bool m_multiSelectAtPress = false;
  int m_viewMode = SelectMode;
  bool m_mousePressed = false;
  bool m_stickyMode = false;
  QPoint m_pressPosition;
  QRect m_zoomRectangle;
  DovGraphicsItemDelegate* m_itemDelegate = nullptr;
  QList<DovObjectID> m_pressSelection;
  QRectF m_lastVisibleSceneRect{0, 0, 0, 0};
  // Set while the view takes a new size or is shown: the scroll bars Qt
  // adjusts on the way are no move of the user's.
  bool m_reframing = false;
  // Guarded: the handle may go with its item while the mouse rests on it.
  QPointer<QGraphicsObject> m_hoveredResizeItem;
  DovObjectID m_focusObjectAtFocusOut = 0;
};
