// QVPreferences: the typed settings of the application over the standard user defaults.
//
// What callers may rely on:
//  - Every key of the registered table (registeredDefaults()) reads as its default until the user
//    sets it, and again after removeObjectForKey. The table is registered with a store the first
//    time these preferences use that store (also through QVPrefs), so no launch order matters and a
//    store that tests install is registered on its first use as well.
//  - Every method works on UserDefaults::standard() of the moment; QVPrefs shares it.
//  - Typed readers answer nothing (or 0, 0.0, NO) when the key is absent or holds another kind;
//    text is never read as a number. Nothing here fails on stored data.
//  - Colours are stored as kq_rgbString texts ("RGB:0.0 0.7 1.0"), so a colour keeps one decimal per
//    component through a write and a read.
//  - The default fonts come from the shared font manager (platform/FontManager.h) at the moment of
//    the call.
//  - Bookmarks of locations are the location's file address stored as bytes; only file addresses
//    can be stored.
//
// Thread-safe (the store takes its own lock).
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/Color.h"
#include "platform/Font.h"
#include "platform/Url.h"
#include "platform/UserDefaults.h"
#include "platform/Value.h"

namespace qv {

class QVPreferences {
 public:
  // The standard store, with the registered defaults in place.
  static std::shared_ptr<platform::UserDefaults> store();
  // Registers registeredDefaults() with the standard store of the moment.
  static void registerDefaultValues();
  // The table of defaults, the two colours and the developer defaults included.
  static Value::Dictionary registeredDefaults();
  // "DevelopDisableAppMove" and "DevelopShowBetaActions", both NO.
  static Value::Dictionary developDefaultsDictionary();

  static Value::Dictionary dictionaryRepresentation();
  // None when absent.
  static Value objectForKey(StringView key);
  static void setObject(const Value& value, StringView key);
  static void removeObjectForKey(StringView key);

  static std::optional<String> stringForKey(StringView key);
  static std::optional<Value::Array> arrayForKey(StringView key);
  static std::optional<Value::Dictionary> dictionaryForKey(StringView key);
  static std::optional<Data> dataForKey(StringView key);
  // Nothing unless the value is an array of strings only.
  static std::optional<std::vector<String>> stringArrayForKey(StringView key);
  // A string value as an address.
  static std::optional<Url> URLForKey(StringView key);

  static int64_t integerForKey(StringView key);
  static float floatForKey(StringView key);
  static double doubleForKey(StringView key);
  static bool boolForKey(StringView key);

  static void setInteger(int64_t value, StringView key);
  static void setFloat(float value, StringView key);
  static void setDouble(double value, StringView key);
  static void setBool(bool value, StringView key);
  static void setURL(const Url& url, StringView key);
  static void setString(const String& value, StringView key);

  // The string under the key read as a device colour; nothing when there is no string.
  static std::optional<Color> colorForKey(StringView key);
  static void setColor(const Color& color, StringView key);

  // The file address stored by setBookmarkURL; nothing when absent. Data that is not a stored file
  // address logs "Error: Could not resolve bookmark for key: <key>, because of error: <reason> ".
  static std::optional<Url> bookmarkURLForKey(StringView key);
  // Stores the address of a file URL; any other address logs "Error: Could not store bookmark for
  // key: <key>, error: <reason>" and stores nothing.
  static void setBookmarkURL(const Url& url, StringView key);

  // The installed font named by "TextEditorPlainFont" at the size "TextEditorPlainFontSize"; the
  // user's fixed-pitch font of that size when no font has that name.
  static Font defaultPlainFont();
  // The same with "TextEditorRichFont" and "TextEditorRichFontSize", falling back to the user's font.
  static Font defaultRichFont();
};

}  // namespace qv
