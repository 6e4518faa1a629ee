#include "dovlowdetailpaint.h"

#include "dovguitheme.h"

#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>

int DovLowDetailPaint::s_depth = 0;

DovLowDetailPaint::DovLowDetailPaint(bool lowDetail) : m_open(lowDetail)
{
  if (m_open)
    ++s_depth;
}

DovLowDetailPaint::~DovLowDetailPaint()
{
  if (m_open)
    --s_depth;
}

bool DovLowDetailPaint::isLowDetailView(const QGraphicsView* view)
{
  if (!view)
    return false;
  // The painter of a view's paint event draws with the viewport transform.
  const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(view->viewportTransform());
  return DovGUITheme::instance()->isLowDetailScale(scale);
}
