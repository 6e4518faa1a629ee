#pragma once
// Exposes one external attribute on the inputs of a custom transformer:
// the custom transformer gets a published parameter whose default is the
// incoming feature's attribute of that name, and every published input
// gets the attribute, valued with a reference to the parameter. A list
// attribute (a name with "{}") gets the attribute only. Built by the
// custom transformer input editor.

#include "dovdocoperation.h"

#include "dovsubdoc.h"
#include "vxw/attributedef.h"

#include <QHash>

class AttributeAddExposedOperation : public DovDocOperation<DovSubDoc>
{
public:
  AttributeAddExposedOperation(DovSubDoc* doc, const vxw::AttributeDef& definition);

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  const vxw::AttributeDef& definition() const { return m_definition; }

protected:
  void doIt(DovSubDoc* doc) override;
  void undoIt(DovSubDoc* doc) override;

private:
  // Redo gives the attributes the ids the first run gave them.
  DovObjectID attributeIdFor(const DovFeatureType* type) const;
  void remember(const DovFeatureType* type, const DovAttribute* attribute);

  vxw::AttributeDef m_definition;
  QHash<DovObjectID, DovObjectID> m_attributeIds;
};
