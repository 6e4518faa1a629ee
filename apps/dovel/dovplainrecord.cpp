/*
 * Appends drawing calls to one ordered list of ops and later runs that list against a painter.
 * Bulky arguments (pens, point lists, general transforms) sit in side vectors, and the ops refer
 * to them by index, so all of them are cleared together. Each item op heads the ops of its object
 * and knows where the next item starts, which lets replay jump over a culled object. Border shapes
 * carry their height as a gate, tested at replay because the scale is known only then.
 */
#include "dovplainrecord.h"

#include "dovplainlines.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <limits>

DovPlainRecord::Op& DovPlainRecord::add(Kind kind)
{
  Op& op = m_ops.emplace_back();
  op.kind = kind;
  op.gate = m_gate;
  return op;
}

void DovPlainRecord::beginItem(const QRectF& sceneBounds, qreal opacity)
{
  // Closes the previous item: with its op at 0 and three ops after it, the new item lands at 4 and
  // m_ops[0].index becomes 4.
  if (m_currentItem >= 0)
    m_ops[size_t(m_currentItem)].index = qsizetype(m_ops.size());
  m_currentItem = qsizetype(m_ops.size());
  Op& op = add(Kind::Item);
  op.rect = sceneBounds;
  op.gate = opacity;
  // Up to the end until the next item begins.
  op.index = std::numeric_limits<qsizetype>::max();
  // A border left open by the previous object must not gate this one's shapes.
  m_gate = -1;
}

void DovPlainRecord::clear()
{
  m_ops.clear();
  m_transforms.clear();
  m_polylines.clear();
  m_pens.clear();
  m_currentItem = -1;
  m_gate = -1;
}

void DovPlainRecord::place(const QTransform& toScene)
{
  Op& op = add(Kind::Place);
  // A translation is placed again from its offsets: the same matrix.
  if (toScene.type() <= QTransform::TxTranslate) {
    op.rect = QRectF(toScene.dx(), toScene.dy(), 0, 0);
    // The negative index tells replay to rebuild the matrix from the offsets in rect.
    op.index = -1;
    return;
  }
  op.index = qsizetype(m_transforms.size());
  m_transforms.push_back(toScene);
}

qint32 DovPlainRecord::penIndex(const QPen& pen)
{
  // The last pens used first: neighbours mostly draw alike.
  const qint32 count = qint32(m_pens.size());
  // With 20 pens kept, only 19 down to 4 are compared; an equal but older pen is stored again.
  for (qint32 i = count - 1; i >= 0 && i >= count - 16; --i)
    if (m_pens[size_t(i)] == pen)
      return i;
  m_pens.push_back(pen);
  return count;
}

void DovPlainRecord::fillRect(const QRectF& rect, const QColor& colour)
{
  Op& op = add(Kind::Fill);
  op.rect = rect;
  op.colour = colour;
}

void DovPlainRecord::strokeRect(const QRectF& rect, const QPen& pen)
{
  const qint32 index = penIndex(pen);
  Op& op = add(Kind::StrokeRect);
  op.rect = rect;
  op.pen = index;
}

void DovPlainRecord::polyline(const QPolygonF& points, const QPen& pen)
{
  const qint32 index = penIndex(pen);
  Op& op = add(Kind::Polyline);
  op.pen = index;
  op.index = qsizetype(m_polylines.size());
  m_polylines.push_back(points);
}

void DovPlainRecord::line(const QLineF& line, const QPen& pen)
{
  const qint32 index = penIndex(pen);
  Op& op = add(Kind::Line);
  op.pen = index;
  op.index = qsizetype(m_polylines.size());
  m_polylines.push_back(QPolygonF({line.p1(), line.p2()}));
}

bool DovPlainRecord::beginBorder(qreal height)
{
  // Every op added from here on copies this height, until endBorder or the next item resets it.
  m_gate = height;
  return true;
}

void DovPlainRecord::replay(QPainter* painter, const QTransform& sceneToDevice, const QRectF& rect) const
{
  const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(sceneToDevice);
  DovPlainLines* const lines = DovPlainLines::active();
  const size_t count = m_ops.size();
  size_t i = 0;
  while (i < count) {
    const Op& op = m_ops[i];
    // Handled before the gate test, since an item's gate holds its opacity.
    if (op.kind == Kind::Item) {
      if (!op.rect.intersects(rect)) {
        // The last item's index is still the maximum value, so the clamp to count ends the loop.
        i = std::min(count, size_t(op.index));
        continue;
      }
      painter->setOpacity(op.gate);
      ++i;
      continue;
    }
    ++i;
    // A gate of 20 at scale 0.1 comes to 2, so the op is skipped; at 0.25 it comes to 5 and is
    // drawn.
    if (op.gate >= 0 && op.gate * scale < 3)
      continue;
    switch (op.kind) {
    case Kind::Place: {
      const QTransform transform = (op.index < 0 ? QTransform::fromTranslate(op.rect.x(), op.rect.y())
                                                 : m_transforms[size_t(op.index)]) *
                                   sceneToDevice;
      if (painter->worldTransform() != transform)
        painter->setWorldTransform(transform);
      break;
    }
    case Kind::Fill:
      if (lines)
        lines->flush();
      painter->fillRect(op.rect, op.colour);
      break;
    case Kind::StrokeRect:
      if (lines)
        lines->flush();
      painter->setBrush(Qt::NoBrush);
      painter->setPen(m_pens[size_t(op.pen)]);
      painter->drawRect(op.rect);
      break;
    case Kind::Polyline:
      if (lines) {
        if (lines->take(painter, m_polylines[size_t(op.index)], m_pens[size_t(op.pen)]))
          break;
        // Not taken: lines held so far go out first, to keep the recorded order.
        lines->flush();
      }
      painter->setBrush(Qt::NoBrush);
      painter->setPen(m_pens[size_t(op.pen)]);
      painter->drawPolyline(m_polylines[size_t(op.index)]);
      break;
    case Kind::Line:
      if (lines)
        lines->flush();
      painter->setBrush(Qt::NoBrush);
      painter->setPen(m_pens[size_t(op.pen)]);
      painter->drawLine(QLineF(m_polylines[size_t(op.index)].at(0), m_polylines[size_t(op.index)].at(1)));
      break;
    case Kind::Item:
      break;
    }
  }
}
