#include "dovtoplevelgraphicsitem.h"

#include "dovplainpainter.h"
#include "dovplainrecord.h"
#include "graphicsitemcontainer.h"

#include "dovbookmarkgraphicsitem.h"
#include "dovcanvas.h"
#include "dovcomponentcontaineritem.h"
#include "dovcomponentgraphicsitem.h"
#include "dovdecorationbaritem.h"
#include "dovdiffcanvas.h"
#include "dovdragtargetitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovgraphicstoolbarproxy.h"
#include "dovguitheme.h"
#include "dovhighlightitem.h"
#include "dovitemplacement.h"
#include "dovlinkcomponentgraphicsitem.h"
#include "dovlowdetailpaint.h"
#include "dovmovearrows.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovportcanvasitem.h"
#include "dovresizeitem.h"
#include "dovscenetile.h"
#include "dovselectionhighlightitem.h"
#include "dovsnapguide.h"
#include "dovtoplevelcomponentmanager.h"
#include "dovtoplevelnodecomponentmanager.h"

#include <QGraphicsLineItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QMetaObject>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QToolBar>
#include <QtMath>
#include <utility>

namespace {

// The z value of an item brought to the front by hover, selection or the
// scene controller.
constexpr qreal RaisedZValue = 1e32;

// A connection stands this far below its stacking order, so that the nodes
// of the same order (by default every object has order 0) are drawn over
// the connections that pass under them.
constexpr qreal ConnectionBelowNodes = 0.5;

// Grows each time any top-level item enters a scene.
int s_creationCounter = 0;

// The extent a new selection outline would cover, per node, kept until the
// node's geometry changes: every port and every connection end measures it
// to find its attach point, which made measuring the node's outline path a
// large share of putting a large workspace on the canvas.
struct OutlineExtent
{
  QRectF bounds;
  GraphicsItemContainer::Stamp stamp;
};
QHash<const DovTopLevelGraphicsItem*, OutlineExtent>& outlineExtents()
{
  static QHash<const DovTopLevelGraphicsItem*, OutlineExtent> extents;
  return extents;
}

bool isNodeKindValue(int kind) { return kind != 0 && (kind & ~DovObjProps::NodeMask) == 0; }

int intProperty(const DovObjProps* info, int key)
{
  if (!info)
    return 0;
  const QVariant value = info->property(key);
  if (value.typeId() == QMetaType::Int)
    return value.toInt();
  bool ok = false;
  const int converted = value.toInt(&ok);
  return ok ? converted : 0;
}

// A tool bar is shown only when it has something to offer.
void showToolBarProxy(QGraphicsProxyWidget* proxy)
{
  if (!proxy)
    return;
  bool visible = false;
  if (auto* toolbar = dynamic_cast<DovGraphicsToolbarProxy*>(proxy)) {
    visible = toolbar->hasVisibleActions();
  } else if (QWidget* widget = proxy->widget()) {
    const QList<QAction*> actions = widget->actions();
    visible = std::any_of(actions.begin(), actions.end(),
                          [](QAction* action) { return action->isVisible() && !action->isSeparator(); });
  }
  proxy->setVisible(visible);
}

// Delivers a mouse event to another item with its position in that item's
// coordinates, and restores the event for the caller.
void sendMouseEventTo(QGraphicsScene* scene, QGraphicsItem* item, QGraphicsSceneMouseEvent* event)
{
  if (!scene || !item)
    return;
  const QPointF pos = event->pos();
  const QPointF lastPos = event->lastPos();
  event->setPos(item->mapFromScene(event->scenePos()));
  event->setLastPos(item->mapFromScene(event->lastScenePos()));
  scene->sendEvent(item, event);
  event->setPos(pos);
  event->setLastPos(lastPos);
}

} // namespace

struct DovTopLevelGraphicsItem::Gesture
{
  QList<DovSnapGuide*> snapGuides;
  QList<QGraphicsLineItem*> guideLines;
  DovMoveArrows* moveArrows = nullptr;
  DovDragTargetItem* dragTarget = nullptr; // a child item: goes with the node
  QGraphicsItem* highlightItem = nullptr;
  DovResizeItem* resizeItem = nullptr;
  QPointF pressPosition;
  int constrainedAxis = 0;
  bool axisLocked = false;
  bool inDoubleClick = false;
};

DovTopLevelGraphicsItem::DovTopLevelGraphicsItem(DovGraphicsItemDelegate* delegate, DovObjectID id)
    : DovGraphicsItem(delegate, nullptr)
{
  m_container = new DovComponentContainerItem(this);
  // Qt's paint walk visits every top-level item of the scene: one without
  // contents costs it no bounds, no mapping and no record of its painted
  // area. Far zoomed out the views draw the plain form (paintPlain).
  setFlag(ItemHasNoContents);
  setAcceptHoverEvents(true);
  m_container->addMainComponent(id);

  // A main component whose object is gone gives kind 0: no flags, no
  // auxiliary items.
  const DovObjProps* info = objectInfo();
  const int kind = info ? info->objectType() : 0;
  if (isNodeKindValue(kind)) {
    setFlag(ItemIsSelectable);
    setFlag(ItemIsMovable);
    setFlag(ItemSendsGeometryChanges);
    m_hasSnapGuides = true;
  }
}

