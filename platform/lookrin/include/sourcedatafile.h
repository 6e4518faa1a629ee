#pragma once
// Reads a reader's own dataset file into rows the viewer shows like a
// cache's: a CSV file (its first line names the attributes; "x" and "y"
// columns, when numeric, place a point) or any other text file (one
// feature a line, attribute "text_line_data"). Used by the controller when
// the data asked for is not a feature cache.

#include "vxscache.h"

#include <QString>

class SourceDataFile
{
public:
  // Rows beyond this are not read: the viewer is for a look at the data.
  static constexpr int kMaxRows = 100000;

  // False with a message when the file cannot be read as the format.
  static bool read(const QString& format, const QString& path, VxsCache& into, QString* error);
  // Rows without geometry whose "x" and "y" columns are numbers get a
  // point there (the row's index is the shape's owner).
  static void placePoints(const QStringList& names, QList<VxsCache::Row>& rows);
  // The fields of one CSV line (quotes and doubled quotes as usual).
  static QStringList splitCsvLine(const QString& line);
};
