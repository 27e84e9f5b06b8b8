// SharedObject<T> holds the one T of the running application and is where `T::shared()` finds it.
// The application's owner (app/DesktopServices.h) keeps one SharedObject per such object, so the
// folders below the application reach them without naming it, and they all go with the owner.
//
// What callers may rely on:
//  - While a SharedObject<T> lives, it is the current one of T; destroying it puts back the one
//    before it (holders nest, the newest in front), and destroys its object.
//  - `get` makes the object with `make` on first use (windows are made when first shown), and
//    after `reset` makes a fresh one.
//  - `current(what)` answers the current holder's object; with no holder it throws
//    std::logic_error naming `what`, so a use before the application is built or after it is torn
//    down fails at once instead of reaching a stale object. `holder()` is null then.
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

namespace qv::ui {

template <typename T>
class SharedObject {
 public:
  using Make = std::function<std::unique_ptr<T>()>;

  explicit SharedObject(Make make) : make_(std::move(make)), previous_(std::exchange(currentHolder(), this)) {}
  ~SharedObject() {
    object_.reset();  // while it is still the current one: its destructor may reach itself
    currentHolder() = previous_;
  }
  SharedObject(const SharedObject&) = delete;
  SharedObject& operator=(const SharedObject&) = delete;

  T& get() {
    if (!object_) object_ = make_();
    return *object_;
  }
  bool made() const { return object_ != nullptr; }
  void reset() { object_.reset(); }
  void replace(std::unique_ptr<T> object) { object_ = std::move(object); }

  static SharedObject* holder() { return currentHolder(); }
  static T& current(const char* what) {
    if (currentHolder() == nullptr) throw std::logic_error(std::string("the application is not built: no ") + what);
    return currentHolder()->get();
  }

 private:
  static SharedObject*& currentHolder() {
    static SharedObject* holder = nullptr;  // a pointer only: the object lives in its holder
    return holder;
  }

  Make make_;
  std::unique_ptr<T> object_;
  SharedObject* previous_;
};

}  // namespace qv::ui