DovTopLevelGraphicsItem::Gesture& DovTopLevelGraphicsItem::gesture() const
{
  if (!m_gesture)
    m_gesture = std::make_unique<Gesture>();
  return *m_gesture;
}

QGraphicsItem* DovTopLevelGraphicsItem::existingHighlightItem() const
{
  return m_gesture ? m_gesture->highlightItem : nullptr;
}

DovResizeItem* DovTopLevelGraphicsItem::existingResizeItem() const
{
  return m_gesture ? m_gesture->resizeItem : nullptr;
}

const QList<DovSnapGuide*>& DovTopLevelGraphicsItem::snapGuides() const
{
  // Four guides a node for every node of a large canvas, most never asked
  // for: made on first need, from the bounds of then.
  static const QList<DovSnapGuide*> none;
  if (!m_hasSnapGuides)
    return m_gesture ? m_gesture->snapGuides : none;
  QList<DovSnapGuide*>& guides = gesture().snapGuides;
  if (guides.isEmpty()) {
    auto* self = const_cast<DovTopLevelGraphicsItem*>(this);
    for (int edge :
         {DovSnapGuide::TopEdge, DovSnapGuide::BottomEdge, DovSnapGuide::LeftEdge, DovSnapGuide::RightEdge})
      guides.append(new DovSnapGuide(edge, self));
  }
  return guides;
}

const QList<QGraphicsLineItem*>& DovTopLevelGraphicsItem::guideLines() const
{
  static const QList<QGraphicsLineItem*> none;
  return m_gesture ? m_gesture->guideLines : none;
}

DovMoveArrows* DovTopLevelGraphicsItem::moveArrows() const
{
  return m_gesture ? m_gesture->moveArrows : nullptr;
}

bool DovTopLevelGraphicsItem::hasResizeHandles() const
{
  if (existingResizeItem())
    return true;
  const DovObjProps* info = objectInfo();
  return info && isNodeKindValue(info->objectType()) &&
         intProperty(info, DovObjProps::PropSizePolicy) != DovObjProps::SizeFixed;
}

DovResizeItem* DovTopLevelGraphicsItem::resizeItem()
{
  if (!existingResizeItem() && hasResizeHandles()) {
    auto* item = new DovResizeItem(this, intProperty(objectInfo(), DovObjProps::PropSizePolicy));
    gesture().resizeItem = item;
    item->updateGeometry();
  }
  return existingResizeItem();
}

DovDragTargetItem* DovTopLevelGraphicsItem::dragTarget()
{
  if (!m_gesture || !m_gesture->dragTarget) {
    const int objectKind = kind();
    if (objectKind != 0 && (objectKind & ~DovObjProps::NetworkNodeMask) == 0)
      gesture().dragTarget = new DovDragTargetItem(this);
  }
  return m_gesture ? m_gesture->dragTarget : nullptr;
}

DovTopLevelGraphicsItem::~DovTopLevelGraphicsItem()
{
  if (m_arrangementHolds > 0)
    for (ArrangementHold* hold = ArrangementHold::s_last; hold; hold = hold->m_previous)
      if (hold->m_item == this)
        hold->m_item = nullptr;
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene()))
    canvasScene->removeTopLevelItem(this);
  clearGuideLines();
  deleteMoveArrows();
  m_hasSnapGuides = false;
  if (m_gesture) {
    qDeleteAll(m_gesture->snapGuides);
    m_gesture->snapGuides.clear();
  }
  // The children go while this item is still whole, so components that ask
  // their top-level item during their destruction get sound answers.
  if (m_gesture) {
    delete std::exchange(m_gesture->highlightItem, nullptr);
    delete m_gesture->dragTarget;
    m_gesture->dragTarget = nullptr;
    delete std::exchange(m_gesture->resizeItem, nullptr);
  }
  delete m_container;
  m_container = nullptr;
  outlineExtents().remove(this);
  GraphicsItemContainer::forgetTree(this);
}

DovObjectID DovTopLevelGraphicsItem::objectId() const
{
  DovGraphicsItem* main = mainComponent();
  return main ? main->objectId() : 0;
}

DovObjProps* DovTopLevelGraphicsItem::objectInfo() const
{
  DovGraphicsItem* main = mainComponent();
  return main ? main->objectInfo() : nullptr;
}

QPointF DovTopLevelGraphicsItem::objectPosition() const
{
  DovGraphicsItem* main = mainComponent();
  return main ? main->objectPosition() : QPointF(0, 0);
}

QRectF DovTopLevelGraphicsItem::textRect() const
{
  DovGraphicsItem* main = mainComponent();
  return main ? main->textRect() : QRectF();
}

bool DovTopLevelGraphicsItem::startEditing(bool viaMainComponent, bool selectAll,
                                           DovSuperDocOperation* operation)
{
  DovGraphicsItem* main = mainComponent();
  return main && main->startEditing(viaMainComponent, selectAll, operation);
}

bool DovTopLevelGraphicsItem::activate()
{
  DovGraphicsItem* main = mainComponent();
  return main && main->activate();
}

