// Whatever the engine's writers write, the engine and ogr2ogr read back the
// same, value for value: real-looking tables and collections (accents,
// quotes, gaps, lists, nested objects, reals written with their own text,
// CR-only and mixed line ends, byte order marks) run through `vex` to CSV,
// Feature JSON and SQLite; each output is read by the engine's reader and
// converted by ogr2ogr to GeoJSON, and the run's log says what it changed.
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"
#include "vexengine/decimaltext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

using platform::seams::Folders;

namespace {

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

const QByteArray kBom("\xEF\xBB\xBF");

// Places with CR-only line ends: a real column of own texts, codes with
// leading zeros, an integer past 2^53, quotes, accents, a gap and a value
// that starts with U+FEFF.
QByteArray placesCr()
{
  return "name,lat,code,big,size\r"
         "\"Z\xC3\xBCrich, \"\"Nord\"\"\",40.70,0123,9007199254740993,1e3\r" +
         kBom + "Bom,-0.50,0007,-5,2.5\r" + "Gap,,ENG,7,\r";
}
const char* const kPlaces =
    "[\n"
    "  {\"name\": \"Zürich, \\\"Nord\\\"\", \"lat\": 40.7, \"code\": \"0123\", "
    "\"big\": 9007199254740993, \"size\": 1000},\n"
    "  {\"name\": \"\\ufeffBom\", \"lat\": -0.5, \"code\": \"0007\", \"big\": -5, \"size\": 2.5},\n"
    "  {\"name\": \"Gap\", \"code\": \"ENG\", \"big\": 7}]";

// A byte order mark at the start, CRLF and LF mixed, U+FEFF starting a
// quoted column name; the late text in "zone" keeps it text.
QByteArray marksMixed()
{
  return kBom + "id,\"" + kBom + "tag\",zone\r\n" + "1,\"" + kBom + "Zo\xC3\xAB\",12\n" + "2,x,ENG\r\n";
}
const char* const kMarks = "[\n"
                           "  {\"id\": 1, \"\\ufefftag\": \"\\ufeffZoë\", \"zone\": \"12\"},\n"
                           "  {\"id\": 2, \"\\ufefftag\": \"x\", \"zone\": \"ENG\"}]";

// One column, with a gap.
QByteArray oneColumn() { return "\"name\"\nAruba\n\"\"\n\xC3\x85land\n"; }
const char* const kOneColumn = "[{\"name\": \"Aruba\"}, {}, {\"name\": \"Åland\"}]";

// Countries as a public collection gives them: lists, nested objects, a
// list of mixed values, reals written with their own text.
QByteArray countries()
{
  return "{\"type\": \"FeatureCollection\", \"features\": [\n"
         "{\"type\": \"Feature\", \"properties\": {\"name\": \"Aruba\", \"capital\": [\"Oranjestad\"], "
         "\"area\": {\"km2\": 180},\n"
         " \"codes\": [1, 2], \"mix\": [1, \"a\", null], \"lat\": 12.50},\n"
         " \"geometry\": {\"type\": \"Point\", \"coordinates\": [-70.0, 12.5]}},\n"
         "{\"type\": \"Feature\", \"properties\": {\"name\": \"Åland\", \"capital\": [\"Mariehamn\", \"Sund "
         "\\\"N\\\"\"],\n"
         " \"area\": {\"km2\": 1580.5, \"parts\": [1, {\"a\": \"b\"}]}, \"codes\": [3], \"mix\": [\"b\"], "
         "\"lat\": 60.1},\n"
         " \"geometry\": null}]}";
}
const char* const kCountries = "[\n"
                               "  {\"name\": \"Aruba\", \"capital\": [\"Oranjestad\"], \"area\": {\"km2\": "
                               "180}, \"codes\": [1, 2], \"mix\": [1, \"a\", null],\n"
                               "   \"lat\": 12.5},\n"
                               "  {\"name\": \"Åland\", \"capital\": [\"Mariehamn\", \"Sund \\\"N\\\"\"], "
                               "\"area\": {\"km2\": 1580.5, \"parts\": [1, {\"a\": \"b\"}]},\n"
                               "   \"codes\": [3], \"mix\": [\"b\"], \"lat\": 60.1}]";

struct Run
{
  int exitCode = -1;
  QString output;
};

Run runVex(const QString& folder, const QString& sourceFormat, const QString& source, const QString& format,
           const QString& destination)
{
  const QString workspace = QStringLiteral(R"(VXW0001
<?xml version="1.0" encoding="UTF-8"?>
<WORKSPACE FORMAT_VERSION="1" TYPE="0">
  <DOCUMENT TITLE="Main">
    <DATASETS>
      <DATASET KEYWORD="%1_1" ROLE="READER" FORMAT="%1" NAME="src" ENABLED="true">
        <DATASET_PARM NAME="SourceDataset_%1_1" VALUE="%2"/>
      </DATASET>
      <DATASET KEYWORD="%3_2" ROLE="WRITER" FORMAT="%3" NAME="out" ENABLED="true">
        <DATASET_PARM NAME="DestDataset_%3_2" VALUE="%4"/>
      </DATASET>
    </DATASETS>
    <FEATURE_TYPES>
      <FEATURE_TYPE ID="1" KEYWORD="%1_1" IS_SOURCE="true" FEATURE_TYPE_NAME="%5" ENABLED="true"/>
      <FEATURE_TYPE ID="2" KEYWORD="%3_2" IS_SOURCE="false" FEATURE_TYPE_NAME="%5" ENABLED="true"/>
    </FEATURE_TYPES>
    <TRANSFORMERS/>
    <FEAT_LINKS>
      <FEAT_LINK ID="3" SOURCE_NODE="1" SOURCE_PORT_DESC="out:%5" TARGET_NODE="2" TARGET_PORT_DESC="in:%5" ENABLED="true"/>
    </FEAT_LINKS>
  </DOCUMENT>
</WORKSPACE>
)")
                                .arg(sourceFormat, source, format, destination, QFileInfo(source).baseName());
  Run run;
  if (!writeFile(folder + QStringLiteral("/values.vxw"), workspace.toUtf8()))
    return run;
  QProcess process;
  process.setWorkingDirectory(folder);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(Folders::installFolder() + QStringLiteral("vex"), {folder + QStringLiteral("/values.vxw")});
  if (!process.waitForFinished(60000))
    return run;
  run.exitCode = process.exitCode();
  run.output = QString::fromUtf8(process.readAll());
  return run;
}

// A value as JSON: a real with its own text as its number.
QJsonValue jsonOf(const QVariant& v)
{
  if (DecimalText::holds(v))
    return v.toDouble();
  switch (v.typeId()) {
  case QMetaType::Int:
  case QMetaType::LongLong:
    return qint64(v.toLongLong());
  case QMetaType::Double:
    return v.toDouble();
  case QMetaType::QString:
    return v.toString();
  default:
    return QJsonValue::fromVariant(v);
  }
}

// Each feature's values as one text: gaps (null, absent or, as CSV holds
// them, empty) left out, a list's or an object's JSON text as the list or
// object (ogr2ogr's GeoJSON writes such a text so), the geometry's WKT
// column (kept by the CSV driver as an attribute too) left out.
QByteArray normalized(const QJsonArray& features)
{
  QJsonArray out;
  for (const QJsonValue& f : features) {
    QJsonObject kept;
    const QJsonObject values = f.toObject();
    for (auto it = values.begin(); it != values.end(); ++it) {
      const QJsonValue v = it.value();
      if (v.isNull() || v == QJsonValue(QString()) || it.key() == QLatin1String("WKT"))
        continue;
      const QString text = v.toString();
      const QJsonDocument json = QJsonDocument::fromJson(text.toUtf8());
      if (text.startsWith(QLatin1Char('[')) && json.isArray())
        kept.insert(it.key(), json.array());
      else if (text.startsWith(QLatin1Char('{')) && json.isObject())
        kept.insert(it.key(), json.object());
      else
        kept.insert(it.key(), v);
    }
    out.append(kept);
  }
  return QJsonDocument(out).toJson(QJsonDocument::Compact);
}

QByteArray engineValues(const QString& format, const QString& path, QString* error)
{
  DatasetReader reader;
  QJsonArray features;
  if (!reader.open(format, path, error) || !reader.select(QString(), error))
    return {};
  EngineFeature f;
  while (reader.next(&f, error)) {
    QJsonObject values;
    for (const auto& [name, value] : std::as_const(f.attributes))
      if (!value.isNull())
        values.insert(name, jsonOf(value));
    features.append(values);
  }
  return normalized(features);
}

QByteArray ogrValues(const QString& path, QString* error)
{
  const QString converted = path + QStringLiteral(".ogr.geojson");
  QFile::remove(converted);
  QProcess ogr;
  ogr.setProcessChannelMode(QProcess::MergedChannels);
  ogr.start(QStringLiteral("ogr2ogr"), {QStringLiteral("-f"), QStringLiteral("GeoJSON"), converted, path});
  if (!ogr.waitForFinished(60000) || ogr.exitCode() != 0) {
    *error = QString::fromUtf8(ogr.readAll());
    return {};
  }
  // Qt's JSON parser drops a U+FEFF that starts a string as it stands.
  const QByteArray geojson = readAll(converted).replace(kBom, "\\ufeff");
  QJsonArray features;
  for (const QJsonValue& f :
       QJsonDocument::fromJson(geojson).object().value(QStringLiteral("features")).toArray())
    features.append(f.toObject().value(QStringLiteral("properties")));
  return normalized(features);
}

QStringList warnings(const QString& output)
{
  QStringList lines;
  for (const QString& line : output.split(QLatin1Char('\n')))
    if (line.startsWith(QLatin1String("WARN|")))
      lines << line.mid(5).trimmed();
  return lines;
}

} // namespace

