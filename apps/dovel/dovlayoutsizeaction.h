#pragma once
// Edit > Size: fits the widths of node items to their text (kind 1) or to
// their minimum (kind 2) and makes them match, as one history entry.

#include "dovtriggeredselectionaction.h"
#include "iaddtotoolbaraction.h"

class DovLayoutSizeAction : public DovTriggeredSelectionAction, public IAddToToolBarAction
{
  Q_OBJECT
public:
  DovLayoutSizeAction(int kind, QObject* trackedSource, QObject* parent,
                      const QList<DovObjProps*>& fixedObjects = {});

  int kind() const { return m_kind; }

protected:
  void applyToObjects(const QList<const DovObjProps*>& objects) override;

private:
  int m_kind;
};
