/*
 * Keeps the size, banner and title of one box on the canvas in step with the document object it
 * shows. A new size enters through setComponentSize, which raises it to the minimum, has resize
 * lay out the banner and, on the main component, size the other visible node components, and then
 * reports it through the delegate. Banner parts may be shelved, meaning deleted with their
 * measures kept; code that needs them goes through ensureBannerParts, while measuring and painting
 * first try shelvedMeasuresHold. Keys and double clicks end in activate, which chooses an action
 * from the object's edit behaviour, and an edited title goes to the document through
 * commitTitleEdit.
 */
#include "dovnodecomponentgraphicsitem.h"

#include "graphicsitemcontainer.h"

#include "dovabstractcanvasbutton.h"
#include "dovcanvas.h"
#include "dovcanvasobjectinfo.h"
#include "dovcomponentcontaineritem.h"
#include "dovdiffcanvas.h"
#include "dovgraphicsitemdelegate.h"
#include "dovgraphicsscene.h"
#include "dovgraphicstextitem.h"
#include "dovguitheme.h"
#include "dovnodecollapsebutton.h"
#include "dovobjectimageitem.h"
#include "dovportcanvasitem.h"
#include "dovrenamecommitter.h"
#include "dovscenetile.h"
#include "dovsuperdocscopedoperation.h"
#include "dovtoplevelgraphicsitem.h"

#include <qvexext/qvexthemesettings.h>

#include <dovdoc.h>
#include <dovobject.h>

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QtDebug>
#include <limits>

namespace {

// The absolute test is needed near zero, where qFuzzyCompare scales its tolerance down with the
// values: 0 and 1e-13 count as the same only through it.
bool sameValue(qreal a, qreal b) { return qAbs(a - b) <= 1e-12 || qFuzzyCompare(a, b); }

// Returns the caller's fallback when there is no record or the record lacks the key, so callers
// need not test for either.
int intProperty(const DovObjProps* info, int key, int absent)
{
  if (!info || !info->hasProperty(key))
    return absent;
  return info->property(key).toInt();
}

} // namespace

// The layout manager is chosen once, from the object's kind at construction. The kind comes from
// the initial record if one is passed, else from the delegate, and stays 0 when there is neither.
DovNodeComponentGraphicsItem::DovNodeComponentGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                                                           DovCanvasObjectInfo* initial)
    : DovComponentGraphicsItem(id, topLevel, initial)
{
  // Moves of the node reach this item through ownerMoved (see there).
  setFlag(QGraphicsItem::ItemStacksBehindParent);
  int kind = initial ? initial->objectType() : 0;
  if (!initial && delegate())
    kind = delegate()->objectType(id);
  m_layoutManager = DovBannerLayoutManager::forKind(kind);
}

DovNodeComponentGraphicsItem::~DovNodeComponentGraphicsItem()
{
  // The component items are child items and go with this item.
  m_bannerComponents.clear();
}

// The size is raised before it is compared, so asking twice for something below the minimum
// changes nothing the second time. With a minimum of 100 by 40, a request for 80 by 60 stores 100
// by 60. An unchanged size returns before the relayout and the report, which also ends any chain
// of relayouts that leads back here with the same size.
void DovNodeComponentGraphicsItem::setComponentSize(const QSizeF& size)
{
  const QSizeF minimum = minimumSize();
  const qreal width = qMax(size.width(), minimum.width());
  const qreal height = qMax(size.height(), minimum.height());
  if (sameValue(width, m_componentSize.width()) && sameValue(height, m_componentSize.height()))
    return;
  // Qt must hear of the change while the old bounding rectangle still applies, or the scene index
  // keeps stale bounds.
  prepareGeometryChange();
  m_componentSize = QSizeF(width, height);
  // Also while the canvas is locked, when the relayout below does nothing.
  invalidateBoundingRect();
  resize();
  reportGeometry();
  // Through the canvas scene, which holds the growth back while a whole
  // document is put on the canvas and sets the rectangle once at the end.
  if (auto* canvasScene = qobject_cast<DovGraphicsScene*>(scene()))
    canvasScene->growSceneRectTo(sceneBoundingRect());
  else if (QGraphicsScene* s = scene())
    s->setSceneRect(s->sceneRect().united(sceneBoundingRect()));
}

