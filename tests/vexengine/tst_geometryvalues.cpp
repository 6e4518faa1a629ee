// Geometry values as datasets hold them: each read from its own bytes
// alone, in its own dimensions (XY, Z, M, ZM), empty or not; written back
// as read by the CSV and SQLite writers, and by the Feature JSON writer
// without M, saying so; a value that is not WKT rejects its feature with
// the reason. Through the engine program, read back with the engine's
// reader and with GDAL's ogr2ogr.
#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexengine/datasetreader.h"
#include "vexengine/enginegeometry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using platform::seams::Folders;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

struct Run
{
  int exitCode = -1;
  QString log;
};

// A reader of places.csv (or of source, of sourceFormat) and a writer of
// format onto destination, run by the engine program in folder.
Run runPlaces(const QString& folder, const QString& format, const QString& destination,
              const QString& terminateRejected = QStringLiteral("NO"),
              const QString& sourceFormat = QStringLiteral("CSV"),
              const QString& source = QStringLiteral("places.csv"))
{
  const QString workspace = QStringLiteral(R"(VXW0001
<?xml version="1.0" encoding="UTF-8"?>
<WORKSPACE FORMAT_VERSION="1" TYPE="0">
  <DOCUMENT TITLE="Main">
    <PROPERTIES><PROPERTY NAME="TERMINATE_REJECTED" VALUE="%3"/></PROPERTIES>
    <DATASETS>
      <DATASET KEYWORD="CSV_1" ROLE="READER" FORMAT="%4" NAME="places" ENABLED="true">
        <DATASET_PARM NAME="SourceDataset_CSV_1" VALUE="%5"/>
      </DATASET>
      <DATASET KEYWORD="%1_2" ROLE="WRITER" FORMAT="%1" NAME="out" ENABLED="true">
        <DATASET_PARM NAME="DestDataset_%1_2" VALUE="%2"/>
      </DATASET>
    </DATASETS>
    <FEATURE_TYPES>
      <FEATURE_TYPE ID="1" KEYWORD="CSV_1" IS_SOURCE="true" FEATURE_TYPE_NAME="places" ENABLED="true"/>
      <FEATURE_TYPE ID="2" KEYWORD="%1_2" IS_SOURCE="false" FEATURE_TYPE_NAME="places" ENABLED="true"/>
    </FEATURE_TYPES>
    <FEAT_LINKS>
      <FEAT_LINK ID="3" SOURCE_NODE="1" SOURCE_PORT_DESC="out:places" TARGET_NODE="2" TARGET_PORT_DESC="in:places" ENABLED="true"/>
    </FEAT_LINKS>
  </DOCUMENT>
</WORKSPACE>
)")
                                .arg(format, destination, terminateRejected, sourceFormat, source);
  writeFile(folder + QStringLiteral("/places.vxw"), workspace.toUtf8());
  QProcess process;
  process.setWorkingDirectory(folder);
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(Folders::installFolder() + QStringLiteral("vex"), {folder + QStringLiteral("/places.vxw")});
  Run run;
  if (!process.waitForFinished(60000))
    return run;
  run.exitCode = process.exitCode();
  run.log = QString::fromUtf8(process.readAll());
  return run;
}

// WKT in one spelling: GEOS's, OGR's and ours differ in the space after a comma.
QString compact(QString wkt) { return wkt.replace(QStringLiteral(", "), QStringLiteral(",")); }

// id -> geometry as WKT ("" for none), read by the engine's own reader.
QMap<QString, QString> readByEngine(const QString& format, const QString& path)
{
  QMap<QString, QString> out;
  DatasetReader reader;
  QString error;
  if (!reader.open(format, path, &error) || !reader.select(QString(), &error)) {
    out.insert(QStringLiteral("error"), error);
    return out;
  }
  EngineFeature f;
  while (reader.next(&f, &error))
    out.insert(f.value(QStringLiteral("id")).toString(),
               f.geometry ? compact(EngineGeometry::toWkt(f.geometry)) : QString());
  if (!error.isEmpty())
    out.insert(QStringLiteral("error"), error);
  return out;
}

