/*
 * Runs the breakpoint channel between this program and the translation engine, with requests
 * served on one thread while the GUI thread sends changes and reads counts. The constructor starts
 * the server, and `startRun` opens a run and makes its secret. The engine then authenticates and
 * names its own port, and the program connects back with the same secret and sends the changes
 * held until then. A stop suspends the request thread until it is resumed, and the end of the run
 * collects the hit counts and drops the connection. The engine mutex guards the connection, the
 * secret, the held changes and the count table's use during a run.
 */
#include "doveldebugger.h"

#include "dovapp.h"
#include "qvexfeatureinspector.h"
#include "requesthandler.h"

#include "vexcomm/vexcommclient.h"
#include "vexcomm/vexcommlog.h"
#include "vexcomm/vexcommserver.h"

#include <QMutexLocker>
#include <QThread>

#include <utility>

#include <sodium.h>

const char* const DovelDebugger::kProgramClientId = "vexdovel";

namespace {

// A null word matches nothing, and case is ignored, so "disc" is served like "DISC".
bool wordIs(const char* word, const char* expected) { return word && qstricmp(word, expected) == 0; }

QByteArray element(const vex::v1_1::IStringArray& list, uint32_t index)
{
  // An index the list refuses gives an empty array, which the caller cannot tell from an element
  // that is empty.
  VEXObsoleteStringImp text;
  if (list.getElement(index, text) != 0)
    return QByteArray();
  return text.bytes();
}

} // namespace

DovelDebugger::DovelDebugger(QVEXFeatureInspector* inspector) : m_inspector(inspector), m_hitCounts(16, 0.7)
{
  // The channel's refusals belong in the program's log.
  vexcomm::setLogSink([](QtMsgType type, const QString& text) {
    if (type == QtCriticalMsg)
      DovApp::logError(text);
    else
      DovApp::logWarning(text);
  });
  m_server = std::make_unique<VEXCommServer>(0, this);
  // Here a nonzero result means success, unlike `getElement`, where 0 does. When listening fails
  // there is no request thread and `m_debugPort` stays 0, so the inspector is handed a null
  // request handler.
  if (m_server->listen(0) != 0) {
    m_requestThread = std::make_unique<RequestHandler>(m_server.get());
    m_requestThread->start(QThread::InheritPriority);
    m_debugPort = m_server->port();
  }
  if (m_inspector)
    m_inspector->setRequestHandler(m_requestThread.get());
}

// The order matters: the inspector drops its raw pointers before their objects go, the server is
// closed before the thread that serves it is destroyed, and the server object goes last because
// the thread was given a plain pointer to it.
DovelDebugger::~DovelDebugger()
{
  vexcomm::setLogSink({});
  if (m_inspector) {
    m_inspector->setEngineClient(nullptr);
    m_inspector->setRequestHandler(nullptr);
  }
  if (m_server)
    m_server->close();
  m_requestThread.reset();
  {
    QMutexLocker lock(&m_engineMutex);
    m_engineClient.reset();
  }
  m_server.reset();
}

QByteArray DovelDebugger::startRun()
{
  unsigned char bytes[16];
  randombytes_buf(bytes, sizeof bytes);
  // Sixteen random bytes become 32 hex digits. The raw bytes are then wiped with `sodium_memzero`,
  // since a compiler may drop a plain memset of a buffer that is not read again.
  const QByteArray secret = QByteArray(reinterpret_cast<const char*>(bytes), int(sizeof bytes)).toHex();
  sodium_memzero(bytes, sizeof bytes);
  {
    QMutexLocker lock(&m_engineMutex);
    m_secret = secret;
    // Changes for an earlier run's engine mean nothing to this one, whose
    // translation file already carries every breakpoint as it is now.
    m_heldRequests.clear();
  }
  if (m_server)
    m_server->setSecret(secret);
  // Cleared before the run opens. In the other order, `runWithoutEngine` could for a moment take
  // the former run's engine for this one's.
  m_engineJoined = false;
  m_runOpen = true;
  return secret;
}

QVEXFeatureInspector* DovelDebugger::featureInspector() const { return m_inspector.data(); }

