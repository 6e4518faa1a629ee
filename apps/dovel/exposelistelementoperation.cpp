#include "exposelistelementoperation.h"

#include "dovfeaturetype.h"

ExposeListElementOperation::ExposeListElementOperation(DovDoc* doc, DovObjectID featureTypeId,
                                                       const QStringList& elementNames,
                                                       DovObjectID listAttributeId)
    : DovObjectOperation<DovFeatureType>(doc, featureTypeId), m_elementNames(elementNames)
{
  DovObject* object = doc ? doc->objectWithID(listAttributeId) : nullptr;
  if (object && DovKindFilter<DovAttribute>::accepts(object->objectType()))
    if (auto* listAttribute = dynamic_cast<DovAttribute*>(object))
      m_template = listAttribute->attributeDef();
}

ExposeListElementOperation::~ExposeListElementOperation() = default;

void ExposeListElementOperation::doItOnObject(DovFeatureType* featureType)
{
  m_addedNames.clear();
  for (const QString& name : std::as_const(m_elementNames)) {
    if (featureType->attribute(name))
      continue;
    vxw::AttributeDef definition = m_template;
    definition.name = name;
    const DovObjectID wanted = m_ids.value(name, DovObject::INVALID_ID);
    DovAttribute* added = featureType->addAttribute(definition, false, -1, wanted);
    if (!added && wanted != DovObject::INVALID_ID)
      added = featureType->addAttribute(definition, false, -1, DovObject::INVALID_ID);
    if (!added)
      continue;
    added->setSourceType(DovAttribute::FormatSource);
    m_ids.insert(name, added->id());
    m_addedNames << name;
  }
}

void ExposeListElementOperation::undoItOnObject(DovFeatureType* featureType)
{
  for (const QString& name : std::as_const(m_addedNames))
    featureType->removeAttribute(featureType->attribute(name));
}
