#pragma once
// One alignment guide of a node item: a line along one edge of the item's
// bounding rectangle, reaching 100 units beyond both ends of the edge. Dragged
// items snap their edges to the guides of the items around them.

#include <QLineF>
#include <utility>

class QGraphicsItem;

class DovSnapGuide
{
public:
  // Edges are bits: 1 top, 2 left, 4 right, 8 bottom.
  enum Edge
  {
    TopEdge = 1,
    LeftEdge = 2,
    RightEdge = 4,
    BottomEdge = 8
  };
  // 1: a horizontal line that catches y coordinates; 2: a vertical line that
  // catches x coordinates.
  enum Orientation
  {
    Horizontal = 1,
    Vertical = 2
  };

  // How far a guide reaches beyond the ends of its edge.
  static constexpr double Overhang = 100.0;

  DovSnapGuide(int edge, QGraphicsItem* item);
  DovSnapGuide(const DovSnapGuide&) = delete;
  DovSnapGuide& operator=(const DovSnapGuide&) = delete;

  // Recomputes the line from the item's current bounding rectangle.
  void update();

  int orientation() const;
  // The line's scene coordinate across its direction.
  double position() const;
  // The scene coordinates of the two ends along the line, smaller first.
  std::pair<double, double> extent() const;

  int edge() const { return m_edge; }
  QLineF line() const { return m_line; }
  QGraphicsItem* item() const { return m_item; }

private:
  QLineF m_line;
  QGraphicsItem* m_item;
  int m_edge;
};
