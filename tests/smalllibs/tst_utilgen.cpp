// Files, folders, resource folders and the program launcher.

#include "runvexcommand.h"
#include "seams/calls.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "vexfile.h"
#include "vexresourcedirs.h"
#include "vexsafepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

using platform::seams::Folders;
using platform::seams::Launcher;

namespace {

// Converts to Qt strings so that QCOMPARE can compare whole lists and print the first difference.
QStringList texts(const QList<tmk::ex::UString<>>& list)
{
  QStringList out;
  for (const auto& s : list)
    out << s.toQString();
  return out;
}

// Creates missing parent folders, then an empty file. Opening for writing truncates, so an
// existing file would lose its contents. On failure QVERIFY returns from this helper only.
void touch(const QString& path)
{
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

// Tests run against the folders and the launcher of the seams layer. Paths are built from
// Folders::tempFolder(), and launches are either recorded or directed to an install folder that
// the test chooses. init() and cleanup() wrap each test and each table row.
class TstUtilgen : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void directoryPathsAndListing()
  {
    const QString root = Folders::tempFolder() + "/listing";
    // The trailing slash is given on purpose: path() keeps exactly one, and path(1) drops it.
    VEXDirectory dir(root + "/");
    QCOMPARE(dir.path(), root + "/");
    QCOMPARE(dir.path(1), root);
    QVERIFY(!dir.exists());
    // Listing a folder that does not exist gives an empty list, not a failure.
    QVERIFY(texts(dir.filenames(tmk::ex::URegex())).isEmpty());
    QVERIFY(dir.ensureExists());
    touch(root + "/b.vxt");
    touch(root + "/A.VXT");
    touch(root + "/c.txt");
    touch(root + "/sub/d.vxt");

    // With the first two flags false, the result is bare names from the folder itself. With both
    // true, as in the next check, it is full paths with subfolders included. The pattern ignores
    // case in both, so A.VXT matches and sorts before b.vxt.
    QCOMPARE(texts(dir.filenames(tmk::ex::URegex("*.vxt"), false, false, true)),
             QStringList({"A.VXT", "b.vxt"}));
    QCOMPARE(texts(dir.filenames(tmk::ex::URegex("*.vxt"), true, true, true)),
             QStringList({root + "/A.VXT", root + "/b.vxt", root + "/sub/d.vxt"}));
    // The default pattern matches the three files of the top folder. The subfolder and its file
    // are not counted.
    QCOMPARE(texts(dir.filenames(tmk::ex::URegex())).size(), 3);
  }

  void fileNamesAndWriting()
  {
    VEXDirectory dir(Folders::tempFolder() + "/files");
    VEXFile file(dir, "report.tar.gz");
    QCOMPARE(file.path(), Folders::tempFolder() + "/files/report.tar.gz");
    QCOMPARE(file.folderPath(2), Folders::tempFolder() + "/files/");
    // Only the last dot separates the extension, so "report.tar.gz" splits into "report.tar" and
    // "gz". extension(0) includes the dot, but gives no lone dot when there is no extension.
    QCOMPARE(file.baseName(), QString("report.tar"));
    QCOMPARE(file.extension(), QString("gz"));
    QCOMPARE(file.extension(0), QString(".gz"));
    QCOMPARE(VEXFile("/x/noext").extension(0), QString());

    QVERIFY(!file.exists());
    QVERIFY(file.create()); // also creates the folder
    QVERIFY(file.exists());
    QCOMPARE(QFileInfo(file.path()).size(), 0);

    // Output is committed on close; until then the old contents stay.
    QVERIFY(file.openForOutput());
    file.stream() << "first line\n";
    QCOMPARE(QFileInfo(file.path()).size(), 0);
    QVERIFY(file.close());
    QFile read(file.path());
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), QByteArray("first line\n"));

    // create() never truncates an existing file.
    QVERIFY(file.create());
    // "first line" and its line break make 11 bytes, so the size shows that the contents survived.
    QCOMPARE(QFileInfo(file.path()).size(), 11);