void DovNodeComponentGraphicsItem::storeComponentSize(const QSizeF& size)
{
  prepareGeometryChange();
  m_componentSize = size;
  invalidateBoundingRect();
}

// The main component reports the width of its whole container, as arranged, with its own height;
// another component reports its own origin and size. Both positions are converted from scene to
// document coordinates first. Nothing is sent without a delegate or while reporting is switched
// off.
void DovNodeComponentGraphicsItem::reportGeometry()
{
  DovGraphicsItemDelegate* d = delegate();
  if (!d || !m_reportsGeometry)
    return;
  QRectF rect;
  if (mainComponent() == this) {
    // The size of the arranged node, reported when its arrangement is no
    // longer held.
    if (DovTopLevelGraphicsItem* top = topLevelItem(); top && top->holdsArrangement()) {
      // The top-level item is told that a report is due, and nothing is sent for now: a size read
      // in the middle of an arrangement would not be the final one.
      top->holdMainReport();
      return;
    }
    const QGraphicsItem* container = parentItem();
    const QRectF containerRect = container ? container->sceneBoundingRect() : sceneBoundingRect();
    rect = QRectF(d->sceneToDocument(containerRect.topLeft()),
                  QSizeF(containerRect.width(), m_componentSize.height()));
  } else {
    rect = QRectF(d->sceneToDocument(mapToScene(QPointF(0, 0))), m_componentSize);
  }
  d->reportObjectUpdate(this, DovObjProps::ModResized, QVariant::fromValue(rect));
}

void DovNodeComponentGraphicsItem::setMargins(const QMarginsF& margins)
{
  // Unchanged margins leave the geometry alone: every selected node is
  // told its margins again whenever the selection changes.
  if (this->margins() == margins)
    return;
  // margins() gives the defaults when m_ownMargins is empty, so returning to the default values
  // frees the separate record instead of storing a copy of them.
  prepareGeometryChange();
  if (margins == kDefaultMargins)
    m_ownMargins.reset();
  else
    m_ownMargins = std::make_unique<QMarginsF>(margins);
  // The node's outline grows with them: what was measured from it is stale.
  GraphicsItemContainer::noteLayoutChange(this);
}

// With the parts made, only a change of children or of visibility lays the banner out again from
// here. With the parts shelved, any change marks the measures stale, because each property may
// affect what the banner needs.
void DovNodeComponentGraphicsItem::objectModified(int flags)
{
  DovComponentGraphicsItem::objectModified(flags);
  // Shelved parts are made from the properties of the moment; what they
  // need is measured again then.
  if (m_partsShelved)
    m_shelvedStale = true;
  else if (flags & (DovObjProps::ModChildren | DovObjProps::ModVisibility))
    m_layoutManager->arrange(this, m_bannerComponents);
}

// Qt reports this change only to items with ItemSendsScenePositionChanges, a flag the constructor
// does not set; moves of the top-level item arrive through ownerMoved instead.
QVariant DovNodeComponentGraphicsItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  if (change == QGraphicsItem::ItemScenePositionHasChanged)
    emit positionChanged();
  return DovComponentGraphicsItem::itemChange(change, value);
}

