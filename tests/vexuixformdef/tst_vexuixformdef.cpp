// The ".vxt" container: round trips, damaged files and refused writes.

#include "ui/xform/def/vxtfile.h"

#include "seams/folders.h"
#include "seams/seamstest.h"
#include "vexuicore/services.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ui::xform::def::VxtFile;
using ui::xform::def::VxtVersion;

// QFETCH and addColumn carry each row's value in a QVariant, and for a type of our own that works
// only once it is declared as a metatype.
Q_DECLARE_METATYPE(VxtFile)

namespace {
// An unopenable file and an empty one both come back as an empty array, so a caller that must tell
// them apart has to check the content, as the truncation test does with endsWith().
QByteArray readBytes(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the whole array was taken: write() gives -1 on error, which never equals a size.
// The QFile closes on return, so the bytes are flushed when the caller goes on.
bool writeBytes(const QString& path, const QByteArray& data)
{
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// The root and the subfolder are joined without a separator, so fixtureRoot() has to end in a
// slash.
QString fixture(const QString& name)
{
  return platform::seams::Folders::fixtureRoot() + QStringLiteral("transformers/") + name;
}

// A version with one input, two outputs, two parameter lines and a macro. Rows override the single
// field they are about, so a failing row points at that field.
VxtVersion version(int number, const QString& text,
                   const QByteArray& workspace = "VXW0001\n<WORKSPACE TYPE=\"3\"/>\n")
{
  VxtVersion v;
  v.number = number;
  v.text = text;
  v.inputs = {QStringLiteral("Input")};
  v.outputs = {QStringLiteral("Passed"), QStringLiteral("Failed")};
  // Parameter lines are held without the indentation that the lines of a version carry in the
  // container.
  v.parameterLines = {QStringLiteral("GUI TEXT THRESHOLD Threshold:"),
                      QStringLiteral("DEFAULT_MACRO THRESHOLD 10")};
  v.macros = {{QStringLiteral("MyCustom_WORKSPACE_NAME"), QStringLiteral("MyCustom")}};
  v.workspace = workspace;
  return v;
}

// The valid starting point of most rows. Versions stand newest first, so versions[0] is number 2.
// The PASSWORD is a null string, which compares equal to the empty one read back from the file.
VxtFile basicFile()
{
  VxtFile f;
  f.name = QStringLiteral("MyCustom");
  f.header = {{QStringLiteral("TITLE"), QStringLiteral("MyCustom")},
              {QStringLiteral("CATEGORY"), QStringLiteral("Filters")},
              {QStringLiteral("PASSWORD"), QString()}};
  f.versions = {version(2, QStringLiteral("Adds the Failed port")),
                version(1, QStringLiteral("First version"))};
  return f;
}
} // namespace

// The tests come at the container from three sides: what is written must read back the same,
// damaged bytes must be refused with a usable message, and a file that cannot be represented must
// not be written at all.
class TestVxtFile : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void roundTrip_data();
  void roundTrip();
  void fixturesRoundTripByteIdentically_data();
  void fixturesRoundTripByteIdentically();
  void damagedContainers_data();
  void damagedContainers();
  void everyTruncationIsReportedNeverCrashes();
  void toleratesCrLfAndUnencodedHeaderValues();
  void refusedWritesLeaveTheOldFile_data();
  void refusedWritesLeaveTheOldFile();
  void passwordStaysEncrypted();
};

void TestVxtFile::roundTrip_data()
{
  QTest::addColumn<VxtFile>("file");

  QTest::newRow("plain") << basicFile();

  // A header value stands between double quotes on a single line, so the quote and the line break
  // in these texts cannot be written as they are; they must be encoded and decoded back.
  VxtFile special = basicFile();
  special.header.insert(QStringLiteral("DESCRIPTION"),
                        QStringLiteral("Routes \"features\", 50% <b>bold</b>; a|b & c\\d\ttab\nnext line"));
  special.header.insert(QStringLiteral("ALIASES"), QStringLiteral("One,Two Three"));
  special.header.insert(QStringLiteral("USAGE"),
                        QStringLiteral("Set $(THRESHOLD) and $(A B) @Value(x) [y] {z}"));
  // Text that merely looks like an encoded character must come back as that text, not as the
  // character.
  special.header.insert(QStringLiteral("HISTORY"), QStringLiteral("literal tags <space> <u0041> <lt> stay"));
  QTest::newRow("characters that need encoding") << special;

  // The rocket lies outside the 16-bit range: a surrogate pair in QString, four bytes in UTF-8. It
  // goes through a header value as well as through the raw workspace bytes.
  VxtFile unicode = basicFile();
  unicode.name = QStringLiteral("pkg.geo.Fläche");
  unicode.header.insert(QStringLiteral("TITLE"), QStringLiteral("Fläche ändern — 日本語 🚀"));
  unicode.header.insert(QStringLiteral("CATEGORY"), QStringLiteral("Géométrie/Überprüfung"));
  // The version text shares the quoted VERSION line, so its quotes and its CR LF pair need
  // encoding just as in a header value.
  unicode.versions[0].text = QStringLiteral("Ünïcödé \"quoted\" <lt> text\r\nwith a break");
  unicode.versions[0].inputs = {QStringLiteral("Eingang Süd")};
  unicode.versions[0].parameterLines << QStringLiteral("GUI CHOICE MODE Größe%Höhe Modus:");
  unicode.versions[0].workspace =
      QStringLiteral("VXW0001\n<WORKSPACE TITLE=\"Straße 🚀\">\n  <X>日本</X>\n</WORKSPACE>\n").toUtf8();
  QTest::newRow("non-ASCII") << unicode;

  // Once indented by two spaces, a workspace line WORKSPACE_END looks exactly like the real
  // closing line. A reader that stopped at the first match would cut this workspace short.
  VxtFile awkward = basicFile();
  // Lines of the workspace that look like the container's own markers.
  awkward.versions[0].workspace =
      "VXW0001\n<A>\nWORKSPACE_END\n  WORKSPACE_END\nEND_VERSION\n# TRANSFORMER_END\n\n"
      "   indented\r\n</A>\n";
  awkward.versions[1].workspace = QByteArray();
  // An empty value and one with leading, doubled and trailing spaces: neither may be dropped,
  // trimmed or collapsed.
  awkward.versions[1].macros = {{QStringLiteral("EMPTY"), QString()},
                                {QStringLiteral("SPACED"), QStringLiteral(" a  b ")}};
  awkward.versions[1].parameterLines = {QString(), QStringLiteral("# a comment line"),
                                        QStringLiteral("GUI MESSAGE Hello  there")};
  QTest::newRow("marker-like workspace lines, empty parts") << awkward;

  VxtFile many;
  many.name = QStringLiteral("Many");
  // Numbers run 5, 4, 3, 2, 1, 0, so zero must be accepted too. The odd ones get no text, the even
  // ones "v4", "v2" and "v0".
  for (int n = 5; n >= 0; --n)
    many.versions << version(n, n % 2 ? QString() : QStringLiteral("v%1").arg(n));
  QTest::newRow("six versions, no header") << many;
}

void TestVxtFile::roundTrip()
{
  QFETCH(VxtFile, file);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.vxt"));
  QString error;
  QVERIFY2(ui::xform::def::writeVxtFile(path, file, &error), qPrintable(error));
  const QByteArray written = readBytes(path);

  VxtFile read;
  QStringList errors;
  QVERIFY2(ui::xform::def::readVxtFile(path, read, errors), qPrintable(errors.join('\n')));
  QCOMPARE(read.name, file.name);
  QCOMPARE(read.header, file.header);
  // QCOMPARE leaves the function on a mismatch, so the loop below never indexes past the end of
  // read.versions.
  QCOMPARE(read.versions.size(), file.versions.size());
  for (int i = 0; i < file.versions.size(); ++i) {
    QCOMPARE(read.versions[i].number, file.versions[i].number);
    QCOMPARE(read.versions[i].text, file.versions[i].text);
    QCOMPARE(read.versions[i].inputs, file.versions[i].inputs);
    QCOMPARE(read.versions[i].outputs, file.versions[i].outputs);
    QCOMPARE(read.versions[i].parameterLines, file.versions[i].parameterLines);
    QCOMPARE(read.versions[i].macros, file.versions[i].macros);
    QCOMPARE(read.versions[i].workspace, file.versions[i].workspace);
  }

  // Written again, the file is byte for byte the same.
  const QString again = dir.filePath(QStringLiteral("again.vxt"));
  // The object written here is the one read back, not the original, so anything the reader lost or
  // altered shows up as a byte difference.
  QVERIFY(ui::xform::def::writeVxtFile(again, read));
  QCOMPARE(readBytes(again), written);
  // Every line but the first is either structure or indented: header values
  // hold no double quote of their own.
  for (const QByteArray& line : written.split('\n'))
    if (line.startsWith("#! ") && line != ui::xform::def::kVxtFirstLine)
      QCOMPARE(line.count('"'), 2);
}

// These files are fixed on disk and pin the layout itself. A format change made alike in reader
// and writer would still pass roundTrip(), but not this test.
void TestVxtFile::fixturesRoundTripByteIdentically_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("versions");
  QTest::newRow("MyCustom") << QStringLiteral("MyCustom.vxt") << 2;
  QTest::newRow("Protected") << QStringLiteral("Protected.vxt") << 1;
}

