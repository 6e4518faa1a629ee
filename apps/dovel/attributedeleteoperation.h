#pragma once
// Removes one attribute from its feature type; undo brings it back at its
// place with its definition, flags, value, port and connections, under its
// old id, after the published parameters it referenced are back.

#include "attributedisconnectoperation.h"
#include "deleteunreferencedpublishedparametersoperation.h"
#include "dovdocoperation.h"

#include <memory>

class AttributeDeleteOperation : public DovObjectOperation<DovFeatureType>
{
public:
  AttributeDeleteOperation(DovFeatureType* featureType, DovObjectID attributeId);
  ~AttributeDeleteOperation() override;
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  DovObjectID attributeId() const { return m_attributeId; }

protected:
  void doItOnObject(DovFeatureType* featureType) override;
  void undoItOnObject(DovFeatureType* featureType) override;

private:
  bool m_valid = false;
  DovObjectID m_attributeId = 0;
  vxw::AttributeDef m_definition;
  bool m_formatAttribute = false;
  bool m_exposed = false;
  int m_index = -1;
  bool m_enabled = true;
  int m_sourceType = DovAttribute::UserSource;
  QString m_value;
  bool m_hadPort = false;
  std::unique_ptr<AttributeDisconnectOperation> m_disconnect;
  std::unique_ptr<DeleteUnreferencedPublishedParametersOperation> m_cleanup;
};
