/*
 * Decides when a selection command is available and what it acts on. updateState() counts eligible
 * objects in the followed canvas's selection, while onTriggered() hands the fixed list, or failing
 * that the selection, to the subclass's applyToObjects().
 */
#include "dovtriggeredselectionaction.h"

#include "dovcanvas.h"
#include "dovcanvastracker.h"
#include "dovdocoperation.h"

DovTriggeredSelectionAction::DovTriggeredSelectionAction(QObject* trackedSource, QObject* parent,
                                                         const QList<DovObjProps*>& fixedObjects,
                                                         int minimumCount)
    : QVEXAbstractTriggeredAction(QString(), parent), m_tracker(new DovDocTracker(trackedSource, this)),
      m_fixedObjects(fixedObjects), m_minimumCount(minimumCount)
{}

DovCanvas* DovTriggeredSelectionAction::trackedCanvas() const { return m_tracker->currentCanvas(); }

bool DovTriggeredSelectionAction::isEligible(int kind) { return dovKindWithin(kind, DovObjProps::NodeMask); }

void DovTriggeredSelectionAction::updateState()
{
  bool enabled = false;
  if (DovCanvas* canvas = trackedCanvas()) {
    int count = 0;
    for (const DovObjProps* props : canvas->selectedObjects()) {
      if (props && isEligible(props->objectType()))
        ++count;
      // Tested inside the loop, so counting stops early (with a minimum of 2, at the second
      // eligible object) and an empty selection leaves the action disabled even for a minimum of
      // 0.
      if (count >= m_minimumCount) {
        enabled = true;
        break;
      }
    }
  }
  if (enabled != isEnabled())
    setEnabled(enabled);
}

void DovTriggeredSelectionAction::onTriggered()
{
  if (!m_fixedObjects.isEmpty()) {
    QList<const DovObjProps*> objects;
    for (DovObjProps* props : std::as_const(m_fixedObjects))
      objects << props;
    applyToObjects(objects);
  } else if (DovCanvas* canvas = trackedCanvas()) {
    // The selection is passed on unfiltered, so applyToObjects() also gets objects that
    // isEligible() rejects.
    applyToObjects(canvas->selectedObjects());
  }
}
