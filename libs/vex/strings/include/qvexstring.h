#pragma once

// A byte string that remembers the text codec its bytes are in, handed to the
// engine's object interface wherever that interface takes a string. Built on
// the caller's stack for one call; copies share the bytes.

#include "vexobj/istring.h"

#include <QByteArray>
#include <QString>

class QTextCodec;
class QTextDecoder;
class QTextEncoder;

class QVEXString : public vex::v1_1::IString
{
public:
  // No bytes; the given codec or none (none means the local 8-bit encoding).
  QVEXString() = default;
  explicit QVEXString(QTextCodec* codec);
  // The text encoded with the codec (the local 8-bit form without one).
  explicit QVEXString(const QString& text, QTextCodec* codec = nullptr);
  // The C string up to its terminating zero, taken as bytes in the codec.
  explicit QVEXString(const char* text, QTextCodec* codec = nullptr);
  // Shares the bytes and the codec; the copy makes its own converters.
  QVEXString(const QVEXString& other);
  QVEXString& operator=(const QVEXString& other);
  ~QVEXString() override;

  // The bytes decoded with the codec; may create the decoder.
  QString toQString() const;

  // vex::v1_1::IString
  QVEXString& assignCString(const char* text) override;
  QVEXString& assignBuffer(const char* data, uint32_t byteCount) override;
  const char* data() const override;
  uint32_t length() const override;
  void recodeThirtyAsOne() override;
  void recodeOneAsThirty() override;
  void recodeThirtyAsOneVariant() override;
  void recodeOneAsThirtyVariant() override;

  // Takes the other's bytes and codec and drops this string's converters.
  virtual QVEXString& assignVexString(const QVEXString& other);
  // The following four keep the codec and the converters.
  virtual QVEXString& assignByteArray(const QByteArray& bytes);
  // Copies exactly the other's reported length from its data.
  virtual QVEXString& assignIString(const vex::v1_1::IString& other);
  virtual void setBytes(const QByteArray& bytes);
  virtual QVEXString& assignText(const QString& text);
  // Byte equality with the C string up to its zero; a null pointer equals no bytes.
  virtual bool equalsCString(const char* text) const;

  QTextCodec* codec() const { return m_codec; }
  QByteArray bytes() const { return m_bytes; }
  // Whether the converters have been made (they are made on first need).
  bool hasEncoder() const { return m_encoder != nullptr; }
  bool hasDecoder() const { return m_decoder != nullptr; }

private:
  QByteArray encodeText(const QString& text);
  void dropConverters();
  // Recodes the text: its form in one toolkit encoding read as another.
  template <int From, int To>
  void recode();

  QByteArray m_bytes;
  QTextCodec* m_codec = nullptr;
  QTextEncoder* m_encoder = nullptr;
  mutable QTextDecoder* m_decoder = nullptr;
};
