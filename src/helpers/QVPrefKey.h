// QVPrefKey names one user default: a typed key whose value is the key string ("AppShowDevelopMenu").
// Each key is a constant named exactly as its string. A key converts to a string view wherever the
// preferences take a key, and compares by its string.
#pragma once

#include "platform/String.h"

namespace qv {

// A key is only a view of its text, so it is cheap to pass by value and usable in constant
// expressions. Adding one takes a declaration in the class and a definition below it whose text
// repeats the name; a text that differs would still compile but read and write another entry. A
// default, if wanted, goes into the table behind QVPreferences::registeredDefaults().
class QVPrefKey {
 public:
  // Explicit, so loose text does not turn into a key by itself: QVPrefs takes QVPrefKey and
  // rejects a bare string, while QVPreferences takes a StringView and accepts both.
  constexpr explicit QVPrefKey(StringView key) : key_(key) {}
  constexpr StringView string() const { return key_; }
  // Implicit on purpose: QVPrefs hands its keys straight to QVPreferences and to the store, which
  // are called there without string().
  constexpr operator StringView() const { return key_; }
  // Compares characters, not addresses, so a key built at run time from equal text equals the
  // constant.
  friend constexpr bool operator==(QVPrefKey a, QVPrefKey b) { return a.key_ == b.key_; }

  // App
  static const QVPrefKey AppAllowNoSelection;
  static const QVPrefKey AppQuitWhenLastWindowClosed;
  static const QVPrefKey AppShowImportAlertAtLaunch;
  // Registered as the integer 0, which is also what integerForKey answers for a value that is not
  // a number.
  static const QVPrefKey AppAppearance;
  static const QVPrefKey AppLocationSouthernHemisphere;
  static const QVPrefKey AppDontWarnWhenSwitchingToPlainText;
  // Text, registered as "Scrub".
  static const QVPrefKey AppMyScrubShortcut;
  static const QVPrefKey AppQuickMenuGroup;
  // An integer registered as 1, so a 0 from integerForKey means that 0 or something other than a
  // number was stored, not that the key is unset.
  static const QVPrefKey AppNewDocTextFormatType;
  static const QVPrefKey AppShowDevelopMenu;
  // This and AppCrashReportsOptIn are registered as false, so both stay off until a value is set.
  static const QVPrefKey AppDiagnosticsOptIn;
  static const QVPrefKey AppCrashReportsOptIn;
  // Text, registered as "0000". Read it with a string reader: text is never taken as a number, so
  // integerForKey would answer 0 even for "1234".
  static const QVPrefKey AppDiagnosticsLastVersion;
  // From here to AppIgnoreUnicodeSoftReturns no default is registered. QVPreferences answers
  // nothing, 0 or false until a value is stored, and in QVPrefs the default given by the caller
  // applies.
  static const QVPrefKey AppIgnoreCustomIcon;
  static const QVPrefKey AppDatabaseBookmark;
  static const QVPrefKey AppSearchHistory;
  static const QVPrefKey AppSearchHistoryLimit;
  static const QVPrefKey AppSearchAutoFindClip;
  static const QVPrefKey AppLastVersionRun;
  static const QVPrefKey AppIgnoreUnicodeSoftReturns;
  // Registered as 5. QVPrefsMigration::updateOlderPreferences removes any stored value, after
  // which the key reads as 5 again.
  static const QVPrefKey NSRecentDocumentsLimit;

  // Clipboard workspace and agent
  static const QVPrefKey AppClipWSEnabled;
  static const QVPrefKey AppClipWSRichFormat;
  static const QVPrefKey AppClipWSAutoCopyPaste;
  // An integer registered as 1. The migration deletes the older ClipboardWorkspaceFormat without
  // copying its value here.
  static const QVPrefKey AppClipWorkspaceFormat;
  static const QVPrefKey QVAgentLifeSpan;
  // Has no registered default, unlike QVAgentLifeSpan, which starts at 60.
  static const QVPrefKey QVAgentLaunch;

