/*
 * Keeps usage sessions in a process-wide list and records their start and end through
 * Calls::record(). Starting a session appends it to the list, and the current session is simply
 * the last one appended, whether or not it has ended. The list and each session's ended flag have
 * separate mutexes.
 */
#include "qvexusagestats.h"

#include "seams/calls.h"

#include <QMutex>
#include <QMutexLocker>
#include <memory>
#include <vector>

namespace {

const QString kComponent = QStringLiteral("vex_usagestats");

class RecordingSession : public IVEXUsageStatsSession
{
public:
  RecordingSession(const QVariantMap& installation, const QVariantMap& machine, const QVariantMap& options)
      : installation_(installation), machine_(machine), options_(options)
  {}

  void endSession() override
  {
    {
      // Testing and setting the flag under one lock lets a single caller get through, so the end
      // is recorded once even when threads race. The inner block releases the lock before the
      // recorder is called.
      QMutexLocker lock(&mutex_);
      if (ended_)
        return;
      ended_ = true;
    }
    platform::seams::Calls::record(kComponent, QStringLiteral("endSession"));
  }
  bool isEnded() const override
  {
    QMutexLocker lock(&mutex_);
    return ended_;
  }
  QVariantMap installation() const override { return installation_; }
  QVariantMap machine() const override { return machine_; }
  QVariantMap options() const override { return options_; }

private:
  // Constant after construction, which is why the getters read them without the mutex.
  const QVariantMap installation_, machine_, options_;
  mutable QMutex mutex_;
  bool ended_ = false;
};

struct Sessions
{
  QMutex mutex;
  // Holding pointers keeps each session at its address when the vector grows; callers hold raw
  // pointers to them.
  std::vector<std::unique_ptr<RecordingSession>> all;
};

Sessions& sessions()
{
  static Sessions s;
  return s;
}

} // namespace

QString IVEXUsageStatsOptions::cmdLineFlagEndpoint() { return QStringLiteral("usage-stats-endpoint"); }

QString IVEXUsageStatsOptions::cmdLineFlagSleepDuration() { return QStringLiteral("usage-stats-sleep"); }

IVEXUsageStatsSession* QVEXStartUsageStatsSession(const QVariantMap& installation, const QVariantMap& machine,
                                                  const QVariantMap& options)
{
  auto session = std::make_unique<RecordingSession>(installation, machine, options);
  // Taken before the move below, which leaves the local pointer null.
  RecordingSession* result = session.get();
  {
    Sessions& s = sessions();
    QMutexLocker lock(&s.mutex);
    s.all.push_back(std::move(session));
  }
  platform::seams::Calls::record(kComponent, QStringLiteral("startSession"),
                                 {installation, machine, options});
  return result;
}

IVEXUsageStatsSession* QVEXCurrentUsageStatsSession()
{
  Sessions& s = sessions();
  QMutexLocker lock(&s.mutex);
  return s.all.empty() ? nullptr : s.all.back().get();
}

bool isTestsuiteEnv(int, char**)
{
  return qEnvironmentVariable("VEX_STANDIN_TESTSUITE") == QLatin1String("1");
}
