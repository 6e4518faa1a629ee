#pragma once
// The comparison of one pair of custom transformer definitions. A one-sided
// pair is compared against the other workspace's empty dummy sub-document,
// so its whole content shows as deleted or added.

#include "ui/wksp/diff/ionodes.h"
#include "ui/wksp/diff/links.h"
#include "ui/wksp/diff/regularparameters.h"
#include "ui/wksp/diff/transformers.h"
#include "ui/wksp/diff/userparameters.h"

#include <QList>
#include <cstdint>
#include <memory>

class DovNetworkNode;
class DovSubDoc;

namespace ui::wksp::diff {

class SubDocument
{
public:
  // state: 1 only in the before workspace, 2 in both, 4 only in the after
  // workspace. Neither document may be null.
  SubDocument(const DovSubDoc* before, const DovSubDoc* after, std::uint8_t state);

  SubDocument(SubDocument&&) noexcept = default;
  SubDocument& operator=(SubDocument&&) noexcept = default;
  SubDocument(const SubDocument&) = delete;
  SubDocument& operator=(const SubDocument&) = delete;

  const DovSubDoc* before() const { return before_; }
  const DovSubDoc* after() const { return after_; }
  const IONodes& ioNodes() const { return ioNodes_; }
  const Transformers& transformers() const { return transformers_; }
  const Junctions& junctions() const { return junctions_; }
  const Links& links() const { return links_; }
  const RegularParameters& metaParameters() const { return metaParameters_; }
  const UserParameters& userParameters() const { return userParameters_; }
  std::uint8_t state() const { return state_; }

  // Whether any deleted, added or modified list of the six results holds an
  // item.
  bool hasChanges() const;

private:
  // Made before the results so that the user-parameter result can point
  // into them.
  std::shared_ptr<const ui::param::model::Form> userFormBefore_;
  std::shared_ptr<const ui::param::model::Form> userFormAfter_;
  const DovSubDoc* before_;
  const DovSubDoc* after_;
  IONodes ioNodes_;
  Transformers transformers_;
  Junctions junctions_;
  Links links_;
  RegularParameters metaParameters_;
  UserParameters userParameters_;
  std::uint8_t state_;
};

// Nodes for the comparison canvas: transformers, then junctions, then input
// and output nodes, each in its result's list order.
QList<const DovNetworkNode*> deletedNodes(const SubDocument& document);
QList<const DovNetworkNode*> addedNodes(const SubDocument& document);
QList<const DovNetworkNode*> modifiedNodes(const SubDocument& document, bool beforeSide);

} // namespace ui::wksp::diff
