/*
 * Adds an attribute and keeps only ids between runs, so each run looks its objects up in the
 * document again. The id stored by a successful redo ties the two directions together: undo finds
 * the attribute by it, and the next redo asks for the same id. Undo also needs the fold state
 * which that redo saved.
 */
#include "attributeaddoperation.h"

#include "dovdocappnotifier.h"
#include "dovfeaturetype.h"

AttributeAddOperation::AttributeAddOperation(DovDoc* doc, DovObjectID featureTypeId, const QString& name,
                                             const QString& value, const QString& type)
    : DovDocOperation<DovDoc>(doc), m_featureTypeId(featureTypeId), m_name(name), m_value(value), m_type(type)
{}

AttributeAddOperation::~AttributeAddOperation() = default;

// Gives null for a null document, an unknown id, or an id that now names another kind of object.
DovAttribute* AttributeAddOperation::attribute(DovDoc* doc) const
{
  DovObject* object = doc ? doc->objectWithID(m_attributeId) : nullptr;
  return object && DovKindFilter<DovAttribute>::accepts(object->objectType())
             ? dynamic_cast<DovAttribute*>(object)
             : nullptr;
}

void AttributeAddOperation::doIt(DovDoc* doc)
{
  DovObject* object = doc->objectWithID(m_featureTypeId);
  auto* featureType = object && DovKindFilter<DovFeatureType>::accepts(object->objectType())
                          ? dynamic_cast<DovFeatureType*>(object)
                          : nullptr;
  if (!featureType)
    return;
  // The adjusted name serves this redo only; the next adjusts again.
  const vxw::AttributeDef definition{featureType->adjustedAttributeName(m_name, false), m_type, QString(),
                                     QString()};
  // A later redo brings the attribute back under the id the first one
  // gave it, so that later operations still find it.
  DovAttribute* added = featureType->addAttribute(definition, false, -1, m_attributeId);
  // The document may refuse the recorded id; the attribute then comes back under a fresh one,
  // which is recorded below. A first run has already asked for a fresh id, so it is not tried
  // twice.
  if (!added && m_attributeId != DovObject::INVALID_ID)
    added = featureType->addAttribute(definition, false, -1, DovObject::INVALID_ID);
  if (!added)
    return;
  added->setSourceType(DovAttribute::UserSource);
  // Must be read before the feature type is opened below, or undo would always leave it open.
  m_savedCollapsed = featureType->isCollapsed();
  added->setValue(m_value);
  // This test has to come before the id is stored: an invalid id is what marks the first run.
  if (m_attributeId == DovObject::INVALID_ID)
    if (DovDocAppNotifier* notifier = doc->appNotifier())
      notifier->requestScrollTo(added->id());
  m_attributeId = added->id();
  featureType->setCollapsed(false);
}

void AttributeAddOperation::undoIt(DovDoc* doc)
{
  DovAttribute* added = attribute(doc);
  if (!added)
    return;
  // Fetched before the removal, because the attribute is not to be used after it.
  DovFeatureType* featureType = added->featureType();
  if (!featureType)
    return;
  featureType->removeAttribute(added);
  featureType->setCollapsed(m_savedCollapsed);
}
