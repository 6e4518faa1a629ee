// The engine's dataset readers on real-looking files: every value comes
// back as the file holds it, the CSV settings take effect or are refused by
// name, a damaged or hostile file fails by name with nothing changed
// silently, and a dataset is read from its file, never from an address.

#include "seams/seamstest.h"
#include "vexengine/datasetreader.h"
#include "vexengine/decimaltext.h"
#include "vexengine/enginegeometry.h"
#include "vexengine/translationexecutor.h"
#include "vexengine/translationfile.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// WriteOnly truncates, so writing the same path twice leaves the second content alone. The QFile
// is destroyed on return, which flushes and closes it, so a reader opened next sees the bytes. A
// failed open or a short write gives false, and callers wrap the call in QVERIFY to stop there.
bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every feature of the dataset, or the reader's error.
QList<EngineFeature> readAll(DatasetReader& reader, const QString& format, const QString& path,
                             QString* error)
{
  // next() returns false both at the end of the data and on a failure, so the list alone does not
  // tell which happened: callers must look at *error. Features read before a failure stay in the
  // list, which lineFileBounds relies on. Callers that judge by an empty error must pass in an
  // empty string, since nothing here clears it.
  QList<EngineFeature> features;
  if (!reader.open(format, path, error) || !reader.select(QString(), error))
    return features;
  EngineFeature f;
  while (reader.next(&f, error))
    features.append(f);
  return features;
}

// Looks in the first schema only, so it suits datasets of one table. With no schema, value(0)
// gives a default one and the result is an empty string, as it is for an unknown attribute.
// value(0) returns a copy, and binding the loop to that copy's member keeps it alive until the
// loop ends.
QString typeOf(const DatasetReader& reader, const QString& attribute)
{
  for (const auto& [name, type] : reader.schemas().value(0).attributes)
    if (name == attribute)
      return type;
  return QString();
}

} // namespace

