/*
 * Holds text as raw bytes plus an optional codec, and converts to and from QString only when
 * asked. Assignments from bytes or C strings store them unconverted, while assignments from text
 * go through encodeText. An encoder and a decoder are made at most once per codec held, kept for
 * later calls, and dropped when another string's bytes and codec are taken over. The recode
 * methods chain both directions: decode, reinterpret, encode again.
 */
#include "qvexstring.h"

#include "tmk/ustring.h"

#include <QTextCodec>

namespace {

// Both converters ignore a leading byte-order mark and write none; characters
// the codec cannot map are replaced the codec's way.
constexpr QStringConverterBase::Flag kConverterFlag = QStringConverterBase::Flag::ConvertInitialBom;

// The shared empty string handed out when there are no bytes.
const char kNoBytes[1] = {0};

QByteArray bytesOfCString(const char* text)
{
  return text ? QByteArray(text, qsizetype(qstrlen(text))) : QByteArray();
}

} // namespace

QVEXString::QVEXString(QTextCodec* codec) : m_codec(codec) {}

QVEXString::QVEXString(const QString& text, QTextCodec* codec) : m_codec(codec)
{
  // Same test as in encodeText, so a null text leaves hasEncoder() false while an empty but
  // non-null one makes the encoder.
  if (m_codec && !text.isNull())
    m_encoder = m_codec->makeEncoder(kConverterFlag);
  m_bytes = encodeText(text);
}

QVEXString::QVEXString(const char* text, QTextCodec* codec) : m_bytes(bytesOfCString(text)), m_codec(codec) {}

// The converter pointers stay null here: each string deletes its own, so copying them would free
// them twice.
QVEXString::QVEXString(const QVEXString& other)
    : vex::v1_1::IString(other), m_bytes(other.m_bytes), m_codec(other.m_codec)
{}

QVEXString& QVEXString::operator=(const QVEXString& other) { return assignVexString(other); }

QVEXString::~QVEXString()
{
  // Only the converters are owned; the codec is borrowed and must outlive the string.
  delete m_encoder;
  delete m_decoder;
}

QString QVEXString::toQString() const
{
  if (!m_codec)
    return QString::fromLocal8Bit(m_bytes);
  if (!m_decoder)
    m_decoder = m_codec->makeDecoder(kConverterFlag);
  return m_decoder->toUnicode(m_bytes);
}

QByteArray QVEXString::encodeText(const QString& text)
{
  if (m_codec && !text.isNull()) {
    if (!m_encoder)
      m_encoder = m_codec->makeEncoder(kConverterFlag);
    return m_encoder->fromUnicode(text);
  }
  return text.toLocal8Bit();
}

void QVEXString::dropConverters()
{
  delete m_decoder;
  m_decoder = nullptr;
  delete m_encoder;
  m_encoder = nullptr;
}

QVEXString& QVEXString::assignCString(const char* text)
{
  m_bytes = bytesOfCString(text);
  return *this;
}

QVEXString& QVEXString::assignBuffer(const char* data, uint32_t byteCount)
{
  // Zeros inside the buffer are kept. The bytes are copied before the old array is released, so
  // data may point into this very string.
  m_bytes = data ? QByteArray(data, qsizetype(byteCount)) : QByteArray();
  return *this;
}

// Never null, even for a null array; the pointer holds only until the bytes change.
const char* QVEXString::data() const { return m_bytes.isEmpty() ? kNoBytes : m_bytes.constData(); }

uint32_t QVEXString::length() const { return uint32_t(quint64(m_bytes.size()) & 0xffffffffu); }

// With From as UTF-8 and To as Latin1, "é" becomes the bytes C3 A9, which are then read as the two
// characters "Ã©".
template <int From, int To>
void QVEXString::recode()
{
  using tmk::ex::Encoding;
  using tmk::ex::EncodingType;
  using tmk::ex::TranscodingMethod;
  constexpr auto from = EncodingType(From);
  constexpr auto to = EncodingType(To);
  static const QChar noText[1] = {QChar(0)};

  const QString text = toQString();
  const QChar* units = text.isNull() ? noText : text.constData();
  // The size is in bytes, two for each UTF-16 unit.
  const tmk::ex::UString<from> asFrom(units, size_t(text.size()) * 2, Encoding(EncodingType::UTF16),
                                      TranscodingMethod::ReplaceWithQuestionMark);
  // The bytes are not converted here, only read as the other encoding.
  const tmk::ex::UString<to> readAsTo(asFrom.rawBytes(), asFrom.byteCount(), Encoding(to),
                                      TranscodingMethod::ReplaceWithQuestionMark);
  const auto utf16 = readAsTo.toUTF16();
  const QString recoded(reinterpret_cast<const QChar*>(utf16.codeUnits()), qsizetype(utf16.size()));
  // Encoded with the string's own codec again, so m_codec still describes the bytes.
  m_bytes = encodeText(recoded);
}

void QVEXString::recodeThirtyAsOne()
{
  recode<int(tmk::ex::EncodingType::EngineUTF8), int(tmk::ex::EncodingType::Latin1)>();
}

void QVEXString::recodeOneAsThirty()
{
  recode<int(tmk::ex::EncodingType::Latin1), int(tmk::ex::EncodingType::EngineUTF8)>();
}

void QVEXString::recodeThirtyAsOneVariant() { recodeThirtyAsOne(); }

void QVEXString::recodeOneAsThirtyVariant() { recodeOneAsThirty(); }

QVEXString& QVEXString::assignVexString(const QVEXString& other)
{
  m_bytes = other.m_bytes;
  m_codec = other.m_codec;
  // The converters belong to the old codec, even when the codec is the same.
  dropConverters();
  return *this;
}

QVEXString& QVEXString::assignByteArray(const QByteArray& bytes)
{
  m_bytes = bytes;
  return *this;
}

QVEXString& QVEXString::assignIString(const vex::v1_1::IString& other)
{
  const uint32_t count = other.length();
  const char* source = other.data();
  return assignBuffer(source, count);
}

void QVEXString::setBytes(const QByteArray& bytes) { assignByteArray(bytes); }

QVEXString& QVEXString::assignText(const QString& text)
{
  m_bytes = encodeText(text);
  return *this;
}

bool QVEXString::equalsCString(const char* text) const
{
  if (!text)
    return m_bytes.isEmpty();
  const size_t count = qstrlen(text);
  // Sizes are compared first, so the three bytes 'a', 0, 'b' do not equal "a".
  return size_t(m_bytes.size()) == count && (count == 0 || memcmp(m_bytes.constData(), text, count) == 0);
}
