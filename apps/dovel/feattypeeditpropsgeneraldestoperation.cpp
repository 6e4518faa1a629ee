/*
 * Applies and reverts the writer's side of a general feature type edit. Both directions run the
 * common part first and then share one routine, which picks the new or old half of each pair the
 * change mask selects.
 */
#include "feattypeeditpropsgeneraldestoperation.h"

#include "dovvexschema.h"

#include "featuretypeeditrecords.h"

namespace {
// Each bit guards one old and new pair in write. A mask of 0x60, for example, writes the schema
// flag and the schema list and leaves the other four properties untouched.
constexpr quint32 kNameBit = 0x01;
constexpr quint32 kGeometryBit = 0x02;
constexpr quint32 kSchemaFlagBit = 0x20;
constexpr quint32 kSchemaListBit = 0x40;
constexpr quint32 kAdapterListBit = 0x80;
constexpr quint32 kDynamicSchemaBit = 0x100;
} // namespace

FeatTypeEditPropsGeneralDestOperation::FeatTypeEditPropsGeneralDestOperation(
    FeatureTypeDestGeneralInfo* record)
    : FeatTypeEditPropsGeneralOperation(record)
{}

void FeatTypeEditPropsGeneralDestOperation::apply(DovVEXSchema& schema)
{
  FeatTypeEditPropsGeneralOperation::apply(schema);
  write(schema, true);
}

void FeatTypeEditPropsGeneralDestOperation::revert(DovVEXSchema& schema)
{
  FeatTypeEditPropsGeneralOperation::revert(schema);
  write(schema, false);
}

void FeatTypeEditPropsGeneralDestOperation::write(DovVEXSchema& schema, bool newValues) const
{
  // The cast is unchecked; it holds because the constructor accepts only this record type.
  const auto* r = static_cast<const FeatureTypeDestGeneralInfo*>(record());
  if (!r)
    return;
  const quint32 mask = r->changeMask;
  if (mask & kNameBit)
    schema.setFeatureTypeName(newValues ? r->newFeatureTypeName : r->oldFeatureTypeName);
  if (mask & kGeometryBit)
    schema.setGeometry(newValues ? r->newGeometry : r->oldGeometry);
  if (mask & kSchemaFlagBit)
    schema.setWriterSchemaFlag(newValues ? r->newSchemaFlag : r->oldSchemaFlag);
  if (mask & kSchemaListBit)
    schema.setWriterSchemaList(newValues ? r->newSchemaList : r->oldSchemaList);
  if (mask & kAdapterListBit)
    schema.setAdapterList(newValues ? r->newAdapterList : r->oldAdapterList);
  if (mask & kDynamicSchemaBit)
    schema.setDynamicSchemaInfo(newValues ? r->newDynamic : r->oldDynamic);
  // The refresh runs even with an empty mask, since the common part may have changed the node.
  updateNode(schema);
}
