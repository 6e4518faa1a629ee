#include "requesthandler.h"

#include "vexcomm/vexcommserver.h"

RequestHandler::RequestHandler(VEXCommServer* server, QObject* parent)
    : QVEXSelfSuspendibleThread(parent), m_server(server)
{
  setObjectName(QStringLiteral("breakpoint requests"));
}

RequestHandler::~RequestHandler()
{
  // Before the base joins the thread: a stop it is waiting at must not
  // hold the program's end.
  finishSuspending();
  wait();
}

void RequestHandler::run()
{
  if (!m_server || m_server->port() == 0)
    return;
  while (m_server->acceptConnection()) {
    while (m_server->handleRequest()) {
    }
  }
  m_server->close();
}
