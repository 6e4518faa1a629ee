#pragma once
// One property compared between the before and the after item: holds the
// pair only when the two values differ.

#include <utility>

namespace ui::wksp::diff {

template <typename T>
class ValueChange
{
public:
  ValueChange() = default;
  ValueChange(const T& before, const T& after)
  {
    if (!(before == after)) {
      values_ = {before, after};
      changed_ = true;
    }
  }

  bool has_value() const { return changed_; }
  explicit operator bool() const { return changed_; }
  const T& before() const { return values_.first; }
  const T& after() const { return values_.second; }
  const std::pair<T, T>& value() const { return values_; }

private:
  // A flag beside a plain pair (two default values when nothing changed)
  // rather than std::optional: gcc cannot follow an optional pair of Qt
  // strings through moves and warns "may be used uninitialized".
  std::pair<T, T> values_{};
  bool changed_ = false;
};

} // namespace ui::wksp::diff
