/*
 * Layers typed reading and writing over the standard user defaults. Each access goes through
 * store(), which puts the table of defaults in place before handing the store out, so a read finds
 * the user's value first and the registered one after it. The optional readers fetch the raw value
 * and accept just the matching kind, while numbers and bools use the store's own conversions.
 * Colours, addresses and bookmarks are encoded as text or bytes on the way in and decoded on the
 * way out.
 */
#include "helpers/QVPreferences.h"

#include <mutex>
#include <string>

#include "helpers/KQStringUtil.h"
#include "helpers/QVPrefKey.h"
#include "platform/FontManager.h"
#include "platform/Log.h"

namespace qv {
namespace {

using platform::FontManager;
using platform::Log;
using platform::UserDefaults;

// Three slashes, so an address that names a host after the second slash does not count as a file
// location for the bookmark methods.
constexpr StringView kFileScheme = u"file:///";

// Built afresh for each call and registered under both wrap keys, so the working options and their
// defaults start out equal.
Value::Dictionary wrapOptions() {
  return {{u"wrap_amount", Value(70)},    {u"quote_level", Value(1)},     {u"quote_prefix", Value(u" ")},
          {u"quote_marker", Value(u">")}, {u"quote_postfix", Value(u" ")}};
}

// Holds the defaults that are plain constants. The colours, developer flags and wrap options need
// a conversion or another function and are added by registeredDefaults().
Value::Dictionary fixedDefaults() {
  using K = QVPrefKey;
  // Copies the key text into an owned String, since the dictionary must own its keys, and lets
  // each literal convert to a Value in the parameter.
  auto entry = [](QVPrefKey key, Value value) { return std::make_pair(String(key.string()), std::move(value)); };
  return {
      entry(K::AppAllowNoSelection, true),
      entry(K::AppQuitWhenLastWindowClosed, false),
      entry(K::AppShowImportAlertAtLaunch, true),
      entry(K::AppAppearance, 0),
      entry(K::AppLocationSouthernHemisphere, false),
      entry(K::AppDontWarnWhenSwitchingToPlainText, false),
      entry(K::AppMyScrubShortcut, u"Scrub"),
      entry(K::AppQuickMenuGroup, u"Basics"),
      entry(K::AppNewDocTextFormatType, 1),
      entry(K::AppShowDevelopMenu, true),
      entry(K::AppDiagnosticsOptIn, false),
      entry(K::AppCrashReportsOptIn, false),
      entry(K::AppDiagnosticsLastVersion, u"0000"),
      entry(K::NSRecentDocumentsLimit, 5),
      entry(K::AppClipWSEnabled, true),
      entry(K::AppClipWSRichFormat, true),
      entry(K::AppClipWSAutoCopyPaste, true),
      entry(K::AppClipWorkspaceFormat, 1),
      entry(K::QVAgentLifeSpan, 60),
      entry(K::WindowShowMyCleaners, false),
      entry(K::WindowShowMyGroups, false),
      entry(K::WindowEditorsAreSticky, true),
      entry(K::FileAddExtensionToNewPlainTextFiles, true),
      entry(K::FileOpenEncoding, uint64_t{4}),
      entry(K::FileSaveEncoding, uint64_t{4}),
      entry(K::FileIgnoreHTML, false),
      entry(K::FileIgnoreRichText, false),
      entry(K::TextEditorShowRuler, true),
      entry(K::TextEditorShowInvisibles, true),
      entry(K::TextEditorShowLineNumbers, false),
      entry(K::TextEditorShowWordCount, false),
      entry(K::TextEditorDefaultZoom, 100),
      entry(K::TextEditorShowCurrentLine, true),
      entry(K::TextEditorSubstitutionsInRichTextOnly, false),
      entry(K::TextEditorCheckSpellingAsYouType, true),
      entry(K::TextEditorCheckGrammarWithSpelling, true),
      entry(K::TextEditorCorrectSpellingAutomatically, true),
      entry(K::TextEditorDataDetectors, false),
      entry(K::TextEditorSmartCopyPaste, true),
      entry(K::TextEditorSmartQuotes, false),
      entry(K::TextEditorSmartDashes, false),
      entry(K::TextEditorSmartLinks, false),
      entry(K::TextEditorTextReplacement, true),
      entry(K::TextEditorUseDarkBackground, false),
      entry(K::TextEditorUseInspectorBar, true),
      entry(K::TextEditorPlainFont, u"New Courier"),
      entry(K::TextEditorPlainFontSize, 13),
      entry(K::TextEditorRichFont, u"Helvetica"),
      entry(K::TextEditorRichFontSize, 13),
      entry(K::TextEditorTabWidth, 8),
      entry(K::SearchFindType, 0),
      entry(K::SearchMatchCase, false),
      entry(K::SearchMatchLines, true),
      entry(K::SearchUsePrefForFindAction, true),
      entry(K::CCEditorShowIDs, false),
      entry(K::CCEditorCurrentID, u"#lib.start"),
  };
}

// The store the defaults were last registered with; registering again with the same store is
// harmless, so one remembered store is enough.
std::mutex registrationMutex;
// Weak, so remembering a store does not keep it alive. Once that store is gone, lock() gives null,
// which differs from the current one, so a new store is registered even if it reuses the old
// address.
std::weak_ptr<UserDefaults> registeredStore;

// Calls the given getter, which yields null when the value is of another kind, and copies what it
// finds. The copy matters: callers pass a temporary Value that ends with their return statement,
// so a pointer into it would dangle.
template <typename T>
std::optional<T> strictly(const Value& value, const T* (Value::*get)() const) {
  const T* found = (value.*get)();
  return found ? std::optional<T>(*found) : std::nullopt;
}

// The font named under `nameKey` at the size under `sizeKey`, else the manager's `fallback` of that size.
Font defaultFont(QVPrefKey nameKey, QVPrefKey sizeKey, Font (FontManager::*fallback)(double) const) {
  // A size that is not stored as a number arrives here as 0 and is passed on unchanged.
  double size = QVPreferences::floatForKey(sizeKey);
  auto manager = FontManager::shared();
  // A name entry that is not text becomes an empty name, so the lookup still runs and the fallback
  // below decides.
  auto named = manager->fontWithName(QVPreferences::stringForKey(nameKey).value_or(String()), size);
  // The fallback is a pointer to a member function, called on the same manager that was asked for
  // the named font.
  return named ? *named : ((*manager).*fallback)(size);
}

}  // namespace

Value::Dictionary QVPreferences::developDefaultsDictionary() {
  return {{String(QVPrefKey::DevelopDisableAppMove.string()), Value(false)},
          {String(QVPrefKey::DevelopShowBetaActions.string()), Value(false)}};
}

// Must not call store() or any reader here: both callers hold registrationMutex, which is not
// recursive, so the call would lock it a second time.
Value::Dictionary QVPreferences::registeredDefaults() {
  Value::Dictionary defaults = fixedDefaults();
  // With one decimal per component, 173/255 (about 0.678) is kept as 0.7 and 248/255 (about 0.973)
  // as 1.0, so the default reads back as 0.0, 0.7, 1.0 rather than the exact fractions.
  defaults.insert_or_assign(String(QVPrefKey::TextEditorInvisiblesColor.string()),
                            Value(kq_rgbString(Color::rgb(0, 173 / 255.0, 248 / 255.0, 1, ColorSpace::CalibratedRGB))));
  defaults.insert_or_assign(String(QVPrefKey::TextEditorCurrentLineColor2.string()),
                            Value(kq_rgbString(Color::rgb(1, 1, 0, 1, ColorSpace::CalibratedRGB))));
  for (auto& [key, value] : developDefaultsDictionary()) defaults.insert_or_assign(key, value);
  defaults.insert_or_assign(String(QVPrefKey::TextWrapOptions.string()), Value(wrapOptions()));
  defaults.insert_or_assign(String(QVPrefKey::TextWrapOptionsDefault.string()), Value(wrapOptions()));
  return defaults;
}

// Registers unconditionally, even when the store is already the remembered one; store() skips that
// case.
void QVPreferences::registerDefaultValues() {
  std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  std::lock_guard lock(registrationMutex);
  defaults->registerDefaults(registeredDefaults());
  registeredStore = defaults;
}

std::shared_ptr<UserDefaults> QVPreferences::store() {
  std::shared_ptr<UserDefaults> defaults = UserDefaults::standard();
  std::lock_guard lock(registrationMutex);
  // Switching from store A to B and back to A registers on both switches, since just the last
  // store is remembered. The lock makes the check and the registration one step, so no thread gets
  // a store from here whose defaults are still being filled in.
  if (registeredStore.lock() != defaults) {
    defaults->registerDefaults(registeredDefaults());
    registeredStore = defaults;
  }
  return defaults;
}

Value::Dictionary QVPreferences::dictionaryRepresentation() { return store()->dictionaryRepresentation(); }
Value QVPreferences::objectForKey(StringView key) { return store()->object(key); }
void QVPreferences::setObject(const Value& value, StringView key) { store()->set(key, value); }
void QVPreferences::removeObjectForKey(StringView key) { store()->remove(key); }

// The kind is checked strictly: a stored number 5 gives nothing, not "5".
std::optional<String> QVPreferences::stringForKey(StringView key) {
  return strictly<String>(objectForKey(key), &Value::string);
}

std::optional<Value::Array> QVPreferences::arrayForKey(StringView key) {
  return strictly<Value::Array>(objectForKey(key), &Value::array);
}

std::optional<Value::Dictionary> QVPreferences::dictionaryForKey(StringView key) {
  return strictly<Value::Dictionary>(objectForKey(key), &Value::dictionary);
}

std::optional<Data> QVPreferences::dataForKey(StringView key) {
  return strictly<Data>(objectForKey(key), &Value::data);
}

// One item that is not a string rejects the whole array instead of being skipped. An empty array
// passes and gives an empty vector, which callers can tell from nothing.
std::optional<std::vector<String>> QVPreferences::stringArrayForKey(StringView key) {
  auto array = arrayForKey(key);
  if (!array) return std::nullopt;
  std::vector<String> strings;
  for (const Value& item : *array) {
    if (!item.isString()) return std::nullopt;
    strings.push_back(*item.string());
  }
  return strings;
}

// Wraps the text without checking it, so an empty or malformed string still yields a Url.
std::optional<Url> QVPreferences::URLForKey(StringView key) {
  auto text = stringForKey(key);
  return text ? std::optional<Url>(Url{*text}) : std::nullopt;
}

int64_t QVPreferences::integerForKey(StringView key) { return store()->integer(key); }
float QVPreferences::floatForKey(StringView key) { return static_cast<float>(store()->real(key)); }
double QVPreferences::doubleForKey(StringView key) { return store()->real(key); }
bool QVPreferences::boolForKey(StringView key) { return store()->boolean(key); }

void QVPreferences::setInteger(int64_t value, StringView key) { store()->set(key, Value(value)); }
// Widening to double is exact, so floatForKey returns the same float. Read through doubleForKey, a
// stored 0.1f shows as about 0.10000000149.
void QVPreferences::setFloat(float value, StringView key) { store()->set(key, Value(static_cast<double>(value))); }
void QVPreferences::setDouble(double value, StringView key) { store()->set(key, Value(value)); }
void QVPreferences::setBool(bool value, StringView key) { store()->set(key, Value(value)); }
// Stored as text for URLForKey. Bookmarks are stored as bytes, so neither pair of methods can read
// the other's entries.
void QVPreferences::setURL(const Url& url, StringView key) { store()->set(key, Value(url.absoluteString)); }
void QVPreferences::setString(const String& value, StringView key) { store()->set(key, Value(value)); }

std::optional<Color> QVPreferences::colorForKey(StringView key) {
  auto text = stringForKey(key);
  return text ? std::optional<Color>(kq_deviceColorFromString(*text)) : std::nullopt;
}

void QVPreferences::setColor(const Color& color, StringView key) { setString(kq_rgbString(color), key); }

std::optional<Url> QVPreferences::bookmarkURLForKey(StringView key) {
  Value stored = objectForKey(key);
  // An absent key is a normal case and returns without logging; everything that fails later is
  // reported.
  if (stored.isNone()) return std::nullopt;
  const Data* data = stored.data();
  std::string_view bytes = data ? std::string_view(reinterpret_cast<const char*>(data->data()), data->size())
                                : std::string_view();
  String address = fromUtf8(bytes);
  // A value of another kind has no data and leaves the bytes empty, so the null check comes first
  // and that case joins the same error path as broken UTF-8 and addresses that are not files.
  if (!data || !isValidUtf8(bytes) || !address.starts_with(kFileScheme)) {
    Log::system("Error: Could not resolve bookmark for key: " + toUtf8(key) +
                ", because of error: The bookmark data is not a file location. ");
    return std::nullopt;
  }
  return Url{address};
}

// A refused address returns before the write, so an earlier bookmark under the key stays as it
// was.
void QVPreferences::setBookmarkURL(const Url& url, StringView key) {
  if (!url.absoluteString.starts_with(kFileScheme)) {
    Log::system("Error: Could not store bookmark for key: " + toUtf8(key) +
                ", error: Only file locations can be bookmarked.");
    return;
  }
  std::string bytes = toUtf8(url.absoluteString);
  store()->set(key, Value(Data(bytes.begin(), bytes.end())));
}

// Name and size are read again on each call, so a changed preference shows in the next font
// requested.
Font QVPreferences::defaultPlainFont() {
  return defaultFont(QVPrefKey::TextEditorPlainFont, QVPrefKey::TextEditorPlainFontSize,
                     &FontManager::userFixedPitchFontOfSize);
}

Font QVPreferences::defaultRichFont() {
  return defaultFont(QVPrefKey::TextEditorRichFont, QVPrefKey::TextEditorRichFontSize, &FontManager::userFontOfSize);
}

}  // namespace qv
