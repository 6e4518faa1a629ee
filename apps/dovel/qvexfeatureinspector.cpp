/*
 * Shows the feature at which a running translation has stopped and sends the user's answer to the
 * engine. A stop arrives through sendDebuggingMessage and its number is kept in m_shownStop;
 * showDebuggingFeature rebuilds the feature from its text. The buttons end in answer(), which
 * sends the mode word first and then releases the waiting request. updateButtons and
 * sendDebuggingMessage only emit signals, so a call from another thread is carried over to the GUI
 * thread. m_clientMutex guards the engine connection.
 */
#include "qvexfeatureinspector.h"

#include "dovapp.h"
#include "dovtranswndmgr.h"

#include "deletesourcevisitor.h"
#include "documentcontroller.h"
#include "dovconsthelptopics.h"
#include "dovmainwindow.h"
#include "qvexstring.h"
#include "qvexstringarray.h"

#include "qvexfeatureinfoglwidget.h"
#include "qvexres/qvexresourcemanager.h"
#include "vexcomm/qvexselfsuspendiblethread.h"
#include "vexcomm/vexcommclient.h"
#include "vexobj/ifeature.h"
#include "vexobj/isession.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMutexLocker>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A stop's feature larger than this is not rebuilt: the view could not
// draw it usefully and the rebuild would hold the GUI thread.
constexpr uint32_t kMaxFeatureBytes = 16u * 1024u * 1024u;

QToolButton* makeButton(QWidget* parent, qvexres::Icon icon, const QString& toolTip, const QString& name)
{
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setIcon(QVEXResourceManager::getResourceIcon(icon));
  button->setAutoRaise(true);
  button->setIconSize(QSize(24, 24));
  if (!toolTip.isEmpty())
    button->setToolTip(toolTip);
  return button;
}

bool engineFrozen()
{
  // A paused engine is stopped by a signal and answers nothing until it
  // runs again: asking it would only wait for the time-out.
  DovMainWindow* window = DovApp::mainWindow();
  return window && window->isTranslationPaused();
}

} // namespace

QVEXFeatureInspector::QVEXFeatureInspector(vex::v1_1::ISession* session, QWidget* parent)
    : QVEXDialog(QVEXStringPairList{qMakePair(dovconst::kHelpDovFeatureInspector, QString())}, parent),
      m_session(session)
{
  setObjectName(QStringLiteral("featureInspector"));
  setWindowTitle(tr("Feature Inspector"));

  m_placeholder = QVEXFeatureInfoGLWidget::createPlaceHolderGLWidget();
  m_placeholder->setParent(this);
  m_placeholder->hide();

  m_stepButton =
      makeButton(this, qvexres::Icon::kStep, tr("Step to next connection"), QStringLiteral("step"));
  m_continueButton =
      makeButton(this, qvexres::Icon::kTranslationRunContinue, QString(), QStringLiteral("continue"));
  m_continueNoStopButton =
      makeButton(this, qvexres::Icon::kGenericRun, tr("Continue translation ignoring all breakpoints"),
                 QStringLiteral("continueNoStop"));
  m_breakButton =
      makeButton(this, qvexres::Icon::kPause, tr("Pause at next connection"), QStringLiteral("break"));
  m_stopButton =
      makeButton(this, qvexres::Icon::kGenericStop, tr("Stop translation"), QStringLiteral("stop"));

  connect(m_stepButton, SIGNAL(clicked()), this, SLOT(setStep()));
  connect(m_continueButton, SIGNAL(clicked()), this, SLOT(setContinue()));
  connect(m_continueNoStopButton, SIGNAL(clicked()), this, SLOT(setContinueNoStop()));
  connect(m_breakButton, SIGNAL(clicked()), this, SLOT(setBreak()));
  connect(m_stopButton, SIGNAL(clicked()), this, SLOT(setStop()));
  // Default connections: signals emitted in the GUI thread run these slots at once, those from
  // another thread are queued for it.
  connect(this, SIGNAL(updateButtons_signal()), this, SLOT(updateButtons_slot()));
  connect(this, SIGNAL(sendDebuggingMessage_signal(quint64)), this, SLOT(sendDebuggingMessage_slot(quint64)));

  m_message = new QLabel(this);
  m_message->setObjectName(QStringLiteral("featureInspectorMessage"));
  // The engine's words: shown as written.
  m_message->setTextFormat(Qt::PlainText);
  m_message->setWordWrap(true);
  m_message->hide();

  auto* row = new QHBoxLayout;
  row->addWidget(m_stepButton);
  row->addWidget(m_continueButton);
  row->addWidget(m_continueNoStopButton);
  row->addWidget(m_breakButton);
  row->addSpacing(20);
  row->addWidget(m_stopButton);
  row->addStretch();
  row->addWidget(addHelpButton());

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_placeholder, 1);
  layout->addSpacing(5);
  layout->addWidget(m_message);
  layout->addLayout(row);

  emit updateButtons_signal();
}

