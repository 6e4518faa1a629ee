/*
 * Draws a coloured strip as tall as the container's components, with a theme picture as its child
 * item. Colour, widths and picture names are looked up through the container's main component at
 * each use, so the bar itself stores only the container and the picture. The constructor fixes the
 * picture's scale, updateInfo swaps its content, and positionImage has to run to place it.
 */
#include "dovdecorationbaritem.h"

#include "dovcomponentcontaineritem.h"
#include "dovcomponentgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovthemeimageitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QPainter>

namespace {

QString textProperty(const DovObjProps* info, int key)
{
  return info ? info->property(key).toString() : QString();
}

} // namespace

DovDecorationBarItem::DovDecorationBarItem(DovComponentContainerItem* container, QGraphicsItem* parent)
    : QGraphicsItem(parent), m_container(container)
{
  // The bar paints beneath its parent item, so whatever the parent draws over the same area stays
  // visible.
  setFlag(ItemStacksBehindParent);
  const DovObjProps* info = mainInfo();
  m_image = new DovThemeImageItem(textProperty(info, DovObjProps::PropDecorationImage), theme(), this);
  m_image->setImageName(textProperty(info, DovObjProps::PropStateImage));
  // The scale is set once: later picture changes keep it. A picture without
  // width (none available yet) keeps its natural size.
  const QRectF rect = m_image->boundingRect();
  // Scaling about the centre keeps the picture's middle fixed, which lets positionImage work with
  // the unscaled rectangle.
  m_image->setTransformOriginPoint(rect.width() / 2, rect.height() / 2);
  // The factor brings the picture to the theme's width: a picture 32 wide with an image width of
  // 16 gets the scale 0.5.
  if (rect.width() > 0)
    m_image->setScale(imageWidth() / rect.width());
}

const DovObjProps* DovDecorationBarItem::mainInfo() const
{
  DovComponentGraphicsItem* main = m_container ? m_container->mainComponent() : nullptr;
  return main ? main->objectInfo() : nullptr;
}

DovGUITheme* DovDecorationBarItem::theme() const
{
  DovTopLevelGraphicsItem* top = m_container ? m_container->topLevelItem() : nullptr;
  DovGraphicsItemDelegate* delegate = top ? top->delegate() : nullptr;
  // The theme of the scene item's delegate wins; the shared instance serves when the container,
  // top level item, delegate or its theme is absent.
  return delegate && delegate->theme() ? delegate->theme() : DovGUITheme::instance();
}

int DovDecorationBarItem::mainKind() const
{
  const DovObjProps* info = mainInfo();
  return info ? info->objectType() : 0;
}

double DovDecorationBarItem::barWidth() const
{
  DovGUITheme* t = theme();
  return t ? t->decorationBarWidth(mainKind()) : 0;
}

double DovDecorationBarItem::imageWidth() const
{
  DovGUITheme* t = theme();
  return t ? t->decorationImageWidth(mainKind()) : 0;
}

QRectF DovDecorationBarItem::boundingRect() const
{
  const double width = barWidth();
  if (width <= 0 || !m_container)
    return QRectF(0, 0, 0, 0);
  return QRectF(0, 0, width, m_container->componentsRect().height());
}

void DovDecorationBarItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  DovGUITheme* t = theme();
  const DovObjProps* info = mainInfo();
  if (!t || !info)
    return;
  const QColor colour = t->decorationColour(info);
  // A theme can turn the bar off with a transparent colour; the picture stays.
  if (colour.alpha() <= 0)
    return;
  painter->save();
  painter->setPen(Qt::NoPen);
  painter->setBrush(colour);
  painter->drawRect(boundingRect());
  painter->restore();
}

void DovDecorationBarItem::positionImage()
{
  if (!m_image)
    return;
  const QPointF centre = boundingRect().center();
  const QRectF picture = m_image->boundingRect();
  // For a 20 by 100 bar and a 32 by 32 picture starting at 0,0, the position is (10 - 16, 50 - 16)
  // = (-6, 34). The picture's centre then lies on the bar's centre at (10, 50), whatever its
  // scale.
  m_image->setPos(centre - QPointF(picture.width() / 2, picture.height() / 2) - picture.topLeft());
}

void DovDecorationBarItem::updateInfo(int modifications)
{
  if (!m_image)
    return;
  const DovObjProps* info = mainInfo();
  // The decoration bit is tested first because its branch also refreshes the picture name, so a
  // change with both bits set needs no second pass.
  if (modifications & DovObjProps::ModDecoration) {
    m_image->setThemeImage(textProperty(info, DovObjProps::PropDecorationImage));
    m_image->setImageName(textProperty(info, DovObjProps::PropStateImage));
  } else if (modifications & DovObjProps::ModGeneral) {
    m_image->setImageName(textProperty(info, DovObjProps::PropStateImage));
  } else {
    return;
  }
  update();
}

void DovDecorationBarItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
  DovComponentGraphicsItem* main = m_container ? m_container->mainComponent() : nullptr;
  if (main && scene())
    scene()->sendEvent(main, event);
}
