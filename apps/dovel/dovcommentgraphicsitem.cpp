#include "dovcommentgraphicsitem.h"

#include "commentattachdetachoperation.h"
#include "dovbubbleitem.h"
#include "dovcanvas.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicstextitem.h"
#include "dovguitheme.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlowdetailpaint.h"
#include "dovplainsink.h"
#include "dovscenetile.h"
#include "dovtoplevelgraphicsitem.h"

#include <dovdoc.h>
#include <dovobject.h>

#include <QEvent>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPainterPathStroker>
#include <QTextDocument>

namespace {

// The box around the text: 25 on the left and right, 15 above and below.
constexpr qreal kTextLeft = 25;
constexpr qreal kTextTop = 15;

// Kinds an annotation can be dropped on besides connections and bookmarks:
// custom-transformer input and output nodes, feature types, transformers.
constexpr int kAttachableNodes =
    DovObjProps::Bookmark | DovObjProps::SubDocIONode | DovObjProps::RecordNode | DovObjProps::Transformer;

int intProperty(const DovObjProps* info, int key, int absent)
{
  if (!info || !info->hasProperty(key))
    return absent;
  return info->property(key).toInt();
}

} // namespace

DovCommentGraphicsItem::DovCommentGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                                               DovCanvasObjectInfo* initial)
    : DovNodeComponentGraphicsItem(id, topLevel, initial)
{
  setFlag(QGraphicsItem::ItemHasNoContents);
  m_callout = new DovBubbleItem(this);
  m_text = new DovGraphicsTextItem(this, true, false);
  m_text->setPos(kTextLeft, kTextTop);
  connect(m_text, &DovGraphicsTextItem::boundsChanged, this, &DovCommentGraphicsItem::resize);
}

DovCommentGraphicsItem::~DovCommentGraphicsItem()
{
  s_filtering.remove(this);
  if (m_attachTarget)
    setAttachTargetHighlighted(false);
}

QRectF DovCommentGraphicsItem::calculateBoundingRect() const
{
  const QRectF text = m_text ? m_text->mapRectToParent(m_text->boundingRect()) : QRectF();
  return QRectF(0, 0, text.width() + 2 * kTextLeft, text.height() + 2 * kTextTop);
}

void DovCommentGraphicsItem::resize()
{
  if (m_resizing || !m_text || !m_callout)
    return;
  m_resizing = true;
  const DovObjProps* info = objectInfo();
  const int policy = intProperty(info, DovObjProps::PropSizePolicy, 0);
  const QSizeF stored = componentSize();
  if (policy == DovObjProps::SizeWordWrap) {
    // A note the document keeps no size for wraps nowhere: its box is its
    // text's, not the box first drawn for it (empty when just inserted).
    const QSizeF own = info ? info->size() : QSizeF(-1, -1);
    const bool unset = own.width() < 0 || own.height() < 0;
    const qreal width = unset ? -1 : qMax<qreal>(stored.width() - 2 * kTextLeft, -1);
    const qreal height = unset ? -1 : qMax<qreal>(stored.height() - 2 * kTextTop, -1);
    if (width == -1 && height == -1)
      m_text->setTextBoxSize(QSizeF(-1, -1));
    else
      m_text->setTextBoxSize(m_text->mapRectFromParent(QRectF(0, 0, width, height)).size());
  } else if (policy == DovObjProps::SizeToText) {
    m_text->setTextBoxSize(QSizeF(-1, -1));
  }

  // The box follows the text also while the canvas is locked, when the
  // node component's relayout does nothing.
  invalidateBoundingRect();
  const int before = m_callout->exitEdge();
  DovNodeComponentGraphicsItem::resize();
  m_callout->updateLine();
  int edge = m_callout->exitEdge();
  if (edge == DovBubbleItem::NoEdge)
    edge = before;

  DovTopLevelGraphicsItem* top = topLevelItem();
  DovGraphicsItem* anchor = m_callout->anchorItem();
  DovTopLevelGraphicsItem* anchorTop = anchor ? anchor->topLevelItem() : nullptr;
  if (top && anchorTop) {
    // An annotation that grows toward its object backs away and keeps the
    // layout gap.
    DovGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : DovGUITheme::instance();
    const QRectF own = sceneBoundingRect();
    const QRectF other = anchorTop->sceneBoundingRect();
    if (edge == DovBubbleItem::RightEdge && policy != DovObjProps::SizeWordWrap && stored.width() != -1) {
      const qreal overlap = own.right() - (other.left() - theme->layoutHorizontalSpace());
      if (overlap > 0)
        top->moveBy(-overlap, 0);
    } else if (edge == DovBubbleItem::BottomEdge && stored.height() != -1) {
      const qreal overlap = own.bottom() - (other.top() - theme->layoutVerticalSpace());
      if (overlap > 0)
        top->moveBy(0, -overlap);
    }
  }
  if (top)
    top->resize();
  m_resizing = false;
}

