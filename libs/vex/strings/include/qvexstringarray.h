#pragma once

// A list of QVEXString that the engine's object interface can read and fill.
// Elements the list makes from raw bytes or text get the list's codec.

#include "qvexstring.h"
#include "vexobj/istring.h"

#include <QList>
#include <QStringList>

class QTextCodec;

class QVEXStringArray : public QList<QVEXString>, public vex::v1_1::IStringArray
{
public:
  QVEXStringArray() = default;
  // Every text becomes an element encoded with the codec (none: local 8-bit).
  explicit QVEXStringArray(const QStringList& texts, QTextCodec* codec = nullptr);
  QVEXStringArray(const QVEXStringArray&) = default;
  QVEXStringArray& operator=(const QVEXStringArray&) = default;
  ~QVEXStringArray() override = default;

  QTextCodec* codec() const { return m_codec; }

  // vex::v1_1::IStringArray
  void appendCString(const char* text) override;
  void appendIString(const vex::v1_1::IString& text) override;
  int getElement(uint32_t index, vex::v1_1::IString& out) const override;
  int setElement(uint32_t index, const vex::v1_1::IString& text) override;
  uint32_t elementCount() const override;
  void clearElements() override;
  bool containsCString(const char* text) const override;
  bool containsIString(const vex::v1_1::IString& text) const override;
  void appendTokens(const char* text, const char* separator) override;
  void appendTokensAtAnyOf(const char* text, const char* separators) override;
  int removeAllCString(const char* text) override;
  int removeAllIString(const vex::v1_1::IString& text) override;
  vex::v1_1::IString& elementAt(uint32_t index) override;

private:
  void appendPieces(const QStringList& pieces);

  QTextCodec* m_codec = nullptr;
};
