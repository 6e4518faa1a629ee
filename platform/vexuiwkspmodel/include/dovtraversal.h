#pragma once
// Walks over the network of a document: a visitor called once per node
// reached from some start nodes, and a topological order of those nodes.

#include <QList>
#include <QSet>
#include <functional>

class DovNetworkNode;

// Base of the system's network visitors.
class DovNetworkVisitor
{
public:
  enum TraversalMethod
  {
    DepthFirst = 0,
    BreadthFirst = 1,
    ByName = 2
  };
  using Filter = std::function<bool(const DovNetworkNode*)>;

  // `direction` as DovNetworkNode::Direction (1 downstream, 0 upstream),
  // `connectionFlags` as DovNetworkNode::ConnectionFlag; a node the filter
  // rejects is neither visited nor passed through (no filter: every node).
  DovNetworkVisitor(int traversalMethod, int direction, int connectionFlags, Filter filter = {});
  virtual ~DovNetworkVisitor();
  DovNetworkVisitor(const DovNetworkVisitor&) = delete;
  DovNetworkVisitor& operator=(const DovNetworkVisitor&) = delete;

  // Calls visit once per node reachable from the start nodes, the start
  // nodes first, each node once; visit answering false stops the walk
  // from going past that node.
  void traverseNetwork(const QList<DovNetworkNode*>& start);
  void traverseNetwork(DovNetworkNode* start);

  virtual bool visit(DovNetworkNode* node) = 0;

  // During visit: the node it was reached from (null for a start node),
  // the node visited before it at the same level (from the same upstream
  // node; for a start node the start node before it; null when it is the
  // first), and whether it was reached from another node.
  DovNetworkNode* upstreamNode() const { return m_upstream; }
  DovNetworkNode* previousSibling() const { return m_previousSibling; }
  bool reachedFromOther() const { return m_upstream != nullptr; }

protected:
  int traversalMethod() const { return m_method; }
  int direction() const { return m_direction; }
  int connectionFlags() const { return m_flags; }

private:
  struct Entry
  {
    DovNetworkNode* node;
    DovNetworkNode* from;
  };
  // The neighbours the walk follows from `node`, in port and connection order.
  QList<DovNetworkNode*> next(const DovNetworkNode* node) const;
  bool accepts(const DovNetworkNode* node) const;

  int m_method;
  int m_direction;
  int m_flags;
  Filter m_filter;
  DovNetworkNode* m_upstream = nullptr;
  DovNetworkNode* m_previousSibling = nullptr;
};

// Deterministic topological (Kahn) order over the nodes reachable from the
// start nodes in the given direction (every node of their documents when
// there are none): among the nodes that are ready, those the predicate
// answers true for come first, then document order. Nodes on a cycle come
// last, in document order. Upstream, the order runs from the start nodes
// upstream (a node before the nodes that feed it).
class TopologicalSorter
{
public:
  using Predicate = std::function<bool(const DovNetworkNode*)>;
  TopologicalSorter(int method, int direction, int connectionFlags, Predicate predicate,
                    const QList<DovNetworkNode*>& start);
  QList<DovNetworkNode*> sortedList() const { return m_sorted; }

  // True when a comes first; must be a strict weak order.
  using Before = std::function<bool(const DovNetworkNode*, const DovNetworkNode*)>;
  // The same walk as the constructor, with the ready nodes ordered by
  // `before` (nodes it ranks equal keep document order).
  static QList<DovNetworkNode*> sortedWith(int method, int direction, int connectionFlags,
                                           const Before& before, const QList<DovNetworkNode*>& start);

protected:
  // For subclasses that break ties their own way.
  TopologicalSorter(const QList<DovNetworkNode*>& nodes, int direction, int connectionFlags, Before before);

private:
  void sort(const QList<DovNetworkNode*>& nodes, int direction, int connectionFlags, const Before& before);
  QList<DovNetworkNode*> m_sorted;
};

// Topological order of exactly the given nodes (connections between them,
// downstream), ties broken by name in natural order.
class TopologicalSorterByName : public TopologicalSorter
{
public:
  TopologicalSorterByName(const QList<DovNetworkNode*>& nodes, int method);
};

class DovRecordNode;

// The reader feature type nodes upstream of a node (the node itself when it
// is one), nearest first, each once; the walk stops at each of them.
class DovSourceFeatureTypes : public DovNetworkVisitor
{
public:
  explicit DovSourceFeatureTypes(DovNetworkNode* node);
  QList<DovRecordNode*> list() const { return m_found; }
  int count() const { return int(m_found.size()); }
  bool isEmpty() const { return m_found.isEmpty(); }
  DovRecordNode* at(int i) const { return m_found.at(i); }
  QList<DovRecordNode*>::const_iterator begin() const { return m_found.cbegin(); }
  QList<DovRecordNode*>::const_iterator end() const { return m_found.cend(); }

  bool visit(DovNetworkNode* node) override;

private:
  QList<DovRecordNode*> m_found;
};
// The saved edge order of collapsed bookmarks is kept beside the walks.
#include "dovbookmarksavedfeaturetypeinfo.h"
