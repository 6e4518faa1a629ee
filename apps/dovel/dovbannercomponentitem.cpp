/*
 * Draws the head of a node's box and works out its size. isDrawnBanner chooses between two forms,
 * a theme picture and a rounded rectangle, and sizing and painting both follow that choice.
 * layoutRect gives the area that paint and paintLowDetail fill, while minimumSize gives the least
 * size, with room for ports. Both painting methods derive the drawn banner's fill by the same
 * steps and have to change together, or the two views of one node would differ in colour.
 */
#include "dovbannercomponentitem.h"

#include "dovcanvasobjectinfo.h"

#include "dovlowdetailpaint.h"
#include "dovplainsink.h"
#include "dovtoplevelnodecomponentmanager.h"

#include "dovgraphicsitemdelegate.h"
#include "dovgraphicstextitem.h"
#include "dovguitheme.h"
#include "dovtoplevelgraphicsitem.h"
#include "pickcontrastingtextcolor.h"

#include <vexuicore/colour.h>
#include <vexuicore/settingsmanager.h>

#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionGraphicsItem>

const QString DovBannerComponentItem::ManualDrawOval = QStringLiteral("ManualDrawOval");

namespace {

// Falls back to the shared theme when the item has no delegate or its delegate has no theme, so
// callers use the result without a null check.
DovGUITheme* themeOf(const DovGraphicsItem* item)
{
  DovGraphicsItemDelegate* d = item->delegate();
  DovGUITheme* theme = d ? d->theme() : nullptr;
  return theme ? theme : DovGUITheme::instance();
}

// The average colour of a theme picture, measured once per picture.
QColor averageColour(const QPixmap& pixmap)
{
  // The cache key of a pixmap changes with its content, so a stored colour stays right for its
  // key. The table has no lock and belongs on the GUI thread, as pixmaps do.
  static QHash<qint64, QColor> measured;
  const auto found = measured.constFind(pixmap.cacheKey());
  if (found != measured.constEnd())
    return *found;
  // Smooth scaling down to a single pixel does the averaging. With premultiplied alpha each pixel
  // counts by its opacity, so transparent corners do not pull the colour towards black.
  const QImage one = pixmap.toImage()
                         .convertToFormat(QImage::Format_ARGB32_Premultiplied)
                         .scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  const QColor colour = one.isNull() ? QColor(Qt::gray) : one.pixelColor(0, 0);
  measured.insert(pixmap.cacheKey(), colour);
  return colour;
}

} // namespace

DovBannerComponentItem::DovBannerComponentItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                                               DovCanvasObjectInfo* initial)
    : DovNodeComponentGraphicsItem(id, topLevel, initial)
{
  // Only the main banner of a node shown now: feature types and attributes
  // show their parts with their node's, and a hidden node makes none.
  if (buildsShelved() && topLevel && !topLevel->mainComponent() && initial && initial->isVisible())
    startShelved();
}

// False without a record as well; callers then take the picture path, where bannerPixmap returns a
// null pixmap and nothing is drawn.
bool DovBannerComponentItem::isDrawnBanner() const
{
  const DovObjProps* info = lookInfo();
  return info && info->imageName() == ManualDrawOval;
}

QPixmap DovBannerComponentItem::bannerPixmap() const
{
  const DovObjProps* info = lookInfo();
  if (!info)
    return QPixmap();
  int flags = 0;
  if (!info->property(DovObjProps::PropEnabled).toBool())
    flags |= DovObjProps::ImageDisabled;
  // Selection belongs to the whole node and is read from the top-level item, while hovering is
  // read from this item. The flags add up, so a disabled, selected and hovered banner asks for one
  // picture with all three.
  if (topLevelItem() && topLevelItem()->isSelected())
    flags |= DovObjProps::ImageSelected;
  if (isHovered())
    flags |= DovObjProps::ImageHovered;
  return themeOf(this)->themePixmap(info->imageName(), flags);
}

