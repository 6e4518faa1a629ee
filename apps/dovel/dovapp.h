#pragma once

#include "qvexcommandlineinfo.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <memory>

class DocumentController;
class DovelCallback;
class DovMainWindow;
class DovSuperDoc;
class DovSuperDocHolder;
class DovTransWndMgr;
class IVEXUsageStatsSession;
class QVEXDovelLogger;
class QVEXProgressDialog;
class QVEXRecentFileManager;
class QVEXRecentTemplateManager;
class QVEXSplashScreen;
class QWidget;
class TransformerCfg;
class TransformerMgr;
struct TransformerReadError;

namespace vex::brelk_rest_api {
struct TemplateInfo;
}

namespace vex::v1_1 {
class IDialog;
class ISession;
} // namespace vex::v1_1
namespace vex::internal::_v0::py {
class PythonModule;
}

// The one application object of vexdovel. main() builds it on its stack;
// every part of the program reaches it through the static services below,
// which go through the process-wide pointer its constructor sets.
class DovApp
{
public:
  DovApp();
  virtual ~DovApp();
  DovApp(const DovApp&) = delete;
  DovApp& operator=(const DovApp&) = delete;

  // The whole start-up; true when the event loop is to run.
  bool init();
  // Runs the event loop and returns its exit code.
  int run();
  // The exit code main() returns when init() ended start-up: 1, except
  // after a command-line conversion that reports its own outcome.
  int earlyExitCode() const { return m_earlyExitCode; }
  void writeExitCodeFile(int exitCode) const;
  void shutdown();

  static DovApp* instance() { return s_instance; }
  // The command line init() parses; a caller that parses it first (tests,
  // embedding) decides the arguments, since it is parsed only once.
  QVEXCommandLineInfo& commandLineInfo() { return m_commandLine; }

  // Documents and controllers.
  static bool isDocumentReady();
  static DovSuperDoc* activeDocument();
  static DovSuperDoc* coreDoc();
  static DocumentController* activeDocumentController();
  static QWidget* dialogParent();
  static DovMainWindow* mainWindow();
  static DovSuperDocHolder* superDocHolder();
  static DovTransWndMgr* translationRunner();
  static DovelCallback* dovelCallback();
  static TransformerMgr* transformerManager();
  static vex::v1_1::ISession* session();
  // The session's dialog object, which holds the window engine dialogs open over.
  static vex::v1_1::IDialog* sessionDialog();
  static QString applicationDisplayName();
  static QString titleOverride();
  static const QVEXCommandLineInfo& commandLine();

  // Logging under the source "dov" at levels 4, 6 and 7.
  static void log(const QString& message, int level);
  static void logInformation(const QString& message);
  static void logWarning(const QString& message);
  static void logError(const QString& message);
  // How a command whose work is not part of this build answers the user: a
  // box for a command that would open a dialog, a status-bar message for
  // the rest. Either way the log keeps the line "<command> is not available
  // in this build."
  enum class UnavailableAnswer
  {
    StatusBar,
    Box
  };
  static void reportUnavailable(const QString& command, UnavailableAnswer answer,
                                const QString& informative = QString());
  // Installed as the session log file's message callback; may run on the
  // session's command thread, where the source becomes "vexobj".
  static void sessionLogCallback(int level, const char* utf8Text);

  // Recent files and templates.
  static bool shouldRememberFile(const QString& path);
  static void addRecentFile(const QString& path);
  static void removeRecentFile(const QString& path);
  static void addRecentTemplate(const QString& path, const QString& text);
  static void removeRecentTemplate(const QString& path);
  static void commitRecentTemplates();
  static QVEXRecentFileManager* recentFileManager();
  static QVEXRecentTemplateManager* recentTemplateManager();

  // Connection style of the canvas (0, 1, 2), cached after the first read.
  static int connectionStyle();
  static void setConnectionStyle(int style);

  static void showSplashMessage(const QString& text);

  // ETL-tool modes of the command line and the active document.
  static bool notEditingEtlTool();
  static bool hasEtlToolOption();
  static bool isEtlToolMode();
  static bool isRestrictedEditingMode();

