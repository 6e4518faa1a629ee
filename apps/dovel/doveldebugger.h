#pragma once
// The program's end of the breakpoint channel with the translation engine.
// Owned by the document controller from the first run with breakpoints for
// the rest of the program's life: it keeps a request server on 127.0.0.1,
// serves the engine's "AUTH", "SERVER_PORT", "FEATURE" and "DISC" on its
// request thread, hands each stop to the feature inspector, and asks the
// engine for hit counts over its own connection to the engine's server.

#include "dovhitcounttable.h"

#include "vexcomm/vexcommrequesthandler.h"
#include "vexobj/obsoletestrings.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QPointer>
#include <QString>

#include <atomic>
#include <memory>

class QVEXFeatureInspector;
class RequestHandler;
class VEXCommClient;
class VEXCommServer;

class DovelDebugger : public VEXCommRequestHandler
{
public:
  // The name the program authenticates with at the engine's server.
  static const char* const kProgramClientId;

  explicit DovelDebugger(QVEXFeatureInspector* inspector);
  ~DovelDebugger() override;
  DovelDebugger(const DovelDebugger&) = delete;
  DovelDebugger& operator=(const DovelDebugger&) = delete;

  // Request thread: one request of the engine; the list is also the reply.
  int handleRequest(const char* word, vex::v1_1::IStringArray& argumentsAndReply) override;

  // The hit count of one breakpoint: asked of the engine while connected,
  // else read from the table of the last report (0 when not there).
  // `askEngine` false reads the table even while connected (a paused
  // engine answers nothing).
  uint32_t requestHitCount(const vex::v1_1::IString& breakpointId, bool askEngine = true);
  // Fetches every hit count, closes the engine connection, detaches the
  // inspector and resumes a request thread waiting at a stop.
  void requestHitCountReport();
  // Empties the hit-count table, keeping its bucket count.
  void clearBreakpoints();

  // A fresh random secret (128 bits, hex) for the next run: the engine gets
  // it in its environment as VEX_DEBUG_SECRET; only a client that shows it
  // may use the channel. Never logged or written anywhere.
  QByteArray startRun();
  // The secret of the current run; empty before the first.
  QByteArray runSecret() const;
  // True while a run is open (from `startRun` to its hit-count report)
  // whose engine has not authenticated: its breakpoints cannot stop it.
  bool runWithoutEngine() const { return m_runOpen && !m_engineJoined; }

  // The fields of the last "FEATURE" stop, read on the GUI thread in the
  // inspector's slot before the request thread is resumed.
  void copyMessageText(vex::v1_1::IString& out) const;
  VEXObsoleteStringImp messageTextString() const;
  void copyMessageArguments(vex::v1_1::IString& name, vex::v1_1::IStringArray& arguments) const;
  const vex::v1_1::IString& sidecarBaseName() const { return m_sidecarBaseName; }

  // The port the request server listens on; 0 when listening failed.
  int port() const { return m_debugPort; }
  int enginePort() const { return m_enginePort; }
  // The connection to the engine's server; null when not connected. Use
  // it only under `engineMutex`.
  VEXCommClient* engineClient() const { return m_engineClient.get(); }
  // Held around every use of the engine connection and the table, so that
  // neither thread uses them while the other replaces or fills them.
  QMutex& engineMutex() const { return m_engineMutex; }
  // Sends a request over the engine connection under the mutex;
  // FailureResult without a connection.
  int performEngineRequest(const char* word, vex::v1_1::IStringArray& argumentsAndReply);

  // Result of `deliverOrHold` for a request held back.
  static constexpr int kHeldResult = -100;
  // A breakpoint change for the engine of the open run. Sent at once when
  // the engine can answer; held when it cannot (not connected back yet, or
  // `engineFrozen`: stopped by the user's pause) and sent, in order, as
  // soon as it can (`sendHeldRequests`, or the engine's connection). A
  // held "STATE" replaces an earlier held one of the same breakpoint.
  // Returns the engine's result, kHeldResult when held, FailureResult
  // without an open run. GUI thread.
  int deliverOrHold(const QByteArray& word, const QList<QByteArray>& arguments, bool engineFrozen);
  // Sends the held changes now that the engine answers again; returns how
  // many went out. Held changes stay held without a connection.
  int sendHeldRequests();
  int heldRequestCount() const;

  RequestHandler* requestThread() const { return m_requestThread.get(); }
  const DovHitCountTable& hitCountTable() const { return m_hitCounts; }
  QVEXFeatureInspector* featureInspector() const;

  // Decimal reading as the protocol's counts travel: leading blanks and a
  // sign accepted, reading stops at the first non-digit, no digits or a
  // negative value give 0.
  static uint32_t parseCount(const QByteArray& text);

private:
  int handleServerPort(vex::v1_1::IStringArray& arguments);
  int handleFeature(vex::v1_1::IStringArray& arguments);
  void detachEngineClient();
  // Under the engine mutex, with a connection.
  int sendHeldRequestsLocked();

  int m_debugPort = 0;
  int m_enginePort = 0;
  std::unique_ptr<VEXCommServer> m_server;
  std::unique_ptr<VEXCommClient> m_engineClient;
  VEXObsoleteStringImp m_featureText;
  VEXObsoleteStringImp m_sidecarBaseName;
  VEXObsoleteStringImp m_breakpointId;
  std::unique_ptr<RequestHandler> m_requestThread;
  // Not owned; the main window may go before the controller that owns this.
  QPointer<QVEXFeatureInspector> m_inspector;
  DovHitCountTable m_hitCounts;
  VEXObsoleteStringImp m_definitionName;
  VEXObsoleteStringArrayImp m_definitionArguments;
  mutable QMutex m_engineMutex;
  QByteArray m_secret;
  // From `startRun` to the run's end (the hit-count report): only then may
  // a stop hold the engine. A stop that comes after the end (the engine
  // went on while it was being stopped) is let go at once, so no thread
  // waits for an engine that is gone.
  std::atomic<bool> m_runOpen{false};
  // The open run's engine has authenticated.
  std::atomic<bool> m_engineJoined{false};
  // Breakpoint changes the engine could not take yet (word, arguments);
  // under the engine mutex; dropped when the run ends.
  QList<QPair<QByteArray, QList<QByteArray>>> m_heldRequests;
};
