#pragma once
// Wires one node (the anchor, usually a transformer just inserted) into the
// graph around partner objects: spliced into a connection, taking over a
// port's connections, or connected to another node. Its constructor plans
// everything as extra operations (one quick connect per new connection, then
// one delete of the replaced connections); its own change only hands the
// canvas the pop-up entries that take the automatic connections back or
// choose other ports. Built by the transformer insertion and the connect
// command.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <utility>

class QAction;

class AutoInsertOperation : public DovDocOperation<DovDoc>
{
public:
  using AttributeConnections = QSet<std::pair<QString, QString>>;
  // Attribute connections recorded per partner port id.
  using AttributeConnectionsByPort = QHash<DovObjectID, AttributeConnections>;

  AutoInsertOperation(DovDoc* doc, DovObjectID anchor, const QList<DovObjectID>& partners);
  ~AutoInsertOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  void redo() override;
  void undo() override;

  DovObjectID anchorId() const { return m_anchorId; }
  // Whether the automatic connections are in place (redone and not undone).
  bool isApplied() const { return m_applied; }
  // The pop-up entries not yet handed to the canvas (empty after the first redo).
  QList<QAction*> pendingPopupActions() const;

  // The port choice among one node's inputs or outputs by the user's port
  // selection setting.
  static QList<DovFeatPort*> choosePorts(const QList<DovFeatPort*>& ports);

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc*) override {}

private:
  void plan(DovDoc* doc, const QList<DovObjectID>& partners);
  void addReconnectGroup(const QList<DovFeatPort*>& anchorPorts, const QList<DovFeatPort*>& partnerPorts,
                         const AttributeConnectionsByPort& attributes);

  DovObjectID m_anchorId;
  bool m_applied = false;
  // Owned until handed over; guarded, since the canvas side may delete them.
  QList<QPointer<QAction>> m_pendingPopupActions;
  // Handed over by the first redo; their state is read once the extras made
  // the connections.
  QList<QPointer<QAction>> m_handedPopupActions;
};
