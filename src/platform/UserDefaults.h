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
//  - A file-backed store reads its binary property-list file when opened and writes it atomically
//    after every change. Several processes may share the file: each write takes the file's
//    FileLock, reads the file again, and puts only the keys this store changed over what it finds,
//    so no process undoes another's changes; afterwards the store holds the merged values.
//    update() runs a read-modify-write (a counter) on the file's current values under that lock.
//  - A damaged file (readable, but not a property-list dictionary) is renamed to "<name>.damaged",
//    a line goes to the system log, and the store starts empty. A file that cannot be read (other
//    than a missing one), or a damaged one that cannot be moved, is never written over: the store
//    starts empty, and the error and each refused save go to the system log.
//  - A failed save goes to the system log; the values stay in memory and are written with the
//    next save that succeeds. Reads never write; opening writes only to move a damaged file
//    aside (under the lock, which makes the lock file).
//  - standard() is the application's store, "$XDG_CONFIG_HOME/quorvane9/com.ostrevan.quorvane9.plist";
//    shared() is the application group's suite, "N4QZ8KWR2V.com.ostrevan.quorvane.plist" in the
//    group container. Both are members of PlatformServices, made on first use; a test's services
//    set holds in-memory ones.
//
// Thread-safe: every member takes the store's lock.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <set>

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
  // Lets `change` edit the user's values as they stand in the file now (with this store's unsaved
  // changes over them) and writes the result. Answers whether it was written; on failure nothing
  // changes (a system log line says why). An in-memory store edits its values directly.
  bool update(const std::function<void(Value::Dictionary& values)>& change);

  // Both domains merged, the user's values over the registered ones.
  Value::Dictionary dictionaryRepresentation() const;
  // The user's values alone.
  Value::Dictionary persistentDomain() const;

  // The backing file; empty for an in-memory store.
  const std::filesystem::path& file() const { return file_; }

 private:
  explicit UserDefaults(std::filesystem::path file) : file_(std::move(file)) {}
  struct FileContents;
  void load();
  FileContents readFileContents() const;
  std::error_code moveDamagedFileAside() const;
  // Writes the file's values with unsaved_ and then `change` over them. REQUIRES: mutex_ held.
  bool save(const std::function<void(Value::Dictionary&)>& change = {});
  const Value* lookup(StringView key) const;  // REQUIRES: mutex_ held

  std::filesystem::path file_;
  mutable std::mutex mutex_;
  Value::Dictionary persistent_;
  std::set<String, std::less<>> unsaved_;  // keys whose value (or absence) the file lacks
  Value::Dictionary registered_;
};

}  // namespace qv::platform
