/*
 * Translates between the text lines that declare GUI parameters and structured values. A GUI line
 * is read token by token as optional flags, a type word, a name, a config token and a description;
 * which of these are present depends on the type's code. The getters then interpret the config
 * text as choices or group members, and getAsString() writes the line back, keeping flag order and
 * the spelling of an empty config. Default values come from separate lines with their own small
 * parser.
 */
#include "ui/param/def/guitype.h"

#include "seams/calls.h"
#include "vexuicore/text.h"

namespace ui::param::def::guitype {

namespace {

const QStringList& typeKeywords()
{
  // Position defines the type code, which is the index plus one: TEXT is 1 and PASSWORD, at index
  // 3, is 4. A keyword added or moved here must be matched in the Type enum.
  static const QStringList keywords = {"TEXT",
                                       "STRING",
                                       "TEXT_EDIT_OR_NUM",
                                       "PASSWORD",
                                       "PASSWORD_CONFIRM",
                                       "CHOICE",
                                       "CHOICE_ENCODED",
                                       "LOOKUP_CHOICE",
                                       "STRING_OR_LOOKUP_CHOICE",
                                       "ACTIVECHOICE_LOOKUP",
                                       "LISTBOX",
                                       "LISTBOX_DYNAMIC",
                                       "CHECKBOX",
                                       "COLOR",
                                       "COLOR_ENCODED",
                                       "RANGE_SLIDER",
                                       "INTEGER",
                                       "FLOAT",
                                       "DIRNAME",
                                       "DIRNAME_SRC",
                                       "FILENAME",
                                       "FILEMUSTEXIST",
                                       "MESSAGE",
                                       "NAMEDMESSAGE",
                                       "GROUP",
                                       "NAMEDGROUP",
                                       "ACTIVEGROUP",
                                       "DISCLOSUREGROUP",
                                       "ACTIVEDISCLOSUREGROUP",
                                       "COORDSYS",
                                       "ENCODING",
                                       "ATTR",
                                       "ATTRLIST",
                                       "NAMED_DB_CONNECTION",
                                       "NAMED_CONNECTION",
                                       "TABLE",
                                       "TREE",
                                       "MULTIPARAMETER",
                                       "AUTHENTICATOR",
                                       "XML_FLATTEN_OPTIONS",
                                       "READERPROMPT",
                                       "WRITERPROMPT",
                                       "TEXT_EDIT_PYTHON",
                                       "TEXT_EDIT_SQL_CFG"};
  return keywords;
}

struct FlagName
{
  Type::Flag flag;
  const char* text;
};
// The order of this table is the canonical order in which flags are written when no source line
// dictates another.
const FlagName kFlagNames[] = {{Type::kOptional, "OPTIONAL"},
                               {Type::kNoEdit, "NO_EDIT"},
                               {Type::kLiteral, "LITERAL"},
                               {Type::kPrivate, "PRIVATE"}};

// kNoFlags doubles as "not a flag", which is how the line parser detects the end of the flags.
Type::Flag flagOf(const QString& token)
{
  for (const FlagName& f : kFlagNames)
    if (token == QLatin1String(f.text))
      return f.flag;
  return Type::kNoFlags;
}

QStringList canonicalFlagOrder(Type::Flags flags)
{
  QStringList order;
  for (const FlagName& f : kFlagNames)
    if (flags.testFlag(f.flag))
      order << QString::fromLatin1(f.text);
  return order;
}

bool encodedByType(int code)
{
  return code == Type::kChoiceEncoded || code == Type::kColorEncoded || code == Type::kListbox ||
         code == Type::kListboxDynamic || code == Type::kTable;
}

// Reads one token starting at pos: up to the next blank outside double
// quotes. pos moves past the single separating blank. Returns false on an
// unbalanced quote.
bool nextToken(const QString& line, int& pos, QString& token)
{
  // Quotes stay in the token; callers strip or reject them. Only a blank separates, so a tab
  // becomes part of the token.
  token.clear();
  bool inQuotes = false;
  const int n = line.size();
  while (pos < n) {
    const QChar c = line.at(pos);
    if (c == QLatin1Char('"'))
      inQuotes = !inQuotes;
    else if (c == QLatin1Char(' ') && !inQuotes)
      break;
    token += c;
    ++pos;
  }
  // Skips one blank only, so two blanks in a row produce an empty token on the next call. The GUI
  // line format uses this to mark an empty config. At the end of the line the token is empty and
  // the result still true.
  if (pos < n)
    ++pos; // the separating blank
  return !inQuotes;
}

QString restOfLine(const QString& line, int pos)
{
  int p = pos;
  while (p < line.size() && line.at(p).isSpace())
    ++p;
  return line.mid(p);
}

// Splits at sep outside double quotes.
QStringList splitOutsideQuotes(const QString& text, QChar sep)
{
  // Quotes are kept in the parts, so joining them with the same separator restores the text. Empty
  // parts are kept too, and an empty text gives one empty part. With % as separator, "a%b"%c gives
  // "a%b" in its quotes and c.
  QStringList parts;
  QString current;
  bool inQuotes = false;
  for (const QChar c : text) {
    if (c == QLatin1Char('"'))
      inQuotes = !inQuotes;
    if (c == sep && !inQuotes) {
      parts << current;
      current.clear();
    } else {
      current += c;
    }
  }
  parts << current;
  return parts;
}

QString unquote(const QString& text)
{
  // The length test keeps a lone quote character, which both starts and ends with a quote, from
  // being cut.
  if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"')))
    return text.mid(1, text.size() - 2);
  return text;
}

} // namespace

Type::Type() = default;

Type::Type(const QString& type, Flags flags, const QString& name, const QString& config,
           const QString& description, bool valueIsEncoded)
    : type_(type), flags_(flags), flagOrder_(canonicalFlagOrder(flags)), name_(name), config_(config),
      description_(description), valueIsEncoded_(valueIsEncoded)
{}

QStringList Type::knownTypes() { return typeKeywords(); }

// An empty type has its own code, while an unknown word is treated as text. Callers that must tell
// unknown words from TEXT have to look at the keyword list.
int Type::typeCodeOf(const QString& type)
{
  if (type.isEmpty())
    return kNone;
  const int index = typeKeywords().indexOf(type);
  return index < 0 ? kText : index + 1;
}

int Type::typeCode() const { return typeCodeOf(type_); }

void Type::setType(const QString& type) { type_ = type; }

void Type::setConfigToken(const QString& config)
{
  config_ = config;
  // The mark only describes how a parsed line spelled an empty config; a newly set config must not
  // inherit it, or an empty one would be written as two quotes.
  configWrittenQuoted_ = false;
}

void Type::setFlags(Flags flags)
{
  flags_ = flags;
  // Discards the order remembered from a parsed line, so the new flags are written in table order.
  flagOrder_ = canonicalFlagOrder(flags);
}

bool Type::hasNameToken() const
{
  const int code = typeCode();
  return code != kMessage && code != kGroup && code != kNone;
}

// Decides whether the token after the name is config or already the start of the description.
// Reading and writing both rely on it, so a change for one type alters how its existing lines are
// split.
bool Type::hasConfigToken() const
{
  if (!typeKeywords().contains(type_))
    return false; // unknown types read as TEXT
  switch (typeCode()) {
  case kNone:
  case kText:
  case kString:
  case kTextEditOrNum:
  case kTextEditPython:
  case kTextEditSql:
  case kDirname:
  case kDirnameSrc:
  case kMessage:
  case kNamedMessage:
  case kTree:
  case kXmlFlattenOptions:
    return false;
  default:
    return true;
  }
}

bool Type::isGroupType() const
{
  const int code = typeCode();
  // Relies on the five group types having consecutive codes, which follow from their adjacent
  // places in the keyword list.
  return code >= kGroup && code <= kActiveDisclosureGroup;
}

// The results are the variant indexes of Settings. Types without a case of their own, unknown
// words among them, count as text settings.
int Type::settingsKind() const
{
  switch (typeCode()) {
  case kPassword:
  case kPasswordConfirm:
    return 13;
  case kChoice:
  case kChoiceEncoded:
  case kLookupChoice:
  case kStringOrLookupChoice:
  case kActiveChoiceLookup:
  case kCoordsys:
  case kEncoding:
  case kAttr:
  case kAttrList:
  case kNamedDbConnection:
  case kNamedConnection:
    return 3;
  case kListbox:
  case kListboxDynamic:
    return 9;
  case kCheckbox:
    return 0;
  case kColor:
  case kColorEncoded:
    return 1;
  case kRangeSlider:
    return 15;
  case kInteger:
  case kFloat:
    return 12;
  case kDirname:
  case kDirnameSrc:
  case kFilename:
  case kFileMustExist:
    return 4;
  case kMessage:
  case kNamedMessage:
    return 10;
  case kGroup:
  case kNamedGroup:
  case kActiveGroup:
  case kDisclosureGroup:
  case kActiveDisclosureGroup:
    return 7;
  case kTable:
    return 16;
  case kTree:
    return 18;
  case kMultiParameter:
    return 11;
  default:
    return 17;
  }
}

// Failure is reported by returning a default-constructed Type, whose type is empty. Comment lines,
// blank lines, unbalanced quotes in a token and a missing name all end that way. With
// expectGuiKeyword false the leading GUI may be absent but is still accepted.
Type Type::fromGuiLine(const QString& rawLine, bool expectGuiKeyword)
{
  const Type invalid;
  QString line = rawLine;
  while (!line.isEmpty() && (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))))
    line.chop(1);
  int start = 0;
  while (start < line.size() && line.at(start).isSpace())
    ++start;
  line = line.mid(start);
  if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
    return invalid;

  int pos = 0;
  QString token;
  if (!nextToken(line, pos, token))
    return invalid;
  if (token == QLatin1String("GUI")) {
    if (!nextToken(line, pos, token))
      return invalid;
  } else if (expectGuiKeyword) {
    return invalid;
  }

  Type result;
  result.valueIsEncoded_ = false;
  // Flags may come in any order and number. At the end of the line the token is empty, which is
  // not a flag, so the loop ends and the check below rejects the line.
  while (flagOf(token) != kNoFlags) {
    result.flags_ |= flagOf(token);
    result.flagOrder_ << token;
    if (!nextToken(line, pos, token))
      return invalid;
  }
  // Lines that start with DEFAULT_ belong to DefaultLine. Without this test they could pass for an
  // unknown type when the GUI keyword is not required.
  if (token.isEmpty() || token.contains(QLatin1Char('"')) || token.startsWith(QLatin1String("DEFAULT_")))
    return invalid;
  result.type_ = token;
  // An unknown type is recorded but not rejected. Its word is kept for writing back, while its
  // code makes it behave as text.
  if (!typeKeywords().contains(token))
    platform::seams::Calls::record(QStringLiteral("vexuiparamdef"), QStringLiteral("unknownGuiType"),
                                   {token, rawLine});
  result.valueIsEncoded_ = encodedByType(result.typeCode());

  // A message has neither name nor config, so the rest of the line is its text and the token steps
  // below must not consume any of it.
  if (result.typeCode() == kMessage) {
    result.description_ = restOfLine(line, pos);
    return result;
  }
  if (result.hasNameToken()) {
    if (!nextToken(line, pos, token) || token.isEmpty() || token.contains(QLatin1Char('"')))
      return invalid;
    result.name_ = token;
  }
  // A line that ends after the name is accepted and leaves the config empty.
  if (result.hasConfigToken() && pos < line.size()) {
    if (!nextToken(line, pos, token))
      return invalid;
    // Two quotes and an empty token both mean an empty config; the mark remembers which was
    // written so that the line can be reproduced.
    if (token == QLatin1String("\"\"")) {
      result.configWrittenQuoted_ = true;
      token.clear();
    }
    result.config_ = token;
  }
  result.description_ = restOfLine(line, pos);
  return result;
}

