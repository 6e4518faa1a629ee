#pragma once

#include "dovplainsink.h"

#include <QTransform>

class QPainter;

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
