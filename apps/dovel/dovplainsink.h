#pragma once

#include <QtGlobal>

class QColor;
class QLineF;
class QPen;
class QPolygonF;
class QRectF;
class QTransform;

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
