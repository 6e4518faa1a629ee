#pragma once
// The general part of a writer feature type edit: the common properties,
// then each property whose bit the change mask sets (feature type name,
// geometry, schema flag, schema list, adapter list, dynamic schema).

#include "feattypeeditpropsgeneraloperation.h"

class FeatureTypeDestGeneralInfo;

class FeatTypeEditPropsGeneralDestOperation : public FeatTypeEditPropsGeneralOperation
{
public:
  explicit FeatTypeEditPropsGeneralDestOperation(FeatureTypeDestGeneralInfo* record);

  void apply(DovVEXSchema& schema) override;
  void revert(DovVEXSchema& schema) override;

private:
  // Writes the new (apply) or old (revert) half of each masked pair.
  void write(DovVEXSchema& schema, bool newValues) const;
};