// The same as ogr2ogr reads it, through its CSV output of the geometry as WKT.
QMap<QString, QString> readByOgr(const QString& path)
{
  QMap<QString, QString> out;
  const QString ogr2ogr = QStandardPaths::findExecutable(QStringLiteral("ogr2ogr"));
  if (ogr2ogr.isEmpty()) {
    out.insert(QStringLiteral("error"), QStringLiteral("gdal-bin is not installed"));
    return out;
  }
  QProcess process;
  process.start(ogr2ogr, {QStringLiteral("-f"), QStringLiteral("CSV"), QStringLiteral("/vsistdout/"), path,
                          QStringLiteral("-lco"), QStringLiteral("GEOMETRY=AS_WKT"),
                          QStringLiteral("-select"), QStringLiteral("id")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    out.insert(QStringLiteral("error"), QString::fromUtf8(process.readAllStandardError()));
    return out;
  }
  const QList<QByteArray> lines = process.readAllStandardOutput().split('\n');
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QByteArray line = lines.at(i).trimmed();
    if (line.isEmpty())
      continue;
    // "WKT",id or WKT,id: the id is the last field.
    const qsizetype comma = line.lastIndexOf(',');
    QByteArray wkt = line.left(comma);
    if (wkt.startsWith('"'))
      wkt = wkt.mid(1, wkt.size() - 2);
    QByteArray id = line.mid(comma + 1);
    id.replace('"', "");
    out.insert(QString::fromUtf8(id), compact(QString::fromUtf8(wkt)));
  }
  return out;
}

} // namespace

class TestGeometryValues : public QObject
{
  Q_OBJECT

private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // What a WKT value reads as, in the engine's own dimensions, or why it
  // is not one; where GEOS's own reader would change it (M read as Z, a
  // fourth number dropped, hexadecimal, text after the geometry ignored).
  void wktReadAsWritten_data()
  {
    QTest::addColumn<QByteArray>("wkt");
    QTest::addColumn<QString>("read");  // as the engine writes it back; empty: refused
    QTest::addColumn<QString>("error"); // a part of the reason
    const auto same = [](const char* wkt) {
      QTest::newRow(wkt) << QByteArray(wkt) << QString(wkt) << QString();
    };
    same("POINT M (1 2 3)");
    same("POINT ZM (1 2 3 4)");
    same("LINESTRING M (0 0 1.5, 1 1 -2.25)");
    same("POLYGON M ((0 0 1, 4 0 2, 4 4 3, 0 0 1), (1 1 5, 2 1 6, 2 2 7, 1 1 5))");
    same("MULTIPOINT M ((1 2 3), EMPTY, (4 5 6))");
    same("MULTIPOLYGON ZM (((0 0 1 9, 1 0 1 8, 1 1 1 7, 0 0 1 9)))");
    same("GEOMETRYCOLLECTION ZM (POINT ZM (1 2 3 4), LINESTRING ZM (0 0 0 0, 1 1 1 1))");
    same("POINT M EMPTY");
    same("POINT (1 2)");
    same("POINT EMPTY");
    same("LINESTRING EMPTY");
    same("POLYGON EMPTY");
    same("MULTIPOINT EMPTY");
    same("GEOMETRYCOLLECTION EMPTY");
    QTest::newRow("four numbers untagged are ZM")
        << QByteArray("POINT (1 2 3 4)") << QString("POINT ZM (1 2 3 4)") << QString();
    QTest::newRow("M values in the shortest form that reads back")
        << QByteArray("point m (0.1 -0 0.30000000000000004)")
        << QString("POINT M (0.1 -0 0.30000000000000004)") << QString();
    QTest::newRow("parts repeat the collection's tag")
        << QByteArray("GEOMETRYCOLLECTION M (POINT M (1 2 3), POINT (4 5 6))")
        << QString("GEOMETRYCOLLECTION M (POINT M (1 2 3), POINT M (4 5 6))") << QString();
    const auto refused = [](const char* tag, const char* wkt, const char* why) {
      QTest::newRow(tag) << QByteArray(wkt) << QString() << QString(why);
    };
    refused("hexadecimal", "POINT (0x10 2)", "\"0x10\" is not a number");
    refused("hexadecimal M", "POINT M (1 2 0x1p3)", "\"0x1p3\" is not a number");
    refused("text after", "POINT (1 2) junk", "the text goes on after the geometry at \"junk\"");
    refused("a quote after", "POINT (1 2)\"", "the text goes on after the geometry at \"\"\"");
    refused("a second geometry after", "POINT EMPTY POINT (1 2)", "goes on after the geometry");
    refused("beyond a double", "POINT (1e999 1)", "\"1e999\" is beyond the range of a number");
    refused("infinity", "POINT (inf 1)", "\"inf\" is not a number");
    refused("Z tag without Z", "POINT Z (1 2)", "a coordinate holds 2 numbers where the tag Z asks for 3");
    refused("ZM tag with three", "POINT ZM (1 2 3)", "where the tag ZM asks for 4");
    refused("mixed dimensions", "LINESTRING (0 0, 1 1 1)",
            "a coordinate holds 3 numbers where the first holds 2");
    refused("five numbers", "POINT (1 2 3 4 5)", "a coordinate holds more than four numbers");
    refused("a part of other dimensions", "GEOMETRYCOLLECTION M (POINT Z (1 2 3))",
            "a part tagged Z in a geometry of M coordinates");
    refused("two forms of multipoint", "MULTIPOINT ((1 2), 3 4)", "written in two forms");
    refused("a ring not closed", "POLYGON ((0 0, 1 0, 1 1))", "a ring of the area cannot be made");
    refused("unknown tag", "POINT XYZ (1 2 3)", "\"(\" is expected at \"XYZ (1 2 3)\"");
  }
  void wktReadAsWritten()
  {
    QFETCH(QByteArray, wkt);
    QFETCH(QString, read);
    QFETCH(QString, error);
    QString why;
    const EngineGeometry::Ptr g = EngineGeometry::fromWktUtf8(wkt, &why);
    if (read.isEmpty()) {
      QVERIFY2(!g, qPrintable(EngineGeometry::toWkt(g)));
      QVERIFY2(why.contains(error), qPrintable(why));
      return;
    }
    QVERIFY2(g, qPrintable(why));
    QCOMPARE(compact(EngineGeometry::toWkt(g)), compact(read));
    // The WKB a writer gets reads back with the same ordinates.
    const QByteArray wkb = EngineGeometry::toWkb(g);
    const EngineGeometry::Ptr back = EngineGeometry::fromWkb(
        reinterpret_cast<const unsigned char*>(wkb.constData()), size_t(wkb.size()), &why);
    QVERIFY2(back, qPrintable(why));
    QCOMPARE(compact(EngineGeometry::toWkt(back)), compact(read));
  }

