/*
 * Lets the user choose a transformer and adds the attributes of all its output feature types to
 * one record node. The outputs are merged by attribute name, and the first output that has a name
 * supplies its definition. The static method does the copying without a history entry of its own;
 * the trigger handler opens one around the call.
 */
#include "copyattributesfromtransformeraction.h"

#include "choosenodes.h"
#include "dovcanvas.h"
#include "dovsuperdocscopedoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "vexobj/datatypes.h"

#include <QSet>

namespace {
constexpr int kCopyAttributesCode = 7;
} // namespace

CopyAttributesFromTransformerAction::CopyAttributesFromTransformerAction(DovCanvas* canvas,
                                                                         DovObjectID featureTypeId,
                                                                         QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("CopyAttributesFromTransformer"), parent), m_canvas(canvas)
{
  setText(tr("Copy Attributes Fr&om Transformer..."));
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  m_node = doc ? dynamic_cast<DovRecordNode*>(doc->nodeWithID(featureTypeId)) : nullptr;
  updateState();
}

CopyAttributesFromTransformerAction::~CopyAttributesFromTransformerAction() = default;

void CopyAttributesFromTransformerAction::updateState()
{
  setEnabled(m_node && m_node->canEditAttributes() && m_canvas && !m_canvas->isLocked() &&
             m_node->performsOperation(kCopyAttributesCode));
}

void CopyAttributesFromTransformerAction::copyAttributes(DovTransformerNode* source, DovRecordNode* target)
{
  VEXDataTypeMgr* targetTypes = target->vexDataTypeMgr();
  DovFeatureType* to = target->featureType();
  DovMainDoc* main = target->mainDocument();
  // A target type manager is required here, because both the format comparison and the default
  // type below rely on it.
  if (!targetTypes || !to)
    return;
  const QList<DovFeatureType*> outputs = source->outputFeatureTypes();
  // Names are collected over all outputs without repeats, so that the mapping is made once for the
  // whole set. Outputs with "id, name" and "id, area" give "id, name, area".
  QStringList names;
  for (const DovFeatureType* output : outputs)
    for (const DovAttribute* attribute : output->attributes())
      if (!names.contains(attribute->name()))
        names << attribute->name();
  const QHash<QString, QString> mapping = to->nameMapping(names);
  // Holds source names as they were before mapping. In the example above, "id" of the second
  // output is skipped even if its type differs from the first.
  QSet<QString> met;
  for (const DovFeatureType* output : outputs) {
    // The source types are fetched for each output, since a conversion starts from the types of
    // the output the attribute belongs to.
    VEXDataTypeMgr* sourceTypes = output->dataTypeMgr(QString());
    for (const DovAttribute* attribute : output->attributes()) {
      if (met.contains(attribute->name()))
        continue;
      met.insert(attribute->name());
      const QString name = mapping.value(attribute->name(), attribute->name());
      // Catches what the set cannot: a name the target had before, or two different source names
      // mapped to the same one.
      if (to->attribute(name))
        continue;
      const bool formatAttribute = main && main->recordNodeMgr()->isFormatAttribute(target->keyword(), name);
      vxw::AttributeDef definition = attribute->attributeDef();
      definition.name = name;
      if (targetTypes->format() == definition.formatName)
        definition.type = definition.formatType;
      else if (sourceTypes)
        definition.type = sourceTypes->convert(definition.type, targetTypes);
      // Reached after every branch above, so an attribute whose type is still empty gets the
      // target's default type.
      if (definition.type.isEmpty())
        definition.type = targetTypes->defaultAttributeTypeName();
      to->addAttribute(definition, formatAttribute, -1, DovObject::INVALID_ID);
    }
  }
}

void CopyAttributesFromTransformerAction::onTriggered()
{
  if (!m_canvas || m_canvas->isLocked() || !m_node || !m_node->document())
    return;
  DovDoc* doc = m_node->document();
  DovTransformerNode* source =
      chooseTransformer(tr("Copy Attributes"), tr("Copy Attributes From:"), doc->transformerNodes());
  // No choice means no change and no history entry, as the scope is opened below.
  if (!source)
    return;
  DovSuperDocScopedOperation scope(doc->parent(), doc, tr("Copy Attributes From Transformer"));
  copyAttributes(source, m_node);
}
