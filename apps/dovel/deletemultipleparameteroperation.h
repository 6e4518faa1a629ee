#pragma once
// Deletes several published parameters as one change: one
// DeletePublishedParameterOperation per name inside an owned compound,
// redone in name order and undone in reverse.

#include "dovdocoperation.h"

#include <QList>
#include <QStringList>
#include <memory>

class DeletePublishedParameterOperation;
class DovSuperDocCompoundOperation;

class DeleteMultipleParameterOperation : public DovDocOperation<DovDoc>
{
public:
  DeleteMultipleParameterOperation(DovDoc* doc, const QStringList& names);
  ~DeleteMultipleParameterOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  QStringList parameterNames() const { return m_names; }
  // The names the last redo deleted, in order.
  QStringList deletedNames() const;

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QStringList m_names;
  std::unique_ptr<DovSuperDocCompoundOperation> m_deletes;
  QList<DeletePublishedParameterOperation*> m_children; // owned by m_deletes
};
