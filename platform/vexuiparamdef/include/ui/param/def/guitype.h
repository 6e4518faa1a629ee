#pragma once
// The GUI type of a parameter as one GUI definition line:
//   GUI {OPTIONAL|NO_EDIT|LITERAL|PRIVATE} TYPE [NAME] [CONFIG] PROMPT
// fromGuiLine reads such a line, getAsString writes it back. Both are pure
// functions of their input (an unknown type is only recorded).

#include "ui/param/def/choicesettings.h"

#include <QFlags>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace ui::param::def::guitype {

enum ParameterResourceType
{
  kFile = 0,
  kFolder = 1,
  kNamedConnection = 2,
  kDatabase = 3,
  kWebService = 4,
  kGlobalParameter = 5
};

class Type
{
public:
  enum Flag
  {
    kNoFlags = 0x0,
    kOptional = 0x1,
    kNoEdit = 0x2,
    kLiteral = 0x4,
    kPrivate = 0x8
  };
  Q_DECLARE_FLAGS(Flags, Flag)

  // Type codes (typeCode()); 0 is an absent type.
  enum Code
  {
    kNone = 0,
    kText,
    kString,
    kTextEditOrNum,
    kPassword,
    kPasswordConfirm,
    kChoice,
    kChoiceEncoded,
    kLookupChoice,
    kStringOrLookupChoice,
    kActiveChoiceLookup,
    kListbox,
    kListboxDynamic,
    kCheckbox,
    kColor,
    kColorEncoded,
    kRangeSlider,
    kInteger,
    kFloat,
    kDirname,
    kDirnameSrc,
    kFilename,
    kFileMustExist,
    kMessage,
    kNamedMessage,
    kGroup,
    kNamedGroup,
    kActiveGroup,
    kDisclosureGroup,
    kActiveDisclosureGroup,
    kCoordsys,
    kEncoding,
    kAttr,
    kAttrList,
    kNamedDbConnection,
    kNamedConnection,
    kTable,
    kTree,
    // Fields made of a small form of their own.
    kMultiParameter,
    kAuthenticator,
    kXmlFlattenOptions,
    kReaderPrompt,
    kWriterPrompt,
    kTextEditPython, // code: a script's source
    kTextEditSql     // code: an SQL statement
  };

  Type(); // = ("", no flags, "", "", "", true)
  Type(const QString& type, Flags flags, const QString& name, const QString& config,
       const QString& description, bool valueIsEncoded);

  // Reads one GUI line. With expectGuiKeyword the line must begin with the
  // keyword "GUI" (else the result is an empty type); without it a line may
  // also begin directly with the flags or the type. A line that is not a
  // GUI line (comment, default line, empty, malformed) gives an empty type
  // (isValid() false). An unknown type text reads as TEXT and is recorded
  // (component "vexuiparamdef", member "unknownGuiType").
  static Type fromGuiLine(const QString& line, bool expectGuiKeyword = true);

  // The GUI line. Blanks before the prompt are written as one blank, or two
  // when the config token is empty; nothing follows an empty prompt.
  QString getAsString() const;

  QString getType() const { return type_; }
  void setType(const QString& type);
  int typeCode() const;
  QString getName() const { return name_; }
  void setName(const QString& name) { name_ = name; }
  QString getConfigToken() const { return config_; }
  void setConfigToken(const QString& config);
  QString getDescription() const { return description_; }
  void setDescription(const QString& description) { description_ = description; }
  bool valueIsEncoded() const { return valueIsEncoded_; }
  void setValueIsEncoded(bool encoded) { valueIsEncoded_ = encoded; }
  Flags flags() const { return flags_; }
  void setFlags(Flags flags);
  bool isOptional() const { return flags_.testFlag(kOptional); }
  bool isNoEdit() const { return flags_.testFlag(kNoEdit); }
  bool isLiteral() const { return flags_.testFlag(kLiteral); }
  bool isPrivate() const { return flags_.testFlag(kPrivate); }
  bool isEmpty() const { return name_.isEmpty(); }
  // False for a default-constructed type and a line that did not parse.
  bool isValid() const { return !type_.isEmpty(); }
  // Whether the type's line carries a name / a config token.
  bool hasNameToken() const;
  bool hasConfigToken() const;
  bool isGroupType() const;
  // The settings kind (variant index of Settings) of the type; Text for
  // an unknown or absent type.
  int settingsKind() const;

  // The choices of the config token ("a%b", "display,value[,icon]%...").
  QList<ChoiceElement> choices() const;
  // The member names of a group type's config.
  QStringList groupMembers() const;

  bool operator==(const Type& other) const;
  bool operator!=(const Type& other) const { return !(*this == other); }

  // Every type keyword, in type-code order (code 1 first).
  static QStringList knownTypes();
  static int typeCodeOf(const QString& type);

private:
  QString type_;
  Flags flags_;
  QStringList flagOrder_; // flags as written, so a parsed line prints back as written
  QString name_;
  QString config_;
  bool configWrittenQuoted_ = false; // empty config written as ""
  QString description_;
  bool valueIsEncoded_ = true;
};

// A DEFAULT_MACRO / DEFAULT_VALUE line. The value is the rest of the line
// (may be empty).
struct DefaultLine
{
  bool isMacro = false;
  QString name;
  QString value;

  static bool parse(const QString& line, DefaultLine& out);
  QString toString() const;
};

// Rewrites the group keys of an ACTIVECHOICE/ACTIVECHECK config to the new
// member names: namesByKey maps an old key to the new member name,
// valuesByKey an old choice value to the new one.
void processActiveCfg(const QString& newName, const QString& type, QString& config,
                      const QHash<QString, QString>& namesByKey, const QHash<QString, QString>& valuesByKey);

// No config files are cached: nothing to clear.
void clearCfgFileCacheData();

} // namespace ui::param::def::guitype

Q_DECLARE_OPERATORS_FOR_FLAGS(ui::param::def::guitype::Type::Flags)