QByteArray DovelDebugger::runSecret() const
{
  QMutexLocker lock(&m_engineMutex);
  return m_secret;
}

// The list carries the arguments in and the reply out, so an argument has to be read before
// `clearElements`. An unknown word gets an empty list and FailureResult.
int DovelDebugger::handleRequest(const char* word, vex::v1_1::IStringArray& list)
{
  if (wordIs(word, "AUTH")) {
    const bool haveId = list.elementCount() > 0;
    // The reply is cut to 254 bytes; its fixed words take 36, which leaves 218 for the client's
    // identifier.
    const QByteArray reply =
        haveId ? (QByteArray("Successful authentication of client ") + element(list, 0)).left(254)
               : QByteArray("Authentication requires a valid client identifier argument.");
    list.clearElements();
    list.appendIString(VEXObsoleteStringImp(reply));
    // Only the server's own check of the run's secret lets "AUTH" get here.
    if (haveId && m_runOpen)
      m_engineJoined = true;
    return haveId ? VEXCommRequestProtocol::SuccessResult : VEXCommRequestProtocol::FailureResult;
  }
  if (wordIs(word, "SERVER_PORT"))
    return handleServerPort(list);
  if (wordIs(word, "FEATURE"))
    return handleFeature(list);
  if (wordIs(word, "DISC")) {
    // Runs before the reply is filled in, so the counts are already in the table when the engine
    // learns that it is disconnected.
    requestHitCountReport();
    list.clearElements();
    list.appendCString("Successful disconnection");
    return VEXCommRequestHandler::CleanDisconnectResult;
  }
  list.clearElements();
  return VEXCommRequestProtocol::FailureResult;
}

int DovelDebugger::handleServerPort(vex::v1_1::IStringArray& list)
{
  // A request without a port changes nothing and still succeeds.
  if (list.elementCount() == 0)
    return VEXCommRequestProtocol::SuccessResult;
  bool ok = false;
  const int port = element(list, 0).trimmed().toInt(&ok);
  // Blanks around the number are accepted, so " 5000 " gives 5000; "70000" parses but is refused
  // by the range, and "50a" fails to parse.
  if (!ok || port < 1 || port > 65535) {
    DovApp::logWarning(QStringLiteral("Breakpoint channel: refused an engine server port out of range."));
    return VEXCommRequestProtocol::FailureResult;
  }
  m_enginePort = port;
  QMutexLocker lock(&m_engineMutex);
  // The old connection goes before the new one is tried. If connecting fails there is no client at
  // all: counts then come from the table and breakpoint changes go on being held.
  detachEngineClient();
  auto client = std::make_unique<VEXCommClient>(port);
  client->setCredentials(kProgramClientId, m_secret);
  if (!client->connect())
    return VEXCommRequestProtocol::FailureResult;
  m_engineClient = std::move(client);
  if (m_inspector)
    m_inspector->setEngineClient(m_engineClient.get());
  // Breakpoint changes made while the engine was starting reach it now,
  // before its first stop can depend on them.
  sendHeldRequestsLocked();
  return VEXCommRequestProtocol::SuccessResult;
}

