#pragma once
// Input and output nodes of two custom transformer definitions, matched by
// persistent identifier and compared by published state and the attributes
// of their feature types.

#include "ui/wksp/diff/attributes.h"
#include "ui/wksp/diff/matching.h"
#include "ui/wksp/diff/valuechange.h"

#include <QList>
#include <optional>
#include <vector>

class DovSubDocIONode;

namespace ui::wksp::diff {

struct ModifiedIONodeProperties {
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
  struct Change {
    Node before;
    Node after;
    ModifiedIONodeProperties properties;
  };

  IONodes(const QList<DovSubDocIONode*>& before, const QList<DovSubDocIONode*>& after);

  std::vector<std::pair<Node, Node>> identical;
  std::vector<Node> deleted;
  std::vector<Node> added;
  std::vector<Change> modified;
};

void compareProperties(IONodes& nodes, const std::reference_wrapper<const DovSubDocIONode>& before,
                       const std::reference_wrapper<const DovSubDocIONode>& after);
void handleExistsBoth(IONodes& nodes, const std::vector<std::reference_wrapper<const DovSubDocIONode>>& before,
                      const std::vector<std::reference_wrapper<const DovSubDocIONode>>& after);

} // namespace ui::wksp::diff
