/*
 * Walks the network of nodes along its feature links and puts nodes into dependency order.
 * Visitor, reachability search and sorter all take their neighbours from neighboursOf, so
 * direction and connection flags mean the same in each. The visitor calls visit() at most once per
 * node in a traversal and goes beyond a node only if that call returns true. The sorter lists a
 * node after those that lead to it in the chosen direction, settles ties with a comparison, and
 * puts nodes held up by a cycle at the end.
 */
#include "dovtraversal.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include "vexuicore/text.h"

#include <QHash>
#include <QQueue>
#include <algorithm>
#include <limits>
#include <memory>
#include <set>
#include <utility>

namespace {

// Document order of the nodes' documents: (rank of the document among
// those met, place in the document).
class DocumentOrder
{
public:
  // Packs both numbers into one key, the document's rank in the upper 32 bits and the object's
  // place in the lower. The third object of the second document gets (1 << 32) | 2 = 4294967298,
  // so everything in an earlier document compares lower. Null nodes and nodes without a document
  // are passed over.
  explicit DocumentOrder(const QList<DovNetworkNode*>& nodes)
  {
    int rank = 0;
    for (DovNetworkNode* n : nodes) {
      DovDoc* doc = n ? n->document() : nullptr;
      if (!doc || m_docs.contains(doc))
        continue;
      m_docs.insert(doc);
      int place = 0;
      for (DovObject* o : doc->getAllObjects())
        m_place.insert(o, (qint64(rank) << 32) | place++);
      ++rank;
    }
  }
  // A node that was not recorded gets the largest value and so sorts behind all the others.
  qint64 place(const DovNetworkNode* n) const { return m_place.value(n, std::numeric_limits<qint64>::max()); }

private:
  QSet<DovDoc*> m_docs;
  QHash<const DovObject*, qint64> m_place;
};

// The neighbours of a node in one direction through the connections the
// flags allow, in port and connection order, each once.
QList<DovNetworkNode*> neighboursOf(const DovNetworkNode* node, int direction, int flags)
{
  QList<DovNetworkNode*> list;
  QSet<DovNetworkNode*> seen;
  // Any direction other than Downstream is taken as upstream.
  const QList<DovFeatPort*> ports =
      direction == DovNetworkNode::Downstream ? node->outputs() : node->inputs();
  for (DovFeatPort* p : ports)
    for (DovFeatLink* l : p->connectedFeatureLinks()) {
      if ((flags & DovNetworkNode::EnabledConnections) && !l->isEnabled())
        continue;
      if ((flags & DovNetworkNode::VisibleConnections) && l->isHidden())
        continue;
      // The far end of the link: a downstream walk leaves through an output and arrives at toPort.
      // A link without a far port, or a port without a node, gives no neighbour.
      DovFeatPort* other = direction == DovNetworkNode::Downstream ? l->toPort() : l->fromPort();
      DovNetworkNode* n = other ? other->parentNode() : nullptr;
      // Parallel links between two nodes count as one neighbour. The sorter relies on this to
      // count each dependency once.
      if (n && !seen.contains(n)) {
        seen.insert(n);
        list << n;
      }
    }
  return list;
}

} // namespace

// ---------------------------------------------------------------------------
// DovNetworkVisitor

DovNetworkVisitor::DovNetworkVisitor(int traversalMethod, int direction, int connectionFlags, Filter filter)
    : m_method(traversalMethod), m_direction(direction), m_flags(connectionFlags), m_filter(std::move(filter))
{}

DovNetworkVisitor::~DovNetworkVisitor() = default;

// Without a filter every node except null passes. A rejected node is not visited, and the walk
// does not continue through it.
bool DovNetworkVisitor::accepts(const DovNetworkNode* node) const
{
  return node && (!m_filter || m_filter(node));
}

QList<DovNetworkNode*> DovNetworkVisitor::next(const DovNetworkNode* node) const
{
  QList<DovNetworkNode*> list = neighboursOf(node, m_direction, m_flags);
  // A stable sort, so nodes whose names compare equal keep their connection order.
  if (m_method == ByName)
    std::stable_sort(list.begin(), list.end(), [](const DovNetworkNode* a, const DovNetworkNode* b) {
      return ui::core::naturalStringCompare(a->name(), b->name());
    });
  return list;
}

void DovNetworkVisitor::traverseNetwork(DovNetworkNode* start)
{
  traverseNetwork(QList<DovNetworkNode*>{start});
}