class TestDatasetValues : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void readBackAlike_data()
  {
    QTest::addColumn<QString>("sourceFormat");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<QByteArray>("expected");
    // What the written file holds as it is, each value's own text.
    QTest::addColumn<QByteArrayList>("written");
    // Warnings with the destination's path as %1.
    QTest::addColumn<QStringList>("logged");
    const QByteArrayList none;
    const QStringList quiet;
    QTest::newRow("CR-only CSV to CSV")
        << "CSV"
        << "places.csv" << placesCr() << "CSV"
        << "out/places.csv" << QByteArray(kPlaces)
        << QByteArrayList{"40.70,0123,9007199254740993,1e3", "\"" + kBom + "Bom\",-0.50,0007,-5,2.5"}
        << quiet;
    QTest::newRow("CR-only CSV to Feature JSON")
        << "CSV"
        << "places.csv" << placesCr() << "FEATJSON"
        << "out/places.json" << QByteArray(kPlaces)
        << QByteArrayList{"\"lat\": 40.70, \"code\": \"0123\", \"big\": 9007199254740993, \"size\": 1e3",
                          "\"name\": \"" + kBom + "Bom\", \"lat\": -0.50"}
        << quiet;
    QTest::newRow("CR-only CSV to SQLite") << "CSV"
                                           << "places.csv" << placesCr() << "SQLITE3"
                                           << "out/places.sqlite" << QByteArray(kPlaces) << none << quiet;
    QTest::newRow("marks and mixed line ends to CSV")
        << "CSV"
        << "marks.csv" << marksMixed() << "CSV"
        << "out/marks.csv" << QByteArray(kMarks)
        << QByteArrayList{"id,\"" + kBom + "tag\",zone\n1,\"" + kBom + "Zo\xC3\xAB\",12\n"} << quiet;
    QTest::newRow("marks and mixed line ends to Feature JSON")
        << "CSV"
        << "marks.csv" << marksMixed() << "FEATJSON"
        << "out/marks.json" << QByteArray(kMarks) << QByteArrayList{"\"" + kBom + "tag\": \"" + kBom + "Zo"}
        << quiet;
    QTest::newRow("marks and mixed line ends to SQLite")
        << "CSV"
        << "marks.csv" << marksMixed() << "SQLITE3"
        << "out/marks.sqlite" << QByteArray(kMarks) << none << quiet;
    QTest::newRow("one column to CSV") << "CSV"
                                       << "one.csv" << oneColumn() << "CSV"
                                       << "out/one.csv" << QByteArray(kOneColumn)
                                       << QByteArrayList{"name,\nAruba\n,\n\xC3\x85land\n"} << quiet;
    QTest::newRow("one column to Feature JSON") << "CSV"
                                                << "one.csv" << oneColumn() << "FEATJSON"
                                                << "out/one.json" << QByteArray(kOneColumn) << none << quiet;
    QTest::newRow("lists and objects to Feature JSON")
        << "FEATJSON"
        << "countries.json" << countries() << "FEATJSON"
        << "out/countries.json" << QByteArray(kCountries)
        << QByteArrayList{"\"capital\": [\"Oranjestad\"], \"area\": {\"km2\":180}, \"codes\": [1,2], "
                          "\"mix\": [1,\"a\",null]"}
        << quiet;
    const auto saidOnce = [](const QString& format) {
      QStringList lines;
      for (const char* attribute : {"capital", "area", "codes", "mix"})
        lines << QStringLiteral("2 value(s) of the attribute %1 of countries are lists or objects, which %2 "
                                "holds as text, and were written to %3 as their JSON text")
                     .arg(QLatin1String(attribute), format, QStringLiteral("%1"));
      return lines;
    };
    QTest::newRow("lists and objects to CSV")
        << "FEATJSON"
        << "countries.json" << countries() << "CSV"
        << "out/countries.csv" << QByteArray(kCountries)
        << QByteArrayList{"Aruba,\"[\"\"Oranjestad\"\"]\",\"{\"\"km2\"\":180}\",\"[1,2]\""}
        << saidOnce("CSV");
    QTest::newRow("lists and objects to SQLite")
        << "FEATJSON"
        << "countries.json" << countries() << "SQLITE3"
        << "out/countries.sqlite" << QByteArray(kCountries) << none << saidOnce("SQLITE3");
  }
  void readBackAlike()
  {
    QFETCH(QString, sourceFormat);
    QFETCH(QString, source);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, format);
    QFETCH(QString, destination);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArrayList, written);
    QFETCH(QStringList, logged);
    const QString folder = Folders::tempFolder() + QStringLiteral("/values");
    QDir(folder).removeRecursively();
    QVERIFY(writeFile(folder + QLatin1Char('/') + source, bytes));
    const Run run = runVex(folder, sourceFormat, source, format, destination);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.output.contains(QStringLiteral("Translation was SUCCESSFUL")), qPrintable(run.output));
    const QString path = folder + QLatin1Char('/') + destination;
    QStringList said;
    for (const QString& line : std::as_const(logged))
      said << line.arg(path);
    QCOMPARE(warnings(run.output), said);

    const QByteArray file = readAll(path);
    for (const QByteArray& text : std::as_const(written))
      QVERIFY2(file.contains(text), file.constData());
    const QByteArray want = normalized(QJsonDocument::fromJson(expected).array());
    QVERIFY(want.size() > 10);
    QString error;
    QCOMPARE(engineValues(format, path, &error), want);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(ogrValues(path, &error), want);
    QVERIFY2(error.isEmpty(), qPrintable(error));
  }

  // No reader of these formats takes a NUL character inside a value whole
  // (a CSV cannot hold one; GDAL ends a Feature JSON or SQLite string
  // there). The engine reads "\u0000" in a Feature JSON string whole, and
  // each writer refuses such a value by name: the run fails and leaves no
  // output, never a value cut short.
  void nulReadWholeThenRefused_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("destination");
    QTest::newRow("CSV") << "CSV"
                         << "out/notes.csv";
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "out/notes.json";
    QTest::newRow("SQLite") << "SQLITE3"
                            << "out/notes.sqlite";
  }
  void nulReadWholeThenRefused()
  {
    QFETCH(QString, format);
    QFETCH(QString, destination);
    const QString folder = Folders::tempFolder() + QStringLiteral("/nul");
    QDir(folder).removeRecursively();
    QVERIFY(writeFile(
        folder + QStringLiteral("/notes.json"),
        "{\"type\": \"FeatureCollection\", \"features\": [\n"
        "{\"type\": \"Feature\", \"properties\": {\"id\": 1, \"note\": \"plain\"}, \"geometry\": null},\n"
        "{\"type\": \"Feature\", \"properties\": {\"id\": 2, \"note\": \"ab\\u0000cd\"}, \"geometry\": "
        "null}]}"));
    DatasetReader reader;
    QString error;
    QVERIFY2(reader.open(QStringLiteral("FEATJSON"), folder + QStringLiteral("/notes.json"), &error) &&
                 reader.select(QString(), &error),
             qPrintable(error));
    QStringList notes;
    EngineFeature f;
    while (reader.next(&f, &error))
      notes << f.value(QStringLiteral("note")).toString();
    QCOMPARE(notes, (QStringList{QStringLiteral("plain"), QString::fromUtf8("ab\0cd", 5)}));

    const Run run =
        runVex(folder, QStringLiteral("FEATJSON"), QStringLiteral("notes.json"), format, destination);
    QCOMPARE(run.exitCode, 1);
    const QString path = folder + QLatin1Char('/') + destination;
    QVERIFY2(
        run.output.contains(QStringLiteral("ERROR|Cannot write feature 2 of notes to %1: the value of its "
                                           "attribute note holds a NUL character, which readers of %2 end "
                                           "the value at")
                                .arg(path, format)),
        qPrintable(run.output));
    QVERIFY2(run.output.contains(QStringLiteral("Translation FAILED")), qPrintable(run.output));
    QVERIFY(!QFileInfo::exists(path));
  }

  // A feature store keeps a value that starts with U+FEFF and a list as
  // they were, through its JSON lines.
  void storeKeepsMarksAndLists()
  {
    const QString path = Folders::tempFolder() + QStringLiteral("/store/marks.vxs");
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(QStringLiteral("VXS"), path, {}, &error), qPrintable(error));
    EngineFeature f;
    f.featureType = QStringLiteral("marks");
    const QString tag = QChar(0xFEFF) + QString::fromUtf8("Zoë");
    f.attributes = {{tag, tag}, {QStringLiteral("capital"), QJsonArray{QStringLiteral("Oranjestad"), 180}}};
    QVERIFY2(writer.write(f, &error) && writer.commit(&error), qPrintable(error));
    DatasetReader reader;
    QVERIFY2(reader.open(QStringLiteral("VXS"), path, &error) && reader.select(QString(), &error),
             qPrintable(error));
    EngineFeature read;
    QVERIFY2(reader.next(&read, &error), qPrintable(error));
    QCOMPARE(read.value(tag).toString(), tag);
    QCOMPARE(QJsonArray::fromVariantList(read.value(QStringLiteral("capital")).toList()),
             (QJsonArray{QStringLiteral("Oranjestad"), 180}));
  }
};

QTEST_MAIN(TestDatasetValues)
#include "tst_datasetvalues.moc"
