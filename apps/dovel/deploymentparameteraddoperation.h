#pragma once
// Adds deployment parameters by name; undo deletes the names the redo
// actually added (a name the manager already held is left alone).

#include "dovdocoperation.h"

#include <QHash>
#include <QStringList>

class DeploymentParameterAddOperation : public DovDocOperation<DovDoc>
{
public:
  DeploymentParameterAddOperation(DovDoc* doc, const QStringList& names);
  // With the local values the new parameters start from, by name.
  DeploymentParameterAddOperation(DovDoc* doc, const QStringList& names,
                                  const QHash<QString, QString>& values);
  ~DeploymentParameterAddOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  QStringList addedNames() const { return m_addedNames; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QStringList m_names;
  QHash<QString, QString> m_values;
  QStringList m_addedNames;
};
