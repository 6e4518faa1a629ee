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
  // Any thread: sets the flag and wakes the thread.
  void resume();
  // The thread clears the flag before it posts a stop, so an old resume
  // never skips a stop.
  void clearResumeFlag();
  // Whether the thread is waiting in `suspend` now.
  bool isSuspended() const;

protected:
  // Resumes the thread for good: later `suspend` calls return at once.
  void finishSuspending();

private:
  mutable QMutex m_mutex;
  QWaitCondition m_condition;
  bool m_resumeFlag = false;
  bool m_suspended = false;
  bool m_finishing = false;
};
