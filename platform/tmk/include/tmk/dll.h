#pragma once
// Callables and owning pointers handed across library boundaries.

#include <functional>
#include <memory>
#include <utility>

namespace tmk::dll {

template <typename Signature>
class function;

template <typename R, typename... Args>
class function<R(Args...)>
{
public:
  function() = default;
  function(std::nullptr_t) {} // NOLINT
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, function>>>
  function(F&& callable) : f_(std::forward<F>(callable))
  {} // NOLINT: any callable

  R operator()(Args... args) const { return f_(std::forward<Args>(args)...); }
  explicit operator bool() const { return bool(f_); }

private:
  std::function<R(Args...)> f_;
};

template <typename T>
using unique_ptr = std::unique_ptr<T, function<void(T*)>>;

// An owning pointer that deletes with plain delete.
template <typename T, typename... Args>
unique_ptr<T> make_unique(Args&&... args)
{
  return unique_ptr<T>(new T(std::forward<Args>(args)...), [](T* p) { delete p; });
}

} // namespace tmk::dll
