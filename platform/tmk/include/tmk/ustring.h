#pragma once
// A byte string in a fixed encoding of the toolkit; the string type of
// every call into the engine, model and exchange libraries.

#include "tmk/encoding.h"

#include <QByteArray>
#include <QString>
#include <cstddef>

namespace tmk::ex {

namespace codec {
// Text -> bytes in the given encoding (aliases resolved). Characters the
// target cannot hold become "?" (transcoding method 0). Throws
// InvalidEncodingException for Unknown.
QByteArray encode(const QString& text, EncodingType type);
// Bytes in the given encoding -> text. Throws InvalidEncodingException for
// Unknown.
QString decode(const QByteArray& bytes, EncodingType type);
// True when both types convert identically (0 and 30; an alias and what it
// resolves to), so bytes can be taken over unchanged.
bool sameForm(EncodingType a, EncodingType b);
} // namespace codec

template <EncodingType E = EncodingType::UTF8>
class UString
{
public:
  UString() = default;
  UString(const QString& text) : bytes_(codec::encode(text, E)) {} // NOLINT: implicit
  UString(const char* utf8OrEncoded)
      : UString(utf8OrEncoded, utf8OrEncoded ? qstrlen(utf8OrEncoded) : 0, Encoding(EncodingType::UTF8),
                TranscodingMethod::ReplaceWithQuestionMark)
  {}
  // Converts byteCount bytes in the declared encoding into E.
  UString(const void* bytes, size_t byteCount, Encoding declared, TranscodingMethod method)
  {
    Q_UNUSED(method);
    const QByteArray raw =
        bytes ? QByteArray(static_cast<const char*>(bytes), qsizetype(byteCount)) : QByteArray();
    const EncodingType from = declared.evaluate().type();
    if (codec::sameForm(from, E))
      bytes_ = raw;
    else
      bytes_ = codec::encode(codec::decode(raw, from), E);
  }
  template <EncodingType F>
  explicit UString(const UString<F>& other)
  {
    if (codec::sameForm(F, E))
      bytes_ = other.bytes();
    else
      bytes_ = codec::encode(other.toQString(), E);
  }

  static UString fromBytes(const QByteArray& bytes)
  {
    UString s;
    s.bytes_ = bytes;
    return s;
  }

  QString toQString() const { return codec::decode(bytes_, E); }
  // Never null; zero-terminated.
  const char* rawBytes() const { return bytes_.constData(); }
  size_t byteCount() const { return size_t(bytes_.size()); }
  QByteArray bytes() const { return bytes_; }
  bool isEmpty() const { return bytes_.isEmpty(); }

  UString<EncodingType::UTF16> toUTF16() const { return UString<EncodingType::UTF16>(*this); }
  // UTF-16 code units; meaningful on UString<EncodingType::UTF16>.
  const char16_t* codeUnits() const
  {
    static const char16_t empty[1] = {0};
    return bytes_.isEmpty() ? empty : reinterpret_cast<const char16_t*>(bytes_.constData());
  }
  // Code units for the UTF-16 form, bytes for every other.
  size_t size() const { return E == EncodingType::UTF16 ? size_t(bytes_.size()) / 2 : size_t(bytes_.size()); }

  UString getAsUpperCase() const
  {
    UString s;
    s.bytes_ = codec::encode(toQString().toUpper(), E);
    return s;
  }

  bool operator<(const UString& other) const { return bytes_ < other.bytes_; }
  bool operator==(const UString& other) const { return bytes_ == other.bytes_; }
  bool operator!=(const UString& other) const { return bytes_ != other.bytes_; }

private:
  QByteArray bytes_;
};

// A non-owning view on UTF-8 bytes.
class UStringView
{
public:
  UStringView(const char* bytes, size_t length) : data_(bytes), length_(length) {}
  const char* data() const { return data_; }
  size_t length() const { return length_; }
  operator UString<>() const
  { // NOLINT: converts as the callers expect
    return UString<>(data_, length_, Encoding(EncodingType::UTF8),
                     TranscodingMethod::ReplaceWithQuestionMark);
  }

private:
  const char* data_;
  size_t length_;
};

} // namespace tmk::ex
