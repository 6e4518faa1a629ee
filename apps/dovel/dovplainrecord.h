#pragma once

#include "dovplainsink.h"

#include <QColor>
#include <QLineF>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>
#include <vector>

class QPainter;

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
