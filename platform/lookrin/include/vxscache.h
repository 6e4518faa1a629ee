#pragma once
// Reads a ".vxs" feature cache: line 1 `#VXS 1 {"featureType": ...,
// "attributes": [[name, type], ...], "featureTypes": [{"name", "attributes"}]}`
// (the last optional), then one serialized feature per line. The columns
// are the attributes of every feature type listed, in order of appearance.
// Rows are read on demand, a page at a time, so a big cache opens at once.

#include <qvexfeaturegeometryview.h>

#include <vexobj/igeometry.h>

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

class VxsCache
{
public:
  struct Row
  {
    QStringList values; // by attribute, in header order
    QString geometryKind;
    QList<QVEXFeatureGeometryView::Shape> shapes;
    vex::v1_1::GeometryTypeMask mask = 0;
    QByteArray serialized; // the feature's line, for the information pane
  };

  static constexpr int kPageRows = 500;
  // A longer line is not a feature; it is skipped without being held whole.
  static constexpr qint64 kMaxLineBytes = 16 * 1024 * 1024;

  // Reads the header; false with a message when the file cannot be read or
  // its first line is not a cache header.
  bool open(const QString& path, QString* error);
  QString path() const { return path_; }
  // The dataset the rows stand for, when the cache is a copy of it.
  void setPath(const QString& path) { path_ = path; }
  QString featureType() const { return featureType_; }
  void setFeatureType(const QString& name) { featureType_ = name; }
  QStringList attributeNames() const { return attributeNames_; }

  // Reads up to max further rows; bad lines are skipped and counted.
  QList<Row> readRows(int max = kPageRows);
  void appendRows(const QList<Row>& rows);
  // Rows that come from elsewhere (a source dataset read whole): the
  // header is given, and there is nothing further to read.
  void setHeader(const QString& path, const QString& featureType, const QStringList& attributeNames);
  bool atEnd() const { return atEnd_; }
  const QList<Row>& rows() const { return rows_; }
  // Lines skipped so far because they held no readable feature.
  int badLines() const { return badLines_; }
  // The geometry kinds of the rows read so far.
  vex::v1_1::GeometryTypeMask mask() const { return mask_; }

private:
  QFile file_;
  QString path_;
  QString featureType_;
  QStringList attributeNames_;
  QList<Row> rows_;
  bool atEnd_ = true;
  int badLines_ = 0;
  qint64 lineNumber_ = 1;
  vex::v1_1::GeometryTypeMask mask_ = 0;
};
