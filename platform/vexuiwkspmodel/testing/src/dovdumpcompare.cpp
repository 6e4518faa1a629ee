#include "dovdumpcompare.h"

#include "dovmodeldump.h"
#include "dovsuperdoc.h"

QString dovDumpWithoutHistory(const DovSuperDoc& superDoc)
{
  QStringList lines = dovDump(superDoc).split(QLatin1Char('\n'));
  lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("entry ")); });
  return lines.join(QLatin1Char('\n'));
}

QPair<QString, QString> dovFirstDumpDifference(const QStringList& actual, const QStringList& expected)
{
  qsizetype line = 0;
  while (line < actual.size() && line < expected.size() && actual.at(line) == expected.at(line))
    ++line;
  if (line == actual.size() && line == expected.size())
    return {};
  // A line missing on one side shows as "<end of dump>" so that a dump that
  // merely stops early is not mistaken for an empty line.
  const QString end = QStringLiteral("<end of dump>");
  return {line < actual.size() ? actual.at(line) : end, line < expected.size() ? expected.at(line) : end};
}
