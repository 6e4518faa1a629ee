#pragma once
// The engine interface's string and string list. Outside code touches a
// string or list only through these operations; the system implements
// both interfaces, and so does this library (obsoletestrings.h).

#include <cstdint>

namespace vex::v1_1 {

class IString
{
public:
  // Copies up to the first NUL; null gives an empty string.
  virtual IString& assignCString(const char* text) = 0;
  // Copies exactly byteCount bytes, embedded zeros kept.
  virtual IString& assignBuffer(const char* data, uint32_t byteCount) = 0;
  // Never null; zero-terminated.
  virtual const char* data() const = 0;
  // In bytes.
  virtual uint32_t length() const = 0;
  // The text's form in encoding 30 read as encoding 1.
  virtual void recodeThirtyAsOne() = 0;
  // The text's form in encoding 1 read as encoding 30.
  virtual void recodeOneAsThirty() = 0;
  virtual void recodeThirtyAsOneVariant() = 0;
  virtual void recodeOneAsThirtyVariant() = 0;
  virtual ~IString() = default;

protected:
  IString() = default;
  IString(const IString&) = default;
  IString& operator=(const IString&) = default;
};

class IStringArray
{
public:
  virtual void appendCString(const char* text) = 0;
  virtual void appendIString(const IString& text) = 0;
  // 0 on success; fills through out.assignBuffer.
  virtual int getElement(uint32_t index, IString& out) const = 0;
  // 0 on success.
  virtual int setElement(uint32_t index, const IString& text) = 0;
  virtual uint32_t elementCount() const = 0;
  virtual void clearElements() = 0;
  virtual bool containsCString(const char* text) const = 0;
  virtual bool containsIString(const IString& text) const = 0;
  // Splits at every occurrence of the separator string, empty pieces kept.
  virtual void appendTokens(const char* text, const char* separator) = 0;
  // Splits at every occurrence of any one of the separator characters.
  virtual void appendTokensAtAnyOf(const char* text, const char* separators) = 0;
  // Count removed.
  virtual int removeAllCString(const char* text) = 0;
  virtual int removeAllIString(const IString& text) = 0;
  virtual IString& elementAt(uint32_t index) = 0;
  virtual ~IStringArray() = default;

protected:
  IStringArray() = default;
  IStringArray(const IStringArray&) = default;
  IStringArray& operator=(const IStringArray&) = default;
};

} // namespace vex::v1_1