// Lays out this item's banner and then, if it is the main component, the rest of the node. Shelved
// parts stay shelved: arranging here would make them, so only sizes are passed on. On a component
// that is not editable nothing is laid out.
void DovNodeComponentGraphicsItem::resize()
{
  if (!isEditable())
    return;
  DovComponentGraphicsItem::resize();
  if (!m_partsShelved) {
    m_layoutManager->arrange(this, m_bannerComponents);
    connectBannerParts();
  }
  // Other components stop here. The setComponentSize calls below bring each inner node back into
  // this method, and this test keeps it from sizing its siblings in turn.
  DovTopLevelGraphicsItem* top = topLevelItem();
  if (!top || top->mainComponent() != this)
    return;

  const DovObjProps* info = objectInfo();
  // At least one column is assumed, since the count is a divisor below.
  const int columns = qMax(1, intProperty(info, DovObjProps::PropColumns, 1));
  DovGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : DovGUITheme::instance();
  const qreal spacing = theme->componentVerticalSpacing(info ? info->objectType() : 0);
  const qreal mainMinimum = minimumSize().width();
  const qreal mainWidth = m_componentSize.width();
  for (DovComponentGraphicsItem* component : top->components()) {
    if (component == this || !component->isVisible())
      continue;
    auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(component);
    if (!node)
      continue;
    const qreal innerMinimum = node->minimumSize().width();
    // With one column the inner node gets the main width less the difference of the two minimum
    // widths. For a main width of 300, a main minimum of 120 and an inner minimum of 100, that is
    // 300 - (120 - 100) = 280.
    const qreal width =
        (mainWidth - (mainMinimum - columns * innerMinimum - (columns - 1) * spacing)) / columns;
    node->setComponentSize(QSizeF(width, node->layoutRect().height()));
  }
  // The top-level item follows last, when the inner nodes have their new sizes, and listeners of
  // positionChanged are told after that.
  top->resize();
  emit positionChanged();
}

// The title's rectangle in this item's coordinates, or an empty one at the origin without a title.
// Asking for it makes shelved parts, since titleItem does.
QRectF DovNodeComponentGraphicsItem::textRect() const
{
  DovGraphicsTextItem* title = titleItem();
  if (!title)
    return QRectF(0, 0, 0, 0);
  return title->mapToParent(title->boundingRect()).boundingRect();
}

// Edits this component's own title when its edit behaviour is 1, 5 or 6. Otherwise, and only if
// the caller allows it with viaMainComponent, the request goes to the main component. The main
// component does not pass it on again, so the hand-over ends after one step. The result tells
// whether an editor was opened.
bool DovNodeComponentGraphicsItem::startEditing(bool viaMainComponent, bool selectAll,
                                                DovSuperDocOperation* operation)
{
  if (!isEditable())
    return false;
  const int behaviour = intProperty(objectInfo(), DovObjProps::PropEditBehaviour, 0);
  DovGraphicsTextItem* title = titleItem();
  if ((behaviour == 1 || behaviour == 5 || behaviour == 6) && title) {
    title->startEditing(selectAll, operation);
    return true;
  }
  if (!viaMainComponent)
    return false;
  DovGraphicsItem* main = mainComponent();
  if (!main || main == this)
    return false;
  return main->startEditing(true, selectAll, operation);
}

// Tries the possible actions in a fixed order and returns true at the first that applies.
// Behaviour 5 puts title editing before the properties; for other values the properties come first
// and the title is the fallback. An inner component that could do nothing hands over to the
// top-level item, while the main component returns false.
bool DovNodeComponentGraphicsItem::activate()
{
  const DovObjProps* info = objectInfo();
  const int behaviour = intProperty(info, DovObjProps::PropEditBehaviour, 0);
  if (behaviour == 5 && startEditing(false, false, nullptr))
    return true;
  DovGraphicsItemDelegate* d = delegate();
  if (behaviour == 7) {
    // Undoable like the menu command: collapse an expanded object, expand
    // a collapsed one.
    const bool collapsed = info && info->property(DovObjProps::PropCollapsed).toBool();
    if (d)
      DovNodeCollapseButton::applyCollapse(d->canvas(), objectId(), !collapsed);
    // The activation counts as handled even if applyCollapse changed nothing, so no properties
    // open in its place.
    return true;
  }
  if (d && d->editProperties(this))
    return true;
  if (behaviour != 5 && startEditing(false, false, nullptr))
    return true;
  DovTopLevelGraphicsItem* top = topLevelItem();
  if (!top || top->mainComponent() == this)
    return false;
  return top->activate();
}

// Looks only at a title that is already made. A shelved title cannot be in edit, so asking must
// not make the parts; shelveBannerParts relies on this.
bool DovNodeComponentGraphicsItem::isEditingTitle() const
{
  DovGraphicsTextItem* title = existingTitleItem();
  return title && title->isEditing();
}