    // A file that goes out of scope open is committed, not lost.
    {
      VEXFile scoped(file.path());
      QVERIFY(scoped.openForOutput());
      scoped.stream() << "second";
    }
    // The reader stands at the end of the old contents. Closing and opening again makes it start
    // at the beginning of the file now under that name.
    read.close();
    QVERIFY(read.open(QIODevice::ReadOnly));
    // Opening for output replaces the contents; "second" is not appended to the first line.
    QCOMPARE(read.readAll(), QByteArray("second"));

    // Writing into a folder that cannot exist fails honestly.
    touch(Folders::tempFolder() + "/blocker");
    // The would-be parent is a regular file, so the folder cannot be made. Both ways of creating
    // the file must report this at once, not at close().
    VEXFile impossible(Folders::tempFolder() + "/blocker/inside.txt");
    QVERIFY(!impossible.create());
    QVERIFY(!impossible.openForOutput());
  }

  // The rows pair each numeric kind with the program it must start: 0 with vexdovel and 1 with
  // vexlookrin.
  void runVexCommandRecords_data()
  {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("open in new window")
        << 0 << "vexdovel" << QStringList({"-FORCE_OPEN", "/w/a.vxw", "-VEX_VERSION", "3"});
    QTest::newRow("inspection hand-off")
        << 1 << "vexlookrin"
        << QStringList({"--single-application", "--no-source-prompt", "--delete-on-close", "-p",
                        "__dov_run_with_full_inspection__=yes", "/tmp/x.vxs"});
  }

  void runVexCommandRecords()
  {
    QFETCH(int, kind);
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    // Recording must be on before the launch. Otherwise RunVEXCommand() would try to start a real
    // program.
    Launcher::record(true);
    QString actionSaw;
    // The action captures a local variable by reference, so it must not run after this test
    // returns. It has to run during the launch, as its result is checked right after.
    Launcher::addAction([&](const platform::seams::LaunchRecord& r) { actionSaw = r.program; });
    QVERIFY(RunVEXCommand(kind, arguments));
    const auto records = Launcher::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].via, QString("RunVEXCommand"));
    QCOMPARE(records[0].programKind, kind);
    // The name is appended without a separator, so installFolder() must end in a slash.
    QCOMPARE(records[0].program, Folders::installFolder() + program);
    QCOMPARE(records[0].arguments, arguments);
    QCOMPARE(actionSaw, records[0].program);
  }

  void runCommandlineRecords()
  {
    Launcher::record(true);
    QVERIFY(RunCommandline("dot", {"-Tsvg", "in.gv"}));
    QCOMPARE(Launcher::records().size(), 1);
    QCOMPARE(Launcher::records()[0].via, QString("RunCommandline"));
    // A command line has no program kind, and -1 marks that in the record.
    QCOMPARE(Launcher::records()[0].programKind, -1);
    QCOMPARE(Launcher::records()[0].arguments, QStringList({"-Tsvg", "in.gv"}));
  }

  // Covers launches that must return false: a program that is not there, a kind without a program,
  // and an empty command. None of them may leave a record.
  void launchFailuresWithoutRecording()
  {
    // Other tests switch recording on, so this also checks that it does not carry over into the
    // next test.
    QVERIFY(!Launcher::isRecording());
    // No such program in the install folder.
    Folders::setInstallFolder(Folders::tempFolder() + "/emptyinstall");
    QVERIFY(!RunVEXCommand(0, {}));
    QVERIFY(!RunVEXCommand(7, {}));
    QVERIFY(!RunCommandline("", {}));
    QVERIFY(Launcher::records().isEmpty());
  }

  void realLaunchStartsSiblingDetached()
  {
    // A stand-in "vexdovel" script that leaves its arguments in a file.
    const QString install = Folders::tempFolder() + "/install";
    QDir().mkpath(install);
    const QString marker = install + "/started.txt";
    QFile script(install + "/vexdovel");
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The script writes to a ".part" file and then renames it. The marker therefore appears only
    // when complete, and the wait below cannot read half a line.
    script.write("#!/bin/sh\necho \"$@\" > \"" + marker.toUtf8() + ".part\" && mv \"" + marker.toUtf8() +
                 ".part\" \"" + marker.toUtf8() + "\"\n");
    script.close();
    // Without the execute permission the script could not be started as a program.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    Folders::setInstallFolder(install);
    QVERIFY(RunVEXCommand(0, {"-FORCE_OPEN", "a b.vxw"}));
    // The launch is detached and returns before the script has finished, so the test polls for the
    // marker for up to 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
    QFile result(marker);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // echo joins its arguments with blanks and adds a line break, which trimmed() removes.
    QCOMPARE(result.readAll().trimmed(), QByteArray("-FORCE_OPEN a b.vxw"));
  }

  void resourceDirectories()
  {
    const auto user = VEX_userResourceDirectory(kVEXTransformerResources);
    QVERIFY(user.has_value());
    QCOMPARE(user->path(), Folders::userResourceFolder() + "/transformers/");
    QVERIFY(user->exists());
    // An unknown kind gives an empty optional, so callers must check it before use.
    QVERIFY(!VEX_userResourceDirectory(5).has_value());

    qputenv("VEX_STANDIN_EXTRA_RESOURCES", "/opt/one::/opt/two");
    const auto all = VEX_resourceDirectories(kVEXFormatResources);
    // The variable is removed before the first check, because a failing QCOMPARE returns at once
    // and would leave it set for later tests.
    qunsetenv("VEX_STANDIN_EXTRA_RESOURCES");
    // The empty part between the two colons is skipped. Two extra folders plus the user and
    // install folders make 4, with the user folder first and the extras last in their given order.
    QCOMPARE(all.size(), 4);
    QCOMPARE(all[0].path(), Folders::userResourceFolder() + "/formats/");
    QCOMPARE(all[1].path(), Folders::installFolder() + "formats/");
    QCOMPARE(all[2].path(), QString("/opt/one/formats/"));
    QCOMPARE(all[3].path(), QString("/opt/two/formats/"));
  }

  // --- names taken from files, before they name a path ----------------------

  // Every hostile form of one name, and the plain names that must pass.
  void safeNames_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("reasonPart");
    // The table column is declared as int and Qt Test checks the type of each value, so the enum
    // values are converted here and in the rows.
    const int none = VEXSafePath::None;
    QTest::newRow("plain") << "a.vxs" << none << "";
    QTest::newRow("blank inside") << "my roads" << none << "";
    QTest::newRow("not ASCII") << QString::fromUtf8("Straßen") << none << "";
    // Only the exact names "." and ".." are refused as dot names. Longer runs and dots inside a
    // name are ordinary characters.
    QTest::newRow("three dots") << "..." << none << "";
    QTest::newRow("dots inside") << "a..b" << none << "";
    // A colon marks a drive only as the second character after a letter, so "ab:c" passes while
    // "C:x" below counts as absolute.
    QTest::newRow("colon later") << "ab:c" << none << "";
    QTest::newRow("255 bytes") << QString(255, 'x') << none << "";
    QTest::newRow("empty") << "" << int(VEXSafePath::Empty) << "empty";
    QTest::newRow("blanks only") << "  " << int(VEXSafePath::Empty) << "empty";
    QTest::newRow("parent") << ".." << int(VEXSafePath::DotName) << "..";
    QTest::newRow("itself") << "." << int(VEXSafePath::DotName) << "itself";
    // For a single name, the slash is reported rather than the dots. The relative path table
    // expects DotName for a similar input.
    QTest::newRow("relative path") << "../../x" << int(VEXSafePath::Separator) << "\"/\"";
    QTest::newRow("slash") << "a/b" << int(VEXSafePath::Separator) << "\"/\"";
    QTest::newRow("backslash") << "a\\b" << int(VEXSafePath::Separator) << "backslash";
    QTest::newRow("backslash parent") << "..\\x" << int(VEXSafePath::Separator) << "backslash";
    QTest::newRow("absolute") << "/abs" << int(VEXSafePath::Absolute) << "absolute";
    QTest::newRow("root") << "/" << int(VEXSafePath::Absolute) << "absolute";
    // A leading slash or backslash is reported as Absolute, ahead of the more general Separator.
    QTest::newRow("backslash absolute") << "\\abs" << int(VEXSafePath::Absolute) << "absolute";
    QTest::newRow("drive") << "C:" << int(VEXSafePath::Absolute) << "absolute";
    QTest::newRow("drive relative") << "C:x" << int(VEXSafePath::Absolute) << "absolute";
    QTest::newRow("drive lower case") << "d:/x" << int(VEXSafePath::Absolute) << "absolute";
    // Built from pieces because a NUL inside a plain literal would end the string there.
    QTest::newRow("NUL") << QString("a") + QChar(0) + "b" << int(VEXSafePath::ControlCharacter) << "NUL";
    QTest::newRow("line break") << "a\nb" << int(VEXSafePath::ControlCharacter) << "control";
    QTest::newRow("tab") << "a\tb" << int(VEXSafePath::ControlCharacter) << "control";
    QTest::newRow("escape") << "\x1b[0m" << int(VEXSafePath::ControlCharacter) << "control";
    QTest::newRow("delete") << "a\x7f" << int(VEXSafePath::ControlCharacter) << "control";
    QTest::newRow("C1 control") << QString("a") + QChar(0x85) << int(VEXSafePath::ControlCharacter)
                                << "control";
    QTest::newRow("256 bytes") << QString(256, 'x') << int(VEXSafePath::TooLong) << "255";
    // The limit counts UTF-8 bytes, not characters: 128 characters of two bytes each make 256, one
    // over the limit of 255.
    QTest::newRow("256 bytes of UTF-8") << QString(128, QChar(0xdf)) << int(VEXSafePath::TooLong) << "255";
  }
  void safeNames()
  {
    QFETCH(QString, name);
    QFETCH(int, refusal);
    QFETCH(QString, reasonPart);
    const VEXSafePath check = VEXSafePath::checkName(name);
    QCOMPARE(int(check.refusal()), refusal);
    QCOMPARE(check.ok(), refusal == VEXSafePath::None);
    QVERIFY2(check.reason().contains(reasonPart), qPrintable(check.reason()));
    // A reason exists exactly when the name is refused, so callers can show it without checking
    // the kind of refusal.
    QCOMPARE(check.reason().isEmpty(), check.ok());

    // Joined under a folder: the same verdict, and an accepted name lands
    // right below it; nothing is created either way.
    const QString root = Folders::tempFolder() + "/root";
    QVERIFY(QDir().mkpath(root));
    // Hidden entries are included so that a stray dot file would be noticed too.
    const auto listing = [] {
      return QDir(Folders::tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    };
    // Taken after the root folder is made, so any difference later can only come from join().
    const QStringList before = listing();
    const VEXSafePath joined = VEXSafePath::join(root, name);
    QCOMPARE(int(joined.refusal()), refusal);
    // A refused name yields an empty path, so no partly built path reaches a caller that ignores
    // the refusal.
    QCOMPARE(joined.path(), check.ok() ? root + "/" + name : QString());
    QCOMPARE(listing(), before);
    QVERIFY(QDir(root).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
  }

  // Archive entries and cache folders are relative paths of several names.
  void safeRelativePaths_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("refusal");
    const int none = VEXSafePath::None;
    QTest::newRow("one name") << "a.vxs" << none;
    QTest::newRow("nested") << "caches/sub/a.vxs" << none;
    QTest::newRow("empty") << "" << int(VEXSafePath::Empty);
    // The path is split at slashes and every part must pass the name rules. "sub/" has an empty
    // last part and is therefore refused, as is the middle of "a//b".
    QTest::newRow("trailing slash") << "sub/" << int(VEXSafePath::Empty);
    QTest::newRow("double slash") << "a//b" << int(VEXSafePath::Empty);
    QTest::newRow("parent first") << "../x" << int(VEXSafePath::DotName);
    // Dot parts are refused wherever they stand. The path is not simplified first, so even
    // "a/./b", which would stay inside, is refused.
    QTest::newRow("parent deeper") << "a/../../x" << int(VEXSafePath::DotName);
    QTest::newRow("dot part") << "a/./b" << int(VEXSafePath::DotName);
    QTest::newRow("absolute") << "/tmp/x" << int(VEXSafePath::Absolute);
    QTest::newRow("drive") << "C:/x" << int(VEXSafePath::Absolute);
    // A backslash does not split a path. The whole text counts as one part, and that part contains
    // a forbidden separator.
    QTest::newRow("backslashes") << "..\\x" << int(VEXSafePath::Separator);
    QTest::newRow("control inside") << "a/b\rc/d" << int(VEXSafePath::ControlCharacter);
  }
  void safeRelativePaths()
  {
    QFETCH(QString, path);
    QFETCH(int, refusal);
    QCOMPARE(int(VEXSafePath::checkRelativePath(path).refusal()), refusal);
    const QString root = Folders::tempFolder() + "/root";
    // The root is given with a trailing slash here, and the result must still have a single slash
    // between root and path.
    const VEXSafePath joined = VEXSafePath::joinRelative(root + "/", path);
    QCOMPARE(int(joined.refusal()), refusal);
    QCOMPARE(joined.path(), joined.ok() ? root + "/" + path : QString());
  }

  // Links are followed: a name may not lead out of its folder through one,
  // whether the link is the name itself or a folder on the way.
  void safePathsFollowLinks()
  {
    const QString base = Folders::tempFolder();
    const QString root = base + "/root";
    QVERIFY(QDir().mkpath(root + "/real"));
    QVERIFY(QDir().mkpath(base + "/elsewhere"));
    // QFile::link() takes the target first and the link name second. "out" leads to a folder
    // beside the root, "in" stays inside, "broken" points to a missing target outside, and "alias"
    // is a second way to the root itself.
    QVERIFY(QFile::link(base + "/elsewhere", root + "/out"));
    QVERIFY(QFile::link(root + "/real", root + "/in"));
    QVERIFY(QFile::link(base + "/missing", root + "/broken"));
    QVERIFY(QFile::link(root, base + "/alias"));

    QCOMPARE(VEXSafePath::join(root, "out").refusal(), VEXSafePath::OutsideRoot);
    QVERIFY(VEXSafePath::join(root, "out").reason().contains("link"));
    QCOMPARE(VEXSafePath::joinRelative(root, "out/x.vxs").refusal(), VEXSafePath::OutsideRoot);
    // "new" does not exist yet, but the part of the path that does exist already leads outside,
    // and that decides.
    QCOMPARE(VEXSafePath::joinRelative(root, "out/new/x.vxs").refusal(), VEXSafePath::OutsideRoot);
    // A link with a missing target is still refused, since creating the file through it would
    // place it outside the root.
    QCOMPARE(VEXSafePath::join(root, "broken").refusal(), VEXSafePath::OutsideRoot);
    // The returned path keeps the link as written; links are resolved for the check only.
    QCOMPARE(VEXSafePath::joinRelative(root, "in/x.vxs").path(), root + "/in/x.vxs");
    QCOMPARE(VEXSafePath::joinRelative(root, "new/deeper/x.vxs").path(), root + "/new/deeper/x.vxs");
    // A root reached through a link is still the root.
    QCOMPARE(VEXSafePath::join(base + "/alias", "x.vxs").path(), base + "/alias/x.vxs");
    // Neither the root nor the folders below it have to exist, so a path can be checked before
    // anything is created.
    QCOMPARE(VEXSafePath::join(root + "/missing/deeper", "x").path(), root + "/missing/deeper/x");
    QCOMPARE(VEXSafePath::join(QString(), "x").refusal(), VEXSafePath::NoRoot);

    QVERIFY(VEXSafePath::liesUnder(root, root));
    QVERIFY(VEXSafePath::liesUnder(root, root + "/in/x"));
    // Links are resolved on both sides, so a root named through its alias still contains the real
    // path.
    QVERIFY(VEXSafePath::liesUnder(base + "/alias", root + "/x"));
    QVERIFY(!VEXSafePath::liesUnder(root, root + "/out/x"));
    QVERIFY(!VEXSafePath::liesUnder(root, root + "/../x"));
    // "rootless" begins with the same letters as "root", so a plain prefix comparison would
    // wrongly accept it. The match must end at a folder boundary.
    QVERIFY(!VEXSafePath::liesUnder(root, base + "/rootless"));
    // None of the calls above may have created anything through the outgoing link.
    QVERIFY(QDir(base + "/elsewhere").isEmpty());
  }
};

// These tests need no window system, so this main() creates only a QCoreApplication. The moc
// include must follow because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TstUtilgen)
#include "tst_utilgen.moc"
