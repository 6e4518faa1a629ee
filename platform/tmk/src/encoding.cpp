/*
 * Maps encoding names to EncodingType values and back. The constructor and fromName share one
 * table lookup and differ on failure: the first throws, the second yields an Unknown value that
 * keeps the name it was given. SYSTEM and ANSI stay aliases until evaluate() turns them into a
 * concrete encoding.
 */
#include "tmk/encoding.h"

#include "tmk/exceptions.h"

#include <QTextCodec>

namespace tmk::ex {

namespace {

struct NameEntry
{
  const char* name;
  EncodingType type;
};

// Names accepted, compared case-insensitively.
const NameEntry kNames[] = {
    {"UTF-8", EncodingType::UTF8},          {"UTF8", EncodingType::UTF8},
    {"ISO-8859-1", EncodingType::Latin1},   {"LATIN1", EncodingType::Latin1},
    {"ISO8859-1", EncodingType::Latin1},    {"UTF-16", EncodingType::UTF16},
    {"SYSTEM", EncodingType::SystemAlias},  {"ANSI", EncodingType::AnsiAlias},
    {"VEX_UTF8", EncodingType::EngineUTF8},
};

// Leaves `type` untouched when no entry matches, so callers have to go by the result.
bool lookup(const QByteArray& name, EncodingType& type)
{
  for (const NameEntry& e : kNames) {
    if (qstricmp(name.constData(), e.name) == 0) {
      type = e.type;
      return true;
    }
  }
  return false;
}

bool localeIsUtf8()
{
  QTextCodec* codec = QTextCodec::codecForLocale();
  return !codec || codec->mibEnum() == 106;
}

} // namespace

Encoding::Encoding(EncodingType type) : type_(type) {}

Encoding::Encoding(const char* latin1Name)
{
  const QByteArray name(latin1Name);
  if (!latin1Name || !lookup(name, type_))
    throw InvalidEncodingException(name);
}

Encoding Encoding::fromName(const QByteArray& latin1Name, std::nothrow_t)
{
  Encoding e;
  if (!lookup(latin1Name, e.type_)) {
    e.type_ = EncodingType::Unknown;
    e.unknownName_ = latin1Name;
  }
  return e;
}

// Gives one spelling per type: an Encoding built from "latin1" answers "ISO-8859-1". Each fixed
// name is also in kNames, so it can be looked up again.
QByteArray Encoding::name() const
{
  switch (type_) {
  case EncodingType::UTF8:
    return "UTF-8";
  case EncodingType::Latin1:
    return "ISO-8859-1";
  case EncodingType::UTF16:
    return "UTF-16";
  case EncodingType::SystemAlias:
    return "SYSTEM";
  case EncodingType::AnsiAlias:
    return "ANSI";
  case EncodingType::EngineUTF8:
    return "VEX_UTF8";
  case EncodingType::Unknown:
    break;
  }
  return unknownName_;
}

Encoding Encoding::evaluate() const
{
  switch (type_) {
  case EncodingType::SystemAlias:
    // Asked anew on each call, whereas ANSI below is Latin-1 whatever the locale.
    return Encoding(localeIsUtf8() ? EncodingType::UTF8 : EncodingType::Latin1);
  case EncodingType::AnsiAlias:
    return Encoding(EncodingType::Latin1);
  default:
    return *this;
  }
}

} // namespace tmk::ex