void TestVxtFile::fixturesRoundTripByteIdentically()
{
  QFETCH(QString, name);
  QFETCH(int, versions);
  VxtFile file;
  QStringList errors;
  QVERIFY2(ui::xform::def::readVxtFile(fixture(name), file, errors), qPrintable(errors.join('\n')));
  // Compared before first() is called, which needs a list that is not empty.
  QCOMPARE(file.versions.size(), versions);
  QVERIFY(file.versions.first().workspace.startsWith("VXW0001\n<?xml"));
  QVERIFY(file.versions.first().workspace.contains("TYPE=\"3\""));
  QTemporaryDir dir;
  const QString copy = dir.filePath(name);
  QVERIFY(ui::xform::def::writeVxtFile(copy, file));
  QCOMPARE(readBytes(copy), readBytes(fixture(name)));
}

void TestVxtFile::damagedContainers_data()
{
  QTest::addColumn<QByteArray>("data");
  QTest::addColumn<QString>("message");
  const QByteArray head = "#! VXT 1\n#! TITLE=\"X\"\n# TRANSFORMER_BEGIN X\n";
  const QByteArray v1 = "VERSION 1 \"One\"\n  INPUT In\nEND_VERSION\n";
  QTest::newRow("empty file") << QByteArray() << "is not a custom transformer file";
  QTest::newRow("a workspace file") << QByteArray("VXW0001\n<WORKSPACE/>\n")
                                    << "is not a custom transformer file";
  // The first line alone must settle this: nothing follows it, yet the message is about the
  // container's version and not about a missing begin line.
  QTest::newRow("newer container") << QByteArray("#! VXT 2\n") << "newer version of the container (VXT 2)";
  QTest::newRow("malformed header") << QByteArray("#! VXT 1\n#! TITLE=X\n# TRANSFORMER_BEGIN X\n") + v1 +
                                           "# TRANSFORMER_END\n"
                                    << "line 2: malformed header line";
  QTest::newRow("quote in header value")
      << QByteArray("#! VXT 1\n#! TITLE=\"a\"b\"\n# TRANSFORMER_BEGIN X\n") + v1 + "# TRANSFORMER_END\n"
      << "line 2: malformed header line";
  QTest::newRow("no begin line") << QByteArray("#! VXT 1\n#! TITLE=\"X\"\n")
                                 << "has no \"# TRANSFORMER_BEGIN <name>\" line";
  QTest::newRow("no name") << QByteArray("#! VXT 1\n# TRANSFORMER_BEGIN \n") + v1 + "# TRANSFORMER_END\n"
                           << "the transformer has no name";
  QTest::newRow("no versions") << head + "# TRANSFORMER_END\n"
                               << "holds no version";
  QTest::newRow("version not closed") << head + "VERSION 2 \"Two\"\n  INPUT In\n" + v1 + "# TRANSFORMER_END\n"
                                      << "line 4: version 2 is not closed by \"END_VERSION\"";
  QTest::newRow("workspace not closed") << head + "VERSION 1 \"One\"\n  WORKSPACE_BEGIN\n  VXW0001\n"
                                        << "the workspace of version 1 is not closed by \"WORKSPACE_END\"";
  // The number after WORKSPACE_BEGIN announces more than the one line that follows, so the closing
  // marker is not found where the count puts it.
  QTest::newRow("short counted workspace")
      << head + "VERSION 1 \"One\"\n  WORKSPACE_BEGIN 5\n  a\n  WORKSPACE_END\n"
      << "is not closed by \"WORKSPACE_END\"";
  QTest::newRow("end missing") << head + v1 << "ends before \"# TRANSFORMER_END\"";
  QTest::newRow("duplicate version") << head + v1 + v1 + "# TRANSFORMER_END\n"
                                     << "version 1 appears twice";
  QTest::newRow("unindented version line")
      << head + "VERSION 1 \"One\"\nINPUT In\nEND_VERSION\n# TRANSFORMER_END\n"
      << "line 5: a line of version 1 is not indented";
  QTest::newRow("garbage between versions") << head + v1 + "hello\n# TRANSFORMER_END\n"
                                            << "line 7: expected \"VERSION";
  QTest::newRow("text after the end") << head + v1 + "# TRANSFORMER_END\nmore\n"
                                      << "line 8: unexpected text after";
  QTest::newRow("invalid UTF-8") << head + "VERSION 1 \"\xff\xfe\"\nEND_VERSION\n# TRANSFORMER_END\n"
                                 << "is not valid UTF-8 text";
}

