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
  while (!m_resumeFlag && !m_finishing)
    m_condition.wait(&m_mutex);
  m_suspended = false;
}

void QVEXSelfSuspendibleThread::resume()
{
  QMutexLocker lock(&m_mutex);
  m_resumeFlag = true;
  m_condition.wakeOne();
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
  m_finishing = true;
  m_resumeFlag = true;
  m_condition.wakeAll();
}
