#pragma once
// Expands or collapses every node of the chosen kinds of one document in
// one undo step: the View menu's expand-all and collapse-all. Bookmarks open
// and fold through their own operations (nested ones change with the outer
// one; two bookmarks that share objects are never collapsed); undo gives
// every node the state it had before.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>

class NodeExpandCollapseOperation;

class ExpandCollapseAllOperation : public DovDocOperation<DovDoc>
{
public:
  // `kinds`: 1 bookmarks, or 112 for the nodes that show attributes.
  ExpandCollapseAllOperation(DovDoc* doc, int kinds, bool expand);
  ~ExpandCollapseAllOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  int bookmarkOperationCount() const { return int(m_bookmarkOperations.size()); }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  void clearBookmarkOperations();

  int m_kinds;
  bool m_expand;
  QList<NodeExpandCollapseOperation*> m_bookmarkOperations;
  // Each non-bookmark node's collapsed state before the last run.
  QHash<DovObjectID, bool> m_formerStates;
};
