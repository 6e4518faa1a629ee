/*
 * Starts the viewer program and reports a failure in a message box. No process handle is kept; the
 * command line option leaves it to the viewer to deal with an instance already running.
 */
#include "dovtoolslaunchinspectoraction.h"

#include "dovapp.h"
#include "dovconstactions.h"

#include "qvexext/qvexmessagebox.h"
#include "runvexcommand.h"

DovToolsLaunchInspectorAction::DovToolsLaunchInspectorAction(QObject* parent)
    : QVEXAbstractTriggeredAction(QStringLiteral("vexlookrin"), qvexres::Icon::kLookrinOpen,
                                  tr("VEX &Lookrin..."), dovconst::kActToolsLaunchInspector, parent)
{
  setIconText(tr("Inspector"));
  setToolTip(tr("Launch VEX Lookrin"));
  setStatusTip(tr("Launch the VEX Lookrin"));
}

void DovToolsLaunchInspectorAction::onTriggered()
{
  // A viewer already running is brought forward rather than a second one started.
  if (RunVEXCommand(kVEXInspectionProgram, {QStringLiteral("--single-application")}))
    return;
  // Reached only when the launch returned false. The path shown is built from the same program
  // constant as the launch, so the user sees which file was tried.
  QVEXMessageBox::showError(
      DovApp::dialogParent(), tr("VEX Lookrin could not be started."),
      tr("The program '%1' is missing or cannot run.").arg(VEXCommandProgramPath(kVEXInspectionProgram)),
      DovApp::applicationDisplayName());
}
