#pragma once
// A feature connection described by ids and port keys only, so that it can
// be made again, under its old id, after the connection object is gone.

#include "dovobjprops.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>

class Breakpoint;
class DovDoc;
class DovFeatLink;
class DovNetworkNode;

class FeatureLinkRecord
{
public:
  void capture(const DovFeatLink* link);
  // Connects the recorded ports of the two nodes; null when a node or port is
  // missing or (avoidDuplicate) the ports are already connected.
  DovFeatLink* connect(DovDoc* doc, DovNetworkNode* fromNode, DovNetworkNode* toNode,
                       bool avoidDuplicate) const;
  DovFeatLink* restore(DovDoc* doc, bool avoidDuplicate) const;
  // Node ids translated through the maps where they hold them.
  // Puts the recorded breakpoint (settings in their order, enabled state)
  // on a connection that has none, under `id` (a new id of the connection's
  // when invalid); null when none was recorded or it cannot be added.
  Breakpoint* applyBreakpoint(DovFeatLink* link, DovObjectID id) const;
  // Gives `to` the breakpoint `from` carries, for a connection that takes
  // the place of another whose end moved.
  static Breakpoint* carryBreakpoint(const DovFeatLink* from, DovFeatLink* to);
  DovFeatLink* restoreMapped(DovDoc* doc, const QHash<DovObjectID, DovObjectID>& fromMap,
                             const QHash<DovObjectID, DovObjectID>& toMap) const;

  DovObjectID linkId = 0;
  DovObjectID fromNodeId = 0;
  QString fromPortId;
  DovObjectID toNodeId = 0;
  QString toPortId;
  bool enabled = true;
  bool hidden = false;
  QList<QPointF> vertices;
  // The connection's persistent key: a connection restored by undo keeps it.
  QString persistentKey;
  // The connection's breakpoint comes back with it, under its id and with
  // its settings in their order.
  bool hasBreakpoint = false;
  DovObjectID breakpointId = 0;
  bool breakpointEnabled = true;
  QList<std::pair<QString, QString>> breakpointValues;

private:
  static DovNetworkNode* networkNode(DovDoc* doc, DovObjectID id);
};
