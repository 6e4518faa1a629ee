/*
 * Applies and reverts the reader's side of a general feature type edit: the common part first,
 * then the merge settings if the mask selects them, then a refresh of the node.
 */
#include "feattypeeditpropsgeneralsourceoperation.h"

#include "dovvexschema.h"

#include "featuretypeeditrecords.h"

namespace {
constexpr quint32 kMergeBit = 0x10;
}

FeatTypeEditPropsGeneralSourceOperation::FeatTypeEditPropsGeneralSourceOperation(
    FeatureTypeSourceGeneralInfo* record)
    : FeatTypeEditPropsGeneralOperation(record)
{}

FeatureTypeSourceGeneralInfo* FeatTypeEditPropsGeneralSourceOperation::sourceRecord() const
{
  // Valid without a check because the constructor takes only a source record.
  return static_cast<FeatureTypeSourceGeneralInfo*>(record());
}

void FeatTypeEditPropsGeneralSourceOperation::apply(DovVEXSchema& schema)
{
  FeatTypeEditPropsGeneralOperation::apply(schema);
  const FeatureTypeSourceGeneralInfo* r = sourceRecord();
  if (!r)
    return;
  // One bit covers the switch, the filter, its type and its case sensitivity, so they are written
  // together or not at all. The record's filter type is converted to the enum here.
  if (r->changeMask & kMergeBit) {
    schema.setMergeEnabled(r->newMerge);
    schema.setMergeFilter(r->newMergeFilter, MergeFilterType(r->newMergeFilterType), r->newCaseSensitive);
  }
  updateNode(schema);
}

void FeatTypeEditPropsGeneralSourceOperation::revert(DovVEXSchema& schema)
{
  FeatTypeEditPropsGeneralOperation::revert(schema);
  const FeatureTypeSourceGeneralInfo* r = sourceRecord();
  if (!r)
    return;
  if (r->changeMask & kMergeBit) {
    schema.setMergeEnabled(r->oldMerge);
    schema.setMergeFilter(r->oldMergeFilter, MergeFilterType(r->oldMergeFilterType), r->oldCaseSensitive);
  }
  updateNode(schema);
}
