#pragma once
// The one undoable way two ports get a new connection: a feature connection
// between two feature ports, or an attribute connection between two
// attribute ports. An end may be named (a feature type of a node, looked up
// again at every redo); a connection that would close a cycle is refused; a
// connection into a transformer's dynamic input first gives the transformer
// a new input port and ends there. The connection keeps its object id across
// undo and redo and takes over a given style, index and attribute
// connections.

#include "attributelinkids.h"
#include "dovdocoperation.h"

#include "vexuicore/valuetypes.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <utility>

class DovFeatLink;
class DovNetworkNode;
class DovPort;
class TransformerDynamicPortConnectionOpertion;

// A connection's look and its place among its source port's connections:
// what it takes to re-create a connection that looks and sorts like an old one.
struct LinkStyleAndIndex
{
  ui::core::LinkStyle style;
  int index = -1;
};

// The look and index of an existing feature connection.
LinkStyleAndIndex linkStyleAndIndexOf(const DovFeatLink* link);
// A style from a connection's stored pen values (no index).
ui::core::LinkStyle linkStyleFromPen(const QString& name, const ui::core::Colour<int>& colour, int penWidth,
                                     int penStyle);
// Names of a connection's pen style and width ("SolidLine", "Normal", ...).
QString linkPenStyleName(int penStyle);
QString linkPenWidthName(int penWidth);
// Both colours valid and neither name empty: only such a style is applied.
bool isCompleteLinkStyle(const ui::core::LinkStyle& style);
bool isValidLinkColour(const ui::core::Colour<int>& colour);

class QuickConnectOperation : public DovDocOperation<DovDoc>
{
public:
  using AttributeConnections = QSet<std::pair<QString, QString>>;

  // Both ports given; they are ordered by direction (output to input).
  QuickConnectOperation(DovDoc* doc, DovPort* portA, DovPort* portB, const LinkStyleAndIndex& styleAndIndex,
                        const AttributeConnections& attributeConnections);
  QuickConnectOperation(DovDoc* doc, DovPort* portA, DovPort* portB,
                        const AttributeConnections& attributeConnections = {});
  // The source is the output feature type `portName` of `node`.
  QuickConnectOperation(DovDoc* doc, const QString& portName, DovNetworkNode* node, DovPort* destination,
                        const AttributeConnections& attributeConnections);
  // The destination is the input feature type `portName` of `node`.
  QuickConnectOperation(DovDoc* doc, DovPort* source, const QString& portName, DovNetworkNode* node,
                        const LinkStyleAndIndex& styleAndIndex,
                        const AttributeConnections& attributeConnections);
  ~QuickConnectOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  DovObjectID fromPortId() const { return m_fromPortId; }
  DovObjectID toPortId() const { return m_toPortId; }
  // The connection made by the first redo (INVALID_ID before and when none).
  DovObjectID linkId() const { return m_linkId; }
  DovObjectID dynamicTransformerId() const { return m_dynamicTransformerId; }
  // The dynamic-port step of the first redo; null when none was needed or
  // the history has dropped it.
  TransformerDynamicPortConnectionOpertion* dynamicPortOperation() const;

  // Run directly by callers that own the operation (tunnel, smart delete).
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  void orderPorts(DovPort* portA, DovPort* portB);
  // Steps of doIt.
  void resolveNamedEnd(DovDoc* doc);
  bool connectFeaturePorts(DovDoc* doc, DovObject* sourceObject, DovObject* destinationObject);
  void connectAttributePorts(DovDoc* doc, DovObject* sourceObject, DovObject* destinationObject);
  void chainExpandOperations(DovDoc* doc, const DovFeatLink* link);

  ui::core::LinkStyle m_style;
  int m_linkIndex = -1;
  DovObjectID m_fromPortId = DovObject::INVALID_ID;
  DovObjectID m_toPortId = DovObject::INVALID_ID;
  DovObjectID m_linkId = DovObject::INVALID_ID;
  // The key the connection is saved under, kept like its id.
  QString m_linkKey;
  AttributeConnections m_attributeConnections;
  // The attribute connections keep their ids across redos; the attributes
  // a redo had to expose are hidden again by the undo.
  AttributeConnectionIds m_attributeLinkIds;
  QList<DovObjectID> m_exposedAttributes;
  // Owned by the operation stack once executed: guarded, so a step the
  // history dropped is never reached.
  QPointer<TransformerDynamicPortConnectionOpertion> m_dynamicPortOperation;
  DovObjectID m_dynamicTransformerId = DovObject::INVALID_ID;
  QString m_portName;
  DovObjectID m_nodeId = DovObject::INVALID_ID;
  int m_resolveMode = 0;
  // The feature types are expanded once: later redos replay the same extras.
  bool m_expandsChained = false;
};
