#include "dovtoolslaunchinspectoraction.h"

#include "dovconstactions.h"

#include "runvexcommand.h"

DovToolsLaunchInspectorAction::DovToolsLaunchInspectorAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("vexlookrin"), qvexres::Icon::kLookrinOpen,
                                  tr("VEX &Lookrin..."), dovconst::kActToolsLaunchInspector, parent)
{
  setIconText(tr("Inspector"));
  setToolTip(tr("Launch VEX Lookrin"));
  setStatusTip(tr("Launch the VEX Lookrin"));
}

void DovToolsLaunchInspectorAction::onTriggered() { RunVEXCommand(kVEXInspectionProgram, QStringList()); }
