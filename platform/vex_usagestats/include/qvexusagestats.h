#pragma once
// Usage statistics. Nothing is sent anywhere: a session records its start
// and its end ("vex_usagestats" records of platform::seams::Calls) and keeps
// what it was started with.

#include <QString>
#include <QVariantMap>

class IVEXUsageStatsSession
{
public:
  virtual ~IVEXUsageStatsSession() = default;
  // Ends the session; later calls have no effect.
  virtual void endSession() = 0;
  virtual bool isEnded() const = 0;
  virtual QVariantMap installation() const = 0;
  virtual QVariantMap machine() const = 0;
  virtual QVariantMap options() const = 0;
};

class IVEXUsageStatsOptions
{
public:
  // Command-line flag names, without dashes.
  static QString cmdLineFlagEndpoint();      // "usage-stats-endpoint"
  static QString cmdLineFlagSleepDuration(); // "usage-stats-sleep"
};

// Starts a recording session. The library owns the session; it lives until
// the process ends, so a caller's pointer stays valid.
IVEXUsageStatsSession* QVEXStartUsageStatsSession(const QVariantMap& installation, const QVariantMap& machine,
                                                  const QVariantMap& options);

// The session started last, null before the first start.
IVEXUsageStatsSession* QVEXCurrentUsageStatsSession();

// True when VEX_STANDIN_TESTSUITE is "1".
bool isTestsuiteEnv(int argc, char** argv);
