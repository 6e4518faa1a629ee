/*
 * Describes a dropdown's choices as plain values that can be copied and compared. ChoiceKind holds
 * exactly one settings struct, and which one is active is itself information, since several of
 * them have no members. ChoiceSettings joins that kind with the optional lists of choices. Nearly
 * all members are std::optional, so "not given" stays distinct from a given false, 0 or empty
 * text, and equality keeps that distinction at each level.
 */
#pragma once
// Where the choices of a dropdown come from (the choice kind) and the
// choices themselves.

#include "ui/param/def/tieequal.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <variant>

namespace ui::param::def {

// A reference to another parameter; the first alternative is its name.
using ParameterReference = std::variant<QString, int>;

// Each flag has three states: unset, false and true. Unset and false compare unequal, so writing
// false into an unset flag makes the owning element differ.
struct ChoiceFlags
{
  std::optional<bool> a, b, c, d;
  bool operator==(const ChoiceFlags& o) const { return a == o.a && b == o.b && c == o.c && d == o.d; }
  bool operator!=(const ChoiceFlags& o) const { return !(*this == o); }
};

struct ChoiceElement
{
  QVariant value;
  std::optional<bool> flag;
  // Unset falls back to the value's text, but a set empty string counts as set: with value "5" and
  // display "", displayText() gives "", not "5".
  std::optional<QString> display;
  std::optional<QString> icon;
  std::optional<ChoiceFlags> flags;

  // The text shown: the display when set, else the value.
  QString displayText() const { return display.value_or(value.toString()); }
  // Exact match of five dashes on the value; the display text plays no part, and a value of four
  // dashes is an ordinary choice.
  bool isSeparator() const { return value.toString() == QLatin1String("-----"); }

