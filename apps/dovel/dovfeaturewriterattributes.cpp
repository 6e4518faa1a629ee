/*
 * Visits the network breadth-first and gathers attribute names in one set, so a name defined by
 * several transformers appears once; nothing here empties the set between walks.
 */
#include "dovfeaturewriterattributes.h"

#include "dovnodes.h"
#include "featurewritertransformercfg.h"

DovFeatureWriterAttributes::DovFeatureWriterAttributes()
    : DovNetworkVisitor(BreadthFirst, DovNetworkNode::Downstream, DovNetworkNode::AllConnections)
{}

bool DovFeatureWriterAttributes::visit(DovNetworkNode* node)
{
  auto* transformer = dynamic_cast<DovTransformerNode*>(node);
  const TransformerCfg* definition = transformer ? transformer->transformerCfg() : nullptr;
  if (!definition || definition->name() != QLatin1String("FeatureWriter"))
    return true;
  // A definition of another class adds nothing, even under the matching name.
  if (const auto* writer = dynamic_cast<const FeatureWriterTransformerCfg*>(definition))
    for (const vxw::AttributeDef& attribute : writer->allUserAttributes())
      attributeNames.insert(attribute.name);
  return true;
}
