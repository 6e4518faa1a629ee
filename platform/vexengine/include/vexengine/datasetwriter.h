#pragma once
// Writes a dataset feature by feature: CSV and FEATJSON (GeoJSON) in the
// forms GDAL/OGR's drivers write, every number to its last digit
// (featuretextfile.h), SQLITE3 through GDAL/OGR, LINEFILE one text line per
// feature (`text_line_data`), VXS and PACKSTORE feature store files, NULL
// and VISUALIZER nothing.
//
// Nothing is created before a feature arrives or the writer commits, and
// everything is written under a temporary name: CSV, FEATJSON and SQLITE3 in a
// private folder beside the destination (writerstaging.h), the others
// through QSaveFile. Commit renames onto the destination, so a failed run
// leaves no half-written dataset that looks complete. A writer never
// removes a folder: a destination that is one is refused by name.
//
// The schema of CSV, FEATJSON and SQLITE3: a feature type that declares attributes
// writes those with their declared types (a value that does not fit is
// written empty and counted in warnings()); one that declares none writes
// every attribute any of its features carries, each in a type that holds
// all its values. To know that before the first row, features are kept in
// a spill file (featurespill.h) and written on commit.
//
// Values: a real read with a text of its own (decimaltext.h) is written
// as that text by CSV and Feature JSON, as its number by SQLite; a list or
// an object stays one in Feature JSON, and CSV and SQLite write its JSON
// text, said once per attribute in warnings(). A NUL character inside a
// value, which no reader of these formats takes whole, fails the write
// naming the attribute.

#include "vexengine/enginefeature.h"
#include "vexengine/featurestorewriter.h"
#include "vexengine/featuretypeschema.h"

#include <QHash>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <memory>

class FeatureSpill;
class FeatureTextFile;
class GDALDataset;
class OGRFeature;
class OGRLayer;
class WriterStaging;

class DatasetWriter
{
public:
  DatasetWriter();
  ~DatasetWriter(); // discards what was not committed

  static bool canWrite(const QString& format);

  // The format's settings, as its writer's settings box names them
  // ("CSV_SEPARATOR"): open() applies each or refuses it by name.
  void setSettings(const QHash<QString, QString>& settings) { settings_ = settings; }
  // The settings among a writer's parameters: "<FORMAT>_<NAME>", also with
  // the dataset's keyword after it ("CSV_SEPARATOR_CSV_2") or "Dest" and
  // "--" before it.
  static QHash<QString, QString> settingsIn(const QString& format, const QString& keyword,
                                            const QList<QPair<QString, QString>>& parameters);
  // Refuses a setting the format's writer does not offer or a value it
  // cannot apply, naming it.
  static bool checkSettings(const QString& format, const QHash<QString, QString>& settings, QString* error);

  // declared: the writer's feature types; a feature type that declares
  // attributes writes those, one that declares none writes what arrives.
  bool open(const QString& format, const QString& path, const QList<FeatureTypeSchema>& declared,
            QString* error);
  bool write(const EngineFeature& feature, QString* error);
  bool commit(QString* error);
  void discard();
  // Removes the folders this writer made that are empty; a folder that
  // still held another writer's work is tried again on the next call.
  void removeCreatedFolders();
  // After a commit: each file written and the features it holds, in the
  // order they were made (one file but for a CSV of several feature types).
  QList<QPair<QString, qint64>> writtenFiles() const;
  qint64 written() const { return written_; }
  QString path() const { return path_; }
  // What commit changed, one sentence each (values that did not fit their
  // declared types), for the translation log.
  QStringList warnings() const { return warnings_; }

  // The files a writer of this format at path may replace when it writes
  // these feature types: the destination, and a CSV writer's further
  // feature types beside it.
  static QStringList targets(const QString& format, const QString& path, const QStringList& featureTypes);
  // A feature type's name as one file name (no folder, no hidden name).
  static QString fileNameFor(const QString& featureType);

private:
  struct Column
  {
    QString name;
    QString declaredType; // empty: the type comes from the values
    int kind = 0;         // undeclared: the narrowest kind that holds every value
    bool beyondDouble = false;
    int field = -1; // SQLite: the OGR layer's field
    qint64 unfit = 0;
    QString firstUnfit;
    qint64 jsonTexts = 0; // CSV and SQLite: lists and objects written as their JSON text
    qint64 nonFinite = 0; // Feature JSON: reals it cannot hold
    QString firstNonFinite;
  };
  struct Type
  {
    QString name;
    bool declared = false;
    QList<Column> columns;
    QHash<QString, int> columnIndex;
    QList<int> lastColumns; // by attribute place, the column the feature before had there
    bool geometry = false;
    OGRLayer* layer = nullptr;             // SQLite
    std::shared_ptr<FeatureTextFile> file; // CSV and Feature JSON
    QList<const QVariant*> pending;        // a feature's values by column, while it is written
    QString staged;                        // its file in the staging folder
    QString target;
    qint64 written = 0;
    qint64 measuresDropped = 0; // Feature JSON: geometries whose M values it cannot hold
  };

  bool prepare(QString* error);
  bool makeFolders(QString* error);
  int typeFor(const QString& name);
  int lookUpType(const QString& name);
  bool writeOgr(const EngineFeature& feature, QString* error);
  bool createLayer(Type& type, QString* error);
  bool setValue(OGRFeature& out, Column& column, const QVariant& value);
  void settleKinds(Type& type);
  bool openText(Type& type, QString* error);
  void writeText(FeatureTextFile& file, int c, Column& column, const QVariant& value);
  void unfit(Column& column, const QVariant& value);
  bool commitOgr(QString* error);
  QString ogrError(const char* fallback) const;

  QString format_;
  QString path_;
  QList<FeatureTypeSchema> declared_;
  QHash<QString, QString> settings_;
  QStringList foldersToMake_; // the destination's missing folders, outermost first
  QStringList foldersMade_;
  bool prepared_ = false;
  std::unique_ptr<WriterStaging> staging_;
  std::unique_ptr<FeatureSpill> spill_;
  GDALDataset* dataset_ = nullptr; // SQLITE3: every feature type
  QList<Type> types_;
  QHash<QString, int> typeIndex_;
  int lastType_ = -1;
  std::unique_ptr<FeatureStoreWriter> store_;
  std::unique_ptr<QSaveFile> lines_;
  QStringList warnings_;
  qint64 written_ = 0;
  qint64 spilled_ = 0;
  bool open_ = false;
};
