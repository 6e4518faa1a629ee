#include "dovtoplevelnodecomponentmanager.h"

#include "graphicsitemcontainer.h"

#include "dovbannercomponentitem.h"
#include "dovbookmarkgraphicsitem.h"
#include "dovcanvasobjectinfo.h"
#include "dovcommentgraphicsitem.h"
#include "dovcomponentcontaineritem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovnodecomponentgraphicsitem.h"
#include "dovportcanvasitem.h"
#include "dovselectionhighlightitem.h"
#include "dovthemeimageitem.h"
#include "dovtoplevelgraphicsitem.h"

#include <QHash>
#include <QPair>
#include <QSet>

#include <algorithm>

namespace {

// The rectangle of the picture a port shows (measured, when the port has
// not made it yet); empty for ports drawn without one (attribute ports of a
// collapsed feature type), which neither take room nor share an edge.
QRectF shownPicture(const DovComponentGraphicsItem* component)
{
  auto* port = dynamic_cast<const DovPortCanvasItem*>(component);
  return port ? port->pictureBounds() : QRectF();
}

// The port room of each main component while a PortRoomScope lives.
QHash<const DovComponentGraphicsItem*, double>* s_portRooms = nullptr;

int readInt(const DovObjProps* info, int key, int fallback)
{
  if (!info || !info->hasProperty(key))
    return fallback;
  bool ok = false;
  const int value = info->property(key).toInt(&ok);
  return ok ? value : fallback;
}

// What the arrangement does with a component besides the main one.
enum class Placement
{
  Untouched, // its object is gone: left as it is
  Hidden,
  Port,  // shown, and placed on the edge of what it belongs to
  Column // shown, and stacked in a column below the main component
};

// Shows or hides the component and tells how it is placed. A component
// without extent (a feature type whose banner has no picture) is hidden
// without being shown first: showing and hiding it again at every
// arrangement was a large share of building a node.
Placement showOrHide(DovComponentGraphicsItem* component)
{
  const DovObjProps* info = component->objectInfo();
  if (!info)
    return Placement::Untouched;
  Placement placement = Placement::Hidden;
  if (info->isVisible()) {
    if (info->objectType() & DovObjProps::PortMask)
      placement = Placement::Port;
    else if (const QRectF rect = component->layoutRect(); rect.width() > 0 && rect.height() > 0)
      placement = Placement::Column;
  }
  component->setVisible(placement != Placement::Hidden);
  return placement;
}

} // namespace

DovTopLevelNodeComponentManager* DovTopLevelNodeComponentManager::instance()
{
  // Stateless, so one instance serves the whole process and needs no reset.
  static DovTopLevelNodeComponentManager manager;
  return &manager;
}

DovComponentGraphicsItem* DovTopLevelNodeComponentManager::createComponent(DovObjectID id,
                                                                           DovTopLevelGraphicsItem* owner)
{
  if (!owner || !owner->delegate())
    return nullptr;
  DovCanvasObjectInfo* info = nullptr;
  owner->delegate()->fetchObjectInfo(id, info);
  const int kind = info ? info->objectType() : 0;
  if (kind == DovObjProps::Bookmark)
    return new DovBookmarkGraphicsItem(id, owner, info);
  if (kind != 0 && !(kind & ~DovObjProps::AnnotationMask))
    return new DovCommentGraphicsItem(id, owner, info);
  if (kind == 0 || (kind & ~DovObjProps::PortMask))
    return new DovBannerComponentItem(id, owner, info);
  return new DovPortCanvasItem(id, owner, info);
}

QGraphicsItem* DovTopLevelNodeComponentManager::createHighlightItem(DovTopLevelGraphicsItem* owner)
{
  return owner ? new DovSelectionHighlightItem(owner) : nullptr;
}

QPointF DovTopLevelNodeComponentManager::portPosition(const QRectF& anchorRect, int portType, double overlap,
                                                      int index, int count)
{
  const double x =
      portType == DovObjProps::InputPort ? anchorRect.left() + overlap : anchorRect.right() - overlap;
  count = std::max(1, count);
  index = std::clamp(index, 0, count - 1);
  return QPointF(x, anchorRect.top() + anchorRect.height() * (2 * index + 1) / (2 * count));
}

DovTopLevelNodeComponentManager::PortRoomScope::PortRoomScope() : m_outermost(!s_portRooms)
{
  if (m_outermost)
    s_portRooms = new QHash<const DovComponentGraphicsItem*, double>;
}

