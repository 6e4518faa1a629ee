#pragma once
// The Python version a compatibility setting names, packed for comparison:
// a partner-GIS code (1-7) names a fixed version, otherwise the text's first
// byte is the major and the next (at most two) bytes the minor version.
// Every result carries the flag 1.

#include "pythonversion.h"
#include "tmk/ustring.h"

#include <cstdint>
#include <functional>

using PartnerGisCode = std::function<uint8_t(const QString&)>;

PythonVersion packedPythonVersion(const tmk::ex::UStringView& text);
// The same with another source of the partner-GIS code.
PythonVersion packedPythonVersion(const tmk::ex::UStringView& text, const PartnerGisCode& code);
