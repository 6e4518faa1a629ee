/*
 * Draws nothing itself: it keeps one object's property record, highlight stack, hover flag and
 * cursor, and turns scene events into changes of them. The record is read lazily through
 * objectInfo(), which asks the delegate for it when none is held or the held one is stale, so
 * readers have to cope with null. Highlight changes go to the stack first and then through
 * showHighlight(), which turns the stack into colours on one outline item. The item registers with
 * the delegate on construction and unregisters on destruction. Without a top-level item there is
 * no delegate, and record, theme and menu are then done without.
 */
#include "dovcomponentgraphicsitem.h"

#include "dovcanvasobjectinfo.h"
#include "dovcanvasscenecontroller.h"
#include "dovcomponentcontaineritem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovhighlightitem.h"
#include "dovlookinfo.h"
#include "dovplainsink.h"
#include "dovtoplevelgraphicsitem.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <algorithm>

namespace {

// The base class is initialised before the constructor body can test topLevel, so the null check
// has to sit in a function called from the initialiser list.
DovGraphicsItemDelegate* delegateOf(DovTopLevelGraphicsItem* topLevel)
{
  return topLevel ? topLevel->delegate() : nullptr;
}

QGraphicsItem* containerOf(DovTopLevelGraphicsItem* topLevel)
{
  return topLevel ? static_cast<QGraphicsItem*>(topLevel->componentContainer()) : nullptr;
}

} // namespace

// A record passed in is served as it is, without a fetch. With a null one m_stale starts true, so
// the first objectInfo() fetches.
DovComponentGraphicsItem::DovComponentGraphicsItem(DovObjectID id, DovTopLevelGraphicsItem* topLevel,
                                                   DovCanvasObjectInfo* info)
    : DovGraphicsItem(delegateOf(topLevel), containerOf(topLevel)), m_objectId(id), m_topLevelItem(topLevel),
      m_info(info), m_stale(info == nullptr)
{
  setFlag(ItemIsFocusable);
  setAcceptHoverEvents(true);
  // At this point the object is still only a DovComponentGraphicsItem: a virtual call made during
  // registration reaches this class's version, not a subclass's.
  if (delegate())
    delegate()->registerItem(this);
}

DovComponentGraphicsItem::~DovComponentGraphicsItem()
{
  if (delegate())
    delegate()->unregisterItem(this);
  delete m_info;
  m_info = nullptr;
}

// The id changes first, so that a record read from here on belongs to the new object. m_editable
// and the top-level item are carried over unchanged.
void DovComponentGraphicsItem::takeObject(DovObjectID id)
{
  m_objectId = id;
  delete m_info;
  m_info = nullptr;
  m_stale = true;
  m_lookInfo.reset();
  m_highlightStack = DovHighlightStack();
  m_selectionStyle = false;
  m_hovered = false;
  // The stack is empty by now, so this hides an existing outline and returns before it reads a
  // record.
  showHighlight();
  if (delegate())
    delegate()->registerItem(this);
}

// Const for its callers although it may fetch, which is why the cache members are mutable. Don't
// keep the returned pointer across a later read: once the record is stale, that read may delete
// it.
DovObjProps* DovComponentGraphicsItem::objectInfo() const
{
  if (m_info && !m_stale)
    return m_info;
  // With nobody to ask, the record is handed out as it stands, stale or null.
  if (!delegate())
    return m_info;
  // Dropped before the fetch because lookInfo() prefers this copy while m_info is null: after a
  // failed fetch it would pass for current data.
  m_lookInfo.reset();
  // A failed fetch deletes the record and leaves the item stale, so the next
  // read tries again.
  const bool fetched = delegate()->fetchObjectInfo(m_objectId, m_info);
  if (!fetched)
    m_info = nullptr;
  m_stale = !fetched;
  return m_info;
}

// A stale record is not copied, as its look may be out of date. A second call finds m_info null
// and leaves the copy made by the first in place.
void DovComponentGraphicsItem::releaseObjectInfo()
{
  // A plain form far out reads only the look: kept instead of the record.
  if (m_info && !m_stale && hasPlainForm())
    m_lookInfo = std::make_unique<DovLookInfo>(*m_info);
  delete m_info;
  m_info = nullptr;
  m_stale = true;
}

// Unlike releaseObjectInfo(), this leaves the old record allocated until the next read. The look
// copy has to go at once because lookInfo() does not check m_stale.
void DovComponentGraphicsItem::invalidateObjectInfo()
{
  m_stale = true;
  m_lookInfo.reset();
}

const DovObjProps* DovComponentGraphicsItem::lookInfo() const
{
  if (m_lookInfo && !m_info)
    return m_lookInfo.get();
  return objectInfo();
}

