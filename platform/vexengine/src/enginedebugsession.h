#pragma once
// The engine stand-in's end of the breakpoint channel: connects to the
// program's debugger on 127.0.0.1 and authenticates with the run's secret
// (VEX_DEBUG_SECRET), announces a server of its own that accepts only the
// same secret, sends a "FEATURE" per stop and waits for the user, and obeys
// what the program sends back ("MODE", "STATE", "UPDATE", "HITCOUNT",
// "HITCOUNT_REPORT"), all recorded for the tests.

#include <QByteArray>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <memory>
#include <thread>

class VEXCommClient;
class VEXCommServer;

class EngineDebugSession
{
public:
  struct Stop
  {
    QByteArray breakpointId;
    QByteArray feature; // the serialized feature as sent
    QByteArray sidecar;
    QByteArray definition;
    QList<QByteArray> definitionArguments;
  };

  // What the run does after a stop.
  enum class Next
  {
    Go,
    Stopped
  };

  EngineDebugSession();
  ~EngineDebugSession();

  // How the channel is opened: each try waits `authTimeoutMs` for the
  // program's answer to "AUTH".
  struct Opening
  {
    int attempts = 3;
    int authTimeoutMs = 2000;
  };

  // Connects, authenticates and sends "SERVER_PORT"; false (with `error`)
  // when the channel cannot be opened, and then the run must not go on:
  // its breakpoints could not stop it.
  bool start(int debugPort, const QByteArray& secret, const QByteArray& clientId, QString* error,
             const Opening& opening);
  bool isActive() const;

  // A connection's breakpoint as the translation file gives it.
  void addBreakpoint(const QByteArray& id, bool enabled, const QString& hitCountClause);
  // One feature crossed the connection `id`: counts the hit and tells
  // whether the run should stop here (enabled breakpoint whose condition
  // holds, or a pending step or pause), the first feature only when the
  // breakpoint has no condition. A breakpoint switched on by "STATE"
  // during the run stops the run as one from the translation file does.
  bool countAndCheck(const QByteArray& id, bool hasBreakpoint);
  // Sends the stop and waits for the program's answer.
  Next stop(const Stop& stop);
  // Scripted stops: skipped when their breakpoint was disabled or the
  // program asked never to stop again.
  bool stopWanted(const QByteArray& id) const;
  // Counts the script gives (HITCOUNT answers them before simulated ones).
  void setScriptedHitCounts(const QHash<QByteArray, int>& counts);
  // "DISC" (unless skipped), then the own server closes.
  void finish(bool sendDisc);

  // The record's part: "modeRequests", "stateRequests", "updateRequests",
  // "hitCountRequests", "stops".
  QJsonObject recordFields() const;
  QStringList modeRequests() const;

  // Whether `hits` satisfies a clause "HITCOUNT <op> <value>" (==, <, >,
  // MOF); a clause that cannot be read never stops.
  static bool hitCountConditionMet(const QString& clause, qint64 hits);

private:
  class Handler;
  friend class Handler;
  int serve(const QByteArray& word, QList<QByteArray>& arguments);

  std::unique_ptr<VEXCommClient> client_;
  std::unique_ptr<Handler> handler_;
  std::unique_ptr<VEXCommServer> server_;
  std::thread serverThread_;

  mutable QMutex mutex_;
  QString mode_ = QStringLiteral("CONTINUE");
  bool neverStop_ = false;
  bool stopRequested_ = false;
  bool stepPending_ = false;
  QByteArray lastStop_; // a step goes on to the next connection after this one
  QHash<QByteArray, bool> enabled_;
  QHash<QByteArray, QString> conditions_;
  QHash<QByteArray, qint64> hits_;
  QHash<QByteArray, bool> stoppedOnce_;
  QHash<QByteArray, int> scriptedCounts_;
  QJsonArray modeRequests_;
  QJsonArray stateRequests_;
  QJsonArray updateRequests_;
  QJsonArray hitCountRequests_;
  QJsonArray stops_;
};
