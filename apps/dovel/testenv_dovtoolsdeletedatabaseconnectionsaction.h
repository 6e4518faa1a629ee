#pragma once
// Test environments' Tools > Delete Database Connections from Vessen...:
// removes chosen database connections from the server.

#include "testenv_dovtoolsdeleteserverobjectsaction.h"

class TESTENV_DovToolsDeleteDatabaseConnectionsAction : public TESTENV_DovToolsDeleteServerObjectsAction
{
  Q_OBJECT
public:
  explicit TESTENV_DovToolsDeleteDatabaseConnectionsAction(QObject* parent);

protected:
  QStringList listNames(bool& available) const override;
  void deleteName(const QString& name) const override;
};