void DovNodeComponentGraphicsItem::finishEditingTitle()
{
  if (DovGraphicsTextItem* title = existingTitleItem())
    title->finishEditing();
}

// The outline is taken from the container's shape, not from this item alone, so it encloses the
// inner components too. A container of 100 by 50 at the origin, with the default margins and no
// extra, gives a rectangle from (-10, -12) of 120 by 74. Corners have a fixed radius of 20 units,
// whatever the size.
QPainterPath DovNodeComponentGraphicsItem::outlinePath(const QMarginsF& extra) const
{
  QRectF r;
  if (const auto* container = dynamic_cast<const GraphicsItemContainer*>(parentItem()))
    r = container->shapeBounds();
  else
    r = parentItem() ? parentItem()->shape().boundingRect() : boundingRect();
  const QMarginsF m = margins();
  const QRectF outline(r.left() - m.left() - extra.left(), r.top() - m.top() - extra.top(),
                       r.width() + m.left() + m.right() + extra.left() + extra.right(),
                       r.height() + m.top() + m.bottom() + extra.top() + extra.bottom());
  QPainterPath path;
  path.addRoundedRect(outline, 20, 20, Qt::AbsoluteSize);
  return path;
}

QPainterPath DovNodeComponentGraphicsItem::outlinePath() const { return outlinePath(QMarginsF()); }

// The size the component would like, without setting it. A whole node gets the larger of its
// minimum and what title and banners need, while an inner component gets the width that the main
// component leaves it.
QRectF DovNodeComponentGraphicsItem::preferredRect(PreferredRectOptions options) const
{
  const DovObjProps* info = objectInfo();
  const int kind = info ? info->objectType() : 0;
  const QSizeF minimum = minimumSize();
  // Kind 0, which also stands in for a missing record, is measured as a whole node here, as is a
  // kind with bits outside ComponentMask.
  if (kind == 0 || (kind & ~DovObjProps::ComponentMask)) {
    const QGraphicsItem* top = contentTopItem(this);
    const QPointF topLeft = top ? top->pos() : pos();
    if (options.testFlag(MinimumOnly))
      return QRectF(topLeft, minimum);
    // Negative infinity loses against the minimum height in qMax below, so a node without a title
    // simply gets its minimum.
    qreal height = -std::numeric_limits<qreal>::infinity();
    // Shelved measures are used first, so that measuring a large document does not make the title
    // of each node.
    if (shelvedMeasuresHold())
      height = m_shelvedTitleHeight;
    else if (DovGraphicsTextItem* title = titleItem())
      height = title->textSize().height();
    qreal width = 0;
    if (DovTopLevelGraphicsItem* owner = topLevelItem()) {
      if (DovComponentContainerItem* container = owner->componentContainer())
        width = container->shelvedBannerWidth();
      for (DovComponentGraphicsItem* component : owner->components()) {
        auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(component);
        const DovObjProps* nodeInfo = node ? node->objectInfo() : nullptr;
        if (nodeInfo && (nodeInfo->objectType() & 0xC07D))
          width = qMax(width, node->bannerMinimumWidth());
      }
    }
    return QRectF(topLeft, QSizeF(qMax(width, minimum.width()), qMax(height, minimum.height())));
  }

  // Inner components: only the width is of use to callers.
  DovGraphicsItem* main = mainComponent();
  if (!main)
    return QRectF(0, 0, qMax<qreal>(minimum.width(), 0), qMax<qreal>(minimum.height(), 0));
  const DovObjProps* mainInfo = main->objectInfo();
  const int columns = intProperty(mainInfo, DovObjProps::PropColumns, 0);
  qreal width;
  // With fewer than two columns the width follows the difference of the minimums: 300 - (120 -
  // 100) = 280. With more, margins and gaps come off before the division: a main width of 400,
  // margin 10, spacing 20 and two columns give (400 - 40) / 2 = 180.
  if (columns < 2) {
    width = main->layoutRect().width() - (main->minimumSize().width() - minimum.width());
  } else {
    DovGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : DovGUITheme::instance();
    const int mainKind = mainInfo ? mainInfo->objectType() : 0;
    const qreal margin = theme->componentMargin(mainKind);
    const qreal spacing = theme->componentHorizontalSpacing(mainKind);
    width = (main->layoutRect().width() - (2 * margin + (columns - 1) * spacing)) / columns;
  }
  return QRectF(0, 0, width, qMax<qreal>(minimum.height(), 0));
}

