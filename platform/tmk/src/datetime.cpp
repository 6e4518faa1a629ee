/*
 * Reads the clock and turns a point in time into text whose order as text follows the time.
 */
#include "tmk/datetime.h"

namespace tmk::ex::datetime {

QString DateTimeParts::toDatetimeString(int format, bool withFraction) const
{
  Q_UNUSED(format);
  // HH is the 24-hour clock: 14:07:09.042 ends in "_140709", or in "_140709.042" with the
  // fraction.
  QString text = value_.toString(QStringLiteral("yyyyMMdd_HHmmss"));
  if (withFraction)
    text += value_.toString(QStringLiteral(".zzz"));
  return text;
}

DateTimeParts now(int zone)
{
  return DateTimeParts(zone == 0 ? QDateTime::currentDateTime() : QDateTime::currentDateTimeUtc());
}

} // namespace tmk::ex::datetime
