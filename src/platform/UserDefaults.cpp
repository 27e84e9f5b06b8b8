#include "platform/UserDefaults.h"

#include "platform/FileIO.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PropertyList.h"

namespace qv::platform {

namespace {

constexpr size_t MaxDefaultsFileBytes = size_t{64} << 20;

std::mutex& instancesMutex() {
  static std::mutex mutex;
  return mutex;
}
std::shared_ptr<UserDefaults> standardInstance;  // guarded by instancesMutex()
std::shared_ptr<UserDefaults> sharedInstance;    // guarded by instancesMutex()

// The platform keeps bools and numbers alike as number objects; text is not a number here.
const Value* asNumber(const Value* value) {
  return value && (value->isNumber() || value->isBool()) ? value : nullptr;
}

}  // namespace

std::shared_ptr<UserDefaults> UserDefaults::inMemory() {
  return std::shared_ptr<UserDefaults>(new UserDefaults({}));
}

std::shared_ptr<UserDefaults> UserDefaults::open(std::filesystem::path file) {
  std::shared_ptr<UserDefaults> defaults(new UserDefaults(std::move(file)));
  defaults->load();
  return defaults;
}

std::shared_ptr<UserDefaults> UserDefaults::standard() {
  std::lock_guard lock(instancesMutex());
  if (!standardInstance) standardInstance = open(Folders::userDefaults() / "com.ostrevan.quorvane9.plist");
  return standardInstance;
}

void UserDefaults::setStandard(std::shared_ptr<UserDefaults> defaults) {
  std::lock_guard lock(instancesMutex());
  standardInstance = std::move(defaults);
}

std::shared_ptr<UserDefaults> UserDefaults::shared() {
  std::lock_guard lock(instancesMutex());
  if (!sharedInstance) sharedInstance = open(Folders::groupContainer() / "group.plist");
  return sharedInstance;
}

void UserDefaults::setShared(std::shared_ptr<UserDefaults> defaults) {
  std::lock_guard lock(instancesMutex());
  sharedInstance = std::move(defaults);
}

void UserDefaults::load() {
  std::error_code error;
  auto bytes = readFile(file_, &error, MaxDefaultsFileBytes);
  if (!bytes) {
    if (error == std::errc::no_such_file_or_directory) return;
  } else {
    auto result = readPropertyList(*bytes);
    if (result && result->isDictionary()) {
      persistent_ = std::move(*result->dictionary());
      return;
    }
  }
  // Keep the damaged file for inspection and start afresh rather than fail every launch.
  std::filesystem::path aside = file_;
  aside += ".damaged";
  std::error_code renameError;
  std::filesystem::rename(file_, aside, renameError);
  Log::system("User defaults file " + file_.string() + " is damaged; moved it to " + aside.string());
}

void UserDefaults::save() const {
  if (file_.empty()) return;
  std::error_code error = Folders::createFolder(file_.parent_path());
  if (!error) error = writeFileAtomically(file_, writeBinaryPropertyList(Value(persistent_)));
  if (error) Log::system("Could not save user defaults to " + file_.string() + ": " + error.message());
}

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
  if (value.isNone()) return remove(key);
  std::lock_guard lock(mutex_);
  persistent_.insert_or_assign(String(key), std::move(value));
  save();
}

void UserDefaults::set(Value::Dictionary changes) {
  std::lock_guard lock(mutex_);
  for (auto& [key, value] : changes) {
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
  persistent_.erase(found);
  save();
}

Value::Dictionary UserDefaults::dictionaryRepresentation() const {
  std::lock_guard lock(mutex_);
  Value::Dictionary merged = registered_;
  for (const auto& [key, value] : persistent_) merged.insert_or_assign(key, value);
  return merged;
}

Value::Dictionary UserDefaults::persistentDomain() const {
  std::lock_guard lock(mutex_);
  return persistent_;
}

}  // namespace qv::platform
