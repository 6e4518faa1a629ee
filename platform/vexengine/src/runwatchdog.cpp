#include "runwatchdog.h"

#include "runbounds.h"

#include "seams/failures.h"

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <unistd.h>

namespace {

// Often enough that a bound reached stops the run within a fraction of a
// second; reading statm takes microseconds.
constexpr std::chrono::milliseconds kTick(50);

} // namespace

std::atomic<int> RunWatchdog::state_{0};
std::mutex RunWatchdog::messageMutex_;
QString RunWatchdog::message_;

RunWatchdog::RunWatchdog(const RunBounds& bounds)
{
  {
    const std::lock_guard<std::mutex> lock(messageMutex_);
    message_.clear();
  }
  // A test's slow run: each check takes a tenth of a second.
  state_.store(platform::seams::Failures::isOn(QStringLiteral("bounds.slowChecks")) ? kSlowed : 0);
  thread_ = std::thread(&RunWatchdog::watch, this, bounds.runSeconds, bounds.memoryBytes);
}

RunWatchdog::~RunWatchdog()
{
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    ending_ = true;
  }
  wake_.notify_all();
  thread_.join();
  // Checks after the run have nothing to stop.
  state_.store(0);
}

bool RunWatchdog::reachedSlowly(int state)
{
  if (state & kSlowed)
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  return (state_.load() & kReached) != 0;
}

QString RunWatchdog::message()
{
  const std::lock_guard<std::mutex> lock(messageMutex_);
  return message_;
}

qint64 RunWatchdog::residentBytes()
{
  // The second of statm's numbers, in pages.
  static const long page = ::sysconf(_SC_PAGESIZE);
  FILE* statm = std::fopen("/proc/self/statm", "re");
  if (!statm)
    return 0;
  long long size = 0;
  long long resident = 0;
  const bool read = std::fscanf(statm, "%lld %lld", &size, &resident) == 2;
  std::fclose(statm);
  return read ? qint64(resident) * page : 0;
}

void RunWatchdog::trip(const QString& message)
{
  {
    const std::lock_guard<std::mutex> lock(messageMutex_);
    message_ = message;
  }
  state_.fetch_or(kReached);
}

void RunWatchdog::watch(qint64 seconds, qint64 memoryBytes)
{
  // A century at most, so that the clock's nanoseconds cannot overflow.
  constexpr qint64 kCentury = 100LL * 365 * 24 * 3600;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(std::min(seconds, kCentury));
  // A test's machine whose memory is full: the resident size reads as the bound's.
  const bool full = platform::seams::Failures::isOn(QStringLiteral("bounds.memoryFull"));
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    if (wake_.wait_until(lock, std::min(deadline, std::chrono::steady_clock::now() + kTick),
                         [this] { return ending_; }))
      return;
    if (std::chrono::steady_clock::now() >= deadline) {
      trip(QStringLiteral("The run exceeds the bound of %1 s on the run's time (%2); nothing of it is kept")
               .arg(seconds)
               .arg(RunBounds::kRunSecondsSetting));
      return;
    }
    const qint64 resident = full ? memoryBytes + RunBounds::kMegabyte : residentBytes();
    if (resident > memoryBytes) {
      trip(QStringLiteral("The run %1: it holds %2 MB; nothing of it is kept")
               .arg(RunBounds::exceeds(memoryBytes, QStringLiteral("the run's memory"),
                                       RunBounds::kMemorySetting))
               .arg(resident / RunBounds::kMegabyte));
      return;
    }
  }
}
