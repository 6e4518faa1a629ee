#pragma once
// The general part of a reader feature type edit: the common properties,
// then the merge switch and merge filter.

#include "feattypeeditpropsgeneraloperation.h"

class FeatureTypeSourceGeneralInfo;

class FeatTypeEditPropsGeneralSourceOperation : public FeatTypeEditPropsGeneralOperation
{
public:
  explicit FeatTypeEditPropsGeneralSourceOperation(FeatureTypeSourceGeneralInfo* record);

  void apply(DovVEXSchema& schema) override;
  void revert(DovVEXSchema& schema) override;

private:
  FeatureTypeSourceGeneralInfo* sourceRecord() const;
};
