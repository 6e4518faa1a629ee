#pragma once
// "Delete Local Value": gives a deployment parameter back the server's
// value, one undo step. Built by the navigator for a deployment parameter
// whose value differs from the server's.

#include "deploymentparameterlocalvalueaction.h"

class DeploymentParameterDeleteLocalOverrideAction : public DeploymentParameterLocalValueAction
{
  Q_OBJECT
public:
  DeploymentParameterDeleteLocalOverrideAction(DovDoc* document, const QString& parameterName,
                                               QObject* parent);

public slots:
  void onTriggered() override;

private:
  QString m_parameterName;
};
