#pragma once
// One feature type's edit from the feature-type property dialog or panel as
// one undoable change. Redo writes the new half of each pair of the change
// record, undo the old half, in a fixed order, through a schema adapter
// made for the step; published parameters the edit leaves unreferenced are
// removed by an owned clean-up, undone before anything else.

#include "dovdocoperation.h"

#include <memory>

class DeleteUnreferencedPublishedParametersOperation;
class FeatTypeEditPropsAttrsOperation;
class FeatTypeEditPropsGeneralOperation;
class FeatTypeEditPropsParmsOperation;
struct FeatureTypeChangeInfo;

class FeatTypeEditPropsOperation : public NodeOperation<DovRecordNode>
{
public:
  // Takes over the record's general, attribute and parameter parts; the
  // caller keeps (and frees) the published-parameter part and the record.
  // `document` is the document whose published parameters are cleaned up.
  FeatTypeEditPropsOperation(DovRecordNode* node, DovDoc* document, FeatureTypeChangeInfo* record);
  ~FeatTypeEditPropsOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  bool refreshesNode() const override { return true; }
  void doOnNode(DovRecordNode* node) override;
  void undoOnNode(DovRecordNode* node) override;

private:
  std::unique_ptr<DeleteUnreferencedPublishedParametersOperation> m_cleanup;
  std::unique_ptr<FeatTypeEditPropsGeneralOperation> m_general;
  std::unique_ptr<FeatTypeEditPropsParmsOperation> m_parameters;
  std::unique_ptr<FeatTypeEditPropsAttrsOperation> m_attributes;
};
