#pragma once
// "Delete All Local Values": gives the named deployment parameters back the
// server's values in one undo step (none when all of them are gone). Built
// by the navigator for the "Deployment Parameters" group.

#include "deploymentparameterlocalvalueaction.h"

#include <QStringList>

class DeploymentParameterDeleteAllLocalOverridesAction : public DeploymentParameterLocalValueAction
{
  Q_OBJECT
public:
  DeploymentParameterDeleteAllLocalOverridesAction(DovDoc* document, const QStringList& parameterNames,
                                                   QObject* parent);

public slots:
  void onTriggered() override;

private:
  QStringList m_parameterNames;
};