// readVxtData() works on bytes in memory; the name passed last serves the messages, and each error
// has to start with it so that a user knows which file is meant.
void TestVxtFile::damagedContainers()
{
  QFETCH(QByteArray, data);
  QFETCH(QString, message);
  VxtFile file;
  QStringList errors;
  QVERIFY(!ui::xform::def::readVxtData(data, file, errors, QStringLiteral("t.vxt")));
  QVERIFY2(errors.join('\n').contains(message), qPrintable(errors.join('\n')));
  for (const QString& e : std::as_const(errors))
    QVERIFY2(e.startsWith(QLatin1String("t.vxt")), qPrintable(e));
}

// A container cut at any byte is refused with a reason (only the final
// line break may be missing).
void TestVxtFile::everyTruncationIsReportedNeverCrashes()
{
  const QByteArray full = readBytes(fixture(QStringLiteral("MyCustom.vxt")));
  QVERIFY(full.endsWith("# TRANSFORMER_END\n"));
  // The loop stops one short of the cut that loses just the final line break. With 1000 bytes,
  // lengths 0 to 998 must be refused, while 999 is the cut accepted after the loop.
  for (int length = 0; length < full.size() - 1; ++length) {
    VxtFile file;
    QStringList errors;
    const bool ok = ui::xform::def::readVxtData(full.left(length), file, errors);
    if (ok || errors.isEmpty())
      QFAIL(qPrintable(QStringLiteral("a cut at byte %1 of %2 was accepted").arg(length).arg(full.size())));
  }
  VxtFile file;
  QStringList errors;
  QVERIFY(ui::xform::def::readVxtData(full.chopped(1), file, errors));
}

