#include "dovloadprogress.h"

#include <QThread>

namespace {

// One handler at a time, with the thread that installed it.
std::function<void()> s_handler;
QThread* s_thread = nullptr;

} // namespace

DovLoadProgress::Scope::Scope(std::function<void()> handler)
    : m_previous(std::move(s_handler)), m_previousThread(s_thread)
{
  s_handler = std::move(handler);
  s_thread = QThread::currentThread();
}

DovLoadProgress::Scope::~Scope()
{
  s_handler = std::move(m_previous);
  s_thread = m_previousThread;
}

std::function<void()> DovLoadProgress::handler()
{
  if (!s_handler || s_thread != QThread::currentThread())
    return {};
  return s_handler;
}
