#include "dovgraphicsitem.h"

#include "dovgraphicsitemdelegate.h"
#include "dovscenetile.h"
#include "dovtoplevelgraphicsitem.h"
#include "graphicsitemcontainer.h"

#include <vexuicore/text.h>

#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>

namespace {

struct KindNames
{
  const char* typeName;
  const char* userName;
  const char* userNameWithTo;
};

// Exact kind values; every other value is a plain "Object".
KindNames kindNames(int kind)
{
  switch (kind) {
  case DovObjProps::Bookmark:
    return {"Bookmark", QT_TRANSLATE_NOOP("QObject", "Bookmark"),
            QT_TRANSLATE_NOOP("QObject", "to Bookmark")};
  case DovObjProps::SummaryAnnotation:
    return {"SummaryAnnotation", QT_TRANSLATE_NOOP("QObject", "Summary Annotation"),
            QT_TRANSLATE_NOOP("QObject", "to Summary Annotation")};
  case DovObjProps::Annotation:
    return {"Annotation", QT_TRANSLATE_NOOP("QObject", "Annotation"),
            QT_TRANSLATE_NOOP("QObject", "to Annotation")};
  case DovObjProps::SubDocIONode:
    return {"SubDocumentIONode", QT_TRANSLATE_NOOP("QObject", "Transformer Input/Output"),
            QT_TRANSLATE_NOOP("QObject", "to Transformer Input/Output")};
  case DovObjProps::RecordNode:
    return {"RecordNode", QT_TRANSLATE_NOOP("QObject", "Feature Type"),
            QT_TRANSLATE_NOOP("QObject", "to Feature Type")};
  case DovObjProps::Transformer:
    return {"Transformer", QT_TRANSLATE_NOOP("QObject", "Transformer"),
            QT_TRANSLATE_NOOP("QObject", "to Transformer")};
  case DovObjProps::FeatureLink:
    return {"FeatureLink", QT_TRANSLATE_NOOP("QObject", "Connection"),
            QT_TRANSLATE_NOOP("QObject", "to Connection")};
  case DovObjProps::FeatureLink | DovObjProps::AttributeLink:
    return {"Object", QT_TRANSLATE_NOOP("QObject", "Connection"),
            QT_TRANSLATE_NOOP("QObject", "to Connection")};
  case DovObjProps::AttributeLink:
    return {"AttributeLink", QT_TRANSLATE_NOOP("QObject", "Attribute Connection"),
            QT_TRANSLATE_NOOP("QObject", "to Attribute Connection")};
  case DovObjProps::FeaturePort:
  case DovObjProps::AttributePort:
    return {"Port", QT_TRANSLATE_NOOP("QObject", "Object"), QT_TRANSLATE_NOOP("QObject", "to Object")};
  case DovObjProps::Attribute:
  case DovObjProps::ServiceAttribute:
  case DovObjProps::AliasAttribute:
  case DovObjProps::AttributeMask:
    return {"Attribute", QT_TRANSLATE_NOOP("QObject", "Object"), QT_TRANSLATE_NOOP("QObject", "to Object")};
  case DovObjProps::FeatureType:
  case DovObjProps::FeatureTypeMask:
    return {"FeatureType", QT_TRANSLATE_NOOP("QObject", "Object"), QT_TRANSLATE_NOOP("QObject", "to Object")};
  case DovObjProps::Breakpoint:
    return {"Breakpoint", QT_TRANSLATE_NOOP("QObject", "Object"), QT_TRANSLATE_NOOP("QObject", "to Object")};
  default:
    return {"Object", QT_TRANSLATE_NOOP("QObject", "Object"), QT_TRANSLATE_NOOP("QObject", "to Object")};
  }
}

} // namespace

DovGraphicsItem::DovGraphicsItem(DovGraphicsItemDelegate* delegate, QGraphicsItem* parent)
    : QGraphicsObject(parent), m_delegate(delegate)
{}

DovGraphicsItem::~DovGraphicsItem() = default;

void DovGraphicsItem::announceInfo(DovObjProps* info)
{
  emit infoChanged(info);
  forwardInfo(info);
}

void DovGraphicsItem::objectModified(int flags)
{
  if (flags & (DovObjProps::ModMoved | DovObjProps::ModResized | DovObjProps::ModChildren))
    invalidateBoundingRect();
  if (!(flags & DovObjProps::ModGeneral))
    return;

  // Neither the record's tool tip nor its name is copied onto the item: Qt
  // would keep them in an extra record of every item. The scene's help
  // event reads the tool tip when the pointer rests on the item
  // (recordToolTip), and the name is answered when asked (itemName). A name
  // given to the item itself gives way to the record's texts.
  if (!QObject::objectName().isEmpty())
    setObjectName(QString());
}

