/*
 * Builds an empty sub-document with two nodes and puts an instance of it into the document, in a
 * way that can be repeated. The first do step lets the super document choose title, ids and
 * persistent keys and stores them in members. Later do steps hand the stored values back, so
 * whatever refers to these objects by id or key still fits. Undo starts from the stored instance
 * id, deletes the instance and then has the super document drop the definition.
 */
#include "customtransformercreateoperation.h"

#include "canvaslayoutfordocument.h"
#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvaslayout.h"
#include "dovmainwindow.h"
#include "dovmultiparametereditoperation.h"
#include "persistentkeys.h"

#include "dovsuperdocdelegate.h"

#include <memory>

CustomTransformerCreateOperation::CustomTransformerCreateOperation(DovDoc* doc,
                                                                   const QHash<QString, QString>& properties)
    : DovDocOperation<DovDoc>(doc), m_properties(properties)
{}

void CustomTransformerCreateOperation::doIt(DovDoc* doc)
{
  DovSuperDoc* superDoc = doc->parent();
  if (!superDoc)
    return;
  // On the first run the stored title is empty and "TITLE" is asked for. The title really given is
  // read back, so a redo asks for that one directly.
  DovSubDoc* sub = superDoc->createSubDocument(
      m_definitionTitle.isEmpty() ? m_properties.value(QStringLiteral("TITLE")) : m_definitionTitle);
  m_definitionTitle = sub->title();
  // The definition keeps its key over undo and redo, like its nodes.
  if (m_definitionKey.isEmpty())
    m_definitionKey = sub->persistentKey();
  else
    sub->setPersistentKey(m_definitionKey);

  // Each do step edits the new definition's metadata afresh.
  std::unique_ptr<DovSuperDocOperation> metadata;
  if (auto* controller = qobject_cast<DocumentController*>(superDoc->delegate()))
    metadata.reset(controller->createMetadataEditOperation(sub, m_properties));
  else if (sub->metadataValuesDiffer(m_properties))
    metadata = std::make_unique<DovMultiParameterEditOperation>(sub, sub, sub->metadataValues(), m_properties,
                                                                QHash<QString, int>(), false);
  // Null when there is no controller and the properties already match. The edit is applied
  // directly and dropped when this step ends; undo needs no counterpart, because it removes the
  // whole definition.
  if (metadata)
    metadata->redo();
  superDoc->setActiveDocument(sub);

  // The ids are INVALID_ID on the first run and the stored ones on a redo.
  DovSubDocIONode* input = sub->addSubDocIONode(0, m_inputId);
  DovSubDocIONode* output = sub->addSubDocIONode(1, m_outputId);
  // The same ids and keys on every redo.
  auto keep = [](DovObject* object, QString& key) {
    if (key.isEmpty())
      key = object->persistentKey();
    else
      object->setPersistentKey(key);
  };
  if (input) {
    keep(input, m_inputKey);
    m_inputId = input->id();
    input->setPosition(QPointF(100, -100));
    input->refresh(false);
  }
  if (output) {
    keep(output, m_outputKey);
    m_outputId = output->id();
    output->setPosition(QPointF(1500, -100));
    output->refresh(false);
  }
  sub->notifyDocumentChanged(isStructuralChange());

  // The third-last flag of this call is true on a redo, when an id from the first run is handed
  // in.
  DovTransformerNode* instance = doc->addSubDocTransformer(sub, m_transformerId != DovObject::INVALID_ID,
                                                           false, m_transformerId, QString());
  if (!instance)
    return;
  keep(instance, m_transformerKey);
  instance->refresh(false);
  m_transformerId = instance->id();

  // The same keys on every redo, the children's too.
  if (m_keys.isEmpty()) {
    // The map is keyed by object id, so it fits the rebuilt objects only because they come back
    // under their old ids.
    m_keys = capturePersistentKeys(instance);
    m_keys.insert(capturePersistentKeys(input));
    m_keys.insert(capturePersistentKeys(output));
  } else {
    restorePersistentKeys(instance, m_keys);
    restorePersistentKeys(input, m_keys);
    restorePersistentKeys(output, m_keys);
  }

  if (m_placed)
    return;
  // Set before a layout is looked up, so a redo skips placement even if neither document had one.
  m_placed = true;
  if (DovCanvasLayout* layout = canvasLayoutForDocument(doc)) {
    layout->setOperation(this);
    DovLayout::Rule* rule = layout->addRule(0, QVariant(QPointF(0, 0)));
    if (rule)
      rule->avoidCollisions = true;
    layout->addObject(m_transformerId, rule);
  }
  if (DovCanvasLayout* layout = canvasLayoutForDocument(sub)) {
    layout->setOperation(this);
    layout->addObject(m_inputId, layout->addRule(1, QVariant::fromValue(DovLayout::AlignmentParm(
                                                        DovLayout::LeftColumn, DovLayout::LeftMargin))));
    layout->addObject(m_outputId, layout->addRule(1, QVariant::fromValue(DovLayout::AlignmentParm(
                                                         DovLayout::RightColumn, DovLayout::RightMargin))));
  }
}

void CustomTransformerCreateOperation::undoIt(DovDoc* doc)
{
  DovSuperDoc* superDoc = doc->parent();
  if (auto* instance = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(m_transformerId))) {
    // Read before the instance is deleted; the definition can go as unreferenced only after that.
    DovSubDoc* sub = instance->subDocument();
    delete instance;
    if (sub && superDoc)
      superDoc->removeUnreferencedSubDocument(sub, true);
  }
  if (DovMainWindow* window = DovApp::mainWindow())
    window->refreshDocumentPanels();
}
