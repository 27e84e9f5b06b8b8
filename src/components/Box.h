// Box and MutableBox put one value behind a shared reference, so that several owners see the same
// value. Copying a box copies the reference, not the value; the value is destroyed with the last
// reference.
//
//  - Box<T>: the value is fixed at construction and never changes.
//  - MutableBox<T>: the value can be replaced (setValue) or changed in place (modify); every copy
//    of the box sees the change.
//  - map(f) answers a new box of f's result and leaves the box it is called on untouched; on a
//    MutableBox, f receives a copy of the value.
//  - description() is the held value's own text: a string is itself, any other type answers its
//    own description().
//
// Not thread-safe: a MutableBox shared between threads needs outside locking while it is written.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>

#include "platform/String.h"

namespace qv {

// A value whose text describes it: a string, or a type with a description() member.
template <typename T>
concept Describable = std::convertible_to<const T&, StringView> || requires(const T& value) {
  { value.description() } -> std::convertible_to<String>;
};

template <Describable T>
String describe(const T& value) {
  if constexpr (std::convertible_to<const T&, StringView>) {
    return String(StringView(value));
  } else {
    return value.description();
  }
}

// A box whose value can be read.
template <typename B>
concept BoxType = requires(const B& box, typename B::Value value) {
  B(std::move(value));
  { box.value() } -> std::convertible_to<const typename B::Value&>;
};

// A box whose value can also be replaced and changed in place.
template <typename B>
concept MutableBoxType = BoxType<B> && requires(B& box, typename B::Value value) {
  box.setValue(std::move(value));
  box.modify([](typename B::Value&) {});
};

template <typename T>
class Box {
 public:
  using Value = T;

  explicit Box(T&& value) : value_(std::make_shared<const T>(std::move(value))) {}
  explicit Box(const T& value) : value_(std::make_shared<const T>(value)) {}

  const T& value() const { return *value_; }

  template <typename F>
    requires std::invocable<F&, const T&>
  auto map(F&& transform) const {
    using U = std::remove_cvref_t<std::invoke_result_t<F&, const T&>>;
    return Box<U>(transform(*value_));
  }

  String description() const
    requires Describable<T>
  {
    return describe(*value_);
  }

 private:
  std::shared_ptr<const T> value_;
};

template <typename T>
class MutableBox {
 public:
  using Value = T;

  explicit MutableBox(T value) : value_(std::make_shared<T>(std::move(value))) {}

  const T& value() const { return *value_; }
  void setValue(T value) { *value_ = std::move(value); }
  // Calls `change` with the stored value for the span of one change.
  template <typename F>
    requires std::invocable<F&, T&>
  void modify(F&& change) {
    change(*value_);
  }

  template <typename F>
    requires std::invocable<F&, T>
  auto map(F&& transform) const {
    using U = std::remove_cvref_t<std::invoke_result_t<F&, T>>;
    return MutableBox<U>(transform(T(*value_)));
  }

  String description() const
    requires Describable<T>
  {
    return describe(*value_);
  }

 private:
  std::shared_ptr<T> value_;
};

}  // namespace qv
