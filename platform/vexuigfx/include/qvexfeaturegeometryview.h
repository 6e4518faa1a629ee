#pragma once
// The flat drawing of feature geometries (points, lines, areas, texts and
// what collections hold), scaled to fit; shared by the feature inspector's
// view and the data viewer's geometry view.

#include <QList>
#include <QPolygonF>
#include <QWidget>

#include <vexobj/igeometry.h>

class QPainter;

class QVEXFeatureGeometryView : public QWidget
{
  Q_OBJECT
public:
  // One drawable shape taken from a geometry, in world coordinates.
  struct Shape
  {
    vex::v1_1::GeometryKind kind = vex::v1_1::GeometryKind::Null;
    QPolygonF points;
    QString text;
    int owner = -1; // the caller's index (a feature row), for highlighting
  };

  explicit QVEXFeatureGeometryView(QWidget* parent = nullptr);

  // Appends the drawable shapes of a geometry (collections and parts walked).
  static void collectShapes(vex::v1_1::IGeometry* geometry, int owner, QList<Shape>& out);

  void setShapes(const QList<Shape>& shapes);
  const QList<Shape>& shapes() const { return shapes_; }
  void clear();
  void setHighlighted(const QList<int>& owners);
  QList<int> highlighted() const { return highlighted_; }
  // The world rectangle drawn (all shapes, padded when flat).
  QRectF extent() const;
  // Maps a world point to the widget's pixels under the current fit.
  QPointF toWidget(const QPointF& world) const;

  // The ten view actions (zoom in, zoom out, zoom to extents, pan, select,
  // previous part, next part, show vertices, show coordinates, reset view).
  QList<QAction*> viewActions() const { return actions_; }

  // The background map under the shapes: a coordinate grid at round world
  // spacings with its values at the edges, drawn with `opacity` percent
  // (0-100) of its full strength. Off by default.
  void setBackgroundMap(bool shown, int opacity);
  bool backgroundMapShown() const { return backgroundShown_; }
  int backgroundMapOpacity() const { return backgroundOpacity_; }
  // The world distance between grid lines in the current view: 1, 2 or 5
  // times a power of ten, for about six lines across the wider side.
  double gridSpacing() const;

  QSize sizeHint() const override { return {320, 240}; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void createActions();

  QList<Shape> shapes_;
  QList<int> highlighted_;
  QList<QAction*> actions_;
  void paintBackgroundMap(QPainter& painter) const;

  double zoom_ = 1.0;
  bool showVertices_ = false;
  bool backgroundShown_ = false;
  int backgroundOpacity_ = 50;
};
