#pragma once
// The receiving end of the engine's feature-count channel, used by the
// authoring program's feature counter: a local-socket server on a private
// thread that hands each framed payload to a callback.

#include <tmk/dll.h>
#include <tmk/ustring.h>

#include <QtGlobal>
#include <memory>

namespace vexutil {

class InterprocessReceiver
{
public:
  using Callback = tmk::dll::function<void(const unsigned char*, unsigned long)>;

  // The largest payload a frame may announce; a larger one closes its
  // connection (logged) before any of it is read.
  static constexpr quint32 kMaxPayloadBytes = 16u * 1024u * 1024u;

  // Starts at once: the server listens under a new name of its own
  // ("vexcount-<pid>-<n>-<random>", reachable by this user only). Every
  // frame (u32 big-endian length, then the payload) of every connection
  // calls callback once, on the receiver's thread, with exactly the payload.
  explicit InterprocessReceiver(Callback callback);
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

private:
  struct Private;
  std::unique_ptr<Private> d;
};

} // namespace vexutil
