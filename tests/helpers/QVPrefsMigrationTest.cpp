/*
 * Runs the upgrade of old settings against an in-memory store and looks at what remains. Each test
 * first writes keys as an earlier state would have left them, then calls the migration or a reset,
 * then reads the store in two ways. QVPreferences gives the value in effect, registered defaults
 * included, while stored() tells whether a key is really present in the persistent domain. Both
 * are needed, because a removed key with a registered default still reads as a value.
 */
#include "helpers/QVPrefsMigration.h"

#include <gtest/gtest.h>

#include "helpers/QVDevelopSettings.h"
#include "helpers/QVPreferences.h"
#include "platform/UserDefaults.h"

namespace qv {
namespace {

// Googletest builds a new fixture object for each test, so defaults_ is a new empty store every
// time. SetUp makes it the standard one, and the helpers write to the same object that the
// migration changes.
class Migration : public ::testing::Test {
 protected:
  void SetUp() override { platform::UserDefaults::setStandard(defaults_); }
  // Another empty store takes over, so the entries of this test are not seen by code that runs
  // later.
  void TearDown() override { platform::UserDefaults::setStandard(platform::UserDefaults::inMemory()); }

  void set(StringView key, Value value) { defaults_->set(key, std::move(value)); }
  // Looks in the persistent domain alone. A lookup through QVPreferences would still find
  // NSRecentDocumentsLimit after its removal, with the registered 5.
  bool stored(StringView key) const { return defaults_->persistentDomain().count(String(key)) != 0; }

  std::shared_ptr<platform::UserDefaults> defaults_ = platform::UserDefaults::inMemory();
};

TEST_F(Migration, MovesRenamedKeysOverWhatTheNewKeyHeld) {
  set(u"NewDocShowRuler", Value(false));
  set(u"NewDocSmartQuotes", Value(true));
  set(u"TextEditorSmartQuotes", Value(false));
  set(u"TextEditorTabwidth", Value(8));
  set(u"NewDocPlainFont", Value(u"Menlo"));
  // Where both names hold a value the old one wins: smart quotes go from false to true.
  // TextEditorTabwidth and TextEditorTabWidth differ only in the case of one letter, so key
  // comparison must be case-sensitive.
  QVPrefsMigration::updateOlderPreferences();

  EXPECT_EQ(QVPreferences::objectForKey(u"TextEditorShowRuler"), Value(false));
  EXPECT_EQ(QVPreferences::objectForKey(u"TextEditorSmartQuotes"), Value(true));
  EXPECT_EQ(QVPreferences::objectForKey(u"TextEditorTabWidth"), Value(8));
  EXPECT_EQ(QVPreferences::objectForKey(u"TextEditorPlainFont"), Value(u"Menlo"));
  for (StringView old : {u"NewDocShowRuler", u"NewDocSmartQuotes", u"TextEditorTabwidth", u"NewDocPlainFont"}) {
    EXPECT_FALSE(stored(old)) << toUtf8(old);
  }
}

TEST_F(Migration, RemovesDroppedDeprecatedAndDeveloperKeys) {
  const std::vector<StringView> gone = {
      u"AppInvisiblesColor", u"TextEditorCurrentLineColor", u"ClipboardWorkspaceEnabled",
      u"ClipboardWorkspaceFormat", u"NSRecentDocumentsLimit", u"ClipIsRichFormat", u"ClipTextReplacement",
      u"NewDocTextFormatIsRich", u"AppLastBuildNumber", u"DebugShowAdvanceEditorOptions",
      QVDevelopSettings::AppToolbarStyle, QVDevelopSettings::AppToolbarDisplayMode,
      QVDevelopSettings::AppToolbarSizeMode, QVDevelopSettings::DevelopNewMyLibraryDesign,
      QVDevelopSettings::DevelopCustomIconTester};
  // Each key gets a value first; otherwise its absence afterwards would prove nothing.
  for (StringView key : gone) set(key, Value(1));
  set(u"TextEditorShowRuler", Value(false));
  QVPrefsMigration::updateOlderPreferences();

  for (StringView key : gone) EXPECT_FALSE(stored(key)) << toUtf8(key);
  EXPECT_EQ(QVPreferences::integerForKey(u"NSRecentDocumentsLimit"), 5);  // the registered value again
  EXPECT_EQ(QVPreferences::objectForKey(u"TextEditorShowRuler"), Value(false));
}

TEST_F(Migration, RunsTwiceToTheSameResult) {
  set(u"NewDocShowRuler", Value(false));
  set(u"AppMyScrubShortcut", Value(u"#NOTHING"));
  QVPrefsMigration::updateOlderPreferences();
  // A copy, not a reference, so the second run cannot change what it is compared with.
  const Value::Dictionary once = defaults_->persistentDomain();
  QVPrefsMigration::updateOlderPreferences();
  EXPECT_EQ(defaults_->persistentDomain(), once);
  // Two entries go in and two are left; a run that also stored a marker of its own would give
  // three.
  EXPECT_EQ(once.size(), 2u);
}

TEST_F(Migration, RenameSkipsAKeyWithNothingStored) {
  set(u"TextEditorShowRuler", Value(false));
  // Nothing is stored under the old name. Moving that absent value across would wipe the false
  // held by the new key.
  QVPrefsMigration::renameKey(u"NewDocShowRuler", u"TextEditorShowRuler");
  EXPECT_EQ(QVPreferences::objectForKey(u"TextEditorShowRuler"), Value(false));
}

TEST_F(Migration, DevelopSettingsReadAndResetTheirKeys) {
  EXPECT_FALSE(QVDevelopSettings::showBetaActions());
  set(QVPrefKey::DevelopShowBetaActions, Value(true));
  EXPECT_TRUE(QVDevelopSettings::showBetaActions());
  EXPECT_FALSE(QVDevelopSettings::showDeveloperBuilds());

  set(QVPrefKey::AppDiagnosticsLastVersion, Value(u"9.1"));
  QVDevelopSettings::resetAskForDiagnostics();
  // "0000" is also the registered default, so this holds whether the reset stores that text or
  // removes the key.
  EXPECT_EQ(QVPreferences::stringForKey(QVPrefKey::AppDiagnosticsLastVersion), u"0000");

  set(QVDevelopSettings::AppToolbarStyle, Value(1));
  set(u"NSToolbar Configuration text.editor.toolbar", Value(Value::Dictionary{}));
  set(u"NSToolbar Configuration my.library.toolbar", Value(Value::Dictionary{}));
  set(u"NSToolbar Configuration other.toolbar", Value(Value::Dictionary{}));
  // The reset removes its toolbar key and the configurations of two named toolbars. It may not go
  // by the common "NSToolbar Configuration " prefix, since the third entry has to stay.
  QVDevelopSettings::resetToolbar();
  EXPECT_FALSE(stored(QVDevelopSettings::AppToolbarStyle));
  EXPECT_FALSE(stored(u"NSToolbar Configuration text.editor.toolbar"));
  EXPECT_FALSE(stored(u"NSToolbar Configuration my.library.toolbar"));
  EXPECT_TRUE(stored(u"NSToolbar Configuration other.toolbar"));
}

}  // namespace
}  // namespace qv
