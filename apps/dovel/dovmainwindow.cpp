#include "dovmainwindow.h"

#include "documentcontroller.h"
#include "dovapp.h"
#include "dovdiffmanager.h"
#include "dovsuperdocview.h"

#include "dovplatform.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimerEvent>

namespace {
constexpr int kIdleIntervalMs = 200;
}

DovMainWindow::DovMainWindow(vex::v1_1::ISession* session, QWidget* parent)
    : QMainWindow(parent), m_session(session) {
  setObjectName("DovMainWindow");
  m_view = new DovSuperDocView(this);
  setCentralWidget(m_view);
  m_diffManager = new DovDiffManager(this);
  createDocks();
  statusBar()->setObjectName("DovStatusBar");
  resize(1280, 800);
  updateFrameTitle();
}

DovMainWindow::~DovMainWindow() {
  if (QVEXLogFileWidget* log = logWidget()) {
    QVEXLogManager::instance()->unregisterView(QStringLiteral("dov"), log);
    QVEXLogManager::instance()->unregisterView(QStringLiteral("vexobj"), log);
  }
}

void DovMainWindow::createDocks() {
  m_log = new QVEXTranslationLog(QStringLiteral("dov_log_window"), this, m_session, nullptr);
  m_logDock = new QDockWidget(tr("Translation Log"), this);
  m_logDock->setObjectName("TranslationLogDock");
  m_logDock->setWidget(m_log);
  addDockWidget(Qt::BottomDockWidgetArea, m_logDock);
  // The program's own messages and the session's appear in the log.
  QVEXLogManager::instance()->registerView(QStringLiteral("dov"), logWidget());
  QVEXLogManager::instance()->registerView(QStringLiteral("vexobj"), logWidget());
}

DovSuperDocView* DovMainWindow::tabWidget() const {
  return m_view;
}

DovCanvas* DovMainWindow::currentCanvas() const {
  return m_view->currentCanvas();
}

QVEXLogFileWidget* DovMainWindow::logWidget() const {
  return m_log ? m_log->logFileWidget() : nullptr;
}

void DovMainWindow::setTranslationRunning(bool running) {
  m_translationRunning = running;
  updateFrameTitle();
}

void DovMainWindow::updateFrameTitle() {
  QString title = DovApp::titleOverride();
  if (title.isEmpty()) {
    title = QGuiApplication::applicationDisplayName();
    if (title.isEmpty())
      title = QStringLiteral("VEX Dovel");
    title += QStringLiteral(" (build %1)").arg(ui::core::programBuildNumber());
    if (DovApp::isDocumentReady()) {
      DovSuperDoc* doc = DovApp::activeDocument();
      QString name = doc->workspaceTitle();
      if (doc->operationStack && doc->operationStack->isModified())
        name += QLatin1Char('*');
      title = name + QStringLiteral(" - ") + title;
    }
  }
  if (m_translationRunning)
    title = tr("(Running)") + QLatin1Char(' ') + title;
  setWindowTitle(title);
}

void DovMainWindow::logHelpStatusMessage(bool helpAvailable) {
  DovApp::logInformation(QVEXHelpStatusMessage(helpAvailable));
}

void DovMainWindow::refreshDocumentPanels() {
  // The navigator, connection dialogs and inspection panels refresh here as
  // they are added; the title follows the document.
  updateFrameTitle();
}

void DovMainWindow::redrawCurrentCanvas() {
  // Canvases redraw their connections here once documents have canvases.
}

void DovMainWindow::onIdleTimer() {
  if (DocumentController* controller = DovApp::activeDocumentController())
    controller->purgeRemovedDocuments();
  emit idleTick();
  if (m_immediateShutdown)
    QCoreApplication::exit(0);
}

void DovMainWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (!m_idleTimer.isActive())
    m_idleTimer.start(kIdleIntervalMs, Qt::CoarseTimer, this);
  onIdleTimer();
}

void DovMainWindow::timerEvent(QTimerEvent* event) {
  if (event->timerId() == m_idleTimer.timerId()) {
    onIdleTimer();
    return;
  }
  QMainWindow::timerEvent(event);
}

void DovMainWindow::closeEvent(QCloseEvent* event) {
  DocumentController* controller = DovApp::activeDocumentController();
  if (controller && !controller->closeDocument(true)) {
    event->ignore();
    return;
  }
  event->accept();
  QMainWindow::closeEvent(event);
}
