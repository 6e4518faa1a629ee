#pragma once
// Test environments' Tools > Delete Database Types from Vessen...: removes
// chosen database types from the server.

#include "testenv_dovtoolsdeleteserverobjectsaction.h"

class TESTENV_DovToolsDeleteDatabaseTypesAction : public TESTENV_DovToolsDeleteServerObjectsAction
{
  Q_OBJECT
public:
  explicit TESTENV_DovToolsDeleteDatabaseTypesAction(QObject* parent);

protected:
  QStringList listNames(bool& available) const override;
  void deleteName(const QString& name) const override;
};
