// A store of settings: a persistent domain of the user's values over a registration domain of
// defaults that lives only in memory.
//
// What callers may rely on:
//  - Reads look in the persistent domain, then in the registered defaults; removing a key brings
//    its registered value back.
//  - Typed reads give their fallback when the key is absent or holds another kind. Bool, Integer,
//    Unsigned and Real are all numbers here (the platform stores each as a number object), so
//    integer(), real() and boolean() convert among them; text is never read as a number (use
//    object(key).integerValue() for that).
//  - A file-backed store reads its binary property-list file once, when opened, and writes it
//    again, atomically, after every change. A damaged file (unreadable, or not a dictionary) is
//    renamed to "<name>.damaged", a line goes to the system log, and the store starts empty.
//    A failed save goes to the system log; the values stay in memory.
//  - standard() is the application's store, "$XDG_CONFIG_HOME/quorvane9/com.ostrevan.quorvane9.plist";
//    shared() is the application group's, "group.plist" in the group container. Both are members of
//    PlatformServices, made on first use; a test's services set holds in-memory ones.
//
// Thread-safe: every member takes the store's lock.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/Value.h"

namespace qv::platform {

class UserDefaults {
 public:
  static std::shared_ptr<UserDefaults> inMemory();
  static std::shared_ptr<UserDefaults> open(std::filesystem::path file);

  static std::shared_ptr<UserDefaults> standard();
  static void setStandard(std::shared_ptr<UserDefaults> defaults);
  static std::shared_ptr<UserDefaults> shared();
  static void setShared(std::shared_ptr<UserDefaults> defaults);

  // Adds `defaults` to the registration domain (a key registered again takes the new value).
  void registerDefaults(const Value::Dictionary& defaults);

  // The value under `key`: None when absent.
  Value object(StringView key) const;
  bool exists(StringView key) const;

  String string(StringView key, String fallback = {}) const;
  int64_t integer(StringView key, int64_t fallback = 0) const;
  double real(StringView key, double fallback = 0) const;
  bool boolean(StringView key, bool fallback = false) const;
  Value::Array array(StringView key, Value::Array fallback = {}) const;
  Value::Dictionary dictionary(StringView key, Value::Dictionary fallback = {}) const;
  Data data(StringView key, Data fallback = {}) const;

  // Stores `value` under `key` in the persistent domain; a None value removes the key.
  void set(StringView key, Value value);
  // Stores every entry of `changes` as `set` would, with a single write of the file.
  void set(Value::Dictionary changes);
  void remove(StringView key);

  // Both domains merged, the user's values over the registered ones.
  Value::Dictionary dictionaryRepresentation() const;
  // The user's values alone.
  Value::Dictionary persistentDomain() const;

  // The backing file; empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }

 private:
  explicit UserDefaults(std::filesystem::path file) : file_(std::move(file)) {}
  void load();
  void save() const;                          // REQUIRES: mutex_ held
  const Value* lookup(StringView key) const;  // REQUIRES: mutex_ held

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  Value::Dictionary persistent_;
  Value::Dictionary registered_;
};

}  // namespace qv::platform
