#pragma once
// Date and time of the toolkit.

#include <QDateTime>
#include <QString>

namespace tmk::ex::datetime {

class DateTimeParts
{
public:
  explicit DateTimeParts(const QDateTime& value) : value_(value) {}
  // Format 0: "YYYYMMDD_hhmmss" (valid in a file name); with the fraction
  // ".zzz" is appended.
  QString toDatetimeString(int format = 0, bool withFraction = false) const;
  QDateTime toQDateTime() const { return value_; }

private:
  QDateTime value_;
};

// Zone 0 is local time; any other value is UTC.
DateTimeParts now(int zone = 0);

} // namespace tmk::ex::datetime

namespace tmk::ex {
using datetime::DateTimeParts;
}
