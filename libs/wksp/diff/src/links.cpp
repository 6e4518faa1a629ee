#include "ui/wksp/diff/links.h"

#include "ui/wksp/diff/internalcheck.h"

#include "dovdoc.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include <QHash>
#include <QStringBuilder>
#include <algorithm>
#include <array>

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
// pair of connections joins the same ports. `topA` and `topB` are the
// ports' nodes.
bool sameEnd(const DovPort* a, const DovPort* b, const DovObject* topA, const DovObject* topB)
{
  if (!a || !b)
    return a == b;
  if (!topA || !topB)
    return topA == topB && a->name() == b->name();
  return topA->objectType() == topB->objectType() && topA->persistentKeyText() == topB->persistentKeyText() &&
         a->name() == b->name();
}

ValueChange<QString> endChange(const DovPort* before, const DovPort* after, const DovObject* topBefore,
                               const DovObject* topAfter)
{
  return sameEnd(before, after, topBefore, topAfter) ? ValueChange<QString>()
                                                     : ValueChange<QString>(endOf(before), endOf(after));
}

// A connection's display name, "<from node>.<port> -> <to node>.<port>" as
// the model writes it, made in one piece. Most nodes are at both ends of
// connections, and a node's connections stand near one another in the
// document's order: a small table of the nodes met last answers most of
// them without asking the node again, and stays in the processor's cache
// however large the workspace.
//
// The names are made a block of connections at a time, in short passes
// that each take one step for every connection of the block (the
// connections, then their ports, the ports' names, the nodes' names):
// the steps of different connections do not wait for one another, so the
// processor has the memory of many of them on its way at once, where
// making each name whole would wait at every step.
class LinkDisplayNames
{
public:
  void appendAll(const ItemList<DovFeatLink>& links, QString& text, std::vector<qsizetype>& ends)
  {
    for (std::size_t first = 0; first < links.size(); first += kBlock)
      appendBlock(links, first, std::min(links.size(), first + kBlock), text, ends);
  }

private:
  static constexpr std::size_t kBlock = 64;
  static constexpr int kRecentBits = 8;

  // A transformer's name is read where the transformer keeps it; other
  // nodes' names are kept here.
  struct Recent
  {
    const DovObject* top = nullptr;
    QStringView view;
    QString name;
    bool inNode = false;
  };

