#pragma once
// Far zoomed out (DovGUITheme::isLowDetailScale) a paint of the canvas draws
// every node and connection as one plain shape, drawn by the view over the
// background from the scene's list of top-level items in stacking order
// (DovGraphicsScene::drawPlainPicture), and Qt does not visit the items
// below them (banners, titles, ports, stems, pictures, count labels): their
// component container reports an area outside any view for the length of
// such a paint, and Qt skips an item that contains its children in its
// shape when that area is out of sight. Hit tests, hover and selection
// never run inside a paint and see every item as before.
//
// A paint is marked low detail for its length by a scope object that the
// views open around their paint event. Pictures taken with render() collect
// their items by another route and are drawn in full. Painting happens on
// the GUI thread only, and scopes nest.

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <vector>

class QGraphicsView;
class QPainter;

class DovLowDetailPaint
{
public:
  // Opens when `lowDetail` is true; closes at its end.
  explicit DovLowDetailPaint(bool lowDetail);
  ~DovLowDetailPaint();
  DovLowDetailPaint(const DovLowDetailPaint&) = delete;
  DovLowDetailPaint& operator=(const DovLowDetailPaint&) = delete;

  // Inside a low-detail paint.
  static bool isActive() { return s_depth > 0; }
  // Whether a view at its present transform paints in low detail.
  static bool isLowDetailView(const QGraphicsView* view);
  // The connections' routing style (DovApp::connectionStyle), read once per
  // far-out paint: it cannot change while one paints, and a program without
  // an application object reads it from the settings each time.
  static int connectionStyle();
  // What every plain shape may depend on beyond its own item changed (the
  // theme, a setting, any geometry): kept plain pictures are made again.
  static void noteGlobalChange() { ++s_generation; }
  static quint64 generation() { return s_generation; }

private:
  bool m_open = false;
  static int s_depth;
  static int s_connectionStyle;
  static inline quint64 s_generation = 1;
};

// Where an object's plain form (DovTopLevelGraphicsItem::plainForm) goes:
// straight to a painter (DovPlainPainter) or into a kept record of the
// same calls (DovPlainRecord).
class DovPlainSink
{
public:
  virtual ~DovPlainSink() = default;
  // The shapes that follow are in the coordinates that `toScene` maps to
  // the scene.
  virtual void place(const QTransform& toScene) = 0;
  virtual void fillRect(const QRectF& rect, const QColor& colour) = 0;
  virtual void strokeRect(const QRectF& rect, const QPen& pen) = 0;
  virtual void polyline(const QPolygonF& points, const QPen& pen) = 0;
  virtual void line(const QLineF& line, const QPen& pen) = 0;
  // The shapes up to endBorder are drawn only where `height` scene units
  // come to three device pixels or more (a node's border); false when they
  // need not be given.
  virtual bool beginBorder(qreal height) = 0;
  virtual void endBorder() = 0;
};

// Draws the shapes at once; `sceneToDevice` maps the scene to the
// painter's device. Placing the painter costs more than most plain shapes:
// it is placed again only where the transform differs from the one it has.
class DovPlainPainter final : public DovPlainSink
{
public:
  DovPlainPainter(QPainter* painter, const QTransform& sceneToDevice);
  void place(const QTransform& toScene) override;
  void fillRect(const QRectF& rect, const QColor& colour) override;
  void strokeRect(const QRectF& rect, const QPen& pen) override;
  void polyline(const QPolygonF& points, const QPen& pen) override;
  void line(const QLineF& line, const QPen& pen) override;
  bool beginBorder(qreal height) override;
  void endBorder() override {}

private:
  QPainter* const m_painter;
  const QTransform m_sceneToDevice;
  const double m_scale;
};

// The plain forms of a run of objects kept as the painter calls they make,
// drawn again by replay with the same calls, transforms and opacities (so
// pixel for pixel what DovPlainPainter draws) without asking the items.
class DovPlainRecord final : public DovPlainSink
{
public:
  // The shapes that follow belong to one object: `sceneBounds` culls them,
  // `opacity` is the painter's for them.
  void beginItem(const QRectF& sceneBounds, qreal opacity);
  void clear();
  bool isEmpty() const { return m_ops.empty(); }
  // Draws the objects whose bounds meet `rect` (scene coordinates).
  void replay(QPainter* painter, const QTransform& sceneToDevice, const QRectF& rect) const;

  void place(const QTransform& toScene) override;
  void fillRect(const QRectF& rect, const QColor& colour) override;
  void strokeRect(const QRectF& rect, const QPen& pen) override;
  void polyline(const QPolygonF& points, const QPen& pen) override;
  void line(const QLineF& line, const QPen& pen) override;
  bool beginBorder(qreal height) override;
  void endBorder() override { m_gate = -1; }

  // Made while nothing it depends on changed: `generation` and `style` are
  // DovLowDetailPaint's at the time.
  bool isCurrent(quint64 generation, int style) const
  {
    return !m_stale && generation == m_generation && style == m_style;
  }
  void markStale() { m_stale = true; }
  void markMade(quint64 generation, int style)
  {
    // Kept until the next change: no room left over.
    m_ops.shrink_to_fit();
    m_transforms.shrink_to_fit();
    m_polylines.shrink_to_fit();
    m_pens.shrink_to_fit();
    m_stale = false;
    m_generation = generation;
    m_style = style;
  }
  // How many records were made in this process (for tests).
  static quint64 madeCount() { return s_made; }
  static void countMade() { ++s_made; }

private:
  enum class Kind : quint8
  {
    Item,
    Place,
    Fill,
    StrokeRect,
    Polyline,
    Line
  };
  struct Op
  {
    Kind kind;
    // The pen's index in m_pens (strokes).
    qint32 pen = -1;
    // Drawn only where gate * scale >= 3; negative: always. An item's
    // opacity.
    qreal gate = -1;
    // A fill's or stroke's rectangle, an item's bounds; a placing by a
    // translation holds it as the top left.
    QRectF rect;
    QColor colour;
    // Item: the index of the next item's op; Place: the transform's index
    // (negative for a translation); Polyline and Line: the points' index.
    qsizetype index = 0;
  };
  Op& add(Kind kind);
  // Most shapes share a few pens: each is kept once.
  qint32 penIndex(const QPen& pen);

  std::vector<Op> m_ops;
  std::vector<QTransform> m_transforms;
  std::vector<QPolygonF> m_polylines;
  std::vector<QPen> m_pens;
  qsizetype m_currentItem = -1;
  qreal m_gate = -1;
  bool m_stale = true;
  quint64 m_generation = 0;
  int m_style = -1;
  static inline quint64 s_made = 0;
};
