// What no run of "vex" grows past, on the program path: the bytes its
// writers are given together, the size of one value a Calculator or a query
// makes, what one InlineQuerier query gives, the run's time, the engine's
// memory, and the memory of the machine.
// Each bound reached fails the run naming it ("... exceeds the bound of N MB
// on ..."), ends "Translation FAILED" with exit code 1, never an abort, and
// leaves nothing written. The bounds are set low through the workspace's
// settings or the command line, so that each is reached at once. A header
// of 10,000 columns of one name reads as names of their own (the time it
// takes is measured by bench_enginerun).

#include "seams/folders.h"
#include "seams/seamstest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>

using platform::seams::Folders;

namespace {

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.commit();
}

QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 30 places with gaps, quotes, accents and fractions.
QByteArray placesCsv()
{
  QByteArray csv = "name,area,code\n";
  for (int i = 0; i < 30; ++i)
    csv += QStringLiteral("\"Sant Julià, %1\",%2,%3\n")
               .arg(i)
               .arg(i % 7 == 0 ? QString() : QString::number(2.02 + i))
               .arg(QStringLiteral("0%1").arg(123 + i))
               .toUtf8();
  return csv;
}

QString calculator(const QString& expression)
{
  return QStringLiteral("<TRANSFORMER ID=\"3\" TYPE=\"Calculator\" NAME=\"Doubler\">"
                        "<XFORM_PARM PARM_NAME=\"EXPRESSION\" PARM_VALUE=\"%1\"/>"
                        "<PORT DIR=\"in\" NAME=\"Input\"/><PORT DIR=\"out\" NAME=\"Output\"/></TRANSFORMER>")
      .arg(expression.toHtmlEscaped());
}

// s doubled the given number of times, from two characters.
QString doubling(int times)
{
  QString lines = QStringLiteral("s := 'ab'");
  for (int i = 0; i < times; ++i)
    lines += QStringLiteral("<lf>s := @Value(s) + @Value(s)");
  return calculator(lines);
}

QString querier(const QString& sql)
{
  return QStringLiteral("<TRANSFORMER ID=\"3\" TYPE=\"InlineQuerier\" NAME=\"Query\">"
                        "<XFORM_PARM PARM_NAME=\"SQL_STATEMENT\" PARM_VALUE=\"%1\"/>"
                        "<PORT DIR=\"in\" NAME=\"places\"/><PORT DIR=\"out\" NAME=\"Result\"/></TRANSFORMER>")
      .arg(sql.toHtmlEscaped());
}

// A CSV reader of places.csv through one transformer (its input port first,
// output second) into a CSV writer of out.csv, with these settings.
QByteArray workspace(const QHash<QString, QString>& settings, const QString& transformer)
{
  QString properties;
  for (auto it = settings.cbegin(); it != settings.cend(); ++it)
    properties += QStringLiteral("<PROPERTY NAME=\"%1\" VALUE=\"%2\"/>").arg(it.key(), it.value());
  const bool query = transformer.contains(QLatin1String("InlineQuerier"));
  return QStringLiteral(
             "VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><PROPERTIES>%1</PROPERTIES><DATASETS>"
             "<DATASET KEYWORD=\"CSV_1\" ROLE=\"READER\" FORMAT=\"CSV\" NAME=\"places\">"
             "<DATASET_PARM NAME=\"SourceDataset_CSV_1\" VALUE=\"places.csv\"/></DATASET>"
             "<DATASET KEYWORD=\"CSV_2\" ROLE=\"WRITER\" FORMAT=\"CSV\" NAME=\"out\">"
             "<DATASET_PARM NAME=\"DestDataset_CSV_2\" VALUE=\"out.csv\"/></DATASET></DATASETS>"
             "<FEATURE_TYPES><FEATURE_TYPE ID=\"1\" KEYWORD=\"CSV_1\" IS_SOURCE=\"true\" "
             "FEATURE_TYPE_NAME=\"places\"/><FEATURE_TYPE ID=\"2\" KEYWORD=\"CSV_2\" IS_SOURCE=\"false\" "
             "FEATURE_TYPE_NAME=\"out\"/></FEATURE_TYPES><TRANSFORMERS>%2</TRANSFORMERS><FEAT_LINKS>"
             "<FEAT_LINK ID=\"4\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:places\" TARGET_NODE=\"3\" "
             "TARGET_PORT_DESC=\"in:%3\"/><FEAT_LINK ID=\"5\" SOURCE_NODE=\"3\" SOURCE_PORT_DESC=\"out:%4\" "
             "TARGET_NODE=\"2\" TARGET_PORT_DESC=\"in:out\"/></FEAT_LINKS></DOCUMENT></WORKSPACE>\n")
      .arg(properties, transformer, query ? QStringLiteral("places") : QStringLiteral("Input"),
           query ? QStringLiteral("Result") : QStringLiteral("Output"))
      .toUtf8();
}

