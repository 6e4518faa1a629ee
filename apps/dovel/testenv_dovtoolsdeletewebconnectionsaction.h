#pragma once
// Test environments' Tools > Delete Web Connections from Vessen...: removes
// chosen web connections from the server.

#include "testenv_dovtoolsdeleteserverobjectsaction.h"

class TESTENV_DovToolsDeleteWebConnectionsAction : public TESTENV_DovToolsDeleteServerObjectsAction
{
  Q_OBJECT
public:
  explicit TESTENV_DovToolsDeleteWebConnectionsAction(QObject* parent);

protected:
  QStringList listNames(bool& available) const override;
  void deleteName(const QString& name) const override;
};