QRectF DovCommentGraphicsItem::preferredRect(PreferredRectOptions) const
{
  const QGraphicsItem* top = contentTopItem(this);
  return QRectF(top ? top->pos() : pos(), boundingRect().size());
}

void DovCommentGraphicsItem::objectModified(int flags)
{
  DovNodeComponentGraphicsItem::objectModified(flags);
  // The fill may have changed: the text stays readable over it.
  if (m_text)
    m_text->updateTextColour();
  if (flags & (DovObjProps::ModGeneral | DovObjProps::ModResized))
    resize();
}

bool DovCommentGraphicsItem::activate()
{
  if (DovGraphicsItemDelegate* d = delegate())
    d->removePopupToolBar(topLevelItem());
  return DovNodeComponentGraphicsItem::activate();
}

QPainterPath DovCommentGraphicsItem::outlinePath() const
{
  return m_callout ? m_callout->shape() : QPainterPath();
}

QPainterPath DovCommentGraphicsItem::outlinePath(const QMarginsF&) const
{
  QPainterPathStroker stroker;
  stroker.setWidth(20);
  stroker.setJoinStyle(Qt::RoundJoin);
  return stroker.createStroke(outlinePath());
}

void DovCommentGraphicsItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void DovCommentGraphicsItem::paintLowDetail(DovPlainSink& sink)
{
  if (!m_callout)
    return;
  // The note's box and its callout as a line: the bubble's bounding
  // rectangle also spans the callout's reach to the object.
  const QRectF box = mapRectFromItem(m_callout, m_callout->bodyPath().boundingRect());
  sink.fillRect(box, DovGUITheme::toColor(colour()));
  const QPen pen(DovGUITheme::toColor(colour()).darker(130), 0);
  sink.strokeRect(box, pen);
  const QLineF tail = m_callout->line();
  if (!tail.isNull())
    sink.line(QLineF(mapFromItem(m_callout, tail.p1()), mapFromItem(m_callout, tail.p2())), pen);
}

ui::core::Colour<int> DovCommentGraphicsItem::colour() const
{
  return m_callout ? m_callout->colourRecord() : ui::core::Colour<int>();
}

QString DovCommentGraphicsItem::anchorIdText() const
{
  return m_callout ? m_callout->anchorIdText() : QString();
}

QString DovCommentGraphicsItem::colourText() const { return colourToString(colour(), true); }

QString DovCommentGraphicsItem::htmlText() const { return m_text ? m_text->toHtml() : QString(); }

QString DovCommentGraphicsItem::plainText() const { return m_text ? m_text->toPlainText() : QString(); }

QVariant DovCommentGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  // Double clicks and moves on the text count as the annotation's own.
  if (change == QGraphicsItem::ItemSceneHasChanged && scene() && m_text) {
    m_text->installSceneEventFilter(this);
    s_filtering.insert(this);
  }
  return DovNodeComponentGraphicsItem::itemChange(change, value);
}

void DovCommentGraphicsItem::releaseSceneFilters(const QGraphicsScene* scene)
{
  if (!scene)
    return;
  for (auto it = s_filtering.begin(); it != s_filtering.end();) {
    DovCommentGraphicsItem* item = *it;
    if (item->scene() != scene) {
      ++it;
      continue;
    }
    if (item->m_text)
      item->m_text->removeSceneEventFilter(item);
    it = s_filtering.erase(it);
  }
}

bool DovCommentGraphicsItem::sceneEventFilter(QGraphicsItem* watched, QEvent* event)
{
  if (watched != m_text || m_text->isEditing() || !isEditable())
    return false;
  // Only mouse events are mouse events: cast after the type is known.
  if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
    mouseDoubleClickEvent(static_cast<QGraphicsSceneMouseEvent*>(event));
  } else if (event->type() == QEvent::GraphicsSceneMouseMove) {
    mouseMoveEvent(static_cast<QGraphicsSceneMouseEvent*>(event));
  } else {
    return false;
  }
  event->accept();
  return true;
}

