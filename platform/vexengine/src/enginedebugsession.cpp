/*
 * Runs a debugging channel over two connections: a client that reports stops to the program, and a
 * server, on a thread of its own, that takes the program's requests. The run asks countAndCheck()
 * or stopWanted() whether to halt and then calls stop(), which blocks until the program answers.
 * Requests reach serve() through Handler and change the breakpoint tables and flags that the run
 * reads, so both threads share that state under mutex_. start() comes before any stop can be
 * wanted, and finish() ends both connections and joins the thread.
 */
#include "enginedebugsession.h"

#include "vexcomm/vexcommclient.h"
#include "vexcomm/vexcommrequesthandler.h"
#include "vexcomm/vexcommserver.h"
#include "vexobj/obsoletestrings.h"

#include <QMutexLocker>

#include <algorithm>

namespace {

QJsonArray textArray(const QList<QByteArray>& list)
{
  QJsonArray array;
  for (const QByteArray& item : list)
    array.append(QString::fromUtf8(item));
  return array;
}

} // namespace

// Turns a request's string array into a byte list for serve() and writes the list back as the
// reply. It runs on the server thread.
class EngineDebugSession::Handler : public VEXCommRequestHandler
{
public:
  explicit Handler(EngineDebugSession* session) : session_(session) {}

  int handleRequest(const char* word, vex::v1_1::IStringArray& list) override
  {
    auto& arguments = static_cast<VEXObsoleteStringArrayImp&>(list);
    QList<QByteArray> items = arguments.byteList();
    const int result = session_->serve(QByteArray(word).toUpper(), items);
    // The array is both input and reply, so a word that leaves the items alone, such as "MODE",
    // sends its own arguments back.
    arguments.clearElements();
    for (const QByteArray& item : std::as_const(items))
      arguments.appendIString(VEXObsoleteStringImp(item));
    return result;
  }

private:
  EngineDebugSession* session_;
};

EngineDebugSession::EngineDebugSession() : handler_(std::make_unique<Handler>(this)) {}

// A std::thread that is still joinable when destroyed terminates the process, so the thread is
// joined here at the latest.
EngineDebugSession::~EngineDebugSession() { finish(false); }

bool EngineDebugSession::start(int debugPort, const QByteArray& secret, const QByteArray& clientId,
                               QString* error, const Opening& opening)
{
  if (secret.isEmpty()) {
    *error = QStringLiteral("no breakpoint channel secret was given; the run has no stops");
    return false;
  }
  // The own server listens and has its thread before the client connects, because the program
  // connects back when it gets "SERVER_PORT".
  server_ = std::make_unique<VEXCommServer>(0, handler_.get());
  server_->setSecret(secret);
  if (!server_->listen(0)) {
    *error = QStringLiteral("the engine's breakpoint server could not listen");
    server_.reset();
    return false;
  }
  // The thread holds a bare pointer: server_ must not be reset or replaced until the thread is
  // joined.
  VEXCommServer* server = server_.get();
  serverThread_ = std::thread([server] {
    // One connection is served at a time, until handleRequest() gives false; the thread ends when
    // no further connection is accepted.
    while (server->acceptConnection()) {
      while (server->handleRequest()) {
      }
    }
  });

  client_ = std::make_unique<VEXCommClient>(debugPort);
  client_->setCredentials(clientId, secret);
  const int requestTimeout = client_->timeout();
  // The short time-out covers only the tries to connect and is put back afterwards. With the
  // defaults, 3 tries of 2000 ms give up after about 6 seconds.
  client_->setTimeout(qMax(1, opening.authTimeoutMs));
  bool connected = false;
  // Another try when the answer does not come: a peer that was taken in
  // just before this one may have held the program's server for a moment.
  for (int attempt = 0; attempt < qMax(1, opening.attempts) && !connected; ++attempt)
    connected = client_->connect();
  client_->setTimeout(requestTimeout);
  if (!connected) {
    *error = QStringLiteral("the program's debugger on port %1 did not accept this engine (%2 tries)")
                 .arg(debugPort)
                 .arg(qMax(1, opening.attempts));
    client_.reset();
    finish(false);
    return false;
  }
  VEXObsoleteStringArrayImp port;
  port.appendCString(QByteArray::number(server_->port()).constData());
  // A failure here still returns true, so a caller can find *error filled in although the channel
  // is open.
  if (client_->performRequest("SERVER_PORT", port) != 0) {
    *error = QStringLiteral("the program could not connect to the engine's breakpoint server");
    return true; // stops still reach the program; its answers just cannot come back
  }
  return true;
}

