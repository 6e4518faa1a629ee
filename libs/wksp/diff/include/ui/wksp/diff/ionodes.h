#pragma once
// Input, output and loop nodes of two custom transformer definitions,
// matched by persistent identity and compared by published state and the
// attributes of their feature types.

#include "ui/wksp/diff/attributes.h"
#include "ui/wksp/diff/matching.h"
#include "ui/wksp/diff/valuechange.h"

#include <QList>
#include <optional>
#include <vector>

class DovSubDocIONode;

namespace ui::wksp::diff {

struct ModifiedIONodeProperties
{
  ItemRef<DovSubDocIONode> before;
  ItemRef<DovSubDocIONode> after;
  ValueChange<bool> published;
  std::optional<Attributes> attributes;

  bool hasDifferences() const { return published || attributes; }
  std::uint32_t changeCount(std::uint32_t mask) const
  {
    return (attributes ? attributes->changeCount(mask) : 0u) + (published ? 1u : 0u);
  }
};

class IONodes
{
public:
  using Node = ItemRef<DovSubDocIONode>;

  // Compares at once. The result keeps its own copies of the two lists, so
  // callers may pass temporaries; its items point into the documents, which
  // must outlive it unchanged.
  IONodes(const QList<DovSubDocIONode*>& nodesBefore, const QList<DovSubDocIONode*>& nodesAfter);

  std::vector<std::pair<Node, Node>> identical;
  std::vector<Node> deleted;
  std::vector<Node> added;
  std::vector<ModifiedIONodeProperties> modified;
  QList<DovSubDocIONode*> nodesBefore;
  QList<DovSubDocIONode*> nodesAfter;
};

// Compares one pair and appends it to `modified` or `identical`. Both nodes
// must have a feature type (internal check).
void compareProperties(IONodes& ioNodes, const ItemRef<DovSubDocIONode>& before,
                       const ItemRef<DovSubDocIONode>& after);
// Pairs the two common-key lists by key and compares each pair.
void handleExistsBoth(IONodes& ioNodes, const ItemList<DovSubDocIONode>& matchedBefore,
                      const ItemList<DovSubDocIONode>& matchedAfter);

} // namespace ui::wksp::diff
