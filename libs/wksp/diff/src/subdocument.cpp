/*
 * Compares one pair of sub-documents and gathers the network nodes that differ. The constructor
 * builds a result for each kind of content, hasChanges adds up their differences, and the free
 * functions flatten the node results into pointer lists. Both documents are dereferenced at once,
 * so neither may be null. The user forms are kept as members because the user parameter result
 * holds pointers to them, so they must be initialized first and live as long.
 */
#include "ui/wksp/diff/subdocument.h"

#include "ui/wksp/diff/modelcomparison.h"
#include "userparameterinput.h"

#include "dovmodeltypes.h"
#include "dovnodes.h"
#include "dovsubdoc.h"

#include "ui/param/model/form.h"

namespace ui::wksp::diff {

namespace {

template <typename Result>
qint32 changedItems(const Result& result)
{
  // Identical items are left out, so a sum of zero means no difference.
  return static_cast<qint32>(result.deleted.size() + result.added.size() + result.modified.size());
}

template <typename Nodes>
void appendNodes(QList<const DovNetworkNode*>& list, const Nodes& nodes)
{
  // The list takes addresses, not copies, so it must not outlive the nodes.
  for (const auto& node : nodes)
    list << &node.get();
}

template <typename Changes>
void appendChangedNodes(QList<const DovNetworkNode*>& list, const Changes& changes, bool beforeSide)
{
  for (const auto& change : changes)
    list << (beforeSide ? &change.before.get() : &change.after.get());
}

// Workspace passes 1 for a title found only before, 4 for one found only after and 2 for one on
// both sides.
bool isOneSided(std::uint8_t state) { return state == 1 || state == 4; }

} // namespace

// Results are built in member order, each before side first. A one-sided
// pair leaves an empty title out of the document parameters: the dummy
// document that stands for the missing side has none.
SubDocument::SubDocument(const DovSubDoc* before, const DovSubDoc* after, std::uint8_t state)
    : userFormBefore_(globalParameterForm(*before, UserParameterKind)),
      userFormAfter_(globalParameterForm(*after, UserParameterKind)), before_(before), after_(after),
      ioNodes_(before->subDocIONodes(), after->subDocIONodes()),
      transformers_(before->nonJunctionTransformerNodes(), after->nonJunctionTransformerNodes()),
      junctions_(before->junctionNodes(), after->junctionNodes()),
      links_(before->featureLinks(), after->featureLinks()),
      metaParameters_(documentDiffForm(*before), documentDiffForm(*after), true, isOneSided(state)),
      userParameters_(compareUserParameterForms(userFormBefore_.get(), userFormAfter_.get())), state_(state)
{}

bool SubDocument::hasChanges() const
{
  // One added node and two modified user parameters, for example, give 3.
  const qint32 changes = changedItems(ioNodes_) + changedItems(transformers_) + changedItems(junctions_) +
                         changedItems(links_) + changedItems(metaParameters_) + changedItems(userParameters_);
  return changes > 0;
}

QList<const DovNetworkNode*> deletedNodes(const SubDocument& document)
{
  // Transformers come first, then junctions, then I/O nodes, as in the two functions below; links
  // are not nodes and stay out.
  QList<const DovNetworkNode*> nodes;
  appendNodes(nodes, document.transformers().deleted);
  appendNodes(nodes, document.junctions().deleted);
  appendNodes(nodes, document.ioNodes().deleted);
  return nodes;
}

QList<const DovNetworkNode*> addedNodes(const SubDocument& document)
{
  QList<const DovNetworkNode*> nodes;
  appendNodes(nodes, document.transformers().added);
  appendNodes(nodes, document.junctions().added);
  appendNodes(nodes, document.ioNodes().added);
  return nodes;
}

QList<const DovNetworkNode*> modifiedNodes(const SubDocument& document, bool beforeSide)
{
  // Calls with true and false give lists in step: the same index in both belongs to the same
  // change.
  QList<const DovNetworkNode*> nodes;
  appendChangedNodes(nodes, document.transformers().modified, beforeSide);
  appendChangedNodes(nodes, document.junctions().modified, beforeSide);
  appendChangedNodes(nodes, document.ioNodes().modified, beforeSide);
  return nodes;
}

} // namespace ui::wksp::diff
