#include "ui/wksp/diff/links.h"

#include "ui/wksp/diff/internalcheck.h"
#include "ui/wksp/diff/modelcomparison.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include <algorithm>

namespace ui::wksp::diff {

namespace {

int sourceRunPosition(const DovFeatLink* link)
{
  const DovFeatPort* from = link->fromPort();
  const DovNetworkNode* node = from ? from->parentNode() : nullptr;
  const auto* transformer = dynamic_cast<const DovTransformerNode*>(node);
  if (!transformer || !transformer->document())
    return -1;
  return transformerRunTimeOrder(*transformer->document(), transformer->persistentKey());
}

} // namespace

Links::Links(const QList<DovFeatLink*>& before, const QList<DovFeatLink*>& after)
{
  matchItems<DovFeatLink>(
      itemRefs(before), itemRefs(after), persistentIdOf<DovFeatLink>, nameOf<DovFeatLink>,
      [this](const ItemList<DovFeatLink>& b, const ItemList<DovFeatLink>& a) { handleExistsBoth(*this, b, a); },
      deleted, added);
}

void handleExistsBoth(Links& links, const std::vector<std::reference_wrapper<const DovFeatLink>>& before,
                      const std::vector<std::reference_wrapper<const DovFeatLink>>& after)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  const auto pairs = pairByKey(before, after, persistentIdOf<DovFeatLink>);
  // Equal totals can still hide a key that stands for more items on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  for (const auto& [b, a] : pairs) {
    ModifiedLinkProperties p;
    p.enabled = ValueChange<bool>(b.get().isEnabled(), a.get().isEnabled());
    if (b.get().document() && a.get().document())
      p.runtimeOrder = ValueChange<qint32>(featureLinkRunTimeOrder(*b.get().document(), b.get().persistentKey()),
                                           featureLinkRunTimeOrder(*a.get().document(), a.get().persistentKey()));
    if (p.hasDifferences())
      links.modified.push_back(Links::Change{b, a, p});
    else
      links.identical.emplace_back(b, a);
  }
}

int featureLinkRunTimeOrder(const DovDoc& document, const QString& persistentKey)
{
  QList<DovFeatLink*> links = document.featureLinks();
  std::stable_sort(links.begin(), links.end(), [](const DovFeatLink* a, const DovFeatLink* b) {
    return sourceRunPosition(a) < sourceRunPosition(b);
  });
  for (int i = 0; i < links.size(); ++i)
    if (links[i]->persistentKey() == persistentKey)
      return i;
  return -1;
}

} // namespace ui::wksp::diff
