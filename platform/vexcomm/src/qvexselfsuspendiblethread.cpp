/*
 * Lets a thread park itself on a wait condition until another thread answers its current stop. The
 * thread calls `beginStop`, posts the serial and then calls `suspend`; others answer through
 * `resumeStop`, or release it through `resume`. All state sits under one mutex.
 */
#include "vexcomm/qvexselfsuspendiblethread.h"

#include <QMutexLocker>

QVEXSelfSuspendibleThread::QVEXSelfSuspendibleThread(QObject* parent) : QThread(parent) {}

QVEXSelfSuspendibleThread::~QVEXSelfSuspendibleThread()
{
  finishSuspending();
  wait();
}

void QVEXSelfSuspendibleThread::suspend()
{
  Q_ASSERT(QThread::currentThread() == this);
  QMutexLocker lock(&m_mutex);
  m_suspended = true;
  // The loop absorbs spurious wake-ups. The flag stays set afterwards, so without a new
  // `beginStop` the next `suspend` returns at once.
  while (!m_resumeFlag && !m_finishing)
    m_condition.wait(&m_mutex);
  m_suspended = false;
}

void QVEXSelfSuspendibleThread::resume()
{
  QMutexLocker lock(&m_mutex);
  m_resumeFlag = true;
  m_stopPending = false;
  m_condition.wakeOne();
}

quint64 QVEXSelfSuspendibleThread::beginStop()
{
  QMutexLocker lock(&m_mutex);
  m_resumeFlag = false;
  if (++m_stop == 0)
    m_stop = 1;
  m_stopPending = true;
  return m_stop;
}

bool QVEXSelfSuspendibleThread::resumeStop(quint64 stop)
{
  QMutexLocker lock(&m_mutex);
  // With stop 7 open, an answer to 6 is refused, the first answer to 7 succeeds and a second one
  // is refused.
  if (stop == 0 || stop != m_stop || !m_stopPending)
    return false;
  m_stopPending = false;
  m_resumeFlag = true;
  m_condition.wakeOne();
  return true;
}

bool QVEXSelfSuspendibleThread::isStopPending(quint64 stop) const
{
  QMutexLocker lock(&m_mutex);
  return stop != 0 && stop == m_stop && m_stopPending;
}

void QVEXSelfSuspendibleThread::clearResumeFlag()
{
  QMutexLocker lock(&m_mutex);
  m_resumeFlag = false;
}

bool QVEXSelfSuspendibleThread::isSuspended() const
{
  QMutexLocker lock(&m_mutex);
  return m_suspended;
}

void QVEXSelfSuspendibleThread::finishSuspending()
{
  QMutexLocker lock(&m_mutex);
  // Never cleared, so a later `beginStop` cannot make the thread wait again.
  m_finishing = true;
  m_resumeFlag = true;
  m_stopPending = false;
  m_condition.wakeAll();
}