QRectF DovBannerComponentItem::layoutRect() const
{
  // A banner with no picture takes no room. The zero width also makes
  // DovBannerLayoutItemsMgr::arrange return before it creates any parts.
  if (!isDrawnBanner() && bannerPixmap().isNull())
    return QRectF(0, 0, 0, 0);
  const QSizeF size = componentSize();
  // Negative sizes are raised to zero: a component size of -5 by 20 gives a rectangle 0 wide and
  // 20 high.
  return QRectF(0, 0, qMax<qreal>(size.width(), 0), qMax<qreal>(size.height(), 0));
}

QRectF DovBannerComponentItem::calculateBoundingRect() const { return layoutRect(); }

QSizeF DovBannerComponentItem::minimumSize() const
{
  // A height of 0 means there is nothing to show and stays 0, whatever the ports need. Otherwise
  // the larger height wins: a picture minimum of 40 with a port room of 72 gives 72.
  QSizeF size = pictureMinimumSize();
  // Tall enough for every port on its busiest side (junctions need none).
  if (size.height() > 0)
    size.setHeight(qMax<qreal>(size.height(), DovTopLevelNodeComponentManager::portRoom(this)));
  return size;
}

QSizeF DovBannerComponentItem::pictureMinimumSize() const
{
  const DovObjProps* info = objectInfo();
  if (!info)
    return QSizeF(0, 0);
  DovGUITheme* theme = themeOf(this);
  // The drawn banner has no picture of its own to measure, so this theme picture lends its size.
  // It is asked for without state flags, which keeps the minimum the same when the node is hovered
  // or selected.
  if (isDrawnBanner())
    return QSizeF(theme->themePixmap(QStringLiteral("banner_xformfeat_t"), 0).size());
  const QPixmap pixmap = bannerPixmap();
  if (pixmap.isNull())
    return QSizeF(0, 0);
  if (info->property(DovObjProps::PropJunction).toBool())
    return QSizeF(pixmap.size());
  qreal width = theme->minimumWidth(info);
  const qreal height = theme->minimumHeight(info);
  const DovGraphicsItem* main = mainComponent();
  const DovObjProps* mainInfo = main ? main->objectInfo() : nullptr;
  // The bar's width is added when the main component's object names no decoration image: 120 with
  // a bar of 6 becomes 126. The main component is asked, not this item, so all banners of a node
  // agree.
  if (mainInfo && mainInfo->property(DovObjProps::PropDecorationImage).toString().isEmpty())
    width += theme->decorationBarWidth(mainInfo->objectType());
  return QSizeF(width, height);
}

QPainterPath DovBannerComponentItem::bannerPath() const
{
  QPainterPath path;
  if (isDrawnBanner()) {
    const DovObjProps* info = objectInfo();
    const qreal radius = themeOf(this)->borderRadius(info ? info->objectType() : 0);
    // Qt::AbsoluteSize takes the radius in item units and not as a percentage of the sides, so the
    // corners stay circular however far the box is stretched.
    path.addRoundedRect(layoutRect(), radius, radius, Qt::AbsoluteSize);
  } else {
    path.addRect(layoutRect());
  }
  return path;
}

void DovBannerComponentItem::objectModified(int flags)
{
  DovNodeComponentGraphicsItem::objectModified(flags);
  if (!(flags & DovObjProps::ModGeneral))
    return;
  // Takes the title only if it has been made already. One made later reads the same italic
  // property in createComponent, so nothing is lost by returning here.
  DovGraphicsTextItem* title = existingTitleItem();
  const DovObjProps* info = objectInfo();
  if (!title || !info)
    return;
  QFont font = title->font();
  // Only the style of the copied font changes, so the weight chosen when the title was created
  // survives.
  font.setStyle(info->property(DovObjProps::PropItalic).toBool() ? QFont::StyleItalic : QFont::StyleNormal);
  title->setFont(font);
}