void TestVxtFile::toleratesCrLfAndUnencodedHeaderValues()
{
  // The data opens with a UTF-8 byte order mark, ends its lines in CR LF and has a plain space in
  // a header value, none of which may make the reader refuse it.
  const QByteArray data =
      "\xEF\xBB\xBF#! VXT 1\r\n#! INSERT_MODE=\"Linked Always\"\r\n# TRANSFORMER_BEGIN X\r\n"
      "VERSION 1 \"One\"\r\n  OUTPUT Out\r\n  WORKSPACE_BEGIN\r\n  VXW0001\r\n  WORKSPACE_END\r\n"
      "END_VERSION\r\n# TRANSFORMER_END\r\n";
  VxtFile file;
  QStringList errors;
  QVERIFY2(ui::xform::def::readVxtData(data, file, errors), qPrintable(errors.join('\n')));
  QCOMPARE(file.header.value(QStringLiteral("INSERT_MODE")), QStringLiteral("Linked Always"));
  QCOMPARE(file.versions.first().outputs, QStringList{QStringLiteral("Out")});
  // The workspace is kept as it was, line ends included.
  QCOMPARE(file.versions.first().workspace, QByteArray("VXW0001\r\n"));
}

// Each row makes one change to basicFile(), which by itself can be written, so a refusal can only
// come from that change.
void TestVxtFile::refusedWritesLeaveTheOldFile_data()
{
  QTest::addColumn<VxtFile>("file");
  QTest::addColumn<QString>("message");
  VxtFile f = basicFile();
  f.header.insert(QStringLiteral("PASSWORD"), QStringLiteral("secret"));
  QTest::newRow("password in the clear") << f << "encrypted form";
  f = basicFile();
  f.name = QStringLiteral("Two\nLines");
  QTest::newRow("name with a line break") << f << "cannot be written";
  f = basicFile();
  f.header.insert(QStringLiteral("bad key"), QStringLiteral("x"));
  QTest::newRow("header key") << f << "not an upper-case name";
  f = basicFile();
  f.versions[0].outputs << QStringLiteral("a\nb");
  QTest::newRow("port with a line break") << f << "output port name";
  f = basicFile();
  // Written as it is, this line would come back as an input port and no longer as a parameter
  // line.
  f.versions[0].parameterLines << QStringLiteral("INPUT Sneaky");
  QTest::newRow("parameter line read as a port") << f << "is not a parameter line";
  f = basicFile();
  f.versions[0].workspace = "VXW0001\n\xff\n";
  QTest::newRow("workspace not UTF-8") << f << "not valid UTF-8";
}

