// Temporary folders and names, mapping-file quoting, lock files and
// temporary stores.

#include "seams/calls.h"
#include "seams/failures.h"
#include "seams/seamstest.h"
#include "vexutil/filelock.h"
#include "vexutil/temporaryfilestore.h"
#include "vexutil/vexutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

#include <memory>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using platform::seams::Calls;
using platform::seams::Failures;
using platform::seams::Folders;

namespace {

// Holds the lock of a folder like a running engine does, until destroyed.
class HeldLock
{
public:
  explicit HeldLock(const QString& folder)
  {
    const QByteArray path = QFile::encodeName(vexutil::ex::FileLock::lockfilePath(folder));
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~HeldLock()
  {
    if (fd_ >= 0)
      ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};

} // namespace

class TstVexUtil : public QObject
{
  Q_OBJECT
private slots:
  void init() { VEX_SEAMS_INIT(); }
  void cleanup() { VEX_SEAMS_CHECK(); }

  void tempFolderInitialisation()
  {
    const QString chosen = Folders::tempFolder() + "/chosen-temp";
    vexutil::initializeVexTempDir(chosen);
    QCOMPARE(vexutil::vexTempDir(), chosen);
    QVERIFY(QFileInfo(chosen).isDir()); // created on demand
    QCOMPARE(vexutil::vexCacheDir(), Folders::cacheFolder());
    QVERIFY(QFileInfo(vexutil::vexCacheDir()).isDir());

    // The option without a value is recorded and falls back to the default
    // folder (here the one the environment names).
    const QString fromEnvironment = Folders::tempFolder() + "/from-env";
    qputenv("VEX_STANDIN_TEMP_DIR", fromEnvironment.toLocal8Bit());
    vexutil::initializeVexTempDir(QString());
    const QString fallback = vexutil::vexTempDir();
    qunsetenv("VEX_STANDIN_TEMP_DIR");
    QCOMPARE(fallback, fromEnvironment);
    const auto records = Calls::entries("vexutil", "initializeVexTempDir");
    QCOMPARE(records.size(), 2);
    QCOMPARE(records[0].arguments, QVariantList({chosen}));
    QCOMPARE(records[1].arguments.value(0).toString(), QString());
  }

  void tempFileNames_data()
  {
    QTest::addColumn<QString>("nameTemplate");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("translation") << "dov-xlate-XXXXXX"
                                 << ""
                                 << "^dov-xlate-[A-Za-z0-9]{6}$";
    QTest::newRow("log") << "run-XXXXXX"
                         << ".log"
                         << "^run-[A-Za-z0-9]{6}\\.log$";
    QTest::newRow("parameters") << "dov-param_XXXXXX"
                                << ".txt"
                                << "^dov-param_[A-Za-z0-9]{6}\\.txt$";
    QTest::newRow("suffix with X run") << "a-XXXXXX"
                                       << ".XXXXXX"
                                       << "^a-[A-Za-z0-9]{6}\\.XXXXXX$";
  }

  void tempFileNames()
  {
    QFETCH(QString, nameTemplate);
    QFETCH(QString, suffix);
    QFETCH(QString, pattern);
    QSet<QString> seen;
    for (int i = 0; i < 5; ++i) {
      const QString path = vexutil::tempFileName(QString(), nameTemplate, suffix);
      QVERIFY(!path.isEmpty());
      QCOMPARE(QFileInfo(path).path(), vexutil::vexTempDir());
      QVERIFY2(QRegularExpression(pattern).match(QFileInfo(path).fileName()).hasMatch(), qPrintable(path));
      QVERIFY(QFileInfo(path).isFile());
      QCOMPARE(QFileInfo(path).size(), 0);
      seen.insert(path);
    }
    QCOMPARE(seen.size(), 5);
  }

  void tempFileNameFailures()
  {
    const QString folder = Folders::tempFolder() + "/own";
    QDir().mkpath(folder);
    QCOMPARE(QFileInfo(vexutil::tempFileName(folder, "dov-mailto-XXXXXX", "")).path(), folder);
    // A missing folder and the failure switch both answer "".
    QCOMPARE(vexutil::tempFileName(folder + "/missing", "x-XXXXXX", ""), QString());
    Failures::set("tempFileName");
    QCOMPARE(vexutil::tempFileName(folder, "dov-inspectors-XXXXXX", ".txt"), QString());
    QVERIFY(vexutil::tempDirName(folder).isEmpty());
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    Failures::set("tempFileName", false);
    const QByteArray dir = vexutil::tempDirName(folder);
    QVERIFY(QFileInfo(QString::fromLocal8Bit(dir)).isDir());
    QVERIFY(QFileInfo(QString::fromLocal8Bit(dir)).fileName().startsWith("dov_publish_"));
  }

