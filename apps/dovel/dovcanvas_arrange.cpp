// Arranging a generated network: a walk from the roots queues layout rules
// (right of the node reached from, below the node before at the same
// level), then the roots and the outputs are lined up in columns.

#include "dovcanvas.h"

#include "dovcanvaslayout.h"
#include "dovlayoutvisitor.h"

#include "dovdoc.h"
#include "dovnodes.h"

void DovCanvas::arrangeNetwork()
{
  DovDoc* doc = document();
  DovCanvasLayout* layout = canvasLayout();
  if (!doc || !layout)
    return;
  QList<DovNetworkNode*> roots;
  QList<DovNetworkNode*> outputs;
  for (DovRecordNode* node : doc->recordNodes())
    (node->isSourceNode() ? roots : outputs) << node;
  for (DovSubDocIONode* node : doc->subDocIONodes())
    (node->isSourceNode() ? roots : outputs) << node;
  // Creators (no inputs) are roots; transformers whose inputs are all
  // unconnected come after every other root.
  QList<DovNetworkNode*> unconnected;
  for (DovTransformerNode* node : doc->transformerNodes()) {
    if (node->featureTypes(DovObjProps::InputPort).isEmpty())
      roots << node;
    else if (!node->isConnected(DovNetworkNode::Upstream, DovNetworkNode::AllConnections))
      unconnected << node;
  }
  roots << unconnected;

  DovLayoutVisitor visitor(layout);
  visitor.traverseNetwork(roots);

  DovLayout::Rule* rootColumn = layout->addRule(
      1, QVariant::fromValue(DovLayout::AlignmentParm(DovLayout::RightColumn, DovLayout::LeftMargin)));
  for (DovNetworkNode* node : std::as_const(roots))
    layout->addObject(node->id(), rootColumn);
  DovLayout::Rule* outputColumn = layout->addRule(
      1, QVariant::fromValue(DovLayout::AlignmentParm(DovLayout::LeftColumn, DovLayout::RightMargin)));
  for (DovNetworkNode* node : std::as_const(outputs))
    layout->addObject(node->id(), outputColumn);
}
