// Bookmark collapse and expansion of NodeExpandCollapseOperation: the
// neighbourhood a bookmark pushes aside when it opens and puts back when it
// folds again. Rectangles are in the model's form: y grows upwards, a
// rectangle (x, y, w, h) has its top edge at y and a negative h.

#include "nodeexpandcollapseoperation.h"

#include "bookmarkpickupdropoperation.h"
#include "dovenabledisableobjectoperation.h"
#include "linkaddvertexoperation.h"
#include "linkmovepointoperation.h"
#include "linkremoveextrapointsoperation.h"
#include "objectboundingboxoperation.h"

#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include <QSet>

#include <cmath>
#include <map>

namespace {

// The normalized union turned back into the model's form.
QRectF modelUnion(const QRectF& a, const QRectF& b)
{
  // United needs normalized rectangles, and a normalized one has bottom() as its upper edge on the
  // canvas, because y grows upwards here. Taking bottom() as y and negating the height gives the
  // model's form back. For example (0, 100, 80, -60) united with (100, 50, 50, -30) spans y 20 to
  // 100 and comes back as (0, 100, 150, -80).
  const QRectF n = a.normalized().united(b.normalized());
  return QRectF(n.left(), n.bottom(), n.width(), -n.height());
}

QRectF modelRect(QPointF position, QSizeF size)
{
  // The height's sign is dropped first because sizes reach this helper with either sign; the
  // result then has its top edge at y in both cases.
  return QRectF(position.x(), position.y(), size.width(), -std::abs(size.height()));
}

// qFuzzyCompare works relative to the size of its arguments, so a tiny rounding rest would not
// match an exact 0. Adding 1 to both sides makes values near zero comparable.
bool same(double a, double b) { return qFuzzyCompare(a + 1, b + 1); }

bool samePoint(QPointF a, QPointF b) { return same(a.x(), b.x()) && same(a.y(), b.y()); }

bool sameRect(const QRectF& a, const QRectF& b)
{
  // This compares the raw corner and the signed sizes, so both rectangles have to be in the same
  // form: a model rectangle and its normalized twin count as different.
  return samePoint(a.topLeft(), b.topLeft()) && same(a.width(), b.width()) && same(a.height(), b.height());
}

// Gives null for an unconnected end and for a port whose parent is not a node, so callers have to
// test the result.
DovNode* endNode(DovFeatPort* port) { return port ? dynamic_cast<DovNode*>(port->parentNode()) : nullptr; }

// The contents that move with a bookmark: its stored set while sticky, else
// what lies inside it.
QSet<DovObjectID> movingContents(DovBookmarkNode* bookmark)
{
  if (bookmark->sticky())
    return bookmark->contents();
  QSet<DovObjectID> ids;
  for (DovObject* object : bookmark->containedObjects())
    ids.insert(object->id());
  return ids;
}

} // namespace

