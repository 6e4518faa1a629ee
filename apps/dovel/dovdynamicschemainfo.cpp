#include "dovdynamicschemainfo.h"

#include "dovnodes.h"

// The settings live on the feature type in the model, where the workspace
// file and the comparison engine read them.
DovDynamicSchemaInfo DovDynamicSchemaInfo::of(const DovRecordNode* node)
{
  return node ? DovDynamicSchemaInfo(node->dynamicSchemaInfo()) : DovDynamicSchemaInfo();
}

void DovDynamicSchemaInfo::set(DovRecordNode* node, const DovDynamicSchemaInfo& info)
{
  if (node)
    node->setDynamicSchemaInfo(info.value());
}