int DovelDebugger::handleFeature(vex::v1_1::IStringArray& list)
{
  const uint32_t count = list.elementCount();
  if (count == 0) {
    list.clearElements();
    return VEXCommRequestProtocol::FailureResult;
  }
  list.getElement(0, m_featureText);
  if (count >= 3) {
    list.getElement(1, m_sidecarBaseName);
    list.getElement(2, m_breakpointId);
  }
  m_definitionName.assignCString("");
  m_definitionArguments.clearElements();
  // A definition is taken only with at least one argument. Seven elements give the name (index 3)
  // and three arguments (4 to 6); with four elements the name is left empty.
  if (count >= 5) {
    list.getElement(3, m_definitionName);
    VEXObsoleteStringImp argument;
    for (uint32_t i = 4; i < count; ++i) {
      list.getElement(i, argument);
      m_definitionArguments.appendIString(argument);
    }
  }

  // Only the request thread waits for the user; a caller on any other
  // thread (a test of the table) gets its answer at once.
  RequestHandler* thread = m_requestThread.get();
  const bool onRequestThread = thread && QThread::currentThread() == thread;
  if (onRequestThread && !m_runOpen) {
    DovApp::logWarning(QStringLiteral("Breakpoint channel: a stop after the end of the run was let go."));
    m_definitionName.assignCString("");
    m_definitionArguments.clearElements();
    return VEXCommRequestProtocol::SuccessResult;
  }
  // The stop's serial travels with its signal: only an answer given to
  // this stop, after the GUI thread has shown it, lets it go.
  const quint64 stop = onRequestThread ? thread->beginStop() : 0;
  // Without an inspector nobody could answer: the stop is not held.
  if (m_inspector) {
    m_inspector->sendDebuggingMessage(stop);
    if (onRequestThread)
      thread->suspend();
  }

  // The thread gets here after the stop has been let go. The definition belongs to that stop only,
  // while the feature text, base name and breakpoint id stay until a later request replaces them.
  m_definitionName.assignCString("");
  m_definitionArguments.clearElements();
  return VEXCommRequestProtocol::SuccessResult;
}

// " 12x" gives 12, "-5" gives 0 and "4294967296" gives 4294967295, the largest value that fits.
uint32_t DovelDebugger::parseCount(const QByteArray& text)
{
  int i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
    ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  uint64_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    // The cap is applied after each digit, so the value multiplied here is at most 4294967295 and
    // the product stays far inside 64 bits, however long the text is.
    value = value * 10 + uint64_t(text[i] - '0');
    if (value > 0xffffffffull)
      value = 0xffffffffull;
  }
  // A negative count from the engine reads as no hits.
  return negative ? 0 : uint32_t(value);
}

uint32_t DovelDebugger::requestHitCount(const vex::v1_1::IString& breakpointId, bool askEngine)
{
  const QByteArray id(breakpointId.data(), int(breakpointId.length()));
  QMutexLocker lock(&m_engineMutex);
  if (m_engineClient && askEngine) {
    VEXObsoleteStringArrayImp list;
    list.appendIString(VEXObsoleteStringImp(id));
    // While connected, a refused or empty answer gives 0 and does not fall back on the table,
    // which may still hold the counts of an earlier run.
    if (m_engineClient->performRequest("HITCOUNT", list) == VEXCommRequestProtocol::SuccessResult &&
        list.elementCount() > 0)
      return parseCount(element(list, 0));
    return 0;
  }
  uint32_t count = 0;
  return m_hitCounts.find(id, &count) ? count : 0;
}

void DovelDebugger::requestHitCountReport()
{
  // The run is over: a stop still on its way is not held.
  m_runOpen = false;
  {
    QMutexLocker lock(&m_engineMutex);
    m_heldRequests.clear();
    if (m_engineClient) {
      // Emptied only when there is an engine to ask: without a connection the earlier counts stay,
      // and after a refused report the table is empty.
      m_hitCounts.clear();
      VEXObsoleteStringArrayImp list;
      if (m_engineClient->performRequest("HITCOUNT_REPORT", list) == VEXCommRequestProtocol::SuccessResult) {
        const QList<QByteArray> elements = list.byteList();
        // Identifiers and counts alternate: A, 3, B, 5 stores 3 for A and 5 for B. An identifier
        // at the end without a count is stored with 0.
        for (int i = 0; i < elements.size(); i += 2)
          m_hitCounts.insert(elements.at(i), i + 1 < elements.size() ? parseCount(elements.at(i + 1)) : 0);
      }
      detachEngineClient();
    }
  }
  if (m_inspector)
    m_inspector->setEngineClient(nullptr);
  // Comes last, with the run already marked closed, so a further stop from the released engine
  // passes through `handleFeature` without being held.
  if (m_requestThread)
    m_requestThread->resume();
}

// Call it with the engine mutex held, as both callers do. It must not lock the mutex itself: a
// QMutex is not recursive, so the thread would wait for itself.
void DovelDebugger::detachEngineClient()
{
  // The inspector lets go first: once it returns no answer of the user's
  // is using the connection, which can then go.
  if (m_inspector)
    m_inspector->setEngineClient(nullptr);
  m_engineClient.reset();
}