  void mappingFileQuoting_data()
  {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "C:/data/roads.shp"
                           << "C:/data/roads.shp";
    QTest::newRow("empty") << ""
                           << "\"\"";
    QTest::newRow("blank") << "my file.vxw"
                           << "\"my file.vxw\"";
    QTest::newRow("tab") << "a\tb"
                         << "\"a\tb\"";
    QTest::newRow("comma") << "a,b"
                           << "\"a,b\"";
    QTest::newRow("hash") << "#x"
                          << "\"#x\"";
    QTest::newRow("quote and backslash") << "say \"hi\" \\o/"
                                         << "\"say \\\"hi\\\" \\\\o/\"";
  }

  void mappingFileQuoting()
  {
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(vexutil::rawQuotifyForMappingFile(argument, QString()), quoted);
    QCOMPARE(vexutil::rawUnquotifyFromMappingFile(quoted), argument);
  }

  void lockedFoldersAreSpared()
  {
    const QString base = Folders::tempFolder() + "/runs";
    const QString live = base + "/live";
    const QString stale = base + "/stale";
    const QString bare = base + "/bare";
    for (const QString& f : {live, stale, bare})
      QVERIFY(QDir().mkpath(f + "/inner"));
    QFile(vexutil::ex::FileLock::lockfilePath(stale)).open(QIODevice::WriteOnly);
    QCOMPARE(vexutil::ex::FileLock::lockfilePath(live), live + ".lock");

    HeldLock holder(live);
    QVERIFY(holder.ok());
    QVERIFY(vexutil::ex::FileLock(live).isHeld());
    QVERIFY(!vexutil::ex::FileLock(stale).isHeld());
    QVERIFY(!vexutil::ex::FileLock(live).removeFile());

    vexutil::ex::purgeLockedSubdirectories(base);
    QVERIFY(QFileInfo(live).isDir());
    QVERIFY(QFileInfo::exists(live + ".lock"));
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo::exists(stale + ".lock"));
    QVERIFY(!QFileInfo::exists(bare));
  }

  void temporaryStore()
  {
    QString base;
    QString keptFolder;
    {
      vexutil::ex::TemporaryFileStore store("dovrun", true, true);
      base = store.baseFolder();
      QVERIFY(QFileInfo(base).isDir());
      QCOMPARE(QFileInfo(base).path(), vexutil::vexTempDir());
      QVERIFY(
          QRegularExpression(QString("^dovrun_%1_[A-Za-z0-9]{6}$").arg(QCoreApplication::applicationPid()))
              .match(QFileInfo(base).fileName())
              .hasMatch());
      const QString sub = store.makeTempDir();
      QVERIFY(QFileInfo(sub).fileName().startsWith("vextmp_"));
      const VEXFile file = store.makeTempFile("dov-xlate-XXXXXX", ".vxw");
      QVERIFY(file.exists());
      QCOMPARE(file.folderPath(1), base);

      // A folder in use by a live process survives the store.
      keptFolder = store.makeTempDir("engine_");
      HeldLock holder(keptFolder);
      QVERIFY(holder.ok());
      store.removeTempObjects();
      QVERIFY(!QFileInfo::exists(sub));
      QVERIFY(!file.exists());
      QVERIFY(QFileInfo(keptFolder).isDir());
    }
    // The holder let go before the store went: nothing is left.
    QVERIFY(!QFileInfo::exists(base));

    // A store destroyed while a folder in it is in use leaves that folder.
    std::unique_ptr<HeldLock> holder;
    {
      vexutil::ex::TemporaryFileStore store(Folders::tempFolder());
      QVERIFY(QFileInfo(store.baseFolder()).fileName().startsWith("store_"));
      keptFolder = store.makeTempDir("engine_");
      holder = std::make_unique<HeldLock>(keptFolder);
      QVERIFY(holder->ok());
    }
    QVERIFY(QFileInfo(keptFolder).isDir());
  }
};

QTEST_GUILESS_MAIN(TstVexUtil)
#include "tst_vexutil.moc"