// The caches are marked before the base class and announceInfo() run, so a read made by either
// sees the changed object.
void DovComponentGraphicsItem::objectModified(int flags)
{
  m_lookInfo.reset();
  // With ModKeepItemCache set, a record that is fresh stays fresh and is announced below without a
  // fetch; one that was already stale remains so.
  if (!(flags & DovObjProps::ModKeepItemCache))
    m_stale = true;
  DovGraphicsItem::objectModified(flags);
  announceInfo(objectInfo());
  update();
  updateLowDetailForm();
}

void DovComponentGraphicsItem::updateLowDetailForm()
{
  // Far zoomed out the top-level item draws this component's plain form, and
  // Qt, which does not visit this item in such paints, would not always
  // repaint it for this item's own update.
  if (m_topLevelItem) {
    m_topLevelItem->notePlainChange();
    m_topLevelItem->update();
  }
}

DovGraphicsItem* DovComponentGraphicsItem::mainComponent() const
{
  return m_topLevelItem ? m_topLevelItem->mainComponent() : nullptr;
}

// The fraction is ignored here: any value gives the top left corner.
QPointF DovComponentGraphicsItem::anchorPoint(qreal) const { return boundingRect().topLeft(); }

// An unforced call can return null even when an earlier forced one has created the outline.
// Without a record, a theme or an image name the outline is used for hover as well.
DovHighlightItem* DovComponentGraphicsItem::highlightItem(bool force)
{
  if (!force) {
    // Objects drawn with a theme picture show hover through the picture.
    const DovObjProps* info = objectInfo();
    DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
    if (info && theme && !info->imageName().isEmpty() &&
        theme->hasThemeImage(info->imageName(), 1, DovObjProps::ImageSelected))
      return nullptr;
  }
  if (!m_highlightItem)
    m_highlightItem = new DovHighlightItem(this);
  return m_highlightItem;
}

// Being selected does not set the style here; setHighlight() does that, by the type it is given.
void DovComponentGraphicsItem::setTopLevelSelected(bool selected)
{
  if (!selected)
    m_selectionStyle = false;
  update();
}

void DovComponentGraphicsItem::fitContent(qreal) {}

// The names are indexed by HighlightType, so their order must follow the enum: 2 gives
// "DragConnect", while -1 and 13 give "Unknown". A type added after DiffModificationFiltered needs
// a new name and a new upper bound together.
QString DovComponentGraphicsItem::highlightTypeName(int type)
{
  static const char* const names[] = {"NormalHover",
                                      "NormalSelect",
                                      "DragConnect",
                                      "PortConnect",
                                      "SmartDelete",
                                      "IncludeInRun",
                                      "Disconnect",
                                      "DiffAddition",
                                      "DiffDeletion",
                                      "DiffModification",
                                      "DiffAdditionFiltered",
                                      "DiffDeletionFiltered",
                                      "DiffModificationFiltered"};
  if (type < 0 || type > DiffModificationFiltered)
    return QStringLiteral("Unknown");
  return QString::fromLatin1(names[type]);
}

void DovComponentGraphicsItem::paintLowDetail(DovPlainSink&) {}

QString DovComponentGraphicsItem::highlightTypeName() const
{
  return m_highlightStack.isEmpty() ? QStringLiteral("Unknown") : highlightTypeName(m_highlightStack.last());
}

// An object whose record can't be fetched counts as disabled.
bool DovComponentGraphicsItem::componentEnabled() const
{
  const DovObjProps* info = objectInfo();
  return info && info->property(DovObjProps::PropEnabled).toBool();
}

QString DovComponentGraphicsItem::bannerTitle() const
{
  const DovObjProps* info = objectInfo();
  return info ? info->title() : QString();
}

void DovComponentGraphicsItem::pushHighlight(int type)
{
  m_highlightStack.push(type);
  showHighlight();
}

void DovComponentGraphicsItem::popHighlight()
{
  if (m_highlightStack.pop())
    showHighlight();
}

void DovComponentGraphicsItem::setDiffHighlight(int type)
{
  m_highlightStack.setDiff(type);
  showHighlight();
}

void DovComponentGraphicsItem::setHighlight(bool on, int type)
{
  m_selectionStyle = type != NormalHover;
  m_highlightStack.setOn(type, on);
  showHighlight();
}

