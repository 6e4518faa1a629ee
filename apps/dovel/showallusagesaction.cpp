/*
 * Sets up a checkable entry with the given state and passes each toggle on as the
 * showAllUsagesChanged signal.
 */
#include "showallusagesaction.h"

ShowAllUsagesAction::ShowAllUsagesAction(bool shown, QObject* parent)
    : QVEXAbstractToggledAction(tr("Always Show &References"), QStringLiteral("showAllRef"), parent)
{
  setCheckable(true);
  setCheckedSilently(shown);
}

void ShowAllUsagesAction::updateState() {}

void ShowAllUsagesAction::onToggled(bool checked) { emit showAllUsagesChanged(checked); }
