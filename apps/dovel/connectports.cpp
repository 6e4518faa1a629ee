#include "connectports.h"

#include "dovcanvas.h"

#include "dovdoc.h"
#include "dovfeaturetype.h"
#include "dovnodes.h"
#include "dovports.h"

#include <algorithm>

namespace {
bool kindWithin(int kind, int mask) { return kind != 0 && (kind & ~mask) == 0; }
constexpr int kPortCarryingNodes =
    DovObjProps::Bookmark | DovObjProps::SubDocIONode | DovObjProps::RecordNode | DovObjProps::Transformer;
} // namespace

QList<DovFeatPort*> collectConnectPorts(DovDoc* doc, const QList<DovObjectID>& ids)
{
  QList<DovFeatPort*> ports;
  if (!doc)
    return ports;
  for (DovObjectID id : ids) {
    DovObject* object = doc->objectWithID(id);
    if (!object)
      continue;
    const int kind = object->objectType();
    if (kind == DovObjProps::FeaturePort) {
      if (auto* port = dynamic_cast<DovFeatPort*>(object))
        ports << port;
    } else if (kind == DovObjProps::FeatureType) {
      if (auto* featureType = dynamic_cast<DovFeatureType*>(object); featureType && featureType->port())
        ports << featureType->port();
    } else if (kindWithin(kind, kPortCarryingNodes)) {
      if (auto* node = dynamic_cast<DovNetworkNode*>(object))
        ports << node->outputs();
    }
  }
  return ports;
}

QList<DovTransformerNode*> attachedTransformers(const DovFeatPort* port, const QString& type)
{
  QList<DovTransformerNode*> attached;
  if (!port)
    return attached;
  for (DovFeatPort* other : port->connectedPorts()) {
    auto* transformer = dynamic_cast<DovTransformerNode*>(other ? other->parentNode() : nullptr);
    if (!transformer || transformer->objectType() != DovObjProps::Transformer ||
        transformer->transformerTypeName() != type)
      continue;
    if (transformer->neighbours(DovNetworkNode::Downstream, DovNetworkNode::AllConnections).isEmpty() &&
        transformer->neighbours(DovNetworkNode::Upstream, DovNetworkNode::AllConnections).size() == 1)
      attached << transformer;
  }
  return attached;
}

QList<DovObjectID> orderedByHeight(DovCanvas* canvas, const QList<DovObjectID>& ids)
{
  if (!canvas)
    return {};
  QList<std::pair<double, DovObjectID>> records;
  for (DovObjectID id : ids)
    if (const DovObjProps* info = canvas->objectInfoFor(id))
      records.append({info->position().y(), id});
  std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  QList<DovObjectID> ordered;
  for (const auto& record : std::as_const(records))
    ordered << record.second;
  return ordered;
}

QList<DovObjectID> selectedObjectIds(DovCanvas* canvas)
{
  QList<DovObjectID> ids;
  if (!canvas)
    return ids;
  for (const DovObjProps* info : canvas->selectedObjects())
    if (info)
      ids << info->objectId();
  return ids;
}

bool canvasAcceptsEdits(const DovCanvas* canvas) { return canvas && !canvas->isLocked(); }
