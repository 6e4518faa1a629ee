#include "dovabstractcanvasbutton.h"

#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovguitheme.h"
#include "dovscenetile.h"
#include "dovthemeimageitem.h"
#include "pickcontrastingtextcolor.h"

#include <vexuicore/colour.h>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainterPath>

DovAbstractCanvasButton::DovAbstractCanvasButton(DovGraphicsItem* parent, const QString& themeImage)
    : QGraphicsObject(parent), m_delegate(parent ? parent->delegate() : nullptr)
{
  DovGUITheme* theme = m_delegate ? m_delegate->theme() : nullptr;
  if (!theme)
    theme = DovGUITheme::instance();
  // One item per button instead of two: a canvas holds tens of thousands.
  m_image = new DovThemeImageItem(themeImage, theme, nullptr);
  m_image->setHost(this);
  setAcceptHoverEvents(true);
  if (parent && !DovGraphicsItem::makesForwardedPart(parent))
    connect(parent, &DovGraphicsItem::infoChanged, this, &DovAbstractCanvasButton::updateInfo);
}

DovAbstractCanvasButton::~DovAbstractCanvasButton() { delete m_image; }

QGraphicsItem* DovAbstractCanvasButton::topLevelItem() const
{
  return contentTopItem(const_cast<DovAbstractCanvasButton*>(this));
}

QRectF DovAbstractCanvasButton::boundingRect() const { return m_image ? m_image->boundingRect() : QRectF(); }

QPainterPath DovAbstractCanvasButton::shape() const { return m_image ? m_image->shape() : QPainterPath(); }

void DovAbstractCanvasButton::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                                    QWidget* widget)
{
  if (m_image)
    m_image->paint(painter, option, widget);
}

void DovAbstractCanvasButton::setImageName(const QString& name)
{
  if (!m_image)
    return;
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_image->setImageName(name);
}

QString DovAbstractCanvasButton::imageState() const { return m_image ? m_image->imageName() : QString(); }

QString DovAbstractCanvasButton::colourWord(DovObjProps* info, DovGraphicsItemDelegate* delegate)
{
  if (!info || info->objectType() != DovObjProps::Bookmark)
    return QStringLiteral("normal");
  DovGUITheme* theme = delegate && delegate->theme() ? delegate->theme() : DovGUITheme::instance();
  QColor own = DovGUITheme::toColor(info->property(DovObjProps::PropColour).value<ui::core::Colour<int>>());
  QColor pen = theme->penColor(info);
  return pickContrastingTextColor(pen, own) ? QStringLiteral("normal_alternate") : QStringLiteral("normal");
}

void DovAbstractCanvasButton::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
  QGraphicsObject::hoverEnterEvent(event);
  event->accept();
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_image->setImageFlag(DovObjProps::ImageHovered, true);
}

void DovAbstractCanvasButton::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
  QGraphicsObject::hoverLeaveEvent(event);
  event->accept();
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_image->setImageFlag(DovObjProps::ImageHovered, false);
}

void DovAbstractCanvasButton::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  // Other buttons stay ignored and reach the items beneath (context menus).
  QGraphicsObject::mousePressEvent(event);
  if (event->button() != Qt::LeftButton)
    return;
  event->accept();
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_image->setImageFlag(DovObjProps::ImagePressed, true);
  if (m_selectOnPress) {
    QGraphicsScene* canvasScene = scene();
    if (canvasScene)
      clearSceneSelection(canvasScene);
    if (QGraphicsItem* top = topLevelItem())
      top->setSelected(true);
  }
}

void DovAbstractCanvasButton::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  QGraphicsObject::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton)
    return;
  event->accept();
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
  m_image->setImageFlag(DovObjProps::ImagePressed, false);
  // Released away from the button: no click. Released where it was
  // pressed: a click, whatever size the picture has now.
  if (!boundingRect().contains(event->pos()) && event->pos() != event->buttonDownPos(Qt::LeftButton))
    return;
  if (m_suppressRepeatClicks) {
    const bool repeated =
        m_sinceClick.isValid() && m_sinceClick.elapsed() < QApplication::doubleClickInterval();
    m_sinceClick.start();
    if (repeated)
      return;
  }
  emit clicked(!m_isOn);
}
