#pragma once
// Sets the runtime order of the connections that leave one output port;
// undo sets the order they had when the operation was made.

#include "dovdocoperation.h"

#include "dovobject.h"

class SetLinkOrderOperation : public DovDocOperation<DovDoc>
{
public:
  SetLinkOrderOperation(DovDoc* doc, DovObjectID portId, const QList<DovObjectID>& newOrder);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doIt(DovDoc* doc) override { apply(doc, m_newOrder); }
  void undoIt(DovDoc* doc) override { apply(doc, m_oldOrder); }

private:
  void apply(DovDoc* doc, const QList<DovObjectID>& order) const;

  DovObjectID m_portId;
  QList<DovObjectID> m_oldOrder;
  QList<DovObjectID> m_newOrder;
};
