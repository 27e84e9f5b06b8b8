// QVPrefs: typed reads with a default over the same store as QVPreferences, for the newer classes.
//
// Reads see the registered defaults first: a key the user never set reads as its registered value,
// and a call's default applies only to a key with no value at all or with a value of another kind
// (numbers, including bools, convert among each other; text is never a number). Nothing here fails
// on stored data. Thread-safe.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "helpers/QVPrefKey.h"
#include "platform/Url.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"

namespace qv {

class QVPrefs {
 public:
  // The standard store with the registered defaults in place (QVPreferences::store()).
  static std::shared_ptr<platform::UserDefaults> defaults();

  static String stringForKey(QVPrefKey key, const String& defaultValue);
  static bool boolForKey(QVPrefKey key, bool defaultValue);
  static int64_t integerForKey(QVPrefKey key, int64_t defaultValue);
  static float floatForKey(QVPrefKey key, float defaultValue);
  static double doubleForKey(QVPrefKey key, double defaultValue);

  static std::optional<String> string(QVPrefKey key);
  // Empty when absent or of another kind.
  static Value::Array array(QVPrefKey key);
  // The strings of the array; empty unless it holds strings only.
  static std::vector<String> stringArray(QVPrefKey key);
  static Value::Dictionary dictionary(QVPrefKey key);
  static std::optional<Data> data(QVPrefKey key);
  static std::optional<Url> url(QVPrefKey key);

  // True when a value is stored or registered under the key.
  static bool exists(QVPrefKey key);
  // Stores the value; None removes the key.
  static void set(const Value& value, QVPrefKey key);
  static void remove(QVPrefKey key);
};

}  // namespace qv
