#pragma once
// The feature-count label of one connection, centred on the connection's
// middle; it has a background only while it or its connection is hovered,
// the connection is selected or hidden. Labels of connections that meet at
// a node (fan-out, fan-in, parallel connections) stand apart: each one below
// those of lower connection id that it would cover.

#include "dovfeaturecountitem.h"

#include <QHash>

class DovLinkComponentGraphicsItem;

class DovLinkFeatureCountItem : public DovFeatureCountItem
{
  Q_OBJECT
public:
  explicit DovLinkFeatureCountItem(DovLinkComponentGraphicsItem* owner);
  ~DovLinkFeatureCountItem() override;

  QRectF labelRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
  // The box centred on the connection's middle, in scene coordinates.
  QRectF middleBoxInScene() const;
  // The shown labels of the other connections of this one's two nodes.
  QList<const DovLinkFeatureCountItem*> neighbourLabels() const;
  // Where the label stands in scene coordinates, given where those of lower
  // connection id stand (kept in `placed` for the one computation).
  QRectF placedBox(QHash<const DovLinkFeatureCountItem*, QRectF>& placed, int depth) const;
};
