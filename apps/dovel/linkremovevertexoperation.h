#pragma once
// Removes one bend point of a feature connection; undo puts it back at its index.

#include "dovdocoperation.h"

#include <QPointF>

class LinkRemoveVertexOperation : public DovDocOperation<DovDoc>
{
public:
  LinkRemoveVertexOperation(DovDoc* doc, DovObjectID linkId, int index);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  DovObjectID linkId() const { return m_linkId; }
  int index() const { return m_index; }
  QPointF removedPoint() const { return m_removedPoint; }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  DovObjectID m_linkId;
  int m_index;
  QPointF m_removedPoint;
  // Whether the last doIt removed a point (an index past the end removes none).
  bool m_removed = false;
};
