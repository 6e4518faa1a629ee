#pragma once
// Removes every bend point of a feature connection, so that it runs straight
// from port to port; undo appends the removed points again in their order.

#include "dovdocoperation.h"

#include <QList>
#include <QPointF>

class LinkRemoveExtraPointsOperation : public DovDocOperation<DovDoc>
{
public:
  LinkRemoveExtraPointsOperation(DovDoc* doc, DovObjectID linkId);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  DovObjectID linkId() const { return m_linkId; }
  QList<QPointF> removedPoints() const { return m_removedPoints; }
  // Positions of the nodes at the connection's ends when the points went;
  // bookmark expansion gives the points back only to ends that stayed.
  QPointF fromNodePosition() const { return m_fromPosition; }
  QPointF toNodePosition() const { return m_toPosition; }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  DovObjectID m_linkId;
  QList<QPointF> m_removedPoints;
  QPointF m_fromPosition;
  QPointF m_toPosition;
};
