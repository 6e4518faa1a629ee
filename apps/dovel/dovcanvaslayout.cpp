/*
 * Gives new or pasted objects their place on a canvas. A caller gets a rule from addRule and
 * queues objects for it with addObject; executeLayout later applies the rules in queuing order,
 * joins the moves to the operation set beforehand and adds the objects to bookmarks they landed
 * in. Objects of one placement or alignment rule share its running point or cursor, so their order
 * decides the result. These rules last for one run, while the rename and collision rules stay with
 * the layout.
 */
#include "dovcanvaslayout.h"

#include "bookmarkcontentsjoinoperation.h"

#include "dovapp.h"
#include "dovcanvas.h"
#include "dovdoccanvasnotifier.h"
#include "dovgraphicsitem.h"
#include "dovgraphicsitemdelegate.h"
#include "dovguitheme.h"
#include "dovscenetile.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtoplevelgraphicsitem.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovobject.h"
#include "dovports.h"

#include <qvexext/qvexcursor.h>

#include <QGraphicsScene>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

// Every bit of the kind must lie in the mask, and kind 0 lies in none: with mask 0110, kind 0010
// passes and 1010 does not.
bool kindWithin(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }

// Kinds that can stand in a new object's way (annotations never do).
constexpr int kObstacleKinds = DovObjProps::NetworkNodeMask;

DovGUITheme* theme() { return DovGUITheme::instance(); }

// An item another object must not be placed on: a visible top-level node
// (a bookmark only while collapsed).
bool isObstacle(QGraphicsItem* candidate)
{
  if (contentParentItem(candidate) || isSceneTile(candidate) || !candidate->isVisible())
    return false;
  auto* item = dynamic_cast<DovGraphicsItem*>(candidate);
  if (!item)
    return false;
  DovObjProps* info = item->objectInfo();
  const int kind = info ? info->objectType() : 0;
  if (!kindWithin(kind, kObstacleKinds))
    return false;
  if (kind == DovObjProps::Bookmark)
    return info->property(DovObjProps::PropCollapsed).toBool();
  return true;
}

// Qt's fuzzy comparison, with an absolute tolerance where a value is zero.
bool fuzzyEqual(double a, double b)
{
  // The relative limit would be 0 next to a zero, so that only zero itself would match. Otherwise
  // 100 and 100.00000000001 differ by about 1e-11, which scaled gives 10, below 100, and count as
  // equal.
  if (a == 0 || b == 0)
    return qAbs(a - b) <= 1e-12;
  return qAbs(a - b) * 1e12 <= qMin(qAbs(a), qAbs(b));
}

bool fuzzyEqual(const QPointF& a, const QPointF& b)
{
  return fuzzyEqual(a.x(), b.x()) && fuzzyEqual(a.y(), b.y());
}

// The rules use the exact origin as the mark for a point not set yet, so a real target at (0, 0)
// is taken as unset.
bool isNull(const QPointF& p) { return p.x() == 0 && p.y() == 0; }

} // namespace

DovLayout::Rule::~Rule() = default;
DovLayout::~DovLayout() = default;

void DovLayout::registerMetaTypes()
{
  static const bool registered = [] {
    qRegisterMetaType<DovLayout::PlacementParm>("DovLayout::PlacementParm");
    qRegisterMetaType<DovLayout::AlignmentParm>("DovLayout::AlignmentParm");
    qRegisterMetaType<DovLayout::ClearingPlacementParm>();
    return true;
  }();
  Q_UNUSED(registered);
}

