#pragma once
// Text from a file's bytes as they are, for the engine's readers and
// writers: QString::fromUtf8 and Qt's JSON parser drop a leading U+FEFF,
// which inside a value or a name is the value's own.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

inline QString utf8Text(QByteArrayView bytes)
{
  if (bytes.size() >= 3 && bytes.startsWith("\xEF\xBB\xBF")) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
  }
  return QString::fromUtf8(bytes);
}

// JSON text for Qt's parser, which drops a U+FEFF that starts a string:
// each one as its escape, a byte order mark before the text left out.
inline QByteArray jsonKeepingMarks(QByteArray json)
{
  const QByteArray mark("\xEF\xBB\xBF");
  if (json.startsWith(mark))
    json.remove(0, mark.size());
  if (json.contains(mark))
    json.replace(mark, "\\ufeff");
  return json;
}