QRectF NodeExpandCollapseOperation::pushNeighbours(QList<DovNode*>& nodes, QList<DovFeatLink*>& links,
                                                   const QHash<DovObjectID, QRectF>& nodeRects, QPointF shift,
                                                   QRectF inner, bool firstPass, QRectF moving,
                                                   PositionHash& newPositions, PositionHash& newSizes,
                                                   BendPointHash& newBendPoints)
{
  // Nothing is left that could be pushed, so the region stays as it came in.
  if (nodes.isEmpty() && links.isEmpty())
    return moving;
  // The region grows with each pushed node while `moving` stays fixed, so the nodes of one pass
  // are tested against the same rectangle; what the growth newly covers is left to the next pass.
  QRectF region = moving;

  // The loop walks a copy because pushed nodes, and the contents of pushed bookmarks, are taken
  // out of the caller's list on the way.
  const QList<DovNode*> examined = nodes;
  for (DovNode* node : examined) {
    // Left the list earlier in this pass, as the content of a pushed bookmark.
    if (!nodes.contains(node))
      continue;
    // A node without a rectangle gets an empty one, which intersects nothing, so it stays where it
    // is. Rectangles that merely share an edge do not intersect either.
    const QRectF r = nodeRects.value(node->id(), QRectF(0, 0, 0, 0));
    if (!r.intersects(moving))
      continue;
    // Later passes get the previous region as `inner` and deal only with what the newly added
    // margin reaches. The first pass also pushes nodes that overlap the closed box itself.
    if (!firstPass && r.intersects(inner))
      continue;
    // Down is tried first, then right, then both together without a further test. With a box of 80
    // x 60 at (0, 100) opening to 300 x 200 the shift is (220, -140). A 50 x 20 node at (0, 30)
    // goes down to (0, -110) and is clear of the frame. A 50 x 30 node at (100, 50) would still
    // overlap at y -90, so it goes right to (320, 50).
    QPointF place(r.x(), r.y() + shift.y());
    if (QRectF(place, r.size()).intersects(moving)) {
      place = QPointF(r.x() + shift.x(), r.y());
      if (QRectF(place, r.size()).intersects(moving))
        place = QPointF(r.x() + shift.x(), r.y() + shift.y());
    }
    if (place == r.topLeft())
      continue;
    const QRectF moved(place, r.size());
    // Once placed, a node leaves the list, so that later passes cannot shift it a second time.
    newPositions.insert(node->id(), QVariant(place));
    region = modelUnion(region, moved);
    nodes.removeAll(node);

    // Enclosing bookmarks grow around the pushed node.
    const QSet<DovBookmarkNode*> containing = node->containingBookmarks();
    for (DovBookmarkNode* c : containing) {
      // A closed bookmark has no open frame to grow, and one that already has a new position is
      // being moved itself.
      if (c->isCollapsed() || newPositions.contains(c->id()))
        continue;
      if (nodeRects.contains(c->id()) && nodeRects.value(c->id()).contains(place))
        continue;
      // Growth adds up: when an earlier node already enlarged this bookmark, that size is the
      // starting point, so the frame makes room for both.
      const QSizeF size = newSizes.contains(c->id()) ? newSizes.value(c->id()).toSizeF() : c->size();
      QRectF u = modelRect(c->position(), size).normalized().united(moved.normalized());
      // The frame gets 20 units of extra room in each direction the node was moved. A bookmark of
      // 200 x 100 at (0, 100) whose 50 x 30 node goes from (100, 50) to (320, 50) reaches x 370
      // and becomes 390 x 100.
      if (!same(place.y(), r.y()))
        u.setHeight(u.height() + 20);
      if (!same(place.x(), r.x()))
        u.setWidth(u.width() + 20);
      newSizes.insert(c->id(), QVariant(u.size()));
    }

    // Annotations attached to the node widen the region.
    const QList<DovObject*> attached = node->attachedObjects();
    // The rectangles are those from before the push, so an annotation widens the region where it
    // stands now.
    for (DovObject* a : attached)
      if (a->isAttached() && nodeRects.contains(a->id()))
        region = modelUnion(region, nodeRects.value(a->id()));

    // A pushed bookmark carries its contents: they are not pushed on their own.
    if (auto* bookmark = dynamic_cast<DovBookmarkNode*>(node)) {
      DovDoc* doc = bookmark->document();
      // Uses the set that will really travel: a bookmark that is not sticky is judged by what lies
      // inside it, since the expansion makes it sticky before moving it.
      const QSet<DovObjectID> contents = movingContents(bookmark);
      for (DovObjectID id : contents) {
        DovObject* content = doc ? doc->objectWithID(id) : nullptr;
        if (!content)
          continue;
        if (dovKindWithin(content->objectType(), DovObjProps::NodeMask)) {
          // The content may have been given a position of its own before its bookmark's turn came.
          // That entry has to go, or the content would be moved once by itself and once by the
          // bookmark. The region keeps the room it gained from the entry.
          newPositions.remove(id);
          nodes.removeAll(static_cast<DovNode*>(content));
        } else if (content->objectType() == DovObjProps::FeatureLink) {
          links.removeAll(static_cast<DovFeatLink*>(content));
          newBendPoints.remove(id);
        }
      }
      // Any growth noted for this bookmark came from contents pushed out on their own; they now
      // travel with it, so it keeps its size.
      newSizes.remove(bookmark->id());
    }
  }

  // After normalizing, top() is the lower edge and bottom() the upper one, which the comparisons
  // below rely on.
  const QRectF movingN = moving.normalized();
  const QRectF innerN = inner.normalized();
  const QRectF regionN = region.normalized();
  for (DovFeatLink* link : std::as_const(links)) {
    const QList<QPointF> points = link->points();
    for (qint32 i = 0; i < points.size(); ++i) {
      // The document's points do not change between passes, so a point placed by an earlier pass
      // would otherwise be shifted again from its old position.
      if (newBendPoints.value(link->id()).contains(i))
        continue;
      const QPointF p = points.at(i);
      if (!moving.contains(p) || inner.contains(p))
        continue;
      QPointF q = p;
      // A point in the strip below the inner rectangle goes down, one in the strip to its right
      // goes right, and one in the corner between them does both. With the box and shift above,
      // (150, 0) becomes (370, -140).
      if (movingN.top() < p.y() && p.y() < innerN.top())
        q.setY(p.y() + shift.y());
      if (innerN.right() < p.x() && p.x() < movingN.right())
        q.setX(p.x() + shift.x());
      // A shifted point must not leave the cleared region, so it is pulled back to the nearest
      // edge. If no node widened the region beyond x 0 to 300 and y -100 to 100, (370, -140) ends
      // at (300, -100).
      if (!region.contains(q)) {
        q.setX(qBound(regionN.left(), q.x(), regionN.right()));
        q.setY(qBound(regionN.top(), q.y(), regionN.bottom()));
      }
      newBendPoints[link->id()].insert(i, q);
    }
  }

  // Pushed nodes may now cover others, so the enlarged region becomes the next moving rectangle
  // and the current one its inner part. The recursion ends because the region grows only when a
  // node is pushed, and a pushed node leaves the list.
  if (!sameRect(region, moving) && (!nodes.isEmpty() || !links.isEmpty()))
    region = pushNeighbours(nodes, links, nodeRects, shift, moving, false, region, newPositions, newSizes,
                            newBendPoints);
  return region;
}

