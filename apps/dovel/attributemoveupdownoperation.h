#pragma once
// Moves one attribute a place up or down in its feature type; undo moves
// it back. The actions offer only moves the attribute allows.

#include "dovdocoperation.h"

class AttributeMoveUpDownOperation : public DovObjectOperation<DovFeatureType>
{
public:
  AttributeMoveUpDownOperation(DovDoc* doc, DovObjectID featureTypeId, DovObjectID attributeId, bool up);
  ~AttributeMoveUpDownOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doItOnObject(DovFeatureType* featureType) override;
  void undoItOnObject(DovFeatureType* featureType) override;

private:
  // Whether the attribute changed its place.
  bool move(DovFeatureType* featureType, bool up);

  DovObjectID m_attributeId;
  bool m_up;
  bool m_moved = false;
};
