#pragma once
// An invisible grouping item. With clipping on it clips its children to a
// rounded rectangle over their bounds and stacks behind its parent.
//
// Its bounds are kept between changes of the canvas's layout: every
// change of a component's geometry, position or visibility, of a
// container's children (and every arrangement of a node) calls
// noteLayoutChange with the item that changed. A container measures again
// only when its own node (its top-level item) changed since it last
// measured, so building or editing one node or connection does not make the
// containers of every other node measure again. A repaint changes no
// geometry, so it measures each container once instead of at every call.

#include <QGraphicsItem>
#include <QHash>
#include <QPainterPath>

#include <memory>

class GraphicsItemContainer : public QGraphicsItem
{
public:
  GraphicsItemContainer(bool clip, QGraphicsItem* parent);

  double cornerRadius() const { return m_cornerRadius; }
  void setCornerRadius(double radius) { m_cornerRadius = radius; }
  bool clips() const { return flags().testFlag(QGraphicsItem::ItemClipsChildrenToShape); }

  // The union of the visible children's bounding rectangles.
  QRectF boundingRect() const override;

  // Some geometry inside the top-level item of `changed` changed: the
  // bounds measured in that item are out of date.
  static void noteLayoutChange(const QGraphicsItem* changed);
  // Notes a change of `container`'s children, place or visibility, which
  // changes what a container measures.
  static void noteContainerChange(const QGraphicsItem* container, QGraphicsItem::GraphicsItemChange change);
  // Any geometry may have changed: every measured bound is out of date.
  static void noteLayoutChange();
  static quint64 layoutGeneration() { return s_layoutGeneration; }
  // A top-level item goes away: its count of changes goes with it.
  static void forgetTree(const QGraphicsItem* topLevel);

  // What a cache of measured bounds inside one top-level item keeps, so
  // that it measures again only after a change in its own item.
  class Stamp
  {
  public:
    // True when the bounds measured at the last record() still hold.
    bool current(const QGraphicsItem* item) const;
    void record(const QGraphicsItem* item);

  private:
    mutable quint64 m_generation = 0; // the global count when last confirmed
    // Null until the first record(): a stamp never recorded holds nothing.
    const QGraphicsItem* m_top = nullptr;
    quint64 m_epoch = 0;
    quint64 m_treeCount = 0;
  };
  QPainterPath shape() const override;
  // shape().boundingRect(), without keeping the clip path for a container
  // that is measured but not painted (most nodes of a large canvas).
  QRectF shapeBounds() const;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
  QRectF measureBounds() const;
  // The count of changes inside the top-level item `top`.
  static quint64 treeCount(const QGraphicsItem* top);
  bool clipPathCurrent(const QRectF& rect) const;
  QPainterPath makeClipPath(const QRectF& rect) const;

  // Changes anywhere, changes that concern every tree, and changes per
  // top-level item.
  static inline quint64 s_layoutGeneration = 1;
  static inline quint64 s_epoch = 1;
  static inline QHash<const QGraphicsItem*, quint64> s_treeCounts;
  double m_cornerRadius = 0;
  mutable QRectF m_bounds;
  mutable Stamp m_stamp;
  // The rounded path a clipping container last gave, with the bounds and
  // radius it was made for: made by the first paint, so a container that
  // is measured but never painted pays a pointer for it.
  struct ClipPath
  {
    QPainterPath path;
    QRectF rect;
    double radius = 0;
  };
  mutable std::unique_ptr<ClipPath> m_clipPath;
};
