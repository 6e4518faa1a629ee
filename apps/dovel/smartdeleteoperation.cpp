#include "smartdeleteoperation.h"

#include "dovdoccanvasnotifier.h"
#include "quickconnectoperation.h"
#include "smartdeleteplan.h"
#include "transformerdynamicportconnectionopertion.h"

#include "dovlinks.h"
#include "dovports.h"

namespace {
// The template of a new connection from `source` to `destination`: the
// first connection of the source port that leads towards the destination's
// node, with its place among the port's connections.
LinkStyleAndIndex templateFor(DovFeatPort* source, DovPort* destination)
{
  LinkStyleAndIndex result;
  DovNetworkNode* target = destination ? destination->parentNode() : nullptr;
  const QList<DovFeatLink*> links = source->connectedFeatureLinks();
  for (int j = 0; j < links.size(); ++j) {
    DovFeatPort* to = links.at(j)->toPort();
    DovNetworkNode* via = to ? to->parentNode() : nullptr;
    if (via && target && DovNetworkNode::isUpstream(via, target)) {
      result = linkStyleAndIndexOf(links.at(j));
      result.index = j;
      break;
    }
  }
  return result;
}
} // namespace

SmartDeleteOperation::SmartDeleteOperation(DovDoc* doc, const SmartDeletePlan& plan)
    : DovDocOperation<DovDoc>(doc)
{
  const qsizetype up = plan.upstreamPorts.size();
  const qsizetype down = plan.downstreamPorts.size();
  // Fan-out from one upstream port or fan-in to one downstream port; with
  // several on both sides there is no telling which belongs to which.
  if (up < 1 || down < 1 || (up >= 2 && down >= 2)) {
    setNoChange(true);
    return;
  }
  const QList<DovPort*> downstream = plan.downstreamPorts.values();
  for (DovPort* s : plan.upstreamPorts) {
    auto* source = dynamic_cast<DovFeatPort*>(s);
    if (!source)
      continue;
    for (DovPort* f : downstream)
      m_reconnections.push_back(std::make_unique<QuickConnectOperation>(
          doc, source, f, templateFor(source, f), plan.attributeConnections));
  }
  setNoChange(m_reconnections.empty());
}

SmartDeleteOperation::SmartDeleteOperation(DovDoc* doc, DovFeatPort* portA, DovFeatPort* portB)
    : DovDocOperation<DovDoc>(doc)
{
  m_reconnections.push_back(std::make_unique<QuickConnectOperation>(doc, portA, portB));
}

SmartDeleteOperation::~SmartDeleteOperation() = default;

QList<DovObjectID> SmartDeleteOperation::createdLinkIds() const
{
  QList<DovObjectID> ids;
  for (const auto& op : m_reconnections)
    ids << static_cast<QuickConnectOperation*>(op.get())->linkId();
  return ids;
}

void SmartDeleteOperation::doIt(DovDoc* doc)
{
  // Each connection is made directly: the expansions a quick connection
  // chains as extra operations are never run here.
  for (const auto& op : m_reconnections) {
    auto* connect = static_cast<QuickConnectOperation*>(op.get());
    connect->doIt(doc);
    if (auto* notifier = qobject_cast<DovDocCanvasNotifier*>(doc->appNotifier()))
      if (connect->linkId() != DovObject::INVALID_ID && doc->objectWithID(connect->linkId()))
        notifier->selectObject(connect->linkId(), DovObjProps::SmartDelete);
  }
}

void SmartDeleteOperation::undoIt(DovDoc* doc)
{
  for (const auto& op : m_reconnections)
    static_cast<QuickConnectOperation*>(op.get())->undoIt(doc);
}