QGraphicsItem* DovTopLevelGraphicsItem::parentItem() const { return contentParentItem(this); }

DovSceneTile* DovTopLevelGraphicsItem::sceneTile() const
{
  QGraphicsItem* parent = QGraphicsItem::parentItem();
  return parent && parent->type() == DovSceneTile::Type ? static_cast<DovSceneTile*>(parent) : nullptr;
}

DovTopLevelGraphicsItem* DovTopLevelGraphicsItem::topLevelItem() const
{
  return const_cast<DovTopLevelGraphicsItem*>(this);
}

DovGraphicsItem* DovTopLevelGraphicsItem::mainComponent() const
{
  return m_container ? m_container->mainComponent() : nullptr;
}

QList<DovComponentGraphicsItem*> DovTopLevelGraphicsItem::components() const
{
  return m_container ? m_container->components() : QList<DovComponentGraphicsItem*>();
}

int DovTopLevelGraphicsItem::kind() const
{
  const DovObjProps* info = objectInfo();
  return info ? info->objectType() : 0;
}

bool DovTopLevelGraphicsItem::isNodeKind() const { return isNodeKindValue(kind()); }

QRectF DovTopLevelGraphicsItem::calculateBoundingRect() const
{
  return m_container ? m_container->mapRectToParent(m_container->contentBounds()) : QRectF();
}

QRectF DovTopLevelGraphicsItem::layoutRect() const
{
  // The node components are held by the container's sub-containers, so they
  // are mapped from wherever they hang.
  QRectF result;
  for (DovComponentGraphicsItem* component : components()) {
    auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(component);
    if (!node || !node->isVisible())
      continue;
    result |= mapRectFromItem(node, node->layoutRect());
  }
  return result;
}

QPointF DovTopLevelGraphicsItem::anchorPoint(qreal) const { return boundingRect().topLeft(); }

QPainterPath DovTopLevelGraphicsItem::shape() const
{
  return m_container ? m_container->mapToParent(m_container->outlineShape()) : QPainterPath();
}

void DovTopLevelGraphicsItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void DovTopLevelGraphicsItem::paintPlain(QPainter* painter, const QTransform& sceneToDevice) const
{
  // Far zoomed out Qt does not visit the components (the container reports
  // an area out of sight for the paint): the plain form of each visible
  // component is drawn here, and a highlighted node gets an outline at
  // least two pixels wide whatever the zoom.
  if (!m_container || !m_container->isPaintedPlain())
    return;
  paintPlainForm(painter, sceneToDevice);
}

void DovTopLevelGraphicsItem::paintPlainForm(QPainter* painter, const QTransform& sceneToDevice) const
{
  DovPlainPainter sink(painter, sceneToDevice);
  plainForm(sink);
}

void DovTopLevelGraphicsItem::plainForm(DovPlainSink& sink) const
{
  if (!m_container)
    return;
  // Qt keeps each item's scene transform; mapping between two items would
  // walk to their common ancestor for every component.
  for (DovComponentGraphicsItem* component : m_container->plainComponents()) {
    if (!component->isVisible())
      continue;
    sink.place(component->sceneTransform());
    component->paintLowDetail(sink);
  }
  // A node under three pixels high is its fill alone: a border would
  // cover it and costs four strokes.
  if (sink.beginBorder(boundingRect().height())) {
    sink.place(m_container->sceneTransform());
    m_container->paintPlainBorder(sink);
    sink.endBorder();
  }
  const std::optional<int> highlight = topHighlight();
  DovGUITheme* theme = highlight ? (delegate() ? delegate()->theme() : nullptr) : nullptr;
  if (!highlight || !theme || !isNodeKind())
    return;
  sink.place(sceneTransform());
  QColor colour = theme->selectionColor(*highlight);
  colour.setAlpha(255);
  QPen pen(colour, 2);
  pen.setCosmetic(true);
  sink.strokeRect(calculateBoundingRect(), pen);
}

void DovTopLevelGraphicsItem::recordPlainForm(DovPlainRecord& record) const
{
  if (!isVisible())
    return;
  // Grown by a unit: a straight connection can have no height.
  record.beginItem(sceneTransform().mapRect(boundingRect()).adjusted(-1, -1, 1, 1), effectiveOpacity());
  plainForm(record);
}

void DovTopLevelGraphicsItem::notePlainChange()
{
  if (DovSceneTile* tile = sceneTile())
    tile->notePlainChange();
  // Also kept while in a tile: the item may come back to top level.
  if (m_plainRecord)
    m_plainRecord->markStale();
}

const DovPlainRecord& DovTopLevelGraphicsItem::plainRecord(quint64 generation, int style) const
{
  if (!m_plainRecord)
    m_plainRecord = std::make_unique<DovPlainRecord>();
  if (!m_plainRecord->isCurrent(generation, style)) {
    m_plainRecord->clear();
    recordPlainForm(*m_plainRecord);
    m_plainRecord->markMade(generation, style);
    DovPlainRecord::countMade();
  }
  return *m_plainRecord;
}

