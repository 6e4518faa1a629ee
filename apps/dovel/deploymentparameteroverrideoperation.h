#pragma once
// Sets the local value of one deployment parameter; undo sets the value the
// manager reported when the operation was made, or takes the local value
// away again when the parameter had none.

#include "dovdocoperation.h"

#include <optional>

class DeploymentParameterOverrideOperation : public DovDocOperation<DovDoc>
{
public:
  DeploymentParameterOverrideOperation(DovDoc* doc, const QString& name, const QString& newValue);
  ~DeploymentParameterOverrideOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  QString oldValue() const { return m_oldValue; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QString m_name;
  QString m_newValue;
  QString m_oldValue;
  // The local value as stored (references unresolved), none when unset.
  std::optional<QString> m_oldOverride;
};
