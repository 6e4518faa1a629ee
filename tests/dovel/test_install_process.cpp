// vexdovel in install mode as a process: each installable kind named on the
// command line, the boxes it shows (all over the install progress dialog),
// what lands in the user's folders, and the exit code.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "dovelprocessrun.h"

namespace {

// The macro must expand to a string literal, as QStringLiteral takes nothing else; the build
// supplies it.
const QString kData = QStringLiteral(VEX_INSTALL_TEST_DATA);

// A file that cannot be opened reads as empty bytes, so a missing exit code file shows up as a
// mismatch with "0" or "1".
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the missing parent folders first, since opening a file for writing does not. The file is
// closed when the helper returns, so the bytes are on disk before the process starts. A failed
// open marks the test as failed but leaves only this helper.
void writeAll(const QString& path, const QByteArray& data)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(data);
}

// "kind: title" for dialogs, "kind: first text" otherwise; each record must
// be parented to the install progress dialog.
QStringList describe(const DovelRun& run)
{
  QStringList out;
  for (const QJsonObject& r : run.records) {
    // A wrong parent adds a line of its own, so the comparison with the expected list fails and
    // prints the name that was found.
    if (r.value("parentObjectName").toString() != QLatin1String("InstallProgressDialog"))
      out << "wrong parent: " + r.value("parentObjectName").toString();
    const QString kind = r.value("kind").toString();
    const QStringList texts = r.value("texts").toVariant().toStringList();
    out << kind + ": " + (kind == QLatin1String("dialog") ? r.value("title").toString() : texts.value(0));
  }
  return out;
}

// A package archive with the given entries.
QByteArray packageArchive(const QList<QPair<QString, QByteArray>>& entries)
{
  // JSON holds text only, so the bytes of an entry travel as base64.
  QJsonArray list;
  for (const auto& [path, data] : entries)
    list.append(QJsonObject{{"path", path}, {"data", QString::fromLatin1(data.toBase64())}});
  return QJsonDocument(QJsonObject{{"vexarchive", 1}, {"entries", list}}).toJson();
}

} // namespace

