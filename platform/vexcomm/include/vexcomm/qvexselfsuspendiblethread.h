#pragma once
// A thread that can suspend itself until another thread resumes it; the
// program's debugger waits at a breakpoint this way. The resume flag lives
// under the mutex, so a resume that comes before the wait is not lost.

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

class QVEXSelfSuspendibleThread : public QThread
{
  Q_OBJECT
public:
  explicit QVEXSelfSuspendibleThread(QObject* parent = nullptr);
  // Resumes the thread and waits for it to finish.
  ~QVEXSelfSuspendibleThread() override;

  // Only on the thread itself: waits, without time-out, until the resume
  // flag is set. Returns at once once the thread is finishing.
  void suspend();
  // Any thread: sets the flag and wakes the thread, whichever stop it
  // waits at (the end of a run, for one, releases any stop).
  void resume();
  // The thread clears the flag before it posts a stop, so an old resume
  // never skips a stop.
  void clearResumeFlag();
  // Whether the thread is waiting in `suspend` now.
  bool isSuspended() const;

  // Numbered stops, so an answer meets only the stop it was given for.
  // The thread opens a stop (clearing the flag) before it posts it and
  // gets the stop's serial (never 0); `resumeStop` resumes only while that
  // stop is still open, so an answer that belongs to an earlier stop, or a
  // second answer to the same one, is dropped instead of releasing a stop
  // nobody has seen.
  quint64 beginStop();
  bool resumeStop(quint64 stop);
  // Whether `stop` is the open stop and not answered yet.
  bool isStopPending(quint64 stop) const;

protected:
  // Resumes the thread for good: later `suspend` calls return at once.
  void finishSuspending();

private:
  mutable QMutex m_mutex;
  QWaitCondition m_condition;
  bool m_resumeFlag = false;
  bool m_suspended = false;
  bool m_finishing = false;
  quint64 m_stop = 0;
  bool m_stopPending = false;
};
