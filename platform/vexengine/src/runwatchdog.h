#pragma once
// Watches one run's time and its process's memory from a thread of its
// own: once the run passes MAX_RUN_SECONDS or its resident size passes
// MAX_MEMORY_MB, reached() turns true, and the places that move a run on
// (the executor between features, the readers between lines, the
// querier's progress handler, the Clipper) stop there, failing the run
// with message(). Nothing is killed mid-write: the run stops itself and
// discards what it staged. One run a process, so the state is the
// process's.

#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

class RunBounds;

class RunWatchdog
{
public:
  explicit RunWatchdog(const RunBounds& bounds);
  ~RunWatchdog();
  RunWatchdog(const RunWatchdog&) = delete;
  RunWatchdog& operator=(const RunWatchdog&) = delete;

  // True once a bound is reached; an atomic load unless the checks are
  // slowed for a test.
  static bool reached()
  {
    const int state = state_.load(std::memory_order_relaxed);
    return state != 0 && reachedSlowly(state);
  }
  // "The run exceeds the bound of ... (SETTING)...", for the bound reached.
  static QString message();

  // The engine process's resident bytes, from /proc/self/statm.
  static qint64 residentBytes();

private:
  enum State
  {
    kReached = 1,
    kSlowed = 2
  };
  static bool reachedSlowly(int state);
  void watch(qint64 seconds, qint64 memoryBytes);
  void trip(const QString& message);

  static std::atomic<int> state_;
  static std::mutex messageMutex_;
  static QString message_;

  std::mutex mutex_;
  std::condition_variable wake_;
  bool ending_ = false;
  std::thread thread_;
};
