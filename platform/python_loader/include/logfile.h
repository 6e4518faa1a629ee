#pragma once
// The log file handed to helper modules; its messages go to QVEXLogManager.

#include <QString>
#include <QStringList>

namespace vex::internal::_v0 {

class LogFile
{
public:
  explicit LogFile(int flags = 0);
  bool isFiltered(int level) const;
  // Logs each message of the set at the level (source "").
  void log(int level, const QStringList& messageSet);
  int flags() const { return flags_; }

private:
  int flags_;
};

} // namespace vex::internal::_v0