void DovComponentGraphicsItem::showHighlight()
{
  updateLowDetailForm();
  if (m_highlightStack.isEmpty()) {
    if (m_highlightItem)
      m_highlightItem->hide();
    return;
  }
  const int top = m_highlightStack.last();
  // Forced for everything but hover, so an object with a theme picture still gets an outline when,
  // say, it is selected.
  DovHighlightItem* item = highlightItem(top != NormalHover);
  DovGUITheme* theme = delegate() ? delegate()->theme() : nullptr;
  if (!item || !theme)
    return;

  QColor fill;
  // Tested first because the diff types also differ from NormalHover and would otherwise take the
  // selection colour.
  if (isDiffHighlightType(top)) {
    fill = theme->diffLinkHighlightColour(top);
  } else if (top != NormalHover) {
    fill = theme->selectionColor(top);
  } else {
    const DovObjProps* info = objectInfo();
    const int kind = info ? info->objectType() : 0;
    // A feature port's hover colour is chosen by the record of the item it belongs to; without
    // that record the general hover colour is used.
    DovObjProps* topInfo = m_topLevelItem ? m_topLevelItem->objectInfo() : nullptr;
    if (kind == DovObjProps::FeaturePort && topInfo)
      fill = theme->portHighlightColor(topInfo);
    else if (kind == DovObjProps::AttributePort)
      fill = theme->attributePortHighlightColor();
    else
      fill = theme->selectionColor(NormalHover);
  }
  // A diff mark covered by one other highlight stays visible as the outline: with DiffAddition
  // below NormalSelect the fill is the selection colour and the outline the addition colour. A
  // diff mark alone is only a fill.
  std::optional<QColor> outline;
  if (m_highlightStack.size() == 2 && isDiffHighlightType(m_highlightStack.first()))
    outline = theme->diffLinkHighlightColour(m_highlightStack.first());
  item->setColors(fill, outline);
  item->show();
}

void DovComponentGraphicsItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
  if (const DovObjProps* info = objectInfo(); info && delegate())
    delegate()->showStatusMessage(info->statusText(), true);
  m_hovered = true;
  updateLowDetailForm();
  if (DovHighlightItem* item = highlightItem(false)) {
    // A selection highlight must survive the mouse passing over it: setHighlight() with
    // NormalHover would also clear m_selectionStyle.
    if (!(isSelected() && m_selectionStyle))
      setHighlight(true, NormalHover);
    item->update();
  }
  if (m_editable) {
    if (isSelected())
      setCursor(Qt::SizeAllCursor);
    else
      unsetCursor();
  }
  DovGraphicsItem::hoverEnterEvent(event);
}

void DovComponentGraphicsItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
  if (delegate())
    delegate()->showStatusMessage(QString(), true);
  m_hovered = false;
  updateLowDetailForm();
  if (DovHighlightItem* item = highlightItem(false)) {
    if (!m_selectionStyle)
      setHighlight(false, NormalHover);
    item->update();
  }
  DovGraphicsItem::hoverLeaveEvent(event);
}

// True only if the type has a bit outside PortMask, so plain ports, and objects without a record,
// keep the normal cursor.
bool DovComponentGraphicsItem::showsMoveCursor() const
{
  if (!m_editable)
    return false;
  const DovObjProps* info = objectInfo();
  return info && (info->objectType() & ~DovObjProps::PortMask) != 0;
}

void DovComponentGraphicsItem::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
  DovGraphicsItem::mousePressEvent(event);
  if (showsMoveCursor())
    setCursor(Qt::SizeAllCursor);
}

void DovComponentGraphicsItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
  DovGraphicsItem::mouseReleaseEvent(event);
  if (showsMoveCursor())
    unsetCursor();
}

void DovComponentGraphicsItem::contextMenuEvent(QGraphicsSceneContextMenuEvent* event)
{
  DovGraphicsItem::contextMenuEvent(event);
  // If the item or its node is already selected, the selection is left alone, so a menu opened on
  // one of several selected nodes can apply to them all.
  const bool topSelected = m_topLevelItem && m_topLevelItem->isSelected();
  if (!topSelected && !isSelected()) {
    // One change of the selection, however many items it leaves.
    DovCanvasSceneController::changeSelection(scene(), [this] {
      scene()->clearSelection();
      // An item that can't be selected itself passes the selection on to the node's main
      // component.
      if (flags() & ItemIsSelectable)
        setSelected(true);
      else if (DovGraphicsItem* main = mainComponent())
        main->setSelected(true);
    });
  }
  if (!delegate())
    return;
  QMenu* menu = delegate()->createContextMenu(this, event->scenePos());
  if (!menu)
    return;
  // A menu without a visible entry opens nothing: an empty popup frame
  // would only swallow the next click.
  const auto entries = menu->actions();
  // none_of is also true for an empty list, so a menu without entries ends here just like one
  // holding only separators and hidden entries.
  if (std::none_of(entries.begin(), entries.end(),
                   [](const QAction* entry) { return entry->isVisible() && !entry->isSeparator(); })) {
    menu->deleteLater();
    event->accept();
    return;
  }
  menu->setObjectName(QStringLiteral("ComponentContextMenu"));
  // exec() runs its own event loop, in which a chosen entry may change the document. The lines
  // after it use only the menu and the event, none of this item's members.
  menu->exec(event->screenPos());
  menu->deleteLater();
  event->accept();
}
