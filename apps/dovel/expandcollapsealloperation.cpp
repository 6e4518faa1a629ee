#include "expandcollapsealloperation.h"

#include "nodeexpandcollapseoperation.h"

ExpandCollapseAllOperation::ExpandCollapseAllOperation(DovDoc* doc, int kinds, bool expand)
    : DovDocOperation<DovDoc>(doc), m_kinds(kinds), m_expand(expand)
{}

ExpandCollapseAllOperation::~ExpandCollapseAllOperation() { clearBookmarkOperations(); }

void ExpandCollapseAllOperation::clearBookmarkOperations()
{
  qDeleteAll(m_bookmarkOperations);
  m_bookmarkOperations.clear();
}

void ExpandCollapseAllOperation::doIt(DovDoc* doc)
{
  clearBookmarkOperations();
  m_formerStates.clear();
  bool changed = false;
  const QList<DovNode*> nodes = doc->getNodes(m_kinds);
  for (DovNode* node : nodes) {
    auto* bookmark = dynamic_cast<DovBookmarkNode*>(node);
    if (!bookmark) {
      m_formerStates.insert(node->id(), node->isCollapsed());
      changed = changed || node->isCollapsed() == m_expand;
      node->setCollapsed(!m_expand);
      continue;
    }
    // A nested bookmark changes with the outer one.
    if (!bookmark->containingBookmarks().isEmpty())
      continue;
    if (bookmark->isCollapsed() == !m_expand)
      continue;
    if (!m_expand) {
      const QSet<DovObject*> contained = bookmark->containedObjects();
      bool shared = false;
      for (DovObject* object : contained) {
        for (DovBookmarkNode* other : object->containingBookmarks())
          if (other != bookmark && !contained.contains(other))
            shared = true;
      }
      if (shared)
        continue;
    }
    auto* op = new NodeExpandCollapseOperation(doc, bookmark->id(), !m_expand, false);
    op->setAdjustNeighbours(false);
    op->doItOnObject(bookmark);
    m_bookmarkOperations.append(op);
    changed = true;
  }
  setNoChange(!changed);
}

void ExpandCollapseAllOperation::undoIt(DovDoc* doc)
{
  // Each node gets back its own former state, not the opposite of the target.
  for (auto it = m_formerStates.cbegin(); it != m_formerStates.cend(); ++it)
    if (DovNode* node = doc->nodeWithID(it.key()))
      node->setCollapsed(it.value());
  // Last to first, so that each bookmark finds what the later ones left.
  for (int i = int(m_bookmarkOperations.size()) - 1; i >= 0; --i)
    if (DovObject* object = doc->objectWithID(m_bookmarkOperations.at(i)->objectIds().value(0)))
      m_bookmarkOperations.at(i)->undoItOnObject(object);
}
