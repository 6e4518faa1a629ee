#pragma once

#include <QObject>
#include <memory>

class DovMainWindow;

namespace vexutil::ex {
class TemporaryFileStore;
}

// Runs the translation engine as a child process for the main window, with
// which it is deleted. It keeps its run files in the temporary store
// "dovrun"; nothing runs until a translation is started.
class DovTransWndMgr : public QObject
{
  Q_OBJECT
public:
  explicit DovTransWndMgr(DovMainWindow* window);
  ~DovTransWndMgr() override;

  DovMainWindow* mainWindow() const { return m_window; }
  QString runFolder() const;
  bool isRunning() const { return m_processId > 0; }
  // The engine's process id while one runs, 0 when none; the engine runner
  // sets it when it starts the process and clears it when the process ends.
  qint64 processId() const { return m_processId; }
  void setProcessId(qint64 processId) { m_processId = processId > 0 ? processId : 0; }
  // Suspends (SIGSTOP) or continues (SIGCONT) the engine process; false when
  // none runs or the signal could not be sent.
  bool suspendProcess();
  bool continueProcess();
  // Ends a running translation: the window's end of run first, then the
  // process is killed (a suspended one too).
  void stop();

private:
  DovMainWindow* m_window = nullptr;
  qint64 m_processId = 0;
  std::unique_ptr<vexutil::ex::TemporaryFileStore> m_store;
};
