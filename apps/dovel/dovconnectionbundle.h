#pragma once
// Draws the one-pixel antialiased lines of many connections in one go. The
// raster engine blends each line into the device by itself, pixel by pixel;
// hundreds of long connections side by side (a fan into one port) then cost
// many times their pixels. The bundle gathers each line's antialiased
// coverage of every device pixel instead, per colour, combines the
// coverages as blending one line after the other would (1 - (1 - a)(1 - b)),
// and blends the result once. The canvas scene draws it from its background
// pass (DovGraphicsScene::drawConnectionBundle).

#include <QColor>
#include <QList>
#include <QPolygonF>
#include <QRect>
#include <QRgb>

class QPainter;

class DovConnectionBundle
{
public:
  // `area` is the part of the device (in device pixels) the lines are
  // drawn in; `device` is the whole device, to which the raster engine cuts
  // a line before it measures it.
  DovConnectionBundle(const QRect& area, const QRect& device);

  // A line through `points` (device coordinates) in `colour`.
  void addPolyline(const QPolygonF& points, const QColor& colour);
  // Gathering pays when the lines touch more pixels than the rectangle
  // they cover holds (they lie on top of each other), and enough of them.
  bool pays() const;
  // The part of the device the lines are drawn in.
  QRect area() const { return m_area; }
  // Blends the gathered lines; the painter draws in device coordinates.
  void drawOnto(QPainter* painter) const;

private:
  struct Segment
  {
    QPointF a;
    QPointF b;
    // The line starts or ends here: the engine extends it by half a pixel.
    bool capBegin;
    bool capEnd;
  };
  struct ColourGroup
  {
    QRgb colour;
    QList<Segment> segments;
  };
  // What is left showing of each pixel's colour below (65535: all of it).
  void rasterise(const ColourGroup& group, quint16* remaining, const QRect& box) const;

  QRect m_area;
  QRectF m_cut;
  QRectF m_deviceCut;
  QRect m_covered;
  QList<ColourGroup> m_groups;
  qint64 m_pixels = 0;
  int m_lineCount = 0;
};
