#pragma once
// Deletes one published parameter: every value that referenced it loses the
// reference "$(NAME)" (through ordinary parameter edits), then the parameter
// goes. Undo puts the parameter back exactly where and as it was and gives
// the values their references back.

#include "dovdocoperation.h"
#include "dovparameters.h"

#include <QList>
#include <memory>
#include <vector>

class DeletePublishedParameterOperation : public DovDocOperation<DovDoc>
{
public:
  DeletePublishedParameterOperation(DovDoc* doc, const QString& name);
  ~DeletePublishedParameterOperation() override;

  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  QString parameterName() const { return m_name; }

  // The inline steps, for owners that run this operation inside their own.
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QString m_name;
  // The record as stored and its index among the manager's records.
  GlobalParameterRecord m_record;
  int m_position = -1;
  bool m_deleted = false;
  std::vector<std::unique_ptr<DovSuperDocOperation>> m_valueEdits;
};
