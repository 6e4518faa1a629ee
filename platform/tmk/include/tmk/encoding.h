#pragma once
// Encoding identities of the string toolkit.
//
//   0 UTF-8, 1 ISO-8859-1, 2 UTF-16 (host order, what a QString holds),
//   27 "SYSTEM" (0 when the locale is UTF-8, else 1), 28 "ANSI" (1),
//   30 the engine's UTF-8 form (converts like 0 but is a type of its own),
//   31 a name the toolkit does not recognise.

#include <QByteArray>
#include <new>

namespace tmk::ex {

enum class EncodingType : int
{
  UTF8 = 0,
  Latin1 = 1,
  UTF16 = 2,
  SystemAlias = 27,
  AnsiAlias = 28,
  EngineUTF8 = 30,
  Unknown = 31
};

// What a conversion does with a character the target cannot hold.
enum class TranscodingMethod : int
{
  ReplaceWithQuestionMark = 0
};

class Encoding
{
public:
  Encoding(EncodingType type = EncodingType::UTF8); // NOLINT: implicit on purpose
  // Accepts the names of the table (case-insensitive); throws
  // InvalidEncodingException for any other name, a null one included.
  explicit Encoding(const char* latin1Name);
  // As the name constructor, but answers type Unknown instead of throwing.
  static Encoding fromName(const QByteArray& latin1Name, std::nothrow_t);

  EncodingType type() const { return type_; }
  // The canonical name of the type; for Unknown the name it was built from.
  QByteArray name() const;
  // Resolves the aliases 27 and 28; every other type is itself.
  Encoding evaluate() const;

  bool operator==(const Encoding& other) const { return type_ == other.type_; }
  bool operator!=(const Encoding& other) const { return type_ != other.type_; }

private:
  EncodingType type_ = EncodingType::UTF8;
  QByteArray unknownName_;
};

} // namespace tmk::ex
