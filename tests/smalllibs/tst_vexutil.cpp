// Temporary folders and names, mapping-file quoting, lock files,
// temporary stores and the feature-count channel.

#include "seams/calls.h"
#include "seams/failures.h"
#include "seams/seamstest.h"
#include "vexutil/filelock.h"
#include "vexutil/interprocessreceiver.h"
#include "vexutil/interprocesssender.h"
#include "vexutil/temporaryfilestore.h"
#include "vexutil/vexutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QtEndian>
#include <QtTest>

#include <atomic>
#include <memory>

#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using platform::seams::Calls;
using platform::seams::Failures;
using platform::seams::Folders;

namespace {

// Holds the lock of a folder like a running engine does, until destroyed.
class HeldLock
{
public:
  // Failure to open or lock is not reported here, only through ok(), so a test checks ok() before
  // it relies on the folder being held.
  explicit HeldLock(const QString& folder)
  {
    const QByteArray path = QFile::encodeName(vexutil::ex::FileLock::lockfilePath(folder));
    fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // flock() locks belong to the open file description, not to the process, so a lock taken here
    // conflicts with one tried through another open() in this same test. That lets one process
    // play both the engine and the cleaner. Without LOCK_NB the call waits while someone else
    // holds the lock.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
      ::close(fd_);
      // Back to -1 so that ok() answers false and the destructor does not close the same
      // descriptor again.
      fd_ = -1;
    }
  }
  // Closing the descriptor is what releases the lock. The lock file itself stays on disk, as it
  // does when an engine ends.
  ~HeldLock()
  {
    if (fd_ >= 0)
      ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }

private:
  int fd_ = -1;
};

// Keeps what a receiver hands its callback, and on which thread.
class Payloads
{
public:
  // The callback keeps a plain pointer to this object, so a Payloads must outlive the receiver it
  // is given to. The tests declare it before the receiver, which makes it the later one to be
  // destroyed.
  vexutil::InterprocessReceiver::Callback callback()
  {
    return [this](const unsigned char* data, unsigned long size) {
      QMutexLocker lock(&mutex_);
      // This constructor copies the bytes, so the list does not depend on the buffer behind data
      // once the callback has returned.
      list_ << QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
      threads_.insert(QThread::currentThread());
    };
  }
  // Returns a copy taken under the lock, so the test thread can compare or walk it while the
  // receiver's thread goes on appending.
  QList<QByteArray> list() const
  {
    QMutexLocker lock(&mutex_);
    return list_;
  }
  int count() const { return int(list().size()); }
  QSet<QThread*> threads() const
  {
    QMutexLocker lock(&mutex_);
    return threads_;
  }

private:
  // Guards both the list and the thread set, since the callback writes them on one thread and the
  // test reads them on another. It is mutable so that the const readers can lock it.
  mutable QMutex mutex_;
  QList<QByteArray> list_;
  // The pointers serve only to tell threads apart and are not dereferenced.
  QSet<QThread*> threads_;
};

// Builds the four-byte, big-endian length that precedes a payload: a length of 5 gives the bytes
// 00 00 00 05. Used with sendRaw() it lets a test announce a length that differs from what it then
// sends.
QByteArray frameHeader(quint32 length)
{
  QByteArray header(4, Qt::Uninitialized);
  qToBigEndian(length, header.data());
  return header;
}

} // namespace