void DovTopLevelGraphicsItem::objectModified(int flags)
{
  notePlainChange();
  // First shown after being built hidden: built again whole now, as a node
  // shown from the start was (ports, titles, layout of its drawn size). Its
  // drawn size fills a size the document left unset, as at any first show;
  // the expansion that showed it takes that back on undo.
  if (m_completeOnShow && (flags & (DovObjProps::ModVisibility | DovObjProps::ModChildren)))
    if (const DovObjProps* info = objectInfo(); info && info->isVisible()) {
      m_completeOnShow = false;
      objectModified(flags | DovObjProps::ModBuildAll);
      return;
    }
  if (DovGraphicsItem* main = mainComponent())
    main->objectModified(flags);
  DovGraphicsItem::objectModified(flags);
  if (m_container) {
    const QGraphicsItem* barBefore = m_container->decorationBar();
    m_container->updateDecorationBar(flags);
    // A bar that came or went changes the node's width and its layout.
    if (m_container->decorationBar() != barBefore)
      resize();
  }

  if (DovResizeItem* handles = existingResizeItem();
      (flags & DovObjProps::ModResized) && handles && objectInfo())
    handles->setMode(intProperty(objectInfo(), DovObjProps::PropSizePolicy));

  if (flags & DovObjProps::ModStructure) {
    const bool wanted = kind() > DovObjProps::Bookmark ? isSelected() : false;
    if (m_raiseEnabled)
      applyRaised(wanted);
  }

  if (flags & DovObjProps::ModMoved)
    setPos(objectPosition());

  // Objects inside a collapsed bookmark are hidden without any change of
  // their own: the model reports their visibility alone.
  if ((flags & DovObjProps::ModVisibility) && !(flags & DovObjProps::ModChildren))
    if (const DovObjProps* info = objectInfo())
      setVisible(info->isVisible());

  if (flags & DovObjProps::ModChildren) {
    if (const DovObjProps* info = objectInfo()) {
      setVisible(info->isVisible());
      if (!info->isVisible())
        m_completeOnShow = true;
    }
    // An object that has gone lists no ids; keeping the components then
    // keeps the main component in place instead of emptying the container.
    const QList<DovObjectID> ids =
        delegate() ? delegate()->objectAndChildIDs(objectId()) : QList<DovObjectID>();
    if (m_container && !ids.isEmpty())
      m_container->layoutComponents(ids);
  }

  if (const DovObjProps* info = objectInfo();
      info && info->isVisible() && (flags & (DovObjProps::ModResized | DovObjProps::ModChildren))) {
    if (m_container)
      m_container->resizeTo(info->size());
    resize();
  }

  if ((flags & DovObjProps::ModChildren) && scene())
    growSceneRect();

  if ((flags & DovObjProps::ModToolBar) && scene() && delegate()) {
    const DovObjProps* info = objectInfo();
    QVariant rebuild = info ? info->property(DovObjProps::PropRebuildToolbar) : QVariant();
    if (rebuild.metaType() == QMetaType::fromType<QVariant>())
      rebuild = rebuild.value<QVariant>();
    if (rebuild.toBool()) {
      delegate()->removePopupToolBar(this);
      const QList<QGraphicsItem*> selected = scene()->selectedItems();
      if (isSelected() && selected.size() == 1 && selected.first() == this)
        showPopupToolbar();
    }
  }
}

DovTopLevelComponentManager* DovTopLevelGraphicsItem::chosenComponentManager()
{
  if (!m_componentManager && delegate()) {
    if (const DovObjectID id = objectId())
      m_componentManager = DovTopLevelComponentManager::forObjectType(delegate()->objectType(id));
  }
  return m_componentManager;
}

DovTopLevelGraphicsItem::ArrangementHold::ArrangementHold(DovTopLevelGraphicsItem* item) : m_item(item)
{
  if (!m_item)
    return;
  ++m_item->m_arrangementHolds;
  m_previous = std::exchange(s_last, this);
  if (m_previous)
    m_previous->m_next = this;
}

DovTopLevelGraphicsItem::ArrangementHold::~ArrangementHold()
{
  if (m_previous)
    m_previous->m_next = m_next;
  if (m_next)
    m_next->m_previous = m_previous;
  else if (s_last == this)
    s_last = m_previous;
  if (m_item && --m_item->m_arrangementHolds == 0)
    m_item->releaseArrangement();
}

void DovTopLevelGraphicsItem::releaseArrangement()
{
  auto* main = qobject_cast<DovNodeComponentGraphicsItem*>(mainComponent());
  if (std::exchange(m_arrangementPending, false)) {
    resize();
    // As after the main component's own relayout.
    if (main)
      main->ownerMoved();
  }
  if (std::exchange(m_mainReportHeld, false) && main)
    main->reportGeometry();
}

void DovTopLevelGraphicsItem::resize()
{
  if (m_arrangementHolds > 0) {
    if (DovTopLevelComponentManager* manager = chosenComponentManager())
      manager->showComponents(this);
    m_arrangementPending = true;
    return;
  }
  if (DovTopLevelComponentManager* manager = chosenComponentManager())
    manager->arrangeComponents(this);
  DovGraphicsItem::resize();
  if (m_gesture)
    for (DovSnapGuide* guide : std::as_const(m_gesture->snapGuides))
      guide->update();
  if (DovResizeItem* handles = existingResizeItem())
    handles->updateGeometry();
  if (m_container)
    m_container->positionDecorationBar();
}

