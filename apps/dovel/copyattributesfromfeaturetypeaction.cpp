/*
 * Lets the user choose another feature type of the same document and adds its exposed attributes
 * to the node given by id. The copying itself is a static method that works on any two record
 * nodes and opens no history entry; the trigger handler opens one around it.
 */
#include "copyattributesfromfeaturetypeaction.h"

#include "choosenodes.h"
#include "dovcanvas.h"
#include "dovsuperdocscopedoperation.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "vexobj/datatypes.h"

namespace {
// The restricted-operation code of copying attributes into a feature type.
constexpr int kCopyAttributesCode = 7;

// An empty result counts as a failed conversion, so the type's own name is used.
QString convertedOrOwn(const QString& converted, const QString& own)
{
  return converted.isEmpty() ? own : converted;
}
} // namespace

CopyAttributesFromFeatureTypeAction::CopyAttributesFromFeatureTypeAction(DovCanvas* canvas,
                                                                         DovObjectID featureTypeId,
                                                                         QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("CopyAttributesFromFeatureType"), parent), m_canvas(canvas)
{
  setText(tr("Copy Attributes &From Feature Type..."));
  DovDoc* doc = canvas ? canvas->document() : nullptr;
  // An id that belongs to no record node gives null here, which leaves the action disabled.
  m_node = doc ? dynamic_cast<DovRecordNode*>(doc->nodeWithID(featureTypeId)) : nullptr;
  updateState();
}

CopyAttributesFromFeatureTypeAction::~CopyAttributesFromFeatureTypeAction() = default;

void CopyAttributesFromFeatureTypeAction::updateState()
{
  setEnabled(m_node && m_node->canEditAttributes() && m_canvas && !m_canvas->isLocked() &&
             m_node->performsOperation(kCopyAttributesCode));
}

void CopyAttributesFromFeatureTypeAction::copyAttributes(DovRecordNode* source, DovRecordNode* target)
{
  DovMainDoc* main = target->mainDocument();
  DovSuperDoc* superDoc = main ? main->parent() : nullptr;
  DovFeatureType* from = source->featureType();
  DovFeatureType* to = target->featureType();
  if (!superDoc || !from || !to)
    return;
  // Each manager is looked up by the format of the node's keyword and by whether the node is a
  // source, since the two ends may differ in both.
  VEXDataTypeMgr* sourceTypes =
      superDoc->vexDataTypeMgr(main->keywordFormat(source->keyword()), source->isSourceNode());
  VEXDataTypeMgr* targetTypes =
      superDoc->vexDataTypeMgr(main->keywordFormat(target->keyword()), target->isSourceNode());
  QList<DovAttribute*> exposed;
  QStringList names;
  for (DovAttribute* attribute : from->attributes())
    if (attribute->exposed()) {
      exposed << attribute;
      names << attribute->name();
    }
  // The target maps all exposed names in one call, hence the separate pass that collects them
  // first.
  const QHash<QString, QString> mapping = to->nameMapping(names);
  for (const DovAttribute* attribute : std::as_const(exposed)) {
    // A name the mapping does not hold is used unchanged.
    const QString name = mapping.value(attribute->name(), attribute->name());
    // Tested anew in each round, after earlier rounds have added theirs: if two source names map
    // to the same target name, the first one is added and the second skipped.
    if (to->attribute(name))
      continue;
    const bool formatAttribute = main->recordNodeMgr()->isFormatAttribute(target->keyword(), name);
    vxw::AttributeDef definition = attribute->attributeDef();
    definition.name = name;
    // When the definition already carries a type in the target's format, that type is taken as it
    // is and nothing is converted.
    if (targetTypes && targetTypes->format() == definition.formatName)
      definition.type = definition.formatType;
    else if (sourceTypes)
      // A type the source format cannot map keeps its own name rather than
      // leaving the attribute without a type.
      definition.type = convertedOrOwn(sourceTypes->convert(definition.type, targetTypes), definition.type);
    to->addAttribute(definition, formatAttribute, -1, DovObject::INVALID_ID);
  }
}

void CopyAttributesFromFeatureTypeAction::onTriggered()
{
  if (!m_canvas || m_canvas->isLocked() || !m_node || !m_node->document())
    return;
  DovDoc* doc = m_node->document();
  QList<DovRecordNode*> candidates = doc->recordNodes();
  // The node itself is not offered as a source.
  candidates.removeAll(m_node);
  DovRecordNode* source = chooseFeatureType(tr("Copy Attributes"), tr("Copy Attributes From"), candidates);
  if (!source || source == m_node)
    return;
  // Opened after the choice, so that a cancelled dialog leaves no history entry; it stays open
  // until the function returns and so covers the whole copy.
  DovSuperDocScopedOperation scope(doc->parent(), doc, tr("Copy Attributes From Feature Type"));
  copyAttributes(source, m_node);
}
