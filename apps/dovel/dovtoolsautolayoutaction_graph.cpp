// The graph an automatic layout hands to dot: a node statement per node, of
// the node's size on the canvas (60 units to dot's inch), edges between
// network nodes, and a cluster per expanded bookmark, with a cluster of its
// own for the bookmark's annotations. The order of the statements steers
// dot's layout, so everything is written in a fixed order.

#include "dovtoolsautolayoutaction.h"

#include "dovdocoperation.h"

#include "dovnodes.h"

#include <algorithm>

namespace {

constexpr double kUnitsPerInch = 60.0;

// Drops the sign, because the rectangles written here have negative heights: -90 units become
// "1.500000" inches.
QString inches(double units) { return QString::number(qAbs(units) / kUnitsPerInch, 'f', 6); }

// A null object, a bookmark object of another type and a collapsed bookmark all give false; a
// collapsed bookmark is then written as a plain node instead of a cluster.
bool isExpandedBookmark(const DovObject* object)
{
  auto* bookmark = dynamic_cast<const DovBookmarkNode*>(object);
  return bookmark && bookmark->objectType() == DovObjProps::Bookmark && !bookmark->isCollapsed();
}

void sortNodes(QList<DovNetworkNode*>& nodes)
{
  std::sort(nodes.begin(), nodes.end(), &DovToolsAutolayoutAction::nodeBefore);
}

} // namespace

// Besides making the text, this records the node and its rectangle under the id; parseDotOutput
// skips an id that is not in both tables. The rectangle starts at the top-left corner and has a
// negative height, as y grows upward: (0, 100, 120, -60) is written as height 1 and width 2, and
// its centre is read back as (60, 70).
QString DovToolsAutolayoutAction::nodeStatement(DovNode* node, const QRectF& rect)
{
  m_nodesById.insert(node->id(), node);
  m_rectsById.insert(node->id(), rect);
  return QString::number(node->id()) + QStringLiteral("[height=") + inches(rect.height()) +
         QStringLiteral(",width=") + inches(rect.width()) + QStringLiteral("];");
}

QString DovToolsAutolayoutAction::edgeStatement(const DovNode* from, const DovNode* to)
{
  return QString::number(from->id()) + QStringLiteral("->") + QString::number(to->id()) + QLatin1Char(';');
}

// Links each node to the next by an edge, so that dot ranks them in their present left-to-right
// order. Nodes 7, 3 and 5 at x 10, 50 and 90 give 7->3 and 3->5; a single node gets no edge and an
// empty list writes nothing.
void DovToolsAutolayoutAction::writeNodeChain(QList<DovNode*> nodes, QStringList& out)
{
  // By x; equal x by id, so that runs repeat.
  std::sort(nodes.begin(), nodes.end(), [](const DovNode* a, const DovNode* b) {
    if (a->position().x() != b->position().x())
      return a->position().x() < b->position().x();
    return a->id() < b->id();
  });
  const DovNode* previous = nullptr;
  for (DovNode* node : std::as_const(nodes)) {
    const QSizeF size = objectSize(node, true);
    out << nodeStatement(node,
                         QRectF(node->position().x(), node->position().y(), size.width(), -size.height()));
    if (previous)
      out << edgeStatement(previous, node);
    previous = node;
  }
}

// Returns the expanded bookmarks that lie in no other bookmark of `objects`, and leaves in
// `levelSet` the objects that no bookmark of `objects` contains. The two arguments must be
// different sets, since `objects` is walked while `levelSet` shrinks.
QList<DovBookmarkNode*> DovToolsAutolayoutAction::topLevelBookmarks(const QSet<DovObject*>& objects,
                                                                    QSet<DovObject*>& levelSet)
{
  levelSet = objects;
  QSet<DovObject*> nested;
  for (DovObject* object : objects) {
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(object);
    if (!bookmark || bookmark->objectType() != DovObjProps::Bookmark)
      continue;
    // Collapsed bookmarks take part too, so their members are not written as nodes of this level.
    for (DovObject* member : bookmark->containedObjects()) {
      levelSet.remove(member);
      if (member->objectType() == DovObjProps::Bookmark)
        nested.insert(member);
    }
  }
  QList<DovNetworkNode*> list;
  for (DovObject* object : objects)
    if (isExpandedBookmark(object) && !nested.contains(object))
      list << static_cast<DovBookmarkNode*>(object);
  // A QSet has no fixed order; without the sort the clusters could change places from run to run.
  sortNodes(list);
  QList<DovBookmarkNode*> bookmarks;
  for (DovNetworkNode* node : std::as_const(list))
    bookmarks << static_cast<DovBookmarkNode*>(node);
  return bookmarks;
}

