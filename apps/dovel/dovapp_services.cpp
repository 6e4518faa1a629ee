// The small services every part of the program asks of the application
// object: documents, logging, recent files, connection style, modes.

#include "dovapp.h"

#include "documentcontroller.h"
#include "dovconstcommandline.h"
#include "dovmainwindow.h"
#include "dovsuperdocholder.h"
#include "dovsuperdocview.h"

#include "dovplatform.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QStatusBar>
#include <QThread>

namespace {

// Does not return, so the accessors below may use the holder straight after their check. The
// function text and the line come from the caller, which puts the failing accessor into the stack
// frame and not this helper.
[[noreturn]] void throwNoDocument(const char* function, int line)
{
  throw tmk::ex::FatalError(
      QStringLiteral("Internal error running translation"),
      QStringLiteral("Assertion: Expression: isDocumentReady()\n"),
      tmk::ex::StackFrame{QString::fromLatin1(function), QStringLiteral("apps/dovel/dovapp"), line});
}

} // namespace

// True once both the application object and its document holder exist. The instance is tested
// first, so the question may be asked before there is an application object.
bool DovApp::isDocumentReady() { return s_instance && s_instance->m_superDocHolder; }

// Throws a FatalError when there is no holder, where activeDocumentController returns null in the
// same state. Callers that may run early ask isDocumentReady first, as isEtlToolMode does.
DovSuperDoc* DovApp::activeDocument()
{
  if (!isDocumentReady())
    throwNoDocument("DovSuperDoc* DovApp::activeDocument()", __LINE__);
  return s_instance->m_superDocHolder->activeDocument();
}

DovSuperDoc* DovApp::coreDoc()
{
  if (!isDocumentReady())
    throwNoDocument("DovSuperDoc* DovApp::coreDoc()", __LINE__);
  return s_instance->m_superDocHolder->superDoc();
}

DocumentController* DovApp::activeDocumentController()
{
  if (!isDocumentReady())
    return nullptr;
  return s_instance->m_superDocHolder->activeDocumentController();
}

// The install progress widget wins over the main window while it is set, so the box of
// reportUnavailable then belongs to it. The result can be null, which leaves a dialog without a
// parent.
QWidget* DovApp::dialogParent()
{
  if (!s_instance)
    return nullptr;
  if (s_instance->m_installProgress)
    return s_instance->m_installProgress;
  return s_instance->m_mainWindow;
}

// The one-line accessors that read the instance give null, or an empty title, while there is none,
// so their results need a check before use.
DovMainWindow* DovApp::mainWindow() { return s_instance ? s_instance->m_mainWindow : nullptr; }
DovSuperDocHolder* DovApp::superDocHolder() { return s_instance ? s_instance->m_superDocHolder : nullptr; }
DovTransWndMgr* DovApp::translationRunner() { return s_instance ? s_instance->m_transWndMgr : nullptr; }
DovelCallback* DovApp::dovelCallback() { return s_instance ? s_instance->m_dovelCallback : nullptr; }
vex::v1_1::ISession* DovApp::session() { return s_instance ? s_instance->m_session : nullptr; }
vex::v1_1::IDialog* DovApp::sessionDialog() { return s_instance ? s_instance->m_sessionDialog : nullptr; }
TransformerMgr* DovApp::transformerManager() { return TransformerMgr::getTransformerMgr(); }
QString DovApp::applicationDisplayName() { return QGuiApplication::applicationDisplayName(); }
QString DovApp::titleOverride() { return s_instance ? s_instance->m_titleOverride : QString(); }

// Hands out a reference, so without an instance it needs an object that outlives the call: the
// static default one. Callers can therefore ask for options at any time without a null check.
const QVEXCommandLineInfo& DovApp::commandLine()
{
  static const QVEXCommandLineInfo empty;
  return s_instance ? s_instance->m_commandLine : empty;
}

void DovApp::log(const QString& message, int level)
{
  QVEXLogManager::instance()->message(level, message, QStringLiteral("dov"));
}
void DovApp::logInformation(const QString& message) { log(message, 4); }
void DovApp::logWarning(const QString& message) { log(message, 6); }
void DovApp::logError(const QString& message) { log(message, 7); }