// Answers from the shelved measures while they hold. Otherwise bannerComponents() makes the parts
// and the layout manager measures them.
double DovNodeComponentGraphicsItem::bannerMinimumWidth() const
{
  if (shelvedMeasuresHold())
    return m_shelvedBannerMinimum.width();
  auto* self = const_cast<DovNodeComponentGraphicsItem*>(this);
  return m_layoutManager->minimumBannerSize(self, bannerComponents()).width();
}

// Makes shelved parts first, so the caller gets a real title whenever the node has one. Code that
// must not have this effect uses existingTitleItem.
DovGraphicsTextItem* DovNodeComponentGraphicsItem::titleItem() const
{
  ensureBannerParts();
  return existingTitleItem();
}

DovGraphicsTextItem* DovNodeComponentGraphicsItem::existingTitleItem() const
{
  return dynamic_cast<DovGraphicsTextItem*>(m_bannerComponents.value(DovObjProps::Title, nullptr));
}

// Shelved parts need no update, as they are made from the record later. A part that vanished
// during the loop is looked up as null, fails the three casts and is skipped.
void DovNodeComponentGraphicsItem::forwardInfo(DovObjProps* info)
{
  if (m_bannerComponents.isEmpty())
    return;
  // A part's update can lay the banner out again, which deletes or makes
  // parts: each is looked up again before it is told.
  const QList<DovObjProps::BannerComponent> kinds = m_bannerComponents.keys();
  for (DovObjProps::BannerComponent kind : kinds) {
    QGraphicsItem* part = m_bannerComponents.value(kind, nullptr);
    if (auto* button = dynamic_cast<DovAbstractCanvasButton*>(part))
      button->updateInfo(info);
    else if (auto* title = dynamic_cast<DovGraphicsTextItem*>(part))
      title->updateFromInfo(info);
    else if (auto* image = dynamic_cast<DovObjectImageItem*>(part))
      image->updateInfo(info);
  }
}

// Runs after each layout, when parts may be new. The unique connection keeps a part that survived
// from being connected twice, which would run resize more than once per change.
void DovNodeComponentGraphicsItem::connectBannerParts()
{
  // A button that shows or hides itself asks for a new layout.
  for (QGraphicsItem* component : std::as_const(m_bannerComponents)) {
    if (QGraphicsObject* object = component ? component->toGraphicsObject() : nullptr)
      connect(object, &QGraphicsObject::visibleChanged, this, &DovNodeComponentGraphicsItem::resize,
              Qt::UniqueConnection);
  }
}

// Measures first, deletes second: the layout manager needs the live parts both for the minimum
// size and for the look it remembers for similar nodes.
void DovNodeComponentGraphicsItem::shelveBannerParts()
{
  if (m_partsShelved || m_bannerComponents.isEmpty() || isEditingTitle())
    return;
  m_shelvedBannerMinimum = m_layoutManager->minimumBannerSize(this, m_bannerComponents);
  DovGraphicsTextItem* title = existingTitleItem();
  // Negative infinity records that there is no title. It drops out of qMax in preferredRect and
  // stays under the zoom limit in requestBannerParts.
  m_shelvedTitleHeight = title ? title->textSize().height() : -std::numeric_limits<qreal>::infinity();
  m_shelvedThemeGeneration = quint32(QVEXThemeSettings::instance()->generation());
  m_layoutManager->rememberLook(this, m_bannerComponents);
  const DovBannerComponents parts = m_bannerComponents;
  // The member is emptied before the parts are deleted, so code reached during the deletion finds
  // no pointer to a deleted item in it.
  m_bannerComponents.clear();
  for (QGraphicsItem* part : parts)
    delete part;
  m_partsShelved = true;
  m_shelvedStale = false;
}