void DovTopLevelGraphicsItem::applyRaised(bool raised)
{
  const DovObjProps* info = objectInfo();
  qreal z = info ? info->zValue() : 0.0;
  if (info && (info->objectType() & (DovObjProps::FeatureLink | DovObjProps::AttributeLink)))
    z -= ConnectionBelowNodes;
  setZValue(raised ? RaisedZValue : z);
  if (auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(mainComponent()))
    link->updatePortStems();
}

void DovTopLevelGraphicsItem::forgetFormerObject()
{
  m_hovered = false;
  m_highlightStack = DovHighlightStack();
  showHighlightStack();
  setToolTip(QString());
  unsetCursor();
  setZValue(0);
  m_plainRecord.reset();
  ++m_layoutChanges;
  outlineExtents().remove(this);
  GraphicsItemContainer::forgetTree(this);
  m_creationSerial = s_creationCounter++;
}

void DovTopLevelGraphicsItem::setRaised(bool raised)
{
  if (m_raiseEnabled)
    applyRaised(raised);
}

void DovTopLevelGraphicsItem::setMovable(bool movable)
{
  m_movable = movable;
  if (DovResizeItem* handles = existingResizeItem(); !movable && handles)
    handles->hide();
  setFlag(ItemIsMovable, m_movable);
  for (DovComponentGraphicsItem* component : components())
    component->setEditable(movable);
}

bool DovTopLevelGraphicsItem::isEditing() const
{
  for (DovComponentGraphicsItem* component : components()) {
    auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(component);
    if (node && node->isEditingTitle())
      return true;
  }
  return false;
}

void DovTopLevelGraphicsItem::finishEditing()
{
  for (DovComponentGraphicsItem* component : components()) {
    auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(component);
    if (node && node->isEditingTitle())
      node->finishEditingTitle();
  }
}

void DovTopLevelGraphicsItem::translateBy(const QPointF& delta)
{
  if (isNodeKind())
    setPos(pos() + delta);
  else if (auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(mainComponent()))
    link->moveVertices(delta);
}

void DovTopLevelGraphicsItem::moveTo(const QPointF& position) { setPos(position); }

void DovTopLevelGraphicsItem::showPopupToolbar()
{
  if (delegate())
    showToolBarProxy(delegate()->createPopupToolBar(this));
}

void DovTopLevelGraphicsItem::hidePopupToolbar()
{
  if (delegate())
    delegate()->hidePopupToolBar(this);
}

void DovTopLevelGraphicsItem::growSceneRect()
{
  QGraphicsScene* itemScene = scene();
  if (!itemScene)
    return;
  QMarginsF margins;
  if (delegate() && delegate()->canvas())
    margins = DovCanvas::sceneMargins();
  const QRectF grown = sceneBoundingRect().marginsAdded(margins);
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(itemScene)) {
    canvasScene->growSceneRectTo(grown);
    return;
  }
  const QRectF current = itemScene->sceneRect();
  const QRectF united = current | grown;
  if (united != current)
    itemScene->setSceneRect(united);
}

QVariant DovTopLevelGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  // A change of the item itself (its place, visibility, selection, opacity,
  // stacking, parent or children) may change its plain form; one in a tile
  // it leaves is noted by the tile.
  if (change != ItemParentChange && change != ItemSceneChange)
    notePlainChange();
  switch (change) {
  case ItemPositionChange:
    // A tile bounds the repaints of its children by its last measure, which
    // may not yet hold a node drawn before it was placed: where the node
    // stood is painted again here, or its picture stays behind.
    if (QGraphicsScene* s = scene(); s && isVisible() && value.toPointF() != pos()) {
      const QRectF left = mapRectToScene(boundingRect() | childrenBoundingRect());
      if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(s))
        canvasScene->repaintLeftArea(left);
      else
        s->update(left);
    }
    break;
  case ItemSelectedHasChanged: {
    const bool selected = value.toBool();
    if (kind() > DovObjProps::Bookmark && m_raiseEnabled)
      applyRaised(selected);
    rebuildSelectionHighlight(selected);
    if (selected)
      ensureResizeItem();
    if (!selected)
      finishEditing();
    for (DovComponentGraphicsItem* component : components())
      component->setTopLevelSelected(selected);
    if (DovGraphicsItemDelegate* d = delegate()) {
      d->updateConnectedLinks(this);
      d->raiseRelatedItems(this, selected);
      // While the button is down the view reports the selection when the
      // gesture ends.
      if (!d->isMousePressed())
        onSelectionChanged();
    }
    break;
  }
  case ItemPositionHasChanged: {
    const QPointF position = value.toPointF();
    if (DovGraphicsItemDelegate* d = delegate()) {
      if (DovGraphicsItem* main = mainComponent())
        d->reportObjectUpdate(main, DovObjProps::ModMoved, QVariant(d->sceneToDocument(position)));
    }
    if (scene())
      growSceneRect();
    if (delegate()) {
      if (auto* toolbar = dynamic_cast<DovGraphicsToolbarProxy*>(delegate()->popupToolBarFor(this)))
        toolbar->updatePosition();
    }
    emit positionChanged();
    // The components hear of the move from here (they ask Qt for no
    // scene-position changes); the ports' connections follow once, after
    // every port has moved.
    {
      DovPortCanvasItem::AttachmentHold hold;
      for (DovComponentGraphicsItem* component : components()) {
        if (auto* port = qobject_cast<DovPortCanvasItem*>(component))
          port->ownerMoved();
        else if (auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(component))
          node->ownerMoved();
      }
    }
    break;
  }
  case ItemSceneChange:
    if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene()))
      canvasScene->removeTopLevelItem(this);
    break;
  case ItemZValueHasChanged:
    if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene())) {
      canvasScene->noteStackingChanged();
      // Stacked among the items of its new z value, also those of other
      // tiles. A hidden item (one a delete keeps for its undo, which was
      // lowered as it lost the selection) stays where it is: it draws
      // nothing, and moving it costs as much as the delete's other work.
      if (m_placedInTiles && isVisible())
        canvasScene->placeItem(this);
    }
    break;
  case ItemParentHasChanged:
    m_stackingSerial = DovGraphicsScene::nextStackingSerial();
    if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene())) {
      canvasScene->noteParentChanged(this);
      canvasScene->noteStackingChanged();
    }
    break;
  case ItemSceneHasChanged:
    if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene()))
      canvasScene->addTopLevelItem(this);
    if (scene()) {
      m_stackingSerial = DovGraphicsScene::nextStackingSerial();
      m_creationSerial = s_creationCounter++;
      growSceneRect();
      if (auto* link = dynamic_cast<DovLinkComponentGraphicsItem*>(mainComponent()))
        link->updatePortStems();
    }
    break;
  default:
    break;
  }
  return DovGraphicsItem::itemChange(change, value);
}

