#pragma once
// Test environments' Tools > Delete Deployment Parameters...: removes the
// chosen deployment parameters of the current document from the server.

#include "testenv_dovtoolsdeleteserverobjectsaction.h"

class TESTENV_DovToolsDeleteDeploymentParametersAction : public TESTENV_DovToolsDeleteServerObjectsAction
{
  Q_OBJECT
public:
  explicit TESTENV_DovToolsDeleteDeploymentParametersAction(QObject* parent);

protected:
  QStringList listNames(bool& available) const override;
  void deleteName(const QString& name) const override;
};
