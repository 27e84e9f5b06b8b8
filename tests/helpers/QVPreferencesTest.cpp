/*
 * Reads and writes settings through two front ends, QVPreferences and QVPrefs, which share the one
 * standard UserDefaults store. A read finds a stored value first and then the registered default;
 * QVPrefs also takes a fallback from the caller, which counts when neither gives a value of the
 * right kind. The fixture puts an empty in-memory store in place before each test, so the values
 * seen are the registered ones or those the test has set. Later tests cover values with their own
 * stored form: colours as text, bookmarks as file locations, and fonts as a name and a size under
 * separate keys.
 */
#include "helpers/QVPreferences.h"

#include <gtest/gtest.h>

#include <variant>

#include "helpers/KQStringUtil.h"
#include "helpers/QVPrefKey.h"
#include "helpers/QVPrefs.h"
#include "platform/FontManager.h"
#include "platform/Log.h"

namespace qv {
namespace {

using platform::FontManager;
using platform::Log;
using platform::UserDefaults;

// Every test starts from a fresh, empty store (and never touches the user's own).
class QVPreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override { UserDefaults::setStandard(UserDefaults::inMemory()); }
  void TearDown() override { UserDefaults::setStandard(nullptr); }
};

TEST_F(QVPreferencesTest, FreshStoreReadsEveryRegisteredDefault) {
  using Expected = std::variant<bool, int64_t, const char16_t*>;
  struct Case {
    QVPrefKey key;
    // The alternative held here decides which typed getter the loop below checks.
    Expected value;
  };
  using K = QVPrefKey;
  const Case cases[] = {
      {K::AppAllowNoSelection, true},
      {K::AppQuitWhenLastWindowClosed, false},
      {K::AppShowImportAlertAtLaunch, true},
      {K::AppAppearance, int64_t{0}},
      {K::AppLocationSouthernHemisphere, false},
      {K::AppDontWarnWhenSwitchingToPlainText, false},
      {K::AppMyScrubShortcut, u"Scrub"},
      {K::AppQuickMenuGroup, u"Basics"},
      {K::AppNewDocTextFormatType, int64_t{1}},
      {K::AppShowDevelopMenu, true},
      {K::AppDiagnosticsOptIn, false},
      {K::AppCrashReportsOptIn, false},
      {K::AppDiagnosticsLastVersion, u"0000"},
      {K::NSRecentDocumentsLimit, int64_t{5}},
      {K::AppClipWSEnabled, true},
      {K::AppClipWSRichFormat, true},
      {K::AppClipWSAutoCopyPaste, true},
      {K::AppClipWorkspaceFormat, int64_t{1}},
      {K::QVAgentLifeSpan, int64_t{60}},
      {K::WindowShowMyCleaners, false},
      {K::WindowShowMyGroups, false},
      {K::WindowEditorsAreSticky, true},
      {K::FileAddExtensionToNewPlainTextFiles, true},
      {K::FileOpenEncoding, int64_t{4}},
      {K::FileSaveEncoding, int64_t{4}},
      {K::FileIgnoreHTML, false},
      {K::FileIgnoreRichText, false},
      {K::TextEditorShowRuler, true},
      {K::TextEditorShowInvisibles, true},
      {K::TextEditorShowLineNumbers, false},
      {K::TextEditorShowWordCount, false},
      {K::TextEditorDefaultZoom, int64_t{100}},
      {K::TextEditorShowCurrentLine, true},
      {K::TextEditorSubstitutionsInRichTextOnly, false},
      {K::TextEditorCheckSpellingAsYouType, true},
      {K::TextEditorCheckGrammarWithSpelling, true},
      {K::TextEditorCorrectSpellingAutomatically, true},
      {K::TextEditorDataDetectors, false},
      {K::TextEditorSmartCopyPaste, true},
      {K::TextEditorSmartQuotes, false},
      {K::TextEditorSmartDashes, false},
      {K::TextEditorSmartLinks, false},
      {K::TextEditorTextReplacement, true},
      {K::TextEditorUseDarkBackground, false},
      {K::TextEditorUseInspectorBar, true},
      {K::TextEditorPlainFont, u"New Courier"},
      {K::TextEditorPlainFontSize, int64_t{13}},
      {K::TextEditorRichFont, u"Helvetica"},
      {K::TextEditorRichFontSize, int64_t{13}},
      {K::TextEditorTabWidth, int64_t{8}},
      {K::TextEditorInvisiblesColor, u"RGB:0.0 0.7 1.0"},
      {K::TextEditorCurrentLineColor2, u"RGB:1.0 1.0 0.0"},
      {K::SearchFindType, int64_t{0}},
      {K::SearchMatchCase, false},
      {K::SearchMatchLines, true},
      {K::SearchUsePrefForFindAction, true},
      {K::CCEditorShowIDs, false},
      {K::CCEditorCurrentID, u"#lib.start"},
      {K::DevelopDisableAppMove, false},
      {K::DevelopShowBetaActions, false},
  };
  for (const auto& c : cases) {
    const std::string name = toUtf8(c.key.string());
    // Each row is read twice, once as the raw object and once through the typed getter, so a
    // default registered with the wrong kind shows up even if its value looks right.
    Value stored = QVPreferences::objectForKey(c.key);
    if (auto* flag = std::get_if<bool>(&c.value)) {
      EXPECT_EQ(stored, Value(*flag)) << name;
      // The fallback is the opposite of the expected flag, so a getter that merely returned its
      // fallback would fail in each boolean row.
      EXPECT_EQ(QVPrefs::boolForKey(c.key, !*flag), *flag) << name;  // the registered value wins
    } else if (auto* number = std::get_if<int64_t>(&c.value)) {
      EXPECT_EQ(stored, Value(*number)) << name;
      // No row expects -1, so this result cannot come from the fallback.
      EXPECT_EQ(QVPrefs::integerForKey(c.key, -1), *number) << name;
    } else {
      String text = std::get<const char16_t*>(c.value);
      EXPECT_EQ(stored, Value(text)) << name;
      EXPECT_EQ(QVPrefs::stringForKey(c.key, u"other"), text) << name;
    }
  }
  const Value::Dictionary wrap{{u"wrap_amount", Value(70)},    {u"quote_level", Value(1)},
                               {u"quote_prefix", Value(u" ")}, {u"quote_marker", Value(u">")},
                               {u"quote_postfix", Value(u" ")}};
  // These two dictionary keys are not in the table, which is why the size check below adds 2 to
  // the number of rows.
  EXPECT_EQ(QVPrefs::dictionary(K::TextWrapOptions), wrap);
  EXPECT_EQ(QVPrefs::dictionary(K::TextWrapOptionsDefault), wrap);
  // Nothing else is registered.
  EXPECT_EQ(QVPreferences::dictionaryRepresentation().size(), std::size(cases) + 2);
  // A key without a registered default does not exist until something is stored under it.
  EXPECT_FALSE(QVPrefs::exists(K::AppIgnoreCustomIcon));
}

TEST_F(QVPreferencesTest, RemovingAKeyBringsBackItsRegisteredValue) {
  // The stored false only hides the registered true. Removing it uncovers the default again; it
  // does not leave the key empty.
  QVPreferences::setObject(Value(false), QVPrefKey::AppShowDevelopMenu);
  EXPECT_FALSE(QVPreferences::boolForKey(QVPrefKey::AppShowDevelopMenu));
  QVPreferences::removeObjectForKey(QVPrefKey::AppShowDevelopMenu);
  EXPECT_TRUE(QVPreferences::boolForKey(QVPrefKey::AppShowDevelopMenu));

  QVPrefs::set(Value(int64_t{250}), QVPrefKey::TextEditorDefaultZoom);
  EXPECT_EQ(QVPreferences::integerForKey(QVPrefKey::TextEditorDefaultZoom), 250);  // one store
  // Setting a null Value works as a removal: the stored 250 goes and the registered 100 comes
  // back, ahead of the fallback 0.
  QVPrefs::set(Value(), QVPrefKey::TextEditorDefaultZoom);
  EXPECT_EQ(QVPrefs::integerForKey(QVPrefKey::TextEditorDefaultZoom, 0), 100);
  // This key has no registered value, so after the removal nothing is left to find.
  QVPrefs::set(Value(u"x"), QVPrefKey::AppSearchHistory);
  QVPrefs::remove(QVPrefKey::AppSearchHistory);
  EXPECT_FALSE(QVPrefs::exists(QVPrefKey::AppSearchHistory));
}

TEST_F(QVPreferencesTest, ValuesOfAnotherKindTakeTheDefault) {
  // Text is not parsed as a number. With "12" stored, QVPrefs returns the caller's 7 while
  // QVPreferences, which takes no fallback, returns 0.
  QVPreferences::setString(u"12", QVPrefKey::StatsLaunchCount);
  EXPECT_EQ(QVPrefs::integerForKey(QVPrefKey::StatsLaunchCount, 7), 7);
  EXPECT_EQ(QVPreferences::integerForKey(QVPrefKey::StatsLaunchCount), 0);
  // The reverse holds too: the registered integer 0 is not turned into text.
  EXPECT_EQ(QVPrefs::stringForKey(QVPrefKey::AppAppearance, u"d"), u"d");
  EXPECT_FALSE(QVPreferences::stringForKey(QVPrefKey::AppAppearance));
  // For a value that is no array, QVPreferences returns an empty optional and QVPrefs an empty
  // array, so only the first lets a caller tell this from a stored empty array.
  EXPECT_FALSE(QVPreferences::arrayForKey(QVPrefKey::StatsLaunchCount));
  EXPECT_TRUE(QVPrefs::array(QVPrefKey::StatsLaunchCount).empty());
  QVPreferences::setObject(Value(Value::Array{Value(u"a"), Value(int64_t{1})}), QVPrefKey::AppSearchHistory);
  // One element that is not a string rejects the whole array; the strings in it are not picked
  // out.
  EXPECT_FALSE(QVPreferences::stringArrayForKey(QVPrefKey::AppSearchHistory));
  QVPreferences::setObject(Value(Value::Array{Value(u"a"), Value(u"b")}), QVPrefKey::AppSearchHistory);
  EXPECT_EQ(QVPrefs::stringArray(QVPrefKey::AppSearchHistory), (std::vector<String>{u"a", u"b"}));
  QVPreferences::setDouble(2.5, QVPrefKey::StatsLaunchFirstDate);
  EXPECT_DOUBLE_EQ(QVPrefs::doubleForKey(QVPrefKey::StatsLaunchFirstDate, 0), 2.5);
  // Numbers do convert among themselves: the real 2.5 reads as the integer 2, its fraction
  // dropped.
  EXPECT_EQ(QVPreferences::integerForKey(QVPrefKey::StatsLaunchFirstDate), 2);
}

TEST_F(QVPreferencesTest, ColoursKeepOneDecimalPerComponent) {
  QVPreferences::setColor(Color::rgb(0.23, 0.58, 0.91, 1, ColorSpace::CalibratedRGB), u"SomeColor");
  // The stored form is text with each component rounded to one decimal, so 0.23, 0.58 and 0.91
  // become 0.2, 0.6 and 0.9. Alpha has no place in it.
  EXPECT_EQ(QVPreferences::stringForKey(u"SomeColor"), u"RGB:0.2 0.6 0.9");
  auto color = QVPreferences::colorForKey(u"SomeColor");
  ASSERT_TRUE(color);
  EXPECT_EQ(kq_rgbString(*color), u"RGB:0.2 0.6 0.9");
  // The text does not record the colour space, so a calibrated colour comes back as device RGB.
  EXPECT_EQ(color->space, ColorSpace::DeviceRGB);
  EXPECT_FALSE(QVPreferences::colorForKey(u"NoColor"));
  auto invisibles = QVPreferences::colorForKey(QVPrefKey::TextEditorInvisiblesColor);
  ASSERT_TRUE(invisibles);
  EXPECT_NEAR(invisibles->green, 0.7, 1e-12);
}

TEST_F(QVPreferencesTest, BookmarksStoreFileLocationsOnly) {
  Log::Capture capture;
  // A key with nothing stored is an ordinary case: no URL and no log line.
  EXPECT_FALSE(QVPreferences::bookmarkURLForKey(QVPrefKey::AppDatabaseBookmark));
  EXPECT_TRUE(capture.systemLines().empty());

  QVPreferences::setBookmarkURL(Url{u"file:///home/me/Library"}, QVPrefKey::AppDatabaseBookmark);
  EXPECT_EQ(QVPreferences::bookmarkURLForKey(QVPrefKey::AppDatabaseBookmark), (Url{u"file:///home/me/Library"}));

  // A web address is refused on writing: one line is logged and the key stays absent.
  QVPreferences::setBookmarkURL(Url{u"https://example.org/"}, u"Other");
  EXPECT_FALSE(QVPrefs::exists(QVPrefKey(u"Other")));
  // A string stored where bookmark data belongs fails on reading instead, which gives the second
  // log line.
  QVPreferences::setObject(Value(u"not data"), u"Other");
  EXPECT_FALSE(QVPreferences::bookmarkURLForKey(u"Other"));
  auto lines = capture.systemLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Error: Could not store bookmark for key: Other, error: ", 0), 0u);
  EXPECT_EQ(lines[1].rfind("Error: Could not resolve bookmark for key: Other, because of error: ", 0), 0u);
  EXPECT_EQ(lines[1].back(), ' ');
}

TEST_F(QVPreferencesTest, DefaultFontsFallBackToTheUserFonts) {
  // Faces are listed with size 0. The size in the expected fonts therefore has to come from the
  // preference, not from the font manager.
  auto face = [](String name, String family) { return Font{name, family, u"Regular", 0, {}}; };
  // The last two arguments name the user font and the fixed-pitch user font, the replacements for
  // an unknown rich or plain font name.
  FontManager::setShared(FontManager::inMemory(
      {face(u"Helvetica", u"Helvetica"), face(u"Courier", u"Courier"), face(u"Sans", u"Sans"), face(u"Mono", u"Mono")},
      u"Sans", u"Mono"));
  // "New Courier" names no font: the fixed-pitch font at the registered 13 points.
  EXPECT_EQ(QVPreferences::defaultPlainFont(), (Font{u"Mono", u"Mono", u"Regular", 13, {}}));
  EXPECT_EQ(QVPreferences::defaultRichFont(), (Font{u"Helvetica", u"Helvetica", u"Regular", 13, {}}));

  QVPreferences::setString(u"Courier", QVPrefKey::TextEditorPlainFont);
  // A fractional size must survive, so the font size cannot be read through the integer getter,
  // which would give 15.
  QVPreferences::setDouble(15.5, QVPrefKey::TextEditorPlainFontSize);
  EXPECT_EQ(QVPreferences::defaultPlainFont(), (Font{u"Courier", u"Courier", u"Regular", 15.5, {}}));
  QVPreferences::setString(u"Gone", QVPrefKey::TextEditorRichFont);
  // Only the name falls back; the size stays at the registered 13.
  EXPECT_EQ(QVPreferences::defaultRichFont(), (Font{u"Sans", u"Sans", u"Regular", 13, {}}));
  // The shared manager is process-wide, so it is reset here. A failed EXPECT does not leave the
  // test, so this line is still reached.
  FontManager::setShared(nullptr);
}

TEST_F(QVPreferencesTest, ReplacedStoreIsRegisteredOnFirstUse) {
  // This replaces the store that SetUp installed, and nothing here registers defaults for it. The
  // first read has to do that, or the fallback false would come back.
  UserDefaults::setStandard(UserDefaults::inMemory());
  EXPECT_TRUE(QVPrefs::boolForKey(QVPrefKey::AppShowDevelopMenu, false));
  // The text is wrapped in a Url as it stands, without a check that it has a scheme.
  EXPECT_EQ(QVPreferences::URLForKey(QVPrefKey::AppQuickMenuGroup), (Url{u"Basics"}));
}

}  // namespace
}  // namespace qv
