#include "dovlowdetailpaint.h"

#include "dovapp.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"

#include <QGraphicsView>
#include <QStyleOptionGraphicsItem>

int DovLowDetailPaint::s_depth = 0;
int DovLowDetailPaint::s_paintDepth = 0;
int DovLowDetailPaint::s_connectionStyle = -1;

DovLowDetailPaint::DovLowDetailPaint(bool lowDetail) : m_open(lowDetail)
{
  if (m_open)
    ++s_depth;
  if (s_paintDepth++ == 0)
    s_connectionStyle = -1;
}

DovLowDetailPaint::~DovLowDetailPaint()
{
  if (m_open)
    --s_depth;
  if (--s_paintDepth == 0)
    s_connectionStyle = -1;
}

int DovLowDetailPaint::connectionStyle()
{
  if (s_paintDepth == 0)
    return DovApp::connectionStyle();
  if (s_connectionStyle < 0)
    s_connectionStyle = DovApp::connectionStyle();
  return s_connectionStyle;
}

bool DovLowDetailPaint::isLowDetailView(const QGraphicsView* view)
{
  if (!view)
    return false;
  // The painter of a view's paint event draws with the viewport transform.
  const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(view->viewportTransform());
  if (DovGUITheme::instance()->isLowDetailScale(scale))
    return true;
  // Thousands of objects in sight at a near scale (stacked at one place):
  // drawn whole, each paint would take seconds.
  const auto* scene = qobject_cast<const DovGraphicsScene*>(view->scene());
  return scene && view->viewport() &&
         scene->isCrowded(view->mapToScene(view->viewport()->rect()).boundingRect());
}
