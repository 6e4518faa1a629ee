#pragma once
// Writes one parameter's value; undo writes the earlier value back.

#include "dovparameteroperation.h"
#include "parameterconditionparts.h"

#include <optional>

class DovParameterEditOperation : public DovParameterOperation
{
public:
  DovParameterEditOperation(DovDoc* doc, DovParameterOwner* owner, const QString& name,
                            const QString& oldValue, const QString& newValue, bool cleanUp);
  // With condition parts recorded from the current definition: undo puts
  // them back even before the first redo recorded any.
  DovParameterEditOperation(DovDoc* doc, DovParameterOwner* owner, const QString& name,
                            const QString& oldValue, const QString& newValue,
                            const ParameterConditionParts& parts, bool cleanUp);
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }
  QString parameterName() const { return m_name; }
  const std::optional<ParameterConditionParts>& recordedParts() const { return m_parts; }

protected:
  void apply(DovParameterOwner* owner) override;
  void revert(DovParameterOwner* owner) override;

private:
  QString m_newValue;
  QString m_oldValue;
  // The definition's condition parts as they stood after the last write of
  // the new value: a write of the old value must not change them.
  std::optional<ParameterConditionParts> m_parts;
  QString m_name;
};
