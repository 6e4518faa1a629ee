/*
 * Turns a map of object ids and wanted geometry into a step that can be done and undone. The
 * constructor first adds the carried nodes and connection moves, then records the present geometry
 * of the enlarged map, so it has to run before anything is moved. Do and undo both move the
 * connections, write one of the two maps and then settle bookmark membership. The first do works
 * membership out from the rectangles and stores the differences; from then on undo and redo replay
 * them.
 */
#include "objectboundingboxoperation.h"

#include "linkmovepointoperation.h"

#include "dovlinks.h"
#include "dovnodes.h"

#include <QMetaType>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>

namespace {

enum class GeometryKind
{
  Rect,
  Position,
  Size,
  Other
};

// Tested in this order; the integer forms (QRect, QPoint, QSize) count too.
GeometryKind geometryKind(const QVariant& value)
{
  const QMetaType type = value.metaType();
  if (QMetaType::canConvert(type, QMetaType::fromType<QRectF>()))
    return GeometryKind::Rect;
  if (QMetaType::canConvert(type, QMetaType::fromType<QPointF>()))
    return GeometryKind::Position;
  if (QMetaType::canConvert(type, QMetaType::fromType<QSizeF>()))
    return GeometryKind::Size;
  return GeometryKind::Other;
}

// The wanted top-left corner of a rectangle or position value.
bool wantedPosition(const QVariant& value, QPointF& position)
{
  switch (geometryKind(value)) {
  case GeometryKind::Rect:
    position = value.toRectF().topLeft();
    return true;
  case GeometryKind::Position:
    position = value.toPointF();
    return true;
  default:
    return false;
  }
}

} // namespace

ObjectBoundingBoxOperation::ObjectBoundingBoxOperation(DovDoc* doc, const GeometryMap& newValues,
                                                       bool carryAlong)
    : DovDocOperation<DovDoc>(doc), m_newValues(newValues)
{
  if (doc) {
    // Has to come before the old values are recorded, or carried nodes would have nothing to
    // return to on undo. It walks the caller's map while inserting into the member copy, so the
    // insertions do not disturb the iteration.
    this->carryAlong(doc, newValues, carryAlong);
  }
  recordOldValues(doc);
}

ObjectBoundingBoxOperation::~ObjectBoundingBoxOperation() = default;

void ObjectBoundingBoxOperation::carryAlong(DovDoc* doc, const GeometryMap& callerValues, bool force)
{
  // Only the caller's own entries carry: carried entries never carry in turn.
  for (auto it = callerValues.cbegin(); it != callerValues.cend(); ++it) {
    DovNode* node = doc->nodeWithID(it.key());
    if (!node)
      continue;
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(node);
    const bool carries =
        force || (node->objectType() == DovObjProps::Bookmark && bookmark && bookmark->isCollapsed());
    if (!carries)
      continue;
    QPointF wanted;
    // A value that gives only a size has no target corner, so a pure resize carries nothing along.
    if (!wantedPosition(it.value(), wanted))
      continue;
    // A node at (10, 20) wanted at (40, 25) gives the shift (30, 5); a carried node at (100, 100)
    // then gets (130, 105). This relies on the node still standing at its old position.
    const QPointF shift = wanted - node->position();

    if (bookmark && node->objectType() == DovObjProps::Bookmark) {
      const QSet<DovObjectID> contents = bookmark->contents();
      for (DovObjectID memberId : contents) {
        DovObject* member = doc->objectWithID(memberId);
        if (auto* memberNode = dynamic_cast<DovNode*>(member)) {
          // An entry that is already there wins, be it the caller's own or one carried by another
          // node, so a node reached twice is not shifted twice.
          if (!m_newValues.contains(memberId))
            m_newValues.insert(memberId, QVariant(memberNode->position() + shift));
        } else if (auto* link = dynamic_cast<DovFeatLink*>(member)) {
          QList<QPointF> points = link->points();
          // A connection without bend points has nothing of its own to shift.
          if (points.isEmpty())
            continue;
          for (QPointF& p : points)
            p += shift;
          DovDoc* linkDoc = bookmark->document() ? bookmark->document() : doc;
          m_linkOperations.push_back(std::make_unique<LinkMovePointOperation>(linkDoc, memberId, points));
        }
      }
    }

    // Attached nodes follow any node that carries, not just a bookmark.
    const QList<DovObject*> attached = node->attachedObjects();
    for (DovObject* object : attached) {
      auto* attachedNode = dynamic_cast<DovNode*>(object);
      if (attachedNode && !m_newValues.contains(attachedNode->id()))
        m_newValues.insert(attachedNode->id(), QVariant(attachedNode->position() + shift));
    }
  }
}

