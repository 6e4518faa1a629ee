// Running a workspace: the translation file is written next to the
// workspace (or in a temporary folder) and the engine started on it; the
// run-mode notices that precede the command line in the log.

#include "documentcontroller.h"

#include "dovapp.h"
#include "dovconstworkspaceheader.h"
#include "doveldebugger.h"
#include "dovfeaturecounter.h"
#include "dovmainwindow.h"
#include "dovsuperdoccompoundoperation.h"
#include "dovtranswndmgr.h"
#include "dovvisualizermanager.h"
#include "qvexfeatureinspector.h"

#include "dovdoc.h"
#include "dovfeaturecache.h"
#include "dovio.h"
#include "dovmaindoc.h"
#include "dovnodes.h"
#include "dovoperation.h"
#include "dovrecovery.h"
#include "dovsuperdoc.h"
#include "dovtemplatedoc.h"
#include "qvexext/qvexcursor.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/settingsmanager.h"
#include "vexutil/vexutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <memory>

namespace {

// Log levels of the run-mode notices.
constexpr int kLevelHeading = 5;
constexpr int kLevelExplanation = 6;

// Takes off one slash at most. "/data/maps/" becomes "/data/maps", and the root folder "/" becomes
// an empty string, which runWorkspace handles like a workspace without a folder.
QString withoutTrailingSlash(QString folder)
{
  if (folder.endsWith(QLatin1Char('/')))
    folder.chop(1);
  return folder;
}

// The blank line sets each notice apart from the one before. Heading and explanation go out at
// different levels, so the log can tell them apart.
void logNotice(const QString& heading, const QString& explanation)
{
  DovApp::logInformation(QStringLiteral(" "));
  DovApp::log(heading, kLevelHeading);
  DovApp::log(explanation, kLevelExplanation);
}

// The translation file holds the run's parameter values: only its owner
// may read it.
void makeOwnerOnly(const QString& path)
{
  // The call replaces the whole permission set instead of adding to it, so bits for group and
  // others that the file was created with are gone afterwards.
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

} // namespace

// An empty list runs the whole workspace, a filled one only those objects. The order matters:
// refusals and save questions first, then the translation file, then this run's values are put
// into the document, written out and taken back, and only then does the engine start. Once
// abandonRun exists, each early return has to call it first.
void DocumentController::runWorkspace(const QList<DovObject*>& nodes)
{
  DovSuperDoc* doc = superDoc();
  DovMainWindow* window = DovApp::mainWindow();
  if (!doc || !window || doc->documentType() == DovSuperDoc::CustomTransformerType)
    return;
  if (window->isTranslationRunning()) {
    // While a run is paused, the run command means "go on"; it neither starts a second run nor
    // touches the document.
    if (window->isTranslationPaused())
      window->resumeTranslation();
    // One run at a time: a second request while the engine works starts
    // nothing.
    return;
  }
  // The window's state alone is not enough: the runner that will get the arguments is asked as
  // well, and the request ends without a message when it is missing or busy.
  DovTransWndMgr* runner = DovApp::translationRunner();
  if (!runner || runner->isRunning())
    return;
  // The engine keeps a document's feature caches in the one folder its GUID
  // names below the cache root. A GUID that names no such folder (a path,
  // "..", a control character) would leave the engine to find a place of
  // its own, so such a caching run does not start.
  // A workspace without a GUID (made before it had one) gets its own now:
  // its caches would otherwise lie loose in the cache root, mixed with every
  // other such workspace's. The GUID is saved with the workspace.
  if (ui::core::SettingsManager::instance()->getRunWithFeatureCaching() && doc->featureCacheManager &&
      doc->featureCacheManager->documentGuid().isEmpty() && doc->primaryDocument())
    doc->primaryDocument()->setParameterValue(QStringLiteral("VEX_DOCUMENT_GUID"),
                                              QUuid::createUuid().toString(QUuid::WithoutBraces), true);
  // This test has to follow the assignment of a new GUID, so that the folder is judged by the GUID
  // the run will really use. It also comes before any file is made, so nothing needs taking back
  // here.
  if (ui::core::SettingsManager::instance()->getRunWithFeatureCaching() && doc->featureCacheManager &&
      doc->featureCacheManager->cacheFolder().isEmpty()) {
    QVEXMessageBox::showError(DovApp::dialogParent(), tr("Unable to run workspace with feature caching."),
                              doc->featureCacheManager->cacheFolderProblem(), tr("Run Workspace Error"),
                              QString(), QString());
    return;
  }

  // Empty for a workspace that has never been saved. The save and folder questions below are then
  // skipped and folderWritable stays false, which sends the run to the temporary or template
  // folder.
  const QString originalPath = doc->filePath;
  bool folderWritable = false;
  if (!originalPath.isEmpty()) {
    // Whether the folder can be written is found out by making a file in it, not by reading
    // permission bits. An empty name means that no file could be made; otherwise the probe is
    // removed at once.
    const QString probe =
        vexutil::tempFileName(QFileInfo(originalPath).absolutePath(), QStringLiteral("dov-xlate-XXXXXX"));
    if (!probe.isEmpty())
      QFile::remove(probe);
    folderWritable = !probe.isEmpty();

    // With unsaved changes and saving on run switched on, file and folder are judged separately:
    // both writable saves in place, a read-only file asks whether to run unsaved, and a writable
    // file in a read-only folder offers a new location. Declining any of these questions ends the
    // run.
    if (DovSettingsMgr::getSaveOnRun() && doc->operationStack && doc->operationStack->isModified()) {
      QFile file(originalPath);
      // Append is needed here: WriteOnly alone would truncate the workspace file merely by testing
      // it.
      const bool fileWritable = file.open(QIODevice::WriteOnly | QIODevice::Append);
      file.close();
      if (folderWritable && fileWritable) {
        // A save that failed is said so; the user decides whether the run
        // goes on with the workspace unsaved.
        if (!saveWorkspaceContent() &&
            !QVEXMessageBox::showQuestion(
                DovApp::dialogParent(),
                tr("Cannot save workspace '%1'.  Run without saving the workspace?").arg(originalPath),
                doc->lastError(), applicationName(), QString()))
          return;
      } else if (!fileWritable) {
        if (!QVEXMessageBox::showQuestion(
                DovApp::dialogParent(),
                tr("Cannot save workspace '%1' as it is a read-only file.  Run without saving the workspace?")
                    .arg(originalPath),
                QString(), applicationName(), QString()))
          return;
      } else {
        if (!QVEXMessageBox::showQuestion(
                DovApp::dialogParent(),
                tr("Cannot save workspace '%1' in its current location because the containing folder is "
                   "read-only.  Try saving workspace to a new location and continue?")
                    .arg(originalPath),
                QString(), applicationName(), QString()))
          return;
        // A save dialog that is cancelled or fails ends the run too, since the user agreed to
        // continue only with a saved workspace.
        if (!saveAs())
          return;
      }
    } else if (!folderWritable) {
      bool checked = false;
      // Reached when there is nothing to save or saving on run is off, so only the place of the
      // run is in question. No is the default button, and closing the box counts as No because
      // anything but Yes returns.
      const QMessageBox::StandardButton answer = QVEXMessageBox::showMessageBox(
          DovApp::dialogParent(), QMessageBox::Question, QString(),
          tr("Cannot run workspace from its current location."),
          tr("Workspace folder \"%1\" is read-only.\n\nContinue and run workspace from temporary "
             "location?")
              .arg(QDir::toNativeSeparators(QFileInfo(originalPath).absolutePath())),
          QString(), tr("Skip this question in the future"), QString(), QString(),
          QMessageBox::Yes | QMessageBox::No, QMessageBox::No, 1, checked);
      if (answer != QMessageBox::Yes)
        return;
    }
  }

  // The run folder: the workspace's own when it can be written, else the
  // template's folder or the engine's temporary folder.
  QString runFolder = withoutTrailingSlash(QFileInfo(doc->filePath).dir().path());
  // A path without a folder part gives ".", and a workspace in the root folder gives an empty
  // string after the slash is cut. Both fall back to another folder, as does a folder in which the
  // probe could not be made.
  if (runFolder.isEmpty() || runFolder == QLatin1String(".") || !folderWritable) {
    runFolder = vexutil::vexTempDir();
    if (doc->isTemplate() && doc->templateDoc())
      runFolder = withoutTrailingSlash(doc->templateDoc()->folder);
  }

  QVEXScopedCursor waitCursor(Qt::WaitCursor);
  // The file is made now and filled later by the saver. Its folder is also the one handed to
  // startTranslation, so both have to come from runFolder.
  const QString translationFile = vexutil::tempFileName(runFolder, QStringLiteral("dov-xlate-XXXXXX"));
  // A plain return is enough here: no file exists and the document has not been touched yet.
  if (translationFile.isEmpty()) {
    DovApp::logError(tr("Unable to run workspace: no temporary file can be made in '%1'.")
                         .arg(QDir::toNativeSeparators(runFolder)));
    return;
  }
  // Done while the file is still empty, so that it is already restricted when parameter values are
  // written into it.
  makeOwnerOnly(translationFile);

  // Every way out before the engine starts leaves the document as it was:
  // no translation file, no run objects, cache states back, values of this
  // run reverted.
  std::unique_ptr<DovSuperDocCompoundOperation> runValues;
  // These two flags record how far the run has got, so that abandonRun takes back only what was
  // really done.
  bool valuesApplied = false;
  bool cachesMarked = false;
  // Captures by reference and so sees the flags as they are when it is called. If the parameter
  // prompt is cancelled, both are still false and only the file and the run settings are cleared;
  // if saving the translation file fails, the values are undone as well and any marked caches are
  // set to Failed.
  const auto abandonRun = [&] {
    if (valuesApplied && runValues) {
      runValues->undo();
      valuesApplied = false;
    }
    QFile::remove(translationFile);
    doc->objectsToRun.clear();
    doc->recordFeatureCounts = false;
    if (DovVisualizerManager* visualizer = window->visualizerManager())
      visualizer->discardPendingInspectorDirectory();
    if (cachesMarked && doc->featureCacheManager) {
      // The caches were marked for a run that will not happen, so they are told it failed, and the
      // visualizer is refreshed afterwards to show the corrected state.
      doc->featureCacheManager->updateCacheAfterRun(DovFeatureCacheManager::Failed);
      if (DovVisualizerManager* visualizer = window->visualizerManager())
        visualizer->refreshCaches(false);
    }
    window->setDebugging(false);
  };

  doc->objectsToRun = nodes;
  DovSuperDocCompoundOperation* entered = nullptr;
  // The setting is "prompt before run" while the argument is "no prompt", hence the negation.
  // Without the prompt the user is still asked for missing values.
  const bool goOn = collectRunParameterOwners(!DovSettingsMgr::getPromptBeforeRun(), nodes, entered);
  // The operation comes back as a raw pointer. It is taken into the unique_ptr before the result
  // is looked at, so it is freed on the cancelled path too.
  runValues.reset(entered);
  if (!goOn) {
    abandonRun();
    return;
  }
  if (runValues) {
    // The entered values are put into the document itself, because the saver and the command line
    // read them from there. They stay only until the command line has been logged.
    runValues->redo();
    valuesApplied = true;
  }

  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  const bool withBreakpoints = settings->getRunWithBreakpoints();
  if (withBreakpoints) {
    ensureDebugger();
    // The breakpoint server must listen before the run counts as debugging.
    if (m_debugger->port() <= 0) {
      abandonRun();
      QVEXMessageBox::showError(DovApp::dialogParent(),
                                tr("Failed to run translation with inspection enabled."), QString(),
                                applicationName(), QString(), QString());
      return;
    }
  }

  if (doc->featureCacheManager) {
    // From here on the cache states belong to this run, and the flag makes each later failure set
    // them back.
    doc->featureCacheManager->updateCacheBeforeRun();
    cachesMarked = true;
  }
  if (DovVisualizerManager* visualizer = window->visualizerManager())
    visualizer->refreshCaches(false);

  if (withBreakpoints) {
    m_debugger->clearBreakpoints();
    window->setDebugging(true);
  }

  // A workspace that was never saved has no path of its own, so the logged command line names the
  // translation file instead.
  const QString runName = originalPath.isEmpty() ? translationFile : originalPath;
  if (QVEXLogFileWidget* log = window->logWidget())
    log->clear();
  // Set before the saver runs and cleared again once the command line is logged, so the document
  // carries this switch only while its run file is being made.
  doc->recordFeatureCounts = settings->getFeatureCountsEnabled();
  doc->clearLogCounts(nodes);
  doc->clearSubdocPrefixes();

  // Stays empty when nothing in the run is captured. The same value goes to the saver and to the
  // engine options, so the two agree on where captured data lies.
  QString inspectorFolder;
  if (DovVisualizerManager* visualizer = window->visualizerManager()) {
    // A run without capture must not show an earlier run's leftover folder.
    if (runNeedsInspectorOutput(nodes))
      inspectorFolder = visualizer->newInspectorDirectory();
    else
      visualizer->discardPendingInspectorDirectory();
  }

  // The saver is still needed after saveAll: it also fetches the deployment parameters further
  // down and reports their error.
  WorkspaceSaver saver(doc, translationFile, true, false, inspectorFolder);
  if (!saver.saveAll(false, false)) {
    const QString error = saver.errorText();
    abandonRun();
    QVEXMessageBox::showError(
        DovApp::dialogParent(),
        tr("Unable to run workspace due to failure saving file %0.").arg(translationFile),
        tr("Error Detail: %1.\n\nFailure to save the translation file indicates saving the workspace "
           "will "
           "also fail.  To avoid data loss, please check disk space and network connectivity then try "
           "re-save "
           "the workspace.")
            .arg(error),
        tr("Run Workspace Error"), QString(), QString());
    return;
  }
  // Set a second time because writing may have replaced the file or changed its permissions.
  makeOwnerOnly(translationFile);

  // Notices and command line are logged while this run's values are still in the document, so the
  // log shows what this run uses and not what the workspace has stored.
  logRunModeNotices();
  for (const QString& line : commandLineLines(runName))
    DovApp::logInformation(QStringLiteral("    ") + line);
  if (valuesApplied) {
    // The translation file now holds the values, so the document gets its own back before the
    // engine starts. Clearing the flag keeps a later abandonRun from undoing them a second time.
    runValues->undo();
    valuesApplied = false;
  }
  doc->objectsToRun.clear();
  doc->recordFeatureCounts = false;

  EngineRunOptions options;
  options.inspectorFolder = inspectorFolder;
  QString server;
  // On failure the server name tells the two cases apart: empty means there is no connection and
  // the user is asked to connect, while a name means that parameters are missing on that server.
  if (!saver.fetchDeploymentParametersForRun(options.deploymentParameters, server)) {
    const QString error = saver.errorText();
    abandonRun();
    const QString informative =
        server.isEmpty()
            ? tr("Error Detail: %1\n\nThe workspace references deployment parameters. Please connect to "
                 "Vessen before running the workspace.")
                  .arg(error)
            : tr("Error Detail: %1\n\nThe workspace requires referenced deployment parameters to exist "
                 "on "
                 "%2 to run successfully. Please create the missing deployment parameters on %2.")
                  .arg(error, server);
    QVEXMessageBox::showError(DovApp::dialogParent(),
                              tr("Unable to run workspace due to missing deployment parameters"), informative,
                              tr("Run Workspace Error"), QString(), QString());
    return;
  }

  // In this case the log goes to a temporary file that the document is told to remove later.
  // Otherwise the workspace's LOG_FILE is used, which may be empty.
  if (doc->isVexMfDirMoved(translationFile)) {
    const QString logFile = vexutil::tempFileName(
        QString(), QFileInfo(doc->filePath).baseName() + QStringLiteral("-XXXXXX"), QStringLiteral(".log"));
    if (!logFile.isEmpty()) {
      options.logFileName = logFile;
      doc->addTempFileToRemove(logFile);
    }
  } else if (DovMainDoc* main = doc->mainDocument()) {
    options.logFileName = main->parameterValue(QStringLiteral("LOG_FILE"), 2);
  }

  if (settings->getFeatureCountsEnabled() || settings->getRunWithFeatureCaching()) {
    if (DovFeatureCounter* counter = window->featureCounter()) {
      // Counts of an earlier run are cleared before the engine learns the server name, so they
      // cannot mix with those of this run.
      counter->reset();
      options.countServerName = counter->serverName();
    }
    if (doc->recoveryManager)
      doc->recoveryManager->save(QString());
  }
  if (withBreakpoints) {
    // Port and secret have to be in place before startTranslation, since the engine gets its
    // arguments and environment when it starts.
    options.debugPort = m_debugger->port();
    // Only the engine started here may use the breakpoint channel: it gets
    // this run's secret in its environment, never on its command line.
    runner->setRunEnvironment(
        {{QStringLiteral("VEX_DEBUG_SECRET"), QString::fromLatin1(m_debugger->startRun())}});
  }

  // Filled in while the arguments are built and passed on unchanged, because the runner has to
  // treat the argument list accordingly.
  bool useParameterFile = false;
  const QStringList arguments = translationRunArguments(translationFile, options, &useParameterFile);
  doc->translationFile = translationFile;
  runner->startTranslation(arguments, runFolder, DovTransWndMgr::TranslationRun, true, false,
                           useParameterFile);
  if (withBreakpoints) {
    if (QVEXFeatureInspector* inspector = window->featureInspector())
      inspector->setSidecarFolder(runner->runTemporaryFolder());
  }
}

// Source and destination are independent, so a run can print both redirect notices, while the
// destination cases exclude each other. It has to be called while the run's values are applied,
// because it reads the keywords from the document.
void DocumentController::logRunModeNotices()
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return;
  DovMainDoc* main = doc->mainDocument();
  // Without a main document each keyword reads as empty, so the code below needs no further null
  // checks for them.
  const auto keyword = [main](const QString& name) {
    return main ? main->parameterValue(name, 2) : QString();
  };
  const QString source = keyword(QStringLiteral("SOURCE"));
  const QString sourceRouting = keyword(QStringLiteral("SOURCE_ROUTING_FILE"));
  const QString destination = keyword(QStringLiteral("DESTINATION"));
  const QString destinationRouting = keyword(QStringLiteral("DESTINATION_ROUTING_FILE"));
  bool printed = false;

