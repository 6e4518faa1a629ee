/*
 * Finds a version by two routes: the text goes to the partner code function first, and only code 0
 * leads on to reading its bytes as digits. The overload with one argument supplies the usual
 * function and calls the other. Text that yields no version gives 0.0, whereas empty text gives
 * 2.7.
 */
#include "packedpythonversion.h"

#include <optional>

namespace {
constexpr uint8_t kFlag = 1;

bool leadingSpace(char c)
{
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
// After the digits a form feed does not count as space.
bool trailingSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\r'; }

// One part of the text as an unsigned 8-bit decimal number.
std::optional<uint8_t> readPiece(const char* bytes, size_t length)
{
  size_t i = 0;
  while (i < length && leadingSpace(bytes[i]))
    ++i;
  if (i < length && bytes[i] == '+')
    ++i;
  const size_t digitsStart = i;
  unsigned value = 0;
  while (i < length && bytes[i] >= '0' && bytes[i] <= '9') {
    value = value * 10 + unsigned(bytes[i] - '0');
    // Checking after each digit keeps the value at 2559 or less (255 * 10 + 9), so it cannot
    // overflow.
    if (value > 255)
      return std::nullopt;
    ++i;
  }
  // At least one digit is required: blanks or a lone "+" are refused.
  if (i == digitsStart)
    return std::nullopt;
  for (; i < length; ++i)
    if (!trailingSpace(bytes[i]))
      return std::nullopt;
  return uint8_t(value);
}
} // namespace

PythonVersion packedPythonVersion(const tmk::ex::UStringView& text)
{
  return packedPythonVersion(text,
                             [](const QString& t) { return PythonVersion::extractOmbrelmapVersion(t); });
}

PythonVersion packedPythonVersion(const tmk::ex::UStringView& text, const PartnerGisCode& code)
{
  if (text.length() == 0)
    return PythonVersion::fromParts(2, 7, kFlag, 0);
  // Calling an empty std::function would throw, so a missing one counts as code 0.
  const uint8_t partner = code ? code(QString::fromUtf8(text.data(), qsizetype(text.length()))) : 0;
  static const uint8_t versions[8][2] = {{0, 0}, {2, 7}, {3, 4}, {3, 5}, {3, 6}, {3, 7}, {3, 9}, {3, 11}};
  // The code is the row index: 6 gives 3.9.
  if (partner >= 1 && partner <= 7)
    return PythonVersion::fromParts(versions[partner][0], versions[partner][1], kFlag, partner);
  if (partner > 7)
    return PythonVersion::fromParts(0, 0, kFlag, 0);
  if (text.length() < 2)
    return PythonVersion::fromParts(0, 0, kFlag, 0);
  const auto major = readPiece(text.data(), 1);
  // With code 0, "310" gives major 3 and minor 10, and "37" gives 3 and 7. Bytes after the third
  // are not read.
  const auto minor = readPiece(text.data() + 1, std::min<size_t>(2, text.length() - 1));
  if (!major || !minor)
    return PythonVersion::fromParts(0, 0, kFlag, 0);
  return PythonVersion::fromParts(*major, *minor, kFlag, 0);
}