DovTopLevelNodeComponentManager::PortRoomScope::~PortRoomScope()
{
  if (!m_outermost)
    return;
  delete s_portRooms;
  s_portRooms = nullptr;
}

double DovTopLevelNodeComponentManager::portRoom(const DovComponentGraphicsItem* main)
{
  if (s_portRooms) {
    const auto known = s_portRooms->constFind(main);
    if (known != s_portRooms->constEnd())
      return known.value();
  }
  DovTopLevelGraphicsItem* owner = main ? main->topLevelItem() : nullptr;
  if (!owner || !owner->componentContainer() || !main->objectInfo())
    return 0;
  const DovObjProps* mainInfo = main->objectInfo();
  // A junction's ports sit on one another by design.
  if (mainInfo->property(DovObjProps::PropJunction).toBool())
    return 0;
  const DovObjectID mainId = main->objectId();
  int inputs = 0;
  int outputs = 0;
  double tallest = 0;
  for (DovComponentGraphicsItem* component : owner->componentContainer()->components()) {
    const DovObjProps* info = component->objectInfo();
    if (!info || !(info->objectType() & DovObjProps::PortMask) || !info->isVisible() ||
        info->ownerId() != mainId)
      continue;
    // The pitch follows the picture, not the port's hit area (which spans
    // the node's height).
    const QRectF pictureRect = shownPicture(component);
    if (pictureRect.isEmpty())
      continue;
    const int direction = info->property(DovObjProps::PropPortType).toInt();
    if (direction == DovObjProps::InputPort)
      ++inputs;
    else if (direction == DovObjProps::OutputPort)
      ++outputs;
    else
      continue;
    tallest = std::max(tallest, pictureRect.height());
  }
  const int busiest = std::max(inputs, outputs);
  // A port and a port of air between neighbours.
  const double room = busiest < 2 ? 0 : busiest * tallest * 2;
  if (s_portRooms)
    s_portRooms->insert(main, room);
  return room;
}

DovTopLevelNodeComponentManager::ColumnArranger::ColumnArranger(const ColumnLayout& layout) : m_layout(layout)
{
  // A column count below 1 means a single column.
  m_layout.columns = std::max(1, m_layout.columns);
  const int n = m_layout.columns;
  m_usableWidth = m_layout.mainWidth - (2 * m_layout.margin + m_layout.horizontalSpacing * (n - 1));
}

QPointF DovTopLevelNodeComponentManager::ColumnArranger::place(const QRectF& rect, int column)
{
  auto bottom = m_bottom.find(column);
  if (bottom != m_bottom.end())
    *bottom += m_layout.verticalSpacing;
  else
    bottom = m_bottom.insert(column, m_layout.margin + m_layout.mainHeight);

  double slack = m_usableWidth / m_layout.columns - rect.width();
  if (m_layout.alignment & Qt::AlignHCenter)
    slack /= 2;

  double left = slack + m_layout.margin;
  if (m_bottom.size() >= 2) {
    // Start right of the nearest column to the left that holds something.
    double base = m_layout.margin;
    for (auto it = m_right.constBegin(); it != m_right.constEnd() && it.key() < column; ++it)
      base = it.value() + m_layout.horizontalSpacing;
    left = slack + base;
  }

  const QPointF position(left + m_layout.decorationShift, *bottom);
  *bottom += rect.height();
  m_right[column] = left + rect.width();
  return position;
}

double DovTopLevelNodeComponentManager::ColumnArranger::lowestBottom() const
{
  double lowest = 0;
  bool any = false;
  for (double b : m_bottom) {
    if (!any || b > lowest)
      lowest = b;
    any = true;
  }
  return lowest;
}