// Each test works in its own temporary folder, which holds the input, the user's folders and the
// exit code file, so no test sees what another installed.
class TestInstallProcess : public QObject
{
  Q_OBJECT
private slots:
  void customTransformer()
  {
    QTemporaryDir dir;
    const QString tool = dir.filePath("downloads/tool.vxt");
    writeAll(tool, readAll(kData + "/Tool.vxt"));
    const QString out = dir.filePath("out");
    // The scripted answers are listed in the order the boxes appear: the warning first, then the
    // closing message.
    const DovelRun run = runDovel(dir, {tool, "-EXITCODE-DUMPFILE", out},
                                  R"([{"kind":"installwarning","value":true},
                                 {"kind":"messagebox","value":1024}])");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(readAll(out), QByteArray("0"));
    // The warning's text is taken from the record itself, so its wording is left open. The number,
    // order, kinds and parents of the boxes are still checked.
    QCOMPARE(describe(run),
             (QStringList{"installwarning: " +
                              run.records.value(0).value("texts").toVariant().toStringList().value(0),
                          "messagebox: Successfully installed 'Tool'."}));
    QCOMPARE(run.records.first().value("extra").toObject().value("name").toString(), QString("Tool"));
    // The transformer is called "Tool" but is stored under the downloaded file's name, tool.vxt,
    // byte for byte.
    QCOMPARE(readAll(dir.filePath("user/transformers/tool.vxt")), readAll(tool));
  }

  // The user has a ROADS custom format already: accepting the conflict
  // dialog as it opens installs under the free name it proposes, with the
  // name lines rewritten whatever their case.
  void customFormatUnderANewName()
  {
    QTemporaryDir dir;
    // This fixture is found through an environment variable at run time, whereas kData is fixed
    // when the test is built.
    writeAll(dir.filePath("user/formats/roads.vds"),
             readAll(qEnvironmentVariable("VEX_SOURCE_DIR") + "/tests/common/fixtures/formats/roads.vds"));
    const QString roads = dir.filePath("roads.vds");
    writeAll(roads, readAll(kData + "/roads.vds"));
    const DovelRun run =
        runDovel(dir, {roads}, R"([{"kind":"dialog","value":1},{"kind":"messagebox","value":1024}])");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(describe(run), (QStringList{"dialog: Overwrite Custom Format",
                                         "messagebox: Successfully installed 'ROADS_2'."}));
    const QByteArray installed = readAll(dir.filePath("user/formats/ROADS_2.vds"));
    // These two checks make sure the new name really is in the file. The replacements below would
    // silently do nothing if the source lines were spelled differently.
    QVERIFY(installed.contains("<!-- # FORMAT 1 ROADS_2 -->\n"));
    QVERIFY(installed.contains("<!-- MACRO WORKSPACE_NAME ROADS_2 -->\n"));
    QByteArray expected = readAll(roads);
    // The source spells the name "Roads" in one line and "ROADS" in the other, and replace() is
    // case-sensitive, so each line needs its own call. Comparing the whole file then shows that
    // nothing else changed.
    expected.replace("# FORMAT 1 Roads", "# FORMAT 1 ROADS_2");
    expected.replace("MACRO WORKSPACE_NAME ROADS", "MACRO WORKSPACE_NAME ROADS_2");
    QCOMPARE(installed, expected);
  }

  void packageInstallation_data()
  {
    QTest::addColumn<QByteArray>("archive");
    QTest::addColumn<QString>("expectedBox");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("toolInstalled");
    const QByteArray description = R"({"name":"pkg.geo","version":"1.0.0","transformers":["Tool.vxt"]})";
    QFile tool(kData + "/Tool.vxt");
    tool.open(QIODevice::ReadOnly);
    const QByteArray toolBytes = tool.readAll();
    QTest::newRow("installed") << packageArchive({{"package.json", description}, {"Tool.vxt", toolBytes}})
                               << "messagebox: Package 'pkg.geo' (version 1.0.0) was installed." << 0 << true;
    // The first two entries alone make up the package that installs in the row above. The false at
    // the end therefore means that one bad path stops the whole package, its good entries
    // included.
    QTest::newRow("hostile entry refused")
        << packageArchive(
               {{"package.json", description}, {"Tool.vxt", toolBytes}, {"../../evil.vxt", toolBytes}})
        << "messagebox: The package could not be installed." << 1 << false;
    // These bytes are not JSON, so there are no entries to look at; the user sees the same box as
    // for a bad path.
    QTest::newRow("not an archive") << QByteArray("junk") << "messagebox: The package could not be installed."
                                    << 1 << false;
  }
  void packageInstallation()
  {
    QFETCH(QByteArray, archive);
    QFETCH(QString, expectedBox);
    QFETCH(int, exitCode);
    QFETCH(bool, toolInstalled);
    QTemporaryDir dir;
    const QString path = dir.filePath("downloads/x.vpkg");
    writeAll(path, archive);
    const QString out = dir.filePath("out");
    const DovelRun run =
        runDovel(dir, {path, "-EXITCODE-DUMPFILE", out}, R"([{"kind":"messagebox","value":1024}])");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, exitCode);
    QCOMPARE(readAll(out), QByteArray::number(exitCode));
    QCOMPARE(describe(run), QStringList{expectedBox});
    QCOMPARE(QFile::exists(dir.filePath("user/transformers/Tool.vxt")), toolInstalled);
    // Two places where the climbing path could end up: taken from user/transformers,
    // "../../evil.vxt" names a file directly in the temporary folder, and from one level deeper it
    // names one in user.
    QVERIFY(!QFile::exists(dir.filePath("evil.vxt")));
    QVERIFY(!QFile::exists(dir.filePath("user/evil.vxt")));
  }

  void transformerListIsRefused()
  {
    QTemporaryDir dir;
    const QString list = dir.filePath("list.vxtlist");
    writeAll(list, "tool.vxt\n");
    const QString out = dir.filePath("out");
    // The refusal still ends like any other run: one box over the progress dialog, exit code 1,
    // and the same code in the dump file.
    const DovelRun run =
        runDovel(dir, {list, "-EXITCODE-DUMPFILE", out}, R"([{"kind":"messagebox","value":1024}])");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(readAll(out), QByteArray("1"));
    QCOMPARE(describe(run), QStringList{"messagebox: VXT list is no longer supported."});
  }
};

QTEST_MAIN(TestInstallProcess)
#include "test_install_process.moc"