namespace {
// Whether the candidate is one of the items or a part of one.
bool withinItems(QGraphicsItem* candidate, const QList<DovTopLevelGraphicsItem*>& items)
{
  for (DovTopLevelGraphicsItem* item : items)
    if (candidate == item || item->isAncestorOf(candidate))
      return true;
  return false;
}

// A connection item of the document with neither end at one of the objects
// `own`.
bool isForeignConnection(DovDoc* doc, QGraphicsItem* candidate, const QSet<DovObjectID>& own)
{
  auto* item = dynamic_cast<DovGraphicsItem*>(candidate);
  DovObjProps* info = item ? item->objectInfo() : nullptr;
  if (!info || info->objectType() != DovObjProps::FeatureLink)
    return false;
  DovLink* link = doc ? doc->linkWithID(info->objectId()) : nullptr;
  if (!link)
    return false;
  for (DovPort* port : {link->fromPort(), link->toPort()})
    if (port && port->topLevel() && own.contains(port->topLevel()->id()))
      return false;
  return true;
}

// Whether the rectangle is free of connections that do not end at one of
// `items`, and with `nodesBlock` of other nodes too.
bool isClear(DovDoc* doc, const QList<DovTopLevelGraphicsItem*>& items, const QSet<DovObjectID>& own,
             const QRectF& rect, bool nodesBlock = true)
{
  QGraphicsScene* scene = items.isEmpty() ? nullptr : items.first()->scene();
  if (!scene)
    return true;
  for (QGraphicsItem* candidate : scene->items(rect, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
    if (withinItems(candidate, items) || contentParentItem(candidate) || isSceneTile(candidate) ||
        !candidate->isVisible())
      continue;
    if (!dynamic_cast<DovGraphicsItem*>(candidate)) {
      if (nodesBlock)
        return false;
      continue;
    }
    if ((nodesBlock && isObstacle(candidate)) || isForeignConnection(doc, candidate, own))
      return false;
  }
  return true;
}

bool isClear(DovDoc* doc, DovTopLevelGraphicsItem* item, const QRectF& rect)
{
  const DovObjProps* info = item->objectInfo();
  return isClear(doc, {item}, {info ? info->objectId() : DovObject::INVALID_ID}, rect);
}

// Offsets of the rings around a spot, nearest ring first, `step` apart.
QList<QPointF> ringOffsets(double step, int rings)
{
  QList<QPointF> offsets;
  // Ring r is the edge of a square and has 8r spots: 8 in ring 1, 16 in ring 2. With a step of 20,
  // ring 1 runs from (-20, -20) to (20, 20), its corners counting as near as its sides.
  for (int ring = 1; ring <= rings; ++ring)
    for (int dx = -ring; dx <= ring; ++dx)
      for (int dy = -ring; dy <= ring; ++dy)
        if (std::max(std::abs(dx), std::abs(dy)) == ring)
          offsets << QPointF(dx * step, dy * step);
  return offsets;
}

constexpr int kClearingRings = 24;

// Pasted objects move together: the nearest offset at which none of their
// nodes lies over a connection not its own. Nodes do not count: repeated
// pastes at one point stand stepped over each other by design.
class GroupClearingRule : public DovLayout::Rule
{
public:
  using Rule::Rule;

  // The engine calls this for each queued object, but the first call moves the whole group and the
  // later ones return at once. By then addObject has filled the object set.
  void apply(DovObjectID) override
  {
    if (m_done)
      return;
    m_done = true;
    DovCanvas* canvas = layout->canvas();
    DovDoc* doc = canvas ? canvas->document() : nullptr;
    QList<DovTopLevelGraphicsItem*> items;
    QList<DovTopLevelGraphicsItem*> nodes;
    for (DovObjectID id : std::as_const(objects))
      if (DovTopLevelGraphicsItem* item = layout->itemFor(id)) {
        items << item;
        if (isObstacle(item))
          nodes << item;
      }
    if (nodes.isEmpty())
      return;
    // The own set is the whole group, so a connection between two pasted nodes, or from one to an
    // outside node, does not count as in the way.
    auto clearAt = [&](const QPointF& offset) {
      for (DovTopLevelGraphicsItem* node : std::as_const(nodes))
        if (!isClear(doc, items, objects, node->sceneBoundingRect().translated(offset), false))
          return false;
      return true;
    };
    if (clearAt(QPointF()))
      return;
    for (const QPointF& offset : ringOffsets(theme()->layoutVerticalSpace(), kClearingRings)) {
      if (!clearAt(offset))
        continue;
      // All the group's items move, not just the nodes tested, so their relative places stay.
      // Taking off the local corner turns a rectangle corner into an item position: scene corner
      // (95, 95), local corner (-5, -5) and offset (0, 20) give (100, 120).
      for (DovTopLevelGraphicsItem* item : std::as_const(items))
        layout->moveItemTo(item,
                           item->sceneBoundingRect().topLeft() + offset - item->boundingRect().topLeft());
      return;
    }
  }
  QByteArray key() const override { return QByteArrayLiteral("4"); }

private:
  bool m_done = false;
};
} // namespace

// ---- The engine -----------------------------------------------------------

DovCanvasLayout::DovCanvasLayout(DovCanvas* canvas)
    : m_canvas(canvas), m_renameRule(new RenameRule(this)), m_collisionRule(new CollisionRule(this))
{
  DovLayout::registerMetaTypes();
}

DovCanvasLayout::~DovCanvasLayout()
{
  qDeleteAll(m_rules);
  delete m_renameRule;
  delete m_collisionRule;
}

void DovCanvasLayout::setOperation(QObject* operation) { m_operation = operation; }

DovLayout::Rule* DovCanvasLayout::addRule(int type, const QVariant& parameter)
{
  switch (type) {
  case 0: {
    Rule* rule = new PlacementRule(parameter, this);
    // Equal placement requests share one rule, so their objects are set side by side from one
    // running point instead of all on the same spot. The leading number of each key keeps the
    // kinds of rule apart in this comparison.
    const QByteArray key = rule->key();
    for (Rule* existing : std::as_const(m_rules)) {
      if (existing->key() == key) {
        delete rule;
        rule = existing;
        break;
      }
    }
    m_rules.insert(rule);
    return rule;
  }
  case 1: {
    Rule* rule = new AlignmentRule(parameter, this);
    m_rules.insert(rule);
    return rule;
  }
  case 2:
    // The operation is copied at this moment, so setOperation has to come first. This rule and the
    // collision rule are kept for the life of the layout and stay out of m_rules, which a run
    // empties.
    m_renameRule->operation = m_operation;
    return m_renameRule;
  case 3:
    return m_collisionRule;
  case 4: {
    Rule* rule = new GroupClearingRule(this);
    m_rules.insert(rule);
    return rule;
  }
  default:
    return nullptr;
  }
}

void DovCanvasLayout::addObject(DovObjectID id, Rule* rule)
{
  if (!rule || id == DovObject::INVALID_ID)
    return;
  // Pending entries are applied in this order. The rule's own set tells it beforehand which
  // objects it will get, which the rename and group rules rely on.
  m_pending.append({id, rule});
  rule->objects.insert(id);
  // The queue is worked off at the end of the document's next batch; make
  // sure one comes while the queuing operation is still the current step,
  // also when the objects' own notices were delivered before.
  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  if (auto* notifier = doc ? qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()) : nullptr)
    notifier->beginBatchUpdate();
}

