#pragma once
// A long read of a workspace file calls a handler between two whole objects
// every few tens of milliseconds, so that the application can paint and run
// its timers while the file is read. The handler is installed by the thread
// that reads, for the duration of one read; reads in other threads (workers
// that generate workspaces) never call it.

#include <functional>

class QThread;

class DovLoadProgress
{
public:
  class Scope
  {
  public:
    explicit Scope(std::function<void()> handler);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    std::function<void()> m_previous;
    QThread* m_previousThread = nullptr;
  };

  // The handler for a read in the calling thread; empty when there is none.
  static std::function<void()> handler();
};
