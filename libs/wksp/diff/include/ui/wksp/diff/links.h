#pragma once
// Feature links of two documents, matched by persistent identity and
// compared by enabled state, run-time order and the ports they join (a
// connection whose end was moved to another port or node). Route, style,
// attribute connections and the names of the end nodes do not make a link
// modified.

#include "ui/wksp/diff/matching.h"
#include "ui/wksp/diff/valuechange.h"

#include <QList>
#include <QString>
#include <vector>

class DovFeatLink;

namespace ui::wksp::diff {

struct ModifiedLinkProperties
{
  ItemRef<DovFeatLink> before;
  ItemRef<DovFeatLink> after;
  ValueChange<bool> enabled;
  // Only when both links belong to a document.
  ValueChange<qint32> runTimeOrder;
  // The port at each end, by the identity of its node and the port's name.
  ValueChange<QString> fromPort;
  ValueChange<QString> toPort;

  bool hasDifferences() const { return enabled || runTimeOrder || fromPort || toPort; }
  // Single-value changes count whatever the mask.
  std::uint32_t changeCount(std::uint32_t) const
  {
    return (enabled ? 1u : 0u) + (runTimeOrder ? 1u : 0u) + (fromPort ? 1u : 0u) + (toPort ? 1u : 0u);
  }
};

class Links
{
public:
  using Link = ItemRef<DovFeatLink>;

  // Compares at once. The result keeps its own copies of the two lists, so
  // callers may pass temporaries; its items point into the documents, which
  // must outlive it unchanged.
  Links(const QList<DovFeatLink*>& linksBefore, const QList<DovFeatLink*>& linksAfter);

  std::vector<std::pair<Link, Link>> identical;
  std::vector<Link> deleted;
  std::vector<Link> added;
  std::vector<ModifiedLinkProperties> modified;
  QList<DovFeatLink*> linksBefore;
  QList<DovFeatLink*> linksAfter;
};

// Pairs the two common-key lists by key and compares each pair.
// `alignedByKey`: both lists hold the same key at every position.
// `listOrder`: the pairs' positions in the order to compare them in (see
// comparePairs); the results stand in pair order whatever it is.
void handleExistsBoth(Links& links, const ItemList<DovFeatLink>& matchedBefore,
                      const ItemList<DovFeatLink>& matchedAfter, bool alignedByKey = false,
                      const std::vector<std::size_t>* listOrder = nullptr);

} // namespace ui::wksp::diff
