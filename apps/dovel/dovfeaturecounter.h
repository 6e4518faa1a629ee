#pragma once
// The receiving end of the engine's feature-count channel: decodes every
// count payload, keeps running totals since the last reset and hands each
// payload's totals to the document being run. The main window owns the one
// counter; the run path resets it and passes its server name to the engine.

#include <QByteArray>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

class DovSuperDoc;

namespace vexutil {
class InterprocessReceiver;
}

class DovFeatureCounter : public QObject
{
  Q_OBJECT
public:
  // The totals of one payload: outer key to inner key to running total.
  using Totals = QHash<int, QHash<unsigned long long, unsigned long long>>;

  explicit DovFeatureCounter(QObject* parent);
  ~DovFeatureCounter() override;

  // Makes sure the receiver listens and empties both tallies. Called on the
  // GUI thread before the engine starts; the active document then receives
  // this run's counts.
  void reset();
  // The document that receives the counts (GUI thread); reset sets it to
  // the active document.
  void setDocument(DovSuperDoc* document);
  // The name the engine connects to ("LogCountServerName"); empty without a receiver.
  QString serverName() const;
  // Tallies one decoded payload and hands its totals to the model once.
  void parseMessage(const QHash<QByteArray, qint64>& payload);
  // Decodes a payload's bytes; a damaged payload reads as an empty hash.
  static QHash<QByteArray, qint64> decodePayload(const unsigned char* data, unsigned long size);
  // Unexpected-input name to count since the last reset; read after a run.
  QHash<QByteArray, int> unexpectedInputs() const;

protected:
  // Hands one payload's totals to the document of the run, on the GUI
  // thread; called once per payload, under the counter's lock.
  virtual void handOver(const Totals& totals);

private:
  void receive(const unsigned char* data, unsigned long size);

  std::unique_ptr<vexutil::InterprocessReceiver> m_receiver;
  QHash<QByteArray, unsigned long long> m_messageTotals;
  QHash<QByteArray, int> m_unexpectedInputs;
  mutable QMutex m_mutex;
  // The document of the current run; set by reset on the GUI thread.
  QPointer<DovSuperDoc> m_document;
};
