#pragma once
// Deletes several published parameters as one change: one
// DeletePublishedParameterOperation per name, redone in name order and
// undone in reverse.

#include "dovdocoperation.h"

#include <QStringList>
#include <memory>
#include <vector>

class DeletePublishedParameterOperation;

class DeleteMultipleParameterOperation : public DovDocOperation<DovDoc>
{
public:
  DeleteMultipleParameterOperation(DovDoc* doc, const QStringList& names);
  ~DeleteMultipleParameterOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  QStringList parameterNames() const { return m_names; }

  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QStringList m_names;
  std::vector<std::unique_ptr<DeletePublishedParameterOperation>> m_deletes;
};