// The inverse of fromGuiLine(). An empty type gives an empty text, since there is no line to
// write.
QString Type::getAsString() const
{
  if (type_.isEmpty())
    return QString();
  QStringList parts{QStringLiteral("GUI")};
  QStringList flags = flagOrder_;
  // Flags present in the set but missing from the remembered order are appended. The loop after it
  // writes only those still set, so the set decides which flags appear and the order list only
  // where.
  for (const QString& f : canonicalFlagOrder(flags_))
    if (!flags.contains(f))
      flags << f;
  for (const QString& f : std::as_const(flags))
    if (flags_.testFlag(flagOf(f)))
      parts << f;
  parts << type_;
  QString line = parts.join(QLatin1Char(' '));
  if (typeCode() == kMessage) {
    if (!description_.isEmpty())
      line += QLatin1Char(' ') + description_;
    return line;
  }
  if (hasNameToken())
    line += QLatin1Char(' ') + name_;
  if (hasConfigToken()) {
    // An empty config needs a visible gap if a description follows. For INTEGER with name N and
    // description Size the result has two blanks between N and Size; with only one, Size would be
    // read back as the config.
    if (!config_.isEmpty())
      line += QLatin1Char(' ') + config_;
    else if (configWrittenQuoted_)
      line += QStringLiteral(" \"\"");
    else if (!description_.isEmpty())
      line += QLatin1Char(' '); // the empty token
  }
  if (!description_.isEmpty())
    line += QLatin1Char(' ') + description_;
  return line;
}

