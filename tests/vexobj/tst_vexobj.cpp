// The engine interface stand-in: strings, the session and its seams, the
// format registry, password encryption and attribute type conversions.

#include "testfixtures.h"

#include <seams/calls.h>
#include <seams/failures.h>
#include <seams/folders.h>
#include <seams/seamstest.h>
#include <seams/session.h>
#include <vexobj/datatypes.h>
#include <vexobj/formatregistry.h>
#include <vexobj/ifeature.h>
#include <vexobj/obsoletestrings.h>
#include <vexobj/vexobj.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QThread>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds what the latest callback delivered, plus a running count. The null flag is needed because
// a null pointer and an empty string both leave the text empty.
struct Received
{
  int level = 0;
  QByteArray text;
  bool wasNull = false;
  QThread* thread = nullptr;
  int calls = 0;
};
// The callback is a plain function pointer with no context argument, so its results have to land
// at file scope. Each test starts with a fresh value from init().
Received received;

// Overwrites everything except the count, which adds up over a test. It runs on whichever thread
// delivers the message and takes no lock, so a test may read the result only after fireMessage has
// returned.
void messageCallback(int level, const char* utf8OrNull)
{
  received.level = level;
  received.wasNull = utf8OrNull == nullptr;
  // QByteArray copies the characters, so the text stays valid after the sender's buffer is gone.
  received.text = utf8OrNull ? QByteArray(utf8OrNull) : QByteArray();
  received.thread = QThread::currentThread();
  ++received.calls;
}

QStringList strings(const VEXObsoleteStringArrayImp& list) { return list.toStringList(); }

// Sessions are given back through VEX_destroySession, not delete. Holding them in a unique_ptr
// also covers a QCOMPARE or QVERIFY that fails, since those return from the test early.
struct SessionDeleter
{
  void operator()(vex::v1_1::ISession* s) const { VEX_destroySession(s); }
};
using SessionPtr = std::unique_ptr<vex::v1_1::ISession, SessionDeleter>;

// Creates missing parent folders first, because opening a file for writing does not. The file is
// flushed and closed when f goes out of scope, so its content is on disk once this returns. A
// failed QVERIFY here leaves only this helper: the test is marked as failed, but the caller
// carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

} // namespace

// Qt Test runs each private slot as a test, with init() before and cleanup() after it, and repeats
// that for every row of a _data function. Tests change process-wide state, such as folders,
// scripted results and recorded calls, so none may count on what another left behind.
// Out-parameters are often preloaded with a marker text, to show that a failing call leaves them
// alone.
class VexObjTest : public QObject
{
  Q_OBJECT

private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    received = Received();
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // --- strings -------------------------------------------------------------

  void stringBytes()
  {
    VEXObsoleteStringImp s;
    QCOMPARE(s.length(), 0u);
    // An empty string still points at a terminating zero, so data() can be handed to C functions
    // without a null check.
    QVERIFY(s.data() != nullptr);
    QCOMPARE(s.data()[0], '\0');
    // The explicit length counts, so the zero byte in the middle is kept and the length is 3.
    // assignCString below stops at the first zero, so "x\0y" becomes "x".
    s.assignBuffer("a\0b", 3);
    QCOMPARE(s.length(), 3u);
    QCOMPARE(s.bytes(), QByteArray("a\0b", 3));
    s.assignCString("x\0y");
    QCOMPARE(s.bytes(), QByteArray("x"));
    s.assignCString(nullptr);
    QCOMPARE(s.length(), 0u);
    // A null buffer gives an empty string even with a length of 5; the length must not cause a
    // read.
    s.assignBuffer(nullptr, 5);
    QCOMPARE(s.length(), 0u);
    VEXObsoleteStringImp copy(VEXObsoleteStringImp("abc"));
    QCOMPARE(copy.bytes(), QByteArray("abc"));
  }

