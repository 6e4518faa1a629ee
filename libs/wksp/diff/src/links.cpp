#include "ui/wksp/diff/links.h"

#include "ui/wksp/diff/internalcheck.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include <QHash>
#include <QStringBuilder>

namespace ui::wksp::diff {

namespace {

PersistentKeyView linkKeyOf(const DovFeatLink& link) { return persistentKeyOf(link); }

// One end of a connection as both sides can compare it: the persistent
// identity of the node (not its name, which a rename changes) and the port.
QString endOf(const DovPort* port)
{
  if (!port)
    return QString();
  const DovObject* top = port->topLevel();
  return (top ? top->persistentKeyText() % QLatin1Char('/') % QString::number(top->objectType())
              : QString()) %
         QLatin1Char(':') % port->name();
}

// Whether two ends are the same without making their texts: nearly every
// pair of connections joins the same ports.
bool sameEnd(const DovPort* a, const DovPort* b)
{
  if (!a || !b)
    return a == b;
  const DovObject* topA = a->topLevel();
  const DovObject* topB = b->topLevel();
  if (!topA || !topB)
    return topA == topB && a->name() == b->name();
  return topA->objectType() == topB->objectType() && topA->persistentKeyText() == topB->persistentKeyText() &&
         a->name() == b->name();
}

ValueChange<QString> endChange(const DovPort* before, const DovPort* after)
{
  return sameEnd(before, after) ? ValueChange<QString>() : ValueChange<QString>(endOf(before), endOf(after));
}

// A connection's display name, "<from node>.<port> -> <to node>.<port>" as
// the model writes it, made in one piece and with each node's name asked
// once: most nodes are at both ends of connections, and the names of
// every connection of two workspaces are made for sorting.
class LinkDisplayNames
{
public:
  explicit LinkDisplayNames(qsizetype links) { names_.reserve(links); }

  void appendTo(const DovFeatLink& link, QString& text)
  {
    const DovPort* from = link.DovLink::fromPort();
    const DovPort* to = link.DovLink::toPort();
    if (!from || !to) {
      text += link.displayName();
      return;
    }
    text += nodeName(*from) % QLatin1Char('.') % from->name() % QLatin1String(" -> ") % nodeName(*to) %
            QLatin1Char('.') % to->name();
  }

private:
  QString nodeName(const DovPort& port)
  {
    const DovObject* top = port.topLevel();
    auto it = names_.constFind(top);
    if (it == names_.constEnd()) {
      const DovNetworkNode* node = port.parentNode();
      it = names_.insert(top, node ? node->name() : QString());
    }
    return *it;
  }

  QHash<const DovObject*, QString> names_;
};

} // namespace

Links::Links(const QList<DovFeatLink*>& before, const QList<DovFeatLink*>& after)
    : linksBefore(before), linksAfter(after)
{
  LinkDisplayNames names(before.size() + after.size());
  matchItems<DovFeatLink>(
      itemRefs(before), itemRefs(after), linkKeyOf,
      [&names](const DovFeatLink& link, QString& text) { names.appendTo(link, text); },
      [this](const ItemList<DovFeatLink>& b, const ItemList<DovFeatLink>& a, bool aligned) {
        handleExistsBoth(*this, b, a, aligned);
      },
      deleted, added);
}

void handleExistsBoth(Links& links, const ItemList<DovFeatLink>& before, const ItemList<DovFeatLink>& after,
                      bool alignedByKey)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  // Pairs by key, never by position in the two name-sorted lists.
  const auto pairs = pairByKey(before, after, linkKeyOf, alignedByKey);
  // Equal totals can still hide a key that stands for more links on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  for (const auto& [b, a] : pairs) {
    ModifiedLinkProperties p{b, a, {}, {}, {}, {}};
    p.enabled = ValueChange<bool>(b.get().isEnabled(), a.get().isEnabled());
    const DovDoc* docBefore = b.get().document();
    const DovDoc* docAfter = a.get().document();
    if (docBefore && docAfter)
      p.runTimeOrder = ValueChange<qint32>(docBefore->featureLinkRunTimeOrder(b.get()),
                                           docAfter->featureLinkRunTimeOrder(a.get()));
    p.fromPort = endChange(b.get().DovLink::fromPort(), a.get().DovLink::fromPort());
    p.toPort = endChange(b.get().DovLink::toPort(), a.get().DovLink::toPort());
    if (p.hasDifferences())
      links.modified.push_back(std::move(p));
    else
      links.identical.emplace_back(b, a);
  }
}

} // namespace ui::wksp::diff