bool DovCanvasLayout::hasRule(DovObjectID id)
{
  for (Rule* rule : std::as_const(m_rules))
    if (rule->objects.contains(id))
      return true;
  return false;
}

QRectF DovCanvasLayout::visibleSceneRect() const
{
  return m_canvas ? m_canvas->visibleSceneRect() : QRectF();
}

QPointF DovCanvasLayout::cursorScenePos() const { return m_canvas ? m_canvas->cursorScenePos() : QPointF(); }

QPointF DovCanvasLayout::toModelPosition(const QPointF& scenePoint) const
{
  DovGraphicsItemDelegate* delegate = m_canvas ? m_canvas->itemDelegate() : nullptr;
  return delegate ? delegate->sceneToDocument(scenePoint) : QPointF(scenePoint.x(), -scenePoint.y());
}

DovTopLevelGraphicsItem* DovCanvasLayout::itemFor(DovObjectID id) const
{
  DovGraphicsItemDelegate* delegate = m_canvas ? m_canvas->itemDelegate() : nullptr;
  return delegate ? DovGraphicsItem::topLevelItemFor(delegate, id) : nullptr;
}

void DovCanvasLayout::moveItemTo(DovTopLevelGraphicsItem* item, const QPointF& position)
{
  if (item)
    item->moveTo(position);
}

// Measures the items where they stand at the call, so during a run it takes in places already
// given.
QRectF DovCanvasLayout::queuedObjectsRect() const
{
  QRectF united;
  for (Rule* rule : std::as_const(m_rules))
    for (DovObjectID id : std::as_const(rule->objects))
      if (DovTopLevelGraphicsItem* item = itemFor(id))
        united = united.united(item->sceneBoundingRect());
  return united;
}