  void stringRecoding()
  {
    // In UTF-8, é is the two bytes C3 A9. Taken one byte at a time as characters they are Ã and ©,
    // the text expected after the first call, and the opposite call joins them again. All four
    // calls work on the same string, so each pair must restore it before the next pair starts.
    VEXObsoleteStringImp s(QString::fromUtf8("é").toLocal8Bit());
    s.recodeThirtyAsOne();
    QCOMPARE(s.toQString(), QString::fromUtf8("Ã©"));
    s.recodeOneAsThirty();
    QCOMPARE(s.toQString(), QString::fromUtf8("é"));
    s.recodeThirtyAsOneVariant();
    QCOMPARE(s.toQString(), QString::fromUtf8("Ã©"));
    s.recodeOneAsThirtyVariant();
    QCOMPARE(s.toQString(), QString::fromUtf8("é"));
    VEXObsoleteStringImp empty;
    empty.recodeThirtyAsOne();
    QCOMPARE(empty.length(), 0u);
  }

  void arrayElements()
  {
    VEXObsoleteStringArrayImp list;
    list.appendCString("one");
    // A null pointer is stored as an empty element, not skipped, which is why the count below is
    // 3.
    list.appendCString(nullptr);
    VEXObsoleteStringImp withZero;
    withZero.assignBuffer("a\0b", 3);
    list.appendIString(withZero); // whole reported length
    QCOMPARE(list.elementCount(), 3u);
    QCOMPARE(list.byteList(), QList<QByteArray>({"one", "", QByteArray("a\0b", 3)}));

    VEXObsoleteStringImp out;
    // getElement and setElement return 0 on success and 1 when the index is refused.
    QCOMPARE(list.getElement(2, out), 0);
    QCOMPARE(out.bytes(), QByteArray("a\0b", 3));
    QCOMPARE(list.setElement(0, withZero), 0); // up to the first zero byte
    QCOMPARE(list.byteList().first(), QByteArray("a"));
    QVERIFY(list.containsIString(withZero)); // "a"
    QVERIFY(list.containsCString(""));
    // "one" was in element 0 until setElement replaced it with "a".
    QVERIFY(!list.containsCString("one"));
    QCOMPARE(list.getElement(7, out), 1); // out of range is refused, not undefined
    QCOMPARE(list.setElement(7, out), 1);
    // elementAt gives access to the stored element itself, so assigning through it changes the
    // list.
    list.elementAt(1).assignCString("changed");
    QCOMPARE(strings(list).at(1), QString("changed"));
    list.clearElements();
    QCOMPARE(list.elementCount(), 0u);
  }

  void arrayTokens_data()
  {
    // The anyOf column picks the method: false treats the separator as one whole string, true
    // treats each of its characters as a separator.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<bool>("anyOf");
    QTest::addColumn<QStringList>("pieces");
    // Splitting empty text gives one empty piece, not an empty list.
    QTest::newRow("empty text") << ""
                                << "," << false << QStringList{""};
    QTest::newRow("two in a row") << "a,,b"
                                  << "," << false << QStringList{"a", "", "b"};
    // Only the full "::" splits, so the single colon stays inside "b:c".
    QTest::newRow("string separator") << "a::b:c"
                                      << "::" << false << QStringList{"a", "b:c"};
    QTest::newRow("any of") << "a;b,c"
                            << ";," << true << QStringList{"a", "b", "c"};
    // These four characters have a special meaning inside a regular expression's character class.
    // They must be taken literally: four separators in the text give five pieces.
    QTest::newRow("regex chars separate") << "a]b\\c^d-e"
                                          << "]\\^-" << true << QStringList{"a", "b", "c", "d", "e"};
    // With no separator characters nothing is appended, not even the whole text.
    QTest::newRow("no separators") << "abc"
                                   << "" << true << QStringList{};
  }
  void arrayTokens()
  {
    QFETCH(QString, text);
    QFETCH(QString, separator);
    QFETCH(bool, anyOf);
    QFETCH(QStringList, pieces);
    VEXObsoleteStringArrayImp list;
    // An element present beforehand shows that the tokens are added to the list and do not replace
    // its content.
    list.appendCString("kept");
    const QByteArray t = text.toLocal8Bit();
    const QByteArray s = separator.toLocal8Bit();
    if (anyOf)
      list.appendTokensAtAnyOf(t.constData(), s.constData());
    else
      list.appendTokens(t.constData(), s.constData());
    QCOMPARE(strings(list), QStringList{"kept"} + pieces);
  }

