#pragma once
// The visible body of an annotation: a rounded box in the annotation's
// colour, outlined in a darker shade. Standing alone, the box has a folded
// lower-right corner; attached to an object, it has no fold and a pointed
// tail toward that object, which follows the object when either moves.

#include <vexuicore/colour.h>

#include <QColor>
#include <QGraphicsObject>
#include <QLineF>
#include <QPainterPath>
#include <QPointer>
#include <QString>

class DovCommentGraphicsItem;
class DovGraphicsItem;
class DovGUITheme;
class DovObjProps;

class DovBubbleItem : public QGraphicsObject
{
  Q_OBJECT
  Q_PROPERTY(QString vex_anchor_id READ anchorIdText)
public:
  // The edge of the box the tail leaves by.
  enum Edge
  {
    NoEdge = 0,
    TopEdge = 1,
    BottomEdge = 2,
    LeftEdge = 3,
    RightEdge = 4
  };

  explicit DovBubbleItem(DovCommentGraphicsItem* annotation);

  // The component item of the anchor object on this canvas, null when none.
  DovGraphicsItem* anchorItem() const { return m_anchor; }
  QLineF line() const { return m_line; }
  int exitEdge() const;
  // Recomputes the tail's line, without announcing a geometry change.
  void updateLine();
  QLineF computeLine() const;
  QColor bodyColour() const;
  ui::core::Colour<int> colourRecord() const;
  QString anchorIdText() const;
  QPainterPath bodyPath() const;
  QPainterPath tailPath() const;

  // The line from the start toward the rectangle's centre, cut where it
  // first crosses the rectangle's edges (top, right, bottom, left); the null
  // line when the start lies inside.
  static QLineF clipLineToRect(const QPointF& start, const QRectF& rect);

  QRectF boundingRect() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private slots:
  void prepareForRefresh(DovObjProps* info);
  void anchorMoved();

private:
  DovGUITheme* theme() const;
  QRectF box() const;
  bool isDegenerate() const;
  void notePlainChange() const;

  DovCommentGraphicsItem* m_annotation;
  QPointer<DovGraphicsItem> m_anchor;
  QLineF m_line{0, 0, 0, 0};
};
