#pragma once
// Result codes of the breakpoint channel, shared by both ends: the
// program's debugger and the engine's own request server.

namespace VEXCommRequestProtocol {
enum Result : int
{
  SuccessResult = 0,
  FailureResult = 1,
  CleanDisconnectResult = 2,
  TimeoutResult = -1
};
} // namespace VEXCommRequestProtocol
