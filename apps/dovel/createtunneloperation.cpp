/*
 * Builds a tunnel out of smaller operations and keeps them, so that undo and redo run the same
 * ones again. The constructor reads port names, attribute connections and breakpoint from the old
 * connection while it still exists, then queues two junction inserts and the deletion. doIt runs
 * that group first, since the hidden connection and the annotations need the junctions, and then
 * moves the saved attribute connections and breakpoint over. undoIt takes the steps back in
 * reverse.
 */
#include "createtunneloperation.h"

#include "addannotationoperation.h"
#include "connecttransformeroperation.h"
#include "dovsuperdoccompoundoperation.h"
#include "objectdeleteoperation.h"
#include "quickconnectoperation.h"

#include "dovlinks.h"
#include "dovports.h"

namespace {
const QString kJunction = QStringLiteral("Junction");

// Null when the insert made no node or a node of another kind, so the cast below is valid.
DovTransformerNode* insertedJunction(ConnectTransformerOperation* insert, DovDoc* doc)
{
  DovNode* node = insert ? insert->insertedNode(doc) : nullptr;
  return node && node->objectType() == DovObjProps::Transformer ? static_cast<DovTransformerNode*>(node)
                                                                : nullptr;
}

DovFeatLink* firstLinkOf(DovFeatPort* port)
{
  const QList<DovFeatLink*> links = port ? port->connectedFeatureLinks() : QList<DovFeatLink*>();
  return links.isEmpty() ? nullptr : links.first();
}
} // namespace

CreateTunnelOperation::CreateTunnelOperation(DovDoc* doc, DovFeatLink* link) : DovDocOperation<DovDoc>(doc)
{
  DovFeatPort* source = link ? link->fromPort() : nullptr;
  DovFeatPort* destination = link ? link->toPort() : nullptr;
  // The super document being edited: the one that holds the connection.
  m_compound = std::make_unique<DovSuperDocCompoundOperation>(doc ? doc->parent() : nullptr);
  // Leaving here keeps the insert pointers null, which doIt and undoIt read as nothing to do.
  if (!doc || !source || !destination)
    return;
  m_destinationPortName = destination->displayName();
  m_sourcePortName = source->displayName();
  m_attributeConnections = link->attributeConnections();
  if (const Breakpoint* breakpoint = link->breakpoint())
    m_breakpoint.emplace(breakpoint);
  m_deleteOperation = new ObjectDeleteOperation(doc, QList<DovObjectID>{link->id()}, false, false);
  m_sourceJunctionInsert = new ConnectTransformerOperation(doc, kJunction, false, source->id(), 1, kJunction);
  m_destinationJunctionInsert =
      new ConnectTransformerOperation(doc, kJunction, false, destination->id(), 1, kJunction);
  // Both junctions go in while the old connection is still there; its deletion comes last.
  m_compound->addOperation(m_sourceJunctionInsert);
  m_compound->addOperation(m_destinationJunctionInsert);
  m_compound->addOperation(m_deleteOperation);
}

CreateTunnelOperation::~CreateTunnelOperation() = default;

DovObjectID CreateTunnelOperation::sourceJunctionId() const
{
  return m_sourceJunctionInsert ? m_sourceJunctionInsert->insertedNodeId() : DovObject::INVALID_ID;
}

DovObjectID CreateTunnelOperation::destinationJunctionId() const
{
  return m_destinationJunctionInsert ? m_destinationJunctionInsert->insertedNodeId() : DovObject::INVALID_ID;
}

DovObjectID CreateTunnelOperation::hiddenLinkId() const
{
  return m_hiddenLink ? m_hiddenLink->linkId() : DovObject::INVALID_ID;
}

DovObjectID CreateTunnelOperation::sourceAnnotationId() const
{
  return m_sourceAnnotation ? m_sourceAnnotation->insertedNodeId() : DovObject::INVALID_ID;
}

DovObjectID CreateTunnelOperation::destinationAnnotationId() const
{
  return m_destinationAnnotation ? m_destinationAnnotation->insertedNodeId() : DovObject::INVALID_ID;
}