QVEXFeatureInspector::~QVEXFeatureInspector()
{
  // The view must let go of the feature before the session destroys it.
  if (m_view)
    m_view->display(nullptr);
  if (m_rebuiltFeature && m_session)
    m_session->destroyFeature(m_rebuiltFeature);
  m_rebuiltFeature = nullptr;
  m_shownFeature = nullptr;
}

void QVEXFeatureInspector::setRequestHandler(QVEXSelfSuspendibleThread* handler)
{
  m_requestHandler = handler;
}

void QVEXFeatureInspector::setEngineClient(VEXCommClient* client)
{
  {
    // Waits for an answer that is using the old connection to finish.
    QMutexLocker lock(&m_clientMutex);
    m_engineClient = client;
  }
  m_connected = client != nullptr;
  // Without a connection nothing can be answered, so a stop still shown is forgotten;
  // updateButtons_slot then also clears the feature.
  if (!client) {
    m_waiting = false;
    m_shownStop = 0;
  }
  emit updateButtons_signal();
}

void QVEXFeatureInspector::setSidecarFolder(const QString& folder) { m_sidecarFolder = folder; }

QString QVEXFeatureInspector::messageText() const
{
  // isHidden() looks at the label's own state, so the text is also returned while the dialog
  // itself is closed.
  return m_message->isHidden() ? QString() : m_message->text();
}

void QVEXFeatureInspector::setMessage(const QString& text)
{
  m_message->setText(text);
  m_message->setVisible(!text.isEmpty());
}

void QVEXFeatureInspector::clearShownFeature()
{
  m_shownFeature = nullptr;
  if (m_view)
    m_view->display(nullptr);
}

void QVEXFeatureInspector::answer(const char* word, bool clearFeature, bool clearHit)
{
  if (clearFeature)
    clearShownFeature();
  setMessage(QString());
  {
    QMutexLocker lock(&m_clientMutex);
    // A missing or frozen engine gets no word, but the waiting request is still released below.
    if (m_engineClient && !engineFrozen()) {
      QVEXStringArray list;
      list.appendCString(word);
      m_engineClient->performRequest("MODE", list);
    }
  }
  // Only after the engine has its answer may its stop request return, and
  // only the stop shown here: an answer that comes after the engine has
  // already stopped again must not let the new stop go unseen.
  if (m_requestHandler) {
    // Stop ends the run: it lets go whatever stop the engine waits at.
    const quint64 shown = m_shownStop.exchange(0);
    // The shown number was read and cleared in one step, so two answers cannot both take it. If
    // stop 7 was shown and stop 8 has come since, CONTINUE releases 7 and leaves 8 waiting.
    if (qstrcmp(word, "STOP") == 0)
      m_requestHandler->resume();
    else
      m_requestHandler->resumeStop(shown);
    m_waiting = false;
    emit updateButtons_signal();
  }
  if (clearHit) {
    if (DocumentController* controller = DovApp::activeDocumentController())
      controller->clearBreakpointHit();
  }
}

// A step clears the shown feature but not the breakpoint hit; setContinue clears both, and
// setContinueNoStop only the hit.
void QVEXFeatureInspector::setStep() { answer("STEP", true, false); }

void QVEXFeatureInspector::setContinue() { answer("CONTINUE", true, true); }

void QVEXFeatureInspector::setContinueNoStop() { answer("NEVER_STOP", false, true); }

void QVEXFeatureInspector::setBreak() { answer("BREAK", false, false); }

void QVEXFeatureInspector::setStop()
{
  // The run ends because the user said so, not because it failed.
  if (DovTransWndMgr* runner = DovApp::translationRunner())
    runner->noteStopRequested();
  // The note comes first, since the answer may end the run at once.
  answer("STOP", false, false);
}

void QVEXFeatureInspector::updateButtons() { emit updateButtons_signal(); }

