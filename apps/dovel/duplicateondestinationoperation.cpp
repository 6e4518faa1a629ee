/*
 * Creates a copy of a feature type for a given writer, places it beside the node that feeds it and
 * queues the connection between them. createNode looks the source up by id on each call and
 * returns null when it is gone, is not a record node or yields no copy.
 */
#include "duplicateondestinationoperation.h"

#include "quickconnectoperation.h"

#include "dovmanagers.h"
#include "dovports.h"
#include "vexuicore/files.h"

DuplicateOnDestinationOperation::DuplicateOnDestinationOperation(DovDoc* doc, DovObjectID sourceFeatureType,
                                                                 const QString& destinationKeyword,
                                                                 const QString& newName,
                                                                 DovObjectID sourcePort)
    : NodeInsertOperation(doc), m_sourceFeatureType(sourceFeatureType), m_sourcePort(sourcePort),
      m_destinationKeyword(destinationKeyword), m_newName(newName)
{}

DuplicateOnDestinationOperation::~DuplicateOnDestinationOperation() = default;

DovNode* DuplicateOnDestinationOperation::createNode(DovDoc* doc, DovLayout* layout)
{
  DovNode* found = doc->nodeWithID(m_sourceFeatureType);
  if (!found || found->objectType() != DovObjProps::RecordNode)
    return nullptr;
  auto* source = static_cast<DovRecordNode*>(found);
  DovRecordNode* copy = source->duplicateOnDestination(m_destinationKeyword);
  if (!copy)
    return nullptr;
  if (auto* main = dynamic_cast<DovMainDoc*>(doc)) {
    RecordNodeMgr* manager = main->recordNodeMgr();
    // With an empty name the rename is skipped, and the copy keeps the name that
    // duplicateOnDestination gave it.
    if (!m_newName.isEmpty())
      manager->renameNode(copy, ui::core::validFileName(m_newName, false), true, false);
    manager->changeNodeKeyword(copy, m_destinationKeyword, true);
  }

  DovFeatPort* port = nullptr;
  if (DovObject* object = doc->objectWithID(m_sourcePort);
      object && object->objectType() == DovObjProps::FeaturePort)
    port = dynamic_cast<DovFeatPort*>(object);
  // This fallback serves the default invalid id as well as an id whose object has gone or is not a
  // feature port. The reference node below follows from the port chosen, so a copy fed by another
  // node's port is placed next to that node, not next to the source feature type.
  if (!port)
    port = source->port();
  DovNetworkNode* reference = port ? port->parentNode() : nullptr;

  if (layout) {
    if (reference)
      queuePlacementNextTo(layout, copy->id(), DovLayout::RightOf, reference->id(), false);
    DovLayout::Rule* alignment = layout->addRule(
        1, QVariant::fromValue(DovLayout::AlignmentParm(DovLayout::LeftColumn, DovLayout::RightMargin)));
    if (alignment)
      alignment->avoidCollisions = true;
    // If no rule could be created, the copy still joins the layout, just without alignment.
    layout->addObject(copy->id(), alignment);
  }

  // The connection is an extra operation of this one, so it belongs to the same step. It is left
  // out when setConnectToSource(false) was called or when either side has no port.
  if (m_connect && port && copy->port())
    addExtraOperation(new QuickConnectOperation(doc, port, copy->port(), {}));
  return copy;
}
