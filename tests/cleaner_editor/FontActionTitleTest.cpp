// The row titles of the font editors, read through the editors from the atoms' parameters.
#include "cleaner_editor/FontActionTitle.h"

#include <gtest/gtest.h>

#include "cleaner_editor/QVMatchFontAction.h"
#include "cleaner_editor/QVSetFontAction.h"
#include "platform/StringTable.h"
#include "support/FakeActionRow.h"

namespace qv::cleaner_editor {
namespace {

// One line of a title table: the atom to build, the parameters that differ from its defaults, and
// the title they must give. The name appears only in the trace of a failing case.
struct TitleCase {
  const char* name;
  StringView identifier;
  Value::Dictionary parameters;  // replacing the catalogue's defaults; a None value removes the key
  String title;
};

// Builds the atom and its editor first and changes the parameters afterwards, so the title has to
// be worked out from what the atom holds at the time of the call. It is a template because both
// font editors are tested along the same path.
template <class Editor>
String titleOf(const TitleCase& sample) {
  EditedAtom<Editor> edited(sample.identifier);
  for (const auto& [key, value] : sample.parameters) {
    // Storing a none value would leave the key in place, so the case of an absent parameter needs
    // the key removed.
    if (value.isNone())
      edited.atom->removeParamValueForKey(key);
    else
      edited.atom->setParamValue(value, key);
  }
  return edited.editor.calculateTitle();
}

TEST(FontActionTitle, SetFontSpellsOutTheFlaggedParts) {
  const Value none;
  // A part is named only if its flag is a Bool that is true and its value is usable. So use_family
  // set to the number 1 counts as off, and a size given as the text 12 is left out like a size of
  // 0. Typeface 0 has a name of its own here, while an unknown 7 is dropped. Whole sizes print
  // without decimals, 10.5 keeps its fraction. If no part is left, None stands in their place.
  const std::vector<TitleCase> cases{
      {"all three parts", u"style.text.font", {{u"font_typeface", 2}}, u"Set Font: Helvetica, 12pt, Bold"},
      {"all flags off",
       u"style.text.font",
       {{u"use_family", false}, {u"use_size", false}, {u"use_typeface", false}},
       u"Set Font: None"},
      {"size 0 is left out", u"style.text.font", {{u"font_size", 0}}, u"Set Font: Helvetica, Plain"},
      {"fractional size",
       u"style.text.font",
       {{u"font_size", 10.5}, {u"font_typeface", 4}},
       u"Set Font: Helvetica, 10.5pt, Bold + Italic"},
      {"typeface 0 is named", u"style.text.font", {{u"font_typeface", 0}}, u"Set Font: Helvetica, 12pt, No Change"},
      {"unknown typeface", u"style.text.font", {{u"font_typeface", 7}}, u"Set Font: Helvetica, 12pt"},
      {"flag that is not a Bool", u"style.text.font", {{u"use_family", 1}}, u"Set Font: 12pt, Plain"},
      {"missing flag", u"style.text.font", {{u"use_typeface", none}}, u"Set Font: Helvetica, 12pt"},
      {"size as text", u"style.text.font", {{u"font_size", u"12"}}, u"Set Font: Helvetica, Plain"},
      {"missing size", u"style.text.font", {{u"font_size", none}}, u"Set Font: Helvetica, Plain"},
      {"exact font", u"style.text.exactfont", {}, u"Set Exact Font: HelveticaNeue, 12pt"},
      {"exact font without a name", u"style.text.exactfont", {{u"use_fontname", false}}, u"Set Exact Font: 12pt"},
      {"exact font, all off",
       u"style.text.exactfont",
       {{u"use_fontname", false}, {u"use_size", false}},
       u"Set Exact Font: None"},
      {"another identifier", u"style.text.adjustsize", {}, u"Adjust Font Size: None"},
  };
  for (const TitleCase& sample : cases) {
    // The trace names the case in a failure message. EXPECT lets the remaining cases run after a
    // failure.
    SCOPED_TRACE(sample.name);
    EXPECT_EQ(titleOf<QVSetFontAction>(sample), sample.title);
  }
}

TEST(FontActionTitle, MatchFontSaysAnyAndAllSizesForTestsThatAreOff) {
  const Value none;
  // A test that is off still speaks for family and size, as Any and All sizes, but says nothing
  // for the typeface. A test that is on without a usable value adds no words at all: size without
  // a range gives just Any, and if the family is absent as well, even the colon goes. Unlike in
  // the Set Font titles, typeface 0 is not named, and the range is followed by a space before pt.
  const std::vector<TitleCase> cases{
      {"no test", u"if.match.font", {}, u"If Font Matches: Any, All sizes"},
      {"size range",
       u"if.match.font",
       {{u"use_size", true}, {u"font_size_range", u"10-14"}},
       u"If Font Matches: Any, 10-14 pt"},
      {"size test without a range", u"if.match.font", {{u"use_size", true}}, u"If Font Matches: Any"},
      {"family and typeface",
       u"if.match.font",
       {{u"use_family", true}, {u"use_typeface", true}, {u"font_typeface", 3}},
       u"If Font Matches: Helvetica, All sizes, Italic"},
      {"typeface 0 is not named",
       u"if.match.font",
       {{u"use_typeface", true}, {u"font_typeface", 0}},
       u"If Font Matches: Any, All sizes"},
      {"nothing left",
       u"if.match.font",
       {{u"use_family", true}, {u"font_family", none}, {u"use_size", true}},
       u"If Font Matches"},
  };
  for (const TitleCase& sample : cases) {
    SCOPED_TRACE(sample.name);
    EXPECT_EQ(titleOf<QVMatchFontAction>(sample), sample.title);
  }
}

TEST(FontActionTitle, TheShippedStringTableHoldsEveryWordOfTheFontEditors) {
  // The titles' words and those of the font popover, looked up in the default table.
  const platform::StringTable& table = platform::StringTable::named("Localizable");
  for (const char16_t* key : {u"None", u"Any", u"All sizes", u"No Change", u"Plain", u"Bold", u"Italic",
                              u"Bold + Italic", u"Filter fonts", u"Font:", u"Family:", u"Typeface:", u"Size:",
                              u"Sizes:", u"10-14, 18"}) {
    // Only the presence of each key is checked, not its text. A key that is changed in an editor
    // has to be changed here and in the table as well.
    EXPECT_TRUE(table.contains(key)) << toUtf8(key);
  }
}

TEST(FontActionTitle, WithoutARowThereIsNoTitle) {
  // Both editors are made directly, without the atom that titleOf gives them. They must return an
  // empty title rather than fail or show a bare action name.
  QVSetFontAction setFont(u"action-basic");
  QVMatchFontAction matchFont(u"action-if-match-font");
  EXPECT_EQ(setFont.calculateTitle(), u"");
  EXPECT_EQ(matchFont.calculateTitle(), u"");
}

}  // namespace
}  // namespace qv::cleaner_editor
