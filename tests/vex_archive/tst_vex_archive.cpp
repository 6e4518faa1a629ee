// Archives: what is written comes back byte for byte, and an entry whose
// path would land outside the target folder is never written but reported.

#include "seams/seamstest.h"
#include "vex_archive/vexarchive.h"
#include "vex_archive/vexarchivecontents.h"
#include "vexobj/obsoletestrings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

namespace {

// A file that can't be opened and an empty file both give an empty array, so only a comparison
// with non-empty expected bytes proves that the file is there.
QByteArray readAll(const QString& path)
{
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first, because QFile makes a file but no folders. A failed QVERIFY
// here marks the test as failed but leaves only this helper, so the calling test runs on.
void writeAll(const QString& path, const QByteArray& bytes)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Every file below `folder`, relative, sorted.
QStringList filesBelow(const QString& folder)
{
  QStringList files;
  // Hidden files are listed too, so a stray dot file would show up in a comparison. Folders are
  // not listed, so an empty one goes unnoticed.
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext())
    files << QDir(folder).relativeFilePath(it.next());
  // QDirIterator promises no order; sorting lets the tests compare with a fixed list.
  files.sort();
  return files;
}

// Builds the archive's JSON by hand instead of through VEXArchiveContents, which refuses paths
// such as "../outside.txt". That way the reading side can be tested with entries the writer would
// not produce. The data goes in as base64 because a JSON string can't hold arbitrary bytes.
QString writeRawArchive(const QString& path, const QList<QPair<QString, QByteArray>>& entries)
{
  QJsonArray list;
  for (const auto& e : entries)
    list.append(QJsonObject{{"path", e.first}, {"data", QString::fromLatin1(e.second.toBase64())}});
  writeAll(path, QJsonDocument(QJsonObject{{"vexarchive", 1}, {"entries", list}}).toJson());
  return path;
}

} // namespace

