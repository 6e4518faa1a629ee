/*
 * Passes each message of a set on to the shared QVEXLogManager at the given level, with no
 * filtering of its own.
 */
#include "logfile.h"

#include "qvexlog/qvexlogmanager.h"

namespace vex::internal::_v0 {

LogFile::LogFile(int flags) : flags_(flags) {}

bool LogFile::isFiltered(int) const { return false; }

void LogFile::log(int level, const QStringList& messageSet)
{
  for (const QString& message : messageSet)
    QVEXLogManager::instance()->log(message, level);
}

} // namespace vex::internal::_v0
