#pragma once
// Adds bend points to a feature connection: appended, or inserted at an
// index. Undo removes, for each added point, the first bend point equal to it.

#include "dovdocoperation.h"

#include <QList>
#include <QPointF>

class LinkAddVertexOperation : public DovDocOperation<DovDoc>
{
public:
  LinkAddVertexOperation(DovDoc* doc, DovObjectID linkId, const QList<QPointF>& points);
  LinkAddVertexOperation(DovDoc* doc, DovObjectID linkId, int index, QPointF point);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  DovObjectID linkId() const { return m_linkId; }
  int index() const { return m_index; }
  QList<QPointF> points() const { return m_points; }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  DovObjectID m_linkId;
  int m_index; // -1: append
  QList<QPointF> m_points;
};