  void arrayRemoveAll()
  {
    // The last two matches are neighbours, which a removal loop would skip over if it advanced
    // after each erase. Three of four elements go, and the return value is the number removed.
    VEXObsoleteStringArrayImp list(QStringList{"x", "y", "x", "x"});
    QCOMPARE(list.removeAllCString("x"), 3);
    QCOMPARE(strings(list), QStringList{"y"});
    QCOMPARE(list.removeAllIString(VEXObsoleteStringImp("z")), 0);
    QCOMPARE(strings(list), QStringList{"y"});
  }

  // --- session -----------------------------------------------------------------

  void sessionDialogAndSeam()
  {
    SessionPtr session(VEX_createSession("VEX_DOVEL"));
    QCOMPARE(platform::seams::Session::liveSessions(), 1);
    vex::v1_1::IDialog* dialog = session->getDialog();
    QVERIFY(dialog);
    dialog->setParentWindow(WId(42));
    QCOMPARE(dialog->parentWindow(), WId(42));
    session->releaseDialog(dialog);
    // The switch makes getDialog return null until resetAll clears it. The session created earlier
    // stays usable through that reset.
    platform::seams::Session::failDialog(true);
    QVERIFY(!session->getDialog());
    platform::seams::resetAll();
    QVERIFY(session->getDialog());
    // Destroyed by hand instead of at the end of the scope, so that the live count can be checked
    // afterwards.
    session.reset();
    QCOMPARE(platform::seams::Session::liveSessions(), 0);
  }

  void fireMessageOnAnotherThread()
  {
    SessionPtr session(VEX_createSession("VEX_DOVEL"));
    // fireMessage reports whether a callback was there to receive the message, so it returns false
    // before one is set and again after it is cleared.
    QVERIFY(!platform::seams::Session::fireMessage(4, "no callback yet"));
    session->logFile()->setMessageCallback(&messageCallback);

    QThread worker;
    worker.start();
    // The worker must already be running to take the call. The checks that follow read the result
    // at once, so they depend on the callback having finished before fireMessage returns.
    QVERIFY(platform::seams::Session::fireMessage(7, QString::fromUtf8("Fehler é"), &worker));
    QCOMPARE(received.calls, 1);
    QCOMPARE(received.level, 7);
    QCOMPARE(received.text, QString::fromUtf8("Fehler é").toUtf8());
    QCOMPARE(received.thread, &worker);
    // A QThread must not be destroyed while it runs, so the worker is stopped and waited for
    // before it leaves scope.
    worker.quit();
    worker.wait();

    // A null QString reaches the callback as a null pointer, and without a thread argument the
    // callback runs on the calling thread.
    QVERIFY(platform::seams::Session::fireMessage(3, QString()));
    QCOMPARE(received.thread, QThread::currentThread());
    QVERIFY(received.wasNull);

    session->logFile()->setMessageCallback(nullptr);
    QVERIFY(!platform::seams::Session::fireMessage(4, "cleared"));
    // Only the worker message and the null message arrived; the attempts before setting and after
    // clearing the callback do not count.
    QCOMPARE(received.calls, 2);
  }

  void generationIsScripted()
  {
    SessionPtr session(VEX_createSession("VEX_DOVEL"));
    VEXObsoleteStringImp param("keep");
    VEXObsoleteStringImp workspace;
    // Without a script generate fails and leaves the parameter string as it was. Once scripted, it
    // overwrites both arguments with the given paths.
    QVERIFY(!session->generate(param, workspace));
    QCOMPARE(param.bytes(), QByteArray("keep"));
    platform::seams::Session::scriptGeneration("/tmp/p.txt", QString::fromUtf8("/tmp/ö.vxw"), true);
    QVERIFY(session->generate(param, workspace));
    QCOMPARE(param.bytes(), QByteArray("/tmp/p.txt"));
    QCOMPARE(QString::fromUtf8(workspace.bytes()), QString::fromUtf8("/tmp/ö.vxw"));
  }

