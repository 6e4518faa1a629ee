#pragma once
// The context of the attribute definition form ("NAME", "VALUE"): the
// value field takes the value kinds an attribute value may hold, and the
// attributes a value may refer to are those of the feature type (a node's
// own feature type: the caller's list; any other: what the feature type
// offers). Every other question is the basic context's.

#include "basicdoveluicontext.h"

#include "vxw/attributedef.h"

#include <QList>

class DovFeatureType;

class AttributeEditUIContext : public BasicDovelUIContext
{
public:
  AttributeEditUIContext(DovFeatureType* featureType, const QList<vxw::AttributeDef>& attributeDefinitions,
                         GlobalParameterMgr* manager);
  ~AttributeEditUIContext() override;

  int getSupportedValueTypes(const QString& parameterName) const override;
  QList<vxw::AttributeDef> getAttributeList() const override;
  QList<vxw::AttributeDef> getInputAttributeList(const QString& inputTag) const override;

private:
  QList<vxw::AttributeDef> m_attributeDefinitions;
};
