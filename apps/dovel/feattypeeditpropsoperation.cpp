#include "feattypeeditpropsoperation.h"

#include "deleteunreferencedpublishedparametersoperation.h"
#include "dovvexschema.h"
#include "feattypeeditpropsattrsoperation.h"
#include "feattypeeditpropsgeneraldestoperation.h"
#include "feattypeeditpropsgeneralsourceoperation.h"
#include "feattypeeditpropsparmsoperation.h"

#include "featuretypeeditrecords.h"

namespace {
// The Parameter Editor's properties page fills a plain general record; the
// reader's and writer's parts then carry no change, and the record is moved
// into the kind the node's operation reads.
template <typename RoleRecord>
RoleRecord* asRoleRecord(FeatureTypeGeneralInfo* general)
{
  if (!general)
    return nullptr;
  if (auto* record = dynamic_cast<RoleRecord*>(general))
    return record;
  auto* record = new RoleRecord;
  static_cast<FeatureTypeGeneralInfo&>(*record) = *general;
  delete general;
  return record;
}
} // namespace

FeatTypeEditPropsOperation::FeatTypeEditPropsOperation(DovRecordNode* node, DovDoc* document,
                                                       FeatureTypeChangeInfo* record)
    : NodeOperation<DovRecordNode>(node->document(), {node->id()}),
      m_cleanup(std::make_unique<DeleteUnreferencedPublishedParametersOperation>(document))
{
  if (node->isSourceNode())
    m_general = std::make_unique<FeatTypeEditPropsGeneralSourceOperation>(
        asRoleRecord<FeatureTypeSourceGeneralInfo>(record->general));
  else
    m_general = std::make_unique<FeatTypeEditPropsGeneralDestOperation>(
        asRoleRecord<FeatureTypeDestGeneralInfo>(record->general));
  DovVEXSchema schema(node);
  m_attributes = std::make_unique<FeatTypeEditPropsAttrsOperation>(schema, record->userAttributes,
                                                                   record->formatAttributes);
  if (record->parameterEdits)
    m_parameters = std::make_unique<FeatTypeEditPropsParmsOperation>(record->parameterEdits);
  // The parts now belong to this operation.
  record->general = nullptr;
  record->userAttributes = nullptr;
  record->formatAttributes = nullptr;
  record->parameterEdits = nullptr;
}

FeatTypeEditPropsOperation::~FeatTypeEditPropsOperation() = default;

void FeatTypeEditPropsOperation::doOnNode(DovRecordNode* node)
{
  DovVEXSchema schema(node);
  m_general->apply(schema);
  if (m_parameters)
    m_parameters->apply(schema);
  m_attributes->apply(schema);
  m_cleanup->redo();
  node->notifyOfChange(DovObjProps::ModToolBar, false);
}

void FeatTypeEditPropsOperation::undoOnNode(DovRecordNode* node)
{
  DovVEXSchema schema(node);
  // The published parameters come back before any property refers to them.
  m_cleanup->undo();
  m_general->revert(schema);
  if (m_parameters)
    m_parameters->revert(schema);
  m_attributes->revert(schema);
  node->notifyOfChange(DovObjProps::ModToolBar, false);
}