void DovApp::reportUnavailable(const QString& command, UnavailableAnswer answer, const QString& informative)
{
  const QString text = QObject::tr("%1 is not available in this build.").arg(command);
  logWarning(text);
  // isHidden is not the opposite of isVisible: the status bar of a window that is not shown yet is
  // neither hidden nor visible, and such a window still gets the text in its status line.
  DovMainWindow* window = mainWindow();
  // A hidden status bar would swallow the answer: a box says it then.
  if (answer == UnavailableAnswer::Box || (window && window->statusBar()->isHidden())) {
    QVEXMessageBox::showInformation(dialogParent(), text, informative, applicationDisplayName());
    return;
  }
  // Without the main window (a canvas shown on its own) the log line is all.
  if (window)
    window->setStatus(text);
}

void DovApp::sessionLogCallback(int level, const char* utf8Text)
{
  // The source tag follows the thread this runs on, so the callback has to be called directly on
  // the thread that produced the message; passed on to another thread first, it would be filed
  // under the wrong source.
  const bool onCommandThread =
      ui::cmd::Dispatcher::instance()->isThisProcessCommandThread(QThread::currentThread());
  const QString source = onCommandThread ? QStringLiteral("vexobj") : QStringLiteral("dov");
  const QString text = utf8Text ? QString::fromUtf8(utf8Text) : QString();
  QVEXLogManager::instance()->message(ui::core::LogLevel(level), text, source);
}

// Without options on the command line every file is remembered, and with the editing option none
// is. The two convert options and the new-tool option leave out just the file the command line
// names.
bool DovApp::shouldRememberFile(const QString& path)
{
  const QVEXCommandLineInfo& cl = commandLine();
  if (!cl.hasAnyOption())
    return true;
  if (cl.hasOption(dovconst::kCmdLineEditingEtlTool))
    return false;
  if (!cl.hasOption(dovconst::kCmdLineConvertToVds) && !cl.hasOption(dovconst::kCmdLineConvertToVxt) &&
      !cl.hasOption(dovconst::kCmdLineNewEtlTool))
    return true;
  // Compares the exact text: started to convert "a.vxw", the program skips "a.vxw" but remembers
  // "b.vxw", and also the same file if its path is spelled in another way.
  return path != cl.fileName();
}

void DovApp::reloadStartPage()
{
  if (m_mainWindow)
    m_mainWindow->tabWidget()->reloadStartPage();
}

void DovApp::addRecentFile(const QString& path)
{
  if (!s_instance || !shouldRememberFile(path))
    return;
  s_instance->m_recentFiles->addRecentFile(path);
  // The reload follows the change to the list, so that the start page is rebuilt with the new
  // entry in place.
  s_instance->reloadStartPage();
}

// shouldRememberFile is not asked here: an entry can be removed whatever the command line says.
void DovApp::removeRecentFile(const QString& path)
{
  if (!s_instance)
    return;
  s_instance->m_recentFiles->removeRecentFile(path);
  s_instance->reloadStartPage();
}

void DovApp::addRecentTemplate(const QString& path, const QString& text)
{
  if (!s_instance)
    return;
  s_instance->m_recentTemplates->add(path, text);
  // The template list above takes each path, while the recent files take only remembered
  // templates. The suffix is the lower-cased text after the last dot: "Plan.VXWT" passes,
  // "plan.vxwt.bak" does not.
  if (QFileInfo(path).suffix().toLower() == QLatin1String("vxwt") && shouldRememberFile(path)) {
    s_instance->m_recentFiles->addRecentFile(path);
    s_instance->reloadStartPage();
  }
}

void DovApp::removeRecentTemplate(const QString& path)
{
  if (s_instance)
    s_instance->m_recentTemplates->remove(path);
}

void DovApp::commitRecentTemplates()
{
  if (s_instance)
    s_instance->m_recentTemplates->commit();
}

QVEXRecentFileManager* DovApp::recentFileManager()
{
  return s_instance ? s_instance->m_recentFiles : nullptr;
}
QVEXRecentTemplateManager* DovApp::recentTemplateManager()
{
  return s_instance ? s_instance->m_recentTemplates : nullptr;
}

