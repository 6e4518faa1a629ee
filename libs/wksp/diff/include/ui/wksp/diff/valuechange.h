#pragma once
// One property compared between the before and the after item: holds the
// pair only when the two values differ.

#include <optional>
#include <utility>

namespace ui::wksp::diff {

template <typename T>
class ValueChange
{
public:
  ValueChange() = default;
  ValueChange(const T& before, const T& after)
  {
    if (!(before == after))
      values_.emplace(before, after);
  }

  bool has_value() const { return values_.has_value(); }
  explicit operator bool() const { return values_.has_value(); }
  const T& before() const { return values_->first; }
  const T& after() const { return values_->second; }
  const std::pair<T, T>& value() const { return *values_; }

private:
  std::optional<std::pair<T, T>> values_;
};

} // namespace ui::wksp::diff
