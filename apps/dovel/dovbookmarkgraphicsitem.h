#pragma once
// The body of a bookmark: a rounded frame with a coloured header band that
// carries the title. Expanded, the frame surrounds the objects the bookmark
// contains and only its header and border take presses, so presses inside
// reach the objects and the canvas; collapsed, it is a box that shows the
// bookmark's exposed feature types in columns below the header.

#include "dovnodecomponentgraphicsitem.h"

#include <QPainterPath>
#include <QPointF>
#include <QString>

class DovGUITheme;
class QGraphicsSceneMouseEvent;

class DovBookmarkGraphicsItem : public DovNodeComponentGraphicsItem
{
  Q_OBJECT
  Q_PROPERTY(QString vex_colour READ colourText)
  Q_PROPERTY(QString vex_headerColour READ headerColourText)
  Q_PROPERTY(QPointF selectionPoint READ selectionPoint)
public:
  DovBookmarkGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel, DovCanvasObjectInfo* initial);

  // The header band (0, 0, width, banner height); the title is laid out in it.
  QRectF layoutRect() const override;
  QSizeF minimumSize() const override;
  // A collapsed bookmark grows to the lowest of its feature-type components
  // plus one component margin, and shrinks back to the header without any.
  void fitContent(qreal contentBottom) override;
  // MinimumOnly keeps the position (and, collapsed, takes the minimum size);
  // FitContentOption surrounds the contents on every side.
  QRectF preferredRect(PreferredRectOptions options = {}) const override;
  // The selection ring: the frame grown by the margins and `extra`, without
  // the content area (kept whole while collapsed to the header).
  QPainterPath outlinePath(const QMarginsF& extra) const override;
  QPainterPath outlinePath() const override;
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // The frame as a plain rectangle: its fill, its header band and a
  // one-pixel outline.
  void paintLowDetail(DovPlainSink& sink) override;
  bool hasPlainForm() const override { return true; }

  // The content area: inside the border and below the header, its lower
  // corners rounded; with the node margins taken off when asked.
  QPainterPath contentPath(bool withMargins) const;
  // Whether a press grabs the bookmark: never while the canvas is locked,
  // anywhere while collapsed, else only outside the content area.
  bool isFrameHit(const QGraphicsSceneMouseEvent* event) const;

  bool isCollapsed() const;
  // The box a collapsed bookmark is drawn as, whatever frame the document
  // keeps for it: as wide as its banner (at least the width its feature-type
  // columns need) and as high as its header band, or down to its lowest
  // feature-type component plus one component margin.
  QSizeF collapsedSize() const;
  // Where a connection that crosses into this collapsed bookmark ends: on
  // the left edge for one coming in, on the right edge for one going out,
  // at the height the hidden port has within the expanded frame, so the
  // connections keep their order. Scene coordinates.
  QPointF crossingEnd(const QPointF& hiddenPortScenePos, bool outgoing) const;
  void objectModified(int flags) override;
  QString colourText() const;
  QString headerColourText() const;
  QPointF selectionPoint() const;

public slots:
  // Collapsed, the item takes its box size before laying out: sizes given
  // from the document (its expanded frame) do not reach the drawing.
  void resize() override;

protected:
  QRectF calculateBoundingRect() const override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;

private:
  DovGUITheme* theme() const;
  int kind() const;
  qreal bannerHeight() const;
  // The object colour when enabled, the disabled border colour otherwise;
  // always opaque.
  QColor headerColour() const;
  QRectF contentsSceneRect(bool* any) const;
  // Stores the box size when it differs; whether it did.
  bool takeCollapsedSize();
  // Lets the connections crossing the edge find their ends again.
  void updateCrossingLinks();

  double m_componentMargin = 30;
  // The lowest feature-type component bottom the banner layout last gave.
  qreal m_contentBottom = 0;
  // The collapsed state the item was last drawn in.
  bool m_shownCollapsed = false;
};
