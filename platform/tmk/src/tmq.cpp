/*
 * Renders an error as text lines, messages first and then one line per frame, and reports the
 * process's file handle limit.
 */
#include "tmk/tmq.h"

#include <sys/resource.h>

namespace tmq {

QStringList buildMessageSet(const tmk::ex::Throwable& error)
{
  QStringList lines = error.messages();
  for (const tmk::ex::StackFrame& f : error.frames())
    lines << QStringLiteral("  at %1 (%2:%3)").arg(f.function, f.file).arg(f.line);
  return lines;
}

} // namespace tmq

void TMQ_setSystemCodePage() {}

unsigned long TMQ_getMaxFileHandles()
{
  struct rlimit limit
  {};
  // 0 stands for both a failed query and no limit.
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return 0;
  return static_cast<unsigned long>(limit.rlim_cur);
}