void DovTopLevelGraphicsItem::onSelectionChanged()
{
  DovGraphicsItemDelegate* d = delegate();
  if (!d)
    return;
  const bool selected = isSelected();
  const QList<QGraphicsItem*> selectedItems = scene() ? scene()->selectedItems() : QList<QGraphicsItem*>();
  auto* only =
      selectedItems.size() == 1 ? dynamic_cast<DovTopLevelGraphicsItem*>(selectedItems.first()) : nullptr;
  if (only) {
    if (only != this)
      d->objectSelectionChanged(only, selected);
    if (DovGraphicsItemDelegate* onlyDelegate = only->delegate())
      showToolBarProxy(onlyDelegate->createPopupToolBar(only));
  } else {
    for (QGraphicsItem* item : selectedItems) {
      if (auto* top = dynamic_cast<DovTopLevelGraphicsItem*>(item))
        d->hidePopupToolBar(top);
    }
  }
  if (!selected)
    d->hidePopupToolBar(this);
  d->objectSelectionChanged(this, selected);
}

void DovTopLevelGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent*)
{
  m_hovered = true;
  notePlainChange();
  // Buttons answer the pointer at every zoom: a hovered node makes the
  // banner parts it shelved.
  for (DovComponentGraphicsItem* component : components())
    if (auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(component))
      node->ensureBannerParts();
  if ((flags() & ItemIsSelectable) && kind() != DovObjProps::Bookmark && m_raiseEnabled)
    applyRaised(true);
  if (DovResizeItem* handles = resizeItem())
    handles->update();
}

void DovTopLevelGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent*)
{
  m_hovered = false;
  notePlainChange();
  if ((flags() & ItemIsSelectable) && kind() != DovObjProps::Bookmark && m_raiseEnabled)
    applyRaised(isSelected());
  if (DovResizeItem* handles = existingResizeItem())
    handles->update();
}

void DovTopLevelGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  // A press inside an expanded bookmark's frame belongs to what lies below.
  if (auto* bookmark = dynamic_cast<DovBookmarkGraphicsItem*>(mainComponent());
      bookmark && !bookmark->isFrameHit(event)) {
    event->ignore();
    return;
  }
  DovGraphicsItem::mousePressEvent(event);
  gesture().pressPosition = pos();
}

void DovTopLevelGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  DovGraphicsItem::mouseReleaseEvent(event);
  QGraphicsScene* itemScene = scene();
  // An annotation hears the end of its drag as it heard every move, also
  // where the placement kept it from under the pointer.
  DovGraphicsItem* note = kind() == DovObjProps::Annotation ? mainComponent() : nullptr;
  for (DovComponentGraphicsItem* component : components()) {
    if (component == note || component->boundingRect().contains(component->mapFromScene(event->scenePos())))
      sendMouseEventTo(itemScene, component, event);
  }
  if (m_gesture && m_gesture->dragTarget)
    sendMouseEventTo(itemScene, m_gesture->dragTarget, event);
  clearGuideLines();
  if (m_gesture)
    m_gesture->axisLocked = false;
  deleteMoveArrows();
}

void DovTopLevelGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
  if (event->button() != Qt::LeftButton)
    return;
  gesture().inDoubleClick = true;
  for (DovComponentGraphicsItem* component : components()) {
    if (!component->boundingRect().contains(component->mapFromScene(event->scenePos())))
      continue;
    // A locked comparison canvas shows the property comparison instead.
    auto* diff = qobject_cast<DovDiffCanvas*>(delegate() ? delegate()->canvas() : nullptr);
    if (diff && !m_movable) {
      diff->showPropertyView(component->objectId());
      event->accept();
    } else if (component->activate()) {
      event->accept();
    }
    break;
  }
  if (QGraphicsItem* bar = m_container ? m_container->decorationBar() : nullptr) {
    if (bar->boundingRect().contains(bar->mapFromScene(event->scenePos())) && activate())
      event->accept();
  }
  gesture().inDoubleClick = false;
}

void DovTopLevelGraphicsItem::collectTravellers(DovTopLevelGraphicsItem* item,
                                                QSet<DovTopLevelGraphicsItem*>& set) const
{
  const DovObjProps* info = item->objectInfo();
  if (!info)
    return;
  DovGraphicsItemDelegate* d = item->delegate();
  if (info->objectType() == DovObjProps::Bookmark) {
    const QVariant members = info->property(DovObjProps::PropContents);
    for (DovObjectID id : members.value<QList<DovObjectID>>()) {
      DovTopLevelGraphicsItem* member = topLevelItemFor(d, id);
      if (!member || set.contains(member))
        continue;
      set.insert(member);
      collectTravellers(member, set);
    }
  }
  const QVariant travellers = info->property(DovObjProps::PropTravellers);
  QList<DovObjectID> ids;
  if (travellers.metaType() == QMetaType::fromType<QSet<DovObjectID>>())
    ids = travellers.value<QSet<DovObjectID>>().values();
  else
    ids = travellers.value<QList<DovObjectID>>();
  for (DovObjectID id : ids) {
    DovTopLevelGraphicsItem* traveller = topLevelItemFor(d, id);
    if (!traveller)
      continue;
    const DovObjProps* travellerInfo = traveller->objectInfo();
    if (travellerInfo && travellerInfo->property(DovObjProps::PropFollowsAnchor).toBool())
      set.insert(traveller);
  }
}

void DovTopLevelGraphicsItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
  QGraphicsScene* itemScene = scene();
  if (!m_movable || !(event->buttons() & Qt::LeftButton) || !(flags() & ItemIsMovable) || !itemScene ||
      itemScene->mouseGrabberItem() != this || (m_gesture && m_gesture->inDoubleClick))
    return;

  if (auto* node = dynamic_cast<DovNodeComponentGraphicsItem*>(mainComponent()))
    node->finishEditingTitle();

  if (DovDragTargetItem* target = dragTarget()) {
    target->show();
    sendMouseEventTo(itemScene, target, event);
  } else if (kind() == DovObjProps::Annotation) {
    sendMouseEventTo(itemScene, mainComponent(), event);
  }

  QSet<DovTopLevelGraphicsItem*> moving;
  moving.insert(this);
  collectTravellers(this, moving);
  for (QGraphicsItem* item : itemScene->selectedItems()) {
    auto* graphicsItem = dynamic_cast<DovGraphicsItem*>(item);
    DovTopLevelGraphicsItem* top = graphicsItem ? graphicsItem->topLevelItem() : nullptr;
    if (!top)
      continue;
    moving.insert(top);
    collectTravellers(top, moving);
  }

  Gesture& drag = gesture();
  QPointF target = drag.pressPosition + (event->scenePos() - event->buttonDownScenePos(Qt::LeftButton));

  const bool shiftHeld = QGuiApplication::keyboardModifiers() & Qt::ShiftModifier;
  if (drag.axisLocked) {
    if (!shiftHeld) {
      drag.axisLocked = false;
      deleteMoveArrows();
    }
  } else if (shiftHeld) {
    const QPointF step = event->pos() - event->lastPos();
    int axis = 0;
    if (qAbs(step.x()) > qAbs(step.y()))
      axis = DovMoveArrows::Horizontal;
    else if (qAbs(step.y()) > qAbs(step.x()))
      axis = DovMoveArrows::Vertical;
    if (axis) {
      drag.constrainedAxis = axis;
      drag.axisLocked = true;
      deleteMoveArrows();
      drag.moveArrows = new DovMoveArrows(axis, this);
    }
  }
  if (drag.axisLocked) {
    if (drag.constrainedAxis == DovMoveArrows::Horizontal)
      target.setY(pos().y());
    else
      target.setX(pos().x());
  }

  placeAmongItems(target, sceneBoundingRect(), &moving, PlaceBoth);

  const QPointF delta = target - pos();
  for (DovTopLevelGraphicsItem* item : std::as_const(moving))
    item->translateBy(delta);
}

void DovTopLevelGraphicsItem::deleteMoveArrows()
{
  if (!m_gesture)
    return;
  delete m_gesture->moveArrows;
  m_gesture->moveArrows = nullptr;
}