  if (source == dovconst::kWkspHdrValueVxs) {
    // The same keyword may name a folder or files. Whether a folder of that name exists decides
    // which text is shown.
    logNotice(tr("Redirect from VXS is ON"),
              QDir(sourceRouting).exists()
                  ? tr("All source data has been redirected from the VXS folder '%1'.").arg(sourceRouting)
                  : tr("All reader data has been redirected from the VXS file(s) '%1'.").arg(sourceRouting));
    printed = true;
  }
  if (destination == dovconst::kWkspHdrValueVxs) {
    logNotice(
        tr("Redirect to VXS is ON"),
        main && main->singleFileOutput
            ? tr("All writer output has been redirected to the VXS file '%1'.").arg(destinationRouting)
            : tr("All destination data has been redirected to the VXS folder '%1'.").arg(destinationRouting));
    printed = true;
  } else if (destination == dovconst::kWkspHdrValueNull) {
    logNotice(tr("Writer output is DISABLED"), tr("All writer output has been disabled."));
    printed = true;
  } else if (destination == dovconst::kWkspHdrValueVisualizer) {
    logNotice(tr("Redirect to Inspector is ON"), tr("All writer output has been redirected to the Lookrin."));
    printed = true;
  }

  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  if (settings->getRunWithFeatureCaching()) {
    logNotice(tr("Feature Caching is ON"),
              tr("The workspace may run slower because features are being output and recorded on all output "
                 "ports regardless of whether or not there is a connection."));
    printed = true;
  }
  if (settings->getRunWithBreakpoints()) {
    logNotice(
        tr("Stop At Breakpoints is ON"),
        tr("The workspace may run slower, even when no breakpoints are present. In particular, Bulk Mode "
           "is not supported with this enabled."));
    printed = true;
  }

