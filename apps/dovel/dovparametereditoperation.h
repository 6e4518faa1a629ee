#pragma once
// Writes one parameter's value; undo writes the earlier value back.

#include "dovparameteroperation.h"

class DovParameterEditOperation : public DovParameterOperation
{
public:
  DovParameterEditOperation(DovDoc* doc, DovParameterOwner* owner, const QString& name, const QString& oldValue,
                            const QString& newValue, bool cleanUp);
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  QString parameterName() const { return m_name; }

protected:
  void apply(DovParameterOwner* owner) override;
  void revert(DovParameterOwner* owner) override;

private:
  QString m_newValue;
  QString m_oldValue;
  QString m_name;
};
