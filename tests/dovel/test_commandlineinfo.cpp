/*
 * Checks how an argument list is split into one file argument, upper-cased keys and optional
 * values. The data function supplies argument lists with their expected results, and the grammar
 * test parses each with a fresh object, because an object accepts only its first parse. A separate
 * test holds that first-parse rule. No window is needed, so the program runs without a GUI
 * application.
 */
#include "qvexcommandlineinfo.h"

#include <QTest>

// One table over the grammar: each row gives the arguments after the program
// name and the expected file argument, given keys and values ("K=V" pairs).
class TestCommandLineInfo : public QObject
{
  Q_OBJECT
private slots:
  void grammar_data()
  {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("values");

    QTest::newRow("nothing") << QStringList{} << "" << QStringList{} << QStringList{};
    QTest::newRow("one and two dashes, any case")
        << QStringList{"-compare", "--COMPARE"} << "" << QStringList{"COMPARE"} << QStringList{};
    // At most two leading dashes are stripped: "---x" leaves "-x", which is upper-cased to "-X".
    QTest::newRow("three dashes keep one") << QStringList{"---x"} << "" << QStringList{"-X"} << QStringList{};
    // The empty key takes no value, which is why the argument after it is free to become the file.
    QTest::newRow("lone dash is the empty key; next bare argument is the file")
        << QStringList{"-", "a.vxw"} << "a.vxw" << QStringList{""} << QStringList{};
    QTest::newRow("double dash alone, file already given: ignored")
        << QStringList{"a.vxw", "--", "b.vxw"} << "a.vxw" << QStringList{""} << QStringList{};
    QTest::newRow("empty value reads empty")
        << QStringList{"--TITLE-OVERRIDE", ""} << "" << QStringList{"TITLE-OVERRIDE"}
        << QStringList{"TITLE-OVERRIDE="};
    // A key takes the next argument as its value only if that does not begin with a dash, so
    // VXT-CATEGORY stays without one.
    QTest::newRow("value beginning with a dash is a further key")
        << QStringList{"--VXT-CATEGORY", "-Filters"} << "" << QStringList{"VXT-CATEGORY", "FILTERS"}
        << QStringList{};
    QTest::newRow("same key twice: last value") << QStringList{"--COMPARE", "a", "--compare", "b"} << ""
                                                << QStringList{"COMPARE"} << QStringList{"COMPARE=b"};
    QTest::newRow("key again without value keeps the first value")
        << QStringList{"--COMPARE", "a", "--COMPARE"} << "" << QStringList{"COMPARE"}
        << QStringList{"COMPARE=a"};
    // The ignored argument does not stop parsing; the key after it still counts.
    QTest::newRow("two bare arguments: second ignored")
        << QStringList{"a.vxw", "b.vxw", "--FORCE_OPEN"} << "a.vxw" << QStringList{"FORCE_OPEN"}
        << QStringList{};
    QTest::newRow("bare argument after a satisfied key is the file")
        << QStringList{"--VEX_VERSION", "7", "w.vxw"} << "w.vxw" << QStringList{"VEX_VERSION"}
        << QStringList{"VEX_VERSION=7"};
    QTest::newRow("file gets native separators, values keep theirs")
        << QStringList{"--COMPARE", "dir//x\\y.vxw", "dir/a.vxw"} << "dir/a.vxw" << QStringList{"COMPARE"}
        << QStringList{"COMPARE=dir//x\\y.vxw"};
    // Upper-casing can lengthen a key: "ß" becomes "SS", so six letters turn into seven.
    QTest::newRow("unicode upper-casing of keys")
        << QStringList{"--straße"} << "" << QStringList{"STRASSE"} << QStringList{};
    QTest::newRow("key with value, then file, then flag")
        << QStringList{"--EXITCODE-DUMPFILE", "out", "w.vxw", "-IMMEDIATE-SHUTDOWN"} << "w.vxw"
        << QStringList{"EXITCODE-DUMPFILE", "IMMEDIATE-SHUTDOWN"} << QStringList{"EXITCODE-DUMPFILE=out"};
  }

  void grammar()
  {
    QFETCH(QStringList, args);
    QFETCH(QString, file);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, values);

    QVEXCommandLineInfo info;
    // The first entry is the program name and is skipped, so the rows leave it out.
    info.parse(QStringList{"vexdovel"} + args);
    QCOMPARE(info.fileName(), file);
    for (const QString& k : keys)
      QVERIFY2(info.hasOption(k), qPrintable(k));
    // A list holding just the empty key is not an empty list, so a lone "-" counts as an option
    // here.
    QCOMPARE(info.hasAnyOption(), !keys.isEmpty());
    for (const QString& kv : values) {
      const QString k = kv.section('=', 0, 0);
      QCOMPARE(info.value(k), kv.section('=', 1));
    }
    // Lookups do not change the case of the key asked for.
    if (!keys.isEmpty() && keys.first() != keys.first().toLower())
      QVERIFY(!info.hasOption(keys.first().toLower()));
    // A key that was not given reads as an empty string.
    QCOMPARE(info.value("NOT-GIVEN"), QString());
  }

  // The second call changes nothing at all: the file is not replaced and the new key is not added.
  void parsesOnlyOnce()
  {
    QVEXCommandLineInfo info;
    info.parse({"vexdovel", "a.vxw"});
    info.parse({"vexdovel", "b.vxw", "--COMPARE"});
    QCOMPARE(info.fileName(), QString("a.vxw"));
    QVERIFY(!info.hasOption("COMPARE"));
  }
};

QTEST_GUILESS_MAIN(TestCommandLineInfo)
#include "test_commandlineinfo.moc"
