/*
 * Adds one attribute to the feature type of each published input node and, unless the name
 * contains "{}", a parameter that supplies its value. doIt records the id of each attribute by
 * feature type and passes it back in on a later redo, so that the attribute is asked for under the
 * same id. undoIt must remove the attributes before the parameter clean-up, because their values
 * still refer to the parameter until then.
 */
#include "attributeaddexposedoperation.h"

#include "deleteunreferencedpublishedparametersoperation.h"

#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "dovparameters.h"
#include "ui/param/def/guitype.h"
#include "vexuicore/names.h"

namespace {

QList<DovFeatureType*> publishedInputTypes(DovSubDoc* doc)
{
  QList<DovFeatureType*> types;
  for (DovSubDocIONode* node : doc->subDocNodes(true, false))
    if (node->ioType() == 0 && node->published())
      if (DovFeatureType* type = node->featureType())
        types << type;
  return types;
}

} // namespace

AttributeAddExposedOperation::AttributeAddExposedOperation(DovSubDoc* doc,
                                                           const vxw::AttributeDef& definition)
    : DovDocOperation<DovSubDoc>(doc), m_definition(definition)
{}

// INVALID_ID on the first run, when nothing has been recorded for the type yet.
DovObjectID AttributeAddExposedOperation::attributeIdFor(const DovFeatureType* type) const
{
  return m_attributeIds.value(type->id(), DovObject::INVALID_ID);
}

void AttributeAddExposedOperation::remember(const DovFeatureType* type, const DovAttribute* attribute)
{
  // When no attribute was made, an id recorded earlier is kept.
  if (attribute)
    m_attributeIds.insert(type->id(), attribute->id());
}

void AttributeAddExposedOperation::doIt(DovSubDoc* doc)
{
  const QString name = m_definition.name;
  // A name such as part{}.code gets the attribute alone, with no parameter and no value.
  if (name.contains(QLatin1String("{}"))) {
    for (DovFeatureType* type : publishedInputTypes(doc))
      remember(type, type->addAttribute(m_definition, false, -1, attributeIdFor(type)));
    return;
  }
  ui::param::def::guitype::Type type(QStringLiteral("TEXT_EDIT_OR_NUM_OR_ATTR"), {}, name.toUpper(),
                                     QString(), QString(), true);
  type.setDescription((name.contains(QLatin1Char('_'))
                           ? ui::core::camelCase(name, QStringLiteral("_"), QStringLiteral(" "))
                           : name) +
                      QLatin1Char(':'));
  // For the name width the default is a Value call on width, with the at sign and the parentheses
  // written as escape tokens.
  const QString defaultValue = QStringLiteral("<at>Value<openparen>") + name + QStringLiteral("<closeparen>");
  QString parameter;
  if (GlobalParameterMgr* manager = doc->globalParameterMgr())
    parameter = manager->addParameterToDefaultLocation(nullptr, QString(), type, defaultValue, 1, nullptr);
  for (DovFeatureType* featureType : publishedInputTypes(doc)) {
    DovAttribute* attribute = featureType->addAttribute(m_definition, false, -1, attributeIdFor(featureType));
    remember(featureType, attribute);
    // The value uses the name the manager returned, not the one asked for. If no parameter was
    // made, the attribute is added without a value.
    if (attribute && !parameter.isEmpty())
      attribute->setValue(QStringLiteral("$(") + parameter + QLatin1Char(')'));
  }
}

void AttributeAddExposedOperation::undoIt(DovSubDoc* doc)
{
  for (DovFeatureType* type : publishedInputTypes(doc))
    if (DovAttribute* attribute = type->attribute(m_definition.name))
      type->removeAttribute(attribute);
  // The parameter doIt made goes with the last reference to it; the clean-up
  // is part of this step, not an entry of its own.
  DeleteUnreferencedPublishedParametersOperation cleanup(doc);
  cleanup.redo();
}