  // Windows
  static const QVPrefKey WindowShowMyCleaners;
  static const QVPrefKey WindowShowMyGroups;
  // Registered as true, while the two other window keys start as false.
  static const QVPrefKey WindowEditorsAreSticky;

  // Files
  static const QVPrefKey FileAddExtensionToNewPlainTextFiles;
  // Both encoding keys are registered as unsigned 64-bit numbers with the same starting value, but
  // they are stored apart, so changing one leaves the other alone.
  static const QVPrefKey FileOpenEncoding;
  static const QVPrefKey FileSaveEncoding;
  static const QVPrefKey FileIgnoreHTML;
  static const QVPrefKey FileIgnoreRichText;

  // Text editor
  static const QVPrefKey TextEditorShowRuler;
  // Many of the editor keys in this group receive the value of an older NewDoc key through
  // QVPrefsMigration::updateKeyList. Renaming one here means changing the target name there too,
  // as that table spells the names out as plain text.
  static const QVPrefKey TextEditorShowInvisibles;
  static const QVPrefKey TextEditorShowLineNumbers;
  static const QVPrefKey TextEditorShowWordCount;
  // An integer registered as 100; a stored value that is not a number makes integerForKey answer
  // 0.
  static const QVPrefKey TextEditorDefaultZoom;
  static const QVPrefKey TextEditorShowCurrentLine;
  static const QVPrefKey TextEditorSubstitutionsInRichTextOnly;
  static const QVPrefKey TextEditorCheckSpellingAsYouType;
  static const QVPrefKey TextEditorCheckGrammarWithSpelling;
  static const QVPrefKey TextEditorCorrectSpellingAutomatically;
  static const QVPrefKey TextEditorDataDetectors;
  static const QVPrefKey TextEditorSmartCopyPaste;
  static const QVPrefKey TextEditorSmartQuotes;
  static const QVPrefKey TextEditorSmartDashes;
  static const QVPrefKey TextEditorSmartLinks;
  static const QVPrefKey TextEditorTextReplacement;
  static const QVPrefKey TextEditorUseDarkBackground;
  static const QVPrefKey TextEditorUseInspectorBar;
  // A font name that QVPreferences::defaultPlainFont looks up at the size under
  // TextEditorPlainFontSize. A name without an installed font is not an error; the user's
  // fixed-pitch font takes its place.
  static const QVPrefKey TextEditorPlainFont;
  // Registered as 13 and read as a float, so fractional sizes such as 12.5 work as well.
  static const QVPrefKey TextEditorPlainFontSize;
  // The counterpart for QVPreferences::defaultRichFont, which falls back to the user's ordinary
  // font instead of the fixed-pitch one.
  static const QVPrefKey TextEditorRichFont;
  static const QVPrefKey TextEditorRichFontSize;
  // Registered as 8. The migration fills it from TextEditorTabwidth, which differs only in the
  // case of the "w".
  static const QVPrefKey TextEditorTabWidth;
  // Colour text, not a colour object: write it with QVPreferences::setColor and read it with
  // colorForKey.
  static const QVPrefKey TextEditorInvisiblesColor;
  // Also colour text, registered as full red and green without blue. The value under the older
  // name without the 2 is deleted by the migration, not moved here.
  static const QVPrefKey TextEditorCurrentLineColor2;

  // Text
  static const QVPrefKey TextWrapOptions;
  // Holds a dictionary and starts with the same content as TextWrapOptions. Being a separate
  // entry, it keeps its values when TextWrapOptions is changed.
  static const QVPrefKey TextWrapOptionsDefault;

  // Search
  static const QVPrefKey SearchFindType;
  static const QVPrefKey SearchMatchCase;
  // Registered as true, as is SearchUsePrefForFindAction, whereas SearchMatchCase starts as false.
  static const QVPrefKey SearchMatchLines;
  static const QVPrefKey SearchUsePrefForFindAction;