// Touches the stored counts only; held changes and the engine's own breakpoints stay.
void DovelDebugger::clearBreakpoints()
{
  QMutexLocker lock(&m_engineMutex);
  m_hitCounts.clear();
}

int DovelDebugger::performEngineRequest(const char* word, vex::v1_1::IStringArray& argumentsAndReply)
{
  QMutexLocker lock(&m_engineMutex);
  if (!m_engineClient)
    return VEXCommRequestProtocol::FailureResult;
  // The mutex is held until the reply is in, so the other thread waits that long. Unlike
  // `deliverOrHold`, nothing is kept for later when there is no connection.
  return m_engineClient->performRequest(word, argumentsAndReply);
}

int DovelDebugger::deliverOrHold(const QByteArray& word, const QList<QByteArray>& arguments,
                                 bool engineFrozen)
{
  QMutexLocker lock(&m_engineMutex);
  if (!m_runOpen)
    return VEXCommRequestProtocol::FailureResult;
  if (m_engineClient && !engineFrozen) {
    // Whatever waited goes first, so the engine sees the changes in the
    // order the user made them.
    sendHeldRequestsLocked();
    VEXObsoleteStringArrayImp list;
    for (const QByteArray& argument : arguments)
      list.appendIString(VEXObsoleteStringImp(argument));
    return m_engineClient->performRequest(word.constData(), list);
  }
  if (word == "STATE" && !arguments.isEmpty()) {
    // Only the last switch of one breakpoint matters.
    m_heldRequests.removeIf([&](const QPair<QByteArray, QList<QByteArray>>& held) {
      return held.first == word && held.second.value(0) == arguments.first();
    });
  }
  // A replaced "STATE" moves to the end instead of keeping its old place: switching A, B, then A
  // again leaves B followed by A. Other words are added without looking for duplicates.
  m_heldRequests.append({word, arguments});
  return kHeldResult;
}

int DovelDebugger::sendHeldRequests()
{
  QMutexLocker lock(&m_engineMutex);
  if (!m_engineClient)
    return 0;
  return sendHeldRequestsLocked();
}

int DovelDebugger::sendHeldRequestsLocked()
{
  // The list is emptied before sending, so each change goes out once. A refused one is logged and
  // not tried again, yet it counts in the returned number.
  const QList<QPair<QByteArray, QList<QByteArray>>> held = std::exchange(m_heldRequests, {});
  for (const auto& [word, arguments] : held) {
    VEXObsoleteStringArrayImp list;
    for (const QByteArray& argument : arguments)
      list.appendIString(VEXObsoleteStringImp(argument));
    if (m_engineClient->performRequest(word.constData(), list) != VEXCommRequestProtocol::SuccessResult)
      DovApp::logWarning(
          QStringLiteral("The engine refused a breakpoint change (%1).").arg(QString::fromLatin1(word)));
  }
  return int(held.size());
}

int DovelDebugger::heldRequestCount() const
{
  QMutexLocker lock(&m_engineMutex);
  return int(m_heldRequests.size());
}

// No lock is taken: `handleFeature` writes these fields, and its thread is suspended while the GUI
// thread reads them.
void DovelDebugger::copyMessageText(vex::v1_1::IString& out) const
{
  out.assignBuffer(m_featureText.data(), m_featureText.length());
}

// Gives the breakpoint id, the third element of "FEATURE", not the text that `copyMessageText`
// copies.
VEXObsoleteStringImp DovelDebugger::messageTextString() const { return m_breakpointId; }

// Both results are empty when the stop carried no definition, or once it has been let go.
void DovelDebugger::copyMessageArguments(vex::v1_1::IString& name, vex::v1_1::IStringArray& arguments) const
{
  name.assignBuffer(m_definitionName.data(), m_definitionName.length());
  arguments.clearElements();
  for (uint32_t i = 0; i < m_definitionArguments.elementCount(); ++i) {
    VEXObsoleteStringImp argument;
    m_definitionArguments.getElement(i, argument);
    arguments.appendIString(argument);
  }
}
