/*
 * Gives the two engine string interfaces concrete classes that can be created, copied and compared
 * by value, with QByteArray and QList as storage. The list stores elements of the string class
 * rather than bare byte arrays, so an element can itself be passed on as an IString. Conversion to
 * QString happens in toQString() and toStringList(); the byte constructors and accessors leave the
 * bytes as they are.
 */
#pragma once
// The library's own copyable byte string and string list. Bytes are in the
// local 8-bit encoding; equality is byte equality.

#include "vexobj/istring.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class VEXObsoleteStringImp : public vex::v1_1::IString
{
public:
  VEXObsoleteStringImp() = default;
  // The interface base holds no data, so copying the bytes copies the whole object; QByteArray
  // shares its buffer until one side changes.
  VEXObsoleteStringImp(const VEXObsoleteStringImp& other) : IString(), bytes_(other.bytes_) {}
  VEXObsoleteStringImp& operator=(const VEXObsoleteStringImp& other)
  {
    bytes_ = other.bytes_;
    return *this;
  }
  // Stops at the first NUL: the three bytes a, NUL, b give length 1 here and length 3 through the
  // QByteArray constructor. Null gives an empty string.
  VEXObsoleteStringImp(const char* text) : bytes_(text) {}         // NOLINT: implicit on purpose
  VEXObsoleteStringImp(const QByteArray& bytes) : bytes_(bytes) {} // NOLINT

  IString& assignCString(const char* text) override;
  IString& assignBuffer(const char* data, uint32_t byteCount) override;
  // The pointer belongs to bytes_ and holds only until this string is changed or destroyed.
  const char* data() const override { return bytes_.constData(); }
  uint32_t length() const override { return uint32_t(bytes_.size()); }
  void recodeThirtyAsOne() override;
  void recodeOneAsThirty() override;
  void recodeThirtyAsOneVariant() override { recodeThirtyAsOne(); }
  void recodeOneAsThirtyVariant() override { recodeOneAsThirty(); }

  QByteArray bytes() const { return bytes_; }
  // The bytes read in the local 8-bit encoding.
  QString toQString() const { return QString::fromLocal8Bit(bytes_); }
  // The implicit constructors let the right side be a plain C string or a QByteArray.
  bool operator==(const VEXObsoleteStringImp& other) const { return bytes_ == other.bytes_; }

private:
  QByteArray bytes_;
};

class VEXObsoleteStringArrayImp : public vex::v1_1::IStringArray
{
public:
  VEXObsoleteStringArrayImp() = default;
  VEXObsoleteStringArrayImp(const VEXObsoleteStringArrayImp& other)
      : IStringArray(), elements_(other.elements_)
  {}
  VEXObsoleteStringArrayImp& operator=(const VEXObsoleteStringArrayImp& other)
  {
    elements_ = other.elements_;
    return *this;
  }
  // Each text in its local 8-bit form.
  explicit VEXObsoleteStringArrayImp(const QStringList& texts);

  void appendCString(const char* text) override;
  void appendIString(const vex::v1_1::IString& text) override;
  int getElement(uint32_t index, vex::v1_1::IString& out) const override;
  int setElement(uint32_t index, const vex::v1_1::IString& text) override;
  uint32_t elementCount() const override { return uint32_t(elements_.size()); }
  void clearElements() override { elements_.clear(); }
  bool containsCString(const char* text) const override;
  bool containsIString(const vex::v1_1::IString& text) const override;
  void appendTokens(const char* text, const char* separator) override;
  void appendTokensAtAnyOf(const char* text, const char* separators) override;
  int removeAllCString(const char* text) override;
  int removeAllIString(const vex::v1_1::IString& text) override;
  vex::v1_1::IString& elementAt(uint32_t index) override;

  // The elements read in the local 8-bit encoding.
  QStringList toStringList() const;
  QList<QByteArray> byteList() const;

private:
  QList<VEXObsoleteStringImp> elements_;
};