void DovTopLevelNodeComponentManager::arrangeComponents(DovTopLevelGraphicsItem* owner)
{
  if (!owner || !owner->componentContainer() || !owner->delegate())
    return;
  const QList<DovComponentGraphicsItem*> components = owner->componentContainer()->components();
  if (components.isEmpty())
    return;
  DovComponentGraphicsItem* main = components.first();
  DovGraphicsItemDelegate* delegate = owner->delegate();
  DovGUITheme* theme = delegate->theme();
  const DovObjProps* mainInfo = main->objectInfo();
  const int kind = mainInfo ? mainInfo->objectType() : 0;

  ColumnLayout layout;
  const QRectF mainRect = main->layoutRect();
  layout.mainHeight = mainRect.height();
  layout.mainWidth = mainRect.width();
  layout.columns = readInt(mainInfo, DovObjProps::PropColumns, 1);
  double overlap = 0;
  if (theme) {
    layout.alignment = theme->alignment();
    layout.margin = theme->componentMargin(kind);
    layout.verticalSpacing = theme->componentVerticalSpacing(kind);
    layout.horizontalSpacing = theme->componentHorizontalSpacing(kind);
    overlap = theme->portOverlap(mainInfo);
    const bool hasBar =
        mainInfo && !mainInfo->property(DovObjProps::PropDecorationImage).toString().isEmpty();
    const bool barAtLeft = mainInfo && mainInfo->property(DovObjProps::PropDecorationAtLeft).toBool();
    if (hasBar && barAtLeft)
      layout.decorationShift = theme->decorationBarWidth(kind);
  }
  ColumnArranger arranger(layout);

  // Ports are placed after the other components, once the ports sharing an
  // anchor and a side are known: they divide the anchor's edge between them.
  struct PlacedPort
  {
    DovComponentGraphicsItem* port;
    DovGraphicsItem* anchor;
    int direction;
  };
  QList<PlacedPort> ports;

  for (int i = 1; i < components.size(); ++i) {
    DovComponentGraphicsItem* component = components.at(i);
    const Placement placement = showOrHide(component);
    if (placement == Placement::Untouched || placement == Placement::Hidden)
      continue;
    const DovObjProps* info = component->objectInfo();

    if (placement == Placement::Port) {
      const int direction = info->property(DovObjProps::PropPortType).toInt();
      // A shelved feature type is hidden, so it hands the port on to the node.
      DovGraphicsItem* anchor = owner->componentContainer()->holdsShelvedComponent(info->ownerId())
                                    ? main
                                    : delegate->itemForObject(info->ownerId());
      if (!anchor)
        continue;
      // An anchor without extent hands the port on to what it hangs on.
      QSet<DovGraphicsItem*> visited{anchor};
      while (anchor->boundingRect().width() <= 0 || anchor->boundingRect().height() <= 0) {
        const DovObjProps* anchorInfo = anchor->objectInfo();
        DovGraphicsItem* next = anchorInfo ? delegate->itemForObject(anchorInfo->ownerId()) : nullptr;
        if (!next || visited.contains(next))
          break;
        visited.insert(next);
        anchor = next;
      }
      ports.append({component, anchor, direction});
      continue;
    }

    const int column = readInt(info, DovObjProps::PropColumns, 0);
    component->setPos(arranger.place(component->layoutRect(), column));
  }

  // A main component too short for its ports takes its minimum size, which
  // counts them.
  if (portRoom(main) > main->layoutRect().height() + 0.5)
    if (auto* node = qobject_cast<DovNodeComponentGraphicsItem*>(main))
      node->setComponentSize(node->componentSize());

  // Ports without a picture keep the middle of the edge.
  using Side = QPair<DovGraphicsItem*, int>;
  auto sideOf = [](const PlacedPort& placed) {
    return shownPicture(placed.port).isEmpty() ? Side(nullptr, 0) : Side(placed.anchor, placed.direction);
  };
  QHash<Side, int> sideCount;
  for (const PlacedPort& placed : std::as_const(ports))
    ++sideCount[sideOf(placed)];
  QHash<Side, int> sideIndex;
  // Each port's stems and connections follow once every port stands: the
  // node's outline is measured once, not once per port.
  DovPortCanvasItem::AttachmentHold hold;
  for (const PlacedPort& placed : std::as_const(ports)) {
    const Side side = sideOf(placed);
    const bool shares = side.first != nullptr;
    const QPointF local = portPosition(placed.anchor->boundingRect(), placed.direction, overlap,
                                       shares ? sideIndex[side]++ : 0, shares ? sideCount.value(side) : 1);
    placed.port->setPos(owner->mapFromItem(placed.anchor, local));
  }

  main->fitContent(arranger.lowestBottom());
  main->setPos(layout.decorationShift, main->pos().y());
  // Components moved without telling their containers.
  GraphicsItemContainer::noteLayoutChange(owner);
}

void DovTopLevelNodeComponentManager::showComponents(DovTopLevelGraphicsItem* owner)
{
  if (!owner || !owner->componentContainer())
    return;
  const QList<DovComponentGraphicsItem*> components = owner->componentContainer()->components();
  for (int i = 1; i < components.size(); ++i)
    showOrHide(components.at(i));
}
