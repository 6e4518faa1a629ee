#pragma once
// New objects that a layout placed inside a bookmark's area join the
// bookmark. Chained to the operation that made the objects, so that redo
// makes them members again and undo takes back only the memberships it added.

#include "dovdocoperation.h"

#include <QList>
#include <utility>

class BookmarkContentsJoinOperation : public DovDocOperation<DovDoc>
{
public:
  explicit BookmarkContentsJoinOperation(DovDoc* doc);
  ~BookmarkContentsJoinOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  // Makes `object` a member of `bookmark` now and on every redo; false when
  // it was one already (then nothing is recorded).
  bool join(DovObjectID bookmark, DovObjectID object);
  bool isEmpty() const { return m_joins.isEmpty(); }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QList<std::pair<DovObjectID, DovObjectID>> m_joins;
};
