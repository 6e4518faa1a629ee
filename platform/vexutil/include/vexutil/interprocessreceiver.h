#pragma once
// The receiving end of the engine's feature-count channel, used by the
// authoring program's feature counter: a local-socket server on a private
// thread that hands each framed payload to a callback.

#include <tmk/dll.h>
#include <tmk/ustring.h>

#include <QString>
#include <QtGlobal>
#include <memory>

namespace vexutil {

class InterprocessReceiver
{
public:
  using Callback = tmk::dll::function<void(const unsigned char*, unsigned long)>;
  // Told, on the receiver's thread, why a connection was dropped.
  using ErrorCallback = tmk::dll::function<void(const QString&)>;

  // The largest payload a frame may announce; a larger one closes its
  // connection (logged) before any of it is read.
  static constexpr quint32 kMaxPayloadBytes = 16u * 1024u * 1024u;
  // The engine sends over one connection: a few more are served, any
  // beyond are closed as they come (logged).
  static constexpr int kMaxConnections = 8;
  // The bytes of unfinished frames held for all connections together; the
  // connection whose bytes would pass it is closed (logged). Two whole
  // frames of the largest size fit.
  static constexpr qint64 kMaxBufferedBytes = 2 * qint64(kMaxPayloadBytes);

  // Starts at once: the server listens under a new name of its own
  // ("vexcount-<pid>-<n>-<random>", reachable by this user only). Every
  // frame (u32 big-endian length, then the payload) of every connection
  // calls callback once, on the receiver's thread, with exactly the payload.
  // A frame is held in the pieces that have arrived until it is whole, so a
  // sender that announces more than it sends allocates nothing beyond what
  // it sent. Refused frames are reported to onError (when given) as well as
  // to the log category "vexutil.interprocess".
  explicit InterprocessReceiver(Callback callback, ErrorCallback onError = nullptr);
  // Stops the server and joins its thread: no callback runs afterwards.
  ~InterprocessReceiver();
  InterprocessReceiver(const InterprocessReceiver&) = delete;
  InterprocessReceiver& operator=(const InterprocessReceiver&) = delete;

  // The name (socket path) another process connects to; empty while not listening.
  tmk::ex::UString<> fullServerName() const;
  bool isListening() const;
  // Starts listening again (under a new name) when it had stopped; true
  // when listening afterwards.
  bool listen(int unused = 0);
  // Stops listening and drops every connection (frames not yet complete are lost).
  void close();
  // Other limits than kMaxConnections and kMaxBufferedBytes, for tests.
  void setLimits(int maxConnections, qint64 maxBufferedBytes);

private:
  struct Private;
  std::unique_ptr<Private> d;
};

} // namespace vexutil