class TstVexArchive : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void roundTripKeepsBytesAndFolders()
  {
    const QString root = platform::seams::Folders::tempFolder();
    // The length 13 has to be given: without it the constructor stops at the zero byte and keeps
    // only "PNG". The zero, the 0xff and the CR LF would each show a conversion to text on the
    // way.
    const QByteArray binary("PNG\0\x01\xff\r\n tail", 13);
    writeAll(root + "/src/thumbnail.png", binary);
    writeAll(root + "/src/notes.txt", "line one\r\nline two\n");
    writeAll(root + "/src/a.vxs", "cache");

    VEXArchiveContents contents;
    VEXObsoleteStringArrayImp files;
    VEXObsoleteStringArrayImp missing;
    files.appendCString(QFile::encodeName(root + "/src/thumbnail.png").constData());
    files.appendCString(QFile::encodeName(root + "/src/notes.txt").constData());
    files.appendCString(QFile::encodeName(root + "/src/gone.txt").constData());
    // The result is false because of the one missing file, yet the two others are added, as
    // entryPaths() shows further down.
    QVERIFY(!contents.addFiles(files, missing, false)); // one is missing
    QCOMPARE(missing.elementCount(), 1u);
    QCOMPARE(missing.toStringList(), QStringList{root + "/src/gone.txt"});
    QVERIFY(contents.addFile(root + "/src/a.vxs", "caches/a.vxs"));
    QVERIFY(contents.addData("workspace.vxw", "VXW0001\n<WORKSPACE/>\n"));
    QVERIFY(!contents.addData("../outside.txt", "x"));
    QVERIFY(!contents.addFile(root + "/src/a.vxs", "/abs.vxs"));
    // The order is that of adding, and the two refused calls left no entry behind. addFiles()
    // stored the bare file names, while addFile() used the path it was given.
    QCOMPARE(contents.entryPaths(),
             QStringList({"thumbnail.png", "notes.txt", "caches/a.vxs", "workspace.vxw"}));
    QVERIFY(contents.write(root + "/t.vxwt"));

    VEXArchive archive{VEXFile(root + "/t.vxwt")};
    QCOMPARE(archive.extractAll(VEXDirectory(root + "/out")), 4);
    QVERIFY(archive.skippedEntries().isEmpty());
    QCOMPARE(filesBelow(root + "/out"),
             QStringList({"caches/a.vxs", "notes.txt", "thumbnail.png", "workspace.vxw"}));
    QCOMPARE(readAll(root + "/out/thumbnail.png"), binary);
    QCOMPARE(readAll(root + "/out/notes.txt"), QByteArray("line one\r\nline two\n"));
    bool found = false;
    QCOMPARE(archive.entryData("caches/a.vxs", &found), QByteArray("cache"));
    QVERIFY(found);
    // found is still true from the lookup before, so the false checked next must have been set by
    // this call.
    archive.entryData("nope", &found);
    QVERIFY(!found);
  }

  // "deep parent" shows why looking at the start of a path is not enough: a/.. cancels out, and
  // the second .. then climbs above the target. "empty" and "folder" stay inside the target but
  // name no file to write.
  void unsafeEntriesAreSkippedAndReported_data()
  {
    QTest::addColumn<QString>("path");
    QTest::newRow("parent") << "../escaped.txt";
    QTest::newRow("deep parent") << "a/../../escaped.txt";
    QTest::newRow("absolute") << "/tmp/vex-archive-absolute.txt";
    QTest::newRow("drive") << "C:/escaped.txt";
    QTest::newRow("backslashes") << "..\\escaped.txt";
    QTest::newRow("empty") << "";
    QTest::newRow("folder") << "sub/";
  }

  // Puts the entry under test between two good ones, so a count of 2 shows that extraction goes on
  // after a refusal. The target lies two levels below root: an entry climbing one level would land
  // in root/deep, where filesBelow(root) still finds it.
  void unsafeEntriesAreSkippedAndReported()
  {
    QFETCH(QString, path);
    const QString root = platform::seams::Folders::tempFolder();
    const QString file = writeRawArchive(
        root + "/hostile.vpkg", {{"good.txt", "good"}, {path, "evil"}, {"sub/also-good.txt", "fine"}});
    VEXArchive archive{VEXFile(file)};
    // Has to be set before the extraction that warns. It also acts as a check, since Qt Test fails
    // the test if the message does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped archive entry"));
    QCOMPARE(archive.extractAll(VEXDirectory(root + "/deep/target")), 2);
    QCOMPARE(archive.skippedEntries().size(), 1);
    QVERIFY(archive.skippedEntries().first().startsWith(path + ": "));
    QCOMPARE(filesBelow(root),
             QStringList({"deep/target/good.txt", "deep/target/sub/also-good.txt", "hostile.vpkg"}));
    // An absolute path lies outside root, so the listing above can't see it and it needs a check
    // of its own.
    QVERIFY(!QFile::exists("/tmp/vex-archive-absolute.txt"));
    QVERIFY(archive.entryPaths().contains(path)); // listed, never served
    // Starts as true so that the false below can only come from entryData().
    bool found = true;
    archive.entryData(path, &found);
    QVERIFY(!found);
  }

  void hostileFixturePackage()
  {
    const QString root = platform::seams::Folders::tempFolder();
    VEXArchive archive{VEXFile(platform::seams::Folders::fixtureRoot() + "/packages/hostile.vpkg")};
    // Each ignoreMessage() call takes up one message, so the three skipped entries need three of
    // them.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped archive entry"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped archive entry"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("skipped archive entry"));
    QCOMPARE(archive.extractAll(VEXDirectory(root + "/a/b")), 2);
    QCOMPARE(archive.skippedEntries().size(), 3);
    QCOMPARE(filesBelow(root), QStringList({"a/b/Evil.vxdef.json", "a/b/package.json"}));
    QVERIFY(!QFile::exists("/tmp/vex-hostile-absolute.txt"));
  }

  // The second row lacks the "vexarchive" key and the third carries 2 where writeRawArchive()
  // writes 1, so valid JSON alone does not make an archive readable.
  void unreadableArchives_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not json") << QByteArray("PK\x03\x04 zip bytes");
    QTest::newRow("other json") << QByteArray("{\"entries\": []}");
    QTest::newRow("newer form") << QByteArray("{\"vexarchive\": 2, \"entries\": []}");
  }

  void unreadableArchives()
  {
    QFETCH(QByteArray, bytes);
    const QString root = platform::seams::Folders::tempFolder();
    writeAll(root + "/bad.vpkg", bytes);
    VEXArchive archive{VEXFile(root + "/bad.vpkg")};
    // Failure is -1 and not a number of entries; a file that does not exist gives the same result
    // below.
    QCOMPARE(archive.extractAll(VEXDirectory(root + "/out")), -1);
    QVERIFY(!archive.isReadable());
    QVERIFY(!archive.errorString().isEmpty());
    VEXArchive missing{VEXFile(root + "/missing.vpkg")};
    QCOMPARE(missing.extractAll(VEXDirectory(root + "/out")), -1);
  }
};

QTEST_MAIN(TstVexArchive)
#include "tst_vex_archive.moc"
