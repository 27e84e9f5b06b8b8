/*
 * Brings stored settings from older key names to the current ones. It first deletes values that
 * are not carried over, then moves renamed entries, then clears retired keys, working through
 * QVPreferences throughout. Old names that are already gone are passed over by the renaming, so a
 * second run finds nothing left to move.
 */
#include "helpers/QVPrefsMigration.h"

#include <utility>

#include "helpers/QVDevelopSettings.h"
#include "helpers/QVPreferences.h"

namespace qv {

void QVPrefsMigration::updateOlderPreferences() {
  // NSRecentDocumentsLimit is still a current key, so removing it brings back its registered
  // default; the other names here have no entry in the defaults table.
  removeKeysInArray({u"AppInvisiblesColor", u"TextEditorCurrentLineColor", u"ClipboardWorkspaceEnabled",
                     u"ClipboardWorkspaceFormat", u"NSRecentDocumentsLimit", u"AppToolbarSizeMode"});
  updateKeyList();
  removeDeprecatedKeys();
}

// Moves the value whatever its kind, without conversion, and overwrites what the new key holds.
// The two names must differ, or the final removal would delete the value just written.
void QVPrefsMigration::renameKey(StringView oldKey, StringView newKey) {
  const Value value = QVPreferences::objectForKey(oldKey);
  if (value.isNone()) return;
  // Written before the old key is removed, so the value is under at least one name at each point.
  QVPreferences::setObject(value, newKey);
  QVPreferences::removeObjectForKey(oldKey);
}

void QVPrefsMigration::removeKeysInArray(const std::vector<StringView>& keys) {
  for (StringView key : keys) QVPreferences::removeObjectForKey(key);
}

void QVPrefsMigration::updateKeyList() {
  // The targets must match the QVPrefKey texts exactly, or the value ends up under a key that is
  // not read. The last pair relies on the store telling upper from lower case.
  static constexpr std::pair<StringView, StringView> moves[] = {
      {u"NewDocCheckSpellingAsYouType", u"TextEditorCheckSpellingAsYouType"},
      {u"NewDocCheckGrammarWithSpelling", u"TextEditorCheckGrammarWithSpelling"},
      {u"NewDocCorrectSpellingAutomatically", u"TextEditorCorrectSpellingAutomatically"},
      {u"NewDocShowRuler", u"TextEditorShowRuler"},
      {u"NewDocDataDetectors", u"TextEditorDataDetectors"},
      {u"NewDocSmartCopyPaste", u"TextEditorSmartCopyPaste"},
      {u"NewDocSmartQuotes", u"TextEditorSmartQuotes"},
      {u"NewDocSmartLinks", u"TextEditorSmartLinks"},
      {u"NewDocTextReplacement", u"TextEditorTextReplacement"},
      {u"NewDocSubstitutionsInRichTextOnly", u"TextEditorSubstitutionsInRichTextOnly"},
      {u"NewDocDefaultZoom", u"TextEditorDefaultZoom"},
      {u"NewDocShowInvisibles", u"TextEditorShowInvisibles"},
      {u"NewDocShowLineNumbers", u"TextEditorShowLineNumbers"},
      {u"NewDocShowWordCount", u"TextEditorShowWordCount"},
      {u"NewDocShowCurrentLine", u"TextEditorShowCurrentLine"},
      {u"NewDocPlainFont", u"TextEditorPlainFont"},
      {u"NewDocPlainFontSize", u"TextEditorPlainFontSize"},
      {u"NewDocRichFont", u"TextEditorRichFont"},
      {u"NewDocRichFontSize", u"TextEditorRichFontSize"},
      {u"TextEditorTabwidth", u"TextEditorTabWidth"},
  };
  for (const auto& [oldKey, newKey] : moves) renameKey(oldKey, newKey);
}

// Values under these names are dropped without being copied, so a name that should survive belongs
// in the move table instead.
void QVPrefsMigration::removeDeprecatedKeys() {
  removeKeysInArray({u"ClipIsRichFormat", u"ClipDefaultZoom", u"ClipShowRuler", u"ClipShowInvisibles",
                     u"ClipShowLineNumbers", u"ClipShowWordCount", u"ClipTextFormat", u"ClipBorder",
                     u"ClipStickySearchType", u"ClipCheckSpellingAsYouType", u"ClipCheckGrammarWithSpelling",
                     u"ClipCorrectSpellingAutomatically", u"ClipDataDetectors", u"ClipSmartCopyPaste",
                     u"ClipSmartQuotes", u"ClipSmartDashes", u"ClipSmartLinks", u"ClipTextReplacement",
                     u"NewDocTextFormatIsRich", u"AppLargerToolbarButtons", u"AppClipboardWorkspaceUseGrayColor",
                     u"CCEditorActionColorStyle", u"AppLastReleaseNumber", u"AppLastBuildNumber",
                     u"DebugNonSystemPrefIcons", u"DebugCustomIconTester", u"DebugDisableAppMove",
                     u"DebugShowDebugGroup", u"DebugShowAdvanceEditorOptions"});
  developCleanupPreferences();
}

// Takes its names from QVDevelopSettings, so a key renamed there is followed here without an edit.
void QVPrefsMigration::developCleanupPreferences() {
  using Keys = QVDevelopSettings;
  removeKeysInArray({Keys::AppToolbarStyle, Keys::AppToolbarDisplayMode, Keys::AppToolbarSizeMode,
                     Keys::DevelopNewMyLibraryDesign, Keys::DevelopCustomIconTester});
}

}  // namespace qv