  static bool isWorkspaceFile(const QString& path);
  static void adoptLeftoverTempDirs(const QSet<QString>& folders);
  static QSet<QString> leftoverTempDirs();
  static std::shared_ptr<vex::internal::_v0::py::PythonModule> createMarkdownParser();

  // Transformer definitions that failed to load, written to the log; the
  // catalogue's read errors are cleared afterwards.
  static void reportLoadErrors();
  // The log lines of one read error: "File <file>: ", prefixed by
  // "Transformer <name>[<version>] - " when the name is known, then the
  // message (or "unable to read "); several messages go on lines of their own.
  static QStringList loadErrorReportLines(const TransformerReadError& error);
  // Names the format layer renamed while writers were added or changed, as
  // warnings; always ends the rename tracking the caller began.
  static void reportRenamedNames();
  // Checks the active workspace's partner-GIS compatibility on the command
  // thread and tells the dispatcher when the answer differs.
  static void applyOmbrelmapCompatibility();

  // Downloads from the online exchange. A package version that failed once
  // is not tried again: its message is remembered under downloadFailureKey.
  static bool downloadPackage(const QString& name, const QString& version, QString& error);
  static TransformerCfg* downloadTransformer(const QString& name, int version, bool upgrade);
  static QString downloadFailureKey(const QString& name, const QString& version);
  // The remembered failures (key -> message). The quick-add popup's package
  // link empties it after its own request.
  static QHash<QString, QString>& downloadFailures();

  // Opening dropped or chosen files: the first workspace is opened,
  // packages are installed, every other path becomes a reader dataset.
  static void openFiles(const QStringList& paths);
  // The dataset list text handed to the Add Reader procedure: paths holding
  // a blank, a comma or a double quote are quoted (quotes doubled), joined by ",".
  static QString datasetListText(const QStringList& paths);
  static void createWorkspaceFromTemplate(const vex::brelk_rest_api::TemplateInfo& info);
  // Runs the template browser; true when the user accepted a template.
  static bool showTemplateBrowser();
  // File > New: an empty workspace in place of the current one.
  // False when the user kept the open workspace (cancelled its save question).
  static bool reopenMainDocument();
  // Installs a package file into the user's resource folder; true when installed.
  static bool installPackage(const QString& path);

private:
  bool isInstallFileArgument() const;
  bool applyDocumentOptions();
  void showStartupError(const QString& message);
  void reloadStartPage();
  // The logger through which one exchange download reports: it hands the
  // fetcher's messages to the program's log through the publishing
  // callback. Parented to the dialog parent; the download that made it
  // deletes it when it is over. Null while there is no callback.
  static QVEXDovelLogger* createDownloadLogger();
  // A message about a download, of the download levels (1 information,
  // 2 warning, 3 error), through the logger; without one, straight to the log.
  static void logDownloadMessage(QVEXDovelLogger* logger, const QString& text, int level);
  // Makes the main document of the active super document the current tab.
  static void showMainDocumentTab();

  static DovApp* s_instance;

  vex::v1_1::ISession* m_session = nullptr;
  vex::v1_1::IDialog* m_sessionDialog = nullptr;
  DovMainWindow* m_mainWindow = nullptr;
  DovTransWndMgr* m_transWndMgr = nullptr;
  QVEXSplashScreen* m_splash = nullptr;
  QVEXProgressDialog* m_installProgress = nullptr;
  QVEXRecentFileManager* m_recentFiles = nullptr;
  QVEXRecentTemplateManager* m_recentTemplates = nullptr;
  std::unique_ptr<DocumentController> m_documentController;
  QString m_titleOverride;
  QVEXCommandLineInfo m_commandLine;
  DovelCallback* m_dovelCallback = nullptr;
  int m_connectionStyle = 3;
  std::shared_ptr<vex::internal::_v0::py::PythonModule> m_markdown;
  DovSuperDocHolder* m_superDocHolder = nullptr;
  QHash<QString, QString> m_downloadFailures;
  QSet<QString> m_leftoverTempDirs;
  IVEXUsageStatsSession* m_usageStats = nullptr;
  qint64 m_startTime = 0;
  int m_earlyExitCode = 1;
};
