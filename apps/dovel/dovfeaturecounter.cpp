#include "dovfeaturecounter.h"

#include "dovapp.h"

#include <dovsuperdoc.h>
#include <vexutil/interprocessreceiver.h>

#include <QDataStream>
#include <QList>
#include <QMutexLocker>
#include <QThread>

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
  for (auto it = payload.cbegin(); it != payload.cend(); ++it) {
    const QByteArray& message = it.key();
    const QList<QByteArray> parts = message.split(' ');
    if (parts.size() >= 2 && parts.first() == kUnexpectedInput) {
      // Everything after "UnexpectedInput" and one separator, spaces included.
      m_unexpectedInputs[message.mid(kUnexpectedInput.size() + 1)] += int(it.value());
    } else if (parts.size() == 3) {
      unsigned long long& total = m_messageTotals[message];
      total += static_cast<unsigned long long>(it.value());
      result[parts.at(1).toInt()][parts.at(2).toULongLong()] = total;
    } else {
      DovApp::log(tr("Error in feature counter."), 7);
    }
  }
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
