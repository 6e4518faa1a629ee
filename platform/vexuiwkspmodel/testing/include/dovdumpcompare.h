#pragma once
// Comparing model dumps in tests: a failure names the first line that
// differs (the object it dumps) instead of printing two dumps of thousands
// of lines.

#include <QString>
#include <QStringList>
#include <QTest>

class DovSuperDoc;

// The dump of the whole super document without the history's own "entry"
// lines, for tests that compare states reached through different histories.
QString dovDumpWithoutHistory(const DovSuperDoc& superDoc);

// The first line at which two dumps differ, as an (actual, expected) pair;
// both empty when the dumps are equal.
QPair<QString, QString> dovFirstDumpDifference(const QStringList& actual, const QStringList& expected);

inline QStringList dovDumpLines(const QString& dump) { return dump.split(QLatin1Char('\n')); }
inline QStringList dovDumpLines(const QStringList& lines) { return lines; }

#define COMPARE_DUMP(actual, expected)                                                                       \
  do {                                                                                                       \
    const QPair<QString, QString> difference =                                                               \
        dovFirstDumpDifference(dovDumpLines(actual), dovDumpLines(expected));                                \
    QCOMPARE(difference.first, difference.second);                                                           \
  } while (0)
