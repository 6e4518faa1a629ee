// The end of every engine run: run state cleared, temporary files removed,
// caches and inspection brought up to date, unexpected input reported and
// the outcome shown in the status bar.

#include "documentcontroller.h"

#include "dovapp.h"
#include "doveldebugger.h"
#include "dovfeaturecounter.h"
#include "dovmainwindow.h"
#include "dovtranswndmgr.h"
#include "dovvisualizermanager.h"
#include "qvexunexpectedinputdlg.h"

#include "dovfeaturecache.h"
#include "dovlinks.h"
#include "dovmaindoc.h"
#include "dovmanagers.h"
#include "dovnodes.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexmessagebox.h"
#include "vexuicore/dovsettingsmgr.h"

#include <QFile>
#include <QRegularExpression>

namespace {

// Engine message levels of the status texts (as the pause and stop texts).
constexpr int kEngineLevelNotice = 3;
constexpr int kEngineLevelError = 4;

} // namespace

void DocumentController::engineRunFinished(int runMode, int outcome)
{
  if (m_readingFile) {
    // Its results go into the workspace the read is replacing: taken in
    // once the read has ended.
    runAfterRead([this, runMode, outcome] { engineRunFinished(runMode, outcome); });
    return;
  }
  switch (runMode) {
  case DovTransWndMgr::DatasetRun:
    if (DovSuperDoc* doc = superDoc(); doc && doc->mainDocument())
      datasetRunFinished(doc->mainDocument());
    break;
  case DovTransWndMgr::GenerationRun:
    workspaceGenerationFinished();
    break;
  case DovTransWndMgr::TranslationRun:
    translationFinished(outcome);
    break;
  case DovTransWndMgr::BatchDeployRun:
    batchDeployFinished();
    break;
  default:
    break;
  }
}

void DocumentController::translationFinished(int outcome)
{
  DovSuperDoc* doc = superDoc();
  DovMainWindow* window = DovApp::mainWindow();
  if (window) {
    window->setDebugging(false);
    window->setTranslationPaused(false);
    window->setTranslationRunning(false);
  }
  if (!doc)
    return;

  if (DovFeatLink* link = doc->linkFromBreakpointId(doc->stoppedBreakpointId))
    link->setBreakpointHit(false);
  if (!doc->stoppedBreakpointId.isNull())
    doc->stoppedBreakpointId = QString();
  // A run with breakpoints whose engine never opened the channel passed
  // them all; the user hears of it below, unless the engine never started
  // (that has its own box) or the run was stopped or crashed.
  const DovTransWndMgr* runner = DovApp::translationRunner();
  const bool channelNeverOpened =
      m_debugger && m_debugger->runWithoutEngine() && outcome != 2 && runner && runner->engineStarted();
  if (m_debugger)
    m_debugger->requestHitCountReport();

  if (!doc->translationFile.isEmpty()) {
    QFile::remove(doc->translationFile);
    doc->translationFile.clear();
  }

  if (doc->featureCacheManager) {
    const int runState = outcome == 0   ? DovFeatureCacheManager::Succeeded
                         : outcome == 1 ? DovFeatureCacheManager::Failed
                                        : DovFeatureCacheManager::Crashed;
    doc->featureCacheManager->updateCacheAfterRun(runState);
  }
  if (DovVisualizerManager* visualizer = window ? window->visualizerManager() : nullptr) {
    if (outcome == 0) {
      if (!visualizer->showRunInspectorOutput())
        visualizer->refreshCaches(true);
    } else {
      // A failed run's capture folder holds nothing worth showing later.
      visualizer->discardPendingInspectorDirectory();
      visualizer->refreshCaches(false);
    }
  }

  // The status bar says how the run ended; the engine's own lines in the
  // log say why.
  // A run the user stopped did not fail: the engine was ended on request.
  const bool stopped = runner && runner->stoppedByUser();
  if (stopped)
    m_lastRunOutcome = tr("Translation stopped");
  else if (outcome == 0)
    m_lastRunOutcome = tr("Translation succeeded");
  else if (outcome == 1)
    m_lastRunOutcome = tr("Translation failed");
  else
    m_lastRunOutcome = tr("Translation ended abnormally");
  if (window)
    window->setStatus(false, m_lastRunOutcome, false,
                      outcome == 0 || stopped ? kEngineLevelNotice : kEngineLevelError);
  if (channelNeverOpened) {
    const QString text = outcome == 0
                             ? tr("The translation ran without stopping at its breakpoints: the engine could "
                                  "not open the breakpoint channel.")
                             : tr("The translation was stopped: the engine could not open the breakpoint "
                                  "channel, so its breakpoints could not stop it.");
    DovApp::logError(text);
    QVEXMessageBox::showError(DovApp::dialogParent(), text,
                              tr("Another program may be holding the channel. The log says what the engine "
                                 "reported; run the workspace again to stop at its breakpoints."),
                              applicationName(), QString(), QString());
  }

  // Unexpected input: feature types read that no enabled reader feature type
  // of the workspace takes.
  DovFeatureCounter* counter = window ? window->featureCounter() : nullptr;
  DovMainDoc* main = doc->mainDocument();
  if (!counter || !main)
    return;
  static const QRegularExpression qualifiedName(QStringLiteral("^([^:]*)::(.*)"));
  RecordNodeMgr* records = main->recordNodeMgr();
  const QHash<QByteArray, int> unexpected = counter->unexpectedInputs();
  QHash<QString, QString> report;
  for (auto it = unexpected.cbegin(); it != unexpected.cend(); ++it) {
    const QString name = QString::fromLocal8Bit(it.key());
    DovRecordNode* node = nullptr;
    const QRegularExpressionMatch match = qualifiedName.match(name);
    if (match.hasMatch())
      node = records->findNode(match.captured(1), match.captured(2));
    if (!node)
      node = records->findNode(true, name);
    if (node && !node->isEnabled())
      continue;
    if (it.value() != 0)
      report.insert(name, QString::number(it.value()));
  }
  if (report.isEmpty())
    return;
  DovApp::logInformation(QString());
  DovApp::logInformation(QString());
  DovApp::logWarning(
      tr("During translation, some features were read that did not match a reader feature type in "
         "the workspace.  This can happen if the reader dataset is changed, or a reader feature "
         "type removed or renamed."));
  if (DovSettingsMgr::getShowUnexpectedInputDlg()) {
    QVEXUnexpectedInputDlg dialog(report, DovApp::dialogParent());
    dialog.exec();
  }
}

void DocumentController::batchDeployFinished()
{
  // The execute file was written for this run only.
  if (DovSuperDoc* doc = superDoc(); doc && !doc->workerRunFile.isEmpty())
    QFile::remove(doc->workerRunFile);
}