void DovCanvasLayout::executeLayout()
{
  QVEXScopedCursor waitCursor(Qt::WaitCursor);
  // The guarded pointer turns null if the operation is destroyed while the rules run. Clearing the
  // member, even when nothing is pending, keeps a later run from joining this operation.
  QPointer<QObject> operation = m_operation;
  m_operation = nullptr;
  if (m_pending.isEmpty())
    return;

  QList<QPair<DovObjectID, Rule*>> work;
  for (const auto& pair : std::as_const(m_pending)) {
    work.append(pair);
    // The check comes right after the object's own rule, before the next entry is applied, so
    // later objects see where this one ended up.
    if (pair.second->avoidCollisions)
      work.append({pair.first, m_collisionRule});
  }
  m_pending.clear();

  DovDoc* doc = m_canvas ? m_canvas->document() : nullptr;
  auto* notifier = doc ? qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()) : nullptr;
  if (notifier)
    notifier->startUpdates();

  QList<DovObjectID> laidOut;
  for (const auto& pair : std::as_const(work)) {
    pair.second->apply(pair.first);
    if (!laidOut.contains(pair.first))
      laidOut.append(pair.first);
  }

  auto* owner = dynamic_cast<DovSuperDocOperation*>(operation.data());
  if (owner) {
    if (notifier)
      notifier->endUpdates(owner);
  } else {
    // No operation to join (it has gone, or none was given): the moves
    // stay, with no history entry of their own. Bookmark memberships are
    // history, so the moves may not change them: undo and redo could not
    // give them back.
    QHash<DovObjectID, QSet<DovObjectID>> memberships;
    if (doc)
      for (const DovBookmarkNode* bookmark : doc->bookmarks())
        memberships.insert(bookmark->id(), bookmark->contents());
    DovSuperDoc* superDoc = doc ? doc->parent() : nullptr;
    if (!superDoc && DovApp::instance())
      superDoc = DovApp::activeDocument();
    auto* compound = new DovSuperDocCompoundOperation(superDoc);
    if (notifier)
      notifier->endUpdates(compound);
    delete compound;
    if (doc)
      for (DovBookmarkNode* bookmark : doc->bookmarks())
        if (memberships.contains(bookmark->id()) && bookmark->contents() != memberships.value(bookmark->id()))
          bookmark->setContents(memberships.value(bookmark->id()));
  }

  // New objects placed inside a bookmark's area become part of it, within
  // the operation that made them, so that its redo makes them members again
  // and its undo takes back only what it added.
  if (doc && owner) {
    auto joins = std::make_unique<BookmarkContentsJoinOperation>(doc);
    for (DovObjectID id : std::as_const(laidOut)) {
      DovObject* object = doc->objectWithID(id);
      auto* node = dynamic_cast<DovNode*>(object);
      if (!node)
        continue;
      // The position is read after the updates have ended, so it includes the moves. The object
      // joins each bookmark found at that position, but a bookmark is kept from joining itself.
      for (DovBookmarkNode* bookmark : doc->bookmarkNodes(node->position()))
        if (bookmark != object)
          joins->join(bookmark->id(), id);
    }
    if (!joins->isEmpty())
      owner->addExtraOperation(joins.release());
  }

  qDeleteAll(m_rules);
  m_rules.clear();
  m_renameRule->objects.clear();
}

// ---- Rename rule ------------------------------------------------------------

void DovCanvasLayout::RenameRule::apply(DovObjectID id)
{
  // Several new objects at once: none of them opens its title (the set is
  // emptied at the end of the run).
  if (objects.size() > 1)
    return;
  DovGraphicsItemDelegate* delegate = layout->canvas() ? layout->canvas()->itemDelegate() : nullptr;
  if (DovGraphicsItem* item = delegate ? delegate->itemForObject(id) : nullptr)
    item->startEditing(false, true, dynamic_cast<DovSuperDocOperation*>(operation.data()));
  objects.clear();
}

// ---- Collision rule --------------------------------------------------------

