#pragma once
// The serving side of the breakpoint channel: a `VEXCommServer` calls its
// handler once per request, on the thread that calls the server's
// `handleRequest`. The program's `DovelDebugger` and the engine implement it.

#include "vexcomm/vexcommrequestprotocol.h"

namespace vex::v1_1 {
class IStringArray;
}

class VEXCommRequestHandler
{
public:
  static constexpr int CleanDisconnectResult = VEXCommRequestProtocol::CleanDisconnectResult;

  virtual ~VEXCommRequestHandler() = default;
  // `argumentsAndReply` holds the request's arguments on entry and the
  // reply's elements on return; the result travels back with them.
  virtual int handleRequest(const char* word, vex::v1_1::IStringArray& argumentsAndReply) = 0;
};
