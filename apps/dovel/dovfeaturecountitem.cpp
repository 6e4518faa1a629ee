#include "dovfeaturecountitem.h"

#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"

#include <QFontMetricsF>
#include <QPainter>

DovFeatureCountItem::DovFeatureCountItem(DovGraphicsItem* owner, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_owner(owner)
{
  setAcceptHoverEvents(true);
  // The owner handles clicks on the label (it knows which object it counts).
  setAcceptedMouseButtons(Qt::NoButton);
}

DovFeatureCountItem::~DovFeatureCountItem() = default;

QString DovFeatureCountItem::label() const
{
  DovObjProps* info = m_owner ? m_owner->objectInfo() : nullptr;
  return info ? info->property(DovObjProps::PropCountText).toString() : QString();
}

int DovFeatureCountItem::countMode() const
{
  DovObjProps* info = m_owner ? m_owner->objectInfo() : nullptr;
  return info ? info->property(DovObjProps::PropCountMode).toInt() : DovObjProps::CountNormal;
}

void DovFeatureCountItem::prepareForUpdate()
{
  setVisible(!label().isEmpty());
  prepareGeometryChange();
}

QSizeF DovFeatureCountItem::textBoxSize() const
{
  const QString text = label();
  if (text.isEmpty())
    return QSizeF(0, 0);
  DovGUITheme* theme =
      m_owner && m_owner->delegate() ? m_owner->delegate()->theme() : DovGUITheme::instance();
  const QFontMetricsF metrics(theme ? theme->objectFont(0) : QFont());
  // Half a line of padding around the text keeps the box readable at any
  // font size.
  const double pad = metrics.height() / 2;
  return QSizeF(metrics.horizontalAdvance(text) + 2 * pad, metrics.height() + pad / 2);
}

QRectF DovFeatureCountItem::boundingRect() const { return labelRect(); }

void DovFeatureCountItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  const QString text = label();
  const QRectF box = labelRect();
  if (text.isEmpty() || box.isEmpty())
    return;
  DovGUITheme* theme =
      m_owner && m_owner->delegate() ? m_owner->delegate()->theme() : DovGUITheme::instance();
  if (!theme)
    return;
  const int mode = countMode();
  const bool selected = m_owner && m_owner->isSelected();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(theme->featureCountFillColor(mode, m_hovered, selected));
  const double radius = box.height() / 2;
  painter->drawRoundedRect(box, radius, radius);
  painter->setFont(theme->objectFont(0));
  painter->setPen(theme->featureCountPenColor(mode));
  painter->drawText(box, Qt::AlignCenter, text);
  painter->restore();
}

void DovFeatureCountItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
  m_hovered = true;
  update();
  QGraphicsObject::hoverEnterEvent(event);
}

void DovFeatureCountItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
  m_hovered = false;
  update();
  QGraphicsObject::hoverLeaveEvent(event);
}
