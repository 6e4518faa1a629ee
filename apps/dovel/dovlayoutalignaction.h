#pragma once
// Edit > Align: lines the objects up with the first one along one edge or
// centre line (the kind is a Qt alignment flag), as one history entry.

#include "dovtriggeredselectionaction.h"
#include "iaddtotoolbaraction.h"

class DovLayoutAlignAction : public DovTriggeredSelectionAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  DovLayoutAlignAction(int kind, QObject* trackedSource, QObject* parent,
                       const QList<DovObjProps*>& fixedObjects = {});

  int kind() const { return m_kind; }

protected:
  void applyToObjects(const QList<const DovObjProps*>& objects) override;

private:
  int m_kind;
};
