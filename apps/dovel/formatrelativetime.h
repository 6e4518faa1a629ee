#pragma once
// The age of a history entry in words ("Just now", "1 minute ago", ...), as
// the history dock's time column shows it. Counted in elapsed time against
// the clock given, so it needs no refresh timer.

#include <QDateTime>
#include <QString>

QString formatRelativeTime(const QDateTime& now, const QDateTime& stamp);