// All accepted start nodes are visited first, whatever the method; only then does the walk move on
// from those that answered true. A false answer ends that path, not the whole traversal.
void DovNetworkVisitor::traverseNetwork(const QList<DovNetworkNode*>& start)
{
  QSet<const DovNetworkNode*> seen;
  QList<DovNetworkNode*> goOn; // start nodes whose visit answered true
  // The node visited last from each upstream node (null: the start nodes).
  QHash<const DovNetworkNode*, DovNetworkNode*> lastChild;
  // The upstream node and previous sibling are valid only while visit() runs. If A leads to B and
  // then C, the visit of C sees A as upstream and B as sibling. Marking the node as seen before
  // the visit is what ends the walk on a cycle.
  auto visitFrom = [&](DovNetworkNode* from, DovNetworkNode* n) {
    seen.insert(n);
    m_upstream = from;
    m_previousSibling = lastChild.value(from);
    lastChild.insert(from, n);
    const bool more = visit(n);
    m_upstream = nullptr;
    m_previousSibling = nullptr;
    return more;
  };
  // visitFrom comes last in the condition because it performs the visit; the tests before it must
  // already have passed.
  for (DovNetworkNode* n : start)
    if (accepts(n) && !seen.contains(n) && visitFrom(nullptr, n))
      goOn << n;

  if (m_method == BreadthFirst) {
    QQueue<DovNetworkNode*> queue;
    for (DovNetworkNode* n : std::as_const(goOn))
      queue.enqueue(n);
    while (!queue.isEmpty()) {
      DovNetworkNode* from = queue.dequeue();
      for (DovNetworkNode* n : next(from))
        if (!seen.contains(n) && accepts(n) && visitFrom(from, n))
          queue.enqueue(n);
    }
    return;
  }

  // Depth first, pre-order, without recursion (networks may be deep).
  struct Frame
  {
    DovNetworkNode* node;
    QList<DovNetworkNode*> next;
    int index = 0;
  };
  for (DovNetworkNode* root : std::as_const(goOn)) {
    std::vector<Frame> stack;
    stack.push_back({root, next(root)});
    while (!stack.empty()) {
      Frame& top = stack.back();
      if (top.index >= top.next.size()) {
        stack.pop_back();
        continue;
      }
      // Copied out of the frame, since push_back below may move the stack's storage and leave
      // `top` dangling.
      DovNetworkNode* from = top.node;
      DovNetworkNode* n = top.next.at(top.index++);
      // Tested when the node's turn comes, not when the list was made: a deeper branch may have
      // visited it in between.
      if (seen.contains(n) || !accepts(n))
        continue;
      if (visitFrom(from, n))
        stack.push_back({n, next(n)}); // `top` is not used past this point
    }
  }
}

// ---------------------------------------------------------------------------
// TopologicalSorter

namespace {
// The nodes reachable from the start nodes, in the order they are reached.
QList<DovNetworkNode*> reachableNodes(int direction, int connectionFlags, const QList<DovNetworkNode*>& start)
{
  // Starts with the start nodes themselves, without nulls and repeats, and widens breadth first,
  // so each node appears once even in a cycle.
  QList<DovNetworkNode*> nodes;
  QSet<DovNetworkNode*> seen;
  QQueue<DovNetworkNode*> queue;
  for (DovNetworkNode* n : start)
    if (n && !seen.contains(n)) {
      seen.insert(n);
      nodes << n;
      queue.enqueue(n);
    }
  // The range expression is evaluated once per pass of the outer loop, so each pass takes exactly
  // one node off the queue.
  while (!queue.isEmpty())
    for (DovNetworkNode* n : neighboursOf(queue.dequeue(), direction, connectionFlags))
      if (!seen.contains(n)) {
        seen.insert(n);
        nodes << n;
        queue.enqueue(n);
      }
  return nodes;
}
} // namespace

// Sorts everything reachable from the start nodes. Among nodes that are ready together, those
// meeting the predicate come first, then document order decides; without a predicate only document
// order counts. The dependencies still outrank both.
TopologicalSorter::TopologicalSorter(int /*method*/, int direction, int connectionFlags, Predicate predicate,
                                     const QList<DovNetworkNode*>& start)
{
  const QList<DovNetworkNode*> nodes = reachableNodes(direction, connectionFlags, start);
  const DocumentOrder order(nodes);
  sort(nodes, direction, connectionFlags, [&](const DovNetworkNode* a, const DovNetworkNode* b) {
    if (predicate) {
      const bool pa = predicate(a);
      if (pa != predicate(b))
        return pa;
    }
    return order.place(a) < order.place(b);
  });
}

// Sorts only the nodes given; links to nodes outside the list are ignored.
TopologicalSorter::TopologicalSorter(const QList<DovNetworkNode*>& nodes, int direction, int connectionFlags,
                                     Before before)
{
  sort(nodes, direction, connectionFlags, before);
}

QList<DovNetworkNode*> TopologicalSorter::sortedWith(int /*method*/, int direction, int connectionFlags,
                                                     const Before& before,
                                                     const QList<DovNetworkNode*>& start)
{
  return TopologicalSorter(reachableNodes(direction, connectionFlags, start), direction, connectionFlags,
                           before)
      .sortedList();
}