void NodeExpandCollapseOperation::expandBookmark(DovBookmarkNode* bookmark)
{
  DovDoc* doc = bookmark->document();
  DovSuperDocOperationStack* stack = superDoc() ? superDoc()->operationStack : nullptr;
  const QString title = documentTitle();
  // Registered under the bookmark so that its next collapse can find this operation and read from
  // its side effects what to put back. Without a stack the expansion still works, but nothing is
  // recorded for that collapse.
  if (stack)
    stack->addBookmarkExpandOperation(title, bookmark->id(), this);

  // The crossing connections run straight while the box is open; their
  // former bend points are kept for the next collapse.
  const DovBookmarkNode::ExternalLinks crossing = bookmark->incomingOutgoingLinks();
  const QList<DovFeatLink*> edge = crossing.incoming + crossing.outgoing;
  for (DovFeatLink* link : edge) {
    auto* op = new LinkRemoveExtraPointsOperation(doc, link->id());
    op->doIt(doc);
    keep(op);
  }
  // Kept for the way back: both the undo and the next collapse apply these to the bookmark again.
  m_savedFeatureTypes.setSavedFeatureTypes(DovBookmarkSavedFeatureTypeInfo::edgeNames(crossing),
                                           int(crossing.incoming.size()));

  // The box's size comes from the canvas; without an item, the header band.
  QSizeF boxSize = itemSize(bookmark->id());
  // The size has to be read before setCollapsed(false) below, because itemSize measures the closed
  // box only while the object is still collapsed. An invalid size counts as empty too.
  if (boxSize.isEmpty())
    boxSize = QSizeF(80, 60);
  m_collapsedItemSize = boxSize;
  // The next collapse compares the bookmark's position with this one and puts neighbours back only
  // if they match.
  m_positionBeforeExpansion = bookmark->position();
  const double x0 = m_positionBeforeExpansion.x();
  const double y0 = m_positionBeforeExpansion.y();
  const QRectF collapsedRect = modelRect(m_positionBeforeExpansion, boxSize);

  bookmark->setCollapsed(false);
  const QSizeF full = bookmark->size();
  // Box and frame share their top-left corner, so opening takes new room only to the right and
  // downwards. That is why neighbours are pushed in just these two directions.
  const QRectF expandedRect = modelRect(m_positionBeforeExpansion, full);

  // Bend points the previous collapse took from the crossing connections.
  auto* previous = stack ? dynamic_cast<NodeExpandCollapseOperation*>(
                               stack->getBookmarkCollapseOperation(title, bookmark->id()))
                         : nullptr;
  if (stack)
    stack->removeBookmarkCollapseOperation(title, bookmark->id());
  // An ordered map, so that the operations are created in the order of the ids and not in the
  // arbitrary order of a hash.
  std::map<DovObjectID, QList<QPointF>> giveBack;
  if (previous) {
    const QPointF before = previous->positionWhenApplied();
    // How far the closed box was moved since the collapse; `area` is the open frame at the place
    // where it was folded.
    const QPointF moved = bookmark->position() - before;
    const QRectF area = modelRect(before, full);
    const QSet<DovObjectID> contents = bookmark->contents();
    for (DovSuperDocOperation* sub : previous->subOperations()) {
      auto* removal = dynamic_cast<LinkRemoveExtraPointsOperation*>(sub);
      auto* link = removal ? dynamic_cast<DovFeatLink*>(doc->linkWithID(removal->linkId())) : nullptr;
      if (!link)
        continue;
      DovNode* from = endNode(link->fromPort());
      // The outer end is the one not among the contents. Its position at the collapse shows
      // whether it has been moved since.
      const bool outerIsFrom = from && !contents.contains(from->id());
      DovNode* outer = outerIsFrom ? from : endNode(link->toPort());
      const QPointF recorded = outerIsFrom ? removal->fromNodePosition() : removal->toNodePosition();
      QList<QPointF> kept;
      for (const QPointF& p : removal->removedPoints()) {
        // Points inside the frame travel with the bookmark; points outside return only if neither
        // the bookmark nor the outer node has moved. If the box went from (0, 100) to (50, 100), a
        // point at (120, 20) inside a 300 x 200 frame comes back at (170, 20), while one at (400,
        // 20) is dropped.
        if (area.contains(p))
          kept << p + moved;
        else if (moved.isNull() && outer && samePoint(outer->position(), recorded))
          kept << p;
      }
      if (!kept.isEmpty())
        giveBack[link->id()] = kept;
    }
  }

  // The bend points come back whether or not anything is pushed aside.
  auto giveBackPoints = [&] {
    for (const auto& entry : giveBack) {
      auto* op = new LinkAddVertexOperation(doc, entry.first, entry.second);
      op->doIt(doc);
      keep(op);
    }
  };
  // Limited to zero, so a frame smaller than its box in one direction does not pull neighbours
  // closer.
  const double dx = qMax(std::abs(full.width()) - std::abs(boxSize.width()), 0.0);
  const double dy = qMax(std::abs(full.height()) - std::abs(boxSize.height()), 0.0);
  if (dx == 0 && dy == 0) {
    giveBackPoints();
    return;
  }

  const QSet<DovObjectID> contents = bookmark->contents();
  QList<DovNode*> nodes;
  QHash<DovObjectID, QRectF> rects;
  for (DovNode* node : doc->allNodes()) {
    if (node == bookmark || contents.contains(node->id()) || node->isHidden())
      continue;
    // Above the bookmark's top and left of the box's right edge stays put.
    if (node->position().x() < x0 + boxSize.width() && node->position().y() > y0)
      continue;
    // An enclosing bookmark whose corner lies above and to the left of the box is passed over by
    // the test before this line; it is not pushed but grown further down.
    nodes << node;
    QSizeF size = itemSize(node->id());
    // An empty rectangle would intersect nothing and the node would be left under the frame, so a
    // node the canvas cannot measure counts as 10 x 10.
    if (!size.isValid() || size.isEmpty())
      size = QSizeF(10, 10);
    rects.insert(node->id(), modelRect(node->position(), size));
  }
  QList<DovFeatLink*> links;
  for (DovFeatLink* link : doc->featureLinks())
    if (!contents.contains(link->id()) && !link->isHidden())
      links << link;

  PositionHash newPositions;
  PositionHash newSizes;
  BendPointHash newBendPoints;
  // Only computes; the document is changed by the operations that follow. The vertical shift is
  // negative because down means a smaller y.
  pushNeighbours(nodes, links, rects, QPointF(dx, -dy), collapsedRect, true, expandedRect, newPositions,
                 newSizes, newBendPoints);

  // A moved bookmark carries its contents along.
  for (auto it = newPositions.cbegin(); it != newPositions.cend(); ++it) {
    auto* moved = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(it.key()));
    if (!moved || moved->sticky())
      continue;
    // A pushed bookmark must be sticky before the move below, or its contents would stay behind.
    // The operation is created while the flag is still off and is kept without being run, as the
    // change is made directly here.
    keep(new BookmarkPickupDropOperation(doc, moved, true));
    moved->setSticky(true);
    moved->updateContents();
  }
  // Moves and sizes go into separate operations; the next collapse tells them apart by
  // containsMove().
  if (!newPositions.isEmpty()) {
    auto* op = new ObjectBoundingBoxOperation(doc, newPositions, true);
    op->doIt(doc);
    keep(op);
  }
  for (auto it = newBendPoints.cbegin(); it != newBendPoints.cend(); ++it) {
    auto* link = dynamic_cast<DovFeatLink*>(doc->linkWithID(it.key()));
    if (!link)
      continue;
    // The operation takes the complete list of points, so the pushed ones are written into the
    // current list and an index outside it is ignored.
    QList<QPointF> points = link->points();
    for (auto p = it.value().cbegin(); p != it.value().cend(); ++p)
      if (p.key() >= 0 && p.key() < points.size())
        points[p.key()] = p.value();
    auto* op = new LinkMovePointOperation(doc, link->id(), points);
    op->doIt(doc);
    keep(op);
  }

  // Enclosing bookmarks grow around the opened frame.
  const QSet<DovBookmarkNode*> enclosing = bookmark->containingBookmarks();
  for (DovBookmarkNode* c : enclosing) {
    // Starts from the size the push may already have given this bookmark, so that neither growth
    // is lost. A bookmark of 200 x 150 at (-20, 120) around a frame of 300 x 200 at (0, 100)
    // becomes 320 x 220.
    const QSizeF size = newSizes.contains(c->id()) ? newSizes.value(c->id()).toSizeF() : c->size();
    const QRectF rect = modelRect(c->position(), size);
    if (!rect.normalized().contains(expandedRect.normalized()))
      newSizes.insert(c->id(), QVariant(rect.normalized().united(expandedRect.normalized()).size()));
  }
  if (!newSizes.isEmpty()) {
    auto* op = new ObjectBoundingBoxOperation(doc, newSizes, false);
    op->doIt(doc);
    keep(op);
  }

  m_savedFeatureTypes.determineWhetherFeatureTypesAreInDefaultOrder(bookmark->incomingOutgoingLinks(),
                                                                    int(crossing.incoming.size()));
  // This comes after the push because the push would have shifted these points as well, and the
  // lists of points written above were built without them.
  giveBackPoints();
}