// The target exists beforehand, so the test shows that a refusal neither truncates nor replaces
// it: the content must be judged before the old file is given up.
void TestVxtFile::refusedWritesLeaveTheOldFile()
{
  QFETCH(VxtFile, file);
  QFETCH(QString, message);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("t.vxt"));
  QVERIFY(writeBytes(path, "old content\n"));
  QString error;
  QVERIFY(!ui::xform::def::writeVxtFile(path, file, &error));
  QVERIFY2(error.contains(message), qPrintable(error));
  QCOMPARE(readBytes(path), QByteArray("old content\n"));
  QVERIFY(!readBytes(path).contains("secret"));
}

// Reader and writer pass the PASSWORD value through in its sealed form; decrypting is a separate
// step that the test does itself.
void TestVxtFile::passwordStaysEncrypted()
{
  const QString path = fixture(QStringLiteral("Protected.vxt"));
  VxtFile file;
  QStringList errors;
  QVERIFY(ui::xform::def::readVxtFile(path, file, errors));
  const QString sealed = file.header.value(QStringLiteral("PASSWORD"));
  QVERIFY(sealed.startsWith(QLatin1String("vexsealed:")));
  // The fixture key pair opens it; the file itself never holds the password.
  QCOMPARE(ui::core::rsaDecrypt(sealed), QStringLiteral("secret"));
  QVERIFY(!readBytes(path).contains("secret"));

  QTemporaryDir dir;
  const QString copy = dir.filePath(QStringLiteral("p.vxt"));
  QVERIFY(ui::xform::def::writeVxtFile(copy, file));
  // The very same sealed text must be in the copy, so it is neither sealed anew nor changed by the
  // header encoding.
  QVERIFY(readBytes(copy).contains(sealed.toUtf8()));
  QVERIFY(!readBytes(copy).contains("secret"));
}

// A QCoreApplication is enough here, so the test runs without a display. The class is defined in a
// .cpp, which is why its moc output is included below.
QTEST_GUILESS_MAIN(TestVxtFile)
#include "tst_vexuixformdef.moc"
