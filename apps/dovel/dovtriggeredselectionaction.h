#pragma once
// Base of the commands that tidy a group of objects on the canvas (align,
// spread, size): they act on a fixed list of objects when one was given (an
// object menu) and otherwise on the selection of the canvas they follow.

#include "dovobjprops.h"

#include "qvexext/qvexabstracttriggeredaction.h"

#include <QList>

class DovCanvas;
class DovDocTracker;

class DovTriggeredSelectionAction : public QVEXAbstractTriggeredAction
{
  Q_OBJECT
public:
  DovTriggeredSelectionAction(QObject* trackedSource, QObject* parent,
                              const QList<DovObjProps*>& fixedObjects, int minimumCount);

  // The canvas followed (null without one).
  DovCanvas* trackedCanvas() const;
  const QList<DovObjProps*>& fixedObjects() const { return m_fixedObjects; }
  int minimumCount() const { return m_minimumCount; }

  // Node kinds that can be tidied: bookmarks, annotations, custom
  // transformer inputs and outputs, feature types and transformers.
  static bool isEligible(int kind);

public slots:
  // Enabled while the followed canvas has at least the minimum number of
  // eligible objects selected.
  void updateState() override;
  void onTriggered() override;

protected:
  virtual void applyToObjects(const QList<const DovObjProps*>& objects) = 0;

private:
  DovDocTracker* m_tracker;
  QList<DovObjProps*> m_fixedObjects;
  int m_minimumCount;
};
