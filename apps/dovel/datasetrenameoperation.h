#pragma once
// Gives a reader or writer a new display name; undo puts the old one back.

#include "dovdocoperation.h"

#include <QString>

class DatasetRenameOperation : public DovDocOperation<DovMainDoc>
{
public:
  DatasetRenameOperation(DovMainDoc* doc, const QString& keyword, const QString& newName,
                         const QString& oldName);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doIt(DovMainDoc* doc) override;
  void undoIt(DovMainDoc* doc) override;

private:
  QString m_keyword;
  QString m_newName;
  QString m_oldName;
};
