#pragma once

#include <QHash>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>

class DovMainWindow;
class QThread;
class QVEXLogFileWidget;
class QVEXLogWatcher;

namespace vexutil::ex {
class TemporaryFileStore;
}

// Runs the translation engine as a child process for the main window, with
// which it is deleted: program, argument list (no shell), environment and a
// fresh temporary folder per run; the engine's log is read by a watcher on a
// thread of its own. When the process ends, the document controller's end of
// run for the kind of run is called, once per run.
class DovTransWndMgr : public QObject
{
  Q_OBJECT
public:
  // The kinds of engine run; the kind decides the program, the log
  // arguments and the end-of-run handler.
  enum RunMode
  {
    DatasetRun = 0,
    GenerationRun = 1,
    TranslationRun = 2,
    BatchDeployRun = 3,
    NoRun = 4
  };

  explicit DovTransWndMgr(DovMainWindow* window);
  ~DovTransWndMgr() override;

  // Starts one engine run (asynchronous): `arguments` for the program of
  // `runMode`, in `workingDirectory`. `notifyFinishOnStop` lets stop() end
  // the run before the process is ended; `clearLog` clears the log view
  // first; `useParameterFile` moves every argument into an owner-only
  // parameter file in the run's folder. The caller starts a run only while
  // none runs.
  void startTranslation(const QStringList& arguments, const QString& workingDirectory, int runMode,
                        bool notifyFinishOnStop, bool clearLog, bool useParameterFile);
  // Ends the current run within about two seconds, a paused engine too.
  // Variables added to the environment of the next engine started; taken
  // by that start (so a secret reaches one run only).
  void setRunEnvironment(const QHash<QString, QString>& variables) { m_nextRunEnvironment = variables; }
  void stop();
  // SIGCONT (resume) or SIGSTOP to the running engine; true when the signal
  // was delivered, false when no engine runs.
  bool setSuspended(bool resume);
  // Removes the unlocked run folders of earlier runs; with `otherStores`
  // also those of other program instances (never this one's own store).
  void purgeTemporaryFiles(bool otherStores);

  DovMainWindow* mainWindow() const { return m_window; }
  // The store's base folder, which holds one folder per run.
  QString runFolder() const;
  // The temporary folder of the current or last run; empty before a run.
  QString runTemporaryFolder() const { return m_runTempFolder; }
  int runMode() const { return m_runMode; }
  // True from the start of a run until its end was reported.
  bool isRunning() const { return m_runActive; }
  // Whether the current or last run was ended by stop() (the user's Stop,
  // or a close that ends the run), not by the engine.
  bool stoppedByUser() const { return m_stopRequested; }
  // The user ended the run some other way (Stop at a breakpoint).
  void noteStopRequested()
  {
    if (m_runActive)
      m_stopRequested = true;
  }
  // Whether the current or last run's engine process started at all.
  bool engineStarted() const { return m_engineStarted; }
  // The engine's process id while its process lives, 0 otherwise.
  qint64 processId() const;
  QVEXLogWatcher* logWatcher() const { return m_logWatcher; }
  // The full path of the engine program of a run mode.
  static QString programPath(int runMode);
  // 0 success, 1 failure (exit code not 0), 2 crashed or stopped.
  static int translationOutcome(int exitCode, QProcess::ExitStatus status);

signals:
  // Once per run, after its end was handed to the controller: the run
  // mode and the outcome (see translationOutcome; 1 for a run that could
  // not start).
  void runEnded(int runMode, int outcome);

private slots:
  void onStarted();
  void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
  void onError(QProcess::ProcessError error);

private:
  QString writeParameterFile(const QStringList& arguments);
  void endRun(int outcome);
  void removeRunFiles();

  DovMainWindow* m_window = nullptr;
  int m_runMode = NoRun;
  bool m_notifyFinishOnStop = false;
  // A run is between its start and the report of its end.
  bool m_runActive = false;
  // Set while stop() ends the process: its end is no crash.
  bool m_stopping = false;
  bool m_stopRequested = false;
  bool m_engineStarted = false;
  // A crash reported by the process, logged once its output is in the log.
  bool m_crashPending = false;
  QString m_crashedProgram;
  QProcess* m_process = nullptr;
  QThread* m_watcherThread = nullptr;
  QVEXLogWatcher* m_logWatcher = nullptr;
  QVEXLogFileWidget* m_logWidget = nullptr;
  std::unique_ptr<vexutil::ex::TemporaryFileStore> m_store;
  QHash<QString, QString> m_nextRunEnvironment;
  QString m_runTempFolder;
  QString m_parameterFile;
};
