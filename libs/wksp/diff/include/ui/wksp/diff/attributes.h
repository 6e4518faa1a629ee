#pragma once
// Attribute-by-attribute comparison of two paired feature types. An
// attribute one side lacks is reported only when no node upstream of it
// carries an attribute of that name: otherwise it was propagated down the
// network and is not a change of this feature type.

#include "ui/wksp/diff/changekind.h"
#include "ui/wksp/diff/valuechange.h"

#include "vxw/attributedef.h"

#include <QList>
#include <QString>

class DovAttribute;
class DovFeatureType;
class DovNetworkNode;

namespace ui::wksp::diff {

struct ModifiedAttributeProperties
{
  const DovAttribute* before = nullptr;
  const DovAttribute* after = nullptr;
  ValueChange<bool> exposed;
  ValueChange<vxw::AttributeDef> definition;
  ValueChange<QString> value;
};

struct Attributes
{
  QList<const DovAttribute*> deleted;
  QList<const DovAttribute*> added;
  QList<ModifiedAttributeProperties> modified;
  const DovFeatureType* before_ = nullptr;
  const DovFeatureType* after_ = nullptr;

  bool hasDifferences() const { return !deleted.isEmpty() || !added.isEmpty() || !modified.isEmpty(); }
  // There is no identical list: mask bit 8 counts nothing.
  std::uint32_t changeCount(std::uint32_t mask) const
  {
    return countSelected(mask, 0, added.size(), deleted.size(), modified.size());
  }
};

// Both feature types must exist; callers check this first. Lists follow the
// feature types' own attribute order.
Attributes compareAttributes(const DovFeatureType* before, const DovFeatureType* after);

// Walks the network upstream from the node that owns an attribute's feature
// type and notes whether another node carries an attribute of the same
// (exact, case-sensitive) name.
class PropagatedAttributeIdentifier
{
public:
  PropagatedAttributeIdentifier(const QString& name, const DovNetworkNode* startNode);
  virtual ~PropagatedAttributeIdentifier();

  // Visits every node upstream of the start node once.
  void traverseNetwork();
  // Sets `found` when the node carries the name; always answers true (the
  // walk goes on).
  virtual bool visit(const DovNetworkNode* node);
  bool found() const { return found_; }

private:
  QString name_;
  const DovNetworkNode* startNode_;
  bool found_ = false;
};

bool isPropagatedAttribute(const DovAttribute& attribute);

} // namespace ui::wksp::diff
