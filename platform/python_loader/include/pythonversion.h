#pragma once
// A Python version packed into four bytes, from the highest: major, minor,
// flags, code.

#include <QString>
#include <cstdint>

class PythonVersion
{
public:
  // Flag bit: 2.7 is accepted as a legacy interpreter.
  static constexpr uint8_t kLegacyFlag = 0x01;

  explicit PythonVersion(uint32_t packed = 0) : packed_(packed) {}
  static PythonVersion fromParts(uint8_t major, uint8_t minor, uint8_t flags = 0, uint8_t code = 0);

  uint32_t packed() const { return packed_; }
  int major() const { return int((packed_ >> 24) & 0xff); }
  int minor() const { return int((packed_ >> 16) & 0xff); }
  int flags() const { return int((packed_ >> 8) & 0xff); }
  int code() const { return int(packed_ & 0xff); }

  // 3.6 and later; 2.7 only with the legacy flag.
  bool isSupported() const;
  // 3.4 and 3.5.
  bool isLegacyPy3MinorVersion() const;
  // Same major version and a minor version not above the other's.
  bool isPotentiallyCompatible(const PythonVersion& other) const;
  // "Python 3.11".
  QString pythonVersionLongName() const;

  // The code of a partner-GIS compatibility text: "OMBRELMAP_3_3" → 33;
  // 0 for none ("", "OMBRELMAP_AUTO", anything else).
  static uint8_t extractOmbrelmapVersion(const QString& compatibility);

  bool operator==(const PythonVersion& other) const { return packed_ == other.packed_; }

private:
  uint32_t packed_;
};
