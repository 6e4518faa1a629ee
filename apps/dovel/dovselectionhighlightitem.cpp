#include "dovselectionhighlightitem.h"

#include "dovguitheme.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <QMarginsF>

DovSelectionHighlightItem::DovSelectionHighlightItem(DovGraphicsItem* parent) : DovHighlightItem(parent)
{
  setZValue(-100);
  if (DovGUITheme* t = theme()) {
    QColor fill = t->selectionColor(DovObjProps::NormalSelect);
    if (!fill.isValid())
      fill = t->highlightColor();
    setFillColorRaw(fill);
  }
  setWidth(InitialWidth);
}

namespace {

QPainterPath outlineOf(DovTopLevelGraphicsItem* top, double margin)
{
  if (!top)
    return QPainterPath();
  auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(top->mainComponent());
  if (!node)
    return top->shape();
  return top->mapFromItem(node, node->outlinePath(QMarginsF(margin, margin, margin, margin)));
}

} // namespace

QPainterPath DovSelectionHighlightItem::shape() const
{
  // With a comparison frame the fill grows by the outline buffer, so the
  // frame stands clear of the node.
  const double margin = outlineColor() ? outlineBuffer() : 0.0;
  return outlineOf(dynamic_cast<DovTopLevelGraphicsItem*>(parentItem()), margin);
}

QRectF DovSelectionHighlightItem::initialBounds(DovTopLevelGraphicsItem* node)
{
  const QRectF bounds = outlineOf(node, 0).boundingRect();
  if (bounds.width() > 0 && bounds.height() > 0)
    return bounds.adjusted(-InitialWidth, -InitialWidth, InitialWidth, InitialWidth);
  return bounds;
}
