#pragma once
// "Set Connection Runtime Order...": the order in which the connections
// leaving one output port receive features. Built by the canvas menus of a
// connection and of an output port; hidden when the port has fewer than
// two connections.

#include "qvexext/qvexabstracttriggeredaction.h"

#include "dovobject.h"

class DovDoc;
class DovFeatLink;

class SetLinkOrderAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  // `id`: a connection (its source port is ordered) or an output port.
  SetLinkOrderAction(DovDoc* document, DovObjectID id, QObject* parent);

  DovObjectID portId() const { return m_id; }
  // The dialog's row of a connection: "<source> -> <destination>".
  static QString rowLabel(const DovFeatLink* link);

public slots:
  void onTriggered() override;

private:
  DovDoc* m_document;
  DovObjectID m_id;
};