  bool operator==(const ChoiceElement& o) const
  {
    return value == o.value && flag == o.flag && display == o.display && icon == o.icon && flags == o.flags;
  }
  bool operator!=(const ChoiceElement& o) const { return !(*this == o); }
};

// Has no state, so two of them are always equal. As the first alternative of ChoiceKind it is also
// what a default-constructed kind holds. The number beside each of these structs is its index in
// that variant.
struct UserDefinedChoiceSettings
{ // 0
  bool operator==(const UserDefinedChoiceSettings&) const { return true; }
  bool operator!=(const UserDefinedChoiceSettings&) const { return false; }
};
// tieAll() gathers references to the members for VEX_PARAMDEF_TIE_EQ, which supplies the
// comparison that ChoiceKind needs from each alternative. A new member has to be added to tieAll()
// too, or it takes no part in that comparison. The references are valid only while the object
// lives.
struct AttributeSettings
{ // 1
  std::optional<bool> user, format, list, inputTag, typed;
  std::optional<int> kind;
  std::optional<bool> multiple;
  std::optional<QStringList> exclude;
  std::optional<bool> allowNew;
  auto tieAll() const
  {
    return std::tie(user, format, list, inputTag, typed, kind, multiple, exclude, allowNew);
  }
  VEX_PARAMDEF_TIE_EQ(AttributeSettings)
};
struct AttributeTypeSettings
{ // 2
  std::optional<QString> format;
  auto tieAll() const { return std::tie(format); }
  VEX_PARAMDEF_TIE_EQ(AttributeTypeSettings)
};
struct CoordinateSystemSettings
{ // 3
  std::optional<int> mode;
  std::optional<bool> allowCustom;
  auto tieAll() const { return std::tie(mode, allowCustom); }
  VEX_PARAMDEF_TIE_EQ(CoordinateSystemSettings)
};
struct DbConnectionSettings
{ // 4
  std::optional<QString> format, category;
  std::optional<bool> allowEmbedded;
  auto tieAll() const { return std::tie(format, category, allowEmbedded); }
  VEX_PARAMDEF_TIE_EQ(DbConnectionSettings)
};
struct DynamicObjectBrowserSettings
{ // 5
  // An unset list and a set but empty list are different values here.
  std::optional<QStringList> dependencies;
  auto tieAll() const { return std::tie(dependencies); }
  VEX_PARAMDEF_TIE_EQ(DynamicObjectBrowserSettings)
};
struct EncodingSettings
{ // 6
  bool operator==(const EncodingSettings&) const { return true; }
  bool operator!=(const EncodingSettings&) const { return false; }
};
struct ExposableFormatAttributeSettings
{ // 7
  bool operator==(const ExposableFormatAttributeSettings&) const { return true; }
  bool operator!=(const ExposableFormatAttributeSettings&) const { return false; }
};
// The members are independent: from may be set while to is not, and from = 0 differs from an unset
// from.
struct GeometryTransformationSettings
{ // 8
  std::optional<int> from, to;
  std::optional<QString> source, target;
  auto tieAll() const { return std::tie(from, to, source, target); }
  VEX_PARAMDEF_TIE_EQ(GeometryTransformationSettings)
};
struct PointCloudComponentSettings
{ // 9
  bool operator==(const PointCloudComponentSettings&) const { return true; }
  bool operator!=(const PointCloudComponentSettings&) const { return false; }
};
struct PointCloudTypeSettings
{ // 10
  bool operator==(const PointCloudTypeSettings&) const { return true; }
  bool operator!=(const PointCloudTypeSettings&) const { return false; }
};
struct ReaderSettings
{ // 11
  bool operator==(const ReaderSettings&) const { return true; }
  bool operator!=(const ReaderSettings&) const { return false; }
};
// A ParameterReference compares its alternative first and its content second, so the name "3" and
// the number 3 are different references.
struct ReaderValueSettings
{ // 12
  std::optional<ParameterReference> format, dataset, featureType;
  std::optional<QList<ParameterReference>> parameters;
  auto tieAll() const { return std::tie(format, dataset, featureType, parameters); }
  VEX_PARAMDEF_TIE_EQ(ReaderValueSettings)
};
struct WebConnectionSettings
{ // 13
  // List order counts in the comparison: services {"a", "b"} and {"b", "a"} are unequal.
  std::optional<QStringList> services, categories;
  auto tieAll() const { return std::tie(services, categories); }
  VEX_PARAMDEF_TIE_EQ(WebConnectionSettings)
};
// Last alternative of ChoiceKind. Adding a new kind after it leaves the existing indexes 0 to 14
// as they are, while inserting one earlier shifts those that follow.
struct WriterSettings
{ // 14
  bool operator==(const WriterSettings&) const { return true; }
  bool operator!=(const WriterSettings&) const { return false; }
};

using ChoiceKind =
    std::variant<UserDefinedChoiceSettings, AttributeSettings, AttributeTypeSettings,
                 CoordinateSystemSettings, DbConnectionSettings, DynamicObjectBrowserSettings,
                 EncodingSettings, ExposableFormatAttributeSettings, GeometryTransformationSettings,
                 PointCloudComponentSettings, PointCloudTypeSettings, ReaderSettings, ReaderValueSettings,
                 WebConnectionSettings, WriterSettings>;

// Nothing here keeps values, displays and entries in step with each other; whoever fills one list
// has to look after the others.
struct ChoiceSettings
{
  // The choice kinds, also reachable as ChoiceSettings::AttributeSettings
  // and so on.
  using UserDefinedChoiceSettings = def::UserDefinedChoiceSettings;
  using AttributeSettings = def::AttributeSettings;
  using AttributeTypeSettings = def::AttributeTypeSettings;
  using CoordinateSystemSettings = def::CoordinateSystemSettings;
  using DbConnectionSettings = def::DbConnectionSettings;
  using DynamicObjectBrowserSettings = def::DynamicObjectBrowserSettings;
  using EncodingSettings = def::EncodingSettings;
  using ExposableFormatAttributeSettings = def::ExposableFormatAttributeSettings;
  using GeometryTransformationSettings = def::GeometryTransformationSettings;
  using PointCloudComponentSettings = def::PointCloudComponentSettings;
  using PointCloudTypeSettings = def::PointCloudTypeSettings;
  using ReaderSettings = def::ReaderSettings;
  using ReaderValueSettings = def::ReaderValueSettings;
  using WebConnectionSettings = def::WebConnectionSettings;
  using WriterSettings = def::WriterSettings;

  // Never unset, unlike the members below. Two kinds with different active alternatives are
  // unequal even when both are empty structs, as with ReaderSettings (index 11) and WriterSettings
  // (index 14).
  ChoiceKind kind;
  std::optional<QStringList> values;
  std::optional<QStringList> displays;
  std::optional<int> flags;
  std::optional<QList<ChoiceElement>> entries;

  // Compares the stored form, not the resulting choices: the same texts held in values on one side
  // and in entries on the other are unequal.
  bool operator==(const ChoiceSettings& o) const
  {
    return kind == o.kind && values == o.values && displays == o.displays && flags == o.flags &&
           entries == o.entries;
  }
  bool operator!=(const ChoiceSettings& o) const { return !(*this == o); }
};

} // namespace ui::param::def