void QVEXFeatureInspector::sendDebuggingMessage(quint64 stop) { emit sendDebuggingMessage_signal(stop); }

void QVEXFeatureInspector::resumeVEX(quint64 stop)
{
  if (!m_requestHandler)
    return;
  // Zero means the stop shown now. Another number releases that stop and clears m_shownStop only
  // if it is the one shown: with 7 shown, a call for 5 releases 5 and leaves 7 in place.
  if (stop == 0) {
    stop = m_shownStop.exchange(0);
  } else {
    quint64 shown = stop;
    m_shownStop.compare_exchange_strong(shown, 0);
  }
  m_requestHandler->resumeStop(stop);
  m_waiting = false;
  emit updateButtons_signal();
}

// Keeps a run from waiting at a dialog that nobody can see, by letting it go on to the next
// breakpoint. Without a connection or a waiting stop nothing is sent.
void QVEXFeatureInspector::continueIfHiddenAndPaused()
{
  if (!isVisible() && m_connected && m_waiting)
    setContinue();
}

void QVEXFeatureInspector::updateButtons_slot()
{
  bool haveClient = false;
  {
    QMutexLocker lock(&m_clientMutex);
    haveClient = m_engineClient != nullptr;
  }
  // Read once, so that all buttons follow the same state even if it changes meanwhile. Continue
  // without stops and Break show in each other's place, depending on whether a stop waits.
  const bool connected = m_connected;
  const bool waiting = m_waiting;
  m_stepButton->setEnabled(waiting && connected);
  m_continueButton->setEnabled(connected);
  m_continueButton->setToolTip(haveClient || connected ? tr("Continue to next breakpoint")
                                                       : tr("Continue with debugging"));
  m_continueNoStopButton->setEnabled(waiting && connected);
  m_continueNoStopButton->setVisible(waiting);
  m_breakButton->setEnabled(!waiting && connected);
  m_breakButton->setVisible(!waiting);
  m_stopButton->setEnabled(connected);
  if (!haveClient && !connected)
    clearShownFeature();
}

void QVEXFeatureInspector::sendDebuggingMessage_slot(quint64 stop)
{
  // A stop released before its signal got here (the run ended, the
  // program quits) is over: showing it would offer answers to nothing.
  if (stop != 0 && m_requestHandler && !m_requestHandler->isStopPending(stop))
    return;
  // Stored before the controller is called, so that an answer given while it shows the hit finds
  // the number.
  m_shownStop = stop;
  if (DocumentController* controller = DovApp::activeDocumentController()) {
    controller->showBreakpointHit();
    return;
  }
  // Nobody can show the stop: the run must not wait for an answer.
  resumeVEX();
}

// Accepts a plain file name in the run folder: "a.bin" passes, while "b/a.bin", "/a.bin" and any
// name with ".." in it, even "a..b", are refused. An unset folder allows nothing.
bool QVEXFeatureInspector::sidecarNameAllowed(const QString& baseName) const
{
  if (m_sidecarFolder.isEmpty() || baseName.contains(QLatin1Char('/')) ||
      baseName.contains(QLatin1Char('\\')) || baseName.contains(QLatin1String("..")) ||
      baseName.contains(QChar(0)) || QDir::isAbsolutePath(baseName))
    return false;
  // canonicalFilePath() is empty when the folder does not exist, and the name is then refused.
  // Both sides of the comparison start from the resolved folder, so a link in the folder's own
  // path makes no difference.
  const QString folder = QFileInfo(m_sidecarFolder).canonicalFilePath();
  return !folder.isEmpty() && QFileInfo(folder + QLatin1Char('/') + baseName).absolutePath() == folder;
}

