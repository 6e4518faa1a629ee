#pragma once
// Transformers and junctions of two documents, matched by persistent
// identifier: transformers are compared by definition version, parameters,
// enabled state and run-time order, junctions by enabled state only.

#include "ui/wksp/diff/changekind.h"
#include "ui/wksp/diff/internalcheck.h"
#include "ui/wksp/diff/matching.h"
#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/valuechange.h"

#include "dovnodes.h"

#include <QList>
#include <optional>
#include <vector>

namespace ui::wksp::diff {

struct ModifiedTransformerProperties
{
  ValueChange<qint32> version;
  std::optional<RegularParameters> parameters;
  ValueChange<bool> enabled;
  ValueChange<qint32> runtimeOrder;

  bool hasDifferences() const { return version || parameters || enabled || runtimeOrder; }
  std::uint32_t changeCount(std::uint32_t mask) const;
  static ModifiedTransformerProperties compare(const DovTransformerNode& before,
                                               const DovTransformerNode& after);
};

struct ModifiedJunctionProperties
{
  ValueChange<bool> enabled;

  bool hasDifferences() const { return enabled.has_value(); }
  std::uint32_t changeCount(std::uint32_t) const { return enabled ? 1u : 0u; }
  static ModifiedJunctionProperties compare(const DovTransformerNode& before,
                                            const DovTransformerNode& after);
};

// Writes the names of `nodes` one after another into `text`, the end of
// each in `ends`: a block of nodes at a time, first finding every name of
// the block where its node keeps it, then copying them, so that the
// processor fetches many nodes' memory at once.
void appendTransformerNames(const ItemList<DovTransformerNode>& nodes, QString& text,
                            std::vector<qsizetype>& ends);

template <typename ModifiedXFormPropsT>
class TransformersT
{
public:
  using Node = ItemRef<DovTransformerNode>;
  struct Change
  {
    Node before;
    Node after;
    ModifiedXFormPropsT properties;
  };

  TransformersT(const QList<DovTransformerNode*>& before, const QList<DovTransformerNode*>& after)
  {
    matchItems<DovTransformerNode>(
        itemRefs(before), itemRefs(after), persistentKeyOf<DovTransformerNode>, appendTransformerNames,
        [this](const ItemList<DovTransformerNode>& b, const ItemList<DovTransformerNode>& a, bool aligned,
               const std::vector<std::size_t>& listOrder) { handleExistsBoth(b, a, aligned, &listOrder); },
        deleted, added);
  }

  std::vector<std::pair<Node, Node>> identical;
  std::vector<Node> deleted;
  std::vector<Node> added;
  std::vector<Change> modified;

private:
  void handleExistsBoth(const std::vector<std::reference_wrapper<const DovTransformerNode>>& before,
                        const std::vector<std::reference_wrapper<const DovTransformerNode>>& after,
                        bool alignedByKey, const std::vector<std::size_t>* listOrder)
  {
    VEX_DIFF_CHECK(before.size() == after.size());
    const auto pairs = pairByKey(before, after, persistentKeyOf<DovTransformerNode>, alignedByKey);
    // Equal totals can still hide a key that stands for more items on one side.
    VEX_DIFF_CHECK(pairs.size() == before.size());
    identical.reserve(pairs.size());
    comparePairs(
        pairs, listOrder,
        [](const std::pair<Node, Node>& pair) {
          return ModifiedXFormPropsT::compare(pair.first, pair.second);
        },
        [this](const std::pair<Node, Node>& pair) { identical.push_back(pair); },
        [this](const std::pair<Node, Node>& pair, ModifiedXFormPropsT&& properties) {
          modified.push_back(Change{pair.first, pair.second, std::move(properties)});
        });
  }
};

using Transformers = TransformersT<ModifiedTransformerProperties>;
using Junctions = TransformersT<ModifiedJunctionProperties>;

} // namespace ui::wksp::diff
