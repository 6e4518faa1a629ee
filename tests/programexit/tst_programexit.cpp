// The program as a user starts it (no test-suite switches, a fresh home, so
// the welcome box shows its page on the browser engine when it can run),
// quitting as soon as it is idle. Whatever it started must be gone by the
// time it is, collected by the program itself: a helper left behind keeps a
// script waiting on the program, or a second start, busy after the window
// has gone.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/types.h>
#include <unistd.h>

namespace {

// A process as /proc shows it; start time tells a reused pid apart.
struct ProcessEntry
{
  qint64 parent = 0;
  QByteArray state;
  QByteArray startTime;
  QByteArray name;
};

bool readProcess(qint64 pid, ProcessEntry* entry)
{
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly))
    return false;
  const QByteArray line = stat.readAll();
  // The name is in parentheses and may hold spaces: the fields follow the last one.
  const int open = line.indexOf('(');
  const int close = line.lastIndexOf(')');
  if (open < 0 || close < open)
    return false;
  const QList<QByteArray> fields = line.mid(close + 2).split(' ');
  if (fields.size() < 20)
    return false;
  entry->name = line.mid(open + 1, close - open - 1);
  entry->state = fields.at(0);
  entry->parent = fields.at(1).toLongLong();
  entry->startTime = fields.at(19);
  return true;
}

// Every process below root, as far as /proc shows the tree now.
void collectDescendants(qint64 root, QHash<qint64, ProcessEntry>* seen)
{
  QHash<qint64, ProcessEntry> all;
  const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& name : names) {
    bool ok = false;
    const qint64 pid = name.toLongLong(&ok);
    ProcessEntry entry;
    if (ok && readProcess(pid, &entry))
      all.insert(pid, entry);
  }
  QList<qint64> parents{root};
  while (!parents.isEmpty()) {
    const qint64 parent = parents.takeFirst();
    for (auto it = all.cbegin(); it != all.cend(); ++it)
      if (it->parent == parent && !seen->contains(it.key())) {
        seen->insert(it.key(), it.value());
        parents.append(it.key());
      }
  }
}

// The same process (not a reused pid) still there, running or ended but not
// collected: a helper the program did not collect before it ended is left to
// the system's first process, which may take seconds.
bool stillThere(qint64 pid, const ProcessEntry& recorded, QByteArray* state)
{
  ProcessEntry now;
  if (!readProcess(pid, &now) || now.startTime != recorded.startTime)
    return false;
  *state = now.state;
  return true;
}

bool enginePluginBuilt()
{
  return QFileInfo::exists(QFileInfo(QStringLiteral(VEXDOVEL_PATH)).absolutePath() +
                           QStringLiteral("/plugins/libqvexwebengine.so"));
}

} // namespace

class TestProgramExit : public QObject
{
  Q_OBJECT
private slots:
  void endsWithEverythingItStarted_data()
  {
    QTest::addColumn<bool>("withWorkspace");
    QTest::newRow("welcome box, no workspace") << false;
    QTest::newRow("welcome box over the sample") << true;
  }

  void endsWithEverythingItStarted()
  {
    QFETCH(bool, withWorkspace);
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QStringList arguments{QStringLiteral("-IMMEDIATE-SHUTDOWN")};
    if (withWorkspace) {
      const QString copy = home.filePath(QStringLiteral("sample.vxw"));
      QVERIFY(
          QFile::copy(qEnvironmentVariable("VEX_SOURCE_DIR") + QStringLiteral("/examples/sample.vxw"), copy));
      QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner);
      arguments << copy;
    }

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // As the user runs it: the switches only the test suite sets go.
    for (const QString& name : environment.keys())
      if (name.startsWith(QLatin1String("VEX_STANDIN_")))
        environment.remove(name);
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    environment.remove(QStringLiteral("XDG_CACHE_HOME"));
#if defined(__SANITIZE_ADDRESS__)
    // The browser engine's own library, built without the sanitizer, frees a
    // page's parts with a delete of another size at shut-down: not ours to
    // mend, and this test is about what is left, not about that library.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), environment.value(QStringLiteral("ASAN_OPTIONS")) +
                                                           QStringLiteral(":new_delete_type_mismatch=0"));
#endif

    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(QStringLiteral(VEXDOVEL_PATH), arguments);
    QVERIFY2(program.waitForStarted(30000), qPrintable(program.errorString()));
    const qint64 pid = program.processId();

    // Helpers come and go while it starts: look often until it ends. Only a
    // hang reaches the bound.
    QHash<qint64, ProcessEntry> helpers;
    QElapsedTimer clock;
    clock.start();
    while (program.state() != QProcess::NotRunning && clock.elapsed() < 120000) {
      collectDescendants(pid, &helpers);
      program.waitForFinished(2);
    }
    const QByteArray output = program.readAll();
    QVERIFY2(program.state() == QProcess::NotRunning, "the program did not end after quitting");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY2(program.exitCode() == 0, output.constData());

    if (enginePluginBuilt()) {
      bool engineSeen = false;
      for (const ProcessEntry& helper : std::as_const(helpers))
        engineSeen = engineSeen || helper.name.startsWith("QtWebEngine");
      QVERIFY2(engineSeen, "the welcome box did not start the browser engine: the case is not covered");
    }
    // Collected before the program ended, not merely ending on their own
    // after it.
    QStringList left;
    for (auto it = helpers.cbegin(); it != helpers.cend(); ++it)
      if (QByteArray state; stillThere(it.key(), it.value(), &state))
        left << QStringLiteral("%1 %2 (%3)")
                    .arg(it.key())
                    .arg(QString::fromLocal8Bit(it->name), QString::fromLatin1(state));
    QVERIFY2(left.isEmpty(),
             qPrintable(QStringLiteral("left after the program ended: ") + left.join(QStringLiteral(", "))));
  }
};

QTEST_GUILESS_MAIN(TestProgramExit)
#include "tst_programexit.moc"
