#include "dovtranswndmgr.h"

#include "dovmainwindow.h"

#include "dovplatform.h"

#include <QDeadlineTimer>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <sys/types.h>

DovTransWndMgr::DovTransWndMgr(DovMainWindow* window) : QObject(window), m_window(window)
{
  setObjectName("DovTransWndMgr");
  m_store = std::make_unique<vexutil::ex::TemporaryFileStore>(QStringLiteral("dovrun"), true, true);
}

DovTransWndMgr::~DovTransWndMgr() = default;

QString DovTransWndMgr::runFolder() const { return m_store ? m_store->baseFolder() : QString(); }

bool DovTransWndMgr::suspendProcess()
{
  // A process id of 0 or less would signal a whole process group.
  return m_processId > 0 && ::kill(pid_t(m_processId), SIGSTOP) == 0;
}

bool DovTransWndMgr::continueProcess() { return m_processId > 0 && ::kill(pid_t(m_processId), SIGCONT) == 0; }

void DovTransWndMgr::stop()
{
  if (m_processId <= 0)
    return;
  const qint64 processId = m_processId;
  m_processId = 0;
  if (m_window)
    m_window->onTranslationFinished();
  ::kill(pid_t(processId), SIGKILL);
  // Wait a little for the process to go; one that lingers is left to the system.
  QDeadlineTimer deadline(2000);
  while (!deadline.hasExpired() && ::kill(pid_t(processId), 0) == 0)
    QThread::msleep(20);
}
