/*
 * Converts between QString and bytes in a given encoding. encode, decode and sameForm first
 * resolve the SYSTEM and ANSI aliases, so their switches and comparisons see concrete types;
 * encode and decode throw InvalidEncodingException for a type they have no conversion for.
 */
#include "tmk/ustring.h"

#include "tmk/exceptions.h"

namespace tmk::ex::codec {

namespace {
EncodingType resolve(EncodingType type) { return Encoding(type).evaluate().type(); }
bool isUtf8Form(EncodingType t) { return t == EncodingType::UTF8 || t == EncodingType::EngineUTF8; }
} // namespace

QByteArray encode(const QString& text, EncodingType type)
{
  switch (resolve(type)) {
  case EncodingType::UTF8:
  case EncodingType::EngineUTF8:
    return text.toUtf8();
  case EncodingType::Latin1: {
    // Characters beyond Latin-1 become "?" (transcoding method 0); a
    // surrogate pair is one character and gives one "?".
    QByteArray out;
    // An upper bound: "a", one surrogate pair and "b" are 4 units but give the 3 bytes "a?b".
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
      const QChar c = text.at(i);
      if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        out.append('?');
        ++i;
      } else {
        out.append(c.unicode() <= 0xFF ? char(c.unicode()) : '?');
      }
    }
    return out;
  }
  case EncodingType::UTF16:
    // Two bytes per unit in the machine's byte order, with no byte order mark added.
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  default:
    throw InvalidEncodingException(Encoding(type).name());
  }
}

QString decode(const QByteArray& bytes, EncodingType type)
{
  switch (resolve(type)) {
  case EncodingType::UTF8:
  case EncodingType::EngineUTF8:
    return QString::fromUtf8(bytes);
  case EncodingType::Latin1:
    return QString::fromLatin1(bytes);
  case EncodingType::UTF16:
    return QString(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
  default:
    throw InvalidEncodingException(Encoding(type).name());
  }
}

bool sameForm(EncodingType a, EncodingType b)
{
  const EncodingType ra = resolve(a);
  const EncodingType rb = resolve(b);
  // Unknown equals nothing, not even another Unknown.
  if (ra == EncodingType::Unknown || rb == EncodingType::Unknown)
    return false;
  return ra == rb || (isUtf8Form(ra) && isUtf8Form(rb));
}

} // namespace tmk::ex::codec
