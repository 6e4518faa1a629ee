#pragma once

#include <QBasicTimer>
#include <QMainWindow>
#include <QPointer>

class DovCanvas;
class DovDiffManager;
class DovSuperDocView;
class QVEXLogFileWidget;
class QVEXTranslationLog;
class QDockWidget;

namespace vex::v1_1 {
class ISession;
}

// The authoring program's main window. Start-up creates it without showing
// it; from its first show a coarse 200 ms idle timer polls the tool-bar
// actions, lets the active document controller purge removed documents and
// ends the program when an immediate shutdown was asked for.
class DovMainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit DovMainWindow(vex::v1_1::ISession* session, QWidget* parent = nullptr);
  ~DovMainWindow() override;

  vex::v1_1::ISession* session() const { return m_session; }

  // The document view in use; never null once the window exists.
  DovSuperDocView* tabWidget() const;
  // The current canvas of that view, or null on the start page.
  DovCanvas* currentCanvas() const;
  QVEXLogFileWidget* logWidget() const;
  DovDiffManager* diffManager() const { return m_diffManager; }

  // Set for "IMMEDIATE-SHUTDOWN": the next idle tick quits the event loop.
  void setImmediateShutdown(bool on) { m_immediateShutdown = on; }
  bool immediateShutdown() const { return m_immediateShutdown; }

  // True while a translation runs; puts "(Running)" in front of the title.
  void setTranslationRunning(bool running);
  bool isTranslationRunning() const { return m_translationRunning; }

  // Redraws every connection of the current canvas (connection style change).
  void redrawCurrentCanvas();

public slots:
  void updateFrameTitle();
  void logHelpStatusMessage(bool helpAvailable);
  void refreshDocumentPanels();
  void onIdleTimer();

signals:
  // Emitted after every idle tick, so tests and panels can follow the poll.
  void idleTick();

protected:
  void showEvent(QShowEvent* event) override;
  void timerEvent(QTimerEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void createDocks();

  vex::v1_1::ISession* m_session = nullptr;
  DovSuperDocView* m_view = nullptr;
  DovDiffManager* m_diffManager = nullptr;
  QVEXTranslationLog* m_log = nullptr;
  QDockWidget* m_logDock = nullptr;
  QBasicTimer m_idleTimer;
  bool m_immediateShutdown = false;
  bool m_translationRunning = false;
};