  void featureServiceAndRunnerRecord()
  {
    SessionPtr session(VEX_createSession("VEX_TRANSLATOR"));
    vex::v1_1::IFeature* feature = session->createFeature();
    const QByteArray json =
        R"({"vexfeature":1,"featureType":"roads","attributes":{"name":"Main St","lanes":2}})";
    QVERIFY(feature->rebuild(json.constData(), uint32_t(json.size()), VEXObsoleteStringArrayImp()));
    VEXObsoleteStringImp value;
    QVERIFY(feature->attributeValue("name", value));
    QCOMPARE(value.bytes(), QByteArray("Main St"));
    QVERIFY(!feature->attributeValue("missing", value));
    // The length is passed separately from the pointer: "not json" is 8 bytes. Text that does not
    // parse is reported as false.
    QVERIFY(!feature->rebuild("not json", 8, VEXObsoleteStringArrayImp()));

    QCOMPARE(session->featureDefinitionService()->apply(VEXObsoleteStringImp("Def1"),
                                                        VEXObsoleteStringArrayImp({"t"}), *feature),
             0);
    // Applying a definition leaves its name on the feature as the vex_definition attribute, which
    // shows that the call reached this feature.
    QVERIFY(feature->attributeValue("vex_definition", value));
    QCOMPARE(value.bytes(), QByteArray("Def1"));
    QCOMPARE(platform::seams::Calls::count("vexobj", "apply"), 1);
    session->destroyFeature(feature);

    vex::v1_1::IWorkspaceRunner* runner = session->createWorkspaceRunner();
    QCOMPARE(runner->run(VEXObsoleteStringImp("/w/a.vxw")), 0);
    // The scripted value becomes the return value of the next run. A run with a non-zero result is
    // still recorded, so two entries are expected below.
    platform::seams::Session::scriptWorkspaceRun(1);
    QCOMPARE(runner->run(VEXObsoleteStringImp("/w/b.vxw")), 1);
    const auto runs = platform::seams::Calls::entries("vexobj", "run");
    QCOMPARE(runs.size(), 2);
    QCOMPARE(runs.last().arguments.first().toString(), QString("/w/b.vxw"));
    session->destroyWorkspaceRunner(runner);
  }

  // --- registry --------------------------------------------------------------------

  void registryThroughSession()
  {
    // The ROADS custom format and the "Broken Server" connection are the tests' own.
    const TestFixtures fixtures;
    QVERIFY(!fixtures.root().isEmpty());
    SessionPtr session(VEX_createSession("VEX_DOVEL"));
    VEXObsoleteStringArrayImp names;
    QCOMPARE(session->getProperties("vex_session_prop_formats", names), 0);
    const QStringList all = strings(names);
    for (const char* f : {"VXS", "SQLITE3", "CSV", "LINEFILE", "PACKSTORE", "FEATJSON", "NULL", "SQLDB",
                          "ROADS", "VISUALIZER"})
      QVERIFY2(all.contains(f), f);
    // The loop above would also pass if ROADS were listed twice, so its count is checked as well.
    QCOMPARE(all.count("ROADS"), 1);

    // The array is both input and output. It goes in as a key and its value, and comes back as a
    // flat list of alternating keys and values, so a value sits one place after its key. The
    // lower-case name shows that the lookup ignores case.
    VEXObsoleteStringArrayImp info(QStringList{"FORMAT_NAME", "roads"});
    QCOMPARE(session->getProperties("vex_session_prop_format_info", info), 0);
    const QStringList pairs = strings(info);
    const int vds = int(pairs.indexOf("VDS_FILE"));
    // indexOf gives -1 for a missing key, and adding 1 to that would quietly read the first
    // element.
    QVERIFY(vds >= 0);
    // Canonical paths are compared because the same file can be spelled with links or relative
    // parts.
    QCOMPARE(QFileInfo(pairs.at(vds + 1)).canonicalFilePath(),
             QFileInfo(platform::seams::Folders::fixtureRoot() + "formats/roads.vds").canonicalFilePath());
    QCOMPARE(pairs.at(pairs.indexOf("FORMAT_TYPE") + 1), QString("VDS"));

    VEXObsoleteStringArrayImp csv(QStringList{"FORMAT_NAME", "CSV"});
    QCOMPARE(session->getProperties("vex_session_prop_format_info", csv), 0);
    // Only a format defined by a custom format file has this key; CSV is built in.
    QVERIFY(!strings(csv).contains("VDS_FILE"));
    QCOMPARE(strings(csv).at(strings(csv).indexOf("DATASET_TYPE") + 1), QString("FILE"));

    VEXObsoleteStringArrayImp unknown(QStringList{"FORMAT_NAME", "NOPE"});
    QCOMPARE(session->getProperties("vex_session_prop_format_info", unknown), 1);
    // A failed lookup also empties the array, so the request pair that went in is gone.
    QCOMPARE(unknown.elementCount(), 0u);
    QCOMPARE(session->getProperties("no_such_property", unknown), 1);
  }