// Parts that are shelved without known measures are made once here so that they can be measured.
// If the measures already hold, the call below returns at once.
void DovNodeComponentGraphicsItem::shelveWithMeasures()
{
  if (m_partsShelved && !shelvedMeasuresHold())
    ensureBannerParts();
  shelveBannerParts();
}

// Const because plain getters call it; making the parts changes only how the node is held, not
// what it shows.
void DovNodeComponentGraphicsItem::ensureBannerParts() const
{
  if (!m_partsShelved)
    return;
  auto* self = const_cast<DovNodeComponentGraphicsItem*>(this);
  // Cleared before arranging: a call to titleItem or bannerComponents from within the layout then
  // does not start making the parts again.
  self->m_partsShelved = false;
  self->m_layoutManager->arrange(self, self->m_bannerComponents);
  self->connectBannerParts();
  // The node's ports make their pictures and stems with it.
  if (DovTopLevelGraphicsItem* top = topLevelItem())
    for (DovComponentGraphicsItem* component : top->components())
      if (auto* port = qobject_cast<DovPortCanvasItem*>(component))
        port->ensureParts();
}

// Asks for the parts at most once at a time; m_partsRequested stays set until the queued call has
// run. A painter that is missing, or whose clip lies outside this item, asks for nothing.
void DovNodeComponentGraphicsItem::requestBannerParts(const QPainter* painter)
{
  if (!m_partsShelved || m_partsRequested || !painter)
    return;
  // A picture of part of the scene (QGraphicsScene::render) draws whole
  // tiles of items, clipped to the picture: a node outside the clip is not
  // shown and keeps its parts shelved.
  if (painter->hasClipping() && !painter->clipBoundingRect().intersects(boundingRect()))
    return;
  DovGUITheme* theme = delegate() && delegate()->theme() ? delegate()->theme() : DovGUITheme::instance();
  if (theme->isLowDetail(painter) && shelvedMeasuresHold()) {
    // The title is the first part drawn as the view zooms in.
    const qreal scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
    // Height on screen is title height times zoom: 12 units at 0.1 are 1.2 pixels, so the parts
    // stay shelved, while 20 units reach 2 and they are made. A node without a title has a height
    // of negative infinity and stays shelved at any low-detail zoom.
    if (m_shelvedTitleHeight * scale < 2)
      return;
  }
  m_partsRequested = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        m_partsRequested = false;
        // Checked again because something else may have made the parts between the paint and this
        // call. With this item as context, Qt drops the call if the item is deleted first.
        if (m_partsShelved) {
          ensureBannerParts();
          update();
        }
      },
      Qt::QueuedConnection);
}

void DovNodeComponentGraphicsItem::startShelved()
{
  m_partsShelved = true;
  m_shelvedStale = true;
}

// False means either that the parts exist or that their sizes are unknown; in both cases the
// caller has to use the real parts. Stale measures are first sought from a node of the same look
// and, when found, stored with the current theme generation so that the next question is answered
// at once.
bool DovNodeComponentGraphicsItem::shelvedMeasuresHold() const
{
  if (!m_partsShelved)
    return false;
  const quint32 generation = quint32(QVEXThemeSettings::instance()->generation());
  if (!m_shelvedStale && m_shelvedThemeGeneration == generation)
    return true;
  DovBannerLayoutManager::ShelvedMeasure measure;
  auto* self = const_cast<DovNodeComponentGraphicsItem*>(this);
  if (!m_layoutManager->measureFromLook(self, measure))
    return false;
  self->m_shelvedBannerMinimum = measure.bannerMinimum;
  self->m_shelvedTitleHeight = measure.titleHeight;
  self->m_shelvedThemeGeneration = generation;
  self->m_shelvedStale = false;
  return true;
}