bool EngineDebugSession::isActive() const { return client_ && client_->isConnected(); }

void EngineDebugSession::addBreakpoint(const QByteArray& id, bool enabled, const QString& hitCountClause)
{
  QMutexLocker lock(&mutex_);
  enabled_.insert(id, enabled);
  // A blank clause is not stored; such a breakpoint stops the run once instead of by count.
  if (!hitCountClause.trimmed().isEmpty())
    conditions_.insert(id, hitCountClause);
}

// "HITCOUNT MOF 5" holds at hits 5, 10 and 15, and "HITCOUNT == 3" at the third hit alone. Words
// after the third are ignored.
bool EngineDebugSession::hitCountConditionMet(const QString& clause, qint64 hits)
{
  const QStringList parts = clause.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  if (parts.size() < 3 || parts.at(0).compare(QLatin1String("HITCOUNT"), Qt::CaseInsensitive) != 0)
    return false;
  bool ok = false;
  const qint64 value = parts.at(2).toLongLong(&ok);
  if (!ok || value < 0)
    return false;
  const QString op = parts.at(1);
  if (op == QLatin1String("=="))
    return hits == value;
  if (op == QLatin1String("<"))
    return hits < value;
  if (op == QLatin1String(">"))
    return hits > value;
  // Testing value > 0 first keeps the remainder from dividing by zero.
  if (op.compare(QLatin1String("MOF"), Qt::CaseInsensitive) == 0)
    return value > 0 && hits % value == 0;
  return false;
}

bool EngineDebugSession::countAndCheck(const QByteArray& id, bool hasBreakpoint)
{
  QMutexLocker lock(&mutex_);
  // Counted before any check, so hits on disabled breakpoints also show in conditions and in
  // "HITCOUNT" replies.
  const qint64 hits = ++hits_[id];
  if (!isActive() || neverStop_ || stopRequested_)
    return false;
  // A pending step stops at any other connection, with or without a breakpoint, and is used up by
  // doing so.
  if (stepPending_ && id != lastStop_) {
    stepPending_ = false;
    return true;
  }
  // A breakpoint the program switched on during the run ("STATE" ...
  // "ENABLE") counts as well as one the translation file carried.
  if ((!hasBreakpoint && !enabled_.contains(id)) || !enabled_.value(id))
    return false;
  const QString condition = conditions_.value(id);
  // stop() sets this mark, so a stop made for a step also uses up the single stop of an
  // unconditional breakpoint.
  if (condition.isEmpty())
    return !stoppedOnce_.value(id);
  return hitCountConditionMet(condition, hits);
}

bool EngineDebugSession::stopWanted(const QByteArray& id) const
{
  QMutexLocker lock(&mutex_);
  // An id with no entry counts as enabled here, while countAndCheck() takes it as disabled.
  return isActive() && !neverStop_ && !stopRequested_ && enabled_.value(id, true);
}

void EngineDebugSession::setScriptedHitCounts(const QHash<QByteArray, int>& counts)
{
  QMutexLocker lock(&mutex_);
  scriptedCounts_ = counts;
}

EngineDebugSession::Next EngineDebugSession::stop(const Stop& stop)
{
  {
    // The lock ends before the request is sent: the server thread needs mutex_ to handle what the
    // program sends during the wait. For the same reason the pending step is cleared now, so that
    // a "STEP" arriving meanwhile survives.
    QMutexLocker lock(&mutex_);
    stoppedOnce_.insert(stop.breakpointId, true);
    stepPending_ = false;
    lastStop_ = stop.breakpointId;
  }
  VEXObsoleteStringArrayImp list;
  list.appendIString(VEXObsoleteStringImp(stop.feature));
  list.appendIString(VEXObsoleteStringImp(stop.sidecar));
  list.appendIString(VEXObsoleteStringImp(stop.breakpointId));
  // Arguments go out only together with a definition, so the list has three entries or at least
  // four.
  if (!stop.definition.isEmpty()) {
    list.appendIString(VEXObsoleteStringImp(stop.definition));
    for (const QByteArray& argument : stop.definitionArguments)
      list.appendIString(VEXObsoleteStringImp(argument));
  }
  // The program answers when the user has chosen; no time-out applies.
  const int result = client_ ? client_->performRequest("FEATURE", list) : 1;
  QMutexLocker lock(&mutex_);
  stops_.append(QJsonObject{{QStringLiteral("breakpointId"), QString::fromUtf8(stop.breakpointId)},
                            {QStringLiteral("result"), result}});
  return stopRequested_ ? Next::Stopped : Next::Go;
}

