#pragma once
// Reads a dataset's features one at a time, so a run holds none of them:
// CSV, FEATJSON (GeoJSON) and SQLITE3 through GDAL/OGR, LINEFILE one
// feature per text line, VXS and PACKSTORE our feature store files (see
// featurestorefile.h), NULL nothing. Used by the engine's readers, the
// FeatureReader transformer and the quick translation. A value read is the
// value in the file: a CSV column is a number only when every value in it
// is one exactly as written, unless the workspace declares its type.
// Datasets are files or folders opened by path, never addresses.

#include "vexengine/enginefeature.h"
#include "vexengine/featuretypeschema.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>

class CsvRecordReader;
class GDALDataset;
class OGRLayer;

class DatasetReader
{
public:
  DatasetReader();
  ~DatasetReader();

  static bool canRead(const QString& format);

  // The format's settings, as its settings box names them ("CSV_SEPARATOR"):
  // open() applies each or refuses it by name.
  void setSettings(const QHash<QString, QString>& settings) { settings_ = settings; }
  // The settings among a dataset's parameters: "<FORMAT>_<NAME>", also with
  // the dataset's keyword after it ("CSV_SEPARATOR_CSV_1") or "Source" and
  // "--" before it, as readers' parameters and generate requests name them.
  static QHash<QString, QString> settingsIn(const QString& format, const QString& keyword,
                                            const QList<QPair<QString, QString>>& parameters);
  // The settings the format's reader offers.
  static QStringList settingNames(const QString& format);
  // Refuses a setting the format's reader does not offer or a value it
  // cannot apply, naming it.
  static bool checkSettings(const QString& format, const QHash<QString, QString>& settings, QString* error);
  // CSV_SEPARATOR's value ("SEMICOLON", ";") as the character; 0 for none
  // of COMMA, SEMICOLON and TAB.
  static char csvSeparatorOf(const QString& value);
  // The attributes the workspace declares for the feature types read (name,
  // type): their values take the declared types where they hold them exactly.
  void declareAttributes(const QList<QPair<QString, QString>>& attributes) { declared_ = attributes; }

  // False with the file and the driver's reason when the dataset cannot be
  // read as the format says.
  bool open(const QString& format, const QString& path, QString* error);
  QList<FeatureTypeSchema> schemas() const { return schemas_; }

  // Reads the features of one feature type from the start; a dataset of one
  // feature type reads it whatever the name asked for. "" reads them all.
  bool select(const QString& featureType, QString* error);
  // LINEFILE: words of a line fill these attributes in order, the last
  // taking the rest of the line.
  void setLineAttributes(const QStringList& names) { lineAttributes_ = names; }
  // False at the end (error empty) or when the dataset turns out damaged.
  bool next(EngineFeature* feature, QString* error);
  // A CSV feature whose geometry cannot be read is rejected rather than
  // ending the reading: next() gives it without a geometry, its
  // "vex_rejection_message" saying why, and rejected() is true for it.
  void setRejectingGeometries(bool rejecting) { rejecting_ = rejecting; }
  bool rejected() const { return rejected_; }
  // What the reading met and a log should say: one line a kind of warning,
  // naming the feature type and how often ("cities: 3 value(s) of code ...").
  QStringList warnings() const;
  // Counts one warning of the feature type (GDAL's too, while reading).
  void warn(const QString& featureType, const QString& message);

  // The bounds a line of text is held to (the CSV driver's line cap).
  static constexpr qint64 kMaxLineBytes = 10000000; // CsvRecordReader::kMaxRecordBytes

  struct CsvColumn
  {
    QString name;
    int kind = 0; // CsvKind in the source
    QString type; // the schema's
    bool declared = false;
  };
  struct CsvTable
  {
    QString path;
    QString name;
    QList<CsvColumn> columns;
    int geometryColumn = -1; // the WKT column, read as the geometry
  };

private:
  bool openCsv(QString* error);
  bool scanCsv(CsvTable* table, QString* error);
  bool nextCsv(EngineFeature* feature, QString* error);
  bool openOgr(const char* driver, QString* error);
  static bool holdsJsonNul(const QString& path);
  bool openLines(QString* error);
  bool openStore(QString* error);
  bool nextOgr(EngineFeature* feature, QString* error);
  bool nextLine(EngineFeature* feature, QString* error);
  bool nextStored(EngineFeature* feature, QString* error);

  QString format_;
  QString path_;
  GDALDataset* dataset_ = nullptr;
  QList<OGRLayer*> layers_;
  int layer_ = -1;
  bool allLayers_ = false;
  QFile file_;
  QByteArray lineBuffer_;
  qint64 line_ = 0;
  QString wanted_; // store files: "" or the feature type to read
  QStringList lineAttributes_;
  QList<FeatureTypeSchema> schemas_;
  QHash<QString, QString> settings_;
  QList<QPair<QString, QString>> declared_;
  QMap<QPair<QString, QString>, qint64> warnings_; // (feature type, message) -> count
  QList<CsvTable> csvTables_;
  int csvTable_ = -1;
  char csvSeparator_ = 0;
  bool csvFieldNames_ = true;
  int csvSkipLines_ = 0;
  std::unique_ptr<CsvRecordReader> csv_;
  QList<QByteArray> csvFields_;
  bool rejecting_ = false;
  bool rejected_ = false;
  // Feature JSON whose strings hold "\u0000": each feature as Qt reads it,
  // since GDAL ends a string at its NUL; the features read so far.
  QJsonArray nulFeatures_;
  qint64 ogrRead_ = 0;
};