using Settings = QHash<QString, QString>;

struct Run
{
  int exitCode = -1;
  bool crashed = false;
  QString log;
};

} // namespace

class TestVexEngineBounds : public QObject
{
  Q_OBJECT

  QString folder_;

  // One start of "vex" in the workspace's folder; addressSpace, when given,
  // is the most memory the process may map.
  Run start(const QStringList& arguments, const QString& failures = {}, rlim_t addressSpace = 0)
  {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VEX_STANDIN_ENGINE_SCRIPT"));
    env.remove(QStringLiteral("VEX_TEMP"));
    if (!failures.isEmpty())
      env.insert(QStringLiteral("VEX_STANDIN_FAILURES"), failures);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder_);
    process.setProcessChannelMode(QProcess::MergedChannels);
    if (addressSpace > 0)
      process.setChildProcessModifier([addressSpace] {
        const rlimit limit{addressSpace, addressSpace};
        ::setrlimit(RLIMIT_AS, &limit);
      });
    process.start(Folders::installFolder() + QStringLiteral("vex"), arguments);
    Run run;
    if (!process.waitForFinished(60000)) {
      process.kill();
      process.waitForFinished();
      run.log = QStringLiteral("did not end");
      return run;
    }
    run.crashed = process.exitStatus() == QProcess::CrashExit;
    run.exitCode = process.exitCode();
    run.log = QString::fromUtf8(process.readAll());
    return run;
  }

  // The folder holds what the test wrote and nothing the run left.
  void verifyNothingWritten()
  {
    const QStringList left = QDir(folder_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    QCOMPARE(left, (QStringList{"places.csv", "ws.vxw"}));
  }

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    folder_ = Folders::tempFolder() + QStringLiteral("/bounds");
    QDir(folder_).removeRecursively();
    QVERIFY(writeFile(folder_ + "/places.csv", placesCsv()));
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Each bound, reached through the setting that sets it, stops the run
  // naming the bound and the setting.
  void aBoundReachedFailsTheRunByName_data()
  {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("failures");
    QTest::addColumn<QString>("transformer");
    QTest::addColumn<QString>("message");
    const QString valueBound = "exceeds the bound of 1 MB on a value (MAX_VALUE_MB)";
    const QString querierOutput =
        "Query (InlineQuerier): the query is stopped: its result exceeds the bound of 1 MB on the querier's "
        "output (MAX_QUERIER_OUTPUT_MB)";
    const QString runOutput =
        "The run's output exceeds the bound of 1 MB on the output of a run (MAX_OUTPUT_MB); nothing of it "
        "is kept";
    QTest::newRow("a blob larger than a value may be")
        << Settings{{"MAX_VALUE_MB", "1"}} << QStringList{} << QString()
        << querier("SELECT randomblob(250000000) AS noise FROM places")
        << "Query (InlineQuerier): the query is stopped: a value it makes " + valueBound;
    QTest::newRow("a text larger than a value may be")
        << Settings{{"MAX_VALUE_MB", "1"}} << QStringList{} << QString()
        << querier("SELECT printf('%.*c', 200000000, 'x') AS pad FROM places")
        << "Query (InlineQuerier): the query is stopped: a value it makes " + valueBound;
    QTest::newRow("blobs that pass the querier's output")
        << Settings{{"MAX_QUERIER_OUTPUT_MB", "1"}} << QStringList{} << QString()
        << querier("SELECT name, randomblob(250000) AS noise FROM places") << querierOutput;
    QTest::newRow("texts that pass the querier's output")
        << Settings{{"MAX_QUERIER_OUTPUT_MB", "1"}} << QStringList{} << QString()
        << querier("SELECT printf('%.*c', 200000, 'x') AS pad FROM places") << querierOutput;
    QTest::newRow("a recursive query without end")
        << Settings{{"MAX_QUERIER_OUTPUT_MB", "1"}} << QStringList{} << QString()
        << querier("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) "
                   "SELECT x, printf('%.*c', 1000, 'x') AS pad FROM n")
        << querierOutput;
    QTest::newRow("the Calculator doubling a text")
        << Settings{{"MAX_VALUE_MB", "1"}} << QStringList{} << QString() << doubling(40)
        << "Doubler (Calculator): the value of s would be a text of 1048576 characters, which " + valueBound;
    QTest::newRow("a variable doubling from feature to feature")
        << Settings{{"MAX_VALUE_MB", "1"}} << QStringList{} << QString()
        << "<TRANSFORMER ID=\"3\" TYPE=\"VariableSetter\" NAME=\"Vars\"><XFORM_PARM PARM_NAME=\"VAR_NAME\" "
           "PARM_VALUE=\"v\"/><XFORM_PARM PARM_NAME=\"VALUE\" PARM_VALUE=\"'x' + @Variable(v) + "
           "@Variable(v)\"/><PORT DIR=\"in\" NAME=\"Input\"/><PORT DIR=\"out\" "
           "NAME=\"Output\"/></TRANSFORMER>"
        << "Vars (VariableSetter): the value of the variable v " + valueBound;
    QTest::newRow("the writers' bytes together")
        << Settings{{"MAX_OUTPUT_MB", "1"}} << QStringList{} << QString() << doubling(15) << runOutput;
    QTest::newRow("the bound on the command line")
        << Settings{{"MAX_OUTPUT_MB", "1000"}} << QStringList{"MAX_OUTPUT_MB", "1"} << QString()
        << doubling(15) << runOutput;
    // The default, reached without writing 100 GB first.
    QTest::newRow("the default bound on the writers' bytes")
        << Settings{} << QStringList{} << QString("bounds.outputFull") << calculator("kept := 1")
        << "The run's output exceeds the bound of 100000 MB on the output of a run (MAX_OUTPUT_MB)";
    QTest::newRow("the default bound, reached by a FeatureWriter")
        << Settings{} << QStringList{} << QString("bounds.outputFull")
        << "<TRANSFORMER ID=\"3\" TYPE=\"FeatureWriter\" NAME=\"Write\"><XFORM_PARM PARM_NAME=\"FORMAT\" "
           "PARM_VALUE=\"CSV\"/><XFORM_PARM PARM_NAME=\"DATASET\" PARM_VALUE=\"copy.csv\"/><PORT DIR=\"in\" "
           "NAME=\"Input\"/><PORT DIR=\"out\" NAME=\"Output\"/></TRANSFORMER>"
        << "Write (FeatureWriter): The run's output exceeds the bound of 100000 MB on the output of a run "
           "(MAX_OUTPUT_MB)";
    QTest::newRow("a bound that is no number")
        << Settings{{"MAX_VALUE_MB", "lots"}} << QStringList{} << QString() << calculator("kept := 1")
        << "The setting MAX_VALUE_MB is refused: \"lots\" is no whole number above 0";
    QTest::newRow("a time bound that is no number")
        << Settings{{"MAX_RUN_SECONDS", "1.5"}} << QStringList{} << QString() << calculator("kept := 1")
        << "The setting MAX_RUN_SECONDS is refused: \"1.5\" is no whole number above 0";
    QTest::newRow("a bound of nothing")
        << Settings{} << QStringList{"MAX_QUERIER_ROWS", "0"} << QString() << querier("SELECT * FROM places")
        << "The setting MAX_QUERIER_ROWS is refused: \"0\" is no whole number above 0";
  }
  void aBoundReachedFailsTheRunByName()
  {
    QFETCH(Settings, settings);
    QFETCH(QStringList, arguments);
    QFETCH(QString, failures);
    QFETCH(QString, transformer);
    QFETCH(QString, message);
    QVERIFY(writeFile(folder_ + "/ws.vxw", workspace(settings, transformer)));
    const Run run = start(QStringList{folder_ + "/ws.vxw"} + arguments, failures);
    QVERIFY2(!run.crashed, qPrintable(run.log));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains("ERROR|" + message), qPrintable(run.log.left(4000)));
    QVERIFY(run.log.contains("Translation FAILED"));
    QVERIFY(!run.log.contains("SUCCESSFUL"));
    verifyNothingWritten();
  }

  // The run's time and memory are watched wherever the run is: inside a
  // query, a read or between features, it stops at the bound it reached
  // (the test's own wait of a minute far above it), names it and keeps
  // nothing. Each of these runs would go on for minutes, or grow to
  // gigabytes, without the bound.
  void aRunPastItsTimeOrMemoryStopsByName_data()
  {
    QTest::addColumn<Settings>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("failures");
    QTest::addColumn<QString>("transformer");
    QTest::addColumn<QString>("message"); // a pattern
    const QString time =
        "The run exceeds the bound of 1 s on the run's time \\(MAX_RUN_SECONDS\\); nothing of it "
        "is kept";
    // A count over a recursion without end: one statement, no row until it ends.
    QTest::newRow("the time, inside a query")
        << Settings{{"MAX_RUN_SECONDS", "1"}} << QStringList{} << QString()
        << querier(
               "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT count(*) AS c FROM n")
        << "^ERROR\\|" + time + "$";
    // Each line of the file takes a tenth of a second to read.
    QTest::newRow("the time, inside a read, given on the command line")
        << Settings{{"MAX_RUN_SECONDS", "1000"}} << QStringList{"MAX_RUN_SECONDS", "1"}
        << QString("bounds.slowChecks") << calculator("kept := 1")
        << "^ERROR\\|Cannot read .*/places.csv at line [0-9]+: " + time + "$";
    // A variable that doubles from feature to feature.
    QTest::newRow("the memory, growing between features")
        << Settings{{"MAX_MEMORY_MB", "150"}, {"MAX_VALUE_MB", "100000"}} << QStringList{} << QString()
        << "<TRANSFORMER ID=\"3\" TYPE=\"VariableSetter\" NAME=\"Vars\"><XFORM_PARM PARM_NAME=\"VAR_NAME\" "
           "PARM_VALUE=\"v\"/><XFORM_PARM PARM_NAME=\"VALUE\" PARM_VALUE=\"'x' + @Variable(v) + "
           "@Variable(v)\"/><PORT DIR=\"in\" NAME=\"Input\"/><PORT DIR=\"out\" "
           "NAME=\"Output\"/></TRANSFORMER>"
        << "^ERROR\\|The run exceeds the bound of 150 MB on the run's memory \\(MAX_MEMORY_MB\\): it holds "
           "[0-9]+ MB; nothing of it is kept$";
    // The default, from the machine's memory: reached on a machine whose
    // memory reads as full, inside a long read.
    const qint64 machine = qint64(::sysconf(_SC_PHYS_PAGES)) / 10 * 8 * ::sysconf(_SC_PAGESIZE);
    QTest::newRow("the default memory bound, 80 % of the machine's")
        << Settings{} << QStringList{} << QString("bounds.memoryFull,bounds.slowChecks")
        << calculator("kept := 1")
        << QString("^ERROR\\|Cannot read .*/places.csv at line [0-9]+: The run exceeds the bound of %1 MB "
                   "on the run's memory \\(MAX_MEMORY_MB\\)")
               .arg(machine / 1'000'000);
  }
  void aRunPastItsTimeOrMemoryStopsByName()
  {
    QFETCH(Settings, settings);
    QFETCH(QStringList, arguments);
    QFETCH(QString, failures);
    QFETCH(QString, transformer);
    QFETCH(QString, message);
    QVERIFY(writeFile(folder_ + "/ws.vxw", workspace(settings, transformer)));
    const Run run = start(QStringList{folder_ + "/ws.vxw"} + arguments, failures);
    QVERIFY2(!run.crashed, qPrintable(run.log));
    QCOMPARE(run.exitCode, 1);
    const QRegularExpression pattern(message, QRegularExpression::MultilineOption);
    QVERIFY(pattern.isValid());
    QVERIFY2(pattern.match(run.log).hasMatch(), qPrintable(run.log.left(4000)));
    QVERIFY(run.log.contains("Translation FAILED"));
    QVERIFY(!run.log.contains("SUCCESSFUL"));
    verifyNothingWritten();
  }

  // A value past the bound that reaches a querier is named, never kept as a
  // gap in its table.
  void aValueTooLargeForTheQuerierIsNamed()
  {
    QVERIFY(writeFile(folder_ + "/places.csv",
                      "name,note\nVaduz," + QByteArray(1'500'000, 'n') + "\nAndorra,ok\n"));
    QVERIFY(writeFile(folder_ + "/ws.vxw", workspace({{"MAX_VALUE_MB", "1"}},
                                                     querier("SELECT name FROM places WHERE note IS NULL"))));
    const Run run = start({folder_ + "/ws.vxw"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(
        run.log.contains("ERROR|Query (InlineQuerier): the features of places cannot be kept: the value of "
                         "note exceeds the bound of 1 MB on a value (MAX_VALUE_MB)"),
        qPrintable(run.log));
    QVERIFY(!run.log.contains("SUCCESSFUL"));
    verifyNothingWritten();
  }

  // Bounds the run stays within change nothing it writes.
  void aRunWithinItsBoundsWritesAsBefore()
  {
    QVERIFY(writeFile(folder_ + "/ws.vxw", workspace({{"MAX_OUTPUT_MB", "1"},
                                                      {"MAX_VALUE_MB", "1"},
                                                      {"MAX_QUERIER_OUTPUT_MB", "1"},
                                                      {"MAX_RUN_SECONDS", "60"},
                                                      {"MAX_MEMORY_MB", "1000"}},
                                                     querier("SELECT name, area, code FROM places"))));
    const Run run = start({folder_ + "/ws.vxw"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.log));
    QVERIFY(run.log.contains("Translation was SUCCESSFUL"));
    const QString written = QString::fromUtf8(readAll(folder_ + "/out.csv"));
    QVERIFY2(written.contains("\"Sant Julià, 1\",3.02,0124"), qPrintable(written));
    QVERIFY2(written.contains("\"Sant Julià, 7\",,0130"), qPrintable(written));
    QCOMPARE(written.count('\n'), 31);
    // And as GDAL reads it, where it is installed.
    const QString ogrinfo = QStandardPaths::findExecutable("ogrinfo");
    if (ogrinfo.isEmpty())
      return;
    QProcess gdal;
    gdal.start(ogrinfo, {"-ro", "-al", "-q", folder_ + "/out.csv"});
    QVERIFY(gdal.waitForFinished(30000));
    const QString read = QString::fromUtf8(gdal.readAllStandardOutput());
    QCOMPARE(read.count("OGRFeature(out)"), 30);
    // The last feature as GDAL types it (the writer's types file beside the table).
    const QString last = read.mid(read.indexOf("OGRFeature(out):30"));
    QVERIFY2(last.contains("name (String) = Sant Julià, 29") && last.contains(") = 31.02") &&
                 last.contains("code (String) = 0152"),
             qPrintable(last));
  }

  // Each column of a name the header gives before is a name of its own:
  // the name with the least free "_<n>", a name the header gives itself
  // kept; every value stays in its column.
  void columnsOfOneNameGetNamesOfTheirOwn()
  {
    QStringList header(10000, "a");
    header[2] = "a_3";
    header[5] = "";
    QStringList row;
    for (int i = 0; i < header.size(); ++i)
      row << QString::number(i);
    QVERIFY(writeFile(folder_ + "/places.csv", (header.join(',') + '\n' + row.join(',') + '\n').toUtf8()));
    const QString junction = "<TRANSFORMER ID=\"3\" TYPE=\"Junction\" NAME=\"J\"><PORT DIR=\"in\" "
                             "NAME=\"Input\"/><PORT DIR=\"out\" NAME=\"Output\"/></TRANSFORMER>";
    QVERIFY(writeFile(folder_ + "/ws.vxw", workspace({}, junction)));
    const Run run = start({folder_ + "/ws.vxw"});
    QVERIFY2(run.exitCode == 0, qPrintable(run.log.left(4000)));
    const QStringList lines =
        QString::fromUtf8(readAll(folder_ + "/out.csv")).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QStringList names = lines.at(0).split(',');
    QCOMPARE(names.size(), 10000);
    QCOMPARE(names.mid(0, 8), (QStringList{"a", "a_2", "a_3", "a_4", "a_5", "field_6", "a_6", "a_7"}));
    QCOMPARE(names.last(), "a_9999");
    QCOMPARE(QSet<QString>(names.cbegin(), names.cend()).size(), 10000);
    QCOMPARE(lines.at(1), row.join(','));
  }

  // Memory that runs out under the bounds (here a machine of 2 GB and a
  // value bound far above it) fails the run with a message, never an abort.
  void runningOutOfMemoryFailsTheRun()
  {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer's shadow memory does not fit under the address-space limit this test sets");
#endif
    QVERIFY(writeFile(folder_ + "/ws.vxw", workspace({{"MAX_VALUE_MB", "100000"}}, doubling(40))));
    const Run run = start({folder_ + "/ws.vxw"}, {}, rlim_t(2) << 30);
    QVERIFY2(!run.crashed, qPrintable(run.log.left(4000)));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains("ERROR|The run ran out of memory"), qPrintable(run.log.left(4000)));
    QVERIFY(run.log.contains("Translation FAILED"));
    QVERIFY(!run.log.contains("SUCCESSFUL"));
    verifyNothingWritten();
  }
};

QTEST_GUILESS_MAIN(TestVexEngineBounds)
#include "tst_vexengine_bounds.moc"
