/*
 * Connects two feature ports or two attribute ports as an undoable step. Ends are held as ids, not
 * pointers, and looked up again on each redo; an end may also be given as a node and a port name,
 * resolved when the redo runs. A dynamic input is first turned into a real one by a nested
 * operation, and the link goes to that new port. The link's id and persistent key are recorded
 * when it is first made, so that later redos bring it back under the same identity after an undo
 * deleted it.
 */
#include "quickconnectoperation.h"

#include "dovapp.h"
#include "nodeexpandcollapseoperation.h"
#include "transformerdynamicportconnectionopertion.h"

#include "dovfeaturetype.h"
#include "dovlinks.h"
#include "dovnodes.h"
#include "dovports.h"
#include "vexformat.h"

#include "vexuicore/dovsettingsmgr.h"

#include <QCoreApplication>

namespace {

// True when the kind has at least one bit and none outside the mask. With mask 6, kind 2 passes,
// kind 3 fails for its lowest bit, and kind 0 fails although it has no bit outside.
bool kindWithin(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }

bool isFeaturePort(const DovObject* object)
{
  return object && kindWithin(object->objectType(), DovObjProps::FeaturePort);
}
bool isAttributePort(const DovObject* object)
{
  return object && kindWithin(object->objectType(), DovObjProps::AttributePort);
}

// The format layer records the names it changes while connecting; every
// way out of a redo ends that tracking and logs what was renamed.
struct RenameTracking
{
  // Begin and report are paired through the object's lifetime, and copying is barred so that one
  // begin is not reported twice.
  RenameTracking() { VEXFormat::beginItemRenameTracking(); }
  ~RenameTracking() { DovApp::reportRenamedNames(); }
  RenameTracking(const RenameTracking&) = delete;
  RenameTracking& operator=(const RenameTracking&) = delete;
};

} // namespace

QString linkPenStyleName(int penStyle)
{
  switch (penStyle) {
  case Qt::DashLine:
    return QStringLiteral("DashLine");
  case Qt::DotLine:
    return QStringLiteral("DotLine");
  case Qt::DashDotLine:
    return QStringLiteral("DashDotLine");
  case Qt::DashDotDotLine:
    return QStringLiteral("DashDotDotLine");
  default:
    return QStringLiteral("SolidLine");
  }
}

QString linkPenWidthName(int penWidth)
{
  // Widths up to 4 are normal, 5 to 8 thick, and 9 or more extra thick.
  if (penWidth <= 4)
    return QStringLiteral("Normal");
  if (penWidth <= 8)
    return QStringLiteral("Thick");
  return QStringLiteral("ExtraThick");
}

bool isValidLinkColour(const ui::core::Colour<int>& colour)
{
  // Read as unsigned: any negative value is out of range.
  auto within = [](int value, int max) { return unsigned(value) <= unsigned(max); };
  // With a hue the first channel is an angle, so it ends at 359 where other channels end at 255.
  const bool hue = colour.spec == ui::core::kHSV || colour.spec == ui::core::kHSL;
  if (!within(colour.c1, hue ? 359 : 255) || !within(colour.c2, 255) || !within(colour.c3, 255) ||
      !within(colour.alpha, 255))
    return false;
  // The fourth channel counts only for CMYK and only when set; a CMYK colour without it passes on
  // the first three and alpha.
  if (colour.spec == ui::core::kCMYK && colour.c4.has_value())
    return within(*colour.c4, 255);
  return true;
}

// Tells connectFeaturePorts whether to apply a style. With an empty pen name or a channel out of
// range, the link keeps the look the document gave it.
bool isCompleteLinkStyle(const ui::core::LinkStyle& style)
{
  return isValidLinkColour(style.colour) && isValidLinkColour(style.darkColour) &&
         !style.penStyleName.isEmpty() && !style.penWidthName.isEmpty();
}

