// Result<T>: what a call that can fail answers — its value, or the reason it failed.
//
// What callers may rely on:
//  - A Result holds exactly one of a T and an Error; `ok()` (and the bool conversion) says which.
//    Result<void> holds an Error or nothing: a call that can fail but gives no value.
//  - A caller that must tell failures apart names its own error type: Result<T, E> holds a T or an
//    E (for instance a typed decoding error with its path); the rules below hold alike.
//  - `error().message` is one line for a person (a log, a message to the user), never empty by
//    convention of the callee; it is not meant to be parsed.
//  - `value()` and `error()` require the matching state: asking for the value of a failure or the
//    error of a success is a programming fault and aborts the process (it is never reached by
//    outside input when the caller checks `ok()`).
//  - Nothing here throws; moving a Result moves its content.
//
// Usage:
//   Result<Value> read = readPropertyList(bytes);
//   if (!read) return log(read.error().message);
//   use(read.value());
#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace qv {

struct Error {
  std::string message;
};

template <typename T, typename E = Error>
class [[nodiscard]] Result {
  static_assert(!std::is_same_v<std::decay_t<T>, E>, "a Result of an Error says nothing");

 public:
  Result(T value) : storage_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : storage_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return storage_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // REQUIRES: ok().
  T& value() & { return *valueOrAbort(); }
  const T& value() const& { return *valueOrAbort(); }
  T&& value() && { return std::move(*valueOrAbort()); }
  T* operator->() { return valueOrAbort(); }
  const T* operator->() const { return valueOrAbort(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }

  // REQUIRES: !ok().
  const E& error() const {
    const E* error = std::get_if<1>(&storage_);
    if (error == nullptr) std::abort();
    return *error;
  }

 private:
  T* valueOrAbort() {
    T* value = std::get_if<0>(&storage_);
    if (value == nullptr) std::abort();
    return value;
  }
  const T* valueOrAbort() const {
    const T* value = std::get_if<0>(&storage_);
    if (value == nullptr) std::abort();
    return value;
  }

  std::variant<T, E> storage_;
};

template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;  // success
  Result(E error) : error_(std::move(error)) {}

  bool ok() const { return !error_.has_value(); }
  explicit operator bool() const { return ok(); }

  // REQUIRES: !ok().
  const E& error() const {
    if (!error_) std::abort();
    return *error_;
  }

 private:
  std::optional<E> error_;
};

}  // namespace qv