// Returns 0 for a request that was carried out and 1 for one that was refused; arguments is
// replaced where the word has an answer.
int EngineDebugSession::serve(const QByteArray& word, QList<QByteArray>& arguments)
{
  QMutexLocker lock(&mutex_);
  if (word == "AUTH")
    return 0;
  if (word == "MODE") {
    const QString mode = QString::fromUtf8(arguments.value(0)).toUpper();
    // Recorded before it is checked, so refused modes appear in the record too.
    modeRequests_.append(mode);
    mode_ = mode;
    if (mode == QLatin1String("STOP"))
      stopRequested_ = true;
    else if (mode == QLatin1String("NEVER_STOP"))
      neverStop_ = true;
    else if (mode == QLatin1String("STEP") || mode == QLatin1String("BREAK"))
      stepPending_ = true;
    else if (mode == QLatin1String("CONTINUE"))
      stepPending_ = false;
    else
      return 1;
    return 0;
  }
  if (word == "STATE") {
    stateRequests_.append(textArray(arguments));
    if (arguments.size() < 2)
      return 1;
    // Any second argument other than "ENABLE" switches the breakpoint off.
    enabled_.insert(arguments.at(0), arguments.at(1).toUpper() == "ENABLE");
    return 0;
  }
  if (word == "UPDATE") {
    updateRequests_.append(textArray(arguments));
    if (arguments.size() < 2 || arguments.at(0) != "ID")
      return 1;
    const QByteArray id = arguments.at(1);
    // Name and value pairs follow the id: "ID", "b1", "HITCOUNT", "HITCOUNT > 2" sets the
    // condition of b1. Other names are passed over, as is a last name without a value.
    for (int i = 2; i + 1 < arguments.size(); i += 2) {
      if (arguments.at(i) == "HITCOUNT")
        conditions_.insert(id, QString::fromUtf8(arguments.at(i + 1)));
    }
    return 0;
  }
  if (word == "HITCOUNT") {
    const QByteArray id = arguments.value(0);
    hitCountRequests_.append(QString::fromUtf8(id));
    const qint64 count = scriptedCounts_.contains(id) ? scriptedCounts_.value(id) : hits_.value(id);
    arguments = {QByteArray::number(count)};
    return 0;
  }
  if (word == "HITCOUNT_REPORT") {
    QList<QByteArray> reply;
    // Connections that were only counted are left out: an id needs an enabled_ entry or a scripted
    // count.
    QList<QByteArray> ids = enabled_.keys();
    for (auto it = scriptedCounts_.cbegin(); it != scriptedCounts_.cend(); ++it) {
      if (!ids.contains(it.key()))
        ids.append(it.key());
    }
    // QHash gives its keys in no fixed order; sorting makes the reply repeatable.
    std::sort(ids.begin(), ids.end());
    for (const QByteArray& id : std::as_const(ids)) {
      reply << id
            << QByteArray::number(scriptedCounts_.contains(id) ? qint64(scriptedCounts_.value(id))
                                                               : hits_.value(id));
    }
    arguments = reply;
    return 0;
  }
  arguments.clear();
  return 1;
}

// mutex_ is not taken here, since a request still being served may need it before the thread can
// be joined.
void EngineDebugSession::finish(bool sendDisc)
{
  if (sendDisc && client_ && client_->isConnected()) {
    VEXObsoleteStringArrayImp none;
    client_->performRequest("DISC", none);
  }
  if (client_)
    client_->disconnect();
  // Closing comes before joining, because the thread leaves its loop only when the server stops
  // accepting.
  if (server_)
    server_->close();
  if (serverThread_.joinable())
    serverThread_.join();
}

QJsonObject EngineDebugSession::recordFields() const
{
  QMutexLocker lock(&mutex_);
  return {{QStringLiteral("modeRequests"), modeRequests_},
          {QStringLiteral("stateRequests"), stateRequests_},
          {QStringLiteral("updateRequests"), updateRequests_},
          {QStringLiteral("hitCountRequests"), hitCountRequests_},
          {QStringLiteral("stops"), stops_}};
}

QStringList EngineDebugSession::modeRequests() const
{
  QMutexLocker lock(&mutex_);
  QStringList modes;
  for (const QJsonValue& mode : modeRequests_)
    modes << mode.toString();
  return modes;
}