void DovBannerComponentItem::paintLowDetail(DovPlainSink& sink)
{
  const DovObjProps* info = lookInfo();
  if (!info)
    return;
  if (!isDrawnBanner()) {
    const QPixmap pixmap = bannerPixmap();
    if (!pixmap.isNull())
      sink.fillRect(layoutRect(), averageColour(pixmap));
    return;
  }
  // The fill of the drawn banner, as paint chooses it.
  DovGUITheme* theme = themeOf(this);
  const int kind = info->objectType();
  QColor fill = theme->disabledFillColor(info);
  if (info->property(DovObjProps::PropEnabled).toBool()) {
    if (ui::core::SettingsManager::darkMode_)
      fill = DovGUITheme::toColor(info->property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
    // QColor::lighter takes a percentage: 100 changes nothing, 150 is half as bright again, less
    // than 100 darkens. The cast drops the fraction, so the theme's multipliers have to be on that
    // scale. Hovering comes on top: 110 and then 120 turn a brightness of 100 into 110 and then
    // 132.
    fill = fill.lighter(int(theme->componentColorMultiplier(kind)));
    if (isHovered())
      fill = fill.lighter(int(theme->hoverColorMultiplier(kind)));
  }
  sink.fillRect(layoutRect(), fill);
}

void DovBannerComponentItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  const DovObjProps* info = objectInfo();
  if (!info)
    return;
  // Comes before the test for a missing picture, so the parts are requested even when no banner is
  // drawn.
  requestBannerParts(painter);
  DovGUITheme* theme = themeOf(this);
  if (!isDrawnBanner()) {
    const QPixmap pixmap = bannerPixmap();
    if (pixmap.isNull())
      return;
    // Far zoomed out the picture is one colour: its average fills the box
    // (the clipping container rounds its corners).
    if (theme->isLowDetail(painter))
      painter->fillRect(layoutRect(), averageColour(pixmap));
    else
      painter->drawPixmap(layoutRect(), pixmap, QRectF(pixmap.rect()));
    return;
  }

  const int kind = info->objectType();
  QColor text = theme->penColor(info);
  const QColor own =
      DovGUITheme::toColor(info->property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
  QColor fill = theme->disabledFillColor(info);
  QColor outline = Qt::transparent;
  DovGraphicsTextItem* title = existingTitleItem();
  if (info->property(DovObjProps::PropEnabled).toBool()) {
    if (ui::core::SettingsManager::darkMode_)
      fill = own;
    // Contrast is judged on the fill before the multipliers are applied, so hovering does not
    // switch the title's colour.
    pickContrastingTextColor(text, fill);
    // The comparison keeps an unchanged title from being touched on each repaint.
    if (title && title->defaultTextColor() != text)
      title->setDefaultTextColor(text);
    fill = fill.lighter(int(theme->componentColorMultiplier(kind)));
    if (isHovered())
      fill = fill.lighter(int(theme->hoverColorMultiplier(kind)));
    outline = theme->bookmarkOutlineColour(own);
  } else {
    if (title && title->defaultTextColor() != text)
      title->setDefaultTextColor(text);
    // In dark mode a disabled banner keeps the transparent outline set above.
    if (!ui::core::SettingsManager::darkMode_)
      outline = theme->borderColourDisabled(kind);
  }
  QPen pen(QBrush(outline), theme->borderWidth(info), Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
  // Far zoomed out the rounded corners are under a pixel: a plain rectangle
  // looks the same and costs a fraction of the rounded path.
  const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
  // A radius of 8 at a scale of 0.1 is 0.8 pixels and gives the plain rectangle; at 0.2 it is 1.6
  // pixels and the rounded path is drawn.
  if (theme->borderRadius(kind) * scale < 1.0) {
    const QRectF rect = layoutRect();
    painter->fillRect(rect, fill);
    painter->setPen(pen);
    painter->drawRect(rect);
    return;
  }
  const QPainterPath path = bannerPath();
  painter->fillPath(path, QBrush(fill));
  painter->setPen(pen);
  painter->drawPath(path);
}
