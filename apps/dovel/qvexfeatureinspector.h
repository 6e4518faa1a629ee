#pragma once
// The feature inspector: the dock in which the user sees the feature at
// which a run with breakpoints stopped and answers how the run goes on
// (step, continue, continue ignoring breakpoints, pause at the next
// connection, stop). Every answer sends one "MODE" request to the engine
// and then resumes the debugger's request thread. The main window makes the
// one inspector; the debugger hands it its request thread and connection.

#include "qvexext/qvexdialog.h"

#include <QMutex>

#include <atomic>

namespace vex::v1_1 {
class IFeature;
class IFeatureDefinitionService;
class ISession;
class IString;
class IStringArray;
} // namespace vex::v1_1

class QLabel;
class QToolButton;
class QVEXFeatureInfoGLWidget;
class QVEXSelfSuspendibleThread;
class VEXCommClient;

class QVEXFeatureInspector : public QVEXDialog
{
  Q_OBJECT
public:
  QVEXFeatureInspector(vex::v1_1::ISession* session, QWidget* parent = nullptr);
  ~QVEXFeatureInspector() override;

  // Connected and waiting at a breakpoint.
  bool isPausedAtBreakpoint() const { return m_connected && m_waiting; }
  vex::v1_1::ISession* session() const { return m_session; }

  // The debugger's request thread, resumed by every answer; null when the
  // debugger's server failed to listen.
  void setRequestHandler(QVEXSelfSuspendibleThread* handler);
  // Any thread. The engine connection or null; null also clears waiting.
  // Returns only when no request of the inspector uses the old connection,
  // so the caller may then destroy it.
  void setEngineClient(VEXCommClient* client);
  // Shows one stop's feature (GUI thread): the serialized feature, the
  // side-car base name (may be empty), the definition name and arguments.
  // A feature that cannot be read is refused with a logged error and the
  // inspector says so; the run can go on.
  void showDebuggingFeature(const vex::v1_1::IString& featureText, const vex::v1_1::IString& sidecarBaseName,
                            const vex::v1_1::IString& definitionName,
                            const vex::v1_1::IStringArray& definitionArguments);
  // The folder side-car files may come from (the run folder); empty
  // refuses every side-car.
  void setSidecarFolder(const QString& folder);

  // The view while the dock is shown; null while it is closed.
  QVEXFeatureInfoGLWidget* featureView() const { return m_view; }
  // The shown feature; null when the view is blank.
  vex::v1_1::IFeature* shownFeature() const { return m_shownFeature; }
  // The message line under the buttons (a refused feature, for instance).
  QString messageText() const;
  bool isConnected() const { return m_connected; }

  QToolButton* stepButton() const { return m_stepButton; }
  QToolButton* continueButton() const { return m_continueButton; }
  QToolButton* continueNoStopButton() const { return m_continueNoStopButton; }
  QToolButton* breakButton() const { return m_breakButton; }
  QToolButton* stopButton() const { return m_stopButton; }

signals:
  void updateButtons_signal();
  // A stop to show; `stop` is the request thread's serial of it (0 for a
  // stop nobody waits at).
  void sendDebuggingMessage_signal(quint64 stop);

public slots:
  void setStep();
  void setContinue();
  void setContinueNoStop();
  void setBreak();
  void setStop();
  void updateButtons();
  // Request thread: posts a stop to the GUI thread.
  void sendDebuggingMessage(quint64 stop);
  // Wakes the request thread waiting at `stop` (0: the shown stop) without
  // telling the engine. An answer to a stop already answered, or to one
  // not shown yet, releases nothing.
  void resumeVEX(quint64 stop = 0);
  bool isVEXSuspended() const { return m_waiting; }
  void continueIfHiddenAndPaused();
  void onFeatureInspectorToggled(bool on);

protected:
  void paintEvent(QPaintEvent* event) override;

private slots:
  void updateButtons_slot();
  void sendDebuggingMessage_slot(quint64 stop);

private:
  void answer(const char* word, bool clearFeature, bool clearHit);
  void clearShownFeature();
  void setMessage(const QString& text);
  bool sidecarNameAllowed(const QString& baseName) const;

  vex::v1_1::ISession* m_session = nullptr;
  QVEXFeatureInfoGLWidget* m_view = nullptr;
  QWidget* m_placeholder = nullptr;
  QLabel* m_message = nullptr;
  QToolButton* m_stepButton = nullptr;
  QToolButton* m_continueButton = nullptr;
  QToolButton* m_continueNoStopButton = nullptr;
  QToolButton* m_breakButton = nullptr;
  QToolButton* m_stopButton = nullptr;
  // Guards the engine connection between the GUI thread's answers and the
  // request thread that replaces it.
  mutable QMutex m_clientMutex;
  VEXCommClient* m_engineClient = nullptr;
  QVEXSelfSuspendibleThread* m_requestHandler = nullptr;
  // Set by the request thread, read by the GUI thread.
  std::atomic<bool> m_waiting{false};
  std::atomic<bool> m_connected{false};
  // The stop the inspector shows and has not answered; 0 for none.
  std::atomic<quint64> m_shownStop{0};
  vex::v1_1::IFeature* m_rebuiltFeature = nullptr;
  vex::v1_1::IFeature* m_shownFeature = nullptr;
  vex::v1_1::IFeatureDefinitionService* m_definitionService = nullptr;
  bool m_shortcutsCleared = false;
  QString m_sidecarFolder;
};
