#pragma once
// Moves a reader or writer in the dataset order, one step or to a dropped
// row. Undo moves it back to the index it had before the move, which is
// taken again at every redo.

#include "dovdocoperation.h"

#include <QString>

class DatasetMoveUpDownOperation : public DovDocOperation<DovMainDoc>
{
public:
  // position -1: one step in the direction of `up`.
  DatasetMoveUpDownOperation(DovMainDoc* doc, const QString& keyword, bool up, int position);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doIt(DovMainDoc* doc) override;
  void undoIt(DovMainDoc* doc) override;

private:
  bool m_up;
  QString m_keyword;
  int m_position;
  int m_indexBefore = -1;
};
