#pragma once
// Moves one end of an existing connection to another port: the end that
// matches the new port's direction. A move that cannot be made (a cycle, a
// port that is gone or of the wrong kind, a refusal by the model) removes
// the connection instead; undo brings it back under its id. A new end on a
// transformer's dynamic input first gives the transformer a new input port.

#include "attributelinkids.h"
#include "dovdocoperation.h"

#include <QSet>
#include <QString>
#include <memory>
#include <utility>

class ObjectDeleteOperation;

class LinkReconnectOperation : public DovDocOperation<DovDoc>
{
public:
  // All decisions about the ends are taken here; the connection must exist.
  LinkReconnectOperation(DovDoc* doc, DovObjectID linkId, DovObjectID newPortId);
  ~LinkReconnectOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

  DovObjectID linkId() const { return m_linkId; }
  DovObjectID oldPortId() const { return m_oldPortId; }
  DovObjectID newPortId() const { return m_newPortId; }
  // Whether a redo had to remove the connection.
  bool removesLink() const { return m_deleteOperation != nullptr; }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  DovObjectID m_linkId;
  DovObjectID m_oldPortId = DovObject::INVALID_ID;
  DovObjectID m_newPortId;
  std::unique_ptr<ObjectDeleteOperation> m_deleteOperation;
  // Only feature connections move; any other drop changes nothing.
  bool m_refused = false;
  QSet<std::pair<QString, QString>> m_attributeConnections;
  // The attribute connections follow the moved end under their ids; the
  // attributes a redo had to expose are hidden again by the undo.
  AttributeConnectionIds m_attributeLinkIds;
  QList<DovObjectID> m_exposedAttributes;
  // The connection's place among its source port's connections: before the
  // move, and at a new source port after the first redo (-1 before it).
  int m_oldSourceIndex = -1;
  int m_newSourceIndex = -1;
};
