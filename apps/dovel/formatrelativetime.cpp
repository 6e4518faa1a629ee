#include "formatrelativetime.h"

#include <QCoreApplication>

QString formatRelativeTime(const QDateTime& now, const QDateTime& stamp)
{
  const auto tr = [](const char* text) { return QCoreApplication::translate("DovHistoryView", text); };
  const qint32 s = static_cast<qint32>(stamp.secsTo(now));
  if (s <= 10)
    return tr("Just now");
  if (s < 60)
    return tr("About %1 seconds ago").arg(s / 10 * 10);
  if (s < 120)
    return tr("1 minute ago");
  if (s < 3600)
    return tr("%1 minutes ago").arg(s / 60);
  if (s < 7200)
    return tr("1 hour ago");
  if (s < 86400)
    return tr("%1 hours ago").arg(s / 3600);
  // Elapsed time, not calendar days: 23:59 seen at 00:05 is minutes ago.
  if (s < 172800)
    return tr("Yesterday");
  return tr("%1 days ago").arg(s / 86400);
}
