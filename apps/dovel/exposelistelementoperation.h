#pragma once
// Adds attributes for chosen elements of a list attribute ("items{0}.name"
// for "items{}.name"), each a copy of the list attribute's definition under
// the element's name; elements the feature type already has are left
// alone, and undo removes only what the redo added.

#include "dovdocoperation.h"

#include "vxw/attributedef.h"

#include <QHash>
#include <QStringList>

class ExposeListElementOperation : public DovObjectOperation<DovFeatureType>
{
public:
  ExposeListElementOperation(DovDoc* doc, DovObjectID featureTypeId, const QStringList& elementNames,
                             DovObjectID listAttributeId);
  ~ExposeListElementOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  QStringList addedNames() const { return m_addedNames; }

protected:
  void doItOnObject(DovFeatureType* featureType) override;
  void undoItOnObject(DovFeatureType* featureType) override;

private:
  QStringList m_elementNames;
  QStringList m_addedNames;
  vxw::AttributeDef m_template;
  // The ids the first redo gave, by name, so that later redos reuse them.
  QHash<QString, DovObjectID> m_ids;
};
