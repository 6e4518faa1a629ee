#include "dovapp.h"
#include "dovcanvasscenecontroller.h"

#include "commandlineinstaller.h"
#include "documentcontroller.h"
#include "dovconstcommandline.h"
#include "dovdesignfile.h"
#include "dovdiffmanager.h"
#include "dovelcallback.h"
#include "dovmainwindow.h"
#include "dovnewuserdialog.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "usertransformerfolderwatcher.h"
#include "viewcontroller.h"

// Stand-ins of the outside libraries.
#include "dovplatform.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QSqlDatabase>
#include <QThread>
#include <cstdlib>
#include <dlfcn.h>
#include <random>
#include <utility>

#include <xercesc/util/PlatformUtils.hpp>

DovApp* DovApp::s_instance = nullptr;

// The allocator's per-thread caches may hold 32 MB of freed blocks by
// default; nearly all work is on the main thread, where a small cache costs
// nothing measurable and a large workspace's peak drops by 1-2 MB. Looked up
// at run time: the sanitizer builds use an allocator of their own.
static void limitAllocatorThreadCaches()
{
  using SetProperty = int (*)(const char*, size_t);
  if (auto set = reinterpret_cast<SetProperty>(dlsym(RTLD_DEFAULT, "MallocExtension_SetNumericProperty")))
    set("tcmalloc.max_total_thread_cache_bytes", size_t(1) << 20);
}

// The application name under which the translation session is created.
static const QString kVexDovelSessionName = QString::fromUtf8("VEX_DOVEL");

DovApp::DovApp()
{
  m_recentFiles =
      new QVEXRecentFileManager(1, QStringLiteral("VEX Dovel"), QStringLiteral("Recent File List/File"),
                                QStringLiteral("Settings/Max MRU"), nullptr);
  m_recentTemplates =
      new QVEXRecentTemplateManager(QStringLiteral("VEX Dovel"), QStringLiteral("Recent Template List"),
                                    QStringLiteral("Recent Templates"), QStringLiteral("Settings/Max MRU"));
  m_connectionStyle = 3;
  s_instance = this;
  setNamedConnectionMachineID(VEX_getMachineUUID());
}

DovApp::~DovApp()
{
  shutdown();
  for (const QString& folder : std::as_const(m_leftoverTempDirs))
    QDir(folder).removeRecursively();
  m_leftoverTempDirs.clear();
  s_instance = nullptr;
  delete m_recentFiles;
  m_recentFiles = nullptr;
  delete m_recentTemplates;
  m_recentTemplates = nullptr;
  // The super document used the controller as its delegate until shutdown
  // deleted it, so the controller goes last.
  m_documentController.reset();
}

bool DovApp::isInstallFileArgument() const
{
  const QString file = m_commandLine.fileName();
  if (file.isEmpty() || m_commandLine.hasOption(dovconst::kCmdLineForceOpen))
    return false;
  const QString suffix = QFileInfo(file).suffix();
  return suffix == QLatin1String("vxt") || suffix == QLatin1String("vds") ||
         suffix == QLatin1String("vxtlist") || suffix == QLatin1String("vpkg");
}

void DovApp::showStartupError(const QString& message)
{
  // In install mode the progress dialog is the only window; otherwise the
  // main window does not exist yet and the box stands alone.
  QVEXMessageBox::showError(dialogParent(), message, QString(), QGuiApplication::applicationDisplayName(),
                            QString(), QString());
}

