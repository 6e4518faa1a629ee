/*
 * Answers the document model's callbacks during a comparison, on whichever thread they arrive. The
 * operation, compatibility and error callbacks first ask onWorkerThread(): on a worker they skip
 * the base class and only signal, agree or log, otherwise they pass to DocumentController. A
 * password is settled before the load, so askPassword() can answer from memory. closeDocument()
 * either hands over to the diff manager or closes the document and leaves the comparison itself.
 */
#include "dovdiffdocumentdelegate.h"

#include "dovapp.h"
#include "dovdiffmanager.h"
#include "dovmainview.h"
#include "dovmainwindow.h"
#include "dovrecovery.h"
#include "dovsuperdoc.h"
#include "qvexext/qvexpasswordpromptdialog.h"
#include "tmk/exceptions.h"
#include "vexuicore/services.h"
#include "vxwcomponentreader.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <utility>

DovDiffDocumentDelegate::DovDiffDocumentDelegate(bool reportsFlag) : m_reportsFlag(reportsFlag)
{
  setObjectName(QStringLiteral("DovDiffDocumentDelegate"));
}

DovDiffDocumentDelegate::~DovDiffDocumentDelegate() { m_password.fill(QChar(u'\0')); }

// The object's own thread is the one it lives in, so any other caller counts as a worker.
bool DovDiffDocumentDelegate::onWorkerThread() const { return QThread::currentThread() != thread(); }

// Callers cannot tell the reasons for an empty result apart: a missing or unreadable file gives
// the same answer as an unprotected one or a wrong password.
std::optional<QString> DovDiffDocumentDelegate::askWorkspacePassword(const QString& path, QWidget* parent)
{
  const QFileInfo info(path);
  if (!info.exists() || !info.isFile())
    return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    return std::nullopt;
  const QString firstLine = QString::fromUtf8(file.readLine()).trimmed();
  file.close();
  // The header is searched for a password only when the first line, without its line ending, is
  // exactly this mark.
  if (firstLine != QLatin1String("VXW0001"))
    return std::nullopt;
  const QString stored = IVXWComponentReader::headerValue(path, QStringLiteral("PASSWORD"));
  QString expected = stored.isEmpty() ? QString() : ui::core::rsaDecrypt(stored);
  if (expected.isEmpty())
    return std::nullopt;
  const QString entered = QVEXPasswordPromptDialog::password(
      tr("This Dovel document is password-protected. Please enter password to open."), parent);
  // The expected text is known to be non-empty here, so an empty answer can never match.
  const bool matches = entered.size() == expected.size() && entered == expected;
  expected.fill(QChar(u'\0'));
  if (!matches)
    return std::nullopt;
  return entered;
}

TransformerCfg* DovDiffDocumentDelegate::downloadTransformer(const QString&, int) { return nullptr; }

bool DovDiffDocumentDelegate::downloadPackage(const QString&, const QString&, QString&) { return false; }

// The prompt is ignored and no window opens; without an earlier setPassword() the answer is an
// empty string.
QString DovDiffDocumentDelegate::askPassword(const QString&) { return m_password; }

bool DovDiffDocumentDelegate::reportsFlag() { return m_reportsFlag; }

void DovDiffDocumentDelegate::beginOperation(const DovSuperDocOperation* op, bool busy)
{
  // The worker reads the file without touching what the GUI thread owns.
  if (!onWorkerThread())
    DocumentController::beginOperation(op, busy);
  // Emitted on both threads, so listeners also hear of operations that the base class was not told
  // about.
  emit operationStarted();
}

void DovDiffDocumentDelegate::endOperation(const DovSuperDocOperation* op, bool busy)
{
  if (!onWorkerThread())
    DocumentController::endOperation(op, busy);
  emit operationEnded(op);
}

bool DovDiffDocumentDelegate::confirmBuildCompatibility(DovSuperDoc* unused, int fileBuild, int systemBuild,
                                                        const QString& versionText)
{
  // A comparison only reads the file; nothing is written back with a
  // newer build's content unless the user saves the merge.
  if (onWorkerThread())
    return true;
  return DocumentController::confirmBuildCompatibility(unused, fileBuild, systemBuild, versionText);
}

void DovDiffDocumentDelegate::showErrorMessage(const QString& text, const QString& informative,
                                               const QString& title, const QString& details)
{
  if (onWorkerThread()) {
    // Only the text and the informative part reach the log, joined by a blank; title and details
    // are dropped on a worker.
    logError(informative.isEmpty() ? text : text + QLatin1Char(' ') + informative);
    return;
  }
  DocumentController::showErrorMessage(text, informative, title, details);
}

bool DovDiffDocumentDelegate::closeDocument(bool quitting)
{
  DovMainWindow* window = DovApp::mainWindow();
  DovDiffManager* diffManager = window ? window->diffManager() : nullptr;
  // A missing main window ends here too, since it leaves the manager null; the code below can
  // therefore use the window unchecked.
  if (!diffManager)
    throw tmk::ex::FatalError(
        QStringLiteral("Internal error running translation"),
        QStringLiteral("Assertion") + QStringLiteral(": ") +
            QStringLiteral("Expression: diffManager != nullptr"),
        tmk::ex::StackFrame{QStringLiteral("virtual bool DovDiffDocumentDelegate::closeDocument(bool)"),
                            QStringLiteral("apps/dovel/dovdiffdocumentdelegate"), 134});
  // While a comparison exists the manager decides the whole outcome, and none of the steps below
  // run.
  if (diffManager->hasComparison())
    return diffManager->finishThreeWayMerge();
  // Both questions come before anything is closed, so a refusal at either leaves the document and
  // the comparison as they were.
  if (!maybeSave())
    return false;
  const bool answer = confirmStopTranslation(quitting);
  if (!answer)
    return false;
  if (DovSuperDoc* doc = superDoc()) {
    if (doc->recoveryManager)
      doc->recoveryManager->unlink();
    doc->close(false);
  }
  if (!quitting)
    refreshAfterClose();
  diffManager->closeDiff();
  // The default view is shown first, because whether the layout is restored depends on the start
  // page being shown afterwards.
  if (window->mainView()) {
    window->mainView()->onShowDefaultView();
    if (!window->isStartPageShown())
      window->restoreLayoutAfterCompare();
  }
  return answer;
}

bool DovDiffDocumentDelegate::isPermanentPath(const QString& path)
{
  // Version-control tools hand a merge over in temporaries named
  // ".merge_file_XXXXXX": they go away when the tool is done.
  const QFileInfo info(path);
  // The base name ends at the first dot: "plan.vxw" gives "plan" and is permanent at once, while a
  // name that begins with a dot gives nothing and goes on to the next test.
  if (!info.baseName().isEmpty())
    return true;
  // For ".merge_file_a1B2c3" the complete suffix is "merge_file_a1B2c3", so the result is false;
  // ".settings" still counts as permanent.
  return !info.completeSuffix().startsWith(QLatin1String("merge_file_"), Qt::CaseInsensitive);
}

void DovDiffDocumentDelegate::logWarning(const QString& text)
{
  m_warnings << text;
  DocumentController::logWarning(text);
}

// The exchange hands over the list and leaves an empty one, so a load's warnings are not reported
// again with the next.
QStringList DovDiffDocumentDelegate::takeWarnings() { return std::exchange(m_warnings, QStringList()); }