int DovApp::connectionStyle()
{
  if (!s_instance)
    return DovSettingsMgr::getConnectionStyle();
  // The value 3 marks a style that is not loaded yet. The first call replaces it with the stored
  // setting and later calls answer from the member; without an instance there is nowhere to keep
  // it, so the setting is read each time.
  if (s_instance->m_connectionStyle == 3)
    s_instance->m_connectionStyle = DovSettingsMgr::getConnectionStyle();
  return s_instance->m_connectionStyle;
}

void DovApp::setConnectionStyle(int style)
{
  if (!s_instance)
    return;
  // Compares with the raw member, which may still hold 3. An unchanged style skips both the
  // settings write and the restyling of the connections.
  if (style != s_instance->m_connectionStyle) {
    ui::core::SettingsManager::instance()->setValue(ui::core::kValue,
                                                    QStringLiteral("Object Connection Style"), style);
    if (DovMainWindow* window = s_instance->m_mainWindow)
      window->restyleConnections();
  }
  s_instance->m_connectionStyle = style;
}

void DovApp::showSplashMessage(const QString& text)
{
  if (!s_instance || !s_instance->m_splash)
    return;
  s_instance->m_splash->showMessage(text);
  // Gives the message a chance to be painted while the caller keeps the thread busy. Other pending
  // events are delivered too, so unrelated handlers may run before this returns.
  QCoreApplication::processEvents();
}

bool DovApp::notEditingEtlTool() { return !commandLine().hasOption(dovconst::kCmdLineEditingEtlTool); }

bool DovApp::hasEtlToolOption()
{
  return commandLine().hasOption(dovconst::kCmdLineNewEtlTool) ||
         commandLine().hasOption(dovconst::kCmdLineEditingEtlTool);
}

bool DovApp::isEtlToolMode()
{
  // The readiness test has to come first, since activeDocument throws without a holder. A document
  // of type 2 settles the answer; with another type the command line still can.
  if (isDocumentReady() && activeDocument()->documentType() == 2)
    return true;
  return hasEtlToolOption();
}

bool DovApp::isRestrictedEditingMode() { return isEtlToolMode(); }

bool DovApp::isWorkspaceFile(const QString& path)
{
  const QString suffix = QFileInfo(path).suffix().toLower();
  return suffix == QLatin1String("vxw") || suffix == QLatin1String("vex") || suffix == QLatin1String("vds") ||
         suffix == QLatin1String("vxt") || suffix == QLatin1String("vxwt");
}

void DovApp::adoptLeftoverTempDirs(const QSet<QString>& folders)
{
  // Passing the member itself would unite the set with itself while reading it, and could add
  // nothing, so that case ends here.
  if (!s_instance || &folders == &s_instance->m_leftoverTempDirs)
    return;
  s_instance->m_leftoverTempDirs.unite(folders);
}

QSet<QString> DovApp::leftoverTempDirs()
{
  return s_instance ? s_instance->m_leftoverTempDirs : QSet<QString>();
}

// The module is built on the first successful call and then shared by later callers. If creation
// throws a Throwable, the member stays empty, the caller gets a null pointer and the next call
// tries again; other exceptions pass through.
std::shared_ptr<vex::internal::_v0::py::PythonModule> DovApp::createMarkdownParser()
{
  if (!s_instance)
    return {};
  if (s_instance->m_markdown)
    return s_instance->m_markdown;
  try {
    s_instance->m_markdown =
        vex::internal::_v0::py::PythonModule::createInstance(QStringLiteral("markdownparser"), QVariantMap());
  } catch (const tmk::ex::Throwable& error) {
    vex::internal::_v0::LogFile logFile(1);
    // The filter is asked first, so an error whose message would be dropped is not marked as
    // logged.
    if (!logFile.isFiltered(0) && tmk::ex::detail::testAndSetAlreadyLogged(error))
      logFile.log(0, tmq::buildMessageSet(error));
  }
  return s_instance->m_markdown;
}
