#pragma once
// The four kinds every compared item falls into, coded as single bits so
// that a mask can select several of them.

#include <cstdint>

namespace ui::wksp::diff {

enum ChangeKind : std::uint8_t
{
  Deleted = 1,
  Modified = 2,
  Added = 4,
  Identical = 8
};

// The document model's own change marks use other values (1 added,
// 2 deleted, 3 modified, 0 none).
inline int toModelDiffType(int changeKind)
{
  switch (changeKind) {
  case Deleted:
    return 2;
  case Modified:
    return 3;
  case Added:
    return 1;
  default:
    return 0;
  }
}

// Sizes of the lists of a nested result that `mask` selects. Results
// without an identical list pass 0 for it.
inline std::uint32_t countSelected(std::uint32_t mask, std::size_t identical, std::size_t added,
                                   std::size_t deleted, std::size_t modified)
{
  std::uint32_t count = 0;
  if (mask & Identical)
    count += static_cast<std::uint32_t>(identical);
  if (mask & Added)
    count += static_cast<std::uint32_t>(added);
  if (mask & Deleted)
    count += static_cast<std::uint32_t>(deleted);
  if (mask & Modified)
    count += static_cast<std::uint32_t>(modified);
  return count;
}

} // namespace ui::wksp::diff
