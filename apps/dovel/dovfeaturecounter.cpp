#include "dovfeaturecounter.h"

#include "dovapp.h"

#include <dovsuperdoc.h>
#include <vexutil/interprocessreceiver.h>

#include <QByteArrayView>
#include <QDataStream>
#include <QList>
#include <QMutexLocker>
#include <QThread>

#include <climits>

namespace {

const QByteArray kUnexpectedInput = QByteArrayLiteral("UnexpectedInput");

} // namespace

DovFeatureCounter::DovFeatureCounter(QObject* parent) : QObject(parent)
{
  m_receiver = std::make_unique<vexutil::InterprocessReceiver>(
      [this](const unsigned char* data, unsigned long size) { receive(data, size); },
      [](const QString& error) { DovApp::log(error, 7); });
}

DovFeatureCounter::~DovFeatureCounter()
{
  // The receiver goes first: no payload can arrive while the rest is released.
  m_receiver.reset();
}

void DovFeatureCounter::reset()
{
  if (m_receiver && !m_receiver->isListening())
    m_receiver->listen(0);
  m_messageTotals.clear();
  m_unexpectedInputs.clear();
  if (DovApp::isDocumentReady())
    m_document = DovApp::activeDocument();
}

void DovFeatureCounter::setDocument(DovSuperDoc* document) { m_document = document; }

QString DovFeatureCounter::serverName() const
{
  if (!m_receiver)
    return QString();
  // Through the name's UTF-16 form, as the receiver's strings travel.
  const auto name = m_receiver->fullServerName().toUTF16();
  return QString::fromUtf16(name.codeUnits(), qsizetype(name.size()));
}

QHash<QByteArray, int> DovFeatureCounter::unexpectedInputs() const { return m_unexpectedInputs; }

QHash<QByteArray, qint64> DovFeatureCounter::decodePayload(const unsigned char* data, unsigned long size)
{
  // Read in place: the receiver keeps the bytes alive for the call.
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
  QDataStream stream(bytes);
  QHash<QByteArray, qint64> payload;
  // The stream operator empties the hash again when the payload runs short.
  stream >> payload;
  if (stream.status() != QDataStream::Ok)
    payload.clear();
  return payload;
}

void DovFeatureCounter::receive(const unsigned char* data, unsigned long size)
{
  parseMessage(decodePayload(data, size));
}

void DovFeatureCounter::parseMessage(const QHash<QByteArray, qint64>& payload)
{
  QMutexLocker lock(&m_mutex);
  Totals result;
  qsizetype malformed = 0;
  for (auto it = payload.cbegin(); it != payload.cend(); ++it) {
    // One pass over the key, no pieces copied: a payload may name every
    // connection of a large workspace.
    const QByteArray& message = it.key();
    const QByteArrayView view(message);
    const qsizetype first = message.indexOf(' ');
    const qsizetype second = first >= 0 ? message.indexOf(' ', first + 1) : -1;
    if (first >= 0 && view.first(first) == QByteArrayView(kUnexpectedInput)) {
      // Everything after "UnexpectedInput" and one separator, spaces included.
      m_unexpectedInputs[message.mid(first + 1)] += int(it.value());
    } else if (second >= 0 && message.indexOf(' ', second + 1) < 0) {
      // "<tag> <kind> <id>"; a part that is no number reads as 0.
      unsigned long long& total = m_messageTotals[message];
      total += static_cast<unsigned long long>(it.value());
      result[view.sliced(first + 1, second - first - 1).toInt()][view.sliced(second + 1).toULongLong()] =
          total;
    } else {
      ++malformed;
    }
  }
  // One line for the payload, however many of its messages were damaged.
  if (malformed > 0)
    DovApp::log(tr("Error in feature counter: %n message(s) of one count payload could not be read.", nullptr,
                   int(qMin<qsizetype>(malformed, INT_MAX))),
                7);
  handOver(result);
}

void DovFeatureCounter::handOver(const Totals& totals)
{
  // The document is resolved on the GUI thread, where documents are made and
  // deleted, so a payload can never reach a document that is going away.
  // Queued hand-overs keep the order of the payloads.
  auto deliver = [this, totals] {
    DovSuperDoc* document =
        m_document ? m_document.data() : (DovApp::isDocumentReady() ? DovApp::activeDocument() : nullptr);
    if (document)
      document->updateFeatureCount(totals);
  };
  if (QThread::currentThread() == thread())
    deliver();
  else
    QMetaObject::invokeMethod(this, deliver, Qt::QueuedConnection);
}
