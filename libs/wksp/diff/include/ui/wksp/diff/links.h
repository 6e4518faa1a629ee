#pragma once
// Feature links of two documents, matched by persistent identifier and
// compared by enabled state and run-time order.

#include "ui/wksp/diff/matching.h"
#include "ui/wksp/diff/valuechange.h"

#include <QList>
#include <vector>

class DovDoc;
class DovFeatLink;

namespace ui::wksp::diff {

struct ModifiedLinkProperties {
  ValueChange<bool> enabled;
  ValueChange<qint32> runtimeOrder;

  bool hasDifferences() const { return enabled || runtimeOrder; }
  // Single-value changes count whatever the mask.
  std::uint32_t changeCount(std::uint32_t) const { return (enabled ? 1u : 0u) + (runtimeOrder ? 1u : 0u); }
};

class Links
{
public:
  using Link = ItemRef<DovFeatLink>;
  struct Change {
    Link before;
    Link after;
    ModifiedLinkProperties properties;
  };

  Links(const QList<DovFeatLink*>& before, const QList<DovFeatLink*>& after);

  std::vector<std::pair<Link, Link>> identical;
  std::vector<Link> deleted;
  std::vector<Link> added;
  std::vector<Change> modified;
};

void handleExistsBoth(Links& links, const std::vector<std::reference_wrapper<const DovFeatLink>>& before,
                      const std::vector<std::reference_wrapper<const DovFeatLink>>& after);

// Position of the link with this key among its document's feature links in
// run order (links ordered by their source node's run-time position, then
// document order); -1 when none has the key.
int featureLinkRunTimeOrder(const DovDoc& document, const QString& persistentKey);

} // namespace ui::wksp::diff