void ObjectBoundingBoxOperation::recordOldValues(DovDoc* doc)
{
  // Stays set exactly when no listed node would change.
  setNoChange(true);
  if (!doc)
    return;
  for (auto it = m_newValues.cbegin(); it != m_newValues.cend(); ++it) {
    DovNode* node = doc->nodeWithID(it.key());
    if (!node)
      continue;
    QVariant old;
    const GeometryKind kind = geometryKind(it.value());
    switch (kind) {
    case GeometryKind::Rect:
      old = QRectF(node->position(), node->size());
      break;
    case GeometryKind::Position:
      old = node->position();
      break;
    case GeometryKind::Size:
      old = node->size();
      break;
    case GeometryKind::Other:
      // Goes on with the next entry of the map: a value of another kind gets no old value and
      // cannot clear the no-change flag.
      continue;
    }
    m_oldValues.insert(it.key(), old);
    // Moving a node of this type makes the whole operation structural; resizing it alone does not.
    if ((kind == GeometryKind::Rect || kind == GeometryKind::Position) && !m_structural &&
        node->objectType() == DovObjProps::SubDocIONode)
      m_structural = true;
    // Compared in the recorded form, so that an integer QPoint equal to the
    // current QPointF reads as no change.
    QVariant wanted = it.value();
    if (kind == GeometryKind::Rect)
      wanted = wanted.toRectF();
    else if (kind == GeometryKind::Position)
      wanted = wanted.toPointF();
    else
      wanted = wanted.toSizeF();
    // One differing entry is enough, and no later equal entry sets the flag again.
    if (wanted != old)
      setNoChange(false);
  }
}

bool ObjectBoundingBoxOperation::containsMove() const
{
  for (const QVariant& value : m_newValues) {
    const GeometryKind kind = geometryKind(value);
    if (kind == GeometryKind::Rect || kind == GeometryKind::Position)
      return true;
  }
  return false;
}

void ObjectBoundingBoxOperation::doIt(DovDoc* doc)
{
  for (const auto& op : m_linkOperations)
    op->doIt(doc);
  const QList<DovNode*> touched = applyGeometry(doc, m_newValues);
  // From the second do on, the stored differences are applied instead of testing the rectangles
  // again.
  if (m_membershipsRecorded) {
    replayMemberships(doc, true);
    return;
  }
  // What the memberships were before, to learn what the update changed.
  QHash<DovObjectID, QSet<DovObjectID>> before;
  if (doc)
    for (const DovBookmarkNode* bookmark : doc->bookmarks())
      before.insert(bookmark->id(), bookmark->contents());
  updateMemberships(doc, touched);
  if (!doc)
    return;
  for (const DovBookmarkNode* bookmark : doc->bookmarks()) {
    const QSet<DovObjectID> now = bookmark->contents();
    const QSet<DovObjectID> was = before.value(bookmark->id());
    // If a bookmark held {1, 2} and now holds {2, 3}, then 3 is noted as joined and 1 as left; 2
    // appears in neither list, so replay does not touch it.
    for (DovObjectID id : now)
      if (!was.contains(id))
        m_joined.append({bookmark->id(), id});
    for (DovObjectID id : was)
      if (!now.contains(id))
        m_left.append({bookmark->id(), id});
  }
  // Set once, after both lists are filled, so that a redo cannot append the same pairs a second
  // time.
  m_membershipsRecorded = true;
}