  const QStringList names = doc->transformersWithDisabledParallelProcessing();
  if (!names.isEmpty()) {
    DovApp::log(tr("Parallel Processing is disabled when \"Running With Feature Caching\" or \"Running with "
                   "Breakpoints\""),
                kLevelHeading);
    for (const QString& name : names)
      DovApp::log(tr("'%1': Parallel Processing is disabled").arg(name), kLevelExplanation);
    // The names were copied into a local list above, so the document's record can be emptied here
    // and does not carry over into the next run's log.
    doc->disabledParallelTransformers.clear();
  }
  // The closing blank line appears only when something was printed, so a plain run adds nothing to
  // the log.
  if (printed || !names.isEmpty())
    DovApp::logInformation(QStringLiteral(" "));
}

// Decides whether runWorkspace makes a capture folder. One match is enough: an enabled Inspector,
// an enabled Terminator while terminators are redirected, or a writer whose output is shown.
bool DocumentController::runNeedsInspectorOutput(const QList<DovObject*>& nodes)
{
  DovSuperDoc* doc = superDoc();
  if (!doc)
    return false;
  DovMainDoc* main = doc->mainDocument();
  const bool toInspector =
      main && main->parameterValue(QStringLiteral("DESTINATION"), 2) == dovconst::kWkspHdrValueVisualizer;
  const bool terminatorsToInspector = main && main->parameterValue(QStringLiteral("REDIRECT_TERMINATORS"),
                                                                   2) == dovconst::kWkspHdrValueVisualizer;
  const auto qualifies = [terminatorsToInspector](const DovTransformerNode* transformer) {
    if (!transformer->isEnabled())
      return false;
    const QString type = transformer->transformerTypeName();
    return type == QLatin1String("Inspector") ||
           (terminatorsToInspector && type == QLatin1String("Terminator"));
  };

  // With chosen nodes only those are examined, and entries that are null or not transformers are
  // skipped. With an empty list, each transformer in each document counts.
  if (!nodes.isEmpty()) {
    for (DovObject* node : nodes) {
      if (!node || node->objectType() != DovObjProps::Transformer)
        continue;
      if (const auto* transformer = dynamic_cast<const DovTransformerNode*>(node);
          transformer && qualifies(transformer))
        return true;
    }
  } else {
    for (DovDoc* document : doc->documents()) {
      for (DovTransformerNode* transformer : document->sortedTransformerNodes()) {
        if (qualifies(transformer))
          return true;
      }
    }
  }
  // A writer of the visualizer format shows what it receives, as every
  // writer does while the output is redirected.
  if (main) {
    for (const QString& writer : main->writers()) {
      // A writer counts only if it also has feature types in this run and at least one of them is
      // enabled. One without them would receive nothing to show.
      const bool shown = toInspector || main->keywordFormat(writer) == dovconst::kWkspHdrValueVisualizer;
      if (shown && main->hasFeatureTypesForRun(writer) && main->hasEnabledFeatureTypes(writer))
        return true;
    }
  }
  return false;
}
