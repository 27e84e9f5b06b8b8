/*
 * Offers reads by QVPrefKey in two ways. Text, bools and numbers with a caller's default go
 * straight to the store, which applies that default; the other readers use the strict ones in
 * QVPreferences, and collections turn a missing result into an empty one.
 */
#include "helpers/QVPrefs.h"

#include "helpers/QVPreferences.h"

namespace qv {

// Going through QVPreferences::store() is what guarantees the registered defaults; taking the
// standard store directly would skip them.
std::shared_ptr<platform::UserDefaults> QVPrefs::defaults() { return QVPreferences::store(); }

String QVPrefs::stringForKey(QVPrefKey key, const String& defaultValue) {
  return defaults()->string(key, defaultValue);
}

bool QVPrefs::boolForKey(QVPrefKey key, bool defaultValue) { return defaults()->boolean(key, defaultValue); }

int64_t QVPrefs::integerForKey(QVPrefKey key, int64_t defaultValue) {
  return defaults()->integer(key, defaultValue);
}

float QVPrefs::floatForKey(QVPrefKey key, float defaultValue) {
  // The float default widens to double and back without loss.
  return static_cast<float>(defaults()->real(key, defaultValue));
}

double QVPrefs::doubleForKey(QVPrefKey key, double defaultValue) { return defaults()->real(key, defaultValue); }

std::optional<String> QVPrefs::string(QVPrefKey key) { return QVPreferences::stringForKey(key); }
Value::Array QVPrefs::array(QVPrefKey key) { return QVPreferences::arrayForKey(key).value_or(Value::Array{}); }

// A single item that is not a string empties the whole result.
std::vector<String> QVPrefs::stringArray(QVPrefKey key) {
  return QVPreferences::stringArrayForKey(key).value_or(std::vector<String>{});
}

Value::Dictionary QVPrefs::dictionary(QVPrefKey key) {
  return QVPreferences::dictionaryForKey(key).value_or(Value::Dictionary{});
}

std::optional<Data> QVPrefs::data(QVPrefKey key) { return QVPreferences::dataForKey(key); }
std::optional<Url> QVPrefs::url(QVPrefKey key) { return QVPreferences::URLForKey(key); }
bool QVPrefs::exists(QVPrefKey key) { return defaults()->exists(key); }
void QVPrefs::set(const Value& value, QVPrefKey key) { defaults()->set(key, value); }
void QVPrefs::remove(QVPrefKey key) { defaults()->remove(key); }

}  // namespace qv
