// Pausing, resuming and stopping the engine from the main window, starting
// a run, and the window title.

#include "dovmainwindow.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovcanvas.h"
#include "dovsuperdocview.h"
#include "dovtranswndmgr.h"
#include "dovvisualizermanager.h"
#include "qdovstatusbar.h"
#include "qvexfeatureinspector.h"

#include "dovoperation.h"
#include "dovplatform.h"
#include "qvexext/qvexapplication.h"
#include "qvexext/qvexutils.h"

#include <QFileInfo>

namespace {
// Engine message levels of the status texts.
constexpr int kEngineLevelNotice = 3;
constexpr int kEngineLevelAbort = 4;

// A log link "<prefix>;<id>:<document title>" (the prefix is optional): the
// object id (0 when it is no 32-bit number) and the document title; false
// without a ':'.
bool parseLogLink(const QString& linkText, int* id, QString* title)
{
  QString rest = linkText;
  const qsizetype semicolon = rest.indexOf(QLatin1Char(';'));
  if (semicolon >= 0)
    rest = rest.mid(semicolon + 1);
  const qsizetype colon = rest.indexOf(QLatin1Char(':'));
  if (colon < 0)
    return false;
  bool ok = false;
  *id = rest.left(colon).toInt(&ok);
  if (!ok)
    *id = 0;
  *title = rest.mid(colon + 1);
  return true;
}
} // namespace

bool DovMainWindow::pauseTranslation()
{
  if (!m_translationRunning || m_translationPaused)
    return false;
  DovTransWndMgr* runner = DovApp::translationRunner();
  const bool suspended = runner && runner->setSuspended(false);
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
  const bool continued = runner && runner->setSuspended(true);
  m_translationPaused = !continued;
  const QString text = continued ? tr("Translation resumed") : tr("Failed to resume translation");
  enableBusyIndicator(continued);
  m_statusBar->setLeftMessage(text);
  DovApp::log(text, kEngineLevelNotice);
  // Breakpoint changes made while the engine was stopped reach it now.
  if (DocumentController* controller = continued ? DovApp::activeDocumentController() : nullptr)
    controller->sendHeldBreakpointUpdates();
  emit translationStateChanged();
  return continued;
}

void DovMainWindow::stopTranslation()
{
  // An engine waiting at a breakpoint is told to stop before its stop is
  // let go; otherwise it would run on, and write its output, until the
  // kill lands.
  if (m_featureInspector && m_featureInspector->isPausedAtBreakpoint() && !m_translationPaused)
    m_featureInspector->setStop();
  // The runner ends the run (its end of run first) and the process, a
  // paused one too, within two seconds.
  if (DovTransWndMgr* runner = DovApp::translationRunner())
    runner->stop();
  if (DovSuperDoc* doc = DovApp::activeDocument())
    doc->updateInspectionState(false);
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
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->runWorkspace(nodes);
  updateToolBarActions();
  enableBusyIndicator(false);
  m_statusBar->setLeftMessage(QString());
  m_statusBar->setRightMessage(QString());
}

void DovMainWindow::selectTransformerFromLog(const QString& linkText)
{
  // Selecting from the log must not start an inspection of the selection.
  DovVisualizerManager* visualizer = m_visualizerManager;
  const bool gate = visualizer && visualizer->inspectOnSelection();
  if (visualizer)
    visualizer->setInspectOnSelection(false);
  int id = 0;
  QString title;
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  if (parseLogLink(linkText, &id, &title) && doc && m_view) {
    if (DovDoc* document = doc->document(title)) {
      m_view->setActiveDocument(document);
      if (DovCanvas* canvas = m_view->currentCanvas())
        canvas->selectObject(DovObjectID(id));
    }
  }
  if (visualizer)
    visualizer->setInspectOnSelection(gate);
}

QString DovMainWindow::logLinkTitle(const QString& linkText) const
{
  int id = 0;
  QString title;
  DovSuperDoc* doc = DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr;
  if (!doc || !parseLogLink(linkText, &id, &title) || id <= 0)
    return {};
  DovDoc* document = doc->document(title);
  DovObject* object = document ? document->objectWithID(DovObjectID(id)) : nullptr;
  return object ? object->name() : QString();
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
  // The file's name follows in parentheses unless it would only repeat the
  // title ("Untitled (Untitled)").
  const QString title = doc->workspaceTitle();
  const QString file = documentFileTitle();
  QString head = title == file ? title + QStringLiteral(" - ")
                               : title + QStringLiteral(" (") + file + QStringLiteral(") - ");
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
