#include "dovlinkfeaturecountitem.h"

#include "dovlinkcomponentgraphicsitem.h"

DovLinkFeatureCountItem::DovLinkFeatureCountItem(DovLinkComponentGraphicsItem* link)
    : DovFeatureCountItem(link, link), m_link(link)
{}

DovLinkFeatureCountItem::~DovLinkFeatureCountItem() = default;

QRectF DovLinkFeatureCountItem::labelRect() const
{
  if (!m_link)
    return QRectF();
  const QSizeF size = textBoxSize();
  const QPointF centre = m_link->anchorPoint(-1);
  return QRectF(centre.x() - size.width() / 2, centre.y() - size.height() / 2, size.width(), size.height());
}