QStringList DovToolsAutolayoutAction::writeNodesAndEdges(const QList<DovNetworkNode*>& order,
                                                         DovBookmarkNode* bookmark,
                                                         const QSet<DovObject*>& levelSet,
                                                         DeferredEdges& deferred)
{
  QStringList out;
  if (levelSet.isEmpty())
    return out;
  const QSet<DovObject*> contents = bookmark ? bookmark->containedObjects() : QSet<DovObject*>();
  QStringList edges;
  for (DovNetworkNode* node : order) {
    // An expanded bookmark is drawn as a cluster and gets no node statement. The written ids keep
    // a node from being stated twice when several calls offer it.
    if (!levelSet.contains(node) || isExpandedBookmark(node) || m_writtenIds.contains(node->id()))
      continue;
    m_writtenIds.insert(node->id());

    const QSizeF size = objectSize(node, true);
    QRectF united(node->position(), size);
    double left = node->position().x();
    double top = node->position().y();
    // These annotations get no statement of their own: they widen the node's rectangle, and
    // parseDotOutput later moves them by the same shift as the node.
    QList<DovNode*> followers = attachedAnnotations(node);
    followers << m_annotationsByHost.value(node);
    for (const DovNode* annotation : std::as_const(followers)) {
      united |= QRectF(annotation->position(), objectSize(annotation, false));
      // The corner is the smallest x and the largest y: a node at (100, 200) with an annotation at
      // (80, 250) gives (80, 250).
      left = qMin(left, annotation->position().x());
      top = qMax(top, annotation->position().y());
    }
    out << nodeStatement(node, QRectF(left, top, united.width(), -united.height()));

    QList<DovNetworkNode*> next =
        node->neighbours(DovNetworkNode::Downstream, DovNetworkNode::VisibleConnections);
    sortNodes(next);
    for (DovNetworkNode* target : std::as_const(next)) {
      // In dot, naming a node inside a subgraph makes it a member, so an edge to a target outside
      // the bookmark would pull that target into the cluster. Such edges wait in `deferred`.
      if (bookmark && !contents.contains(target))
        deferred[node] << target;
      else
        edges << edgeStatement(node, target);
    }
  }
  // Edges follow all node statements of the call, so a node of this level is first met with its
  // size.
  out << edges;
  return out;
}

// Writes the waiting edges whose target is in `set` and removes them; the others stay for a later
// call. For node 5 in a bookmark nested beside node 9, 5->9 waits until the outer level has
// written 9.
void DovToolsAutolayoutAction::writeDeferredEdges(DeferredEdges& deferred, const QSet<DovObject*>& set,
                                                  QStringList& out)
{
  for (auto it = deferred.begin(); it != deferred.end(); ++it) {
    QList<DovNetworkNode*>& targets = it.value();
    sortNodes(targets);
    targets.removeIf([&](DovNetworkNode* target) {
      if (!set.contains(target))
        return false;
      out << edgeStatement(it.key(), target);
      return true;
    });
  }
}

QStringList DovToolsAutolayoutAction::buildDotGraph(const QList<DovNetworkNode*>& order,
                                                    const QList<DovBookmarkNode*>& bookmarks,
                                                    const QSet<DovObject*>& levelSet, DeferredEdges& deferred)
{
  QStringList out;
  for (DovBookmarkNode* bookmark : bookmarks) {
    const QString id = QString::number(bookmark->id());
    const auto assigned = m_annotationsByHost.constFind(bookmark);
    const QList<DovNode*> attached = attachedAnnotations(bookmark);
    // With annotations, an outer cluster holds both the annotation cluster and the contents
    // cluster, which keeps them together.
    const bool wrapped = assigned != m_annotationsByHost.constEnd() || !attached.isEmpty();
    if (wrapped) {
      out << QStringLiteral("subgraph cluster_bk_%1 {rankdir=LR;fontsize=1;").arg(id);
      out << QStringLiteral("subgraph cluster_bkAnnot_%1 {rankdir=LR;fontsize=1;").arg(id);
      if (assigned != m_annotationsByHost.constEnd())
        writeNodeChain(assigned.value(), out);
      writeNodeChain(attached, out);
      out << QStringLiteral("}");
    }
    // The reader takes the bookmark's id from this name: "cluster_12" gives 12, while
    // "cluster_bk_12" gives no number and is passed over.
    out << QStringLiteral("subgraph cluster_%1 {rankdir=LR;label=\"D\";fontsize=100;").arg(id);

    QSet<DovObject*> contents = bookmark->containedObjects();
    QSet<DovObject*> direct;
    const QList<DovBookmarkNode*> nested = topLevelBookmarks(contents, direct);
    if (!nested.isEmpty()) {
      // The recursive call also writes the direct members after the nested clusters, so the call
      // below finds them already written.
      contents.intersect(direct);
      out << buildDotGraph(order, nested, contents, deferred);
    }
    out << writeNodesAndEdges(order, bookmark, direct, deferred);
    writeDeferredEdges(deferred, direct, out);
    out << QStringLiteral("}");
    if (wrapped)
      out << QStringLiteral("}");
  }
  // Nodes outside the clusters come last; edges still waiting after this are left to the caller.
  out << writeNodesAndEdges(order, nullptr, levelSet, deferred);
  writeDeferredEdges(deferred, levelSet, out);
  return out;
}