// Size and side file name are checked before anything is rebuilt. A refusal leaves the stop
// waiting, so the user can still step or continue.
void QVEXFeatureInspector::showDebuggingFeature(const vex::v1_1::IString& featureText,
                                                const vex::v1_1::IString& sidecarBaseName,
                                                const vex::v1_1::IString& definitionName,
                                                const vex::v1_1::IStringArray& definitionArguments)
{
  m_waiting = true;
  emit updateButtons_signal();
  setMessage(QString());
  // m_rebuiltFeature is used again for each stop; the view must let go of it before it is reset
  // below.
  clearShownFeature();

  // Leaves no half-built feature behind: the object is emptied but kept for the next stop.
  // m_shownFeature is still null, so nothing is shown.
  const auto refuse = [this](const QString& reason) {
    DovApp::logError(tr("The feature at the breakpoint was refused: %1").arg(reason));
    setMessage(tr("The feature at this breakpoint cannot be shown: %1").arg(reason));
    if (m_rebuiltFeature)
      m_rebuiltFeature->reset();
  };

  if (!m_rebuiltFeature && m_session)
    m_rebuiltFeature = m_session->createFeature();
  if (!m_rebuiltFeature) {
    refuse(tr("no feature can be made"));
    return;
  }
  // Exactly 16 MB, 16777216 bytes, still passes; one more byte is refused, with 16 in the message.
  if (featureText.length() > kMaxFeatureBytes) {
    refuse(tr("it is larger than %1 MB").arg(kMaxFeatureBytes / (1024 * 1024)));
    return;
  }

  // The copy gives the name a closing zero, which is needed where only its pointer is passed to
  // setAttribute.
  const QByteArray name(definitionName.data(), int(definitionName.length()));
  QVEXString nameText;
  nameText.assignBuffer(name.constData(), uint32_t(name.size()));
  // Without arguments the name is only recorded as an attribute and the definition service is not
  // used.
  const bool defineFirst = !name.isEmpty() && definitionArguments.elementCount() > 0;
  if (defineFirst && !m_definitionService && m_session)
    m_definitionService = m_session->featureDefinitionService();

  const QString baseName = QString::fromLocal8Bit(sidecarBaseName.data(), int(sidecarBaseName.length()));
  QVEXStringArray directives;
  if (!baseName.isEmpty()) {
    // Side files come from this run's folder only, named without any path.
    if (!sidecarNameAllowed(baseName)) {
      refuse(tr("its side file name \"%1\" is not a plain name in the run folder").arg(baseName));
      return;
    }
    const QString folder = QFileInfo(m_sidecarFolder).canonicalFilePath();
    directives.appendCString("vex_feature_deserialize_sidecar_basename");
    directives.appendCString(QDir(folder).filePath(baseName).toLocal8Bit().constData());
  }

  m_rebuiltFeature->reset();
  if (!m_rebuiltFeature->rebuild(featureText.data(), featureText.length(), directives)) {
    refuse(tr("it is not a serialized feature"));
    return;
  }
  if (!baseName.isEmpty()) {
    DeleteSourceVisitor visitor;
    if (vex::v1_1::IGeometry* geometry = m_rebuiltFeature->geometry())
      geometry->accept(visitor);
  }
  if (!name.isEmpty()) {
    if (defineFirst && m_definitionService)
      m_definitionService->apply(nameText, definitionArguments, *m_rebuiltFeature);
    m_rebuiltFeature->setAttribute("vex_definition", name.constData());
  }
  // Set even without a view, so that a view opened later shows this feature.
  m_shownFeature = m_rebuiltFeature;
  if (m_view)
    m_view->display(m_shownFeature);
}

void QVEXFeatureInspector::onFeatureInspectorToggled(bool on)
{
  if (on) {
    if (m_view)
      return;
    m_view = new QVEXFeatureInfoGLWidget(Qt::WidgetShortcut, this);
    m_view->setObjectName(QStringLiteral("featureInspectorView"));
    m_view->init();
    m_shortcutsCleared = false;
    if (m_shownFeature)
      m_view->display(m_shownFeature);
    // replaceWidget hands back the old layout item, which the caller must delete; the widget in it
    // stays alive, so the placeholder can be used again.
    delete layout()->replaceWidget(m_placeholder, m_view, Qt::FindChildrenRecursively);
    m_placeholder->hide();
    m_view->show();
    return;
  }
  if (!m_view)
    return;
  delete layout()->replaceWidget(m_view, m_placeholder, Qt::FindChildrenRecursively);
  m_placeholder->hide();
  // Deleted only after it has left the layout. m_shownFeature is untouched, so switching on again
  // can show the same feature.
  delete m_view;
  m_view = nullptr;
}

void QVEXFeatureInspector::paintEvent(QPaintEvent* event)
{
  // Done once for each new view, at its first paint: the inner widget's actions lose their keys
  // but can still be triggered in other ways.
  if (m_view && !m_shortcutsCleared) {
    if (QWidget* inner = m_view->getOrCreateGLWidget()) {
      for (QAction* action : inner->actions())
        action->setShortcut(QKeySequence());
    }
    m_shortcutsCleared = true;
  }
  QVEXDialog::paintEvent(event);
}