// Prepares a note anchored to the junction but does not add it; runAnnotation does that with redo.
AddAnnotationOperation* CreateTunnelOperation::annotate(DovDoc* doc, DovTransformerNode* junction,
                                                        const QString& text)
{
  auto* annotation = new AddAnnotationOperation(doc);
  annotation->setAnchorId(junction->id());
  annotation->setText(text);
  return annotation;
}

void CreateTunnelOperation::doIt(DovDoc* doc)
{
  if (!m_sourceJunctionInsert)
    return;
  m_compound->redo();
  DovTransformerNode* first = insertedJunction(m_sourceJunctionInsert, doc);
  DovTransformerNode* second = insertedJunction(m_destinationJunctionInsert, doc);
  if (!first || !second)
    return;

  DovFeatPort* firstOut = first->outputs().value(0);
  DovFeatPort* secondIn = second->inputs().value(0);
  // The ports exist only once the junctions are in, so this operation is made on the first run and
  // reused on later ones.
  if (!m_hiddenLink && firstOut && secondIn)
    m_hiddenLink = std::make_unique<QuickConnectOperation>(doc, firstOut, secondIn);
  if (m_hiddenLink)
    m_hiddenLink->doIt(doc);

  // Size policy and name are applied on each run, because they are set on the node and not on the
  // operation. anchorAt is empty the first time and takes the position the note got; later runs
  // write that position back.
  auto runAnnotation = [doc](std::unique_ptr<AddAnnotationOperation>& annotation, const QString& name,
                             std::optional<double>& anchorAt) {
    annotation->redo();
    auto* note = dynamic_cast<DovAnnotationNode*>(annotation->insertedNode(doc));
    if (!note)
      return;
    note->setSizePolicy(DovObjProps::SizeToText);
    note->setName(name);
    // A note brought back from its deletion loses its place along the
    // anchor; it gets the one it was made with.
    if (anchorAt)
      note->setAnchorPosition(*anchorAt);
    else
      anchorAt = note->anchorPosition();
  };
  // The names are crossed: the junction at the source shows the destination's port and the one at
  // the destination shows the source's.
  if (!m_sourceAnnotation)
    m_sourceAnnotation.reset(annotate(doc, first, m_destinationPortName));
  runAnnotation(m_sourceAnnotation, m_destinationPortName, m_sourceAnchorAt);
  if (!m_destinationAnnotation)
    m_destinationAnnotation.reset(annotate(doc, second, m_sourcePortName));
  runAnnotation(m_destinationAnnotation, m_sourcePortName, m_destinationAnchorAt);

  // The first connection leaving the first junction is the one just made to the second.
  if (DovFeatLink* hidden = firstLinkOf(first->outputs().value(0)))
    hidden->setHidden(true);
  // The breakpoint goes where the features it watched leave S.
  if (m_breakpoint) {
    // m_breakpointId is invalid on the first run and afterwards holds the id given then, so a redo
    // asks for the same one. A connection that already has a breakpoint is left alone.
    if (DovFeatLink* entry = firstLinkOf(first->inputs().value(0)); entry && !entry->hasBreakpoint()) {
      if (const Breakpoint* breakpoint = m_breakpoint->restore(entry, m_breakpointId))
        m_breakpointId = breakpoint->id();
    }
  }
  if (!m_attributeConnections.isEmpty()) {
    if (DovFeatLink* last = firstLinkOf(second->outputs().value(0))) {
      // A connection restored by a later redo may carry them already.
      QSet<std::pair<QString, QString>> missing = m_attributeConnections;
      // With (a, x) and (b, y) saved and (a, x) already on the connection, only (b, y) is added.
      missing.subtract(last->attributeConnections());
      if (!missing.isEmpty())
        last->addAttributeLinks(missing);
    }
  }
}

void CreateTunnelOperation::undoIt(DovDoc* doc)
{
  if (!m_sourceJunctionInsert)
    return;
  // Last made, first undone: the annotations and the hidden connection go
  // before the junctions they hang on, so each comes back whole on redo.
  if (m_destinationAnnotation)
    m_destinationAnnotation->undo();
  if (m_sourceAnnotation)
    m_sourceAnnotation->undo();
  if (m_hiddenLink)
    m_hiddenLink->undoIt(doc);
  m_compound->undo();
}
