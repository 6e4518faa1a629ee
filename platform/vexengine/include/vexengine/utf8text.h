#pragma once
// Text from a file's UTF-8 bytes as they are: QString::fromUtf8 drops a
// leading U+FEFF, which inside a value or a name is the value's own.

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
