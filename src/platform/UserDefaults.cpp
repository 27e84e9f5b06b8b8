/*
 * Keeps the user's values in persistent_ and the fallback values in registered_, and answers typed
 * reads from the two. Reads go through lookup() under mutex_ and copy the answer out before the
 * lock is released. Setters change persistent_ at once, note the key in unsaved_ and call save(),
 * which merges the noted keys into a fresh reading of the file, writes that and adopts it as
 * persistent_. mutex_ orders the threads of this process; the FileLock, taken while save() runs
 * under mutex_, orders processes that share the file.
 */
#include "platform/UserDefaults.h"

#include "platform/FileIO.h"
#include "platform/FileLock.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PlatformServices.h"
#include "platform/PropertyList.h"

namespace qv::platform {

namespace {

// 64 times 1,048,576, or 67,108,864 bytes: the bound given to readFile, both on opening and before
// a save.
constexpr size_t MaxDefaultsFileBytes = size_t{64} << 20;

// The platform keeps bools and numbers alike as number objects; text is not a number here.
const Value* asNumber(const Value* value) {
  // Accepts null, so lookup()'s result can be passed straight in. An absent key and a value of
  // another kind both come out as null, which the numeric reads turn into their fallback.
  return value && (value->isNumber() || value->isBool()) ? value : nullptr;
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::inMemory() {
  // The empty path is what marks a store as memory-only: save() tests for it. The constructor is
  // private, so std::make_shared could not call it.
  return std::shared_ptr<UserDefaults>(new UserDefaults({}));
}

std::shared_ptr<UserDefaults> UserDefaults::open(std::filesystem::path file) {
  std::shared_ptr<UserDefaults> defaults(new UserDefaults(std::move(file)));
  // Runs without mutex_, which is sound only because no other thread can hold this store yet.
  defaults->load();
  return defaults;
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  return platformServices().made(&PlatformServices::standardDefaults, [] {
    return open(Folders::userDefaults() / "com.ostrevan.quorvane9.plist");
  });
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> defaults) {
  platformServices().standardDefaults = std::move(defaults);
}

std::shared_ptr<UserDefaults> UserDefaults::shared() {
  return platformServices().made(&PlatformServices::groupDefaults, [] {
    return open(Folders::groupContainer() / "N4QZ8KWR2V.com.ostrevan.quorvane.plist");
  });
}

void UserDefaults::setShared(std::shared_ptr<UserDefaults> defaults) {
  platformServices().groupDefaults = std::move(defaults);
}

// The file as it stands: its values, or why there are none.
struct UserDefaults::FileContents {
  Value::Dictionary values;
  bool damaged = false;    // read, but not a dictionary
  std::error_code error;   // could not be read; set only when a file (or something) is there
};

// A missing file gives empty values, no damage and no error, which lets save() go on and create
// it. Any other read failure keeps its error, and that stops the save.
UserDefaults::FileContents UserDefaults::readFileContents() const {
  FileContents contents;
  auto bytes = readFile(file_, &contents.error, MaxDefaultsFileBytes);
  if (!bytes) {
    // No file, or a missing folder (a file where a folder should be): there is nothing to read.
    if (contents.error == std::errc::no_such_file_or_directory || contents.error == std::errc::not_a_directory)
      contents.error.clear();
    return contents;
  }
  auto result = readPropertyList(*bytes);
  if (result && result->isDictionary()) {
    contents.values = std::move(*result->dictionary());
  } else {
    contents.damaged = true;
  }
  return contents;
}

std::error_code UserDefaults::moveDamagedFileAside() const {
  // Keep the damaged file for inspection and start afresh rather than fail every launch.
  std::filesystem::path aside = file_;
  // Appends to the file name itself, where /= would add a path component: "a.plist" becomes
  // "a.plist.damaged" in the same folder.
  aside += ".damaged";
  std::error_code error;
  std::filesystem::rename(file_, aside, error);
  if (error) {
    Log::system("User defaults file " + file_.string() + " is damaged and could not be moved to " + aside.string() +
                ": " + error.message());
  } else {
    Log::system("User defaults file " + file_.string() + " is damaged; moved it to " + aside.string());
  }
  return error;
}

void UserDefaults::load() {
  // Read without the lock, which would make the lock file: writers replace the file whole.
  FileContents contents = readFileContents();
  if (contents.damaged) {
    // Move it only if it is still damaged once no writer can replace it meanwhile.
    std::error_code error;
    auto lock = FileLock::acquire(file_, FileLock::Wait::untilFree, error);
    // Replaces the first reading entirely. If another process wrote a good file before the lock
    // was obtained, its values are loaded and nothing is moved.
    contents = readFileContents();
    if (contents.damaged) moveDamagedFileAside();
  }
  if (contents.error) Log::system("Could not read user defaults from " + file_.string() + ": " + contents.error.message());
  persistent_ = std::move(contents.values);
}

bool UserDefaults::save(const std::function<void(Value::Dictionary&)>& change) {
  if (file_.empty()) {
    if (change) change(persistent_);
    unsaved_.clear();
    return true;
  }
  std::error_code error = Folders::createFolder(file_.parent_path());
  // Declared outside the if so that it lives until save() returns. The lock must span the reading,
  // the merge and the write; otherwise a write by another process in between would be lost.
  std::optional<FileLock> lock;
  if (!error) lock = FileLock::acquire(file_, FileLock::Wait::untilFree, error);
  Value::Dictionary merged;
  if (!error) {
    FileContents contents = readFileContents();
    // Never write over a file that could not be read or kept.
    error = contents.damaged ? moveDamagedFileAside() : contents.error;
    merged = std::move(contents.values);
  }
  if (!error) {
    // A key noted here but absent from persistent_ was removed, so it is erased from the file's
    // values too. For example, with the file at {a: 1, b: 2, c: 3}, and this store having set a to
    // 5 and removed b, the merge gives {a: 5, c: 3}; c survives even if this store never saw it.
    for (const String& key : unsaved_) {
      if (auto value = persistent_.find(key); value != persistent_.end()) {
        merged.insert_or_assign(key, value->second);
      } else {
        merged.erase(key);
      }
    }
    // Runs after the merge, so it sees the unsaved changes, and edits only the local copy, so a
    // failed write discards its edits.
    if (change) change(merged);
    removeStaleTemporaries(file_);  // of writers killed mid-write; the lock keeps out live ones
    error = writeFileAtomically(file_, writeBinaryPropertyList(Value(merged)));
  }
  // Returns with persistent_ and unsaved_ untouched, which is what lets the next save try the same
  // keys again.
  if (error) {
    Log::system("Could not save user defaults to " + file_.string() + ": " + error.message());
    return false;
  }
  persistent_ = std::move(merged);
  unsaved_.clear();
  return true;
}

// The pointer leads into one of the dictionaries and may dangle after a change, so callers must
// finish with it before they release mutex_.
const Value* UserDefaults::lookup(StringView key) const {
  if (auto found = persistent_.find(key); found != persistent_.end()) return &found->second;
  if (auto found = registered_.find(key); found != registered_.end()) return &found->second;
  return nullptr;
}

void UserDefaults::registerDefaults(const Value::Dictionary& defaults) {
  std::lock_guard lock(mutex_);
  for (const auto& [key, value] : defaults) registered_.insert_or_assign(key, value);
}

Value UserDefaults::object(StringView key) const {
  std::lock_guard lock(mutex_);
  const Value* value = lookup(key);
  return value ? *value : Value();
}

bool UserDefaults::exists(StringView key) const {
  std::lock_guard lock(mutex_);
  return lookup(key) != nullptr;
}

String UserDefaults::string(StringView key, String fallback) const {
  std::lock_guard lock(mutex_);
  const Value* value = lookup(key);
  return value ? value->stringOr(std::move(fallback)) : fallback;
}

int64_t UserDefaults::integer(StringView key, int64_t fallback) const {
  std::lock_guard lock(mutex_);
  const Value* value = asNumber(lookup(key));
  return value ? value->integerValue(fallback) : fallback;
}

double UserDefaults::real(StringView key, double fallback) const {
  std::lock_guard lock(mutex_);
  const Value* value = asNumber(lookup(key));
  return value ? value->doubleValue(fallback) : fallback;
}

bool UserDefaults::boolean(StringView key, bool fallback) const {
  std::lock_guard lock(mutex_);
  const Value* value = asNumber(lookup(key));
  return value ? value->boolValue(fallback) : fallback;
}

Value::Array UserDefaults::array(StringView key, Value::Array fallback) const {
  std::lock_guard lock(mutex_);
  const Value* value = lookup(key);
  return value && value->array() ? *value->array() : fallback;
}

Value::Dictionary UserDefaults::dictionary(StringView key, Value::Dictionary fallback) const {
  std::lock_guard lock(mutex_);
  const Value* value = lookup(key);
  return value && value->dictionary() ? *value->dictionary() : fallback;
}

Data UserDefaults::data(StringView key, Data fallback) const {
  std::lock_guard lock(mutex_);
  const Value* value = lookup(key);
  return value && value->data() ? *value->data() : fallback;
}

void UserDefaults::set(StringView key, Value value) {
  // Must come before the lock: remove() takes mutex_ itself, and a std::mutex cannot be locked
  // twice by one thread.
  if (value.isNone()) return remove(key);
  std::lock_guard lock(mutex_);
  unsaved_.emplace(key);
  persistent_.insert_or_assign(String(key), std::move(value));
  save();
}

void UserDefaults::set(Value::Dictionary changes) {
  std::lock_guard lock(mutex_);
  for (auto& [key, value] : changes) {
    // Noted even for a None value whose key is not in persistent_, so that save() erases the key
    // from the file as well.
    unsaved_.insert(key);
    if (value.isNone()) {
      persistent_.erase(key);
    } else {
      persistent_.insert_or_assign(key, std::move(value));
    }
  }
  save();
}

void UserDefaults::remove(StringView key) {
  std::lock_guard lock(mutex_);
  auto found = persistent_.find(key);
  if (found == persistent_.end()) return;
  unsaved_.emplace(key);
  persistent_.erase(found);
  save();
}

bool UserDefaults::update(const std::function<void(Value::Dictionary& values)>& change) {
  std::lock_guard lock(mutex_);
  // The callback runs with mutex_ held, so it must work on the dictionary it is given and not call
  // this store's locking members, which would deadlock.
  return save(change);
}

Value::Dictionary UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  Value::Dictionary merged = registered_;
  // Goes second so that the user's values win: registered {a: 1, b: 2} under persistent {b: 5}
  // gives {a: 1, b: 5}.
  for (const auto& [key, value] : persistent_) merged.insert_or_assign(key, value);
  return merged;
}

Value::Dictionary UserDefaults::persistentDomain() const {
  std::lock_guard lock(mutex_);
  return persistent_;
}

}  // namespace qv::platform
