/*
 * Sorts the attributes of two feature types into modified, deleted and added, matched by exact
 * name. An attribute that both sides hold without a difference appears in no list. A name found on
 * one side only is first searched for upstream of its feature type's network node, and is left out
 * when a node there already carries it.
 */
#include "ui/wksp/diff/attributes.h"

#include "dovfeaturetype.h"
#include "dovnodes.h"

#include <QSet>

namespace ui::wksp::diff {

namespace {

bool sameDefinition(const vxw::AttributeDef& a, const vxw::AttributeDef& b)
{
  return a.name == b.name && a.type == b.type && a.formatName == b.formatName && a.formatType == b.formatType;
}

} // namespace

// Neither feature type may be null. The lists give the result its order, while the sets only
// answer whether the other side has a name.
Attributes compareAttributes(const DovFeatureType* before, const DovFeatureType* after)
{
  Attributes result;
  result.before_ = before;
  result.after_ = after;
  const QStringList namesBefore = before->attributeNames();
  const QStringList namesAfter = after->attributeNames();
  const QSet<QString> setBefore(namesBefore.begin(), namesBefore.end());
  const QSet<QString> setAfter(namesAfter.begin(), namesAfter.end());

  // Keeps a name that occurs twice in a list from being reported twice.
  QSet<QString> seen;
  for (const QString& name : namesBefore) {
    if (!setAfter.contains(name) || seen.contains(name))
      continue;
    seen.insert(name);
    const DovAttribute* a = before->attribute(name);
    const DovAttribute* b = after->attribute(name);
    if (!a || !b)
      continue;
    ModifiedAttributeProperties change;
    change.before = a;
    change.after = b;
    // ValueChange tests again with the definition's own ==, so this narrower test comes first: a
    // difference outside the four members never counts as a change.
    if (!sameDefinition(a->attributeDef(), b->attributeDef()))
      change.definition = ValueChange<vxw::AttributeDef>(a->attributeDef(), b->attributeDef());
    // Only the value at index 0 is compared.
    change.value = ValueChange<QString>(a->value(0), b->value(0));
    change.exposed = ValueChange<bool>(a->exposed(), b->exposed());
    if (change.definition || change.value || change.exposed)
      result.modified << change;
  }
  seen.clear();
  for (const QString& name : namesBefore) {
    if (setAfter.contains(name) || seen.contains(name))
      continue;
    seen.insert(name);
    const DovAttribute* a = before->attribute(name);
    // Each one-sided attribute starts its own walk of the network, so the cost grows with their
    // number.
    if (a && !isPropagatedAttribute(*a))
      result.deleted << a;
  }
  seen.clear();
  for (const QString& name : namesAfter) {
    if (setBefore.contains(name) || seen.contains(name))
      continue;
    seen.insert(name);
    const DovAttribute* b = after->attribute(name);
    if (b && !isPropagatedAttribute(*b))
      result.added << b;
  }
  return result;
}

PropagatedAttributeIdentifier::PropagatedAttributeIdentifier(const QString& name,
                                                             const DovNetworkNode* startNode)
    : name_(name), startNode_(startNode)
{}

PropagatedAttributeIdentifier::~PropagatedAttributeIdentifier() = default;

// Breadth-first walk against the data flow. It doesn't stop at the first match.
void PropagatedAttributeIdentifier::traverseNetwork()
{
  if (!startNode_)
    return;
  QSet<const DovNetworkNode*> visited{startNode_};
  QList<const DovNetworkNode*> pending{startNode_};
  while (!pending.isEmpty()) {
    const DovNetworkNode* node = pending.takeFirst();
    for (const DovNetworkNode* upstream :
         node->neighbours(DovNetworkNode::Upstream, DovNetworkNode::AllConnections)) {
      if (visited.contains(upstream))
        continue;
      // Marked before it is queued, so a node reached over two branches is visited once and a loop
      // in the network still ends.
      visited.insert(upstream);
      visit(upstream);
      pending << upstream;
    }
  }
}

bool PropagatedAttributeIdentifier::visit(const DovNetworkNode* node)
{
  // The start node carries the attribute itself and would otherwise always match.
  if (!node || node == startNode_)
    return true;
  const int kind = node->objectType();
  if (kind != DovObjProps::Transformer && kind != DovObjProps::SubDocIONode &&
      kind != DovObjProps::RecordNode)
    return true;
  for (const DovFeatureType* featureType : node->allFeatureTypes()) {
    if (!featureType)
      continue;
    for (const QString& attributeName : featureType->attributeNames())
      if (attributeName == name_)
        found_ = true;
  }
  return true;
}

bool isPropagatedAttribute(const DovAttribute& attribute)
{
  const DovFeatureType* featureType = attribute.featureType();
  // Without a feature type there is no start node, and the walk visits nothing.
  PropagatedAttributeIdentifier identifier(attribute.attributeDef().name,
                                           featureType ? featureType->networkNode() : nullptr);
  identifier.traverseNetwork();
  return identifier.found();
}

} // namespace ui::wksp::diff