  // A value is read from its own bytes: what follows it in the reader's
  // buffer (the next field) is never part of it.
  void wktReadFromItsBytesAlone_data()
  {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<QString>("read"); // empty: refused
    QTest::newRow("a point cut at a comma") << QByteArray("POINT (1") << QByteArray(" 2)") << QString();
    QTest::newRow("a line cut at a comma")
        << QByteArray("LINESTRING (0 0, 1 1") << QByteArray("9 9, 5 5)") << QString();
    QTest::newRow("EMPTY before a number") << QByteArray("POINT EMPTY") << QByteArray("1") << "POINT EMPTY";
    QTest::newRow("a number before digits") << QByteArray("POINT (1 2)") << QByteArray("3") << "POINT (1 2)";
    QTest::newRow("a name cut short") << QByteArray("POIN") << QByteArray("T (1 2)") << QString();
  }
  void wktReadFromItsBytesAlone()
  {
    QFETCH(QByteArray, value);
    QFETCH(QByteArray, after);
    QFETCH(QString, read);
    const QByteArray buffer = value + after;
    QString why;
    const EngineGeometry::Ptr g = EngineGeometry::fromWktUtf8(buffer.constData(), value.size(), &why);
    if (read.isEmpty()) {
      QVERIFY2(!g, qPrintable(EngineGeometry::toWkt(g)));
      QVERIFY(!why.isEmpty());
    } else {
      QVERIFY2(g, qPrintable(why));
      QCOMPARE(EngineGeometry::toWkt(g), read);
    }
  }

