#pragma once
// Moves a bookmark in the document's bookmark order, one step or to a
// dropped row. A one-step target is computed at the first redo and kept, so
// later redos repeat the same move whatever else moved meanwhile.

#include "dovdocoperation.h"

class BookmarkMoveUpDownOperation : public DovDocOperation<DovDoc>
{
public:
  // targetIndex -1: one step in the direction of `up`.
  BookmarkMoveUpDownOperation(DovDoc* doc, DovObjectID bookmark, bool up, int targetIndex);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  bool m_up;
  DovObjectID m_bookmark;
  int m_target;
  int m_indexBefore = -1;
};