// Repeatedly takes the best-ranked node that no longer waits for another and releases its
// neighbours. With A and B both leading to C and B ranked before A, C starts with a count of 2 and
// the result is B, A, C. Every distinct input node other than null ends up in m_sorted exactly
// once.
void TopologicalSorter::sort(const QList<DovNetworkNode*>& input, int direction, int connectionFlags,
                             const Before& before)
{
  QList<DovNetworkNode*> nodes;
  QHash<const DovNetworkNode*, int> index;
  for (DovNetworkNode* n : input)
    if (n && !index.contains(n)) {
      index.insert(n, int(nodes.size()));
      nodes << n;
    }
  // Ranks every node once by the tie-break, so that the ready set orders by
  // a number.
  QList<int> byRank(nodes.size());
  for (int i = 0; i < nodes.size(); ++i)
    byRank[i] = i;
  // `before` must be a strict ordering, as the standard sorts require. Nodes it treats as equal
  // keep their input order.
  std::stable_sort(byRank.begin(), byRank.end(),
                   [&](int a, int b) { return before(nodes.at(a), nodes.at(b)); });
  // Turns the list round from rank-to-node to node-to-rank: byRank {2, 0, 1} gives rank {1, 2, 0}.
  QList<int> rank(nodes.size());
  for (int r = 0; r < byRank.size(); ++r)
    rank[byRank.at(r)] = r;

  QList<int> waiting(nodes.size(), 0);
  QList<QList<int>> next(nodes.size());
  for (int i = 0; i < nodes.size(); ++i)
    for (DovNetworkNode* n : neighboursOf(nodes.at(i), direction, connectionFlags)) {
      const int j = index.value(n, -1);
      // A node linked to itself would wait for itself forever, so such links are dropped along
      // with those leaving the list.
      if (j < 0 || j == i)
        continue;
      next[i] << j;
      ++waiting[j];
    }

  std::set<std::pair<int, int>> ready; // (rank, index)
  for (int i = 0; i < nodes.size(); ++i)
    if (waiting.at(i) == 0)
      ready.insert({rank.at(i), i});
  QList<bool> done(nodes.size(), false);
  while (!ready.empty()) {
    // The set is ordered by rank, so its first entry is the best one, and a node released just now
    // competes with those already waiting there.
    const int i = ready.begin()->second;
    ready.erase(ready.begin());
    done[i] = true;
    m_sorted << nodes.at(i);
    for (int j : std::as_const(next.at(i)))
      if (--waiting[j] == 0)
        ready.insert({rank.at(j), j});
  }
  // Nodes on a cycle (and whatever only a cycle feeds) come last.
  QList<int> rest;
  for (int i = 0; i < nodes.size(); ++i)
    if (!done.at(i))
      rest << i;
  // The leftovers follow document order, not `before`, as there is no dependency order to keep
  // among them here.
  const DocumentOrder order(nodes);
  std::stable_sort(rest.begin(), rest.end(),
                   [&](int a, int b) { return order.place(nodes.at(a)) < order.place(nodes.at(b)); });
  for (int i : std::as_const(rest))
    m_sorted << nodes.at(i);
}

// ---------------------------------------------------------------------------
// TopologicalSorterByName

TopologicalSorterByName::TopologicalSorterByName(const QList<DovNetworkNode*>& nodes, int /*method*/)
    : TopologicalSorter(
          nodes, DovNetworkNode::Downstream, DovNetworkNode::AllConnections,
          [order = std::make_shared<DocumentOrder>(nodes)](const DovNetworkNode* a, const DovNetworkNode* b) {
            // Natural order of the names, with document order for equal names. The order table is
            // held by a shared pointer, so copies of this comparison share one table.
            const QString na = a->name();
            const QString nb = b->name();
            if (na != nb)
              return ui::core::naturalStringCompare(na, nb); // a total order
            return order->place(a) < order->place(b);
          })
{}

// The walk runs inside the constructor, where the call to visit() reaches this class's version and
// not one from a class derived from it. A null node leaves the result empty.
DovSourceFeatureTypes::DovSourceFeatureTypes(DovNetworkNode* node)
    : DovNetworkVisitor(BreadthFirst, DovNetworkNode::Upstream, DovNetworkNode::AllConnections)
{
  if (node)
    traverseNetwork(node);
}

// A source ends its own path while other branches go on, so the result holds the nearest sources
// on each path. If the start node is itself a source, it is the only one found.
bool DovSourceFeatureTypes::visit(DovNetworkNode* node)
{
  auto* record = dynamic_cast<DovRecordNode*>(node);
  if (record && record->isSourceNode()) {
    m_found << record;
    return false;
  }
  return true;
}
