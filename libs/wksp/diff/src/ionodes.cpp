#include "ui/wksp/diff/ionodes.h"

#include "ui/wksp/diff/internalcheck.h"

#include "dovnodes.h"

namespace ui::wksp::diff {

IONodes::IONodes(const QList<DovSubDocIONode*>& before, const QList<DovSubDocIONode*>& after)
{
  matchItems<DovSubDocIONode>(
      itemRefs(before), itemRefs(after), persistentIdOf<DovSubDocIONode>, nameOf<DovSubDocIONode>,
      [this](const ItemList<DovSubDocIONode>& b, const ItemList<DovSubDocIONode>& a) { handleExistsBoth(*this, b, a); },
      deleted, added);
}

void compareProperties(IONodes& nodes, const std::reference_wrapper<const DovSubDocIONode>& before,
                       const std::reference_wrapper<const DovSubDocIONode>& after)
{
  ModifiedIONodeProperties p;
  p.published = ValueChange<bool>(before.get().published(), after.get().published());
  const DovFeatureType* beforeFeatType = before.get().featureType();
  VEX_DIFF_CHECK(beforeFeatType != nullptr);
  const DovFeatureType* afterFeatType = after.get().featureType();
  VEX_DIFF_CHECK(afterFeatType != nullptr);
  Attributes attributes = compareAttributes(beforeFeatType, afterFeatType);
  if (attributes.hasDifferences())
    p.attributes.emplace(std::move(attributes));
  if (p.hasDifferences())
    nodes.modified.push_back(IONodes::Change{before, after, std::move(p)});
  else
    nodes.identical.emplace_back(before, after);
}

void handleExistsBoth(IONodes& nodes, const std::vector<std::reference_wrapper<const DovSubDocIONode>>& before,
                      const std::vector<std::reference_wrapper<const DovSubDocIONode>>& after)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  const auto pairs = pairByKey(before, after, persistentIdOf<DovSubDocIONode>);
  // Equal totals can still hide a key that stands for more items on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  for (const auto& [b, a] : pairs)
    compareProperties(nodes, b, a);
}

} // namespace ui::wksp::diff
