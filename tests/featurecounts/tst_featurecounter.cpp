// The feature counter: the payload grammar and the running totals it hands
// over (a recording subclass stands in for the model), payload decoding, and
// the count socket as the engine reaches it (user-only, frame limit, damaged
// payloads), through the real receiver and sender.

#include "dovfeaturecounter.h"

#include <qvexlog/qvexlogmanager.h>
#include <seams/seamstest.h>
#include <vexutil/interprocessreceiver.h>
#include <vexutil/interprocesssender.h>

#include <QDataStream>
#include <QFileInfo>
#include <QLocalSocket>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QtEndian>
#include <QtTest>

namespace {

using Payload = QHash<QByteArray, qint64>;
using Totals = DovFeatureCounter::Totals;
using Tally = QHash<QByteArray, int>;

// Records every hand-over instead of reaching a document.
class RecordingCounter : public DovFeatureCounter
{
public:
  RecordingCounter() : DovFeatureCounter(nullptr) {}

  QList<Totals> handOvers() const
  {
    QMutexLocker lock(&m_recordMutex);
    return m_handOvers;
  }
  QList<QThread*> threads() const
  {
    QMutexLocker lock(&m_recordMutex);
    return m_threads;
  }

protected:
  void handOver(const Totals& totals) override
  {
    QMutexLocker lock(&m_recordMutex);
    m_handOvers << totals;
    m_threads << QThread::currentThread();
  }

private:
  mutable QMutex m_recordMutex;
  QList<Totals> m_handOvers;
  QList<QThread*> m_threads;
};

QByteArray encode(const Payload& payload)
{
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << payload;
  return bytes;
}

QByteArray frameHeader(quint32 length)
{
  QByteArray header(4, '\0');
  qToBigEndian(length, header.data());
  return header;
}

int loggedErrors(const QString& text)
{
  int count = 0;
  for (const QVEXLogManager::LogEntry& entry : QVEXLogManager::instance()->entries())
    if (entry.level == 7 && entry.text.contains(text))
      ++count;
  return count;
}

// The error lines of the counter, as the number each reports.
QList<int> loggedErrorCounts()
{
  static const QRegularExpression line(
      QStringLiteral("^Error in feature counter: (\\d+) message\\(s\\) of one count payload"));
  QList<int> counts;
  for (const QVEXLogManager::LogEntry& entry : QVEXLogManager::instance()->entries()) {
    if (entry.level != 7 || !entry.text.contains(QLatin1String("Error in feature counter")))
      continue;
    const QRegularExpressionMatch match = line.match(entry.text);
    counts << (match.hasMatch() ? match.captured(1).toInt() : -1);
  }
  return counts;
}

Totals totals(std::initializer_list<std::tuple<int, unsigned long long, unsigned long long>> entries)
{
  Totals result;
  for (const auto& [outer, inner, total] : entries)
    result[outer][inner] = total;
  return result;
}

} // namespace

class TestFeatureCounter : public QObject
{
  Q_OBJECT
private slots:
  void init()
  {
    VEX_SEAMS_INIT();
    QVEXLogManager::instance()->clearEntries();
  }
  void cleanup() { VEX_SEAMS_CHECK(); }

