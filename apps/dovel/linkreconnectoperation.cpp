#include "linkreconnectoperation.h"

#include "objectdeleteoperation.h"
#include "transformerdynamicportconnectionopertion.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"

#include <QCoreApplication>

namespace {

bool kindWithin(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }

// A feature port or an attribute port, else null.
DovPort* portOf(DovObject* object)
{
  if (!object || !kindWithin(object->objectType(), DovObjProps::PortMask))
    return nullptr;
  const int kind = object->objectType();
  if (kind != DovObjProps::FeaturePort && kind != DovObjProps::AttributePort)
    return nullptr;
  return dynamic_cast<DovPort*>(object);
}

// Asks the connection to move its matching end to the port.
bool reconnectTo(DovLink* link, DovPort* port)
{
  auto* featureLink = dynamic_cast<DovFeatLink*>(link);
  auto* featurePort = dynamic_cast<DovFeatPort*>(port);
  return featureLink && featurePort && featureLink->reconnect(featurePort);
}

} // namespace

LinkReconnectOperation::LinkReconnectOperation(DovDoc* doc, DovObjectID linkId, DovObjectID newPortId)
    : DovDocOperation<DovDoc>(doc), m_linkId(linkId), m_newPortId(newPortId)
{
  DovLink* link = doc ? doc->linkWithID(linkId) : nullptr;
  DovPort* newPort = doc ? portOf(doc->objectWithID(newPortId)) : nullptr;
  if (!link || !newPort)
    return;
  if (!dynamic_cast<DovFeatLink*>(link) || !dynamic_cast<DovFeatPort*>(newPort)) {
    // An attribute connection's end is not moved here, and it never goes
    // in place of a move.
    m_refused = true;
    setNoChange(true);
    return;
  }

  DovPort* oldPort = nullptr;
  DovPort* source = nullptr;
  DovPort* destination = nullptr;
  if (newPort->direction() == DovObjProps::InputPort) {
    oldPort = link->toPort();
    source = link->fromPort();
    destination = newPort;
  } else {
    oldPort = link->fromPort();
    source = newPort;
    destination = link->toPort();
  }
  if (!oldPort)
    return;
  m_oldPortId = oldPort->id();
  if (m_oldPortId == m_newPortId) {
    setNoChange(true);
    return;
  }

  bool refused = false;
  DovNetworkNode* sourceNode = source ? source->parentNode() : nullptr;
  DovNetworkNode* destinationNode = destination ? destination->parentNode() : nullptr;
  if (sourceNode && destinationNode && DovNetworkNode::isDownstream(sourceNode, destinationNode)) {
    refused = true;
    m_newPortId = DovObject::INVALID_ID;
  }

  auto* featureLink = dynamic_cast<DovFeatLink*>(link);
  if (!featureLink || featureLink->objectType() != DovObjProps::FeatureLink)
    return;
  m_attributeConnections = featureLink->attributeConnections();
  m_attributeLinkIds = recordAttributeLinks(featureLink);
  if (DovFeatPort* from = featureLink->fromPort())
    m_oldSourceIndex = from->linkIndex(featureLink);

  if (refused)
    return;
  auto* featureSource = dynamic_cast<DovFeatPort*>(source);
  auto* featureDestination = dynamic_cast<DovFeatPort*>(destination);
  if (!featureSource || !featureDestination)
    return;
  DovFeatureType* destinationType = featureDestination->featureType();
  auto* transformer =
      destinationType ? dynamic_cast<DovTransformerNode*>(destinationType->parentObject()) : nullptr;
  if (!destinationType || !destinationType->isDynamicInput() || !transformer ||
      transformer->objectType() != DovObjProps::Transformer)
    return;
  // The new input port is a step of its own, made before this operation.
  DovFeatPort* currentSource = featureLink->fromPort();
  DovFeatureType* currentSourceType = currentSource ? currentSource->featureType() : nullptr;
  auto* step = new TransformerDynamicPortConnectionOpertion(
      transformer, currentSourceType ? currentSourceType->id() : DovObject::INVALID_ID);
  const QPointer<TransformerDynamicPortConnectionOpertion> guard(step);
  step->execute(QCoreApplication::translate("LinkReconnectOperation", "Create Dynamic Port Connection"));
  if (!guard)
    return;
  auto* created = dynamic_cast<DovFeatureType*>(doc->objectWithID(guard->newFeatureTypeId()));
  if (created && kindWithin(created->objectType(), DovObjProps::FeatureTypeMask) && created->port())
    m_newPortId = created->port()->id();
}

LinkReconnectOperation::~LinkReconnectOperation() = default;

void LinkReconnectOperation::doIt(DovDoc* doc)
{
  if (m_refused)
    return;
  DovLink* link = doc->linkWithID(m_linkId);
  DovPort* port = portOf(doc->objectWithID(m_newPortId));
  if (link && port) {
    if (port->connections().contains(link)) {
      setNoChange(true);
      return;
    }
    auto* featureLink = dynamic_cast<DovFeatLink*>(link);
    DovFeatPort* sourceBefore = featureLink ? featureLink->fromPort() : nullptr;
    const int indexBefore = sourceBefore ? sourceBefore->linkIndex(featureLink) : -1;
    if (reconnectTo(link, port)) {
      // The connection keeps its place among its source port's connections.
      DovFeatPort* source = featureLink->fromPort();
      if (source == sourceBefore && indexBefore >= 0)
        source->setLinkIndex(featureLink, indexBefore);
      else if (m_newSourceIndex < 0)
        m_newSourceIndex = source->linkIndex(featureLink);
      else
        source->setLinkIndex(featureLink, m_newSourceIndex);
      // The attribute connections move with the end, under their ids.
      removeAttributeLinks(doc, m_attributeLinkIds);
      m_exposedAttributes.clear();
      addAttributeLinksWithIds(static_cast<DovFeatLink*>(link), m_attributeConnections, m_attributeLinkIds,
                               &m_exposedAttributes);
      return;
    }
  }
  // The move cannot be made: the connection goes instead.
  m_deleteOperation = std::make_unique<ObjectDeleteOperation>(doc, QList<DovObjectID>{m_linkId}, true, true);
  m_deleteOperation->doIt(doc);
}

void LinkReconnectOperation::undoIt(DovDoc* doc)
{
  if (m_refused)
    return;
  DovLink* link = doc->linkWithID(m_linkId);
  DovPort* oldPort = portOf(doc->objectWithID(m_oldPortId));
  if (link && oldPort && reconnectTo(link, oldPort)) {
    auto* featureLink = static_cast<DovFeatLink*>(link);
    if (featureLink->fromPort() && m_oldSourceIndex >= 0)
      featureLink->fromPort()->setLinkIndex(featureLink, m_oldSourceIndex);
    removeAttributeLinks(doc, m_attributeLinkIds);
    addAttributeLinksWithIds(static_cast<DovFeatLink*>(link), m_attributeConnections, m_attributeLinkIds,
                             nullptr);
    hideAttributes(doc, m_exposedAttributes);
  }
  if (m_deleteOperation)
    m_deleteOperation->undoIt(doc);
}
