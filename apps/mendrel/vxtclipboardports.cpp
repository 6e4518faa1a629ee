/*
 * Converts lists of ports to and from clipboard data. Writing streams one list under the key of
 * its kind; reading tries both kinds and returns a single list.
 */
#include "vxtclipboardports.h"

#include "vexuicore/jsonstreamer.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

using ui::xform::def::InputPort;
using ui::xform::def::OutputPort;

bool mimeDataHasPorts(const QMimeData* mime)
{
  return mime && mime->hasFormat(QLatin1String(kPortsMimeType));
}

VxtClipboardPorts portsFromMimeData(const QMimeData* mime)
{
  // Null data is covered by the same test.
  if (!mimeDataHasPorts(mime))
    return QList<InputPort>();
  // Malformed JSON gives an empty object here, not an error.
  const QJsonObject object = QJsonDocument::fromJson(mime->data(QLatin1String(kPortsMimeType))).object();
  QList<QString> errors;
  const QList<InputPort> inputs = ui::xform::def::toInputPorts(object, errors);
  const QList<OutputPort> outputs = ui::xform::def::toOutputPorts(object, errors);
  // Inputs win if both kinds are present. With neither, an empty output list is returned, whereas
  // data without the format gives an empty input list, so an empty result says nothing about the
  // kind.
  if (!inputs.isEmpty())
    return inputs;
  return outputs;
}

void portsToMimeData(const VxtClipboardPorts& ports, QMimeData* mime)
{
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  {
    // The block ends the streamer's life before the bytes are read below.
    ui::core::JSONStreamer streamer(&buffer);
    streamer.startObject();
    if (const auto* outputs = std::get_if<QList<OutputPort>>(&ports))
      ui::xform::def::toStream(QStringLiteral("outputPorts"), *outputs, streamer);
    else
      ui::xform::def::toStream(QStringLiteral("inputPorts"), std::get<QList<InputPort>>(ports), streamer);
    streamer.endObject();
  }
  mime->setText(QString::fromUtf8(bytes));
  mime->setData(QLatin1String(kPortsMimeType), QJsonDocument::fromJson(bytes).toJson(QJsonDocument::Compact));
}