void NodeExpandCollapseOperation::collapseBookmark(DovBookmarkNode* bookmark)
{
  DovDoc* doc = bookmark->document();
  DovSuperDocOperationStack* stack = superDoc() ? superDoc()->operationStack : nullptr;
  const QString title = documentTitle();
  // The contents are collected again, but the frame stays where the user
  // left it: the model would regrow a carrying bookmark around them.
  const QPointF position = bookmark->position();
  const QSizeF size = bookmark->size();
  bookmark->updateContents();
  // Registered so that the next expansion can find the bend points removed below and give them
  // back.
  if (stack)
    stack->addBookmarkCollapseOperation(title, bookmark->id(), this);

  if (!bookmark->sticky()) {
    // Created before the flag changes and kept without being run, since the two lines after it
    // make the change themselves.
    keep(new BookmarkPickupDropOperation(doc, bookmark, true));
    bookmark->setSticky(true);
    bookmark->updateContents();
  }
  // This has to follow the last updateContents(), which may have changed the frame.
  bookmark->setPosition(position);
  bookmark->setSize(size, true);
  bookmark->setCollapsed(true);

  // Breakpoints inside stop while the box is closed.
  for (DovObjectID id : bookmark->sortedContents()) {
    auto* link = dynamic_cast<DovFeatLink*>(doc->objectWithID(id));
    // Breakpoints that are already disabled get no operation, so the undo does not enable one that
    // was off before the collapse.
    if (!link || !link->hasBreakpoint() || !link->breakpoint()->isEnabled())
      continue;
    auto* op = new DovEnableDisableObjectOperation(doc, link->breakpoint()->id(), false);
    op->doItOnObject(link->breakpoint());
    keep(op);
  }

  const DovBookmarkNode::ExternalLinks crossing = bookmark->incomingOutgoingLinks();
  for (DovFeatLink* link : crossing.incoming + crossing.outgoing) {
    // The operation remembers the removed points and where the end nodes stood, which the next
    // expansion uses to decide which points still fit.
    auto* op = new LinkRemoveExtraPointsOperation(doc, link->id());
    op->doIt(doc);
    keep(op);
  }

  auto* expansion = stack ? dynamic_cast<NodeExpandCollapseOperation*>(
                                stack->getBookmarkExpandOperation(title, bookmark->id()))
                          : nullptr;
  // The entry is used up here, so one expansion's pushes are put back by one collapse only.
  if (stack)
    stack->removeBookmarkExpandOperation(title, bookmark->id());
  if (!expansion)
    return;
  if (expansion->savedFeatureTypes().count() > 0)
    expansion->savedFeatureTypes().applyToBookmarkNode(bookmark, {});
  // If the bookmark was moved since it opened, the recorded places no longer belong to its
  // surroundings, so neighbours and bend points are left as they are.
  if (!samePoint(bookmark->position(), expansion->positionBeforeExpansion()) || !m_adjustNeighbours)
    return;

  PositionHash earlierPositions;
  PositionHash earlierSizes;
  for (DovSuperDocOperation* sub : expansion->subOperations()) {
    auto* box = dynamic_cast<ObjectBoundingBoxOperation*>(sub);
    if (!box)
      continue;
    if (box->containsMove())
      earlierPositions = box->oldValues();
    else
      earlierSizes = box->oldValues();
  }
  // Decided before the loop, because the loop itself moves nodes and would change the answer
  // halfway.
  const bool conflict = returnConflicts(bookmark, earlierPositions, earlierSizes);

  for (DovSuperDocOperation* sub : expansion->subOperations()) {
    if (auto* removal = dynamic_cast<LinkRemoveExtraPointsOperation*>(sub)) {
      // These are the bend points the connections had while the box was closed. They return even
      // when a conflict keeps the neighbours where they are.
      auto* op = new LinkAddVertexOperation(doc, removal->linkId(), removal->removedPoints());
      op->doIt(doc);
      keep(op);
      continue;
    }
    if (conflict)
      continue;
    if (auto* box = dynamic_cast<ObjectBoundingBoxOperation*>(sub)) {
      const PositionHash& earlier = box->oldValues();
      for (auto it = earlier.cbegin(); it != earlier.cend(); ++it) {
        auto* moved = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(it.key()));
        // As in the expansion, a bookmark has to be sticky before it is moved back, so that its
        // contents come along.
        if (!moved || moved->sticky())
          continue;
        keep(new BookmarkPickupDropOperation(doc, moved, true));
        moved->setSticky(true);
        moved->updateContents();
      }
      auto* op = new ObjectBoundingBoxOperation(doc, earlier, true);
      op->doIt(doc);
      keep(op);
    } else if (auto* move = dynamic_cast<LinkMovePointOperation*>(sub)) {
      const QHash<int, QPointF> old = move->oldPositions();
      // The old positions come in a hash, which has no order; sorting by index puts the points
      // back in their sequence along the connection. Entries 2, 0 and 1 are written as 0, 1, 2.
      std::map<int, QPointF> ordered;
      for (auto it = old.cbegin(); it != old.cend(); ++it)
        ordered.emplace(it.key(), it.value());
      QList<QPointF> points;
      for (const auto& entry : ordered)
        points << entry.second;
      auto* op = new LinkMovePointOperation(doc, move->linkId(), points);
      op->doIt(doc);
      keep(op);
    }
  }
}

