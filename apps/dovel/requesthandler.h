#pragma once
// The debugger's request thread: accepts the engine's connections to the
// breakpoint server and serves their requests one by one, suspending
// itself inside a "FEATURE" request until the feature inspector resumes it.

#include "vexcomm/qvexselfsuspendiblethread.h"

class VEXCommServer;

class RequestHandler : public QVEXSelfSuspendibleThread
{
  Q_OBJECT
public:
  explicit RequestHandler(VEXCommServer* server, QObject* parent = nullptr);
  // Closes nothing: the debugger closes the server first, which ends the
  // accept loop; the base then resumes and joins the thread.
  ~RequestHandler() override;

protected:
  void run() override;

private:
  VEXCommServer* m_server = nullptr;
};