class TstVexUtil : public QObject
{
  Q_OBJECT
private slots:
  // Qt Test runs init() and cleanup() around every test function, and around each row of the
  // data-driven ones.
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
    // The folder has been read by now, so the variable can go. It is unset before the comparison
    // because a failing QCOMPARE returns at once and would leave it set for the tests that follow.
    qunsetenv("VEX_STANDIN_TEMP_DIR");
    QCOMPARE(fallback, fromEnvironment);
    const auto records = Calls::entries("vexutil", "initializeVexTempDir");
    // Both calls above must be recorded, including the one without a value, in the order they were
    // made.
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
    // Only the six X of the template may be filled in. A search for the last run of X in the
    // joined name "a-XXXXXX.XXXXXX" would replace the suffix instead.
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
      // The files of earlier rounds stay on disk, so five calls with the same template must give
      // five different names.
      const QString path = vexutil::tempFileName(QString(), nameTemplate, suffix);
      QVERIFY(!path.isEmpty());
      QCOMPARE(QFileInfo(path).path(), vexutil::vexTempDir());
      QVERIFY2(QRegularExpression(pattern).match(QFileInfo(path).fileName()).hasMatch(), qPrintable(path));
      // The call creates the file, empty, and does not merely propose a name; its existence is
      // what reserves the name.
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
    // This file stays in the folder and is the one counted further down.
    QCOMPARE(QFileInfo(vexutil::tempFileName(folder, "dov-mailto-XXXXXX", "")).path(), folder);
    // A missing folder and the failure switch both answer "".
    QCOMPARE(vexutil::tempFileName(folder + "/missing", "x-XXXXXX", ""), QString());
    Failures::set("tempFileName");
    QCOMPARE(vexutil::tempFileName(folder, "dov-inspectors-XXXXXX", ".txt"), QString());
    // The same failure switch covers tempDirName(), which answers with an empty byte array.
    QVERIFY(vexutil::tempDirName(folder).isEmpty());
    // Still just the file made before the switch was set: a refused call leaves no file behind.
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    Failures::set("tempFileName", false);
    const QByteArray dir = vexutil::tempDirName(folder);
    // tempDirName() returns the path in the local 8-bit encoding, so it is converted back before
    // Qt's file classes see it.
    QVERIFY(QFileInfo(QString::fromLocal8Bit(dir)).isDir());
    QVERIFY(QFileInfo(QString::fromLocal8Bit(dir)).fileName().startsWith("dov_publish_"));
  }

  void mappingFileQuoting_data()
  {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("quoted");
    QTest::newRow("plain") << "C:/data/roads.shp"
                           << "C:/data/roads.shp";
    // An empty argument needs the pair of quotes, or there would be no token at all to read back.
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
    // Quotes and backslashes each get a backslash in front, inside the outer quotes.
    QTest::newRow("quote and backslash") << "say \"hi\" \\o/"
                                         << "\"say \\\"hi\\\" \\\\o/\"";
    // A line end would end the argument's line: it is written as an escape.
    QTest::newRow("line feed") << "a\nDEBUG_PORT\n4242"
                               << "\"a\\nDEBUG_PORT\\n4242\"";
    QTest::newRow("carriage return") << "a\rb"
                                     << "\"a\\rb\"";
    QTest::newRow("line ends only") << "\r\n"
                                    << "\"\\r\\n\"";
    // The backslash has to be doubled here: written singly, the \n of C:\new would be read back as
    // a line feed.
    QTest::newRow("backslash before n") << "C:\\new"
                                        << "\"C:\\\\new\"";
    QTest::newRow("trailing backslash") << "dir\\"
                                        << "\"dir\\\\\"";
    QTest::newRow("leading dash") << "-XML_PARAMETER"
                                  << "-XML_PARAMETER";
    // Two quote characters become six, outer quotes included, which keeps them distinct from the
    // "" that stands for an empty argument.
    QTest::newRow("quotes only") << "\"\""
                                 << "\"\\\"\\\"\"";
    QTest::newRow("unicode") << "Zürich–Öst"
                             << "Zürich–Öst";
  }

  void mappingFileQuoting()
  {
    QFETCH(QString, argument);
    QFETCH(QString, quoted);
    QCOMPARE(vexutil::rawQuotifyForMappingFile(argument, QString()), quoted);
    // Each row is checked in both directions, so a change to the quoting needs the matching change
    // to the unquoting.
    QCOMPARE(vexutil::rawUnquotifyFromMappingFile(quoted), argument);
    QVERIFY(!quoted.contains(QLatin1Char('\n')) && !quoted.contains(QLatin1Char('\r')));
    // The extra characters are quoted too.
    if (quoted == argument && !argument.isEmpty()) {
      // Applies to the rows that need no quotes by themselves. Naming the argument's own first
      // character as an extra one, such as C for C:/data/roads.shp, must force the quotes; nothing
      // inside needs escaping, so the result is just the wrapped argument.
      const QString withExtra = vexutil::rawQuotifyForMappingFile(argument, argument.left(1));
      QCOMPARE(withExtra, "\"" + argument + "\"");
      QCOMPARE(vexutil::rawUnquotifyFromMappingFile(withExtra), argument);
    }
  }

  // Tokens that are not one whole quoted token come back as they are.
  void mappingFileUnquotingOfOtherTokens_data()
  {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("read");
    QTest::newRow("no closing quote") << "\"abc"
                                      << "\"abc";
    // The last quote follows a single backslash and so counts as content, which leaves the token
    // without a closing quote.
    QTest::newRow("escaped closing quote") << "\"abc\\\""
                                           << "\"abc\\\"";
    QTest::newRow("quote inside") << "\"a\"b\""
                                  << "\"a\"b\"";
    // One character cannot be both the opening and the closing quote.
    QTest::newRow("lone quote") << "\""
                                << "\"";
    // This token is whole, so its outer quotes go, but \d is no known escape and its backslash is
    // kept.
    QTest::newRow("unknown escape kept") << "\"C:\\data\""
                                         << "C:\\data";
    QTest::newRow("plain") << "abc"
                           << "abc";
  }
  void mappingFileUnquotingOfOtherTokens()
  {
    QFETCH(QString, token);
    QFETCH(QString, read);
    QCOMPARE(vexutil::rawUnquotifyFromMappingFile(token), read);
  }

  void lockedFoldersAreSpared()
  {
    const QString base = Folders::tempFolder() + "/runs";
    const QString live = base + "/live";
    const QString stale = base + "/stale";
    const QString bare = base + "/bare";
    for (const QString& f : {live, stale, bare})
      QVERIFY(QDir().mkpath(f + "/inner"));
    // Gives the stale folder a lock file that nobody has locked, while the bare folder has none.
    // Both count as unused.
    QFile(vexutil::ex::FileLock::lockfilePath(stale)).open(QIODevice::WriteOnly);
    QCOMPARE(vexutil::ex::FileLock::lockfilePath(live), live + ".lock");
    // A link among the folders: it goes, its target is never entered.
    const QString elsewhere = Folders::tempFolder() + "/elsewhere";
    QVERIFY(QDir().mkpath(elsewhere + "/inner"));
    QVERIFY(QFile::link(elsewhere, base + "/linked"));

    HeldLock holder(live);
    QVERIFY(holder.ok());
    // These checks come before the purge because it removes the stale folder's lock file. They
    // also show that removeFile() refuses while the lock is held.
    QVERIFY(vexutil::ex::FileLock(live).isHeld());
    QVERIFY(!vexutil::ex::FileLock(stale).isHeld());
    QVERIFY(!vexutil::ex::FileLock(live).removeFile());

    vexutil::ex::purgeLockedSubdirectories(base);
    QVERIFY(QFileInfo(live).isDir());
    // The lock file of a held folder must survive with it, or a later purge would no longer see
    // that the folder is in use.
    QVERIFY(QFileInfo::exists(live + ".lock"));
    QVERIFY(!QFileInfo::exists(stale));
    QVERIFY(!QFileInfo::exists(stale + ".lock"));
    QVERIFY(!QFileInfo::exists(bare));
    QVERIFY(!QFileInfo(base + "/linked").isSymLink());
    QVERIFY(QFileInfo(elsewhere + "/inner").isDir());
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
      // Declared after the store, so it is destroyed first at the end of the block and the lock is
      // already released when the store's destructor runs. Swapping the two would keep the folder.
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
      // Owned outside the block, so here the lock outlasts the store, the opposite of the case
      // above.
      holder = std::make_unique<HeldLock>(keptFolder);
      QVERIFY(holder->ok());
    }
    QVERIFY(QFileInfo(keptFolder).isDir());
  }

  // The library-wide purge empties every open store of the process but
  // keeps what a live process holds; a store already gone is not visited.
  void removeTempObjectsSweepsOpenStores()
  {
    vexutil::ex::TemporaryFileStore runs("dovrun", true, true);
    vexutil::ex::TemporaryFileStore layout(Folders::tempFolder());
    const QString oldRun = runs.makeTempDir();
    const QString liveRun = runs.makeTempDir();
    HeldLock holder(liveRun);
    QVERIFY(holder.ok());
    const VEXFile graph = layout.makeTempFile("dov-layout-XXXXXX", ".dot");
    QVERIFY(graph.exists());
    QString goneBase;
    {
      // With these arguments the store leaves its folder behind when it is destroyed, so there is
      // still something on disk that the sweep could wrongly touch.
      vexutil::ex::TemporaryFileStore gone("gone", false, true);
      goneBase = gone.baseFolder();
      QVERIFY(!gone.makeTempDir().isEmpty());
    }
    vexutil::ex::removeTempObjects();
    QVERIFY(!QFileInfo::exists(oldRun));
    QVERIFY(QFileInfo(liveRun).isDir());
    QVERIFY(!graph.exists());
    // The sweep removes what is in an open store but not its base folder, which the store still
    // uses.
    QVERIFY(QFileInfo(runs.baseFolder()).isDir());
    // The one entry is the folder made in the destroyed store, untouched by the sweep.
    QCOMPARE(QDir(goneBase).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 1);
  }

  // Every frame of every connection calls back once, on the receiver's own
  // thread, with exactly its payload; the server is reachable by this user only.
  void receiverDeliversEveryFrame()
  {
    Payloads got;
    vexutil::InterprocessReceiver receiver(got.callback());
    QVERIFY(receiver.isListening());
    const QString name = receiver.fullServerName().toQString();
    QVERIFY(QFileInfo(name).fileName().startsWith(QLatin1String("vexcount-")));
    // No permission bit for group or others may be set on the socket file.
    QCOMPARE(QFileInfo(name).permissions() &
                 (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());
    vexutil::InterprocessReceiver other(got.callback());
    QVERIFY(other.fullServerName().toQString() != name);

    // An empty payload, a single byte, one of 300003 bytes that will hardly arrive in one read,
    // and one that itself looks like a complete frame and must not be taken apart.
    const QList<QByteArray> payloads = {QByteArray(), QByteArray("x"), QByteArray(300000, 'a') + "end",
                                        frameHeader(5) + "abcde"};
    vexutil::InterprocessSender first(name);
    vexutil::InterprocessSender second(name);
    for (const QByteArray& p : payloads) {
      QVERIFY(first.send(p));
      QVERIFY(second.send(p));
    }
    QTRY_COMPARE(got.count(), 2 * int(payloads.size()));
    QList<QByteArray> expected = payloads + payloads;
    QList<QByteArray> received = got.list();
    // Frames of two connections may interleave in any order, so both lists are sorted and only the
    // contents and their number are compared.
    std::sort(expected.begin(), expected.end());
    std::sort(received.begin(), received.end());
    QCOMPARE(received, expected);
    QCOMPARE(got.threads().size(), 1);
    QVERIFY(!got.threads().contains(QThread::currentThread()));
  }

  // A frame announcing more than 16 MiB closes its connection before any
  // of it is read; other connections go on.
  void receiverFrameLimit_data()
  {
    QTest::addColumn<quint32>("length");
    QTest::addColumn<bool>("accepted");
    // The limit is inclusive: a payload of exactly this size is delivered, one byte more is
    // refused.
    QTest::newRow("at the limit") << vexutil::InterprocessReceiver::kMaxPayloadBytes << true;
    QTest::newRow("one byte over") << vexutil::InterprocessReceiver::kMaxPayloadBytes + 1 << false;
    // The largest length the header can hold. Read as a signed 32-bit number it would be -1 and
    // slip below the limit.
    QTest::newRow("4 GiB announced") << quint32(0xFFFFFFFFu) << false;
  }
  void receiverFrameLimit()
  {
    QFETCH(quint32, length);
    QFETCH(bool, accepted);
    Payloads got;
    vexutil::InterprocessReceiver receiver(got.callback());
    const QString name = receiver.fullServerName().toQString();
    // Has to be set up before the header is sent, since the warning may come at once. Qt Test also
    // fails the test if the announced message never appears.
    if (!accepted)
      QTest::ignoreMessage(QtWarningMsg,
                           QRegularExpression(QStringLiteral("frame of %1 bytes refused").arg(length)));
    vexutil::InterprocessSender hostile(name);
    QVERIFY(hostile.sendRaw(frameHeader(length)));
    if (accepted)
      QVERIFY(hostile.sendRaw(QByteArray(qsizetype(length), 'p')));
    else
      QTRY_VERIFY(!hostile.send("late")); // the connection is gone
    vexutil::InterprocessSender polite(name);
    QVERIFY(polite.send("after"));
    // An accepted frame counts along with "after"; for a refused one only "after" arrives.
    QTRY_COMPARE(got.count(), accepted ? 2 : 1);
    QVERIFY(got.list().contains("after"));
    if (accepted)
      QVERIFY(got.list().contains(QByteArray(qsizetype(length), 'p')));
  }

  // Connections beyond the limit are closed as they come (logged); once
  // one of the served goes, a new one is served.
  void receiverCapsConnections()
  {
    Payloads got;
    QStringList errors;
    // The error callback may run on another thread than the test, so the list of errors needs a
    // lock of its own.
    QMutex errorMutex;
    vexutil::InterprocessReceiver receiver(got.callback(), [&](const QString& error) {
      QMutexLocker lock(&errorMutex);
      errors << error;
    });
    receiver.setLimits(3, vexutil::InterprocessReceiver::kMaxBufferedBytes);
    const QString name = receiver.fullServerName().toQString();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("connection\\(s\\) refused")));
    std::vector<std::unique_ptr<vexutil::InterprocessSender>> held;
    for (int i = 0; i < 3; ++i) {
      held.push_back(std::make_unique<vexutil::InterprocessSender>(name, 500));
      QVERIFY(held.back()->send("held"));
    }
    // Waiting for all three payloads proves that the three connections are being served before the
    // excess one arrives.
    QTRY_COMPARE(got.count(), 3);
    QLocalSocket excess;
    excess.connectToServer(name);
    // The connection itself succeeds at first; the refusal shows only when the server closes it
    // afterwards.
    QVERIFY(excess.waitForConnected(500));
    QTRY_COMPARE(excess.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(got.count(), 3);
    {
      QMutexLocker lock(&errorMutex);
      QCOMPARE(errors.size(), 1);
      QVERIFY2(errors.first().contains(QLatin1String("at most 3")), qPrintable(errors.first()));
    }
    held.front().reset();
    // Each attempt makes a new sender, because the receiver may need a moment to notice that a
    // place is free and a refused connection cannot be used again.
    QTRY_VERIFY(vexutil::InterprocessSender(name, 500).send("after"));
    QTRY_VERIFY(got.list().contains("after"));
  }

  // Unfinished frames of all connections together stay under the bound:
  // the connection that would pass it is closed, the others finish their
  // frames, and what a delivered frame held is free again.
  void receiverCapsBufferedBytes()
  {
    Payloads got;
    vexutil::InterprocessReceiver receiver(got.callback());
    constexpr int kChunk = 300 * 1024;
    // The bound is 3.25 chunks, 998400 bytes. Two half-sent frames hold 614400; the third's 460800
    // would make 1075200 and pass it. With the third gone, the first can grow by 307200 to a total
    // of 921600 and still fit.
    receiver.setLimits(8, 3 * kChunk + kChunk / 4);
    const QString name = receiver.fullServerName().toQString();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unfinished frame would take")));
    vexutil::InterprocessSender first(name), second(name), third(name);
    QVERIFY(first.sendRaw(frameHeader(2 * kChunk) + QByteArray(kChunk, 'a')));
    QVERIFY(second.sendRaw(frameHeader(2 * kChunk) + QByteArray(kChunk, 'b')));
    // Gives the receiver time to buffer both halves. If the third's bytes were read earlier,
    // another connection could be the one to pass the bound.
    QTest::qWait(100);
    // The result is not checked, as the connection may be closed while this is still being
    // written.
    third.sendRaw(frameHeader(2 * kChunk) + QByteArray(kChunk + kChunk / 2, 'c'));
    QTRY_VERIFY(!third.sendRaw(QByteArray(kChunk, 'c')));
    QVERIFY(first.sendRaw(QByteArray(kChunk, 'a')));
    QTRY_COMPARE(got.count(), 1);
    QVERIFY(second.sendRaw(QByteArray(kChunk, 'b')));
    QTRY_COMPARE(got.count(), 2);
    // The order is fixed here because the second frame is completed only after the first was
    // delivered.
    QCOMPARE(got.list(), (QList<QByteArray>{QByteArray(2 * kChunk, 'a'), QByteArray(2 * kChunk, 'b')}));
    vexutil::InterprocessSender next(name);
    // These 614400 bytes fit only if the delivered frames no longer count towards the bound.
    QVERIFY(next.send(QByteArray(2 * kChunk, 'd')));
    QTRY_COMPARE(got.count(), 3);
  }

  // Bytes that are no count payload are handed over as they are; a frame
  // cut short by its sender is never delivered.
  void receiverDamagedInput()
  {
    Payloads got;
    vexutil::InterprocessReceiver receiver(got.callback());
    const QString name = receiver.fullServerName().toQString();
    const QByteArray damaged = QByteArray::fromHex("00000003ffffffff0000");
    {
      vexutil::InterprocessSender sender(name);
      QVERIFY(sender.send(damaged));
      // Announces 100 bytes but sends 15, then the sender goes out of scope and the connection
      // ends.
      QVERIFY(sender.sendRaw(frameHeader(100) + "only part of it"));
    }
    vexutil::InterprocessSender next(name);
    QVERIFY(next.send("after"));
    QTRY_COMPARE(got.count(), 2);
    // The count can reach 2 before a wrongly delivered fragment turns up, so the list is compared
    // after a pause.
    QTest::qWait(100);
    QCOMPARE(got.list(), (QList<QByteArray>{damaged, "after"}));
  }

  // The destructor stops and joins: no callback runs once it has returned,
  // even while a sender keeps sending.
  void receiverStopsBeforeItIsGone()
  {
    std::atomic<int> calls{0};
    auto receiver =
        std::make_unique<vexutil::InterprocessReceiver>([&calls](const unsigned char*, unsigned long) {
          // The delay makes it likely that a callback is running when the receiver is destroyed.
          QThread::msleep(5);
          ++calls;
        });
    const QString name = receiver->fullServerName().toQString();
    std::atomic<bool> stop{false};
    std::unique_ptr<QThread> sending(QThread::create([&] {
      vexutil::InterprocessSender sender(name, 500);
      while (!stop && sender.send("count")) {
      }
    }));
    sending->start();
    QTRY_VERIFY(calls >= 5);
    receiver.reset();
    const int atEnd = calls;
    // Long enough for some forty more callbacks of 5 ms, had the receiver's thread still been
    // running.
    QTest::qWait(200);
    QCOMPARE(int(calls), atEnd);
    stop = true;
    // The thread uses name and stop by reference, so it has to end before they go out of scope.
    QVERIFY(sending->wait(5000));
    QVERIFY(!vexutil::InterprocessSender(name, 500).send("late"));
  }

  // After close() the receiver listens again under a new name.
  void receiverListensAgain()
  {
    Payloads got;
    vexutil::InterprocessReceiver receiver(got.callback());
    // Kept before close(), after which the receiver's name is empty.
    const QString before = receiver.fullServerName().toQString();
    receiver.close();
    QVERIFY(!receiver.isListening());
    QVERIFY(receiver.fullServerName().isEmpty());
    QVERIFY(!vexutil::InterprocessSender(before, 500).send("lost"));
    QVERIFY(receiver.listen(0));
    QVERIFY(receiver.isListening());
    const QString after = receiver.fullServerName().toQString();
    QVERIFY(after != before);
    QVERIFY(vexutil::InterprocessSender(after).send("found"));
    QTRY_COMPARE(got.list(), QList<QByteArray>{"found"});
  }

  // A count socket whose server's process is gone (killed, crashed) is
  // removed when the next receiver starts; a live process's socket stays.
  void deadServersSocketsGo()
  {
    const auto bindSocket = [](const QString& path) {
      // A raw socket is used because closing it leaves the file behind, whereas a QLocalServer
      // removes its own file when it closes.
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address = {};
      address.sun_family = AF_UNIX;
      const QByteArray native = QFile::encodeName(path);
      // The address was zeroed, so the copied path stays terminated as long as it is shorter than
      // sun_path.
      std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
      const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
      ::close(fd); // the file stays, as after a kill
      return bound;
    };
    // The first number in the name is a process id, as the live name below shows. 4194321 lies
    // above 4194304, the highest pid limit on Linux, so no process there can have it.
    const QString dead = QDir::tempPath() + "/vexcount-4194321-1-deadbeef";
    // The parent process is certain to be a different process from the test, so its socket cannot
    // be mistaken for one of the test's own.
    const QString live = QDir::tempPath() + QStringLiteral("/vexcount-%1-99-cafe").arg(::getppid());
    // bind() fails if the file already exists, so leftovers of an interrupted run are removed
    // first.
    QFile::remove(dead);
    QFile::remove(live);
    QVERIFY(bindSocket(dead));
    QVERIFY(bindSocket(live));
    Payloads got;
    vexutil::InterprocessReceiver receiver(got.callback());
    QVERIFY(receiver.isListening());
    QVERIFY(!QFileInfo::exists(dead));
    QVERIFY(QFileInfo::exists(live));
    // The receiver rightly leaves this file alone, so the test has to remove it.
    QFile::remove(live);
  }
};

// Supplies a QCoreApplication, which needs no display but gives the local sockets and the QTRY
// macros their event loop.
QTEST_GUILESS_MAIN(TstVexUtil)
#include "tst_vexutil.moc"
