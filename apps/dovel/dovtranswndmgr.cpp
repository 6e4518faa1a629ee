#include "dovtranswndmgr.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovmainwindow.h"
#include "qdovstatusbar.h"

#include "dovplatform.h"
#include "qvexext/qvexmessagebox.h"
#include "qvexlog/qvexlogfilewidget.h"
#include "qvexlog/qvexlogwatcher.h"
#include "vexuicore/dovsettingsmgr.h"
#include "vexuicore/files.h"
#include "vexuicore/settingsmanager.h"
#include "vexutil/filelock.h"
#include "vexutil/temporaryfilestore.h"
#include "vexutil/vexutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/resource.h>
#include <sys/types.h>

namespace {

const QString kStoreName = QStringLiteral("dovrun");
// Time the engine gets to end on SIGTERM before it is killed; together with
// the wait after the kill a stop takes at most two seconds.
constexpr int kTerminateWaitMs = 700;
constexpr int kKillWaitMs = 1200;

// The process whose store a folder of that name is, or 0 when the name
// names none.
qint64 storeProgram(const QString& folderName)
{
  static const QRegularExpression storeName(QStringLiteral("^") + kStoreName + QStringLiteral("_(\\d+)_"));
  const QRegularExpressionMatch match = storeName.match(folderName);
  return match.hasMatch() ? match.captured(1).toLongLong() : 0;
}

// The run folders of a program that was killed or crashed stay in its
// store: a store whose process is gone loses every folder no engine still
// holds, the lock files left without their folder, and then itself.
void removeStoresOfDeadPrograms(const QString& ownStore)
{
  const QFileInfo own(ownStore);
  if (ownStore.isEmpty() || !own.dir().exists())
    return;
  const QFileInfoList stores = own.dir().entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QFileInfo& store : stores) {
    const qint64 pid = storeProgram(store.fileName());
    if (pid <= 0 || store.isSymLink() || store.canonicalFilePath() == own.canonicalFilePath())
      continue;
    if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
      continue;
    vexutil::ex::purgeLockedSubdirectories(store.filePath());
    const QDir folder(store.filePath());
    for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
      QString runFolder = folder.filePath(file);
      if (runFolder.endsWith(QLatin1String(".lock"))) {
        runFolder.chop(5);
        if (QFileInfo::exists(runFolder) || vexutil::ex::FileLock(runFolder).isHeld())
          continue;
      }
      QFile::remove(folder.filePath(file));
    }
    folder.rmdir(store.filePath());
  }
}

} // namespace

DovTransWndMgr::DovTransWndMgr(DovMainWindow* window) : QObject(window), m_window(window)
{
  setObjectName("DovTransWndMgr");
  m_store = std::make_unique<vexutil::ex::TemporaryFileStore>(kStoreName, true, true);
  removeStoresOfDeadPrograms(m_store->baseFolder());

  m_process = new QProcess(this);
  m_process->setObjectName("DovTransWndMgr::process");
  connect(m_process, SIGNAL(started()), this, SLOT(onStarted()));
  connect(m_process, &QProcess::errorOccurred, this, &DovTransWndMgr::onError);

  m_watcherThread = new QThread(this);
  m_watcherThread->setObjectName("DovTransWndMgr::logWatcher_'s thread");
  m_logWatcher = new QVEXLogWatcher(m_process, QString());
  m_logWatcher->sourceName = QStringLiteral("dov");
  m_logWatcher->moveToThread(m_watcherThread);
  if (m_window && m_window->dovStatusBar())
    connect(m_logWatcher, &QVEXLogWatcher::statusUpdate, m_window->dovStatusBar(),
            &QDovStatusBar::setRightMessage);
  m_watcherThread->start(QThread::InheritPriority);
  m_logWatcher->listen();
  // After the watcher's own connection: the engine's last output is on its
  // way to the log before the end of the run is handled.
  connect(m_process, &QProcess::finished, this, &DovTransWndMgr::onFinished);
  m_logWidget = m_window ? m_window->logWidget() : nullptr;
}

DovTransWndMgr::~DovTransWndMgr()
{
  // No end of run after this point: the window and its controller go too.
  m_runActive = false;
  m_process->disconnect(this);
  if (m_process->state() != QProcess::NotRunning) {
    ::kill(pid_t(m_process->processId()), SIGCONT);
    m_process->kill();
    m_process->waitForFinished(kKillWaitMs);
  }
  m_watcherThread->exit(0);
  m_watcherThread->wait();
  delete m_logWatcher;
  m_logWatcher = nullptr;
  removeRunFiles();
  m_store.reset();
}

QString DovTransWndMgr::runFolder() const { return m_store ? m_store->baseFolder() : QString(); }

qint64 DovTransWndMgr::processId() const
{
  return m_process && m_process->state() != QProcess::NotRunning ? m_process->processId() : 0;
}