  void appendBlock(const ItemList<DovFeatLink>& links, std::size_t first, std::size_t last, QString& text,
                   std::vector<qsizetype>& ends)
  {
    struct Ends
    {
      const DovPort* from = nullptr;
      const DovPort* to = nullptr;
      const DovObject* fromTop = nullptr;
      const DovObject* toTop = nullptr;
      QString fromPort;
      QString toPort;
      QStringView fromNode;
      QStringView toNode;
      QString fromNodeText;
      QString toNodeText;
    };
    std::array<Ends, kBlock> block;
    const std::size_t count = last - first;
    for (std::size_t i = 0; i < count; ++i) {
      const DovFeatLink& link = links[first + i].get();
      block[i].from = link.DovLink::fromPort();
      block[i].to = link.DovLink::toPort();
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (block[i].from && block[i].to) {
        block[i].fromTop = block[i].from->topLevel();
        block[i].toTop = block[i].to->topLevel();
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (block[i].from && block[i].to) {
        block[i].fromPort = block[i].from->name();
        block[i].toPort = block[i].to->name();
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (block[i].from && block[i].to) {
        nodeName(*block[i].from, block[i].fromTop, block[i].fromNode, block[i].fromNodeText);
        nodeName(*block[i].to, block[i].toTop, block[i].toNode, block[i].toNodeText);
      }
    }
    for (std::size_t i = 0; i < count; ++i) {
      const Ends& e = block[i];
      if (!e.from || !e.to)
        text += links[first + i].get().displayName();
      else
        text += e.fromNode % QLatin1Char('.') % e.fromPort % QLatin1String(" -> ") % e.toNode %
                QLatin1Char('.') % e.toPort;
      ends.push_back(text.size());
    }
  }

  // The name of the node `top` of `port`, into `view` or, when the node
  // keeps it in no text of its own, into `name`.
  void nodeName(const DovPort& port, const DovObject* top, QStringView& view, QString& name)
  {
    const auto bits = quintptr(top) >> 4;
    Recent& slot = recent_[std::size_t((bits * 0x9E3779B97F4A7C15ull) >> (64 - kRecentBits))];
    if (slot.top != top || !top) {
      slot.top = top;
      const auto* transformer = top && top->objectType() == DovObjProps::Transformer
                                    ? dynamic_cast<const DovTransformerNode*>(top)
                                    : nullptr;
      slot.inNode = transformer != nullptr;
      if (transformer) {
        slot.view = transformer->nameView();
        slot.name.clear();
      } else {
        const DovNetworkNode* node = port.parentNode();
        slot.name = node ? node->name() : QString();
      }
    }
    if (slot.inNode) {
      view = slot.view;
    } else {
      name = slot.name;
      view = name;
    }
  }

  std::array<Recent, std::size_t(1) << kRecentBits> recent_;
};

} // namespace

Links::Links(const QList<DovFeatLink*>& before, const QList<DovFeatLink*>& after)
    : linksBefore(before), linksAfter(after)
{
  LinkDisplayNames names;
  matchItems<DovFeatLink>(
      itemRefs(before), itemRefs(after), linkKeyOf,
      [&names](const ItemList<DovFeatLink>& links, QString& text, std::vector<qsizetype>& ends) {
        names.appendAll(links, text, ends);
      },
      [this](const ItemList<DovFeatLink>& b, const ItemList<DovFeatLink>& a, bool aligned,
             const std::vector<std::size_t>& listOrder) {
        handleExistsBoth(*this, b, a, aligned, &listOrder);
      },
      deleted, added);
}

void handleExistsBoth(Links& links, const ItemList<DovFeatLink>& before, const ItemList<DovFeatLink>& after,
                      bool alignedByKey, const std::vector<std::size_t>* listOrder)
{
  VEX_DIFF_CHECK(before.size() == after.size());
  // Pairs by key, never by position in the two name-sorted lists.
  const auto pairs = pairByKey(before, after, linkKeyOf, alignedByKey);
  // Equal totals can still hide a key that stands for more links on one side.
  VEX_DIFF_CHECK(pairs.size() == before.size());
  links.identical.reserve(pairs.size());
  // The pairs in the order to compare them in: their documents' own when
  // matching gave it, where consecutive connections lie near one another.
  std::vector<std::size_t> order;
  if (listOrder && listOrder->size() == pairs.size()) {
    order = *listOrder;
  } else {
    order.resize(pairs.size());
    for (std::size_t j = 0; j < order.size(); ++j)
      order[j] = j;
  }
  // Compared a block of pairs at a time, in passes as the names are made
  // (the connections, their ports' nodes, then the comparisons), and
  // listed in pair order afterwards.
  constexpr std::size_t kNone = std::size_t(-1);
  constexpr std::size_t kBlock = 64;
  struct Ends
  {
    std::array<const DovPort*, 4> ports; // from before, from after, to before, to after
    std::array<const DovObject*, 4> tops;
  };
  std::array<Ends, kBlock> block;
  std::vector<std::size_t> changeAt(pairs.size(), kNone);
  std::vector<ModifiedLinkProperties> changes;
  for (std::size_t first = 0; first < order.size(); first += kBlock) {
    const std::size_t count = std::min(kBlock, order.size() - first);
    for (std::size_t i = 0; i < count; ++i) {
      const auto& [b, a] = pairs[order[first + i]];
      block[i].ports = {b.get().DovLink::fromPort(), a.get().DovLink::fromPort(), b.get().DovLink::toPort(),
                        a.get().DovLink::toPort()};
    }
    for (std::size_t i = 0; i < count; ++i)
      for (std::size_t k = 0; k < 4; ++k)
        block[i].tops[k] = block[i].ports[k] ? block[i].ports[k]->topLevel() : nullptr;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t j = order[first + i];
      const auto& [b, a] = pairs[j];
      const Ends& e = block[i];
      ModifiedLinkProperties p{b, a, {}, {}, {}, {}};
      p.enabled = ValueChange<bool>(b.get().isEnabled(), a.get().isEnabled());
      const DovDoc* docBefore = b.get().document();
      const DovDoc* docAfter = a.get().document();
      if (docBefore && docAfter)
        p.runTimeOrder = ValueChange<qint32>(docBefore->featureLinkRunTimeOrder(b.get()),
                                             docAfter->featureLinkRunTimeOrder(a.get()));
      p.fromPort = endChange(e.ports[0], e.ports[1], e.tops[0], e.tops[1]);
      p.toPort = endChange(e.ports[2], e.ports[3], e.tops[2], e.tops[3]);
      if (p.hasDifferences()) {
        changeAt[j] = changes.size();
        changes.push_back(std::move(p));
      }
    }
  }
  for (std::size_t j = 0; j < pairs.size(); ++j) {
    if (changeAt[j] == kNone)
      links.identical.push_back(pairs[j]);
    else
      links.modified.push_back(std::move(changes[changeAt[j]]));
  }
}

} // namespace ui::wksp::diff