QString DovGraphicsItem::itemName() const
{
  if (const QString own = QObject::objectName(); !own.isEmpty())
    return own;
  const DovObjProps* info = objectInfo();
  if (!info)
    return QString();
  QString name = info->title();
  if (name.isEmpty())
    name = info->name();
  if (name.isEmpty())
    name = objectIdString();

  // Annotations, record nodes and bookmarks name their top-level item too
  // (its record is its main component's), so automation finds the object by
  // its caption at either level.
  const int kind = info->objectType();
  if (kind & DovObjProps::AnnotationMask) {
    // The caption only names the item: converting a long text whole builds a
    // text document of all of it (gigabytes for a text of tens of MB).
    constexpr int kCaptionHtmlLength = 16384;
    return ui::core::plainTextFromHtml(name.left(kCaptionHtmlLength));
  }
  if (kind & (DovObjProps::RecordNode | DovObjProps::Bookmark))
    return info->displayText();
  if (kind & DovObjProps::FeatureTypeMask) {
    const int portType = info->property(DovObjProps::PropPortType).toInt();
    if (portType == DovObjProps::InputPort)
      name.prepend(QStringLiteral("_input_"));
    else if (portType == DovObjProps::OutputPort)
      name.prepend(QStringLiteral("_output_"));
  }
  return name;
}

QString DovGraphicsItem::recordToolTip() const
{
  const QString own = toolTip();
  if (!own.isEmpty())
    return own;
  const DovObjProps* info = objectInfo();
  return info ? info->toolTip() : QString();
}

QPointF DovGraphicsItem::objectPosition() const
{
  const DovObjProps* info = objectInfo();
  if (!info)
    return QPointF(0, 0);
  return m_delegate ? m_delegate->documentToScene(info->position()) : info->position();
}

QRectF DovGraphicsItem::boundingRect() const
{
  if (m_boundingRect.width() > 0 && m_boundingRect.height() > 0)
    return m_boundingRect;
  m_boundingRect = calculateBoundingRect();
  return m_boundingRect;
}

QString DovGraphicsItem::objectIdString() const { return QString::number(objectId()); }

QString DovGraphicsItem::typeName() const
{
  const DovObjProps* info = objectInfo();
  return info ? typeNameOf(info->objectType()) : QString();
}

QString DovGraphicsItem::userTypeName() const
{
  const DovObjProps* info = objectInfo();
  return info ? userTypeNameOf(info->objectType()) : QString();
}

QString DovGraphicsItem::typeNameWithTo() const
{
  const DovObjProps* info = objectInfo();
  return info ? typeNameWithToOf(info->objectType()) : QString();
}

QString DovGraphicsItem::typeNameOf(int kind) { return QString::fromLatin1(kindNames(kind).typeName); }

QString DovGraphicsItem::userTypeNameOf(int kind)
{
  return QCoreApplication::translate("QObject", kindNames(kind).userName);
}

QString DovGraphicsItem::typeNameWithToOf(int kind)
{
  return QCoreApplication::translate("QObject", kindNames(kind).userNameWithTo);
}

DovTopLevelGraphicsItem* DovGraphicsItem::topLevelItemFor(DovGraphicsItemDelegate* delegate, DovObjectID id)
{
  if (!delegate)
    return nullptr;
  DovGraphicsItem* item = delegate->itemForObject(id);
  return item ? item->topLevelItem() : nullptr;
}

QPointF DovGraphicsItem::mapToDocument(const QPointF& localPoint) const
{
  const QPointF scenePoint = mapToScene(localPoint);
  return m_delegate ? m_delegate->sceneToDocument(scenePoint) : scenePoint;
}

QPointF DovGraphicsItem::mapFromDocument(const QPointF& documentPoint) const
{
  return mapFromScene(m_delegate ? m_delegate->documentToScene(documentPoint) : documentPoint);
}

void DovGraphicsItem::resize() { invalidateBoundingRect(); }

void DovGraphicsItem::invalidateBoundingRect()
{
  prepareGeometryChange();
  m_boundingRect = QRectF();
  GraphicsItemContainer::noteLayoutChange(this);
}

QVariant DovGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  // A top-level item's own moves leave every container's bounds (in their
  // own coordinates) as they are. Containers measure their children's own
  // rectangles: what a component holds (a stem, a label) changes none.
  if (contentParentItem(this)) {
    // A component's place, visibility, selection or opacity shows in its
    // object's plain form.
    if (change != ItemParentChange && change != ItemSceneChange)
      if (DovTopLevelGraphicsItem* top = topLevelItem(); top && top != this)
        top->notePlainChange();
    switch (change) {
    case ItemVisibleHasChanged:
    case ItemPositionHasChanged:
    case ItemTransformHasChanged:
    case ItemParentHasChanged:
      GraphicsItemContainer::noteLayoutChange(this);
      break;
    default:
      break;
    }
  }
  // The scene tile that holds the item measures its children again.
  switch (change) {
  case ItemVisibleHasChanged:
  case ItemPositionHasChanged:
  case ItemTransformHasChanged:
  case ItemChildAddedChange:
  case ItemChildRemovedChange:
    DovSceneTile::noteChildChange(this);
    break;
  default:
    break;
  }
  return QGraphicsObject::itemChange(change, value);
}

void DovGraphicsItem::applyShiftRule(QGraphicsSceneMouseEvent* event) const
{
  if ((flags() & ItemIsSelectable) && (event->modifiers() & Qt::ShiftModifier))
    event->setModifiers(event->modifiers() | Qt::ControlModifier);
}

void DovGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  applyShiftRule(event);
  QGraphicsObject::mousePressEvent(event);
}

void DovGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  applyShiftRule(event);
  QGraphicsObject::mouseReleaseEvent(event);
}
