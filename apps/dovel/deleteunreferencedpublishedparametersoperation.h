#pragma once
// Removes the published parameters that nothing references any more after
// an edit (repeatedly, so parameters left unreferenced by a removal go too)
// and puts them back, exactly where and as they were, on undo. Owned by the
// edit: run after its change in redo and before its reversal in undo.

#include "dovdocoperation.h"

#include <QList>

class DeleteUnreferencedPublishedParametersOperation : public DovDocOperation<DovDoc>
{
public:
  explicit DeleteUnreferencedPublishedParametersOperation(DovDoc* doc);
  ~DeleteUnreferencedPublishedParametersOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  // Names the last doIt removed, in removal order.
  QStringList removedNames() const;

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  struct Removed
  {
    GlobalParameterRecord record;
    int position = -1;
  };
  QList<Removed> m_removed;
};
