#pragma once
// Hides or shows a list of connections (feature and attribute links);
// other objects in the list are left alone. Undo gives every connection
// the state it had before.

#include "dovdocoperation.h"

#include <QHash>

class DovShowHideConnectionOperation : public DovObjectOperation<DovObject>
{
public:
  DovShowHideConnectionOperation(DovDoc* document, const QList<DovObjectID>& ids, bool hide);

  bool isStructuralChange() const override { return false; }
  bool invalidatesFeatureCaches() const override { return false; }

protected:
  void doItOnObject(DovObject* object) override;
  void undoItOnObject(DovObject* object) override;

private:
  static bool isConnection(const DovObject* object);

  bool m_hide;
  QHash<DovObjectID, bool> m_formerStates;
};