// Entries are separated by % and, in lookup types, split by commas into display, value and an
// optional third field. In a lookup type the config Red,r%Blue,b gives display Red with value r
// and display Blue with value b.
QList<ChoiceElement> Type::choices() const
{
  QList<ChoiceElement> result;
  if (config_.isEmpty() || !hasConfigToken())
    return result;
  const int code = typeCode();
  const bool lookup = code == kLookupChoice || code == kStringOrLookupChoice || code == kActiveChoiceLookup;
  for (const QString& entry : splitOutsideQuotes(config_, QLatin1Char('%'))) {
    // A doubled or trailing separator does not create a blank choice.
    if (entry.isEmpty())
      continue;
    ChoiceElement element;
    if (lookup) {
      const QStringList fields = splitOutsideQuotes(entry, QLatin1Char(','));
      const QString display = ui::core::vexParsableTextDecode(unquote(fields.value(0)));
      // An entry with a single field serves as both display and value. The value keeps its encoded
      // form, while the display was decoded.
      element.value = unquote(fields.value(1, fields.value(0)));
      element.display = display;
      if (fields.size() > 2)
        element.icon = unquote(fields.value(2)); // icon, or the group key of active choices
    } else if (code == kChoiceEncoded) {
      element.value = entry;
      element.display = ui::core::vexParsableTextDecode(entry);
    } else {
      // Only the value is filled in here, without decoding; quotes around the entry are dropped.
      element.value = unquote(entry);
    }
    result << element;
  }
  return result;
}