  void installedCustomFormats()
  {
    // The ROADS custom format and the "Broken Server" connection are the tests' own.
    const TestFixtures fixtures;
    QVERIFY(!fixtures.root().isEmpty());
    QVERIFY(VEX_doesVDSExist("ROADS"));
    // Being a known format is not enough: CSV is in the registry but is not a custom format.
    QVERIFY(!VEX_doesVDSExist("CSV"));
    QVERIFY(!VEX_doesVDSExist("RIVERS"));
    // A custom format file in the user folder: name from its name line.
    writeFile(platform::seams::Folders::userResourceFolder() + "/formats/r.vds",
              "VXW0001\n<?xml version=\"1.0\"?>\n<!-- # FORMAT 1 RIVERS -->\n"
              "<!-- MACRO WORKSPACE_NAME RIVERS -->\n<WORKSPACE TYPE=\"1\"/>\n");
    // Without a name line the upper-cased base name.
    writeFile(platform::seams::Folders::userResourceFolder() + "/formats/lakes.vds", "VXW0001\n");
    // The same lookup failed before the file was written. Files added while the program runs are
    // found without an explicit reload.
    QVERIFY(VEX_doesVDSExist("RIVERS"));
    QVERIFY(VEX_doesVDSExist("LAKES"));
    const auto rivers = vex::FormatRegistry::instance().find("rivers");
    QVERIFY(rivers);
    QVERIFY(rivers->vdsFile.endsWith("/formats/r.vds"));
    // A name line replaces the base name of the file, it does not add a second name, so r.vds is
    // not found as "R".
    QVERIFY(!vex::FormatRegistry::instance().find("R"));
  }

  void ownRegistryFile()
  {
    QTemporaryDir dir;
    writeFile(dir.path() + "/formats.json", R"([{"name":"ONLY","type":"FILE"}])");
    // The registry follows the fixture root: the next query already reads the one-entry file.
    // Setting the root back below makes the usual formats visible again.
    platform::seams::Folders::setFixtureRoot(dir.path());
    QCOMPARE(vex::FormatRegistry::instance().formatNames(), QStringList{"ONLY"});
    platform::seams::Folders::setFixtureRoot(qEnvironmentVariable("VEX_STANDIN_FIXTURES"));
    QVERIFY(vex::FormatRegistry::instance().contains("CSV"));
  }

  // --- data types ----------------------------------------------------------------------

