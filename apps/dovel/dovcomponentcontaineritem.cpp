#include "dovcomponentcontaineritem.h"

#include "dovcomponentgraphicsitem.h"
#include "dovdecorationbaritem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovlowdetailpaint.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovplainsink.h"
#include "dovtoplevelcomponentmanager.h"
#include "dovtoplevelgraphicsitem.h"
#include "dovtoplevelnodecomponentmanager.h"
#include "graphicsitemcontainer.h"

#include <qvexext/qvexthemesettings.h>
#include <vexuicore/dovsettingsmgr.h>

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Kinds whose components are clipped: sub-document IO nodes, record nodes,
// transformers, attributes and feature types; under a bookmark the feature
// types hang free.
constexpr int ClippedKinds = 0x4F070;
constexpr int ClippedKindsInBookmark = 0x43070;
// Objects that draw the container's border: sub-document IO nodes, record
// nodes and transformers.
constexpr int BorderedKinds = 0x70;

bool isWithin(int kind, int mask) { return kind != 0 && !(kind & ~mask); }

// Far enough from any node that no view shows it at any zoom, and small
// enough that any zoom maps it to whole pixels without overflow.
constexpr qreal kOutOfSight = 1e8;

} // namespace

DovComponentContainerItem::DovComponentContainerItem(DovTopLevelGraphicsItem* owner) : QGraphicsItem(owner)
{
  setFlag(ItemContainsChildrenInShape);
}

DovTopLevelGraphicsItem* DovComponentContainerItem::topLevelItem() const
{
  // A container is never given another parent: its owner is not kept twice.
  return static_cast<DovTopLevelGraphicsItem*>(parentItem());
}

void DovComponentContainerItem::noteGeometryChangeBelow()
{
  // The area the object's items took when the container was last drawn is
  // drawn again. Nothing is measured here: the change may be half done
  // (a layout that goes on placing components).
  if (QGraphicsScene* s = scene(); s && !m_paintedExtent.isEmpty())
    s->update(std::exchange(m_paintedExtent, QRectF()));
}

QGraphicsItem* DovComponentContainerItem::subContainer(bool clip)
{
  if (!clip)
    return this;
  if (!m_clipping) {
    m_clipping = new GraphicsItemContainer(true, this);
    // The radius of the main component's kind once it was added (see
    // addMainComponent), which the clipping container alone keeps.
    DovGUITheme* t = m_components.isEmpty() ? nullptr : theme();
    m_clipping->setCornerRadius(t ? t->borderRadius(mainKind()) : 0);
  }
  return m_clipping;
}

QVariant DovComponentContainerItem::itemChange(GraphicsItemChange change, const QVariant& value)
{
  // The components hung here are measured as a sub-container's are.
  GraphicsItemContainer::noteContainerChange(this, change);
  return QGraphicsItem::itemChange(change, value);
}

// The components go with their Qt parents: this item and the clipping
// sub-container.
DovComponentContainerItem::~DovComponentContainerItem() = default;

DovGUITheme* DovComponentContainerItem::theme() const
{
  DovTopLevelGraphicsItem* owner = topLevelItem();
  return owner && owner->delegate() ? owner->delegate()->theme() : nullptr;
}

const DovObjProps* DovComponentContainerItem::mainInfo() const
{
  DovComponentGraphicsItem* main = mainComponent();
  return main ? main->objectInfo() : nullptr;
}

int DovComponentContainerItem::mainKind() const
{
  const DovObjProps* info = mainInfo();
  return info ? info->objectType() : 0;
}

double DovComponentContainerItem::borderWidth() const
{
  DovGUITheme* t = theme();
  const DovObjProps* info = mainInfo();
  return t && info ? t->borderWidth(info) : 0;
}

DovTopLevelComponentManager* DovComponentContainerItem::componentManager() const
{
  DovTopLevelGraphicsItem* owner = topLevelItem();
  return owner ? owner->componentManager() : nullptr;
}