QStringList Type::groupMembers() const
{
  if (!isGroupType())
    return {};
  QStringList members;
  // Member names are split at % without regard to quotes, then trimmed, and blank ones are
  // skipped.
  for (const QString& m : config_.split(QLatin1Char('%')))
    if (!m.trimmed().isEmpty())
      members << m.trimmed();
  return members;
}

bool Type::operator==(const Type& o) const
{
  // Flag order and the spelling of an empty config are left out, so two lines that differ only
  // there are equal although getAsString() writes them differently.
  return type_ == o.type_ && flags_ == o.flags_ && name_ == o.name_ && config_ == o.config_ &&
         description_ == o.description_ && valueIsEncoded_ == o.valueIsEncoded_;
}

// Accepts only the two DEFAULT_ keywords followed by a name, and leaves out untouched when it
// returns false.
bool DefaultLine::parse(const QString& rawLine, DefaultLine& out)
{
  QString line = rawLine;
  while (!line.isEmpty() && (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r'))))
    line.chop(1);
  // Leading white space is dropped without a regular expression: this runs
  // for every line of every form the comparison builds.
  int start = 0;
  while (start < line.size() && line.at(start).isSpace())
    ++start;
  line = line.mid(start);
  int pos = 0;
  QString keyword, name;
  // The result can be ignored: a token with an unbalanced quote cannot equal either keyword.
  nextToken(line, pos, keyword);
  if (keyword != QLatin1String("DEFAULT_MACRO") && keyword != QLatin1String("DEFAULT_VALUE"))
    return false;
  if (!nextToken(line, pos, name) || name.isEmpty())
    return false;
  out.isMacro = keyword == QLatin1String("DEFAULT_MACRO");
  out.name = name;
  // The value is the rest of the line as it stands, quotes and further blanks included. With two
  // blanks after the name it begins with a blank.
  out.value = line.mid(pos);
  return true;
}

QString DefaultLine::toString() const
{
  QString line = (isMacro ? QStringLiteral("DEFAULT_MACRO ") : QStringLiteral("DEFAULT_VALUE ")) + name;
  // A missing value and an empty one are written alike, without a trailing blank.
  if (!value.isEmpty())
    line += QLatin1Char(' ') + value;
  return line;
}

// Rewrites the keys inside an active choice or active check config in place; other types return
// with the config untouched. Field 0 of an entry, the display text, is never changed.
void processActiveCfg(const QString& newName, const QString& type, QString& config,
                      const QHash<QString, QString>& namesByKey, const QHash<QString, QString>& valuesByKey)
{
  Q_UNUSED(newName);
  if (!type.startsWith(QLatin1String("ACTIVECHOICE")) && !type.startsWith(QLatin1String("ACTIVECHECK")))
    return;
  QStringList entries = splitOutsideQuotes(config, QLatin1Char('%'));
  for (QString& entry : entries) {
    QStringList fields = splitOutsideQuotes(entry, QLatin1Char(','));
    // Only field 1 can be a key with a replacement value. This step comes before the name lookup,
    // which then examines the new text.
    if (fields.size() > 1 && valuesByKey.contains(fields[1]))
      fields[1] = valuesByKey.value(fields[1]);
    for (int i = 1; i < fields.size(); ++i) {
      // A key in its own field, or inside "++KEY+MARKER".
      for (auto it = namesByKey.cbegin(); it != namesByKey.cend(); ++it) {
        if (fields[i] == it.key()) {
          fields[i] = it.value();
          break;
        }
        // The closing plus sign makes the key match as a whole, so key AB does not match ++ABC+.
        if (fields[i].startsWith(QLatin1String("++") + it.key() + QLatin1Char('+'))) {
          // Skips the two plus signs and the old key and keeps the rest. With KEY mapped to NAME,
          // ++KEY+X becomes ++NAME+X.
          fields[i] = QLatin1String("++") + it.value() + fields[i].mid(2 + it.key().size());
          // Stopping at the first hit keeps the inserted name from being taken for another key.
          break;
        }
      }
    }
    entry = fields.join(QLatin1Char(','));
  }
  // Quotes survived both splits, so joining gives back the original config apart from the replaced
  // keys.
  config = entries.join(QLatin1Char('%'));
}

void clearCfgFileCacheData() {}

} // namespace ui::param::def::guitype