bool DovApp::init()
{
  m_startTime = QDateTime::currentMSecsSinceEpoch();
  limitAllocatorThreadCaches();

  initializeQApplication();
  initializeTransformersLocalization();
  initializeVexFilesLocalization();
  ui::core::SettingsManager* settings = ui::core::SettingsManager::instance();
  settings->updateLinkStyleColours();
  settings->migrateAnnotationSettings();
  TMQ_setSystemCodePage();

  m_commandLine.parse();

  if (m_commandLine.hasOption(dovconst::kCmdLineVexTemp))
    vexutil::initializeVexTempDir(m_commandLine.value(dovconst::kCmdLineVexTemp));

  const bool installMode = isInstallFileArgument();
  if (installMode) {
    m_installProgress =
        new QVEXProgressDialog(QObject::tr("VEX Dovel"), QObject::tr("Installing..."), 0, 0, nullptr);
    m_installProgress->setObjectName("InstallProgressDialog");
    m_installProgress->removeCancelButton();
    m_installProgress->show();
    QCoreApplication::processEvents();
  } else {
    vex::vessen_rest_api::Manager::instance()->setParent(QCoreApplication::instance());
    m_splash = new QVEXSplashScreen("vexdovel", QGuiApplication::primaryScreen());
    m_splash->show();
    m_splash->raise();
    QCoreApplication::processEvents();
    if (m_splash->animates())
      m_splash->animate();
  }

  setApplicationName(QStringLiteral("VEX Dovel"), false);

  QString sessionError;
  m_session = ui::core::createAndInitializeVEXSession(kVexDovelSessionName, true, sessionError);
  if (!m_session) {
    showStartupError(sessionError);
    return false;
  }
  m_sessionDialog = m_session->getDialog();
  if (!m_sessionDialog) {
    showStartupError(QObject::tr("Error: Could not create VEXObjects dialog."));
    return false;
  }

  QVariantMap installation{{"program", QStringLiteral("vexdovel")},
                           {"build", ui::core::programBuildNumber()},
                           {"installMode", installMode}};
  QVariantMap machine{{"machineId", VEX_getMachineUUID().toQString()}};
  m_usageStats = QVEXStartUsageStatsSession(installation, machine, QVariantMap());

  if (m_splash) {
    m_splash->showMessage(QObject::tr("Loading Resources..."));
    QCoreApplication::processEvents();
  }

  std::srand(std::random_device{}());

  if (installMode)
    return true;

  xercesc::XMLPlatformUtils::Initialize();

  vex::brelk_rest_api::Cache::enable();
  ui::prompter::AICache::instance()->enable();
  QVEXHelpEngine* help = QVEXHelpEngine::instance();

  showSplashMessage(QObject::tr("Loading Transformers..."));
  TransformerMgr::getTransformerMgr()->loadTransformers();

  showSplashMessage(QObject::tr("Initializing Main Window..."));

  m_documentController = std::make_unique<DocumentController>();
  m_superDocHolder = new DovSuperDocHolder(m_documentController.get());
  DovSuperDoc* superDoc = m_documentController->superDoc();
  superDoc->setSession(m_session);

  m_mainWindow = new DovMainWindow(m_session);
  // Definitions saved in the transformer design program are offered at once.
  new UserTransformerFolderWatcher(m_mainWindow);
  m_documentController->viewController()->setMainWindow(m_mainWindow);

  QObject::connect(help, &QVEXHelpEngine::helpInitialized, m_mainWindow,
                   &DovMainWindow::logHelpStatusMessage);
  QObject::connect(m_documentController.get(), &DocumentController::titleChanged, m_mainWindow,
                   &DovMainWindow::updateFrameTitle);

  if (m_splash) {
    // The main window is shown below: QSplashScreen::finish would wait for
    // it to be exposed, a whole second of its time-out, before closing.
    m_splash->close();
    QCoreApplication::processEvents();
  }
  m_sessionDialog->setParentWindow(m_mainWindow->winId());
  m_session->logFile()->setMessageCallback(&DovApp::sessionLogCallback);

  m_transWndMgr = new DovTransWndMgr(m_mainWindow);
  if (m_commandLine.hasOption(dovconst::kCmdLineConvertToVxt))
    superDoc->convertingToVXT = true;

  m_titleOverride = m_commandLine.value(dovconst::kCmdLineTitleOverride);
  m_dovelCallback = new DovelCallback(this, superDoc);

  const QString file = m_commandLine.fileName();
  if (!file.isEmpty() && !m_commandLine.hasOption(dovconst::kCmdLineGuiPassthru) &&
      !m_commandLine.hasOption(dovconst::kCmdLineCompare)) {
    m_mainWindow->show();
    if (isWorkspaceFile(file) || dovIsDesignFile(file)) {
      int version = -1;
      if (m_commandLine.hasOption(dovconst::kCmdLineVexVersion)) {
        bool ok = false;
        const int v = m_commandLine.value(dovconst::kCmdLineVexVersion).toInt(&ok, 10);
        version = ok ? v : -1;
      }
      m_superDocHolder->openFile(file, version);
    } else {
      m_superDocHolder->generateWorkspace(file);
    }
  } else if (file.isEmpty() && !m_commandLine.hasOption(dovconst::kCmdLineCompare)) {
    // A start without a file is where an untitled workspace lost in a crash
    // is offered back; a file's own copy is offered when that file opens.
    m_documentController->recoverUntitledWorkspace();
  }

  if (!applyDocumentOptions())
    return false;

  m_mainWindow->updateFrameTitle();
  m_mainWindow->refreshDocumentPanels();
  const bool recovering = superDoc->recoveryManager && superDoc->recoveryManager->state() == 3;
  QVEXShowMainWindow(m_startTime, recovering, m_mainWindow);
  reportLoadErrors();
  if (!recovering) {
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
  }
  if (QWidget* central = m_mainWindow->centralWidget())
    central->setFocus(Qt::OtherFocusReason);

  if (!DovSettingsMgr::getHideTour() && !isEtlToolMode() &&
      !ui::core::SettingsManager::instance()->isInternalTellmarkDeveloperMode()) {
    QCoreApplication::processEvents();
    DovNewUserDialog::showDialog(m_mainWindow, QPoint(50, 0));
    QCoreApplication::processEvents();
    m_mainWindow->tabWidget()->setActiveDocument(superDoc->primaryDocument());
  }

  if (m_commandLine.hasOption(dovconst::kCmdLineImmediateShutdown))
    m_mainWindow->setImmediateShutdown(true);

  if (!help->isInitializing())
    m_mainWindow->logHelpStatusMessage(help->isHelpAvailable());

  if (m_commandLine.hasOption(dovconst::kCmdLineCompare)) {
    auto absolute = [](const QString& path) {
      return path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    };
    auto optionalValue = [this](const QString& key) -> std::optional<QString> {
      if (!m_commandLine.hasOption(key))
        return std::nullopt;
      return m_commandLine.value(key);
    };
    const QString first = absolute(m_commandLine.value(dovconst::kCmdLineCompare));
    const QString second = absolute(file);
    const auto firstTitle = optionalValue(dovconst::kCmdLineCompareTitle1);
    const auto secondTitle = optionalValue(dovconst::kCmdLineCompareTitle2);
    DovDiffManager* diff = m_mainWindow->diffManager();
    if (!first.isEmpty() && !second.isEmpty()) {
      m_mainWindow->tabWidget()->setActiveDocument(superDoc->primaryDocument());
      if (m_commandLine.hasOption(dovconst::kCmdLineCompareBase)) {
        diff->compareFiles(first, second, firstTitle, secondTitle,
                           absolute(m_commandLine.value(dovconst::kCmdLineCompareBase)),
                           optionalValue(dovconst::kCmdLineCompareBaseTitle),
                           optionalValue(dovconst::kCmdLineMergeTarget));
      } else {
        diff->compareFiles(first, second, firstTitle, secondTitle);
      }
    } else {
      diff->startCompare(first, second, firstTitle, secondTitle);
    }
  }
  return true;
}