ui::core::LinkStyle linkStyleFromPen(const QString& name, const ui::core::Colour<int>& colour, int penWidth,
                                     int penStyle)
{
  ui::core::LinkStyle style;
  style.name = name;
  style.colour = colour;
  // A pen has one colour, so it serves for the dark theme as well.
  style.darkColour = colour;
  style.penStyleName = linkPenStyleName(penStyle);
  style.penWidthName = linkPenWidthName(penWidth);
  return style;
}

LinkStyleAndIndex linkStyleAndIndexOf(const DovFeatLink* link)
{
  LinkStyleAndIndex record;
  // Without a link the caller gets a default record; without a source port only the index keeps
  // its default.
  if (!link)
    return record;
  record.style = linkStyleFromPen(link->linkStyleName(), link->colour(), link->penWidth(), link->penStyle());
  if (DovFeatPort* from = link->fromPort())
    record.index = from->linkIndex(link);
  return record;
}

QuickConnectOperation::QuickConnectOperation(DovDoc* doc, DovPort* portA, DovPort* portB,
                                             const LinkStyleAndIndex& styleAndIndex,
                                             const AttributeConnections& attributeConnections)
    : DovDocOperation<DovDoc>(doc), m_style(styleAndIndex.style), m_linkIndex(styleAndIndex.index),
      m_attributeConnections(attributeConnections)
{
  orderPorts(portA, portB);
}

QuickConnectOperation::QuickConnectOperation(DovDoc* doc, DovPort* portA, DovPort* portB,
                                             const AttributeConnections& attributeConnections)
    : DovDocOperation<DovDoc>(doc), m_attributeConnections(attributeConnections)
{
  orderPorts(portA, portB);
}

// Only the destination is known by id; resolveNamedEnd finds the source later among the node's
// output ports.
QuickConnectOperation::QuickConnectOperation(DovDoc* doc, const QString& portName, DovNetworkNode* node,
                                             DovPort* destination,
                                             const AttributeConnections& attributeConnections)
    : DovDocOperation<DovDoc>(doc), m_toPortId(destination ? destination->id() : DovObject::INVALID_ID),
      m_attributeConnections(attributeConnections), m_portName(portName),
      m_nodeId(node ? node->id() : DovObject::INVALID_ID), m_resolveMode(DovObjProps::OutputPort)
{}

// The mirror case: the source is known by id, and the destination is found by name among the
// node's input ports.
QuickConnectOperation::QuickConnectOperation(DovDoc* doc, DovPort* source, const QString& portName,
                                             DovNetworkNode* node, const LinkStyleAndIndex& styleAndIndex,
                                             const AttributeConnections& attributeConnections)
    : DovDocOperation<DovDoc>(doc), m_style(styleAndIndex.style), m_linkIndex(styleAndIndex.index),
      m_fromPortId(source ? source->id() : DovObject::INVALID_ID),
      m_attributeConnections(attributeConnections), m_portName(portName),
      m_nodeId(node ? node->id() : DovObject::INVALID_ID), m_resolveMode(DovObjProps::InputPort)
{}

QuickConnectOperation::~QuickConnectOperation() = default;

TransformerDynamicPortConnectionOpertion* QuickConnectOperation::dynamicPortOperation() const
{
  return m_dynamicPortOperation.data();
}

// Lets callers pass the two ports in either order. An input with id 7 and an output with id 3 give
// source 3 and destination 7. A null port or equal directions set neither id.
void QuickConnectOperation::orderPorts(DovPort* portA, DovPort* portB)
{
  if (!portA || !portB)
    return;
  const int a = portA->direction();
  const int b = portB->direction();
  if (a == b)
    return; // two inputs or two outputs: nothing to connect
  if (a == DovObjProps::InputPort && b == DovObjProps::OutputPort) {
    m_fromPortId = portB->id();
    m_toPortId = portA->id();
  } else {
    m_fromPortId = portA->id();
    m_toPortId = portB->id();
  }
}