DovComponentGraphicsItem* DovComponentContainerItem::mainComponent() const
{
  return m_components.isEmpty() ? nullptr : m_components.first();
}

const QList<DovComponentGraphicsItem*>& DovComponentContainerItem::plainComponents() const
{
  if (m_plainComponentsStale) {
    m_plainComponents.clear();
    for (DovComponentGraphicsItem* component : m_components)
      if (component->hasPlainForm())
        m_plainComponents.append(component);
    m_plainComponentsStale = false;
  }
  return m_plainComponents;
}

void DovComponentContainerItem::addMainComponent(DovObjectID id)
{
  if (DovComponentGraphicsItem* component = createComponent(id))
    m_components.append(component);
  m_plainComponentsStale = true;
  updateDecorationBar(DovObjProps::ModDecoration);
  if (DovGUITheme* t = theme(); t && m_clipping)
    m_clipping->setCornerRadius(t->borderRadius(mainKind()));
}

DovComponentGraphicsItem* DovComponentContainerItem::createComponent(DovObjectID id)
{
  DovTopLevelGraphicsItem* owner = topLevelItem();
  if (!owner || !owner->delegate())
    return nullptr;
  DovGraphicsItemDelegate* delegate = owner->delegate();
  if (!owner->componentManager())
    owner->setComponentManager(DovTopLevelComponentManager::forObjectType(delegate->objectType(id)));
  DovTopLevelComponentManager* manager = owner->componentManager();
  if (!manager)
    return nullptr;
  DovComponentGraphicsItem* component = manager->createComponent(id, owner);
  if (!component)
    return nullptr;
  // A component made later (a port added, a shelved part revived) follows
  // the lock its node is under.
  component->setEditable(owner->isMovable());
  const int ownerKind = mainComponent() ? delegate->objectType(owner->objectId()) : 0;
  const int mask = ownerKind == DovObjProps::Bookmark ? ClippedKindsInBookmark : ClippedKinds;
  component->setParentItem(subContainer(delegate->objectType(id) & mask));
  return component;
}

void DovComponentContainerItem::shelveHiddenFeatureTypes()
{
  ensureShelvedComponents();
  QList<DovComponentGraphicsItem*> kept;
  kept.reserve(m_components.size());
  for (qsizetype i = 0; i < m_components.size(); ++i) {
    DovComponentGraphicsItem* component = m_components.at(i);
    auto* node = i > 0 ? qobject_cast<DovNodeComponentGraphicsItem*>(component) : nullptr;
    const DovObjProps* info = node ? node->objectInfo() : nullptr;
    if (!info || node->isVisible() || !(info->objectType() & DovObjProps::FeatureTypeMask) ||
        node->isEditingTitle() || node->isHovered() || !node->highlightStack().isEmpty()) {
      kept.append(component);
      continue;
    }
    m_shelved.append({node->objectId(), i, node->bannerMinimumWidth()});
    delete node;
  }
  if (m_shelved.isEmpty())
    return;
  // Both lists stay as long as the node does: only the room they need.
  m_shelved.squeeze();
  kept.squeeze();
  m_components = std::move(kept);
  m_plainComponentsStale = true;
  m_shelvedThemeGeneration = quint32(QVEXThemeSettings::instance()->generation());
  GraphicsItemContainer::noteLayoutChange(this);
}

void DovComponentContainerItem::ensureShelvedComponents()
{
  if (m_shelved.isEmpty())
    return;
  const QList<ShelvedComponent> shelved = std::exchange(m_shelved, {});
  for (const ShelvedComponent& entry : shelved) {
    DovComponentGraphicsItem* component = createComponent(entry.id);
    if (!component)
      continue;
    component->objectModified(DovObjProps::ModBuildAll);
    // Hidden when it was shelved; the next arrangement decides again.
    component->hide();
    m_components.insert(std::min(entry.index, m_components.size()), component);
  }
  m_plainComponentsStale = true;
  GraphicsItemContainer::noteLayoutChange(this);
}