  void dataTypeConversions_data()
  {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("expected");
    // The width in brackets carries over to the target's own type name: vex_char(50) becomes
    // text(50).
    QTest::newRow("width kept") << "VXS"
                                << "PACKSTORE"
                                << "vex_char(50)"
                                << "text(50)";
    QTest::newRow("width back") << "PACKSTORE"
                                << "VXS"
                                << "text(12)"
                                << "vex_char(12)";
    QTest::newRow("plain") << "SQLITE3"
                           << "SQLDB"
                           << "integer"
                           << "int";
    // The source gives no width but the target type needs one, so 200 is filled in.
    QTest::newRow("width from plain") << "SQLITE3"
                                      << "SQLDB"
                                      << "text"
                                      << "varchar(200)";
    // The type name matches in any case, and the width 9 is dropped because the target's text type
    // is written without one.
    QTest::newRow("case-insensitive") << "SQLDB"
                                      << "SQLITE3"
                                      << "VARCHAR(9)"
                                      << "text";
    // A type that cannot be converted gives an empty string, whether the target lacks a
    // counterpart, as here, or the source does not know the type, as in the next row.
    QTest::newRow("no target type") << "SQLDB"
                                    << "LINEFILE"
                                    << "int"
                                    << "";
    QTest::newRow("unknown source type") << "SQLITE3"
                                         << "VXS"
                                         << "geometry"
                                         << "";
  }
  void dataTypeConversions()
  {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, type);
    QFETCH(QString, expected);
    // The flag is true for the mapper that reads source types and false for the one that writes
    // target types. The caller owns both results.
    std::unique_ptr<VEXDataTypeMgr> source(getVEXDataTypeMapper(from, true, nullptr));
    std::unique_ptr<VEXDataTypeMgr> target(getVEXDataTypeMapper(to, false, nullptr));
    QVERIFY(source && target);
    QCOMPARE(source->convert(type, target.get()), expected);
  }

  void attributeTypes()
  {
    // An unknown format gives a null mapper, so callers have to check before using it.
    QVERIFY(!getVEXDataTypeMapper("NOPE", true, nullptr));
    std::unique_ptr<VEXDataTypeMgr> sqlite(getVEXDataTypeMapper("SQLITE3", true, nullptr));
    std::unique_ptr<AttributeType> t(sqlite->createAttributeTypeFromString("real", 1));
    QVERIFY(t);
    // With index 0 the type gives its generic name, without an argument the format's own.
    // Conversion between formats goes through the generic name.
    QCOMPARE(t->getAsString(0), QString("vex_real64"));
    QCOMPARE(t->getAsString(), QString("real"));
    QVERIFY(!sqlite->createAttributeTypeFromString("nonsense", 1));
    std::unique_ptr<VEXDataTypeMgr> pack(getVEXDataTypeMapper("PACKSTORE", false, nullptr));
    std::unique_ptr<AttributeType> converted(sqlite->convert(t.get(), pack.get()));
    QCOMPARE(converted->getAsString(), QString("real"));
    QCOMPARE(sqlite->defaultAttributeTypeName(), QString("text"));
    // A mapping added later wins over the built-in one for the same generic type, which until now
    // was tied to "real".
    sqlite->addDataTypeMapping("vex_real64", "double precision");
    QCOMPARE(sqlite->fromGeneric("vex_real64"), QString("double precision"));
    VEXGeomTypeMgr geom("CSV", false);
    QCOMPARE(geom.makeFormatSpecific(false, "vex_no_geom"), QString("csv_none"));
    // A geometry type without a mapping for the format is passed through unchanged, where an
    // unknown attribute type would give an empty result.
    QCOMPARE(geom.makeFormatSpecific(false, "vex_line"), QString("vex_line"));
    QCOMPARE(QVEXDeflineParmeters("SQLITE3", false, nullptr, {}, {}).first(), QString("sqlite_type"));
  }

  // --- encryption and machine id ----------------------------------------------------------

  void sealedBoxRoundTrip()
  {
    // The non-ASCII letter takes two bytes in UTF-8, so the round trip is compared by bytes and
    // not by characters.
    const VEXObsoleteStringImp password(QString::fromUtf8("s3cret pässword").toUtf8());
    VEXObsoleteStringImp unused;
    VEXObsoleteStringImp sealed;
    QCOMPARE(VEXRSAEncrypt(password, unused, sealed, unused), 0);
    QVERIFY(sealed.bytes().startsWith("vexsealed:"));
    QVERIFY(!sealed.bytes().contains("s3cret"));
    VEXObsoleteStringImp sealedAgain;
    VEXRSAEncrypt(password, unused, sealedAgain, unused);
    QVERIFY(sealed.bytes() != sealedAgain.bytes()); // sealed boxes are randomised
    VEXObsoleteStringImp opened;
    QCOMPARE(VEXRSADecrypt(sealed, unused, opened, unused), 0);
    QCOMPARE(opened.bytes(), password.bytes());
  }

  void sealedBoxFailures()
  {
    const VEXObsoleteStringImp password("pw");
    VEXObsoleteStringImp unused;
    VEXObsoleteStringImp sealed;
    QCOMPARE(VEXRSAEncrypt(password, unused, sealed, unused), 0);

    // The marker must survive each failed decryption up to the check below: output is written only
    // on success.
    VEXObsoleteStringImp out("untouched");
    QCOMPARE(VEXRSADecrypt(VEXObsoleteStringImp("plain text"), unused, out, unused), 1);
    QByteArray tampered = sealed.bytes();
    // Picks a replacement that differs from the present character: A normally, B if it is already
    // A. The text is therefore changed on every run, although its content is random.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    QCOMPARE(VEXRSADecrypt(VEXObsoleteStringImp(tampered), unused, out, unused), 1);
    // The right prefix alone is not enough; a body that cannot be decoded fails in the same way as
    // plain text.
    QCOMPARE(VEXRSADecrypt(VEXObsoleteStringImp("vexsealed:!!!"), unused, out, unused), 1);
    QCOMPARE(out.bytes(), QByteArray("untouched"));

    // Another key folder: a fresh pair is made, owner-only, and the old box
    // does not open under it; a missing pair fails to decrypt without making one.
    QTemporaryDir other;
    platform::seams::Folders::setKeyFolder(other.path() + "/keys");
    // Decryption comes first on purpose: it must fail without creating a key, and the encryption
    // below would create one.
    QCOMPARE(VEXRSADecrypt(sealed, unused, out, unused), 1);
    QVERIFY(!QFile::exists(other.path() + "/keys/vex.key"));
    VEXObsoleteStringImp fresh;
    QCOMPARE(VEXRSAEncrypt(password, unused, fresh, unused), 0);
    // Qt keeps permissions as hex digits, with the group in 0x0070 and others in 0x0007. The mask
    // covers both, so zero means that neither has any access.
    QCOMPARE(QFile::permissions(other.path() + "/keys/vex.key") & 0x0077, QFileDevice::Permissions());
    QCOMPARE(QFileInfo(other.path() + "/keys").permissions() & 0x0077, QFileDevice::Permissions());
    QCOMPARE(VEXRSADecrypt(sealed, unused, out, unused), 1);
    QCOMPARE(VEXRSADecrypt(fresh, unused, out, unused), 0);
    QCOMPARE(out.bytes(), QByteArray("pw"));
  }

  // A key pair that is not the user's alone (one another user planted, or
  // one others can read) is refused by name and left as it is.
  void keyPairsNotTheUsersAloneAreRefused_data()
  {
    // The change column selects the branch that spoils the key pair, and %1 in the reason is
    // filled with the folder path the program was given.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("secret key 0644")
        << "key 0644"
        << "the key file %1/vex.key can be read or written by others (mode 0644)";
    QTest::newRow("public key 0666")
        << "pub 0666"
        << "the key file %1/vex.pub can be read or written by others (mode 0666)";
    QTest::newRow("folder 0777") << "folder 0777"
                                 << "the key folder %1 can be written by others (mode 0777)";
    QTest::newRow("folder a link") << "link"
                                   << "the key folder %1 is a link";
    QTest::newRow("another user's") << "owner"
                                    << "the key file %1/vex.key belongs to another user";
  }
  void keyPairsNotTheUsersAloneAreRefused()
  {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    VEXObsoleteStringImp unused;
    VEXObsoleteStringImp sealed;
    // Encrypting first makes sure that a valid pair and a real sealed text exist, so the later
    // refusals can come only from the change made below.
    QCOMPARE(VEXRSAEncrypt(VEXObsoleteStringImp("pw"), unused, sealed, unused), 0);
    const QString folder = platform::seams::Folders::keyFolder();
    const QByteArray encoded = QFile::encodeName(folder);
    QString used = folder;
    if (change == "key 0644")
      QCOMPARE(chmod((encoded + "/vex.key").constData(), 0644), 0);
    else if (change == "pub 0666")
      QCOMPARE(chmod((encoded + "/vex.pub").constData(), 0666), 0);
    else if (change == "folder 0777")
      QCOMPARE(chmod(encoded.constData(), 0777), 0);
    else if (change == "link") {
      // The link leads to the proper folder, and the message must name the link, since that is the
      // path in use.
      used = folder + "-link";
      QVERIFY(QFile::link(folder, used));
      platform::seams::Folders::setKeyFolder(used);
    } else if (geteuid() == 0) {
      // Changing the owner needs root, and the id only has to differ from the current user.
      QCOMPARE(chown((encoded + "/vex.key").constData(), 12345, 12345), 0);
    } else {
      platform::seams::Failures::set("keys.foreignOwner"); // no other owner without root
    }
    // Taken after the change and before the refused calls. Comparing it at the end shows that
    // neither call repaired, replaced or rewrote the key.
    const QByteArray key = [&] {
      QFile f(folder + "/vex.key");
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const QString expected = "The sealed-password key pair is refused: " + reason.arg(used);

    VEXObsoleteStringImp out("untouched");
    VEXObsoleteStringImp why;
    // The last argument receives the reason. Encryption and decryption must both refuse with the
    // same message, which may continue after the expected start.
    QCOMPARE(VEXRSAEncrypt(VEXObsoleteStringImp("pw"), unused, out, why), 1);
    QVERIFY2(QString::fromUtf8(why.bytes()).startsWith(expected), why.bytes().constData());
    VEXObsoleteStringImp whyNot;
    QCOMPARE(VEXRSADecrypt(sealed, unused, out, whyNot), 1);
    QVERIFY2(QString::fromUtf8(whyNot.bytes()).startsWith(expected), whyNot.bytes().constData());
    QCOMPARE(out.bytes(), QByteArray("untouched"));
    QFile f(folder + "/vex.key");
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), key);
    platform::seams::Failures::set("keys.foreignOwner", false);
  }

  void fixtureKeyPairIsInstalled()
  {
    // useTemporaryFolders copies the fixture pair: encrypting makes no new one.
    const QByteArray fixturePub = [] {
      QFile f(platform::seams::Folders::fixtureRoot() + "keys/vex.pub");
      return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // An unreadable file gives empty bytes here, so without this check the comparison at the end
    // could pass on two empty values.
    QVERIFY(!fixturePub.isEmpty());
    VEXObsoleteStringImp unused;
    VEXObsoleteStringImp sealed;
    // Encrypting with no pair present would create a new random one. Finding the fixture's public
    // key unchanged afterwards shows that the installed pair was used.
    QCOMPARE(VEXRSAEncrypt(VEXObsoleteStringImp("x"), unused, sealed, unused), 0);
    QFile pub(platform::seams::Folders::keyFolder() + "/vex.pub");
    QVERIFY(pub.open(QIODevice::ReadOnly));
    QCOMPARE(pub.readAll(), fixturePub);
  }

  void machineIdIsStable()
  {
    const QString first = VEX_getMachineUUID().toQString();
    // fromString gives a null id for text that is not a UUID, so this checks the format as well as
    // the presence of a value.
    QVERIFY(!QUuid::fromString(first).isNull());
    QCOMPARE(VEX_getMachineUUID().toQString(), first);
    // The id is kept in a file in the settings folder, so it can outlast the process.
    QVERIFY(QFile::exists(platform::seams::Folders::settingsFolder() + "/machine-id"));
  }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because a class with Q_OBJECT is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(VexObjTest)
#include "tst_vexobj.moc"
