#include "ui/wksp/diff/ionodes.h"

#include "ui/wksp/diff/internalcheck.h"

#include "dovnodes.h"

namespace ui::wksp::diff {

namespace {

// Input, output and loop nodes all carry the same object type, so an input
// and an output node of one persistent name are one key.
DovObjProps::PersistentID nodeKeyOf(const DovSubDocIONode& node) { return node.persistentID(); }
QString nodeDisplayNameOf(const DovSubDocIONode& node) { return node.displayName(); }

} // namespace

IONodes::IONodes(const QList<DovSubDocIONode*>& before, const QList<DovSubDocIONode*>& after)
    : nodesBefore(before), nodesAfter(after)
{
  matchItems<DovSubDocIONode>(
      itemRefs(before), itemRefs(after), nodeKeyOf, nodeDisplayNameOf,
      // Few nodes: they pair by key whatever their order.
      [this](const ItemList<DovSubDocIONode>& b, const ItemList<DovSubDocIONode>& a, bool) {
        handleExistsBoth(*this, b, a);
      },
      deleted, added);
}

void compareProperties(IONodes& ioNodes, const ItemRef<DovSubDocIONode>& before,
                       const ItemRef<DovSubDocIONode>& after)
{
  ModifiedIONodeProperties p{before, after, {}, {}};
  p.published = ValueChange<bool>(before.get().published(), after.get().published());
  const DovFeatureType* beforeFeatType = before.get().featureType();
  VEX_DIFF_CHECK(beforeFeatType != nullptr);
  const DovFeatureType* afterFeatType = after.get().featureType();
  VEX_DIFF_CHECK(afterFeatType != nullptr);
  Attributes attributes = compareAttributes(beforeFeatType, afterFeatType);
  if (attributes.hasDifferences())
    p.attributes.emplace(std::move(attributes));
  if (p.hasDifferences())
    ioNodes.modified.push_back(std::move(p));
  else
    ioNodes.identical.emplace_back(before, after);
}

void handleExistsBoth(IONodes& ioNodes, const ItemList<DovSubDocIONode>& before,
                      const ItemList<DovSubDocIONode>& after)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  // Pairs by key, never by position in the two name-sorted lists.
  const auto pairs = pairByKey(before, after, nodeKeyOf);
  // Equal totals can still hide a key that stands for more nodes on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  for (const auto& [b, a] : pairs)
    compareProperties(ioNodes, b, a);
}

} // namespace ui::wksp::diff
