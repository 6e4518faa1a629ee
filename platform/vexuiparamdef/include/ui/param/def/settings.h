#pragma once
// The type-specific settings of a parameter definition, one alternative per
// settings kind; the variant index is the kind (0 checkbox ... 18 tree).
// Members are added kind by kind as the parameter forms need them; each
// kind compares member by member.

#include <variant>

namespace ui::param::def {

struct CheckboxSettings { // 0
  friend bool operator==(const CheckboxSettings&, const CheckboxSettings&) { return true; }
  friend bool operator!=(const CheckboxSettings& a, const CheckboxSettings& b) { return !(a == b); }
};
struct ColorSettings { // 1
  friend bool operator==(const ColorSettings&, const ColorSettings&) { return true; }
  friend bool operator!=(const ColorSettings& a, const ColorSettings& b) { return !(a == b); }
};
struct DatetimeSettings { // 2
  friend bool operator==(const DatetimeSettings&, const DatetimeSettings&) { return true; }
  friend bool operator!=(const DatetimeSettings& a, const DatetimeSettings& b) { return !(a == b); }
};
struct DropdownSettings { // 3
  friend bool operator==(const DropdownSettings&, const DropdownSettings&) { return true; }
  friend bool operator!=(const DropdownSettings& a, const DropdownSettings& b) { return !(a == b); }
};
struct FileSettings { // 4
  friend bool operator==(const FileSettings&, const FileSettings&) { return true; }
  friend bool operator!=(const FileSettings& a, const FileSettings& b) { return !(a == b); }
};
struct FontSettings { // 5
  friend bool operator==(const FontSettings&, const FontSettings&) { return true; }
  friend bool operator!=(const FontSettings& a, const FontSettings& b) { return !(a == b); }
};
struct GeometrySettings { // 6
  friend bool operator==(const GeometrySettings&, const GeometrySettings&) { return true; }
  friend bool operator!=(const GeometrySettings& a, const GeometrySettings& b) { return !(a == b); }
};
struct GroupSettings { // 7
  friend bool operator==(const GroupSettings&, const GroupSettings&) { return true; }
  friend bool operator!=(const GroupSettings& a, const GroupSettings& b) { return !(a == b); }
};
struct IconSettings { // 8
  friend bool operator==(const IconSettings&, const IconSettings&) { return true; }
  friend bool operator!=(const IconSettings& a, const IconSettings& b) { return !(a == b); }
};
struct ListboxSettings { // 9
  friend bool operator==(const ListboxSettings&, const ListboxSettings&) { return true; }
  friend bool operator!=(const ListboxSettings& a, const ListboxSettings& b) { return !(a == b); }
};
struct MessageSettings { // 10
  friend bool operator==(const MessageSettings&, const MessageSettings&) { return true; }
  friend bool operator!=(const MessageSettings& a, const MessageSettings& b) { return !(a == b); }
};
struct MultiSettings { // 11
  friend bool operator==(const MultiSettings&, const MultiSettings&) { return true; }
  friend bool operator!=(const MultiSettings& a, const MultiSettings& b) { return !(a == b); }
};
struct NumberSettings { // 12
  friend bool operator==(const NumberSettings&, const NumberSettings&) { return true; }
  friend bool operator!=(const NumberSettings& a, const NumberSettings& b) { return !(a == b); }
};
struct PasswordSettings { // 13
  friend bool operator==(const PasswordSettings&, const PasswordSettings&) { return true; }
  friend bool operator!=(const PasswordSettings& a, const PasswordSettings& b) { return !(a == b); }
};
struct RadioSettings { // 14
  friend bool operator==(const RadioSettings&, const RadioSettings&) { return true; }
  friend bool operator!=(const RadioSettings& a, const RadioSettings& b) { return !(a == b); }
};
struct RangeSettings { // 15
  friend bool operator==(const RangeSettings&, const RangeSettings&) { return true; }
  friend bool operator!=(const RangeSettings& a, const RangeSettings& b) { return !(a == b); }
};
struct TableSettings { // 16
  friend bool operator==(const TableSettings&, const TableSettings&) { return true; }
  friend bool operator!=(const TableSettings& a, const TableSettings& b) { return !(a == b); }
};
struct TextSettings { // 17
  friend bool operator==(const TextSettings&, const TextSettings&) { return true; }
  friend bool operator!=(const TextSettings& a, const TextSettings& b) { return !(a == b); }
};
struct TreeSettings { // 18
  friend bool operator==(const TreeSettings&, const TreeSettings&) { return true; }
  friend bool operator!=(const TreeSettings& a, const TreeSettings& b) { return !(a == b); }
};

using Settings = std::variant<CheckboxSettings, ColorSettings, DatetimeSettings, DropdownSettings, FileSettings, FontSettings, GeometrySettings, GroupSettings, IconSettings, ListboxSettings, MessageSettings, MultiSettings, NumberSettings, PasswordSettings, RadioSettings, RangeSettings, TableSettings, TextSettings, TreeSettings>;

} // namespace ui::param::def
