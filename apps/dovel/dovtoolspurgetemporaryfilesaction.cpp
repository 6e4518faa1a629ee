/*
 * Clears temporary objects in two places, the shared store and the translation runner, then
 * reports in the log. There is no confirmation and no result to check.
 */
#include "dovtoolspurgetemporaryfilesaction.h"

#include "dovapp.h"
#include "dovconstactions.h"
#include "dovmainwindow.h"
#include "dovtranswndmgr.h"

#include "vexutil/temporaryfilestore.h"

DovToolsPurgeTemporaryFilesAction::DovToolsPurgeTemporaryFilesAction(QObject* parent)
    : QVEXAbstractTriggeredAction(tr("Purge &Temporary Files"), dovconst::kActToolsPurgeTemporaryFiles,
                                  parent)
{
  setToolTip(tr("Purge Temporary Files"));
  setStatusTip(tr("Purge undeleted temporary Dovel-related files"));
}

void DovToolsPurgeTemporaryFilesAction::onTriggered()
{
  vexutil::ex::removeTempObjects();
  // The runner may be null; the shared store has then still been cleared, and the log line is
  // still written.
  if (DovTransWndMgr* runner = DovApp::translationRunner())
    runner->purgeTemporaryFiles(true);
  DovApp::logInformation(tr("Purged temporary files."));
  // The line is the command's only answer: a closed log would hide it.
  if (DovMainWindow* window = DovApp::mainWindow())
    window->setLogWindowVisible(true);
}
