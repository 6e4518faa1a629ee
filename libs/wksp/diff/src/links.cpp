#include "ui/wksp/diff/links.h"

#include "ui/wksp/diff/internalcheck.h"

#include "dovdoc.h"
#include "dovlinks.h"

namespace ui::wksp::diff {

namespace {

DovObjProps::PersistentID linkKeyOf(const DovFeatLink& link) { return link.persistentID(); }
QString linkDisplayNameOf(const DovFeatLink& link) { return link.displayName(); }

} // namespace

Links::Links(const QList<DovFeatLink*>& before, const QList<DovFeatLink*>& after)
    : linksBefore(before), linksAfter(after)
{
  matchItems<DovFeatLink>(
      itemRefs(before), itemRefs(after), linkKeyOf, linkDisplayNameOf,
      [this](const ItemList<DovFeatLink>& b, const ItemList<DovFeatLink>& a) {
        handleExistsBoth(*this, b, a);
      },
      deleted, added);
}

void handleExistsBoth(Links& links, const ItemList<DovFeatLink>& before, const ItemList<DovFeatLink>& after)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  // Pairs by key, never by position in the two name-sorted lists.
  const auto pairs = pairByKey(before, after, linkKeyOf);
  // Equal totals can still hide a key that stands for more links on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  for (const auto& [b, a] : pairs) {
    ModifiedLinkProperties p{b, a, {}, {}};
    p.enabled = ValueChange<bool>(b.get().isEnabled(), a.get().isEnabled());
    const DovDoc* docBefore = b.get().document();
    const DovDoc* docAfter = a.get().document();
    if (docBefore && docAfter)
      p.runTimeOrder = ValueChange<qint32>(docBefore->featureLinkRunTimeOrder(b.get()),
                                           docAfter->featureLinkRunTimeOrder(a.get()));
    if (p.hasDifferences())
      links.modified.push_back(std::move(p));
    else
      links.identical.emplace_back(b, a);
  }
}

} // namespace ui::wksp::diff