  // The CSV reader: a field cut at a comma, hexadecimal and text after a
  // geometry reject their features, which keep their other values and say
  // why; the features after them are read.
  void csvRejectsWhatIsNotWkt()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("places.csv"));
    writeFile(path, "id,WKT,note\n"
                    "1,POINT (1, 2)\n"
                    "2,POINT EMPTY,1\n"
                    "3,\"POINT (0x10 2)\",hex\n"
                    "4,\"POINT (1 2) junk\",Île\n"
                    "5,\"POINT M (1 2 3)\",ok\n");
    DatasetReader reader;
    QString error;
    QVERIFY2(reader.open(QStringLiteral("CSV"), path, &error), qPrintable(error));
    QVERIFY2(reader.select(QString(), &error), qPrintable(error));
    reader.setRejectingGeometries(true);
    QStringList seen;
    EngineFeature f;
    while (reader.next(&f, &error))
      seen << QStringLiteral("%1|%2|%3|%4")
                  .arg(f.value(QStringLiteral("id")).toString(), f.value(QStringLiteral("note")).toString(),
                       f.geometry ? EngineGeometry::toWkt(f.geometry) : QStringLiteral("-"),
                       reader.rejected() ? f.value(QStringLiteral("vex_rejection_message")).toString()
                                         : QStringLiteral("kept"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString prefix =
        QStringLiteral("Cannot read the geometry on line %1 of ") + path + QStringLiteral(": ");
    QCOMPARE(seen, (QStringList{
                       "1| 2)|-|" + prefix.arg(2) + "a coordinate holds one number at its end",
                       "2|1|POINT EMPTY|kept",
                       "3|hex|-|" + prefix.arg(4) + "\"0x10\" is not a number",
                       "4|Île|-|" + prefix.arg(5) + "the text goes on after the geometry at \"junk\"",
                       "5|ok|POINT M (1 2 3)|kept",
                   }));
    // Without rejecting, the first such value ends the reading with the reason.
    DatasetReader strict;
    QVERIFY(strict.open(QStringLiteral("CSV"), path, &error) && strict.select(QString(), &error));
    QVERIFY(!strict.next(&f, &error));
    QCOMPARE(error, prefix.arg(2) + "a coordinate holds one number at its end");
  }

  // Through the engine program: each value of every dimension, empty
  // geometries of each kind, in a file whose WKT column is first or in the
  // middle, written by the CSV, SQLite and Feature JSON writers and read
  // back by the engine and by ogr2ogr, value for value.
  void writersKeepDimensions_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("destination");
    QTest::addColumn<bool>("wktFirst");
    QTest::addColumn<bool>("withM"); // false: the format holds no M
    QTest::newRow("CSV, WKT first") << "CSV"
                                    << "out/places.csv" << true << true;
    QTest::newRow("CSV, WKT in the middle") << "CSV"
                                            << "out/places.csv" << false << true;
    QTest::newRow("SQLite") << "SQLITE3"
                            << "out/places.sqlite" << false << true;
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "out/places.json" << true << false;
    QTest::newRow("feature store") << "VXS"
                                   << "out/places.vxs" << false << true;
  }
  void writersKeepDimensions()
  {
    QFETCH(QString, format);
    QFETCH(QString, destination);
    QFETCH(bool, wktFirst);
    QFETCH(bool, withM);
    struct Value
    {
      const char* id;
      const char* wkt;
      const char* read;    // as written and read back where the format holds M
      const char* readNoM; // where it does not
    };
    const Value values[] = {
        {"1", "POINT M (1 2 3)", "POINT M (1 2 3)", "POINT (1 2)"},
        {"2", "POINT ZM (1 2 3 4)", "POINT ZM (1 2 3 4)", "POINT Z (1 2 3)"},
        {"3", "POINT (1 2 3 4)", "POINT ZM (1 2 3 4)", "POINT Z (1 2 3)"},
        {"4", "LINESTRING M (0 0 1.5,1 1 2.25)", "LINESTRING M (0 0 1.5,1 1 2.25)", "LINESTRING (0 0,1 1)"},
        {"5", "MULTIPOLYGON ZM (((0 0 1 9,1 0 1 8,1 1 1 7,0 0 1 9)))",
         "MULTIPOLYGON ZM (((0 0 1 9,1 0 1 8,1 1 1 7,0 0 1 9)))",
         "MULTIPOLYGON Z (((0 0 1,1 0 1,1 1 1,0 0 1)))"},
        {"6", "GEOMETRYCOLLECTION M (POINT M (1 2 3),LINESTRING M (0 0 0,1 1 1))",
         "GEOMETRYCOLLECTION M (POINT M (1 2 3),LINESTRING M (0 0 0,1 1 1))",
         "GEOMETRYCOLLECTION (POINT (1 2),LINESTRING (0 0,1 1))"},
        {"7", "LINESTRING Z (0 0 1,2.5 1.25 -3)", "LINESTRING Z (0 0 1,2.5 1.25 -3)",
         "LINESTRING Z (0 0 1,2.5 1.25 -3)"},
        {"8", "POINT (1.5 -2.25)", "POINT (1.5 -2.25)", "POINT (1.5 -2.25)"},
        // The Feature JSON driver writes an empty point as no geometry, and
        // reads an area of no rings as none.
        {"9", "POINT EMPTY", "POINT EMPTY", ""},
        {"10", "LINESTRING EMPTY", "LINESTRING EMPTY", "LINESTRING EMPTY"},
        {"11", "POLYGON EMPTY", "POLYGON EMPTY", ""},
        {"12", "MULTIPOINT EMPTY", "MULTIPOINT EMPTY", "MULTIPOINT EMPTY"},
        {"13", "GEOMETRYCOLLECTION EMPTY", "GEOMETRYCOLLECTION EMPTY", "GEOMETRYCOLLECTION EMPTY"},
    };
    QTemporaryDir dir;
    QByteArray csv = wktFirst ? "WKT,id,name\n" : "id,WKT,name\n";
    QMap<QString, QString> expected;
    for (const Value& v : values) {
      const QByteArray wkt = QByteArray("\"") + v.wkt + "\"";
      const QByteArray name = "\"Île \"\"" + QByteArray(v.id) + "\"\"\"";
      csv +=
          wktFirst ? wkt + "," + v.id + "," + name + "\n" : QByteArray(v.id) + "," + wkt + "," + name + "\n";
      expected.insert(QString::fromLatin1(v.id), QString::fromLatin1(withM ? v.read : v.readNoM));
    }
    writeFile(dir.filePath(QStringLiteral("places.csv")), csv);
    const Run run = runPlaces(dir.path(), format, destination);
    QVERIFY2(run.exitCode == 0 && run.log.contains(QStringLiteral("Translation was SUCCESSFUL")),
             qPrintable(run.log));
    // Where M values cannot be written, the log says so for the feature type.
    QCOMPARE(
        run.log.contains(QStringLiteral("6 geometries of places hold M values, which Feature JSON cannot "
                                        "hold: they were written to")),
        !withM);
    const QString written = dir.filePath(destination);
    // The engine's own store holds no empty geometry.
    if (format == QLatin1String("VXS"))
      for (const char* id : {"9", "10", "11", "12", "13"})
        expected[QString::fromLatin1(id)].clear();
    QCOMPARE(readByEngine(format, written), expected);
    if (format != QLatin1String("VXS"))
      QCOMPARE(readByOgr(written), expected);
  }

  // Feature JSON read in: heights, empty geometries and a position's
  // numbers beyond the height (which GeoJSON leaves to no one) come out of
  // the CSV and SQLite writers as GDAL reads the file.
  void featureJsonInKeepsItsValues_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("destination");
    QTest::newRow("CSV") << "CSV"
                         << "out/places.csv";
    QTest::newRow("SQLite") << "SQLITE3"
                            << "out/places.sqlite";
  }
  void featureJsonInKeepsItsValues()
  {
    QFETCH(QString, format);
    QFETCH(QString, destination);
    QTemporaryDir dir;
    const auto feature = [](int id, const char* geometry) {
      return "{\"type\": \"Feature\", \"properties\": {\"id\": " + QByteArray::number(id) +
             ", \"name\": \"Île \\\"q\\\"\"}, \"geometry\": " + geometry + "}";
    };
    const QByteArray json =
        "{\"type\": \"FeatureCollection\", \"features\": [" +
        feature(1, R"({"type": "Point", "coordinates": [1, 2, 3, 4]})") + ",\n" +
        feature(2, R"({"type": "LineString", "coordinates": [[0, 0, 1], [1.5, 2.25, -3]]})") + ",\n" +
        feature(3, R"({"type": "LineString", "coordinates": []})") + ",\n" +
        feature(4, R"({"type": "MultiPoint", "coordinates": [[0.1, 0.2], [1e-7, 123456789.125]]})") + ",\n" +
        feature(5, "null") + "]}\n";
    writeFile(dir.filePath(QStringLiteral("in.json")), json);
    const Run run = runPlaces(dir.path(), format, destination, QStringLiteral("NO"),
                              QStringLiteral("FEATJSON"), QStringLiteral("in.json"));
    QVERIFY2(run.exitCode == 0, qPrintable(run.log));
    const QMap<QString, QString> read = readByOgr(dir.filePath(QStringLiteral("in.json")));
    QCOMPARE(read.value(QStringLiteral("1")), QStringLiteral("POINT Z (1 2 3)"));
    const QString written = dir.filePath(destination);
    QCOMPARE(readByEngine(format, written),
             readByEngine(QStringLiteral("FEATJSON"), dir.filePath("in.json")));
    QCOMPARE(readByOgr(written), read);
  }

  // A rejected value is dropped with its reason in the log, each of the
  // first named and all counted, and the rest is written; where rejected
  // features end the run, the first ends it with its reason.
  void rejectedValuesAreSaid_data()
  {
    QTest::addColumn<QString>("terminate");
    QTest::newRow("continue") << "NO";
    QTest::newRow("terminate") << "YES";
  }
  void rejectedValuesAreSaid()
  {
    QFETCH(QString, terminate);
    QTemporaryDir dir;
    writeFile(dir.filePath(QStringLiteral("places.csv")), "id,WKT,note\n"
                                                          "1,POINT (1 2),kept\n"
                                                          "2,POINT (1, 2)\n"
                                                          "3,\"POINT (0x10 2)\",hex\n"
                                                          "4,\"POINT (1 2) junk\",after\n"
                                                          "5,POINT EMPTY,1\n");
    const Run run = runPlaces(dir.path(), QStringLiteral("CSV"), QStringLiteral("out/places.csv"), terminate);
    const QString source = dir.filePath(QStringLiteral("places.csv"));
    const QString hex =
        QStringLiteral("Cannot read the geometry on line 4 of %1: \"0x10\" is not a number").arg(source);
    if (terminate == QLatin1String("YES")) {
      QVERIFY2(run.exitCode != 0 && run.log.contains(QStringLiteral("Translation FAILED")),
               qPrintable(run.log));
      QVERIFY2(run.log.contains(
                   QStringLiteral("places rejected a feature and rejected features end the "
                                  "translation: Cannot read the geometry on line 3 of %1: a coordinate "
                                  "holds one number at its end")
                       .arg(source)),
               qPrintable(run.log));
      QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("out/places.csv"))));
      return;
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.log));
    QVERIFY2(run.log.contains(QStringLiteral("WARN|places rejected a feature, which no connection takes: ") +
                              hex + QStringLiteral(". It is dropped")),
             qPrintable(run.log));
    QVERIFY2(run.log.contains(QStringLiteral("the text goes on after the geometry at \"junk\"")),
             qPrintable(run.log));
    QVERIFY2(run.log.contains(
                 QStringLiteral("WARN|places rejected 3 feature(s) of %1 whose geometry cannot be read")
                     .arg(source)),
             qPrintable(run.log));
    QVERIFY2(run.log.contains(QStringLiteral("Read 2 feature(s) of places")), qPrintable(run.log));
    QFile out(dir.filePath(QStringLiteral("out/places.csv")));
    QVERIFY(out.open(QIODevice::ReadOnly));
    QCOMPARE(out.readAll(), QByteArray("WKT,id,note\n\"POINT (1 2)\",1,kept\n\"POINT EMPTY\",5,1\n"));
  }
};

QTEST_GUILESS_MAIN(TestGeometryValues)
#include "tst_geometryvalues.moc"