// Runs at the start of each redo, so the name is looked up in the node as it is then. If the node,
// the feature type or its port cannot be found, the end keeps the id it had.
void QuickConnectOperation::resolveNamedEnd(DovDoc* doc)
{
  if (m_nodeId == DovObject::INVALID_ID || m_resolveMode == 0)
    return;
  auto* node = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(m_nodeId));
  if (!node || node->objectType() != DovObjProps::Transformer)
    return;
  DovFeatureType* featureType = node->featureType(m_portName, m_resolveMode);
  if (!featureType || !featureType->port())
    return;
  if (m_resolveMode == DovObjProps::OutputPort)
    m_fromPortId = featureType->port()->id();
  else
    m_toPortId = featureType->port()->id();
}

void QuickConnectOperation::doIt(DovDoc* doc)
{
  resolveNamedEnd(doc);
  // With an end still unknown there is nothing to connect. The step counts as no change only if it
  // has never made a link.
  if (m_fromPortId == DovObject::INVALID_ID || m_toPortId == DovObject::INVALID_ID) {
    setNoChange(m_linkId == DovObject::INVALID_ID);
    return;
  }

  // Placed after the early return, so tracking starts only for a real attempt and ends on each
  // return below.
  RenameTracking tracking;
  DovObject* source = doc->objectWithID(m_fromPortId);
  DovObject* destination = doc->objectWithID(m_toPortId);
  // A mixed pair or a port that no longer exists takes the other branch, where
  // connectAttributePorts turns it away without a link.
  if (isFeaturePort(source) && isFeaturePort(destination)) {
    if (!connectFeaturePorts(doc, source, destination))
      return; // refused outright; the flag is set
  } else {
    connectAttributePorts(doc, source, destination);
  }
  setNoChange(m_linkId == DovObject::INVALID_ID);
}

// Answers false when it refused and has set the no-change flag itself. True leaves the flag to
// doIt, which derives it from the link id, even when no link was made.
bool QuickConnectOperation::connectFeaturePorts(DovDoc* doc, DovObject* sourceObject,
                                                DovObject* destinationObject)
{
  auto* source = static_cast<DovFeatPort*>(sourceObject);
  auto* destination = static_cast<DovFeatPort*>(destinationObject);
  // The model has no bookmark ports standing for inner ports: every
  // feature port is its own end.
  if (source->connectedPorts().contains(destination))
    return true; // already connected: nothing to do

  DovNetworkNode* sourceNode = source->parentNode();
  DovNetworkNode* destinationNode = destination->parentNode();
  // Tested before the dynamic input is created, so a refused connection leaves no new input
  // behind.
  if (sourceNode && destinationNode && DovNetworkNode::isDownstream(sourceNode, destinationNode)) {
    setNoChange(true);
    return false;
  }

  DovFeatureType* destinationType = destination->featureType();
  auto* transformer =
      destinationType ? dynamic_cast<DovTransformerNode*>(destinationType->parentObject()) : nullptr;
  if (destinationType && destinationType->isDynamicInput() && transformer &&
      transformer->objectType() == DovObjProps::Transformer) {
    // Kept so that undoIt can find the transformer and pass it to the nested step's revert.
    m_dynamicTransformerId = transformer->id();
    // The new input is made once; later redos find it again through the
    // step the history keeps (and redoes before this one).
    if (!m_dynamicPortOperation && m_linkId == DovObject::INVALID_ID) {
      DovFeatureType* sourceType = source->featureType();
      auto* step = new TransformerDynamicPortConnectionOpertion(
          transformer, sourceType ? sourceType->id() : DovObject::INVALID_ID);
      m_dynamicPortOperation = step;
      step->execute(QCoreApplication::translate("QuickConnectOperation", "Create Dynamic Port Connection"));
    }
    // The new input is looked up by id on each redo, as the object may have been made again since.
    DovObject* created =
        m_dynamicPortOperation ? doc->objectWithID(m_dynamicPortOperation->newFeatureTypeId()) : nullptr;
    auto* createdType = dynamic_cast<DovFeatureType*>(created);
    // The id must lead to a feature type that has a port; otherwise there is no end to link to and
    // the redo is refused.
    if (!createdType || !kindWithin(createdType->objectType(), DovObjProps::FeatureTypeMask) ||
        !createdType->port()) {
      setNoChange(true);
      return false;
    }
    destination = createdType->port();
    // Later redos start from the new port instead of the dynamic input, unless resolveNamedEnd
    // sets the id by name again.
    m_toPortId = destination->id();
  }

  // The id is invalid on the first redo; afterwards it is the recorded one, so the link returns
  // under the id that other steps may refer to.
  DovFeatLink* link = doc->addFeatureLink(source, destination, m_linkId, true, m_linkIndex, true);
  if (!link)
    return true;
  m_linkId = link->id();
  // The first redo records the key the link was born with; later redos put that key on the
  // re-created link.
  if (m_linkKey.isEmpty())
    m_linkKey = link->persistentKey();
  else
    link->setPersistentKey(m_linkKey);
  // Holds only what this redo exposes, since undoIt hides exactly this list.
  m_exposedAttributes.clear();
  addAttributeLinksWithIds(link, m_attributeConnections, m_attributeLinkIds, &m_exposedAttributes);
  if (isCompleteLinkStyle(m_style))
    link->setLinkStyle(m_style);
  chainExpandOperations(doc, link);
  return true;
}

