#pragma once
// Base of the parameter edits: keeps the parameter owner's name (never a
// pointer) and finds the owner again in the document at every redo and undo.

#include "deleteunreferencedpublishedparametersoperation.h"
#include "dovdocoperation.h"

class DovParameterOperation : public DovDocOperation<DovDoc>
{
public:
  DovParameterOperation(DovDoc* doc, DovParameterOwner* owner, bool cleanUp)
      : DovDocOperation<DovDoc>(doc), m_ownerName(owner ? owner->ownerName() : QString())
  {
    // Runs after the edit's redo and is undone before the edit's undo.
    if (cleanUp)
      addExtraOperation(new DeleteUnreferencedPublishedParametersOperation(doc));
  }
  QString ownerName() const { return m_ownerName; }

protected:
  void doIt(DovDoc* doc) override
  {
    if (DovParameterOwner* owner = doc->parameterOwner(m_ownerName))
      apply(owner);
  }
  void undoIt(DovDoc* doc) override
  {
    if (DovParameterOwner* owner = doc->parameterOwner(m_ownerName))
      revert(owner);
  }
  virtual void apply(DovParameterOwner*) {}
  virtual void revert(DovParameterOwner*) {}

private:
  QString m_ownerName;
};
