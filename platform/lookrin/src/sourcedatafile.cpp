/*
 * Reads a text file into a VxsCache, splitting CSV lines into columns and keeping each line of any
 * other format as a single value. read() sets the cache's header first, collects up to kMaxRows
 * rows, has placePoints() add geometry to CSV rows, and then appends them in one go.
 */
#include "sourcedatafile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace {

int columnOf(const QStringList& names, const char* name)
{
  for (int i = 0; i < names.size(); ++i)
    if (names.at(i).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

} // namespace

QStringList SourceDataFile::splitCsvLine(const QString& line)
{
  QStringList fields;
  QString current;
  bool quoted = false;
  for (int i = 0; i < line.size(); ++i) {
    const QChar c = line.at(i);
    if (quoted) {
      // Inside quotes a doubled quote stands for one, and the extra step skips its twin: "a ""b"",
      // c",d gives the fields a "b", c and d.
      if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
        current += c;
        ++i;
      } else if (c == QLatin1Char('"')) {
        quoted = false;
      } else {
        current += c;
      }
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else if (c == QLatin1Char(',')) {
      fields << current;
      current.clear();
    } else {
      current += c;
    }
  }
  // The last field has no comma after it, so it is added here: "a," yields two fields, and an
  // empty line yields one empty field.
  fields << current;
  return fields;
}

void SourceDataFile::placePoints(const QStringList& names, QList<VxsCache::Row>& rows)
{
  const int x = columnOf(names, "x");
  const int y = columnOf(names, "y");
  if (x < 0 || y < 0)
    return;
  for (int i = 0; i < rows.size(); ++i) {
    VxsCache::Row& row = rows[i];
    if (row.mask != 0)
      continue;
    bool okX = false;
    bool okY = false;
    // value() returns an empty string for a column the row lacks. That fails to convert, so the
    // row simply stays without geometry.
    const double px = row.values.value(x).trimmed().toDouble(&okX);
    const double py = row.values.value(y).trimmed().toDouble(&okY);
    if (!okX || !okY)
      continue;
    QVEXFeatureGeometryView::Shape point;
    point.kind = vex::v1_1::GeometryKind::Point;
    point.points << QPointF(px, py);
    // The owner is the position in this list, which matches the position in the cache only if the
    // cache held no rows before.
    point.owner = i;
    row.shapes << point;
    row.geometryKind = QStringLiteral("point");
    row.mask = vex::v1_1::GeomPointBit;
  }
}

bool SourceDataFile::read(const QString& format, const QString& path, VxsCache& into, QString* error)
{
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text)) {
    *error = QStringLiteral("Cannot read '%1': %2")
                 .arg(path, file.exists() ? file.errorString() : QStringLiteral("no such file"));
    return false;
  }
  QTextStream in(&file);
  const QString featureType = QFileInfo(path).completeBaseName();
  const bool csv = format.compare(QLatin1String("CSV"), Qt::CaseInsensitive) == 0;
  QStringList names;
  if (csv) {
    if (in.atEnd()) {
      *error = QStringLiteral("Cannot read '%1': the file has no header line").arg(path);
      return false;
    }
    names = splitCsvLine(in.readLine());
    for (QString& n : names)
      n = n.trimmed();
  } else {
    names << QStringLiteral("text_line_data");
  }
  into.setHeader(path, featureType, names);
  QList<VxsCache::Row> rows;
  while (!in.atEnd() && rows.size() < kMaxRows) {
    // A line over the limit is returned in parts, each of which becomes a row of its own.
    const QString line = in.readLine(VxsCache::kMaxLineBytes);
    if (csv && line.trimmed().isEmpty())
      continue;
    VxsCache::Row row;
    row.serialized = line.toUtf8();
    row.values = csv ? splitCsvLine(line) : QStringList{line};
    // Short rows are padded so that each named column has a value; surplus fields are kept.
    while (row.values.size() < names.size())
      row.values << QString();
    row.geometryKind = QStringLiteral("null");
    rows << row;
  }
  if (csv)
    placePoints(names, rows);
  into.appendRows(rows);
  return true;
}
