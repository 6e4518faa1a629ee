/*
 * Turns each visited node into placement or alignment requests on the layout, walking breadth
 * first and downstream. If A feeds B and C, A starts a row, B goes right of A, and C goes below B.
 */
#include "dovlayoutvisitor.h"

#include "dovlayout.h"

#include "dovnodes.h"

DovLayoutVisitor::DovLayoutVisitor(DovLayout* layout)
    : DovNetworkVisitor(BreadthFirst, DovNetworkNode::Downstream, DovNetworkNode::AllConnections),
      m_layout(layout)
{}

DovLayoutVisitor::~DovLayoutVisitor() = default;

bool DovLayoutVisitor::visit(DovNetworkNode* node)
{
  if (!m_layout || !node)
    return true;
  // The sibling is tried before the upstream node; otherwise B and C would both be asked to go
  // right of A.
  if (DovNetworkNode* sibling = previousSibling()) {
    const QVariant below = QVariant::fromValue(DovLayout::PlacementParm(DovLayout::Below, sibling->id()));
    m_layout->addObject(node->id(), m_layout->addRule(0, below));
  } else if (DovNetworkNode* upstream = upstreamNode()) {
    const QVariant right = QVariant::fromValue(DovLayout::PlacementParm(DovLayout::RightOf, upstream->id()));
    m_layout->addObject(node->id(), m_layout->addRule(0, right));
  } else {
    // A starting node needs two rules, one for its row and one for its column.
    const QVariant row =
        QVariant::fromValue(DovLayout::AlignmentParm(DovLayout::TopRow, DovLayout::BelowQueued));
    m_layout->addObject(node->id(), m_layout->addRule(1, row));
    const QVariant column =
        QVariant::fromValue(DovLayout::AlignmentParm(DovLayout::LeftColumn, DovLayout::LeftMargin));
    m_layout->addObject(node->id(), m_layout->addRule(1, column));
  }
  return true;
}
