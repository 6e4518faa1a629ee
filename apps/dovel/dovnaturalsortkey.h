#pragma once
// A text made into a key whose plain order is the natural order of the
// texts (ui::core::naturalStringCompare): the navigator's large groups
// sort tens of thousands of entries by it, each text read once instead of
// at every comparison.

#include <QString>
#include <string>

class DovNaturalSortKey
{
public:
  DovNaturalSortKey() = default;
  explicit DovNaturalSortKey(const QString& text);

  // False for a text with digits of other scripts, whose natural order the
  // key cannot stand for: such texts are compared as texts.
  bool isExact() const { return m_exact; }
  bool operator<(const DovNaturalSortKey& other) const { return m_key < other.m_key; }
  bool operator==(const DovNaturalSortKey& other) const { return m_key == other.m_key; }

private:
  std::u32string m_key;
  bool m_exact = true;
};