// Any value other than the two named ones reads as normal.
QString DovNodeComponentGraphicsItem::parameterState() const
{
  switch (intProperty(objectInfo(), DovObjProps::PropParameterState, 0)) {
  case DovObjProps::ParametersUnedited:
    return QStringLiteral("unedited");
  case DovObjProps::ParametersError:
    return QStringLiteral("error");
  default:
    return QStringLiteral("normal");
  }
}

// Compares without surrounding spaces, so " A " typed over "A" makes no edit. After the commit the
// record is dropped and fetched again rather than read through the earlier pointer.
void DovNodeComponentGraphicsItem::commitTitleEdit()
{
  DovGraphicsTextItem* title = titleItem();
  const DovObjProps* info = objectInfo();
  if (!title || !info)
    return;
  const QString wanted = title->fullText().trimmed();
  if (wanted == info->title())
    return;
  DovGraphicsItemDelegate* d = delegate();
  DovCanvas* canvas = d ? d->canvas() : nullptr;
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  DovObject* object = doc ? doc->objectWithID(objectId()) : nullptr;
  // An empty name, or an object that is gone, keeps the title it had.
  if (wanted.isEmpty() || !object) {
    title->setFullText(info->title());
    return;
  }
  // One undoable rename, named after the object's kind ("Rename Transformer");
  // the title of an object just inserted is named within the insert's entry.
  DovRenameCommitter committer(canvas, info, false, nullptr);
  // Passing on the operation the title was edited under lets the rename join that operation.
  committer.setPendingOperation(title->editOperation());
  committer.commit(wanted);
  // The document may have adjusted the name; show what it holds.
  invalidateObjectInfo();
  if (const DovObjProps* renamed = objectInfo())
    title->setFullText(renamed->title());
}

// The base class goes first and may use up the key. What is left is handled only when the scene
// has a selection or this item is hovered.
void DovNodeComponentGraphicsItem::keyPressEvent(QKeyEvent* event)
{
  DovComponentGraphicsItem::keyPressEvent(event);
  if (event->isAccepted())
    return;
  QGraphicsScene* s = scene();
  if ((!s || s->selectedItems().isEmpty()) && !isHovered())
    return;
  switch (event->key()) {
  case Qt::Key_F2:
    if (isEditable() && startEditing(true, false, nullptr)) {
      event->accept();
      return;
    }
    // F2 on an object whose title cannot be edited acts like Return.
    handleReturn(event);
    return;
  case Qt::Key_Return:
  case Qt::Key_Enter:
    handleReturn(event);
    return;
  case Qt::Key_F1:
  case Qt::Key_Help: {
    DovGraphicsItem* main = mainComponent();
    const DovObjProps* info = main ? main->objectInfo() : nullptr;
    if (info && delegate() && delegate()->showHelp(info->objectId()))
      event->accept();
    return;
  }
  default:
    return;
  }
}

// Only the plain key counts, with the keypad modifier allowed because Qt sets it for the keypad's
// Enter. The event is accepted just when something was done, so an unused key can travel on.
bool DovNodeComponentGraphicsItem::handleReturn(QKeyEvent* event)
{
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  if (modifiers != Qt::NoModifier && modifiers != Qt::KeypadModifier)
    return false;
  DovGraphicsItemDelegate* d = delegate();
  // A comparison canvas opens the side-by-side properties instead.
  if (auto* diff = qobject_cast<DovDiffCanvas*>(d ? d->canvas() : nullptr);
      diff && diff->acceptsObjectInteraction(objectId())) {
    diff->showPropertyView(objectId());
    event->accept();
    return true;
  }
  if (activate()) {
    event->accept();
    return true;
  }
  return false;
}

void DovNodeComponentGraphicsItem::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
  // An ignored double click goes on to the items beneath, as Qt passes it down.
  if (!isEditable()) {
    event->ignore();
    return;
  }
  if (event->button() == Qt::LeftButton) {
    // Tried once: an activation that did nothing is not handed on to the
    // top-level item, which would only try the same activation again.
    activate();
    event->accept();
    return;
  }
  DovComponentGraphicsItem::mouseDoubleClickEvent(event);
}