bool DovComponentContainerItem::holdsShelvedComponent(DovObjectID id) const
{
  return std::any_of(m_shelved.cbegin(), m_shelved.cend(),
                     [id](const ShelvedComponent& entry) { return entry.id == id; });
}

double DovComponentContainerItem::shelvedBannerWidth()
{
  if (m_shelved.isEmpty())
    return 0;
  if (m_shelvedThemeGeneration != quint32(QVEXThemeSettings::instance()->generation())) {
    ensureShelvedComponents();
    return 0;
  }
  double width = 0;
  for (const ShelvedComponent& entry : std::as_const(m_shelved))
    width = std::max(width, entry.bannerWidth);
  return width;
}

void DovComponentContainerItem::layoutComponents(const QList<DovObjectID>& ids)
{
  ensureShelvedComponents();
  GraphicsItemContainer::noteLayoutChange(this);
  QHash<DovObjectID, DovComponentGraphicsItem*> spare;
  QSet<DovObjectID> seen;
  int p = 0;
  for (DovObjectID id : ids) {
    // One component per id, even when the list repeats one.
    if (seen.contains(id))
      continue;
    seen.insert(id);
    while (p < m_components.size() && m_components.at(p)->objectId() != id) {
      DovComponentGraphicsItem* taken = m_components.takeAt(p);
      if (DovComponentGraphicsItem* older = spare.value(taken->objectId()))
        delete older;
      spare.insert(taken->objectId(), taken);
    }
    if (p < m_components.size()) {
      ++p;
      continue;
    }
    DovComponentGraphicsItem* component = spare.take(id);
    if (!component) {
      component = createComponent(id);
      if (!component)
        continue;
      component->objectModified(DovObjProps::ModBuildAll);
    }
    m_components.append(component);
    p = m_components.size();
  }
  while (m_components.size() > p)
    delete m_components.takeLast();
  qDeleteAll(spare);
  m_plainComponentsStale = true;
}

void DovComponentContainerItem::updateDecorationBar(int modifications)
{
  if (modifications & DovObjProps::ModDecoration) {
    const DovObjProps* info = mainInfo();
    const QString name = info ? info->property(DovObjProps::PropDecorationImage).toString() : QString();
    if (!m_decorationBar && name.isEmpty())
      return;
    if (m_decorationBar && name.isEmpty()) {
      delete m_decorationBar;
      m_decorationBar = nullptr;
      prepareGeometryChange();
      return;
    }
    if (!m_decorationBar) {
      m_decorationBar = new DovDecorationBarItem(this, subContainer(true));
      prepareGeometryChange();
    }
  } else if (!m_decorationBar) {
    return;
  }
  m_decorationBar->updateInfo(modifications);
}

void DovComponentContainerItem::positionDecorationBar()
{
  if (!m_decorationBar)
    return;
  m_decorationBar->positionImage();
  DovTopLevelGraphicsItem* owner = topLevelItem();
  const DovObjProps* ownerInfo = owner ? owner->objectInfo() : nullptr;
  if (ownerInfo && ownerInfo->property(DovObjProps::PropDecorationAtLeft).toBool())
    return;
  if (DovComponentGraphicsItem* main = mainComponent()) {
    // The top-right corner of the main component, where the bar's parent sees it.
    const QRectF r = main->mapRectToItem(m_decorationBar->parentItem(), main->boundingRect());
    m_decorationBar->setPos(r.x() + r.width(), r.y());
  }
}

double DovComponentContainerItem::decorationBarWidth() const
{
  if (!m_decorationBar)
    return 0;
  DovGUITheme* t = theme();
  return t ? t->decorationBarWidth(mainKind()) : 0;
}

QRectF DovComponentContainerItem::componentsRect() const
{
  QRectF rect;
  for (DovComponentGraphicsItem* component : m_components) {
    if (component->isVisible())
      rect |= mapRectFromItem(component, component->boundingRect());
  }
  return rect;
}

bool DovComponentContainerItem::isAnyComponentHovered() const
{
  for (DovComponentGraphicsItem* component : m_components) {
    if (component->isHovered())
      return true;
  }
  return false;
}