bool DovCanvasLayout::CollisionRule::probe(DovTopLevelGraphicsItem* item, QRectF& rect, bool cascade) const
{
  QGraphicsScene* scene = item->scene();
  if (!scene)
    return false;
  // The first blocking item met, topmost first, shifts the rectangle by one step and ends the
  // search. True means that it was shifted and the new spot is still untested, so callers repeat
  // the probe.
  for (QGraphicsItem* candidate : scene->items(rect, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
    if (candidate == item || contentParentItem(candidate) || isSceneTile(candidate) ||
        !candidate->isVisible())
      continue;
    // In cascade mode only an item with the same top-left corner counts, so a partial overlap is
    // accepted.
    if (cascade && !fuzzyEqual(candidate->sceneBoundingRect().topLeft(), rect.topLeft()))
      continue;
    if (dynamic_cast<DovGraphicsItem*>(candidate) && !isObstacle(candidate))
      continue;
    // Anything that is no canvas object blocks as well.
    if (cascade) {
      rect.translate(theme()->layoutHorizontalSpace(), theme()->layoutVerticalSpace());
    } else {
      // Only the top changes: with an obstacle from y 100, 50 high, and a vertical space of 20,
      // the rectangle goes to y 170.
      const QRectF obstacle = candidate->sceneBoundingRect();
      rect.moveTop(obstacle.y() + obstacle.height() + theme()->layoutVerticalSpace());
    }
    return true;
  }
  return false;
}

// Tries three ways in turn: below the nodes in the way, the nearest clear spot in rings around the
// start, and last a diagonal step off equal corners, which accepts overlaps. The first two count
// only if foreign connections are avoided as well.
void DovCanvasLayout::CollisionRule::apply(DovObjectID id)
{
  DovTopLevelGraphicsItem* item = layout->itemFor(id);
  if (!item)
    return;
  DovObjProps* info = item->objectInfo();
  if (!info || !(info->objectType() & DovObjProps::NodeMask))
    return;
  DovDoc* doc = layout->canvas() ? layout->canvas()->document() : nullptr;
  const QRectF start = item->sceneBoundingRect();
  if (isClear(doc, item, start))
    return;
  const int tries = theme()->layoutCollisionDetection();
  // Below the nodes in the way first, as far as that stays clear of
  // connections too.
  QRectF rect = start;
  bool free = false;
  // probe passes over connections, so a rectangle blocked by a connection alone does not move in
  // this loop and is left to the ring search. The try limit ends the loop in any case.
  for (int i = 0; i < tries && !free; ++i) {
    probe(item, rect, false);
    free = isClear(doc, item, rect);
  }
  // A node that lies over a connection it is not part of looks inserted into
  // it: the nearest spot clear of nodes and connections, ring by ring.
  if (!free) {
    for (const QPointF& offset : ringOffsets(theme()->layoutVerticalSpace(), kClearingRings)) {
      const QRectF candidate = start.translated(offset);
      if (isClear(doc, item, candidate)) {
        rect = candidate;
        free = true;
        break;
      }
    }
  }
  if (!free) {
    // Starts again from the original place. With other nodes at (100, 100) and (120, 120) and both
    // spaces 20, a node starting at (100, 100) ends at (140, 140) after two shifts, if the tries
    // allow it.
    rect = start;
    for (int i = 0; i < tries; ++i)
      if (!probe(item, rect, true))
        break;
  }
  layout->moveItemTo(item, rect.topLeft() - item->boundingRect().topLeft());
}

// ---- Placement rule --------------------------------------------------------

DovCanvasLayout::PlacementRule::PlacementRule(const QVariant& parameter, DovCanvasLayout* owner) : Rule(owner)
{
  if (parameter.canConvert<QPointF>() && parameter.metaType() == QMetaType::fromType<QPointF>()) {
    const QPointF p = parameter.toPointF();
    if (!isNull(p)) {
      DovGraphicsItemDelegate* delegate = owner->canvas() ? owner->canvas()->itemDelegate() : nullptr;
      point = delegate ? delegate->documentToScene(p) : QPointF(p.x(), -p.y());
    }
    // Fallbacks in order: the given point, the cursor, then a spot in the visible part of the
    // scene. A view at (0, 0) of 1200 by 900 gives (200, 300).
    if (isNull(point))
      point = owner->cursorScenePos();
    if (isNull(point)) {
      const QRectF r = owner->visibleSceneRect();
      point = QPointF(r.x() + r.width() / 6, r.y() + r.height() / 3);
    }
  } else if (parameter.canConvert<ClearingPlacementParm>() &&
             parameter.metaType() == QMetaType::fromType<ClearingPlacementParm>()) {
    const auto value = parameter.value<ClearingPlacementParm>();
    placement = std::get<0>(value);
    referenceId = std::get<1>(value);
    clearObstacles = std::get<2>(value);
  } else if (parameter.metaType() == QMetaType::fromType<PlacementParm>()) {
    const auto value = parameter.value<PlacementParm>();
    placement = std::get<0>(value);
    referenceId = std::get<1>(value);
  }
}

QByteArray DovCanvasLayout::PlacementRule::key() const
{
  // Six significant digits decide whether points are equal: 100.0001 and 100.0002 both give 100
  // and share a rule. A rule placed by reference has a zero point here, so its placement and
  // reference id tell it apart.
  return QByteArrayLiteral("0 ") + QByteArray::number(point.x(), 'g', 6) + ' ' +
         QByteArray::number(point.y(), 'g', 6) + ' ' + QByteArray::number(int(placement)) + ' ' +
         QByteArray::number(referenceId) + ' ';
}

void DovCanvasLayout::PlacementRule::apply(DovObjectID id)
{
  // The reference is measured once; after the first object has set the point, later ones follow
  // that, whatever becomes of the reference.
  if (isNull(point) && referenceRect.width() == 0 && referenceRect.height() == 0)
    if (DovTopLevelGraphicsItem* reference = layout->itemFor(referenceId))
      referenceRect = reference->sceneBoundingRect();
  DovTopLevelGraphicsItem* item = layout->itemFor(id);
  if (!item)
    return;
  const double H = theme()->layoutHorizontalSpace();
  const double V = theme()->layoutVerticalSpace();
  if (isNull(point)) {
    if (referenceRect.width() == 0 && referenceRect.height() == 0)
      return;
    const QSizeF own = item->boundingRect().size();
    // Gives the top-left corner for the new item beside a rectangle. The item's own size matters
    // only to the left and above: reference x 300, space 40 and width 100 give x 160.
    auto candidateFor = [&](const QRectF& ref) {
      switch (placement) {
      case LeftOf:
        return QPointF(ref.x() - H - own.width(), ref.y());
      case RightOf:
        return QPointF(ref.x() + ref.width() + H, ref.y());
      case Above:
        return QPointF(ref.x(), ref.y() - V - own.height());
      case Below:
        return QPointF(ref.x(), ref.y() + ref.height() + V);
      default:
        return QPointF();
      }
    };
    QPointF candidate = candidateFor(referenceRect);
    if (clearObstacles && item->scene()) {
      QRectF united;
      for (QGraphicsItem* other :
           item->scene()->items(QRectF(candidate, own), Qt::IntersectsItemShape, Qt::DescendingOrder))
        if (other != item && isObstacle(other))
          united = united.united(other->sceneBoundingRect());
      // The reference rectangle is shifted so that its facing edge meets the far edge of what is
      // in the way. For RightOf, a reference 100 wide at x 0 with space 40 gives x 140; an
      // obstacle reaching to 300 shifts the rectangle to x 200 and the candidate to 340. The new
      // spot is not tested again here.
      if (united.width() > 0 && united.height() > 0) {
        QRectF ref = referenceRect;
        switch (placement) {
        case LeftOf:
          ref.moveLeft(united.x());
          break;
        case RightOf:
          ref.moveLeft(united.right() - ref.width());
          break;
        case Above:
          ref.moveTop(united.y());
          break;
        case Below:
          ref.moveTop(united.bottom() - ref.height());
          break;
        default:
          break;
        }
        candidate = candidateFor(ref);
      }
    }
    point = candidate;
    if (isNull(point))
      return;
  }
  QPointF target = point;
  // The running point stays in scene coordinates for the next object; only the target is converted
  // for a child item.
  if (item->parentItem())
    target = item->parentItem()->mapFromScene(target);
  layout->moveItemTo(item, target - item->boundingRect().topLeft());
  const QSizeF moved = item->boundingRect().size();
  // Objects of one rule form a row above or below the reference and a column beside it. Below,
  // with width 100 and space 40, the next one starts 140 further right at the same top.
  switch (placement) {
  case Above:
  case Below:
    point.rx() += H + moved.width();
    break;
  case LeftOf:
  case RightOf:
    point.ry() += V + moved.height();
    break;
  default:
    break;
  }
}

// ---- Alignment rule --------------------------------------------------------

DovCanvasLayout::AlignmentRule::AlignmentRule(const QVariant& parameter, DovCanvasLayout* owner) : Rule(owner)
{
  if (parameter.metaType() == QMetaType::fromType<AlignmentParm>()) {
    const auto value = parameter.value<AlignmentParm>();
    alignment = std::get<0>(value);
    margin = std::get<1>(value);
  }
}

QByteArray DovCanvasLayout::AlignmentRule::key() const
{
  return QByteArrayLiteral("1 ") + QByteArray::number(int(alignment)) + ' ' +
         QByteArray::number(int(margin)) + ' ';
}

QList<DovTopLevelGraphicsItem*> DovCanvasLayout::AlignmentRule::columnSet() const
{
  QList<DovTopLevelGraphicsItem*> set;
  DovCanvas* canvas = layout->canvas();
  QGraphicsScene* scene = canvas ? canvas->scene() : nullptr;
  if (!scene)
    return set;
  const QRectF visible = layout->visibleSceneRect();
  // Parts of one item lead to the same top-level item, which is listed once. Objects queued with a
  // rule of this run are left out, as their places are not settled and could pass for an existing
  // column.
  for (QGraphicsItem* candidate : scene->items(visible, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
    auto* item = dynamic_cast<DovGraphicsItem*>(candidate);
    DovTopLevelGraphicsItem* top = item ? item->topLevelItem() : nullptr;
    if (!top || set.contains(top))
      continue;
    if (top->objectInfo() && layout->hasRule(top->objectInfo()->objectId()))
      continue;
    set.append(top);
  }
  return set;
}

DovTopLevelGraphicsItem*
DovCanvasLayout::AlignmentRule::bottomOfColumn(const QList<DovTopLevelGraphicsItem*>& set,
                                               const QPointF& point, bool leftMargin) const
{
  DovTopLevelGraphicsItem* result = nullptr;
  // The limit follows the lowest bottom edge found so far, and items ending above it are skipped
  // unexamined. Bottoms 80 and 200 that fit, then 150 that does not, give the item at 200.
  double limit = point.y();
  for (DovTopLevelGraphicsItem* item : set) {
    const QRectF r = item->sceneBoundingRect();
    const bool onSide = leftMargin ? item->scenePos().x() < point.x() : item->scenePos().x() >= point.x();
    if (!onSide || r.bottom() < limit)
      continue;
    DovObjProps* info = item->objectInfo();
    const bool outputs = info && info->property(DovObjProps::PropHasOutputSide).toBool();
    const bool inputs = info && info->property(DovObjProps::PropHasInputSide).toBool();
    // A left column holds items with outputs only, a right one items with inputs only. Another
    // item reaching this low breaks the column, and the search gives up.
    const bool fits = leftMargin ? (outputs && !inputs) : (inputs && !outputs);
    if (!fits)
      return nullptr;
    result = item;
    limit = r.bottom();
  }
  return result;
}

// Acts only while the cursor is unset; apply then moves it on. The size of the object that starts
// the rule thus fixes the gap and the start for those after it.
void DovCanvasLayout::AlignmentRule::startCursor(double height, double width)
{
  if (!isNull(cursor))
    return;
  const double H = theme()->layoutHorizontalSpace();
  const double V = theme()->layoutVerticalSpace();
  const double G = 2 * height + V;
  const QRectF R = layout->visibleSceneRect();
  cursor = QPointF(R.x() + H, R.y() + theme()->layoutHeaderHeight() + V);

  auto isCandidate = [&R](DovTopLevelGraphicsItem* item) {
    DovObjProps* info = item->objectInfo();
    const int kind = info ? info->objectType() : 0;
    if (!(kind & 0xd))
      return true;
    return R.contains(item->sceneBoundingRect());
  };

  switch (margin) {
  case BelowQueued:
    cursor.setY(layout->queuedObjectsRect().bottom() + V);
    break;
  case LeftMargin: {
    // The cursor goes one width in because it can stand for a right edge: RightColumn takes the
    // item's width off it again.
    cursor.setX(R.x() + H + width);
    const QList<DovTopLevelGraphicsItem*> set = columnSet();
    DovTopLevelGraphicsItem* c = nullptr;
    for (DovTopLevelGraphicsItem* item : set)
      if (isCandidate(item) && (!c || item->sceneBoundingRect().left() < c->sceneBoundingRect().left()))
        c = item;
    if (c) {
      const QRectF cr = c->sceneBoundingRect();
      DovTopLevelGraphicsItem* m = bottomOfColumn(set, QPointF(cr.right(), cr.y()), true);
      // An existing column is continued only with room for two gaps under it. With its bottom at
      // 300 and a gap of 220 the view must reach beyond 740, and the cursor goes to y 520;
      // otherwise the start set above stays.
      if (m && R.bottom() > m->sceneBoundingRect().bottom() + 2 * G)
        cursor = QPointF(c->scenePos().x() + cr.width(), m->sceneBoundingRect().bottom() + G);
    }
    break;
  }
  case RightMargin: {
    // Near the right edge of the view, but capped in distance from the left one. For a view from x
    // 0 to 3000, H 40, a maximum space of 1500 and a banner term of 400, max gives 2960 and min
    // 1540.
    const double x0 = std::min(std::max(R.right() - H, 4 * theme()->transformerBannerImageWidth()),
                               R.x() + H + theme()->layoutMaxGenerateSpace());
    cursor.setX(x0);
    const QList<DovTopLevelGraphicsItem*> set = columnSet();
    DovTopLevelGraphicsItem* c = nullptr;
    for (DovTopLevelGraphicsItem* item : set)
      if (isCandidate(item) && (!c || item->sceneBoundingRect().left() > c->sceneBoundingRect().left()))
        c = item;
    if (c) {
      const QRectF cr = c->sceneBoundingRect();
      DovTopLevelGraphicsItem* m = bottomOfColumn(set, QPointF(cr.x(), cr.y()), false);
      // Without a fitting column or enough room under it, a new one starts to the right of the
      // rightmost item, and not left of x0.
      if (m && R.bottom() > m->sceneBoundingRect().bottom() + 2 * G)
        cursor = QPointF(c->scenePos().x(), m->sceneBoundingRect().bottom() + G);
      else
        cursor.setX(std::max(x0, cr.right() + H));
    }
    break;
  }
  default:
    break;
  }
}

void DovCanvasLayout::AlignmentRule::apply(DovObjectID id)
{
  DovTopLevelGraphicsItem* item = layout->itemFor(id);
  if (!item)
    return;
  const QRectF layoutRect = item->layoutRect();
  startCursor(layoutRect.height(), layoutRect.width());
  const double H = theme()->layoutHorizontalSpace();
  const double V = theme()->layoutVerticalSpace();
  const double w = item->boundingRect().width();
  const double h = item->boundingRect().height();
  const QPointF p = item->scenePos();
  // An item at the scene origin is taken as not placed yet and gets both coordinates from the
  // cursor. Otherwise the item's own coordinate is used along the column or row, and the cursor
  // only lines it up across; the cursor moves on in both cases.
  const bool isNew = qAbs(p.x()) <= 1e-12 && qAbs(p.y()) <= 1e-12;
  const double cx = cursor.x();
  const double cy = cursor.y();
  QPointF target(cx, cy);
  switch (alignment) {
  case LeftColumn:
    target = isNew ? QPointF(cx, cy) : QPointF(cx, p.y());
    cursor.setY(cy + V + h);
    break;
  case RightColumn:
    // Here the cursor is the right edge: with x 500 and width 120 the item goes to x 380.
    target = isNew ? QPointF(cx - w, cy) : QPointF(cx - w, p.y());
    cursor.setY(cy + V + h);
    break;
  case TopRow:
    target = isNew ? QPointF(cx, cy) : QPointF(p.x(), cy);
    cursor.setX(cx + H + w);
    break;
  case BottomRow:
    target = isNew ? QPointF(cx, cy - h) : QPointF(p.x(), cy - h);
    cursor.setX(cx + H + w);
    break;
  case MiddleColumn:
    target = isNew ? QPointF(cx, cy - h / 2) : QPointF(cx, p.y() - h / 2);
    cursor.setY(cy + V + h);
    break;
  case CentreRow:
    target = isNew ? QPointF(cx - w / 2, cy) : QPointF(p.x() - w / 2, cy);
    cursor.setX(cx + H + w);
    break;
  default:
    break;
  }
  if (item->parentItem())
    target = item->parentItem()->mapFromScene(target);
  layout->moveItemTo(item, target);
}
