#pragma once
// Enables or disables a reader or writer with its feature types. Disabling
// remembers each feature type's own enabled state first, so that enabling
// (and the undo of a disabling) gives every feature type back the state it
// had; a feature type the record does not know comes back enabled.

#include "dovdocoperation.h"

#include <QHash>
#include <QString>
#include <memory>

class DatasetEnableOperation : public DovDocOperation<DovMainDoc>
{
public:
  DatasetEnableOperation(DovMainDoc* doc, const QString& keyword, bool enable);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void doIt(DovMainDoc* doc) override;
  void undoIt(DovMainDoc* doc) override;

private:
  void applyToFeatureTypes(DovMainDoc* doc, bool enable);

  bool m_enable;
  QString m_keyword;
  std::shared_ptr<QHash<QString, bool>> m_savedStates;
};