bool NodeExpandCollapseOperation::returnConflicts(DovBookmarkNode* bookmark,
                                                  const PositionHash& earlierPositions,
                                                  const PositionHash& earlierSizes) const
{
  // The expansion moved nothing, so there is no old place that could be taken by now.
  if (earlierPositions.isEmpty())
    return false;
  DovDoc* doc = bookmark->document();
  const QSet<DovObjectID> inside = bookmark->contents();
  // Two pictures of the layout after the return: pushed nodes at their old places, the others
  // where they stand now. The folding bookmark, its contents and unplaced nodes are in neither.
  QHash<DovObjectID, QRectF> returning;
  QHash<DovObjectID, QRectF> staying;
  for (DovNode* node : doc->allNodes()) {
    if (node == bookmark || !node->isPlaced() || inside.contains(node->id()))
      continue;
    // Uses the size a node will have after the return, so a bookmark that the expansion enlarged
    // is tested with its former, smaller frame.
    const QSizeF size = earlierSizes.contains(node->id()) ? earlierSizes.value(node->id()).toSizeF()
                                                          : node->boundingRect().size();
    if (earlierPositions.contains(node->id())) {
      const QVariant earlier = earlierPositions.value(node->id());
      // An old value may hold a rectangle or just a point, and in the model's form a rectangle's
      // topLeft() is the node's position.
      const QPointF at = earlier.canConvert<QRectF>() ? earlier.toRectF().topLeft() : earlier.toPointF();
      returning.insert(node->id(), modelRect(at, size));
    } else {
      staying.insert(node->id(), modelRect(node->position(), size));
    }
  }
  for (auto it = returning.cbegin(); it != returning.cend(); ++it) {
    DovNode* node = doc->nodeWithID(it.key());
    const QRectF r = it.value();
    // Dragged into the bookmark meanwhile.
    if (bookmark->contents().contains(it.key()))
      return true;
    for (DovBookmarkNode* m : node->containingBookmarks()) {
      // A bookmark in neither table plays no part.
      if (!returning.contains(m->id()) && !staying.contains(m->id()))
        continue;
      // A bookmark that holds the node now must still enclose it completely at the old place. A
      // node dropped into another bookmark since the expansion would be pulled out of it, which
      // counts as a conflict.
      const QRectF own = returning.contains(m->id()) ? returning.value(m->id()) : staying.value(m->id());
      if (!own.normalized().contains(r.normalized()))
        return true;
    }
    // Returning nodes are not tested for overlap with each other here, only with nodes that stay.
    for (auto s = staying.cbegin(); s != staying.cend(); ++s) {
      if (!s.value().normalized().intersects(r.normalized()))
        continue;
      auto* holder = dynamic_cast<DovBookmarkNode*>(doc->nodeWithID(s.key()));
      auto* self = dynamic_cast<DovBookmarkNode*>(node);
      // Overlap is normal between a bookmark and what it holds, whichever of the two is returning;
      // with anything else it means the old place is taken.
      const bool allowed = (holder && holder->containedObjects().contains(node)) ||
                           (self && self->contents().contains(s.key()));
      if (!allowed)
        return true;
    }
    // An open bookmark going back must not close around another returning node that is not among
    // its contents, or that node would end up inside its frame.
    if (auto* self = dynamic_cast<DovBookmarkNode*>(node); self && !self->isCollapsed()) {
      for (auto o = returning.cbegin(); o != returning.cend(); ++o)
        if (o.key() != it.key() && r.normalized().contains(o.value().normalized()) &&
            !self->contents().contains(o.key()))
          return true;
    }
  }
  return false;
}
