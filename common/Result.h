#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace trasomat {

// Why an operation failed, wrapped so that a Result can tell it from a value
// of the same type. Made by Fail.
template <typename E>
struct Failed {
  E error;
};

// Fail("Nelze otevřít soubor") is a failure for any Result whose error type
// it converts to.
template <typename E>
Failed<std::decay_t<E>> Fail(E&& error) {
  return {std::forward<E>(error)};
}
inline Failed<std::string> Fail(const char* message) { return {message}; }

// The outcome of an operation that can fail: its value, or why it failed. The
// error is a message for a person unless the operation needs more (a status
// to answer with, say). An operation without a value returns Result<void>.
template <typename T, typename E = std::string>
class [[nodiscard]] Result {
 public:
  Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  template <typename F>
  Result(Failed<F> failed) : outcome_(std::in_place_index<1>, std::move(failed.error)) {}

  bool IsOk() const { return outcome_.index() == 0; }
  explicit operator bool() const { return IsOk(); }

  // Only when IsOk.
  T& GetValue() & { return std::get<0>(outcome_); }
  const T& GetValue() const& { return std::get<0>(outcome_); }
  T&& GetValue() && { return std::get<0>(std::move(outcome_)); }
  T* operator->() { return &GetValue(); }
  const T* operator->() const { return &GetValue(); }
  T& operator*() & { return GetValue(); }
  const T& operator*() const& { return GetValue(); }

  // Only when not IsOk.
  const E& GetError() const { return std::get<1>(outcome_); }

 private:
  std::variant<T, E> outcome_;
};

template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  template <typename F>
  Result(Failed<F> failed) : error_(std::move(failed.error)) {}

  bool IsOk() const { return !error_.has_value(); }
  explicit operator bool() const { return IsOk(); }
  // Only when not IsOk.
  const E& GetError() const { return *error_; }

 private:
  std::optional<E> error_;  // success makes no error, not even an empty one
};

}  // namespace trasomat