// Qt Test runs the private slots by name: a slot ending in _data fills the table for the slot it
// is named after, which then runs once for each row. A renamed test needs its _data slot renamed
// with it, or QFETCH finds no columns.
class TestDatasetReader : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test calls init() before and cleanup() after each test function, and for data-driven ones
  // around each row, so the check at the end covers one row at a time.
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Places as a gazetteer gives them: fractional areas, codes with leading
  // zeros, a numeric code column whose text comes late, a number past
  // 2^53, accents, quotes, a line break inside a value and gaps.
  void csvValuesAsWritten()
  {
    QTemporaryDir dir;
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold: passed through a
    // double it would come back as 9007199254740992. The negative twin in the next row checks the
    // same below zero.
    QByteArray csv = "name,area,zip,admin,big,note,population\n"
                     "Monaco,2.02,98000,10,9007199254740993,\"Le \"\"Rocher\"\"\",38682\n"
                     "Vatican,0.44,00120,11,-9007199254740993,,825\n"
                     "Zürich,87.88,08001,,1,\"first line\r\nsecond, with comma\",421878\n";
    // The code column is numeric for 200,000 rows, then text.
    for (int i = 0; i < 200000; ++i)
      csv += "Row," + QByteArray::number(i % 7) + ".5,1,12,2,,7\n";
    // The only text in the admin column stands in the very last row, so a type guessed from a
    // sample of the first rows would be numeric and would have no place for "ENG".
    csv += "Late,3,1,ENG,2,,7\n";
    QVERIFY(writeFile(dir.filePath("places.csv"), csv));
    DatasetReader reader;
    QString error;
    const QList<EngineFeature> read = readAll(reader, "CSV", dir.filePath("places.csv"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // 3 places, 200,000 filler rows and the late row. The line break inside the quoted note must
    // not add a record.
    QCOMPARE(read.size(), 200004);
    QCOMPARE(typeOf(reader, "area"), QString("vex_real64"));
    QCOMPARE(typeOf(reader, "population"), QString("vex_int32"));
    // The values lie far beyond the 32-bit limit of 2147483647, while the largest population,
    // 421878, fits under it. The two columns therefore show both integer widths being chosen.
    QCOMPARE(typeOf(reader, "big"), QString("vex_int64"));
    // "98000" alone would pass for a number; "00120" and "08001" make the whole column text, since
    // as integers they would lose their zeros. Monaco's zip is therefore text as well.
    QVERIFY(typeOf(reader, "zip").startsWith("vex_varchar"));
    QVERIFY(typeOf(reader, "admin").startsWith("vex_varchar"));

    const EngineFeature& monaco = read.at(0);
    QCOMPARE(monaco.value("area").toDouble(), 2.02);
    QCOMPARE(monaco.value("big").toLongLong(), 9007199254740993LL);
    QCOMPARE(monaco.value("note").toString(), QString("Le \"Rocher\""));
    QCOMPARE(monaco.value("zip").toString(), QString("98000"));
    QCOMPARE(monaco.value("admin").toString(), QString("10"));
    QCOMPARE(read.at(1).value("area").toDouble(), 0.44);
    QCOMPARE(read.at(1).value("zip").toString(), QString("00120"));
    QCOMPARE(read.at(1).value("big").toLongLong(), -9007199254740993LL);
    // Nothing between two separators is a missing value and comes back null, not as an empty
    // string.
    QVERIFY(read.at(1).value("note").isNull());
    const EngineFeature& zurich = read.at(2);
    QCOMPARE(zurich.value("name").toString(), QString("Zürich"));
    QCOMPARE(zurich.value("zip").toString(), QString("08001"));
    QCOMPARE(zurich.value("note").toString(), QString("first line\r\nsecond, with comma"));
    QVERIFY(zurich.value("admin").isNull());
    QCOMPARE(read.last().value("admin").toString(), QString("ENG"));
    QCOMPARE(read.last().value("area").toDouble(), 3.0);
    // The types here were derived from the values themselves, so no value can fail to fit its
    // column. Warnings belong to declared types, as csvDeclaredTypes shows.
    QVERIFY(reader.warnings().isEmpty());
  }

  // A column is real only when every value is a number whose double is the
  // very decimal it writes; then each value is that double, and a text
  // other than its shortest form ("40.70") goes on with it.
  void csvRealsOnlyWhenExact_data()
  {
    QTest::addColumn<QByteArrayList>("values");
    QTest::addColumn<bool>("real");
    QTest::newRow("plain decimals, -0 and 15 digits")
        << QByteArrayList{"2.02", "0.1", "-0", "0.000001", "123456789012345", "0.44"} << true;
    // Seventeen digits are accepted when the double needs them: 0.30000000000000004 is the
    // shortest text of its double, so nothing is lost by storing the number.
    QTest::newRow("17 digits and exponents")
        << QByteArrayList{"3.0300000000000002", "1e-300", "0.30000000000000004", "1e+21", "2.5"} << true;
    QTest::newRow("trailing zeros and other forms")
        << QByteArrayList{"40.70", "-0.50", "1e3", "1.0", "100000", "2.02", "0.0050", "1.5E+02"} << true;
    QTest::newRow("plain, some the writer writes with an exponent")
        << QByteArrayList{"0.0001", "10000", "120000000000000", "-0.00001", "1200.5", "0.5", "-7"} << true;
    QTest::newRow("a leading zero") << QByteArrayList{"2.5", "0123"} << false;
    // One unfit value decides for the whole column: 9007199254740993 would round to
    // 9007199254740992, so 2.5 beside it stays text too.
    QTest::newRow("2^53 + 1 beside reals") << QByteArrayList{"2.5", "9007199254740993"} << false;
    // Both texts parse to the same double, whose shortest form is 0.1. The longer one writes a
    // decimal that the double does not stand for, so the column is text.
    QTest::newRow("more digits than the double") << QByteArrayList{"0.1", "0.10000000000000001"} << false;
    // strtod would take all three of these forms, so the reader's own idea of a number is narrower
    // than the C library's.
    QTest::newRow("a sign or a point alone") << QByteArrayList{"1.5", "+2", ".5", "5."} << false;
    // 323 zeros after the point and then a 3 is 3e-324, far under the smallest normal double of
    // about 2.2e-308. Down there a double keeps only a few bits, and this value would turn into
    // about 4.9e-324.
    QTest::newRow("below the normal doubles")
        << QByteArrayList{"0.5", "0." + QByteArray(323, '0') + "3"} << false;
  }
  void csvRealsOnlyWhenExact()
  {
    QFETCH(QByteArrayList, values);
    QFETCH(bool, real);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("values.csv"), "v\n" + values.join('\n') + '\n'));
    DatasetReader reader;
    QString error;
    const QList<EngineFeature> read = readAll(reader, "CSV", dir.filePath("values.csv"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), values.size());
    // Compares two booleans, so a column that is wrongly real fails just as one that is wrongly
    // text.
    QCOMPARE(typeOf(reader, "v") == QLatin1String("vex_real64"), real);
    for (int i = 0; i < values.size(); ++i) {
      const QVariant v = read.at(i).value("v");
      // In a text column even the values that look numeric, such as 2.5, must come back as strings
      // with the bytes of the file.
      if (!real) {
        QCOMPARE(v.typeId(), int(QMetaType::QString));
        QCOMPARE(v.toString().toUtf8(), values.at(i));
        continue;
      }
      const double expected = std::strtod(values.at(i).constData(), nullptr);
      const double got = v.toDouble();
      // The bits are compared because QCOMPARE on doubles allows a small tolerance, and because -0
      // equals 0 under ==. Only the byte comparison proves that the sign of "-0" and the last
      // digit survive.
      QVERIFY2(std::memcmp(&expected, &got, sizeof expected) == 0, values.at(i).constData());
      char shortest[32];
      // to_chars writes the shortest text that reads back as the same double, picks the shorter of
      // plain and exponent form, and adds no terminator, hence the length from the end pointer. 32
      // bytes are enough, as the longest such text has 24 characters.
      const auto end = std::to_chars(shortest, shortest + sizeof shortest, expected).ptr;
      if (QByteArray(shortest, end - shortest) == values.at(i)) {
        QCOMPARE(v.typeId(), int(QMetaType::Double));
      } else {
        // The value remembers its text where that differs from the shortest form. "0.0001" is an
        // example: to_chars gives "1e-04", one character shorter, so the value must be a
        // DecimalText that still prints "0.0001". "2.02" equals its shortest form and is a plain
        // double.
        QVERIFY2(DecimalText::holds(v), values.at(i).constData());
        QCOMPARE(v.toString().toUtf8(), values.at(i));
      }
    }
  }

  // CR, LF and CRLF end a record alike, in any mix, as the CSV driver reads
  // them; a line break inside quotes stays the value's own, as written.
  void csvLineEnds_data()
  {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QString>("note");
    QTest::newRow("LF") << QByteArray("name,lat,note\nGenève,46.20,a\nOslo,59.91,\n") << "a";
    QTest::newRow("CRLF") << QByteArray("name,lat,note\r\nGenève,46.20,a\r\nOslo,59.91,\r\n") << "a";
    QTest::newRow("CR") << QByteArray("name,lat,note\rGenève,46.20,a\rOslo,59.91,\r") << "a";
    // The last record ends with the file, and its closing separator still counts: note is there
    // and empty.
    QTest::newRow("CR, no last line end") << QByteArray("name,lat,note\rGenève,46.20,a\rOslo,59.91,") << "a";
    // After "a" the first CR ends the record, and the CRLF behind it is a blank line; the last LF
    // is another. Blank lines give no record, so the count stays at two.
    QTest::newRow("mixed, blank lines")
        << QByteArray("name,lat,note\r\nGenève,46.20,a\r\r\nOslo,59.91,\n\n") << "a";
    QTest::newRow("CR inside quotes")
        << QByteArray("name,lat,note\rGenève,46.20,\"one\rtwo\"\rOslo,59.91,\r") << "one\rtwo";
    QTest::newRow("CRLF inside quotes")
        << QByteArray("name,lat,note\nGenève,46.20,\"one\r\ntwo\"\nOslo,59.91,\n") << "one\r\ntwo";
  }
  void csvLineEnds()
  {
    QFETCH(QByteArray, csv);
    QFETCH(QString, note);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("places.csv"), csv));
    DatasetReader reader;
    QString error;
    const QList<EngineFeature> read = readAll(reader, "CSV", dir.filePath("places.csv"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 2);
    QCOMPARE(typeOf(reader, "lat"), QString("vex_real64"));
    QCOMPARE(read.at(0).value("name").toString(), QString::fromUtf8("Genève"));
    // The column is real, yet the text keeps its trailing zero: a value read as 46.2 would print
    // without it.
    QCOMPARE(read.at(0).value("lat").toString(), QString("46.20"));
    QCOMPARE(read.at(0).value("note").toString(), note);
    QCOMPARE(read.at(1).value("lat").toDouble(), 59.91);
    QVERIFY(read.at(1).value("note").isNull());
  }

  // A CRLF split by the reader's 1 MB block is one line end: the lines
  // after it keep their numbers.
  void csvCrLfAcrossBlocks()
  {
    // Must equal the block size the reader uses. With another value the test would still pass, but
    // the CRLF would no longer lie across a block boundary.
    constexpr qsizetype kBlock = 1 << 20;
    QByteArray csv = "v\r\n";
    // Rows of "x\r\n" from here put a CR on the block's last byte.
    const qsizetype pad = 3 - (kBlock - 1 - 1 - (csv.size() + 2)) % 3;
    // The header takes 3 bytes and this row pad + 2, so the short rows start at 5 + pad and their
    // CRs stand at 6 + pad + 3k. Here pad comes out as 3: the CRs are at 9, 12 and so on, up to
    // 1048575, the last byte of the block. pad lies between 1 and 3, so this row is never blank.
    csv += QByteArray(pad, 'a') + "\r\n";
    // Runs past the boundary, so that the LF at offset kBlock exists and full lines follow it
    // before the faulty one.
    while (csv.size() < kBlock + 10)
      csv += "x\r\n";
    QCOMPARE(csv.at(kBlock - 1), '\r');
    QCOMPARE(csv.at(kBlock), '\n');
    // Each line so far ends in one LF, so the count is the number of lines and the open quote
    // added next starts on lines + 1. Counting the split CRLF twice would report lines + 2.
    const qsizetype lines = csv.count('\n');
    csv += "\"open\r\n";
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("long.csv"), csv));
    DatasetReader reader;
    QString error;
    QVERIFY(!reader.open("CSV", dir.filePath("long.csv"), &error));
    // The blank after the number keeps a longer number that merely begins with the same digits
    // from matching.
    QVERIFY2(error.contains(QStringLiteral("starts on line %1 ").arg(lines + 1)), qPrintable(error));
  }

  // "name," is a table of one column, as its writers mark it; values
  // under the empty name make it a second column after all.
  void csvOneColumn_data()
  {
    QTest::addColumn<QByteArray>("csv");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("firstColumn");
    // The third line is a lone separator: two empty values, the second of them under the empty
    // name. It is a record whose name is empty and does not bring a second column into being.
    QTest::newRow("marked by a separator") << QByteArray("name,\nAruba\n,\nÅland\n") << QStringList{"name"}
                                           << QStringList{"Aruba", "", QString::fromUtf8("Åland")};
    // A quoted empty value on a line of its own is a record, unlike a blank line, which is
    // skipped.
    QTest::newRow("quoted name, CR") << QByteArray("\"name\",\rAruba\r\"\"\r") << QStringList{"name"}
                                     << QStringList{"Aruba", ""};
    // The 12 has no name to go under, so its column is named by position, field_2. Dropping the
    // column would lose the value silently.
    QTest::newRow("a value under the empty name")
        << QByteArray("name,\nAruba,12\nBonaire,\n") << QStringList{"name", "field_2"}
        << QStringList{"Aruba", "Bonaire"};
    // The marking applies only to one name followed by a separator. With two names before it, the
    // empty third name is a real column even though no row fills it.
    QTest::newRow("three names, the last empty")
        << QByteArray("a,b,\n1,2,\n") << QStringList{"a", "b", "field_3"} << QStringList{"1"};
  }
  void csvOneColumn()
  {
    QFETCH(QByteArray, csv);
    QFETCH(QStringList, names);
    QFETCH(QStringList, firstColumn);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("one.csv"), csv));
    DatasetReader reader;
    QString error;
    const QList<EngineFeature> read = readAll(reader, "CSV", dir.filePath("one.csv"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QStringList schema;
    for (const auto& a : reader.schemas().value(0).attributes)
      schema << a.first;
    QCOMPARE(schema, names);
    QStringList values;
    for (const EngineFeature& f : read) {
      // Each feature must carry exactly the schema's columns, so a dropped column may not turn up
      // again as an extra attribute, nor a short row leave one out.
      QCOMPARE(f.attributes.size(), names.size());
      values << f.attributes.at(0).second.toString();
    }
    QCOMPARE(values, firstColumn);
  }

  // A byte order mark starts the file, not its first name; a U+FEFF that
  // starts a quoted name or a value is theirs.
  void csvByteOrderMarks()
  {
    QTemporaryDir dir;
    // The three bytes are U+FEFF in UTF-8. Only the very first occurrence is stripped; the later
    // ones sit behind an opening quote or in the middle of the file and are data.
    const QByteArray bom("\xEF\xBB\xBF");
    QVERIFY(writeFile(dir.filePath("marks.csv"),
                      bom + "id,\"" + bom + "tag\"\n1,\"" + bom + "Zoë\"\n2," + bom + "x\n"));
    DatasetReader reader;
    QString error;
    const QList<EngineFeature> read = readAll(reader, "CSV", dir.filePath("marks.csv"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 2);
    const QString tag = QChar(0xFEFF) + QStringLiteral("tag");
    QCOMPARE(read.at(0).attributes.at(0).first, QString("id"));
    QCOMPARE(read.at(0).attributes.at(1).first, tag);
    QCOMPARE(read.at(0).value(tag).toString(), QChar(0xFEFF) + QString::fromUtf8("Zoë"));
    QCOMPARE(read.at(1).value(tag).toString(), QChar(0xFEFF) + QStringLiteral("x"));
  }

  // Declared types are taken where a value holds them exactly; a value
  // that does not stays as written and the warnings say how often.
  void csvDeclaredTypes()
  {
    QTemporaryDir dir;
    // Each column tests one case: code has digits that must stay text, zone has a word and a gap
    // in an integer column, and size has a number with a trailing zero and a word in a real one.
    QVERIFY(writeFile(dir.filePath("codes.csv"), "code,zone,size\n0042,12,1.50\n7,ENG,2\n8,,x\n"));
    DatasetReader reader;
    reader.declareAttributes({{"code", "vex_varchar(10)"}, {"zone", "vex_int32"}, {"size", "vex_real64"}});
    QString error;
    const QList<EngineFeature> read = readAll(reader, "CSV", dir.filePath("codes.csv"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 3);
    QCOMPARE(read.at(0).value("code"), QVariant(QString("0042")));
    QCOMPARE(read.at(1).value("code"), QVariant(QString("7")));
    QCOMPARE(read.at(0).value("zone"), QVariant(12));
    // A misfit affects its own value only: 12 in the row above is an integer although "ENG" in the
    // same column stays text. Columns without a declared type behave otherwise, as there one such
    // value makes the whole column text.
    QCOMPARE(read.at(1).value("zone"), QVariant(QString("ENG")));
    QVERIFY(DecimalText::holds(read.at(0).value("size")));
    QCOMPARE(read.at(0).value("size").toDouble(), 1.5);
    QCOMPARE(read.at(0).value("size").toString(), QString("1.50"));
    QCOMPARE(read.at(1).value("size"), QVariant(2.0));
    QCOMPARE(read.at(2).value("size"), QVariant(QString("x")));
    const QStringList warnings = reader.warnings();
    // One warning for each column with misfits, carrying the count. The empty zone in the third
    // row is null and fits any type, so zone counts only "ENG".
    QCOMPARE(warnings.size(), 2);
    QVERIFY2(warnings.filter("codes (CSV reader").size() == 2, qPrintable(warnings.join('\n')));
    QVERIFY2(warnings.filter("values of zone kept as text").constFirst().endsWith("(1 time(s))"),
             qPrintable(warnings.join('\n')));
    QVERIFY2(warnings.filter("values of size kept as text").constFirst().endsWith("(1 time(s))"),
             qPrintable(warnings.join('\n')));

    // The types file a CSV writer leaves beside its table declares too.
    QVERIFY(writeFile(dir.filePath("zips.csv"), "zip,count\n98000,3\n"));
    // The types file shares the table's base name and lists the types in column order. Without it,
    // 98000 would look like a number; String(5) keeps it as text, and Real makes the 3 a double.
    QVERIFY(writeFile(dir.filePath("zips.csvt"), "\"String(5)\",\"Real\"\n"));
    DatasetReader typed;
    const QList<EngineFeature> zips = readAll(typed, "CSV", dir.filePath("zips.csv"), &error);
    QCOMPARE(zips.size(), 1);
    QCOMPARE(zips.at(0).value("zip"), QVariant(QString("98000")));
    QCOMPARE(zips.at(0).value("count"), QVariant(3.0));
  }

  // Each row applies a single setting, given as a name and its value. The last column is the
  // second value of the second record, which comes out right only if separator, skipped lines and
  // header were all handled properly.
  void csvSettings_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("second");
    // With the semicolon as separator the comma is an ordinary character, and "47,87" is not read
    // as the number 47.87.
    QTest::newRow("semicolons, decimal commas stay text")
        << QByteArray("name;area\nAnnecy;66,94\nLyon;47,87\n") << QStringList{"CSV_SEPARATOR", "SEMICOLON"}
        << QStringList{"name", "area"} << "47,87";
    QTest::newRow("tabs") << QByteArray("name\tnote\nA\tone, two\nB\tthree\n")
                          << QStringList{"CSV_SEPARATOR", "TAB"} << QStringList{"name", "note"} << "three";
    QTest::newRow("comment lines skipped")
        << QByteArray("# export of 2024\n# source: survey\nid,name\n1,Ain\n2,Aisne\n")
        << QStringList{"CSV_SKIP_LINES", "2"} << QStringList{"id", "name"} << "Aisne";
    // Without a header the first line is data: both lines become features, and the columns are
    // named by position from 1.
    QTest::newRow("no field names") << QByteArray("1,Ain\n2,Aisne\n") << QStringList{"CSV_FIELD_NAMES", "NO"}
                                    << QStringList{"field_1", "field_2"} << "Aisne";
  }
  void csvSettings()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, settings);
    QFETCH(QStringList, names);
    QFETCH(QString, second);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("in.csv"), bytes));
    DatasetReader reader;
    reader.setSettings({{settings.at(0), settings.at(1)}});
    QString error;
    const QList<EngineFeature> read = readAll(reader, "CSV", dir.filePath("in.csv"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 2);
    QStringList got;
    for (const auto& a : read.at(1).attributes)
      got << a.first;
    QCOMPARE(got, names);
    QCOMPARE(read.at(1).attributes.at(1).second.toString(), second);
  }

  // A setting the reader cannot apply is refused by name, before anything
  // is read; the settings are found among a dataset's parameters.
  void csvSettingsRefused()
  {
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("in.csv"), "a,b\n1,2\n"));
    // The first three are known settings with values that are not accepted; the last is a setting
    // the reader does not offer at all. In each case the message must hold both the name and the
    // value.
    const QList<QPair<QString, QString>> refused{{"CSV_SEPARATOR", "PIPE"},
                                                 {"CSV_SKIP_LINES", "5000"},
                                                 {"CSV_FIELD_NAMES", "MAYBE"},
                                                 {"CSV_QUOTE", "'"}};
    for (const auto& [name, value] : refused) {
      DatasetReader reader;
      reader.setSettings({{name, value}});
      QString error;
      QVERIFY(!reader.open("CSV", dir.filePath("in.csv"), &error));
      QVERIFY2(error.contains(name) && error.contains(value), qPrintable(error));
    }
    // A setting may carry the dataset's keyword at its end (CSV_SEPARATOR_CSV_1) or the "--Source"
    // prefix, and both are stripped to the plain name. The dataset's path and FEATURE_TYPES are
    // not reader settings and are left out.
    const QHash<QString, QString> found = DatasetReader::settingsIn("CSV", "CSV_1",
                                                                    {{"SourceDataset_CSV_1", "in.csv"},
                                                                     {"CSV_SEPARATOR_CSV_1", "SEMICOLON"},
                                                                     {"--SourceCSV_SKIP_LINES", "2"},
                                                                     {"FEATURE_TYPES", "in"}});
    QCOMPARE(found, (QHash<QString, QString>{{"CSV_SEPARATOR", "SEMICOLON"}, {"CSV_SKIP_LINES", "2"}}));
  }

  // Damaged files fail the open by name: nothing is read that the file
  // does not hold as it says.
  void csvDamaged_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    QTest::newRow("cut inside a quote") << QByteArray("name,note\nA,\"open\nB,two\nC,three\n")
                                        << "quoted value that starts on line 2 is not closed";
    // The 70,000-byte second line moves the damage beyond 65,536 bytes, so checking only the start
    // of the file would miss it. The last line is built with an explicit length of 6, because a
    // QByteArray made from the bare literal would stop at the NUL.
    QTest::newRow("NUL after the first 64 KB")
        << QByteArray("name,note\n") + QByteArray(70000, 'a').replace(0, 2, "A,") + "\n" +
               QByteArray("B,x\0y\n", 6)
        << "line 3: the line holds a NUL byte";
    QByteArray wide;
    for (int i = 0; i < 1000000; ++i)
      wide += (i ? ",c" : "c") + QByteArray::number(i);
    QTest::newRow("a million columns") << wide + "\n"
                                       << "1000000 values, more than the 10000 columns";
    QTest::newRow("more values than names")
        << QByteArray("a,b\n1,2\n3,4,5\n") << "line 3 holds 3 values, more than the 2 columns";
    // 0xFC is "ü" in Latin-1, but it cannot occur in UTF-8. The bytes before it are plain ASCII,
    // so the beginning of the file gives no hint.
    QTest::newRow("not UTF-8 after the first 64 KB")
        << QByteArray("name\n") + QByteArray(70000, 'a') + "\nZ\xfcrich\n"
        << "line 3: the line is not UTF-8 text";
    QTest::newRow("no header") << QByteArray() << "the file has no header line";
  }
  void csvDamaged()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(writeFile(dir.filePath("bad.csv"), bytes));
    DatasetReader reader;
    QString error;
    // The failure must come from open() and not from a later next(): the whole file is checked
    // before the first feature is handed out, so a run never works on half a table.
    QVERIFY(!reader.open("CSV", dir.filePath("bad.csv"), &error));
    QVERIFY2(error.contains(reason) && error.contains("bad.csv"), qPrintable(error));
  }

  // Only a regular file is opened (a folder of CSV files too); an address
  // or a GDAL virtual path is refused, and no request leaves the reader.
  void pathsAreFiles()
  {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe.csv");
    // Opening a FIFO for reading blocks until somebody writes to it. The reader has to check the
    // kind of file before opening, or this test would hang instead of failing.
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString format : {"CSV", "LINEFILE", "FEATJSON"}) {
      DatasetReader reader;
      QString error;
      QVERIFY(!reader.open(format, fifo, &error));
      QVERIFY2(error.contains("neither a regular file nor a folder"), qPrintable(error));
    }
    // A folder holding the FIFO among its CSV files is refused by its name.
    DatasetReader folderReader;
    QString error;
    QVERIFY(!folderReader.open("CSV", dir.path(), &error));
    QVERIFY2(error.contains("pipe.csv in it is neither"), qPrintable(error));

    for (const QString address : {"/vsicurl/http://127.0.0.1:9/x.csv", "http://127.0.0.1:9/x.json"}) {
      DatasetReader reader;
      QVERIFY(!reader.open("FEATJSON", address, &error));
      QVERIFY2(error.contains("not an address"), qPrintable(error));
    }

    // A folder named "http:" is a folder; a linked coordinate system is
    // not fetched.
    QTcpServer server;
    // A real listener on a free local port, so that an attempt to fetch the linked coordinate
    // system would show up as a connection.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    QVERIFY(QDir(dir.path()).mkpath("http:/host"));
    const QByteArray json =
        QByteArray("{\"type\":\"FeatureCollection\",\"crs\":{\"type\":\"link\",\"properties\":"
                   "{\"href\":\"http://127.0.0.1:") +
        QByteArray::number(server.serverPort()) +
        "/crs\",\"type\":\"proj4\"}},\"features\":[{\"type\":\"Feature\",\"properties\":"
        "{\"name\":\"A\"},\"geometry\":{\"type\":\"Point\",\"coordinates\":[1,2]}}]}";
    QVERIFY(writeFile(dir.filePath("http:/host/data.json"), json));
    DatasetReader reader;
    // The refused addresses above left their message in error, and the success of the read below
    // is judged by an empty string.
    error.clear();
    const QList<EngineFeature> read =
        readAll(reader, "FEATJSON", dir.filePath("http:/host/data.json"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 1);
    // QTcpServer notices incoming connections through the event loop, so without this wait the
    // check after it could pass although a request had been made.
    QTest::qWait(100);
    QVERIFY(!server.hasPendingConnections());
  }

  // A dataset behind a folder the user may not enter is said to be so,
  // not to be missing; so is a folder of CSV files that cannot be entered.
  void unenterableFoldersAreSaid()
  {
    if (geteuid() == 0)
      QSKIP("running as root, where folder permissions do not bind");
    QTemporaryDir dir;
    const QString locked = dir.filePath("locked");
    QVERIFY(QDir().mkpath(locked + "/deeper"));
    QVERIFY(writeFile(locked + "/deeper/places.csv", "name\nLyon\n"));
    QVERIFY(writeFile(locked + "/places.csv", "name\nLyon\n"));
    // Mode 0600 lets the owner list the folder but not enter it, so anything inside cannot even be
    // examined. The files have to be written before this step.
    QCOMPARE(chmod(QFile::encodeName(locked).constData(), 0600), 0);
    // In the second case the blocked folder is "locked", not the nearer "deeper": the message must
    // name the folder that really bars the way. In the third the path is itself the folder that
    // cannot be entered.
    const struct
    {
      QString path;
      QString blocked;
    } cases[] = {{locked + "/places.csv", locked}, {locked + "/deeper/places.csv", locked}, {locked, locked}};
    for (const auto& c : cases) {
      DatasetReader reader;
      QString error;
      QVERIFY(!reader.open("CSV", c.path, &error));
      QCOMPARE(error, QStringLiteral("Cannot read %1: the folder %2 cannot be entered (permission denied)")
                          .arg(c.path, c.blocked));
    }
    // Gives the folder back its entry right, which the check below needs and without which the
    // temporary directory could not be emptied. A missing file in a folder that can be entered
    // must then be reported as missing.
    chmod(QFile::encodeName(locked).constData(), 0700);
    DatasetReader reader;
    QString error;
    QVERIFY(!reader.open("CSV", locked + "/none.csv", &error));
    QVERIFY2(error.endsWith("the file does not exist"), qPrintable(error));
  }

  // A line is capped as the CSV driver caps one; a geometry nested past
  // the bound is refused before GEOS reads it, and its line stays text.
  void lineFileBounds()
  {
    QTemporaryDir dir;
    QByteArray nested = "deep\t";
    for (int i = 0; i < 100000; ++i)
      nested += "GEOMETRYCOLLECTION (";
    nested += "POINT (1 2)" + QByteArray(100000, ')') + "\nnext\n";
    QVERIFY(writeFile(dir.filePath("nested.txt"), nested));
    DatasetReader reader;
    QString error;
    const QList<EngineFeature> read = readAll(reader, "LINEFILE", dir.filePath("nested.txt"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(read.size(), 2);
    QVERIFY(!read.at(0).geometry);
    // The whole line is kept, "deep" and the tab included. It is pure ASCII, so its number of
    // characters equals the byte offset of the line end.
    QCOMPARE(read.at(0).value("text_line_data").toString().size(), nested.indexOf('\n'));
    // Skips the five bytes "deep" and tab and stops before the line end, so fromWkt gets the
    // geometry text alone and must report the depth itself.
    QVERIFY(!EngineGeometry::fromWkt(QString::fromLatin1(nested.mid(5, nested.indexOf('\n') - 5)), &error));
    QVERIFY2(error.contains("nested more than 64 levels"), qPrintable(error));

    QByteArray huge = "short\n" + QByteArray(DatasetReader::kMaxLineBytes + 10, 'x') + "\n";
    QVERIFY(writeFile(dir.filePath("huge.txt"), huge));
    huge.clear();
    DatasetReader lines;
    error.clear();
    const QList<EngineFeature> some = readAll(lines, "LINEFILE", dir.filePath("huge.txt"), &error);
    QCOMPARE(some.size(), 1);
    QVERIFY2(error.contains("line 2: Maximum number of characters allowed reached"), qPrintable(error));

    // Words of a line are numbers only as written.
    QVERIFY(writeFile(dir.filePath("words.txt"), "0042 17 rest of it\n"));
    DatasetReader words;
    words.setLineAttributes({"code", "count", "text"});
    const QList<EngineFeature> parsed = readAll(words, "LINEFILE", dir.filePath("words.txt"), &error);
    QCOMPARE(parsed.size(), 1);
    // "0042" would lose its zeros as a number and stays text, while "17" writes its number exactly
    // and becomes an integer.
    QCOMPARE(parsed.at(0).value("code"), QVariant(QString("0042")));
    QCOMPARE(parsed.at(0).value("count"), QVariant(qlonglong(17)));
  }

  // Through a run: the reader's settings from the workspace take effect,
  // the declared types hold, and the warnings reach the translation log.
  void runUsesReaderSettings()
  {
    QTemporaryDir dir;
    // Read properly only if both settings arrive: without the skipped line "# exported" would be
    // the header, and without the semicolon each line would be a single value.
    QVERIFY(writeFile(dir.filePath("in.csv"), "# exported\nname;zone\nAin;01\nAisne;ENG\n"));
    const QString xml =
        "VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><DATASETS>"
        "<DATASET KEYWORD=\"CSV_1\" ROLE=\"READER\" FORMAT=\"CSV\" NAME=\"in\">"
        "<DATASET_PARM NAME=\"SourceDataset_CSV_1\" VALUE=\"in.csv\"/>"
        "<DATASET_PARM NAME=\"CSV_SEPARATOR_CSV_1\" VALUE=\"SEMICOLON\"/>"
        "<DATASET_PARM NAME=\"CSV_SKIP_LINES_CSV_1\" VALUE=\"1\"/></DATASET>"
        "<DATASET KEYWORD=\"W_1\" ROLE=\"WRITER\" FORMAT=\"VXS\" NAME=\"out\">"
        "<DATASET_PARM NAME=\"DestDataset_W_1\" VALUE=\"out.vxs\"/></DATASET></DATASETS>"
        "<FEATURE_TYPES><FEATURE_TYPE ID=\"1\" KEYWORD=\"CSV_1\" IS_SOURCE=\"true\" FEATURE_TYPE_NAME=\"in\">"
        "<FEAT_ATTRIBUTE ATTR_NAME=\"name\" ATTR_TYPE=\"vex_varchar(20)\"/>"
        "<FEAT_ATTRIBUTE ATTR_NAME=\"zone\" ATTR_TYPE=\"vex_int32\"/></FEATURE_TYPE>"
        "<FEATURE_TYPE ID=\"2\" KEYWORD=\"W_1\" IS_SOURCE=\"false\" "
        "FEATURE_TYPE_NAME=\"in\"/></FEATURE_TYPES>"
        "<FEAT_LINKS><FEAT_LINK ID=\"3\" SOURCE_NODE=\"1\" SOURCE_PORT_DESC=\"out:in\" TARGET_NODE=\"2\" "
        "TARGET_PORT_DESC=\"in:in\"/></FEAT_LINKS></DOCUMENT><RUN/></WORKSPACE>\n";
    QVERIFY(writeFile(dir.filePath("run.vxw"), xml.toUtf8()));
    TranslationFile translation;
    QString error;
    QVERIFY2(translation.read(dir.filePath("run.vxw"), &error), qPrintable(error));
    TranslationExecutor executor(translation, dir.filePath("caches"), dir.path());
    QStringList logged;
    TranslationExecutor::Hooks hooks;
    // The hook holds a reference to logged, so the list has to outlive the run.
    hooks.log = [&logged](const QString& line) { logged << line; };
    QVERIFY2(executor.run(hooks, &error), qPrintable(error));
    // Two values, "01" and "ENG", do not fit the declared integer, yet the log holds one line for
    // the column and not one for each value.
    QVERIFY2(logged.filter("WARN|in (CSV reader").filter("values of zone kept as text").size() == 1,
             qPrintable(logged.join('\n')));
    DatasetReader out;
    // The result is read back from the written file, so the text values must survive the writer
    // too: "01" may not have become 1 on the way.
    const QList<EngineFeature> written = readAll(out, "VXS", dir.filePath("out.vxs"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(written.size(), 2);
    QCOMPARE(written.at(0).value("name").toString(), QString("Ain"));
    QCOMPARE(written.at(0).value("zone"), QVariant(QString("01")));
    QCOMPARE(written.at(1).value("zone"), QVariant(QString("ENG")));
  }

  // A FeatureReader's reader settings (its settings box's values) take
  // effect too, and a value it cannot apply fails the run by name.
  void featureReaderUsesItsSettings()
  {
    for (const QString separator : {"SEMICOLON", "PIPE"}) {
      QTemporaryDir dir;
      QVERIFY(writeFile(dir.filePath("in.csv"), "# exported\nname;zip\nAin;01400\n"));
      // The settings box is stored as one list of quoted names and values in turn. It goes into an
      // XML attribute delimited by double quotes, so its own quotes are escaped to &quot; or the
      // workspace would not parse.
      const QString prompt =
          QString("\"NAMED_CONNECTION\",\"\",\"CSV_SEPARATOR\",\"%1\",\"CSV_SKIP_LINES\",\"1\"")
              .arg(separator)
              .toHtmlEscaped();
      // The Creator's feature triggers the FeatureReader, whose output goes to the writer. No
      // dataset with the reader role is declared, so FORMAT_PROMPT is the only place the separator
      // and the skipped line can come from.
      const QString xml =
          "VXW0001\n<WORKSPACE><DOCUMENT TITLE=\"Main\"><DATASETS>"
          "<DATASET KEYWORD=\"W_1\" ROLE=\"WRITER\" FORMAT=\"VXS\" NAME=\"out\">"
          "<DATASET_PARM NAME=\"DestDataset_W_1\" VALUE=\"out.vxs\"/></DATASET></DATASETS>"
          "<FEATURE_TYPES><FEATURE_TYPE ID=\"1\" KEYWORD=\"W_1\" IS_SOURCE=\"false\" "
          "FEATURE_TYPE_NAME=\"in\"/></FEATURE_TYPES><TRANSFORMERS>"
          "<TRANSFORMER ID=\"2\" TYPE=\"Creator\" NAME=\"Start\"><PORT DIR=\"out\" NAME=\"CREATED\"/>"
          "</TRANSFORMER><TRANSFORMER ID=\"3\" TYPE=\"FeatureReader\" NAME=\"Read\">"
          "<XFORM_PARM PARM_NAME=\"FORMAT\" PARM_VALUE=\"CSV\"/>"
          "<XFORM_PARM PARM_NAME=\"DATASET\" PARM_VALUE=\"in.csv\"/>"
          "<XFORM_PARM PARM_NAME=\"FORMAT_PROMPT\" PARM_VALUE=\"" +
          prompt +
          "\"/><PORT DIR=\"in\" NAME=\"Initiator\"/><PORT DIR=\"out\" NAME=\"in\"/></TRANSFORMER>"
          "</TRANSFORMERS><FEAT_LINKS>"
          "<FEAT_LINK ID=\"4\" SOURCE_NODE=\"2\" SOURCE_PORT_DESC=\"out:CREATED\" TARGET_NODE=\"3\" "
          "TARGET_PORT_DESC=\"in:Initiator\"/>"
          "<FEAT_LINK ID=\"5\" SOURCE_NODE=\"3\" SOURCE_PORT_DESC=\"out:in\" TARGET_NODE=\"1\" "
          "TARGET_PORT_DESC=\"in:in\"/></FEAT_LINKS></DOCUMENT><RUN/></WORKSPACE>\n";
      QVERIFY(writeFile(dir.filePath("run.vxw"), xml.toUtf8()));
      TranslationFile translation;
      QString error;
      QVERIFY2(translation.read(dir.filePath("run.vxw"), &error), qPrintable(error));
      TranslationExecutor executor(translation, dir.filePath("caches"), dir.path());
      const bool ran = executor.run({}, &error);
      // PIPE must stop the whole run; carrying on with the default separator would give wrong
      // columns without a word.
      if (separator == "PIPE") {
        QVERIFY(!ran);
        QVERIFY2(error.contains("cannot apply the setting CSV_SEPARATOR \"PIPE\""), qPrintable(error));
        continue;
      }
      QVERIFY2(ran, qPrintable(error));
      DatasetReader out;
      const QList<EngineFeature> written = readAll(out, "VXS", dir.filePath("out.vxs"), &error);
      QVERIFY2(error.isEmpty(), qPrintable(error));
      QCOMPARE(written.size(), 1);
      QCOMPARE(written.at(0).value("name").toString(), QString("Ain"));
      QCOMPARE(written.at(0).value("zip"), QVariant(QString("01400")));
    }
  }
};

// Supplies main() and runs the slots. The class is declared in a .cpp file, so the generated
// meta-object code is included after it; without that include the Q_OBJECT class would not link.
QTEST_MAIN(TestDatasetReader)
#include "tst_datasetreader.moc"
