#pragma once
// Moves bend points of a feature connection: one point by its index, or
// every point at once. The positions before and after are read when the
// operation is built; a move that does not fit the connection (no feature
// connection, an index past the end, a list of the wrong length) records
// nothing and changes nothing.

#include "dovdocoperation.h"

#include <QHash>
#include <QList>
#include <QPointF>

class LinkMovePointOperation : public DovDocOperation<DovDoc>
{
public:
  LinkMovePointOperation(DovDoc* doc, DovObjectID linkId, int index, QPointF point);
  LinkMovePointOperation(DovDoc* doc, DovObjectID linkId, const QList<QPointF>& points);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  DovObjectID linkId() const { return m_linkId; }
  QHash<int, QPointF> oldPositions() const { return m_oldPositions; }
  QHash<int, QPointF> newPositions() const { return m_newPositions; }

  // The undo step for callers that own the operation (the bounding-box
  // operation moves carried connections with it).
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  void updateNoChange();

  QHash<int, QPointF> m_oldPositions;
  QHash<int, QPointF> m_newPositions;
  DovObjectID m_linkId;
};