void QuickConnectOperation::chainExpandOperations(DovDoc* doc, const DovFeatLink* link)
{
  // Chained on the first redo only: the framework replays the extras on
  // every later redo, so chaining again would expand twice.
  if (m_expandsChained)
    return;
  DovFeatureType* sourceType = link->fromPort() ? link->fromPort()->featureType() : nullptr;
  DovFeatureType* destinationType = link->toPort() ? link->toPort()->featureType() : nullptr;
  // Expanding needs attributes on both sides and the user's setting. When a condition fails the
  // flag stays unset, so a later redo tests again.
  if (!sourceType || !destinationType || sourceType->attributes().isEmpty() ||
      destinationType->attributes().isEmpty() || !DovSettingsMgr::getPopupAttrs())
    return;
  // Set together with the two operations below, which expand the source and destination feature
  // types.
  m_expandsChained = true;
  addExtraOperation(new NodeExpandCollapseOperation(doc, sourceType->id(), false, false));
  addExtraOperation(new NodeExpandCollapseOperation(doc, destinationType->id(), false, false));
}

void QuickConnectOperation::connectAttributePorts(DovDoc* doc, DovObject* sourceObject,
                                                  DovObject* destinationObject)
{
  // This is where mismatched ports end up: unless both are attribute ports, nothing is made and
  // the link id stays as it was.
  if (!isAttributePort(sourceObject) || !isAttributePort(destinationObject))
    return;
  DovAttLink* link = doc->addAttributeLink(static_cast<DovAttPort*>(sourceObject),
                                           static_cast<DovAttPort*>(destinationObject), m_linkId);
  if (!link)
    return;
  // Id and key are kept as for feature links, so undo and redo work the same way for both kinds.
  m_linkId = link->id();
  if (m_linkKey.isEmpty())
    m_linkKey = link->persistentKey();
  else
    link->setPersistentKey(m_linkKey);
}

void QuickConnectOperation::undoIt(DovDoc* doc)
{
  // The nested step is reverted before the link is deleted. It gets a null transformer when the
  // node is gone or is not a plain transformer.
  if (m_dynamicPortOperation) {
    auto* transformer = dynamic_cast<DovTransformerNode*>(doc->nodeWithID(m_dynamicTransformerId));
    m_dynamicPortOperation->revert(
        transformer && transformer->objectType() == DovObjProps::Transformer ? transformer : nullptr);
  }
  // The id stays, so the next redo re-creates the connection under it.
  if (m_linkId != DovObject::INVALID_ID)
    delete doc->linkWithID(m_linkId);
  hideAttributes(doc, m_exposedAttributes);
}