  // Payloads in order (an empty name in `steps` means a reset there), the
  // hand-overs the model receives, the unexpected-input tally and the error
  // lines logged: one per payload with unreadable messages, with their count.
  void payloads_data()
  {
    QTest::addColumn<QList<Payload>>("steps");
    QTest::addColumn<QList<Totals>>("handOvers");
    QTest::addColumn<Tally>("unexpected");
    QTest::addColumn<QList<int>>("errors");
    const Payload reset{{QByteArray(), 0}};

    QTest::newRow("totals add up across payloads")
        << QList<Payload>{{{"x 3 42", 5}}, {{"x 3 42", 2}}}
        << QList<Totals>{totals({{3, 42, 5}}), totals({{3, 42, 7}})} << Tally{} << QList<int>{};
    QTest::newRow("reset starts the totals again")
        << QList<Payload>{{{"x 3 42", 5}}, reset, {{"x 3 42", 2}}}
        << QList<Totals>{totals({{3, 42, 5}}), totals({{3, 42, 2}})} << Tally{} << QList<int>{};
    QTest::newRow("only the counters a payload names")
        << QList<Payload>{{{"x 3 42", 5}, {"x 4 7", 1}}, {{"x 4 7", 1}}}
        << QList<Totals>{totals({{3, 42, 5}, {4, 7, 1}}), totals({{4, 7, 2}})} << Tally{} << QList<int>{};
    QTest::newRow("tags keep separate totals")
        << QList<Payload>{{{"a 3 42", 5}}, {{"b 3 42", 1}}, {{"a 3 42", 1}}}
        << QList<Totals>{totals({{3, 42, 5}}), totals({{3, 42, 1}}), totals({{3, 42, 6}})} << Tally{}
        << QList<int>{};
    QTest::newRow("a key that is no number counts under 0")
        << QList<Payload>{{{"x abc 42", 3}, {"x 5 -1", 2}}} << QList<Totals>{totals({{0, 42, 3}, {5, 0, 2}})}
        << Tally{} << QList<int>{};
    QTest::newRow("unexpected inputs keep the spaces of their names")
        << QList<Payload>{{{"UnexpectedInput A", 2}, {"UnexpectedInput A B", 1}, {"UnexpectedInput  A", 4}},
                          {{"UnexpectedInput A", 3}}}
        << QList<Totals>{Totals(), Totals()} << Tally{{"A", 5}, {"A B", 1}, {" A", 4}} << QList<int>{};
    QTest::newRow("messages of neither form are reported, the rest still counts")
        << QList<Payload>{{{"UnexpectedInput", 1},
                           {"x 3", 1},
                           {"x 3 42 9", 1},
                           {"single", 1},
                           {"", 1},
                           {"x 1 9", 4}}}
        << QList<Totals>{totals({{1, 9, 4}})} << Tally{} << QList<int>{5};
    Payload flood;
    for (int i = 0; i < 50000; ++i)
      flood.insert("damaged-" + QByteArray::number(i), 1);
    QTest::newRow("a payload of 50,000 damaged messages is one line")
        << QList<Payload>{flood, {{"x 1 9", 4}}, {{"single", 1}}}
        << QList<Totals>{Totals(), totals({{1, 9, 4}}), Totals()} << Tally{} << QList<int>{50000, 1};
    QTest::newRow("an empty payload is one empty update")
        << QList<Payload>{Payload()} << QList<Totals>{Totals()} << Tally{} << QList<int>{};
  }
  void payloads()
  {
    QFETCH(QList<Payload>, steps);
    QFETCH(QList<Totals>, handOvers);
    QFETCH(Tally, unexpected);
    QFETCH(QList<int>, errors);
    RecordingCounter counter;
    counter.reset();
    for (const Payload& payload : steps) {
      if (payload.size() == 1 && payload.contains(QByteArray()))
        counter.reset();
      else
        counter.parseMessage(payload);
    }
    QCOMPARE(counter.handOvers(), handOvers);
    QCOMPARE(counter.unexpectedInputs(), unexpected);
    QCOMPARE(loggedErrorCounts(), errors);
  }

