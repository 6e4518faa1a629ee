#pragma once
// Deletes every published parameter that nothing references any more, pass
// after pass (a parameter referenced only by one deleted in a pass goes in
// the next), until a pass deletes nothing. Undo takes the passes back from
// the last to the first. Owned by the edits that remove references: run
// after their change in redo and before its reversal in undo.

#include "dovdocoperation.h"

#include <QList>
#include <QStringList>

class DeleteMultipleParameterOperation;

class DeleteUnreferencedPublishedParametersOperation : public DovDocOperation<DovDoc>
{
public:
  explicit DeleteUnreferencedPublishedParametersOperation(DovDoc* doc);
  ~DeleteUnreferencedPublishedParametersOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

  // Deletes every pass.
  void clearOperations();
  // Names the last redo deleted, pass by pass.
  QStringList removedNames() const;
  int passCount() const { return int(m_passes.size()); }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QList<DeleteMultipleParameterOperation*> m_passes;
};
