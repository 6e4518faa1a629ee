#include "testenv_dovtoolsexpresslinkloadingaction.h"

#include "dovconstactions.h"

TESTENV_DovToolsExpressLinkLoadingAction::TESTENV_DovToolsExpressLinkLoadingAction(QObject* parent)
    : QVEXAbstractToggledAction(tr("Express Link Loading"), dovconst::kActToolsExpressLinkLoadingAction,
                                parent)
{
  setToolTip(tr("Activate/Deactivate express loading algorithm"));
  setStatusTip(toolTip());
}

void TESTENV_DovToolsExpressLinkLoadingAction::onToggled(bool checked) { Q_UNUSED(checked); }
