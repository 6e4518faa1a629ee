/*
 * Packs, unpacks and compares Python versions held in one 32-bit number, and reads a version code
 * out of a compatibility text.
 */
#include "pythonversion.h"

#include <QRegularExpression>

PythonVersion PythonVersion::fromParts(uint8_t major, uint8_t minor, uint8_t flags, uint8_t code)
{
  // Each part is widened before shifting so no bits are lost: 3 and 11 give 0x030B0000.
  return PythonVersion(uint32_t(major) << 24 | uint32_t(minor) << 16 | uint32_t(flags) << 8 | code);
}

bool PythonVersion::isSupported() const
{
  if (major() > 3 || (major() == 3 && minor() >= 6))
    return true;
  return major() == 2 && minor() == 7 && (flags() & kLegacyFlag);
}

bool PythonVersion::isLegacyPy3MinorVersion() const { return major() == 3 && (minor() == 4 || minor() == 5); }

bool PythonVersion::isPotentiallyCompatible(const PythonVersion& other) const
{
  // Not symmetric: 3.8 is compatible with 3.11, but 3.11 is not with 3.8.
  return major() == other.major() && minor() <= other.minor();
}

QString PythonVersion::pythonVersionLongName() const
{
  return QStringLiteral("Python %1.%2").arg(major()).arg(minor());
}

uint8_t PythonVersion::extractOmbrelmapVersion(const QString& compatibility)
{
  // Each part is a single digit, so "OMBRELMAP_10_8" does not match and gives 0.
  static const QRegularExpression pattern(QStringLiteral("^OMBRELMAP_(\\d)_(\\d)$"));
  const auto match = pattern.match(compatibility.trimmed());
  if (!match.hasMatch())
    return 0;
  return uint8_t(match.captured(1).toInt() * 10 + match.captured(2).toInt());
}