void ObjectBoundingBoxOperation::undoIt(DovDoc* doc)
{
  // The same order as the do step, not reversed.
  for (const auto& op : m_linkOperations)
    op->undoIt(doc);
  const QList<DovNode*> touched = applyGeometry(doc, m_oldValues);
  // Without a recorded first do there are no differences to take back, so membership is worked out
  // from the restored rectangles.
  if (m_membershipsRecorded)
    replayMemberships(doc, false);
  else
    updateMemberships(doc, touched);
}

void ObjectBoundingBoxOperation::replayMemberships(DovDoc* doc, bool forward)
{
  if (!doc)
    return;
  // Memberships are stored as ids and resolved at each replay; a bookmark or object that the
  // document does not hold is passed over.
  auto bookmarkWithId = [doc](DovObjectID id) { return dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(id)); };
  // Undo swaps the two lists: what joined is removed and what left is added again.
  const QList<Membership>& added = forward ? m_joined : m_left;
  const QList<Membership>& removed = forward ? m_left : m_joined;
  for (const Membership& m : removed)
    if (DovBookmarkNode* bookmark = bookmarkWithId(m.first))
      bookmark->removeFromContents(m.second);
  // The test of the contents keeps an object that is already a member from being added twice.
  for (const Membership& m : added)
    if (DovBookmarkNode* bookmark = bookmarkWithId(m.first))
      if (DovObject* object = doc->objectWithID(m.second); object && !bookmark->contents().contains(m.second))
        bookmark->addToContents(object, false);
}

QList<DovNode*> ObjectBoundingBoxOperation::applyGeometry(DovDoc* doc, const GeometryMap& values)
{
  QList<DovNode*> touched;
  if (!doc)
    return touched;
  for (auto it = values.cbegin(); it != values.cend(); ++it) {
    DovNode* node = doc->nodeWithID(it.key());
    if (!node)
      continue;
    switch (geometryKind(it.value())) {
    case GeometryKind::Rect: {
      const QRectF rect = it.value().toRectF();
      node->setPosition(rect.topLeft());
      node->setSize(rect.size(), true);
      break;
    }
    case GeometryKind::Position:
      node->setPosition(it.value().toPointF());
      break;
    case GeometryKind::Size:
      node->setSize(it.value().toSizeF(), true);
      break;
    case GeometryKind::Other:
      break;
    }
    touched.append(node);
  }
  return touched;
}

void ObjectBoundingBoxOperation::updateMemberships(DovDoc* doc, const QList<DovNode*>& touched)
{
  // Runs after the geometry is written, since it compares the new rectangles. A hidden node keeps
  // its memberships, and hidden or collapsed bookmarks neither gain nor lose members in the inner
  // loop.
  if (!doc)
    return;
  const QList<DovBookmarkNode*> bookmarks = doc->bookmarks();
  for (DovNode* node : std::as_const(touched)) {
    if (node->isHidden())
      continue;
    const QRectF rect = node->boundingRect();
    for (DovBookmarkNode* bookmark : bookmarks) {
      if (bookmark == node || bookmark->isCollapsed() || bookmark->isHidden())
        continue;
      // The node must lie wholly inside. A bookmark rectangle of 100 by 100 at (0, 0) takes a 20
      // by 20 node at (10, 10), but the same node at (90, 90) sticks out and is removed.
      if (bookmark->boundingRect().contains(rect)) {
        // A member already held stays held; only a node the bookmark refuses leaves it.
        if (!bookmark->contents().contains(node->id()) && !bookmark->addToContents(node, false))
          bookmark->removeFromContents(node, false);
      } else {
        bookmark->removeFromContents(node, false);
      }
    }
    // A collapsed bookmark keeps its stored contents: they are what it
    // carries, and its small collapsed rectangle no longer encloses them.
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(node);
    // A bookmark that was itself moved or resized may now enclose nodes that are not in the
    // touched list, which the loop above does not look at.
    if (bookmark && !bookmark->isCollapsed())
      bookmark->updateContents();
  }
}
