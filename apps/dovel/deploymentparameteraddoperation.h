#pragma once
// Adds deployment parameters by name; undo deletes the names the redo
// actually added (a name the manager already held is left alone).

#include "dovdocoperation.h"

#include <QStringList>

class DeploymentParameterAddOperation : public DovDocOperation<DovDoc>
{
public:
  DeploymentParameterAddOperation(DovDoc* doc, const QStringList& names);
  ~DeploymentParameterAddOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  QStringList addedNames() const { return m_addedNames; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QStringList m_names;
  QStringList m_addedNames;
};
