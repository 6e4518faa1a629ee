#pragma once
// Test environments' Tools > Delete Web Services from Vessen...: removes
// chosen web services. Shares its identifier with the deployment-parameter
// tool, as saved tool-bar layouts know it.

#include "testenv_dovtoolsdeleteserverobjectsaction.h"

class TESTENV_DovToolsDeleteWebServicesAction : public TESTENV_DovToolsDeleteServerObjectsAction
{
  Q_OBJECT
public:
  explicit TESTENV_DovToolsDeleteWebServicesAction(QObject* parent);

protected:
  QStringList listNames(bool& available) const override;
  void deleteName(const QString& name) const override;
};
