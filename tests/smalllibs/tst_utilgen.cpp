// Files, folders, resource folders and the program launcher.

#include "runvexcommand.h"
#include "seams/calls.h"
#include "seams/launcher.h"
#include "seams/seamstest.h"
#include "vexfile.h"
#include "vexresourcedirs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

using platform::seams::Folders;
using platform::seams::Launcher;

namespace {

QStringList texts(const QList<tmk::ex::UString<>>& list)
{
  QStringList out;
  for (const auto& s : list)
    out << s.toQString();
  return out;
}

void touch(const QString& path)
{
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
}

} // namespace

class TstUtilgen : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void directoryPathsAndListing()
  {
    const QString root = Folders::tempFolder() + "/listing";
    VEXDirectory dir(root + "/");
    QCOMPARE(dir.path(), root + "/");
    QCOMPARE(dir.path(1), root);
    QVERIFY(!dir.exists());
    QVERIFY(texts(dir.filenames(tmk::ex::URegex())).isEmpty());
    QVERIFY(dir.ensureExists());
    touch(root + "/b.vxt");
    touch(root + "/A.VXT");
    touch(root + "/c.txt");
    touch(root + "/sub/d.vxt");

    QCOMPARE(texts(dir.filenames(tmk::ex::URegex("*.vxt"), false, false, true)),
             QStringList({"A.VXT", "b.vxt"}));
    QCOMPARE(texts(dir.filenames(tmk::ex::URegex("*.vxt"), true, true, true)),
             QStringList({root + "/A.VXT", root + "/b.vxt", root + "/sub/d.vxt"}));
    QCOMPARE(texts(dir.filenames(tmk::ex::URegex())).size(), 3);
  }

  void fileNamesAndWriting()
  {
    VEXDirectory dir(Folders::tempFolder() + "/files");
    VEXFile file(dir, "report.tar.gz");
    QCOMPARE(file.path(), Folders::tempFolder() + "/files/report.tar.gz");
    QCOMPARE(file.folderPath(2), Folders::tempFolder() + "/files/");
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
    QCOMPARE(QFileInfo(file.path()).size(), 11);

    // A file that goes out of scope open is committed, not lost.
    {
      VEXFile scoped(file.path());
      QVERIFY(scoped.openForOutput());
      scoped.stream() << "second";
    }
    read.close();
    QVERIFY(read.open(QIODevice::ReadOnly));
    QCOMPARE(read.readAll(), QByteArray("second"));

    // Writing into a folder that cannot exist fails honestly.
    touch(Folders::tempFolder() + "/blocker");
    VEXFile impossible(Folders::tempFolder() + "/blocker/inside.txt");
    QVERIFY(!impossible.create());
    QVERIFY(!impossible.openForOutput());
  }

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
    Launcher::record(true);
    QString actionSaw;
    Launcher::addAction([&](const platform::seams::LaunchRecord& r) { actionSaw = r.program; });
    QVERIFY(RunVEXCommand(kind, arguments));
    const auto records = Launcher::records();
    QCOMPARE(records.size(), 1);
    QCOMPARE(records[0].via, QString("RunVEXCommand"));
    QCOMPARE(records[0].programKind, kind);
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
    QCOMPARE(Launcher::records()[0].programKind, -1);
    QCOMPARE(Launcher::records()[0].arguments, QStringList({"-Tsvg", "in.gv"}));
  }

  void launchFailuresWithoutRecording()
  {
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
    script.write("#!/bin/sh\necho \"$@\" > \"" + marker.toUtf8() + ".part\" && mv \"" + marker.toUtf8() +
                 ".part\" \"" + marker.toUtf8() + "\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    Folders::setInstallFolder(install);
    QVERIFY(RunVEXCommand(0, {"-FORCE_OPEN", "a b.vxw"}));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(marker), 10000);
    QFile result(marker);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll().trimmed(), QByteArray("-FORCE_OPEN a b.vxw"));
  }

  void resourceDirectories()
  {
    const auto user = VEX_userResourceDirectory(kVEXTransformerResources);
    QVERIFY(user.has_value());
    QCOMPARE(user->path(), Folders::userResourceFolder() + "/transformers/");
    QVERIFY(user->exists());
    QVERIFY(!VEX_userResourceDirectory(5).has_value());

    qputenv("VEX_STANDIN_EXTRA_RESOURCES", "/opt/one::/opt/two");
    const auto all = VEX_resourceDirectories(kVEXFormatResources);
    qunsetenv("VEX_STANDIN_EXTRA_RESOURCES");
    QCOMPARE(all.size(), 4);
    QCOMPARE(all[0].path(), Folders::userResourceFolder() + "/formats/");
    QCOMPARE(all[1].path(), Folders::installFolder() + "formats/");
    QCOMPARE(all[2].path(), QString("/opt/one/formats/"));
    QCOMPARE(all[3].path(), QString("/opt/two/formats/"));
  }
};

QTEST_GUILESS_MAIN(TstUtilgen)
#include "tst_utilgen.moc"
