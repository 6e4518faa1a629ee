/*
 * Answers an attribute form's questions from one attribute list, chosen at construction and not
 * refreshed afterwards.
 */
#include "attributeedituicontext.h"

#include "dovfeaturetype.h"

AttributeEditUIContext::AttributeEditUIContext(DovFeatureType* featureType,
                                               const QList<vxw::AttributeDef>& attributeDefinitions,
                                               GlobalParameterMgr* manager)
    : BasicDovelUIContext(QString(), manager), m_attributeDefinitions(attributeDefinitions)
{
  // A null feature type also keeps the caller's list.
  if (featureType && featureType->objectType() != DovObjProps::FeatureType)
    m_attributeDefinitions = featureType->offeredAttributeDefinitions(QString());
}

AttributeEditUIContext::~AttributeEditUIContext() = default;

int AttributeEditUIContext::getSupportedValueTypes(const QString& parameterName) const
{
  // The match is exact, case included: "Value" gets 1 like any other name.
  return parameterName == QLatin1String("VALUE") ? 0x37 : 1;
}

QList<vxw::AttributeDef> AttributeEditUIContext::getAttributeList() const { return m_attributeDefinitions; }

QList<vxw::AttributeDef> AttributeEditUIContext::getInputAttributeList(const QString&) const
{
  // The input tag is ignored, so each input gets the same list.
  return m_attributeDefinitions;
}