// The document options, each only when given, in a fixed order. Answers
// false when start-up is to end here (a conversion without opening its result).
bool DovApp::applyDocumentOptions()
{
  DovSuperDoc* superDoc = m_documentController->superDoc();
  const QString file = m_commandLine.fileName();

  if (m_commandLine.hasOption(dovconst::kCmdLineNewEtlTool) && superDoc->documentType() != 2) {
    superDoc->setDocumentType(2);
    if (DovMainDoc* main = superDoc->mainDocument())
      main->headerMgr()->removeBoundsLines();
    superDoc->setPathName(file, false);
    QCoreApplication::processEvents();
    superDoc->operationStack->reset();
    m_documentController->save();
    superDoc->recoveryManager->save(QString());
    m_mainWindow->refreshDocumentPanels();
  }

  if (m_commandLine.hasOption(dovconst::kCmdLineOpenTemp)) {
    // Only the temporary file this copy was started for may be deleted: when
    // it could not be opened the super document holds another path (or none).
    const QString current = superDoc->filePath;
    if (!current.isEmpty() && !file.isEmpty() &&
        QFileInfo(current).absoluteFilePath() == QFileInfo(file).absoluteFilePath())
      QFile::remove(current);
    superDoc->setPathName(QString(), false);
    superDoc->operationStack->reset();
    superDoc->operationStack->setModified(true);
  }

  if (m_commandLine.hasOption(dovconst::kCmdLineOpenAsVds)) {
    superDoc->setDocumentType(1);
    const QString formatName = m_commandLine.value(dovconst::kCmdLineOpenAsVds);
    if (!formatName.isEmpty())
      superDoc->setVDSFormatName(formatName);
    if (DovMainDoc* main = superDoc->mainDocument()) {
      const auto readers = main->readers();
      if (main->primaryReader().isEmpty() && !readers.isEmpty())
        main->setPrimaryReader(readers.first());
    }
    superDoc->autoPublishVDSParameters();
  }

  if (m_commandLine.hasOption(dovconst::kCmdLineConvertToVds))
    m_documentController->convertToCustomFormat(m_commandLine.value(dovconst::kCmdLineVdsFormatName),
                                                m_commandLine.value(dovconst::kCmdLineVdsDescription));

  if (m_commandLine.hasOption(dovconst::kCmdLineConvertToVxt)) {
    const QString subDoc = m_commandLine.value(dovconst::kCmdLineVxtSubdoc);
    QString name = m_commandLine.value(dovconst::kCmdLineVxtTransformerName);
    if (name.isEmpty())
      name = subDoc;
    const bool converted =
        superDoc->convertToVXT(subDoc, name, m_commandLine.value(dovconst::kCmdLineVxtCategory),
                               m_commandLine.value(dovconst::kCmdLineVxtInsertMode),
                               m_commandLine.value(dovconst::kCmdLineVxtLocation),
                               m_commandLine.hasOption(dovconst::kCmdLineVxtEnableBlockedLooping));
    if (m_commandLine.hasOption(dovconst::kCmdLineVxtOpenExported) && converted)
      // The exported file replaces the temporary workspace in this copy's
      // window: the custom transformer opens in its own tab.
      m_documentController->openFile(superDoc->lastExportedTransformerFile, -1);
    if (!m_commandLine.hasOption(dovconst::kCmdLineVxtOpenExported)) {
      // The copy that asked for the conversion learns the outcome from the
      // exit code (and the exit-code file), so a failure is never reported
      // as success and a success never as a failed start-up.
      m_earlyExitCode = converted ? 0 : 1;
      writeExitCodeFile(m_earlyExitCode);
      return false;
    }
  }

  if (m_commandLine.hasOption(dovconst::kCmdLineGuiPassthru))
    m_superDocHolder->generateWorkspace(m_commandLine.value(dovconst::kCmdLineGuiPassthru));
  return true;
}

