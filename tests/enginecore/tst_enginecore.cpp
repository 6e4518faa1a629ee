// The engine's core in process: what the Tester's clauses and the
// Calculator's expressions answer on a feature, what they refuse, and a
// dataset written and read back with its attribute types and geometry.

#include "seams/seamstest.h"
#include "vexengine/datasetreader.h"
#include "vexengine/datasetwriter.h"
#include "vexengine/engineexpression.h"

#include <QTemporaryDir>
#include <QtTest>

class TestEngineCore : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void expressions_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");
    QTest::newRow("bare word equals text") << "@Value(ZONE) = A" << QVariant(true);
    QTest::newRow("numbers compare as numbers") << "@Value(lanes) > 10" << QVariant(false);
    QTest::newRow("text that holds a number") << "@Value(code) < 100" << QVariant(true);
    QTest::newRow("arithmetic") << "@Value(lanes) * 2 + 1" << QVariant(qlonglong(5));
    QTest::newRow("division gives a real") << "@Value(lanes) / 4" << QVariant(0.5);
    QTest::newRow("text joins with +") << "'Road ' + @Value(ZONE)" << QVariant(QString("Road A"));
    QTest::newRow("AND, OR, NOT") << "@Value(ZONE) = B OR NOT @Value(lanes) != 2" << QVariant(true);
    QTest::newRow("word operator") << "@Value(name) Begins With Main" << QVariant(true);
    QTest::newRow("regular expression") << "@Value(name) Matches Regex ^M.*t$" << QVariant(true);
    QTest::newRow("missing attribute") << "@Value(speed) Attribute Is Missing" << QVariant(true);
    QTest::newRow("a variable") << "$(limit) + 1" << QVariant(qlonglong(31));
    QTest::newRow("division by zero is no value") << "@Value(lanes) / 0" << QVariant();
  }
  void expressions()
  {
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    EngineFeature f;
    f.attributes = {
        {"ZONE", QString("A")}, {"lanes", 2}, {"code", QString("42")}, {"name", QString("Main Street")}};
    EngineExpression e;
    QString error;
    QVERIFY2(e.parse(text, &error), qPrintable(error));
    QCOMPARE(e.evaluate(f, {{"limit", 30}}), expected);
  }

  void refusedExpressions_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unclosed quote") << "@Value(a) = 'x"
                                    << "a quoted text is not closed";
    QTest::newRow("unclosed bracket") << "(@Value(a) = 1"
                                      << "missing \")\"";
    QTest::newRow("nothing after an operator") << "@Value(a) ="
                                               << "a value is missing";
  }
  void refusedExpressions()
  {
    QFETCH(QString, text);
    QFETCH(QString, reason);
    EngineExpression e;
    QString error;
    QVERIFY(!e.parse(text, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
  }

  // A written dataset reads back with its attributes' types and geometry.
  void datasetsRoundTrip_data()
  {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("file");
    QTest::newRow("CSV") << "CSV"
                         << "out.csv";
    QTest::newRow("Feature JSON") << "FEATJSON"
                                  << "out.json";
    QTest::newRow("SQLite") << "SQLITE3"
                            << "out.sqlite";
    QTest::newRow("pack store") << "PACKSTORE"
                                << "out.pks";
  }
  void datasetsRoundTrip()
  {
    QFETCH(QString, format);
    QFETCH(QString, file);
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    DatasetWriter writer;
    QString error;
    QVERIFY2(writer.open(format, path, {}, &error), qPrintable(error));
    for (int i = 1; i <= 3; ++i) {
      EngineFeature f;
      f.featureType = "roads";
      f.attributes = {{"id", i}, {"name", QString("road, %1").arg(i)}, {"length", 1.5 * i}};
      f.geometry = EngineGeometry::fromWkt(QString("LINESTRING (0 0, %1 %1)").arg(i), &error);
      QVERIFY2(writer.write(f, &error), qPrintable(error));
    }
    QVERIFY(!QFileInfo::exists(path)); // only under its temporary name until committed
    QVERIFY2(writer.commit(&error), qPrintable(error));

    DatasetReader reader;
    QVERIFY2(reader.open(format, path, &error) && reader.select(QString(), &error), qPrintable(error));
    EngineFeature f;
    QList<EngineFeature> read;
    while (reader.next(&f, &error))
      read.append(f);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 3);
    QCOMPARE(read.at(1).value("name").toString(), QString("road, 2"));
    QCOMPARE(read.at(1).value("id").toLongLong(), 2);
    QCOMPARE(read.at(1).value("length").toDouble(), 3.0);
    QVERIFY(read.at(1).geometry);
    QCOMPARE(EngineGeometry::toWkt(read.at(1).geometry.get()), QString("LINESTRING (0 0, 2 2)"));
  }

  // A CSV file of one column has no separator for the driver to find; it
  // still reads, its values keeping their types, and the blank line apart.
  void singleColumnCsvReads()
  {
    QTemporaryDir dir;
    const QString path = dir.filePath("codes.csv");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("code\r\n7\r\n42\r\n\r\n9\r\n");
    file.close();
    DatasetReader reader;
    QString error;
    QVERIFY2(reader.open("CSV", path, &error) && reader.select(QString(), &error), qPrintable(error));
    QCOMPARE(reader.schemas().size(), 1);
    QCOMPARE(reader.schemas().constFirst().name, QString("codes"));
    QCOMPARE(reader.schemas().constFirst().attributes.size(), 1);
    QCOMPARE(reader.schemas().constFirst().attributes.constFirst().first, QString("code"));
    EngineFeature f;
    QList<qlonglong> codes;
    while (reader.next(&f, &error)) {
      QCOMPARE(f.attributes.size(), 1);
      codes.append(f.value("code").toLongLong());
    }
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(codes, (QList<qlonglong>{7, 42, 9}));
  }
};

QTEST_MAIN(TestEngineCore)
#include "tst_enginecore.moc"
