// Pausing, resuming and stopping the engine from the main window, starting
// a run, and the window title.

#include "dovmainwindow.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "qdovstatusbar.h"

#include "dovoperation.h"
#include "dovplatform.h"
#include "qvexext/qvexapplication.h"
#include "qvexext/qvexutils.h"

#include <QFileInfo>

namespace {
// Engine message levels of the status texts.
constexpr int kEngineLevelNotice = 3;
constexpr int kEngineLevelAbort = 4;
} // namespace

bool DovMainWindow::pauseTranslation()
{
  if (!m_translationRunning || m_translationPaused)
    return false;
  DovTransWndMgr* runner = DovApp::translationRunner();
  const bool suspended = runner && runner->suspendProcess();
  // The paused flag and the busy indicator follow what the process is
  // believed to be doing: still running after a failed pause.
  m_translationPaused = suspended;
  const QString text = suspended ? tr("Translation paused") : tr("Failed to pause translation");
  enableBusyIndicator(!suspended);
  m_statusBar->setLeftMessage(text);
  DovApp::log(text, kEngineLevelNotice);
  emit translationStateChanged();
  return suspended;
}

bool DovMainWindow::resumeTranslation()
{
  if (!m_translationRunning || !m_translationPaused)
    return false;
  DovTransWndMgr* runner = DovApp::translationRunner();
  const bool continued = runner && runner->continueProcess();
  m_translationPaused = !continued;
  const QString text = continued ? tr("Translation resumed") : tr("Failed to resume translation");
  enableBusyIndicator(continued);
  m_statusBar->setLeftMessage(text);
  DovApp::log(text, kEngineLevelNotice);
  emit translationStateChanged();
  return continued;
}

void DovMainWindow::stopTranslation()
{
  if (DovTransWndMgr* runner = DovApp::translationRunner())
    runner->stop();
  // The feature inspector learns that no inspection runs once it exists.
  const QString text = tr("Translation Aborted");
  enableBusyIndicator(false);
  m_statusBar->setLeftMessage(text);
  DovApp::log(text, kEngineLevelAbort);
  m_translationPaused = false;
  emit translationStateChanged();
}

void DovMainWindow::runTranslation(QList<DovObject*>& nodes)
{
  if (!DovApp::activeDocument())
    return;
  DovSuperDocView* view = m_currentView ? m_currentView.data() : m_view;
  if (DovCanvas* canvas = view ? view->currentCanvas() : nullptr)
    canvas->commitPendingEdits();
  if (ads::CDockWidget* log = dockWidget(kDockTranslationLog)) {
    log->toggleView(true);
    log->raise();
    activateWindow();
  }
  updateToolBarActions();
  enableBusyIndicator(false);
  m_statusBar->setLeftMessage(QString());
  m_statusBar->setRightMessage(QString());
  // The run itself comes with the engine runner; the user sees why nothing
  // starts.
  DovApp::reportUnavailable(tr("Running a workspace"), DovApp::UnavailableAnswer::StatusBar);
}

void DovMainWindow::runWorkspace()
{
  QList<DovObject*> nodes;
  runTranslation(nodes);
}

QString DovMainWindow::documentFileTitle() const
{
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  const QString name = doc ? QFileInfo(doc->filePath).fileName() : QString();
  return name.isEmpty() ? tr("Untitled") : name;
}

QString DovMainWindow::frameTitle() const
{
  const QString override = DovApp::titleOverride();
  if (!override.isEmpty())
    return override;
  QString application = DovApp::applicationDisplayName();
  if (application.isEmpty())
    application = QStringLiteral("VEX Dovel");
  const QString product = application + QLatin1Char(' ') + QVEXVersionForTitleBar();
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  if (!doc)
    return product;
  QString head = doc->workspaceTitle() + QStringLiteral(" (") + documentFileTitle() + QStringLiteral(") - ");
  if (doc->operationStack && doc->operationStack->isModified())
    head.prepend(QLatin1Char('*'));
  if (doc->documentType() == DovSuperDoc::CustomTransformerType) {
    DovDoc* primary = doc->primaryDocument();
    const QString version =
        primary ? primary->parameterValue(QStringLiteral("VEX_LINKED_TRANSFORMER_VERSION"), 2) : QString();
    if (doc->versionCount <= 1)
      return head + tr("Version ") + version + QStringLiteral(" - ") + product;
    return head + tr("Version ") + version + tr(" of ") + QString::number(doc->versionCount) +
           QStringLiteral(" - ") + product;
  }
  return head + product;
}

void DovMainWindow::updateFrameTitle()
{
  QString title = frameTitle();
  if (m_translationRunning)
    title.prepend(tr("(Running)") + QLatin1Char(' '));
  setWindowTitle(title);
  updateZoomActionState();
}

// Server publishing comes with the server part of the program.

bool DovMainWindow::canPublishToServer() const
{
  return DovApp::isDocumentReady() && !m_translationRunning && !isStartPageShown();
}

void DovMainWindow::publishToServer()
{
  DovApp::reportUnavailable(tr("Publishing to a server"), DovApp::UnavailableAnswer::Box);
}

void DovMainWindow::republishToServer()
{
  DovApp::reportUnavailable(tr("Publishing to a server"), DovApp::UnavailableAnswer::StatusBar);
}
