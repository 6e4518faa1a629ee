/*
 * Holds the type-specific part of a parameter as a closed variant, so code can pick a kind by type
 * with std::get_if or by number with the enum at the end. Optional fields keep "not given" apart
 * from a given false, zero or empty text, and comparison through tieAll() honours that difference.
 * Two Settings values are equal only if they hold the same alternative and that alternative's own
 * operator agrees; some structs build it from tieAll(), others return a constant. Group and table
 * settings contain further parameters, which makes these types recursive.
 */
#pragma once
// The type-specific settings of a parameter definition, one alternative per
// settings kind; the variant index is the kind (0 checkbox ... 18 tree).
// Members are listed in declaration order in tieAll(); structs compare
// member by member in that order.

#include "ui/param/def/paramholder.h"
#include "ui/param/def/tieequal.h"
#include "ui/param/def/visibility.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <variant>

namespace ui::param::def {

// Parameter holds a settings value in turn, so its definition cannot come first; a declaration is
// enough to name it as a list element below.
struct Parameter;

struct CheckboxSettings
{ // 0
  std::optional<QVariant> checkedValue;
  std::optional<QVariant> uncheckedValue;
  std::optional<bool> valueRequired;
  // Returns a tuple of references into this object, so it copies no field but must not outlive the
  // struct. A field left out of the tie would no longer take part in equality.
  auto tieAll() const { return std::tie(checkedValue, uncheckedValue, valueRequired); }
  // Has to stand after tieAll(): that function's return type is deduced from its body and cannot
  // be used before the body has been seen.
  VEX_PARAMDEF_TIE_EQ(CheckboxSettings)
};

struct ColorSettings
{ // 1
  std::optional<int> colourSpec;
  std::optional<bool> withAlpha;
  std::optional<int> format;
  std::optional<QString> paletteName;
  auto tieAll() const { return std::tie(colourSpec, withAlpha, format, paletteName); }
  VEX_PARAMDEF_TIE_EQ(ColorSettings)
};

struct DatetimeSettings
{ // 2
  std::optional<int> mode;
  std::optional<bool> withSeconds;
  std::optional<int> format;
  auto tieAll() const { return std::tie(mode, withSeconds, format); }
  VEX_PARAMDEF_TIE_EQ(DatetimeSettings)
};

struct DropdownSettings
{ // 3
  std::optional<bool> editable;
  std::optional<bool> active;
  auto tieAll() const { return std::tie(editable, active); }
  VEX_PARAMDEF_TIE_EQ(DropdownSettings)
};

struct FileFilter
{
  QStringList patterns;
  QString description;
  // Pattern order counts: the lists {*.a, *.b} and {*.b, *.a} make two unequal filters although
  // they name the same patterns.
  bool operator==(const FileFilter& o) const
  {
    return patterns == o.patterns && description == o.description;
  }
  bool operator!=(const FileFilter& o) const { return !(*this == o); }
};

struct FileSettings
{ // 4
  enum Mode
  {
    kRead = 0,
    kWrite = 1
  };
  // Stored as int, so a number outside Mode can be held and compared too. This field and the next
  // three are not optional: they start at read, 0, false and false, with no way to tell a default
  // from a given value.
  int mode = kRead;
  int access = 0;
  bool multiple = false;
  bool folder = false;
  std::optional<QList<FileFilter>> filters;
  std::optional<bool> mustExist, allowUrl, showHidden, relative;
  auto tieAll() const
  {
    return std::tie(mode, access, multiple, folder, filters, mustExist, allowUrl, showHidden, relative);
  }
  VEX_PARAMDEF_TIE_EQ(FileSettings)
};

// The members of these kinds are not compared.
struct FontSettings
{ // 5
  bool operator==(const FontSettings&) const { return true; }
  bool operator!=(const FontSettings&) const { return false; }
};

struct GeometryBounds
{
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Compares the doubles exactly, with no tolerance, so 0.1 + 0.2 and 0.3 count as different.
  // Bounds with a NaN corner are unequal even to themselves.
  bool operator==(const GeometryBounds& o) const
  {
    return minX == o.minX && minY == o.minY && maxX == o.maxX && maxY == o.maxY;
  }
  bool operator!=(const GeometryBounds& o) const { return !(*this == o); }
};

struct GeometrySettings
{ // 6
  std::optional<int> kind;
  std::optional<GeometryBounds> bounds;
  std::optional<int> dimension;
  auto tieAll() const { return std::tie(kind, bounds, dimension); }
  VEX_PARAMDEF_TIE_EQ(GeometrySettings)
};

struct GroupSettings
{ // 7
  enum GroupType
  {
    kPlain = 0,
    kActive = 1,
    kDisclosure = 2,
    kActiveDisclosure = 3
  };
  // A member can be a group itself, so code that looks for a parameter has to descend through this
  // list at each level.
  QList<ParamHolder> members;
  std::optional<bool> groupFlag;
  std::optional<int> groupCount;
  // Unset and kPlain are different values for equality, even if a reader treats them alike.
  std::optional<int> groupType; // also called the group style
  std::optional<ConditionalVisibility> groupCondition;
  std::optional<bool> switchable;
  auto tieAll() const
  {
    return std::tie(members, groupFlag, groupCount, groupType, groupCondition, switchable);
  }
  VEX_PARAMDEF_TIE_EQ(GroupSettings)
};

struct IconSettings
{ // 8
  // There are no fields to compare, so two icon settings are equal. Inside Settings an icon still
  // differs from a font or radio, because the variant compares the index before it asks this
  // operator.
  bool operator==(const IconSettings&) const { return true; }
  bool operator!=(const IconSettings&) const { return false; }
};

struct ListboxSettings
{ // 9
  std::optional<bool> sorted;
  std::optional<QString> separator;
  std::optional<bool> allowDuplicates;
  std::optional<bool> valueRequired;
  auto tieAll() const { return std::tie(sorted, separator, allowDuplicates, valueRequired); }
  VEX_PARAMDEF_TIE_EQ(ListboxSettings)
};

struct MessageSettings
{ // 10
  std::optional<QString> text;
  auto tieAll() const { return std::tie(text); }
  VEX_PARAMDEF_TIE_EQ(MessageSettings)
};

struct MultiSettings
{ // 11
  bool operator==(const MultiSettings&) const { return true; }
  bool operator!=(const MultiSettings&) const { return false; }
};

struct NumberSettings
{ // 12
  std::optional<double> minimum, maximum, step;
  // An unset inclusive flag is a third state beside true and false, so readers must choose a
  // meaning for it rather than dereference it blindly.
  std::optional<bool> integer, minimumInclusive, maximumInclusive;
  std::optional<double> defaultNumber;
  auto tieAll() const
  {
    return std::tie(minimum, maximum, step, integer, minimumInclusive, maximumInclusive, defaultNumber);
  }
  VEX_PARAMDEF_TIE_EQ(NumberSettings)
};

struct PasswordSettings
{ // 13
  std::optional<bool> confirm;
  auto tieAll() const { return std::tie(confirm); }
  VEX_PARAMDEF_TIE_EQ(PasswordSettings)
};

struct RadioSettings
{ // 14
  bool operator==(const RadioSettings&) const { return true; }
  bool operator!=(const RadioSettings&) const { return false; }
};

struct RangeSettings
{ // 15 (members not compared)
  std::optional<double> minimum, maximum;
  std::optional<int> decimals;
  std::optional<double> step;
  // Ranges of 0 to 10 and 0 to 100 compare equal here. Code that must notice a changed limit has
  // to compare the fields itself.
  bool operator==(const RangeSettings&) const { return true; }
  bool operator!=(const RangeSettings&) const { return false; }
};

struct TableSettings
{                           // 16
  QList<Parameter> columns; // each column a GUI type
  std::optional<bool> valueRequired;
  // Defined where Parameter is complete.
  bool operator==(const TableSettings& o) const;
  bool operator!=(const TableSettings& o) const { return !(*this == o); }
};

// The editor of a text parameter: one of six kinds; the last carries an
// optional list of suggested entries.
struct PlainTextEditor
{
  // The variant compares the held kind first, so this constant does not make a plain editor equal
  // to an SQL one. The editors need no operator!=, because TextSettings derives its own from
  // equality.
  bool operator==(const PlainTextEditor&) const { return true; }
};
struct ExpressionTextEditor
{
  bool operator==(const ExpressionTextEditor&) const { return true; }
};
struct ArithmeticTextEditor
{
  bool operator==(const ArithmeticTextEditor&) const { return true; }
};
struct SqlTextEditor
{
  bool operator==(const SqlTextEditor&) const { return true; }
};
struct ScriptTextEditor
{
  bool operator==(const ScriptTextEditor&) const { return true; }
};
struct ListTextEditor
{
  // A missing list and an empty list are unequal, so "no suggestions given" stays apart from "none
  // offered".
  std::optional<QStringList> entries;
  bool operator==(const ListTextEditor& o) const { return entries == o.entries; }
};
using TextEditor = std::variant<PlainTextEditor, ExpressionTextEditor, ArithmeticTextEditor, SqlTextEditor,
                                ScriptTextEditor, ListTextEditor>;

struct TextSettings
{ // 17
  enum EditorType
  {
    kNoEditor = 0,
    kTextEditor = 1,
    kTextOrNumberEditor = 2
  };
  std::optional<bool> multiLine;
  std::optional<int> editorType;
  std::optional<bool> allowEmpty, trim, upperCase, encoded;
  std::optional<QString> placeholder;
  std::optional<bool> validateName, monospace;
  std::optional<TextEditor> editor;
  auto tieAll() const
  {
    return std::tie(multiLine, editorType, allowEmpty, trim, upperCase, encoded, placeholder, validateName,
                    monospace, editor);
  }
  VEX_PARAMDEF_TIE_EQ(TextSettings)
};

struct TreeSettings
{ // 18
  std::optional<bool> selectableParents;
  std::optional<QList<QVariant>> entries;
  std::optional<int> depth;
  std::optional<QString> rootText;
  std::optional<QString> separator;
  std::optional<bool> multiple;
  // The alternative is part of the value: the text "3" and the number 3 are unequal.
  std::optional<std::variant<QString, int>> initial;
  std::optional<QString> filter;
  std::optional<bool> expandAll, sorted;
  std::optional<int> maximum;
  auto tieAll() const
  {
    return std::tie(selectableParents, entries, depth, rootText, separator, multiple, initial, filter,
                    expandAll, sorted, maximum);
  }
  VEX_PARAMDEF_TIE_EQ(TreeSettings)
};

using Settings =
    std::variant<CheckboxSettings, ColorSettings, DatetimeSettings, DropdownSettings, FileSettings,
                 FontSettings, GeometrySettings, GroupSettings, IconSettings, ListboxSettings,
                 MessageSettings, MultiSettings, NumberSettings, PasswordSettings, RadioSettings,
                 RangeSettings, TableSettings, TextSettings, TreeSettings>;

// Settings kinds by variant index.
enum SettingsKind
{
  // The numbers must follow the order of alternatives in Settings, and Type::settingsKind()
  // returns the same ones as plain integers. A new kind therefore belongs at the end; inserted in
  // the middle it would shift the later ones. A default-constructed Settings holds index 0, a
  // checkbox.
  kCheckboxKind = 0,
  kColorKind = 1,
  kDatetimeKind = 2,
  kDropdownKind = 3,
  kFileKind = 4,
  kFontKind = 5,
  kGeometryKind = 6,
  kGroupKind = 7,
  kIconKind = 8,
  kListboxKind = 9,
  kMessageKind = 10,
  kMultiKind = 11,
  kNumberKind = 12,
  kPasswordKind = 13,
  kRadioKind = 14,
  kRangeKind = 15,
  kTableKind = 16,
  kTextKind = 17,
  kTreeKind = 18
};

} // namespace ui::param::def