void DovCommentGraphicsItem::setTopLevelSelected(bool selected)
{
  DovNodeComponentGraphicsItem::setTopLevelSelected(selected);
  // Escape clears the selection: a drag under way then attaches nothing,
  // and its drop mark goes.
  if (!selected)
    clearAttachTarget();
  if (!selected && m_text && m_text->isEditing())
    m_text->finishEditing();
}

void DovCommentGraphicsItem::setAttachTargetHighlighted(bool on)
{
  DovTopLevelGraphicsItem* target = m_attachTarget;
  const DovObjProps* info = target ? target->objectInfo() : nullptr;
  if (!info)
    return;
  if (info->objectType() & (DovObjProps::FeatureLink | DovObjProps::AttributeLink)) {
    if (auto* line = dynamic_cast<DovComponentGraphicsItem*>(target->mainComponent()))
      on ? line->pushHighlight(DovObjProps::NormalHover) : line->popHighlight();
    return;
  }
  on ? target->pushHighlight(DovObjProps::NormalHover) : target->popHighlight();
}

void DovCommentGraphicsItem::clearAttachTarget()
{
  if (m_attachTarget)
    setAttachTargetHighlighted(false);
  m_attachTarget = nullptr;
}

void DovCommentGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  // The top-level item moves the annotation; this only finds where it would
  // be dropped. An attached annotation is not attached again, and only a
  // note dragged on its own, selected and with the button held, looks for
  // a target (Escape deselects it).
  QGraphicsScene* s = scene();
  const DovTopLevelGraphicsItem* dragged = topLevelItem();
  if (!s || m_callout->anchorItem() || s->selectedItems().size() >= 2 || !dragged || !dragged->isSelected() ||
      !(event->buttons() & Qt::LeftButton)) {
    clearAttachTarget();
    return;
  }
  const QPointF at = event->scenePos();
  const QList<QGraphicsItem*> items =
      s->items(at, Qt::IntersectsItemShape, Qt::DescendingOrder, QTransform());
  DovTopLevelGraphicsItem* found = nullptr;
  for (QGraphicsItem* item : items) {
    auto* component = dynamic_cast<DovComponentGraphicsItem*>(item);
    const DovObjProps* info = component ? component->objectInfo() : nullptr;
    if (!component || (info && info->objectType() == DovObjProps::AttributeLink))
      continue;
    DovTopLevelGraphicsItem* top = component->topLevelItem();
    const DovObjProps* topInfo = top ? top->objectInfo() : nullptr;
    const int kind = topInfo ? topInfo->objectType() : 0;
    bool accepted = false;
    if (kind == DovObjProps::FeatureLink) {
      accepted = !topInfo->property(DovObjProps::PropHiddenLink).toBool();
    } else if (kind == DovObjProps::Bookmark) {
      // An expanded bookmark takes annotations on its header band only.
      DovGraphicsItem* main = top->mainComponent();
      accepted = topInfo->property(DovObjProps::PropCollapsed).toBool() ||
                 (main && main->layoutRect().contains(main->mapFromScene(at)));
    } else {
      accepted = kind != 0 && !(kind & ~kAttachableNodes);
    }
    if (!accepted)
      continue;
    if (top == m_attachTarget)
      return;
    if (!found)
      found = top;
  }
  clearAttachTarget();
  if (found) {
    m_attachTarget = found;
    setAttachTargetHighlighted(true);
  }
}

void DovCommentGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent*)
{
  // The drop mark goes with the drag, whatever comes of it; it goes first,
  // as the attachment below may rebuild the items.
  const QPointer<DovTopLevelGraphicsItem> target = m_attachTarget;
  clearAttachTarget();
  DovTopLevelGraphicsItem* top = topLevelItem();
  DovGraphicsItemDelegate* d = delegate();
  if (!target || !top || !d)
    return;
  // Back where the drag began (the document still holds that position),
  // and the drag's move is dropped from the gesture's edits.
  top->setPos(top->objectPosition());
  d->reportObjectUpdate(top, DovObjProps::ModMoved, QVariant());
  DovCanvas* canvas = d->canvas();
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  if (doc)
    (new CommentAttachDetachOperation(doc, objectId(), target->objectId(), true))
        ->execute(tr("Attach Annotation"), false);
}
