#pragma once
// Writes several parameters of one owner in one undo step; follows a rename
// of a custom transformer's document made through its "TITLE" value.

#include "dovparameteroperation.h"

#include <QHash>

class DovMultiParameterEditOperation : public DovParameterOperation
{
public:
  DovMultiParameterEditOperation(DovDoc* doc, DovParameterOwner* owner,
                                 const QHash<QString, QString>& oldValues,
                                 const QHash<QString, QString>& newValues,
                                 const QHash<QString, int>& valueFlags, bool cleanUp);
  bool isStructuralChange() const override { return true; }
  bool invalidatesFeatureCaches() const override { return true; }

protected:
  void apply(DovParameterOwner* owner) override { write(owner, m_newValues); }
  void revert(DovParameterOwner* owner) override { write(owner, m_oldValues); }

private:
  void write(DovParameterOwner* owner, const QHash<QString, QString>& values);

  QHash<QString, QString> m_oldValues;
  QHash<QString, QString> m_newValues;
  QHash<QString, int> m_valueFlags;
  bool m_primaryDocument = false;
};
