#pragma once
// "Set Local Value...": gives a deployment parameter a value the workspace
// keeps for its runs in this program instead of the server's, one undo
// step; the server's value is not touched. Built by the navigator for a
// deployment parameter item (its menu and a double click).

#include "deploymentparameterlocalvalueaction.h"

namespace ui::param::def {
struct Form;
}

class DeploymentParameterLocalOverrideAction : public DeploymentParameterLocalValueAction
{
  Q_OBJECT
public:
  DeploymentParameterLocalOverrideAction(DovDoc* document, const QString& parameterName, QObject* parent);

  // The dialog's form: the server's value described as text on one line,
  // then the value to use here (a copy of the parameter's definition named
  // "LocalValue"). Empty when the parameter is gone.
  ui::param::def::Form dialogForm() const;
  // The description line shown above the value.
  QString serverValueDescription() const;

public slots:
  void onTriggered() override;

private:
  QString m_parameterName;
};
