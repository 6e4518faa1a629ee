#pragma once
// Replaces one transformer's definition by the newest version the catalogue
// holds and puts its connections back on the new ports: connections on
// ports that kept their name stay, connections on renamed ports move to the
// new names (with the look they had), connections whose port vanished go to
// the first port of that direction; a moved connection keeps its breakpoint
// (settings and state). The port renames are reported through a
// callback so that collapsed bookmarks showing the ports can follow them.
// Undo gives the old definition, the old ports (same ids) and every
// connection back; redo reinstates the upgraded definition without asking
// the catalogue again.

#include "dovdocoperation.h"
#include "featurelinkrecord.h"
#include "quickconnectoperation.h"

#include "dovbookmarksavedfeaturetypeinfo.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <utility>

class DovSuperDocCompoundOperation;
class TransformerCfg;

class TransformerUpgradeOperation : public NodeOperation<DovTransformerNode>
{
public:
  using RenameCallback =
      std::function<void(DovObjectID, const DovBookmarkSavedFeatureTypeInfo::FTMappingPair&)>;

  // Captures the connections and exchanges the definition at once; the
  // caller executes the operation right after.
  TransformerUpgradeOperation(DovTransformerNode* node, const RenameCallback& callback);
  // For a caller that already put the new definition on the transformer:
  // `previous` is the definition it replaced (copied); nothing is captured
  // and nothing changes now.
  TransformerUpgradeOperation(DovTransformerNode* node, const RenameCallback& callback,
                              const TransformerCfg* previous);
  ~TransformerUpgradeOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  // Whether the catalogue had a newer definition to exchange.
  bool upgraded() const { return m_upgraded; }
  int reconnectionCount() const;

protected:
  void doOnNode(DovTransformerNode* node) override;
  void undoOnNode(DovTransformerNode* node) override;
  bool refreshesNode() const override { return true; }

private:
  struct InputLinkProperties
  {
    QString sourcePort;
    QString destinationPort;
    LinkStyleAndIndex properties;
  };
  // A port of the transformer as (direction, name, feature type id).
  struct PortEntry
  {
    int direction = 0;
    QString name;
    DovObjectID id = DovObject::INVALID_ID;
  };

  // A captured connection's far end: the port at its other end and whether
  // it came into the transformer.
  struct LinkEnd
  {
    DovObjectID linkId = DovObject::INVALID_ID;
    DovObjectID farPortId = DovObject::INVALID_ID;
    bool input = true;
  };
  // A breakpoint that moved with its connection to a renamed port.
  struct CarriedBreakpoint
  {
    DovObjectID oldLinkId = DovObject::INVALID_ID;
    DovObjectID newLinkId = DovObject::INVALID_ID;
    DovObjectID breakpointId = DovObject::INVALID_ID;
  };

  void capture(DovTransformerNode* node);
  // First redo: the breakpoints of connections the upgrade moved go to the
  // connections that took their place; later redos put them back there.
  void carryBreakpoints(DovTransformerNode* node);
  void restoreCarriedBreakpoints(DovDoc* doc) const;
  void followIdentifier(DovTransformerNode* node, const TransformerCfg& old);
  void reconnect(DovTransformerNode* node);
  // Drops the ports the old definition made and the new one lacks (their
  // connections are recorded and come back on undo).
  void dropVanishedPorts(DovTransformerNode* node, const TransformerCfg* old, const TransformerCfg* now);
  // Gives the node exactly the ports of `ports`, under their ids and order.
  static void applyPorts(DovTransformerNode* node, const QList<PortEntry>& ports);
  static QList<PortEntry> portsOf(const DovTransformerNode* node);

  std::unique_ptr<TransformerCfg> m_oldCfg;
  std::unique_ptr<TransformerCfg> m_newCfg;
  QHash<DovObjectID, FeatureLinkRecord> m_removedLinks;
  QList<DovObjectID> m_removedLinkOrder; // restore in capture order
  QList<LinkEnd> m_linkEnds;
  QList<CarriedBreakpoint> m_carriedBreakpoints;
  QList<std::pair<DovObjectID, QString>> m_inputLinks;
  QList<std::pair<QString, DovObjectID>> m_outputLinks;
  std::unique_ptr<DovSuperDocCompoundOperation> m_reconnection;
  QList<InputLinkProperties> m_inputLinkProperties;
  RenameCallback m_callback;

  // The node's ports and names before and after the upgrade.
  QList<PortEntry> m_portsBefore;
  QList<PortEntry> m_portsAfter;
  QString m_nameBefore;
  QString m_nameAfter;
  // The transformer's type before and after: a version may replace the
  // type by another one.
  QString m_typeBefore;
  QString m_typeAfter;
  bool m_upgraded = false;
  bool m_captured = false;
};
