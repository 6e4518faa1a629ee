#pragma once
// One CSV table (with its ".csvt" types file) or one Feature JSON
// collection, written feature by feature in the forms the GDAL/OGR drivers
// write, except that every number is the shortest text that reads back as
// the same double (the drivers round reals and coordinates to 15 digits).
//
// A feature: startFeature(geometry), then each column in order (a CSV
// table needs every one, absent() for a gap; Feature JSON leaves absent
// ones out), then endFeature(). Output goes through a buffer of 1 MB.

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringView>

#include <string>

class OGRGeometry;
class QDate;
class QTime;

class FeatureTextFile
{
public:
  enum Form
  {
    Csv,
    FeatureJson
  };
  // The types file's words.
  enum ColumnType
  {
    Boolean,
    Integer,
    Integer64,
    Real,
    String,
    Date,
    Time,
    DateTime
  };

  // A CSV table's separator (',', ';' or a tab) and whether its first line
  // names the columns; set before open().
  void setCsvLayout(char separator, bool fieldNames)
  {
    separator_ = separator;
    fieldNames_ = fieldNames;
  }

  // name: the Feature JSON collection's name; columns: names and types;
  // wkt: the CSV table has a first column of geometries.
  bool open(Form form, const QString& path, const QByteArray& name, const QList<QByteArray>& columns,
            const QList<ColumnType>& types, bool wkt, QString* error);

  void startFeature(const OGRGeometry* geometry);
  void absent(int column);
  void null(int column);
  void boolean(int column, bool value);
  void integer(int column, qint64 value);
  void real(int column, double value);
  void text(int column, QStringView value);
  // A real as the text it was read as ("40.70"), a number in JSON's form.
  void realText(int column, QStringView value);
  // Feature JSON: a list or an object as its JSON text; CSV: that text as a value.
  void json(int column, const QByteArray& value);
  void date(int column, const QDate& date);
  void time(int column, const QTime& time);
  // tzFlag as GDAL's: 0 unknown, 1 local time, 100 UTC, 100 + n: n quarter hours east.
  void dateTime(int column, const QDate& date, const QTime& time, int tzFlag);
  bool endFeature(QString* error);
  // Ends the collection, writes the types file beside a CSV table.
  bool finish(QString* error);

  // The shortest text that reads back as the same double: CSV's form
  // ("1e+05"), and Feature JSON's ("100000.0", as the driver lays it out).
  static void appendShortest(std::string* out, double value);
  static void appendJsonNumber(std::string* out, double value);

private:
  void cell(int column);
  void appendWkt(const OGRGeometry* geometry, bool tagged);
  void appendJsonGeometry(const OGRGeometry* geometry);
  void appendCoordinates(const OGRGeometry* geometry);
  void appendSeconds(const QTime& time);
  bool flush(QString* error);

  Form form_ = Csv;
  QFile file_;
  QString path_;
  QString typesPath_;
  QByteArray types_;
  QList<QByteArray> keys_; // Feature JSON: each column's name as a key, quoted
  int offset_ = 0;         // CSV: 1 when the table's first column holds geometries
  int cells_ = 0;          // CSV: the table's columns
  char separator_ = ',';
  bool fieldNames_ = true;
  std::string out_;
  size_t lineStart_ = 0;
  bool firstCell_ = true;
  qint64 features_ = 0;
  const OGRGeometry* geometry_ = nullptr;
};