QSizeF DovComponentContainerItem::minimumSize() const
{
  DovComponentGraphicsItem* main = mainComponent();
  if (!main)
    return QSizeF(-1, -1);
  const QSizeF size = main->minimumSize();
  return QSizeF(size.width() + decorationBarWidth() + 2 * borderWidth(), size.height());
}

QRectF DovComponentContainerItem::contentRect(bool minimumOnly, bool secondOption) const
{
  auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(mainComponent());
  if (!node)
    return QRectF();
  DovNodeComponentGraphicsItem::PreferredRectOptions options;
  if (minimumOnly)
    options |= DovNodeComponentGraphicsItem::MinimumOnly;
  if (secondOption)
    options |= DovNodeComponentGraphicsItem::FitContentOption;
  QRectF rect = node->preferredRect(options);
  rect.setWidth(rect.width() + 2 * borderWidth() + decorationBarWidth());
  return rect;
}

void DovComponentContainerItem::resizeTo(const QSizeF& size)
{
  auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(mainComponent());
  if (!node)
    return;
  QSizeF wanted = size;
  bool fit = false;
  if (wanted.width() < 0 && wanted.height() < 0) {
    wanted = minimumSize();
    fit = true;
  }
  node->setComponentSize(QSizeF(wanted.width() - decorationBarWidth(), wanted.height()));
  fitComponents(fit);
}

void DovComponentContainerItem::fitComponents(bool sizeWasUnset)
{
  const double border = borderWidth();
  DovTopLevelNodeComponentManager::PortRoomScope portRooms;
  // Copy: resizing a component may relayout the owner.
  const QList<DovComponentGraphicsItem*> components = m_components;
  // Read once: a settings read for each component of each node is a large
  // share of fitting the nodes of a large document.
  std::optional<bool> sizeToText;
  for (DovComponentGraphicsItem* component : components) {
    auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(component);
    if (!node)
      continue;
    const DovObjProps* info = node->objectInfo();
    if (!info)
      continue;
    const int kind = info->objectType();
    const QSizeF stored = info->size();
    const bool inner = isWithin(kind, DovObjProps::ComponentMask);
    const bool fixed = info->property(DovObjProps::PropSizePolicy).toInt() == DovObjProps::SizeFixed;
    if ((inner && (stored.width() <= 0 || stored.height() <= 0)) || fixed) {
      node->setComponentSize(node->preferredRect(DovNodeComponentGraphicsItem::MinimumOnly).size());
      continue;
    }
    if (!sizeWasUnset)
      continue;
    // Bookmarks and annotations always fit their text; the rest only when
    // the user asked for text-sized nodes.
    if (!isWithin(kind, 0x9)) {
      if (!sizeToText)
        sizeToText = DovSettingsMgr::defaultNodeSizeToTextSize();
      if (!*sizeToText)
        continue;
    }
    const QRectF preferred = node->preferredRect();
    node->setComponentSize(QSizeF(preferred.width() + 2 * border, preferred.height()));
  }
}

QPainterPath DovComponentContainerItem::outlinePath() const
{
  QPainterPath path;
  DovComponentGraphicsItem* main = mainComponent();
  if (!main)
    return path;
  const DovObjProps* info = main->objectInfo();
  if (info && info->property(DovObjProps::PropJunction).toBool()) {
    path.addEllipse(mapRectFromItem(main, main->boundingRect()));
    return path;
  }
  DovGUITheme* t = theme();
  const double radius = t ? t->borderRadius(mainKind()) : 0;
  const double b = borderWidth();
  path.addRoundedRect(contentBounds().adjusted(b / 2, b / 2, -b / 2, -b / 2), radius, radius,
                      Qt::AbsoluteSize);
  return path;
}

QRectF DovComponentContainerItem::contentBounds() const
{
  if (!m_boundsStamp.current(this)) {
    m_bounds = measureBounds();
    m_boundsStamp.record(this);
  }
  return m_bounds;
}

