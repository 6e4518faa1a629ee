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
  setWidth(10);
}

QPainterPath DovSelectionHighlightItem::shape() const
{
  auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(parentItem());
  if (!top)
    return QPainterPath();
  auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(top->mainComponent());
  if (!node)
    return top->shape();
  // With a comparison frame the fill grows by the outline buffer, so the
  // frame stands clear of the node.
  const double margin = outlineColor() ? outlineBuffer() : 0.0;
  return top->mapFromItem(node, node->outlinePath(QMarginsF(margin, margin, margin, margin)));
}
