#pragma once
// Test seam of the engine session stand-in.

#include <QString>

class QThread;

namespace platform::seams {

class Session
{
public:
  // The session hands out no dialog object (failure switch "session.dialog").
  static void failDialog(bool fail);
  // Runs the message callback of the newest live session's log file on the
  // given thread (null: the calling thread) and waits for it; a null text is
  // passed as a null pointer. False when no session or no callback is there.
  static bool fireMessage(int level, const QString& text, QThread* thread = nullptr);
  // What the next ISession::generate fills in and answers.
  static void scriptGeneration(const QString& parameterFile, const QString& workspace, bool ok);
  // The message number the workspace runner answers (default 0).
  static void scriptWorkspaceRun(int result);
  // The next session creation fails with this text (failure switch
  // "session.create" with the text as its message; consumed by that creation).
  static void failNextCreate(const QString& text);
  // Used by the session creation: true with the message when creation is to
  // fail; a failure armed by failNextCreate is consumed.
  static bool takeCreateFailure(QString& message);
  // Number of sessions alive.
  static int liveSessions();
};

} // namespace platform::seams
