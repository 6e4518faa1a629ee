#pragma once
// Puts the movable attributes of one port feature type into natural name
// order: the run that starts at the first attribute that may move down and
// ends before the last later one that may not move up. Undo restores the
// order the apply found.

#include "dovdocoperation.h"

#include "dovmodeltypes.h"

#include <QList>

class SortAttributesOperation : public DovObjectOperation<DovFeatureType>
{
public:
  SortAttributesOperation(DovDoc* doc, DovObjectID featureTypeId);
  ~SortAttributesOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doItOnObject(DovFeatureType* featureType) override;
  void undoItOnObject(DovFeatureType* featureType) override;

private:
  QList<dov::Attribute> m_savedAttributes;
};