  // Bytes as the receiver hands them over: whole payloads decode, anything
  // short or broken is an empty payload.
  void decoding_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Payload>("expected");
    const QByteArray whole = encode({{"x 1 7", 10}, {"UnexpectedInput roads", 2}});
    QByteArray twice;
    {
      QDataStream stream(&twice, QIODevice::WriteOnly);
      stream << quint32(2) << QByteArray("x 1 7") << qint64(1) << QByteArray("x 1 7") << qint64(9);
    }
    QTest::newRow("whole") << whole << Payload{{"x 1 7", 10}, {"UnexpectedInput roads", 2}};
    QTest::newRow("a message twice keeps the later increment") << twice << Payload{{"x 1 7", 9}};
    QTest::newRow("no bytes") << QByteArray() << Payload();
    QTest::newRow("cut in the last increment") << whole.left(whole.size() - 3) << Payload();
    QTest::newRow("cut in a message") << whole.left(10) << Payload();
    QTest::newRow("more entries announced than sent")
        << (frameHeader(0x7fffffff) + whole.mid(4)) << Payload();
    QTest::newRow("a message longer than the payload")
        << (frameHeader(1) + frameHeader(0xfffffff0) + QByteArray("abc")) << Payload();
  }
  void decoding()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(Payload, expected);
    const Payload decoded = DovFeatureCounter::decodePayload(
        reinterpret_cast<const unsigned char*>(bytes.constData()), static_cast<unsigned long>(bytes.size()));
    QCOMPARE(decoded, expected);
  }

  // The channel as the engine uses it: frames through the socket reach the
  // counter on the receiver's thread; a damaged payload is one empty update.
  void socketDeliversPayloads()
  {
    RecordingCounter counter;
    counter.reset();
    const QString name = counter.serverName();
    QVERIFY(!name.isEmpty());
    // Only this user can reach the socket.
    const QFileInfo socketFile(name);
    QVERIFY(socketFile.exists());
    QCOMPARE(socketFile.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                         QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
             QFile::Permissions());

    vexutil::InterprocessSender sender(name);
    QVERIFY(sender.send(encode({{"x 1 7", 10}, {"x 1 8", 20}})));
    const QByteArray damaged = encode({{"x 1 9", 5}});
    QVERIFY(sender.send(damaged.left(damaged.size() - 1)));
    QVERIFY(sender.send(encode({{"x 1 7", 1}})));
    QTRY_COMPARE(counter.handOvers().size(), 3);
    QCOMPARE(counter.handOvers(),
             (QList<Totals>{totals({{1, 7, 10}, {1, 8, 20}}), Totals(), totals({{1, 7, 11}})}));
    for (QThread* thread : counter.threads())
      QVERIFY(thread != QThread::currentThread());
  }

  // A frame announcing more than 16 MiB closes its connection with a logged
  // error before anything of it is read; other connections keep working and
  // the frame limit itself is accepted.
  void oversizedFrameClosesItsConnection()
  {
    RecordingCounter counter;
    counter.reset();
    const QString name = counter.serverName();

    QLocalSocket hostile;
    hostile.connectToServer(name);
    QVERIFY(hostile.waitForConnected(5000));
    hostile.write(frameHeader(vexutil::InterprocessReceiver::kMaxPayloadBytes + 1) + QByteArray(64, 'x'));
    QVERIFY(hostile.waitForBytesWritten(5000));
    QTRY_COMPARE(hostile.state(), QLocalSocket::UnconnectedState);
    QTRY_COMPARE(loggedErrors(QStringLiteral("Feature-count frame of 16777217 bytes refused")), 1);
    QVERIFY(counter.handOvers().isEmpty());

    // A frame that announces the limit but stops early holds the connection
    // open without delivering anything.
    QLocalSocket slow;
    slow.connectToServer(name);
    QVERIFY(slow.waitForConnected(5000));
    slow.write(frameHeader(vexutil::InterprocessReceiver::kMaxPayloadBytes) + QByteArray(1000, 'y'));
    QVERIFY(slow.waitForBytesWritten(5000));

    vexutil::InterprocessSender sender(name);
    QVERIFY(sender.send(encode({{"x 1 7", 3}})));
    QTRY_COMPARE(counter.handOvers().size(), 1);
    QCOMPARE(counter.handOvers().first(), totals({{1, 7, 3}}));
    QCOMPARE(slow.state(), QLocalSocket::ConnectedState);
  }
};

QTEST_GUILESS_MAIN(TestFeatureCounter)
#include "tst_featurecounter.moc"
