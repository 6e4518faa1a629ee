#include "dovlinkfeaturecountitem.h"

#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"

#include <QPainter>

DovLinkFeatureCountItem::DovLinkFeatureCountItem(DovLinkComponentGraphicsItem* owner)
    : DovFeatureCountItem(owner)
{}

DovLinkFeatureCountItem::~DovLinkFeatureCountItem() = default;

QRectF DovLinkFeatureCountItem::labelRect() const
{
  QRectF box = labelBox();
  if (DovGraphicsItem* link = owner())
    box.moveCenter(link->anchorPoint(-1));
  return box;
}

void DovLinkFeatureCountItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  DovGraphicsItem* link = owner();
  DovGUITheme* guiTheme = theme();
  const QRectF box = labelRect();
  const QString text = label();
  if (!link || !guiTheme || text.isEmpty())
    return;
  DovObjProps* info = link->objectInfo();
  const int mode = countMode();
  painter->save();
  QColor textColour = guiTheme->featureCountPenColor(mode);
  if (info && !info->property(DovObjProps::PropEnabled).toBool())
    textColour = guiTheme->penColor(info);
  painter->setFont(guiTheme->objectFont(0));
  const bool selected = link->isSelected();
  if (isLabelHovered() || link->isHovered())
    drawBackground(painter, box, guiTheme->featureCountFillColor(mode, true, selected));
  else if (selected)
    drawBackground(painter, box, guiTheme->featureCountFillColor(mode, false, true));
  else if (info && info->hasProperty(DovObjProps::PropHiddenLink) &&
           info->property(DovObjProps::PropHiddenLink).toBool())
    drawBackground(painter, box, guiTheme->featureCountFillColor(mode, false, false));
  drawText(painter, box, text, textColour);
  painter->restore();
}
