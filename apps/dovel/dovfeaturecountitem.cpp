#include "dovfeaturecountitem.h"

#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovscenetile.h"

#include <vexuicore/settingsmanager.h>

#include <QFontMetrics>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

DovFeatureCountItem::DovFeatureCountItem(DovGraphicsItem* owner) : QGraphicsObject(owner), m_owner(owner)
{
  setObjectName(QStringLiteral("featurecount_%1").arg(owner ? qulonglong(owner->objectId()) : 0ull));
  setZValue(10.5);
  setAcceptHoverEvents(true);
  setToolTip(tr("Double-click to inspect features"));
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

QString DovFeatureCountItem::state() const
{
  switch (countMode()) {
  case DovObjProps::CountNormal:
    return QStringLiteral("normal");
  case DovObjProps::CountRejectedPort:
    return QStringLiteral("rejected");
  case DovObjProps::CountUnused:
    return QStringLiteral("unavailable");
  case DovObjProps::CountEarlierRun:
    return QStringLiteral("old");
  default:
    return QString();
  }
}

void DovFeatureCountItem::prepareForUpdate()
{
  setVisible(!label().isEmpty());
  prepareGeometryChange();
  DovSceneTile::noteChildChange(this);
}

DovGUITheme* DovFeatureCountItem::theme() const
{
  DovGUITheme* theme = m_owner && m_owner->delegate() ? m_owner->delegate()->theme() : nullptr;
  return theme ? theme : DovGUITheme::instance();
}

QRectF DovFeatureCountItem::labelBox() const
{
  // The box is asked for at every paint and scene lookup; the font metrics
  // are only consulted when the text changed.
  const QString text = label();
  if (!m_box.isNull() && text == m_boxText)
    return m_box;
  m_boxText = text;
  DovGUITheme* guiTheme = theme();
  const QFontMetrics metrics(guiTheme ? guiTheme->objectFont(0) : QFont());
  const QRect textRect = metrics.boundingRect(text);
  const int height = textRect.height() + 10;
  const int width = qMax(height, (height + 1) / 2 + textRect.width() + 2);
  m_box = QRectF(textRect.topLeft(), QSizeF(width, height));
  return m_box;
}

QRectF DovFeatureCountItem::boundingRect() const { return labelRect(); }

void DovFeatureCountItem::drawText(QPainter* painter, const QRectF& box, const QString& text,
                                   const QColor& colour) const
{
  QPen pen = painter->pen();
  pen.setWidthF(pen.widthF() / 2);
  pen.setColor(colour);
  painter->setPen(pen);
  painter->drawText(box, Qt::AlignCenter, text);
}

void DovFeatureCountItem::drawBackground(QPainter* painter, const QRectF& box, const QColor& fill) const
{
  painter->fillRect(box, fill);
  painter->setBrush(QBrush(fill, Qt::SolidPattern));
  painter->drawRect(box);
}

void DovFeatureCountItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
  // Without caching only rejected features are kept for inspection.
  if (countMode() == DovObjProps::CountRejectedPort ||
      ui::core::SettingsManager::instance()->getRunWithFeatureCaching())
    setToolTip(tr("Double click to inspect features"));
  else
    setToolTip(QString());
  m_hovered = true;
  QGraphicsObject::hoverEnterEvent(event);
  update();
}

void DovFeatureCountItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
  m_hovered = false;
  QGraphicsObject::hoverLeaveEvent(event);
  update();
}

void DovFeatureCountItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
  if (m_owner && m_owner->delegate())
    m_owner->delegate()->visualizeCaches(m_owner->objectId());
  event->accept();
}