  // Statistics and news
  static const QVPrefKey StatsLaunchFirstDate;
  // None of the keys in this group has a registered default, so a count reads as 0 before its
  // first write and objectForKey gives None.
  static const QVPrefKey StatsLaunchCount;
  static const QVPrefKey StatsTotalCount;
  static const QVPrefKey StatsTextsize;
  static const QVPrefKey StatsCleaners;
  static const QVPrefKey Statistics;
  static const QVPrefKey NewsNextCheckTime;

  // Cleaners and the cleaner editor
  static const QVPrefKey CleanerFavorites;
  // Like CleanerFavorites it has no registered default; the optional readers answer nothing and
  // the QVPrefs collection readers answer an empty collection.
  static const QVPrefKey CleanerRecent;
  static const QVPrefKey CCEditorShowIDs;
  // Text, registered as "#lib.start", so a string reader finds an identifier even before one has
  // been stored.
  static const QVPrefKey CCEditorCurrentID;

  // Developer
  static const QVPrefKey DevelopDisableAppMove;
  // Both developer keys get their false default from QVPreferences::developDefaultsDictionary,
  // which registeredDefaults merges into the main table.
  static const QVPrefKey DevelopShowBetaActions;

 private:
  // Does not own the characters. The constants below point at string literals, which live as long
  // as the program; a key built from a temporary string would be left dangling.
  StringView key_;
};

// The constants are defined out here because the class is still incomplete inside its own body and
// cannot hold constexpr members of its own type there. With inline, the header can be included in
// many source files and each constant remains a single object.
inline constexpr QVPrefKey QVPrefKey::AppAllowNoSelection{u"AppAllowNoSelection"};
inline constexpr QVPrefKey QVPrefKey::AppQuitWhenLastWindowClosed{u"AppQuitWhenLastWindowClosed"};
inline constexpr QVPrefKey QVPrefKey::AppShowImportAlertAtLaunch{u"AppShowImportAlertAtLaunch"};
inline constexpr QVPrefKey QVPrefKey::AppAppearance{u"AppAppearance"};
inline constexpr QVPrefKey QVPrefKey::AppLocationSouthernHemisphere{u"AppLocationSouthernHemisphere"};
inline constexpr QVPrefKey QVPrefKey::AppDontWarnWhenSwitchingToPlainText{u"AppDontWarnWhenSwitchingToPlainText"};
inline constexpr QVPrefKey QVPrefKey::AppMyScrubShortcut{u"AppMyScrubShortcut"};
inline constexpr QVPrefKey QVPrefKey::AppQuickMenuGroup{u"AppQuickMenuGroup"};
inline constexpr QVPrefKey QVPrefKey::AppNewDocTextFormatType{u"AppNewDocTextFormatType"};
inline constexpr QVPrefKey QVPrefKey::AppShowDevelopMenu{u"AppShowDevelopMenu"};
inline constexpr QVPrefKey QVPrefKey::AppDiagnosticsOptIn{u"AppDiagnosticsOptIn"};
inline constexpr QVPrefKey QVPrefKey::AppCrashReportsOptIn{u"AppCrashReportsOptIn"};
inline constexpr QVPrefKey QVPrefKey::AppDiagnosticsLastVersion{u"AppDiagnosticsLastVersion"};
inline constexpr QVPrefKey QVPrefKey::AppIgnoreCustomIcon{u"AppIgnoreCustomIcon"};
inline constexpr QVPrefKey QVPrefKey::AppDatabaseBookmark{u"AppDatabaseBookmark"};
inline constexpr QVPrefKey QVPrefKey::AppSearchHistory{u"AppSearchHistory"};
inline constexpr QVPrefKey QVPrefKey::AppSearchHistoryLimit{u"AppSearchHistoryLimit"};
inline constexpr QVPrefKey QVPrefKey::AppSearchAutoFindClip{u"AppSearchAutoFindClip"};
inline constexpr QVPrefKey QVPrefKey::AppLastVersionRun{u"AppLastVersionRun"};
inline constexpr QVPrefKey QVPrefKey::AppIgnoreUnicodeSoftReturns{u"AppIgnoreUnicodeSoftReturns"};
inline constexpr QVPrefKey QVPrefKey::NSRecentDocumentsLimit{u"NSRecentDocumentsLimit"};
inline constexpr QVPrefKey QVPrefKey::AppClipWSEnabled{u"AppClipWSEnabled"};
inline constexpr QVPrefKey QVPrefKey::AppClipWSRichFormat{u"AppClipWSRichFormat"};
inline constexpr QVPrefKey QVPrefKey::AppClipWSAutoCopyPaste{u"AppClipWSAutoCopyPaste"};
inline constexpr QVPrefKey QVPrefKey::AppClipWorkspaceFormat{u"AppClipWorkspaceFormat"};
inline constexpr QVPrefKey QVPrefKey::QVAgentLifeSpan{u"QVAgentLifeSpan"};
inline constexpr QVPrefKey QVPrefKey::QVAgentLaunch{u"QVAgentLaunch"};
inline constexpr QVPrefKey QVPrefKey::WindowShowMyCleaners{u"WindowShowMyCleaners"};
inline constexpr QVPrefKey QVPrefKey::WindowShowMyGroups{u"WindowShowMyGroups"};
inline constexpr QVPrefKey QVPrefKey::WindowEditorsAreSticky{u"WindowEditorsAreSticky"};
inline constexpr QVPrefKey QVPrefKey::FileAddExtensionToNewPlainTextFiles{u"FileAddExtensionToNewPlainTextFiles"};
inline constexpr QVPrefKey QVPrefKey::FileOpenEncoding{u"FileOpenEncoding"};
inline constexpr QVPrefKey QVPrefKey::FileSaveEncoding{u"FileSaveEncoding"};
inline constexpr QVPrefKey QVPrefKey::FileIgnoreHTML{u"FileIgnoreHTML"};
inline constexpr QVPrefKey QVPrefKey::FileIgnoreRichText{u"FileIgnoreRichText"};
inline constexpr QVPrefKey QVPrefKey::TextEditorShowRuler{u"TextEditorShowRuler"};
inline constexpr QVPrefKey QVPrefKey::TextEditorShowInvisibles{u"TextEditorShowInvisibles"};
inline constexpr QVPrefKey QVPrefKey::TextEditorShowLineNumbers{u"TextEditorShowLineNumbers"};
inline constexpr QVPrefKey QVPrefKey::TextEditorShowWordCount{u"TextEditorShowWordCount"};
inline constexpr QVPrefKey QVPrefKey::TextEditorDefaultZoom{u"TextEditorDefaultZoom"};
inline constexpr QVPrefKey QVPrefKey::TextEditorShowCurrentLine{u"TextEditorShowCurrentLine"};
inline constexpr QVPrefKey QVPrefKey::TextEditorSubstitutionsInRichTextOnly{u"TextEditorSubstitutionsInRichTextOnly"};
inline constexpr QVPrefKey QVPrefKey::TextEditorCheckSpellingAsYouType{u"TextEditorCheckSpellingAsYouType"};
inline constexpr QVPrefKey QVPrefKey::TextEditorCheckGrammarWithSpelling{u"TextEditorCheckGrammarWithSpelling"};
inline constexpr QVPrefKey QVPrefKey::TextEditorCorrectSpellingAutomatically{u"TextEditorCorrectSpellingAutomatically"};
inline constexpr QVPrefKey QVPrefKey::TextEditorDataDetectors{u"TextEditorDataDetectors"};
inline constexpr QVPrefKey QVPrefKey::TextEditorSmartCopyPaste{u"TextEditorSmartCopyPaste"};
inline constexpr QVPrefKey QVPrefKey::TextEditorSmartQuotes{u"TextEditorSmartQuotes"};
inline constexpr QVPrefKey QVPrefKey::TextEditorSmartDashes{u"TextEditorSmartDashes"};
inline constexpr QVPrefKey QVPrefKey::TextEditorSmartLinks{u"TextEditorSmartLinks"};
inline constexpr QVPrefKey QVPrefKey::TextEditorTextReplacement{u"TextEditorTextReplacement"};
inline constexpr QVPrefKey QVPrefKey::TextEditorUseDarkBackground{u"TextEditorUseDarkBackground"};
inline constexpr QVPrefKey QVPrefKey::TextEditorUseInspectorBar{u"TextEditorUseInspectorBar"};
inline constexpr QVPrefKey QVPrefKey::TextEditorPlainFont{u"TextEditorPlainFont"};
inline constexpr QVPrefKey QVPrefKey::TextEditorPlainFontSize{u"TextEditorPlainFontSize"};
inline constexpr QVPrefKey QVPrefKey::TextEditorRichFont{u"TextEditorRichFont"};
inline constexpr QVPrefKey QVPrefKey::TextEditorRichFontSize{u"TextEditorRichFontSize"};
inline constexpr QVPrefKey QVPrefKey::TextEditorTabWidth{u"TextEditorTabWidth"};
inline constexpr QVPrefKey QVPrefKey::TextEditorInvisiblesColor{u"TextEditorInvisiblesColor"};
inline constexpr QVPrefKey QVPrefKey::TextEditorCurrentLineColor2{u"TextEditorCurrentLineColor2"};
inline constexpr QVPrefKey QVPrefKey::TextWrapOptions{u"TextWrapOptions"};
inline constexpr QVPrefKey QVPrefKey::TextWrapOptionsDefault{u"TextWrapOptionsDefault"};
inline constexpr QVPrefKey QVPrefKey::SearchFindType{u"SearchFindType"};
inline constexpr QVPrefKey QVPrefKey::SearchMatchCase{u"SearchMatchCase"};
inline constexpr QVPrefKey QVPrefKey::SearchMatchLines{u"SearchMatchLines"};
inline constexpr QVPrefKey QVPrefKey::SearchUsePrefForFindAction{u"SearchUsePrefForFindAction"};
inline constexpr QVPrefKey QVPrefKey::StatsLaunchFirstDate{u"StatsLaunchFirstDate"};
inline constexpr QVPrefKey QVPrefKey::StatsLaunchCount{u"StatsLaunchCount"};
inline constexpr QVPrefKey QVPrefKey::StatsTotalCount{u"StatsTotalCount"};
inline constexpr QVPrefKey QVPrefKey::StatsTextsize{u"StatsTextsize"};
inline constexpr QVPrefKey QVPrefKey::StatsCleaners{u"StatsCleaners"};
inline constexpr QVPrefKey QVPrefKey::Statistics{u"Statistics"};
inline constexpr QVPrefKey QVPrefKey::NewsNextCheckTime{u"NewsNextCheckTime"};
inline constexpr QVPrefKey QVPrefKey::CleanerFavorites{u"CleanerFavorites"};
inline constexpr QVPrefKey QVPrefKey::CleanerRecent{u"CleanerRecent"};
inline constexpr QVPrefKey QVPrefKey::CCEditorShowIDs{u"CCEditorShowIDs"};
inline constexpr QVPrefKey QVPrefKey::CCEditorCurrentID{u"CCEditorCurrentID"};
inline constexpr QVPrefKey QVPrefKey::DevelopDisableAppMove{u"DevelopDisableAppMove"};
inline constexpr QVPrefKey QVPrefKey::DevelopShowBetaActions{u"DevelopShowBetaActions"};

}  // namespace qv