int DovApp::run()
{
  delete m_splash;
  m_splash = nullptr;
  int result = 0;
  if (m_installProgress) {
    auto* installer = new CommandLineInstaller(
        m_session, m_commandLine.fileName(), !m_commandLine.hasOption(dovconst::kCmdLineDontQueryOnInstall));
    QCoreApplication::postEvent(installer, new QEvent(CommandLineInstaller::installEventType()),
                                Qt::NormalEventPriority);
    result = QApplication::exec();
    // The loop ends with 0 after every attempt; the outcome decides the code.
    if (result == 0)
      result = installer->exitCode();
    writeExitCodeFile(result);
    delete installer;
  } else {
    result = QApplication::exec();
    if (DovDiffManager* diff = m_mainWindow ? m_mainWindow->diffManager() : nullptr)
      result = diff->exitStatus(result);
    writeExitCodeFile(result);
  }
  return result;
}

void DovApp::writeExitCodeFile(int exitCode) const
{
  const QString value = m_commandLine.value(dovconst::kCmdLineExitcodeDumpfile);
  if (value.isEmpty())
    return;
  QFile out(QDir::toNativeSeparators(QFileInfo(value).absoluteFilePath()));
  if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return;
  out.write(QByteArray::number(exitCode));
  out.close();
}

void DovApp::shutdown()
{
  if (m_session)
    m_session->logFile()->setMessageCallback(nullptr);

  // Whatever runs while the window's parts go (documents closing with their
  // views) finds no main window rather than a half-destroyed one.
  delete std::exchange(m_mainWindow, nullptr);
  m_transWndMgr = nullptr;
  // Scenes of closed canvases still going from the event loop go now.
  DovCanvasSceneController::finishDestroyingScenes();

  if (DovSuperDocHolder* holder = m_superDocHolder) {
    m_superDocHolder = nullptr;
    holder->deleteSuperDoc();
    delete holder;
  }

  if (m_session) {
    if (m_sessionDialog)
      m_session->releaseDialog(m_sessionDialog);
    m_sessionDialog = nullptr;
    ui::core::setSession(nullptr);
    VEX_destroySession(m_session);
    m_session = nullptr;
  }

  delete m_dovelCallback;
  m_dovelCallback = nullptr;
  setDovelInfoInstance(nullptr);

  delete m_splash;
  m_splash = nullptr;
  delete m_installProgress;
  m_installProgress = nullptr;

  if (m_usageStats)
    m_usageStats->endSession();
  m_usageStats = nullptr;
  ui::param::model::DefaultManager::closeStaticDatabase();
  vex::brelk_rest_api::Cache::disable();
  ui::prompter::AICache::disable();

  // Close only connections that exist: asking for one with open=true would
  // open a closed connection just to close it again.
  const QStringList names = QSqlDatabase::connectionNames();
  for (const QString& name : names) {
    {
      QSqlDatabase db = QSqlDatabase::database(name, false);
      if (db.isOpen())
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
  }

  destroyQApplication();
}
