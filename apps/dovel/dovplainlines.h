#pragma once
// Far out a connection is a one-pixel line, and a bundle of thousands of
// them into one port crosses the view as thousands of long lines lying on a
// few rows of pixels: stroked one by one, the raster engine blends every
// pixel of every line. For the length of a plain picture
// (DovGraphicsScene::drawPlainPicture) the plain painters hand such lines
// here instead: each becomes the runs of pixels it lights, the runs of one
// colour are merged and each merged run is filled once, before anything
// else is drawn (so a node always covers the lines below it).

#include <QPolygonF>
#include <QRect>
#include <QRgb>
#include <vector>

class QPainter;
class QPen;

class DovPlainLines
{
public:
  // Collects for `painter` until its end, which draws what is left.
  explicit DovPlainLines(QPainter* painter);
  ~DovPlainLines();
  DovPlainLines(const DovPlainLines&) = delete;
  DovPlainLines& operator=(const DovPlainLines&) = delete;

  // The innermost open collection, or null.
  static DovPlainLines* active() { return s_active; }
  // Off: collections take no lines and the painter strokes them (the tests
  // compare both).
  static void setEnabled(bool enabled) { s_enabled = enabled; }

  // Takes a polyline that `painter` would draw in one opaque colour one
  // pixel wide without antialiasing (what the runs draw alike); false for
  // any other, which the caller draws itself after flush().
  bool take(QPainter* painter, const QPolygonF& points, const QPen& pen);
  // Draws the lines taken so far: before anything that may cover them.
  void flush()
  {
    if (!m_rows.empty() || !m_columns.empty())
      draw();
  }
  // flush() of the open collection, if any.
  static void flushActive()
  {
    if (s_active)
      s_active->flush();
  }

  // Pixels `from` to `to` (inclusive) of row or column `line`.
  struct Run
  {
    int line;
    int from;
    int to;
  };

private:
  void addSegment(QPointF a, QPointF b);
  void draw();

  QPainter* const m_painter;
  DovPlainLines* const m_outer;
  // A device of another pixel ratio draws a one-pixel line thinner than a
  // logical pixel: its lines are left to the painter.
  bool m_enabled = false;
  // The painter's logical area, grown by a pixel: lines are cut to it.
  QRectF m_bounds;
  QRgb m_colour = 0;
  // Runs of lines wider than high, and of the others.
  std::vector<Run> m_rows;
  std::vector<Run> m_columns;
  static inline DovPlainLines* s_active = nullptr;
  static inline bool s_enabled = true;
};
