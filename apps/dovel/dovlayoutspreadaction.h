#pragma once
// Edit > Spread: spaces the objects evenly from left to right (kind 1) or
// from top to bottom (kind 2) between the first and the last, as one
// history entry.

#include "dovtriggeredselectionaction.h"
#include "iaddtotoolbaraction.h"

class DovLayoutSpreadAction : public DovTriggeredSelectionAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  DovLayoutSpreadAction(int kind, QObject* trackedSource, QObject* parent,
                        const QList<DovObjProps*>& fixedObjects = {});

  int kind() const { return m_kind; }

protected:
  void applyToObjects(const QList<const DovObjProps*>& objects) override;

private:
  int m_kind;
};