QRectF DovComponentContainerItem::boundingRect() const
{
  // Far zoomed out the top-level item draws the object as one plain shape:
  // for the length of such a paint the container reports an area that no
  // view shows, and Qt, which takes it as holding all of the components
  // (ItemContainsChildrenInShape), skips the whole subtree.
  if (isPaintedPlain())
    return QRectF(-kOutOfSight, -kOutOfSight, 1, 1);
  // Qt keeps the children's rectangle and marks it stale when any item
  // below changes its geometry, so only the changed nodes measure again.
  return contentBounds() | childrenBoundingRect();
}

bool DovComponentContainerItem::isPaintedPlain() const
{
  if (!DovLowDetailPaint::isActive())
    return false;
  // A title edited in place (its editor, a text item, has the focus) is
  // shown whole at any zoom.
  const QGraphicsScene* s = scene();
  const QGraphicsItem* focus = s ? s->focusItem() : nullptr;
  return !focus || focus->type() != QGraphicsTextItem::Type || !isAncestorOf(focus);
}

QRectF DovComponentContainerItem::measureBounds() const
{
  ++s_measures;
  QRectF rect;
  if (m_clipping)
    rect = m_clipping->mapRectToParent(m_clipping->boundingRect());
  // The components that are not clipped, as a free sub-container measured
  // them; other items hung here (stems reaching out) are not the box.
  for (QGraphicsItem* child : childItems()) {
    if (child != m_clipping && child->isVisible() && dynamic_cast<DovComponentGraphicsItem*>(child))
      rect |= child->mapRectToParent(child->boundingRect());
  }
  return rect;
}

QPainterPath DovComponentContainerItem::shape() const
{
  QPainterPath path;
  path.addRect(boundingRect());
  return path;
}

QPainterPath DovComponentContainerItem::outlineShape() const
{
  if (isWithin(mainKind(), BorderedKinds))
    return m_clipping ? m_clipping->mapToParent(m_clipping->shape()) : QPainterPath();
  QPainterPath path;
  for (DovComponentGraphicsItem* component : m_components) {
    if (component->isVisible())
      path = path.united(mapFromItem(component, component->shape()));
  }
  return path;
}

void DovComponentContainerItem::paintPlainBorder(DovPlainSink& sink) const
{
  DovComponentGraphicsItem* main = mainComponent();
  const DovObjProps* info = main ? main->lookInfo() : nullptr;
  DovGUITheme* t = theme();
  if (!info || !t || !isWithin(info->objectType(), BorderedKinds))
    return;
  const QColor colour = t->borderColour(info);
  if (t->borderWidth(info) <= 0 || colour.alpha() <= 0)
    return;
  sink.strokeRect(contentBounds(), QPen(colour, 0));
}

void DovComponentContainerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
  ++s_paints;
  if (!isPaintedPlain()) {
    DovTopLevelGraphicsItem* owner = topLevelItem();
    m_paintedExtent = owner ? owner->mapRectToScene(owner->childrenBoundingRect()) : sceneBoundingRect();
  }
  const DovObjProps* info = mainInfo();
  if (!info || !isWithin(info->objectType(), BorderedKinds))
    return;
  DovGUITheme* t = theme();
  if (!t)
    return;
  const double width = t->borderWidth(info);
  const QColor colour = t->borderColour(info);
  if (width <= 0 || colour.alpha() <= 0)
    return;
  painter->save();
  painter->setPen(QPen(QBrush(colour), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
  // Far zoomed out the rounded corners are under a pixel: a plain rectangle
  // looks the same and costs a fraction of the rounded path.
  const double radius = t->borderRadius(info->objectType());
  const double scale = QStyleOptionGraphicsItem::levelOfDetailFromTransform(painter->worldTransform());
  if (radius * scale < 1.0 && !info->property(DovObjProps::PropJunction).toBool())
    painter->drawRect(contentBounds().adjusted(width / 2, width / 2, -width / 2, -width / 2));
  else
    painter->drawPath(outlinePath());
  painter->restore();
}