QString DovTransWndMgr::programPath(int runMode)
{
  // The install folder ends in a separator.
  return ui::core::vexHome() +
         (runMode == TranslationRun ? QStringLiteral("vex") : QStringLiteral("vexworker"));
}

int DovTransWndMgr::translationOutcome(int exitCode, QProcess::ExitStatus status)
{
  if (status == QProcess::CrashExit)
    return 2;
  return exitCode != 0 ? 1 : 0;
}

void DovTransWndMgr::startTranslation(const QStringList& arguments, const QString& workingDirectory,
                                      int runMode, bool notifyFinishOnStop, bool clearLog,
                                      bool useParameterFile)
{
  // One engine at a time: the run under way keeps its mode and its files.
  if (m_runActive || m_process->state() != QProcess::NotRunning) {
    DovApp::logError(tr("Error starting translation: a translation is already running."));
    return;
  }
  m_runMode = runMode;
  m_notifyFinishOnStop = notifyFinishOnStop;
  m_stopping = false;
  m_stopRequested = false;
  m_crashPending = false;
  m_engineStarted = false;
  QStringList args = arguments;

  if (clearLog) {
    if (QVEXLogFileWidget* log = m_window ? m_window->logWidget() : m_logWidget)
      log->clear();
  }
  DovApp::logInformation(tr("Starting translation..."));
  // The engine's own first line says the same.
  if (m_logWatcher)
    m_logWatcher->skipFirstLineIf(QStringLiteral("Starting translation"));
  m_process->setWorkingDirectory(workingDirectory);
  const QString program = programPath(runMode);

  const QString logServer = m_logWatcher->enhancedLogMessageServerName();
  if ((runMode == GenerationRun || runMode == TranslationRun) && !logServer.isEmpty())
    args << QStringLiteral("LOG_STANDARDOUT") << QStringLiteral("No") << QStringLiteral("DOVEL_LOG_SERVER")
         << logServer;
  else
    args << QStringLiteral("LOG_TIMINGS") << QStringLiteral("Yes");
  ui::core::SettingsManager::instance()->appendLogDebugArguments(args);

  purgeTemporaryFiles(false);
  m_parameterFile.clear();
  m_runTempFolder = m_store ? m_store->makeTempDir(QStringLiteral("vextmp_")) : QString();
  if (!m_runTempFolder.isEmpty()) {
    QFile lock(vexutil::ex::FileLock::lockfilePath(m_runTempFolder));
    if (lock.open(QIODevice::WriteOnly))
      lock.close();
  }

  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("VEX_TEMP"), m_runTempFolder);
  environment.insert(QStringLiteral("VEX_CACHE_DIR"), vexutil::vexCacheDir());
  for (auto it = m_nextRunEnvironment.cbegin(); it != m_nextRunEnvironment.cend(); ++it)
    environment.insert(it.key(), it.value());
  m_nextRunEnvironment.clear();
  m_process->setProcessEnvironment(environment);

  if (useParameterFile) {
    m_parameterFile = writeParameterFile(args);
    if (m_parameterFile.isEmpty()) {
      DovApp::logError(tr("Error starting translation: could not create temporary parameter file."));
      // Nothing started: the run still ends, so its files go and the
      // document leaves its running state.
      m_runActive = true;
      endRun(1);
      return;
    }
    args = QStringList{QStringLiteral("PARAMETER_FILE"), m_parameterFile};
  }

  m_runActive = true;
  m_process->start(program, args, QIODevice::ReadWrite);
  const qint64 pid = m_process->processId();
  // Process id 0 would be this program itself.
  if (pid > 0)
    ::setpriority(PRIO_PROCESS, id_t(pid), DovSettingsMgr::translationPriority());
}

QString DovTransWndMgr::writeParameterFile(const QStringList& arguments)
{
  if (m_runTempFolder.isEmpty())
    return {};
  QByteArray bytes = QByteArrayLiteral("#! encoding=\"utf-8\"\nDELETE_FILE_AFTER_LOAD\n");
  for (const QString& argument : arguments)
    bytes += vexutil::rawQuotifyForMappingFile(argument, QString()).toUtf8() + '\n';
  // The values may be private: the file is the owner's only.
  return DocumentController::writePrivateEngineFile(m_runTempFolder, QStringLiteral("dov-param_XXXXXX"),
                                                    bytes);
}

