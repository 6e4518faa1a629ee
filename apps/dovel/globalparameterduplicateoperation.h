#pragma once
// Adds copies of user parameters from their clipboard form after a given
// parameter; undo deletes exactly the names the redo added.

#include "dovdocoperation.h"

#include "ui/param/model/userparametermime.h"

#include <QList>
#include <QStringList>

class GlobalParameterDuplicateOperation : public DovDocOperation<DovDoc>
{
public:
  using ParameterMimeData = ui::param::model::userparametermime::ParameterMimeData;

  // Copies the named parameters as they are now (later redos add them so).
  GlobalParameterDuplicateOperation(DovDoc* doc, const QStringList& names, const QString& insertAfter);
  GlobalParameterDuplicateOperation(DovDoc* doc, const QList<ParameterMimeData>& records,
                                    const QString& insertAfter);
  ~GlobalParameterDuplicateOperation() override;

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }
  QStringList addedNames() const { return m_addedNames; }

protected:
  void doIt(DovDoc* doc) override;
  void undoIt(DovDoc* doc) override;

private:
  QStringList m_addedNames;
  QList<ParameterMimeData> m_records;
  QString m_insertAfter;
};
