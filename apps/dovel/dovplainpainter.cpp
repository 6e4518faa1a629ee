/*
 * Passes each shape straight on to the painter, under the transform that place set last. Polylines
 * are first offered to the active DovPlainLines, if there is one. Whatever it does not take
 * flushes it before being drawn, so held lines stay beneath later shapes.
 */
#include "dovplainpainter.h"

#include "dovplainlines.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>

DovPlainPainter::DovPlainPainter(QPainter* painter, const QTransform& sceneToDevice)
    : m_painter(painter), m_sceneToDevice(sceneToDevice),
      m_scale(QStyleOptionGraphicsItem::levelOfDetailFromTransform(sceneToDevice))
{}

void DovPlainPainter::place(const QTransform& toScene)
{
  // Qt applies the left factor first: shape to scene, then scene to device.
  const QTransform transform = toScene * m_sceneToDevice;
  if (m_painter->worldTransform() != transform)
    m_painter->setWorldTransform(transform);
}

void DovPlainPainter::fillRect(const QRectF& rect, const QColor& colour)
{
  DovPlainLines::flushActive();
  m_painter->fillRect(rect, colour);
}

void DovPlainPainter::strokeRect(const QRectF& rect, const QPen& pen)
{
  DovPlainLines::flushActive();
  m_painter->setBrush(Qt::NoBrush);
  m_painter->setPen(pen);
  m_painter->drawRect(rect);
}

void DovPlainPainter::polyline(const QPolygonF& points, const QPen& pen)
{
  if (DovPlainLines* lines = DovPlainLines::active()) {
    if (lines->take(m_painter, points, pen))
      return;
    lines->flush();
  }
  m_painter->setBrush(Qt::NoBrush);
  m_painter->setPen(pen);
  m_painter->drawPolyline(points);
}

void DovPlainPainter::line(const QLineF& line, const QPen& pen)
{
  DovPlainLines::flushActive();
  m_painter->setBrush(Qt::NoBrush);
  m_painter->setPen(pen);
  m_painter->drawLine(line);
}

// At scale 0.25 a height of 12 gives 3 and passes; 11 gives 2.75 and is refused.
bool DovPlainPainter::beginBorder(qreal height) { return height * m_scale >= 3; }