void DovTransWndMgr::stop()
{
  if (!m_runActive && m_process->state() == QProcess::NotRunning)
    return;
  m_stopping = true;
  if (m_runActive)
    m_stopRequested = true;
  const qint64 pid = m_process->processId();
  // A paused engine must run again to answer what the end of run asks
  // and to take the terminate signal.
  if (pid > 0)
    ::kill(pid_t(pid), SIGCONT);
  if (m_notifyFinishOnStop && m_runActive)
    onFinished(0, QProcess::CrashExit);
  if (m_process->state() != QProcess::NotRunning) {
    m_process->terminate();
    if (!m_process->waitForFinished(kTerminateWaitMs)) {
      m_process->kill();
      // A process that does not go within this time is left to the system.
      m_process->waitForFinished(kKillWaitMs);
    }
  }
  // A run whose process never started (or is gone without a signal) ends
  // here.
  if (m_runActive && m_process->state() == QProcess::NotRunning)
    onFinished(0, QProcess::CrashExit);
  m_stopping = false;
}

bool DovTransWndMgr::setSuspended(bool resume)
{
  const qint64 pid = processId();
  // A process id of 0 or less would signal a whole process group.
  if (pid <= 0)
    return false;
  return ::kill(pid_t(pid), resume ? SIGCONT : SIGSTOP) == 0;
}

void DovTransWndMgr::purgeTemporaryFiles(bool otherStores)
{
  const QString base = runFolder();
  if (base.isEmpty())
    return;
  vexutil::ex::purgeLockedSubdirectories(base);
  if (!otherStores)
    return;
  // Another program's store goes once that program is gone; a live one's
  // engine may be reading from it, and its own purge clears it.
  removeStoresOfDeadPrograms(base);
  const QFileInfo own(base);
  const QDir parent = own.dir();
  if (!parent.exists())
    return;
  static const QRegularExpression storeName(QStringLiteral("^") + kStoreName + QStringLiteral("_.*$"));
  const QFileInfoList entries = parent.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  for (const QFileInfo& entry : entries) {
    if (!storeName.match(entry.fileName()).hasMatch() || entry.isSymLink())
      continue;
    if (entry.canonicalFilePath() == own.canonicalFilePath() || storeProgram(entry.fileName()) > 0)
      continue;
    // No program named: a store of an older scheme, handed to its lock.
    vexutil::ex::FileLock(entry.filePath()).removeFile();
  }
}

void DovTransWndMgr::onStarted()
{
  m_engineStarted = true;
  if (m_window)
    m_window->onTranslationStarted();
}

void DovTransWndMgr::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
  // The engine's last lines reach the log before the crash report and what
  // the end of run logs: the watcher has queued what the process left and
  // the end of its streams, which flushes them.
  if (m_process->state() == QProcess::NotRunning && m_watcherThread->isRunning())
    QMetaObject::invokeMethod(
        m_logWatcher, [] {}, Qt::BlockingQueuedConnection);
  if (m_crashPending) {
    m_crashPending = false;
    DovApp::logError(tr("Error running translation."));
    DovApp::logError(tr("The translation engine \"%1\" crashed.").arg(m_crashedProgram));
  }
  // Stop reports the end first and the killed process repeats it: a run
  // ends once.
  if (!m_runActive) {
    removeRunFiles();
    return;
  }
  endRun(translationOutcome(exitCode, exitStatus));
}

void DovTransWndMgr::onError(QProcess::ProcessError error)
{
  // Ending the process on Stop is no failure.
  if (m_stopping && error == QProcess::Crashed)
    return;
  const QString program = QDir::toNativeSeparators(m_process->program());
  if (error == QProcess::Crashed) {
    // The process reports the crash before it hands over its last output:
    // the report waits for the end of the process, after the engine's lines.
    m_crashPending = true;
    m_crashedProgram = program;
    return;
  }
  DovApp::logError(tr("Error running translation."));
  if (error != QProcess::FailedToStart || !m_runActive)
    return;
  // No process: no finished signal will come, so the run ends here as a
  // failure, after one box that names the program.
  DovApp::logError(
      tr("The translation engine \"%1\" could not be started: %2").arg(program, m_process->errorString()));
  QVEXMessageBox::showError(DovApp::dialogParent(),
                            tr("The translation engine \"%1\" could not be started.").arg(program),
                            m_process->errorString(), tr("Run Workspace Error"));
  endRun(1);
}

void DovTransWndMgr::endRun(int outcome)
{
  m_runActive = false;
  if (m_window)
    m_window->onTranslationFinished();
  // The controller's end of run hands over to the handler of the run mode.
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->engineRunFinished(m_runMode, outcome);
  removeRunFiles();
  emit runEnded(m_runMode, outcome);
}

void DovTransWndMgr::removeRunFiles()
{
  // The parameter file holds the run's values: it goes with its run, also
  // when the engine never read it.
  if (!m_parameterFile.isEmpty()) {
    QFile::remove(m_parameterFile);
    m_parameterFile.clear();
  }
  // The run's folder goes too once no engine holds its lock.
  if (!m_runTempFolder.isEmpty() && m_process->state() == QProcess::NotRunning)
    vexutil::ex::FileLock(m_runTempFolder).removeFile();
}