QGraphicsItem* DovTopLevelGraphicsItem::highlightItem()
{
  DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
  const DovObjProps* info = objectInfo();
  if (theme && info && !theme->selectionUseHighlight() && !info->imageName().isEmpty() &&
      theme->hasThemeImage(info->imageName(), 1, DovObjProps::ImageSelected)) {
    if (QGraphicsItem* item = existingHighlightItem())
      item->hide();
    return nullptr;
  }
  if (!existingHighlightItem()) {
    if (DovTopLevelComponentManager* manager = chosenComponentManager())
      if (QGraphicsItem* item = manager->createHighlightItem(this))
        gesture().highlightItem = item;
  }
  return existingHighlightItem();
}

QRectF DovTopLevelGraphicsItem::highlightBounds()
{
  if (existingHighlightItem() || chosenComponentManager() != DovTopLevelNodeComponentManager::instance()) {
    QGraphicsItem* item = highlightItem();
    return item ? item->mapRectToParent(item->boundingRect()) : QRectF();
  }
  // Only a theme that marks the selection by the node's picture needs the
  // record: a connection made after its end node's slice would fetch it
  // again for nothing.
  DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
  const DovObjProps* info = theme && !theme->selectionUseHighlight() ? objectInfo() : nullptr;
  if (info && !info->imageName().isEmpty() &&
      theme->hasThemeImage(info->imageName(), 1, DovObjProps::ImageSelected))
    return QRectF();
  // What a new outline of the node manager would cover.
  OutlineExtent& extent = outlineExtents()[this];
  if (!extent.stamp.current(this)) {
    extent.bounds = DovSelectionHighlightItem::initialBounds(this);
    extent.stamp.record(this);
  }
  return extent.bounds;
}

void DovTopLevelGraphicsItem::showHighlightStack()
{
  // Far zoomed out this item draws the highlight itself (see paint).
  notePlainChange();
  update();
  // Nothing to show: an outline not made yet is not made for it.
  if (m_highlightStack.isEmpty() && !existingHighlightItem())
    return;
  QGraphicsItem* item = highlightItem();
  if (!item)
    return;
  if (m_highlightStack.isEmpty()) {
    item->hide();
    return;
  }
  DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
  auto* highlight = dynamic_cast<DovHighlightItem*>(item);
  if (theme && highlight) {
    const int top = m_highlightStack.last();
    std::optional<QColor> outline;
    QColor fill;
    if (m_highlightStack.size() == 2 && isDiffHighlightType(m_highlightStack.first())) {
      outline = theme->diffOutlineColour(m_highlightStack.first());
      fill = theme->selectionOutlinedColor();
    } else {
      if (isDiffHighlightType(top))
        outline = theme->diffOutlineColour(top);
      fill = theme->selectionColor(top);
    }
    highlight->setColors(fill, outline);
  }
  item->show();
}

void DovTopLevelGraphicsItem::pushHighlight(int type)
{
  m_highlightStack.push(type);
  showHighlightStack();
}

void DovTopLevelGraphicsItem::popHighlight()
{
  if (m_highlightStack.pop())
    showHighlightStack();
}

void DovTopLevelGraphicsItem::setDiffHighlight(int type)
{
  m_highlightStack.setDiff(type);
  showHighlightStack();
  for (DovComponentGraphicsItem* component : components()) {
    if (auto* port = dynamic_cast<DovPortCanvasItem*>(component))
      port->updateAttachments();
  }
}

void DovTopLevelGraphicsItem::rebuildSelectionHighlight(bool selected)
{
  m_highlightStack.setOn(DovObjProps::NormalSelect, selected);
  showHighlightStack();
}

std::optional<int> DovTopLevelGraphicsItem::topHighlight() const
{
  if (m_highlightStack.isEmpty())
    return std::nullopt;
  return m_highlightStack.last();
}

QString DovTopLevelGraphicsItem::highlightTypeName() const
{
  return m_highlightStack.isEmpty() ? QStringLiteral("Unknown")
                                    : DovComponentGraphicsItem::highlightTypeName(m_highlightStack.last());
}

void DovTopLevelGraphicsItem::placeAmongItems(QPointF& target, QRectF rect,
                                              QSet<DovTopLevelGraphicsItem*>* moving, int axisFlags)
{
  DovItemPlacement::placeAmongItems(this, target, rect, moving, axisFlags);
}

void DovTopLevelGraphicsItem::clearGuideLines()
{
  if (!m_gesture)
    return;
  qDeleteAll(m_gesture->guideLines);
  m_gesture->guideLines.clear();
}

void DovTopLevelGraphicsItem::snapToGrid(QPointF& target, QRectF rect, int axisFlags)
{
  DovItemPlacement::snapToGrid(delegate() ? delegate()->theme() : nullptr, target, rect, axisFlags);
}

void DovTopLevelGraphicsItem::showGuideLines(const QList<QLineF>& lines)
{
  clearGuideLines();
  if (!scene())
    return;
  gesture().guideLines =
      DovItemPlacement::createGuideLines(scene(), delegate() ? delegate()->theme() : nullptr, lines);
}

bool DovTopLevelGraphicsItem::dragTargetSuppressesSnapping()
{
  return DovItemPlacement::dragTargetSuppressesSnapping(delegate() ? delegate()->theme() : nullptr,
                                                        m_gesture ? m_gesture->dragTarget : nullptr);
}
