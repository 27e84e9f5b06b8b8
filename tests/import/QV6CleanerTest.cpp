/*
 * These tests follow generation-6 cleaners on their way to newer formats. A single action is
 * converted with `convertedAtomArray`, which can give no atom, one atom or a whole conditional
 * block, with renamed identifiers and parameters. Other tests read and write the dictionary form
 * of a complete cleaner, and the last one runs the full chain through format 7 and
 * `QV7CleanerImporter` into an action tree. Tests that resolve font names use a fixture with its
 * own font manager.
 */
#include <gtest/gtest.h>

#include "import/QV6Cleaner.h"
#include "import/QV7CleanerImporter.h"
#include "platform/FontManager.h"
#include "platform/Log.h"

namespace qv {
namespace {

using Dictionary = Value::Dictionary;
using Array = Value::Array;

QV6ActionAtom v6Atom(String identifier, Dictionary parameters = {}) {
  QV6ActionAtom atom;
  atom.identifier = std::move(identifier);
  atom.parameters = std::move(parameters);
  return atom;
}

std::vector<String> identifiers(const std::vector<QV7ActionAtom>& atoms) {
  std::vector<String> out;
  for (const QV7ActionAtom& atom : atoms) out.push_back(atom.identifier);
  return out;
}

// Log lines written during the conversion are captured and dropped with `quiet`. A test that
// asserts on the log therefore makes its own capture and calls `convertedAtomArray` directly.
std::vector<QV7ActionAtom> converted(const QV6ActionAtom& atom) {
  platform::Log::Capture quiet;
  return atom.convertedAtomArray();
}

// A font manager of known faces, so that no result depends on the machine's fonts.
class QV6FontTest : public ::testing::Test {
 protected:
  static Font face(String postScript, String family, bool bold, bool italic) {
    return Font{std::move(postScript), std::move(family), u"", 0, {bold, italic}};
  }
  // The shared font manager is global state, so it is replaced before each test of the fixture and
  // dropped again in `TearDown`. Helvetica has to be among the faces because the fallback for
  // unknown font names is tested against it.
  void SetUp() override {
    platform::FontManager::setShared(platform::FontManager::inMemory(
        {face(u"Sans", u"Sans", false, false), face(u"Sans-BoldItalic", u"Sans", true, true),
         face(u"Helvetica", u"Helvetica", false, false)},
        u"Sans", u"Sans"));
  }
  void TearDown() override { platform::FontManager::setShared(nullptr); }
};

TEST(QV6Cleaner, ExpandsAFindThatAppliesACleanerIntoAConditional) {
  QV6ActionAtom atom = v6Atom(u"quorvane.findtext.applycleaner", {{u"findString", u"x"},
                                                                  {u"regEx", int64_t{0}},
                                                                  {u"ignoreCase", true},
                                                                  {u"cleanerName", u"#T"},
                                                                  {u"wrapAmount", int64_t{9}}});
  atom.enabled = false;
  atom.userNote = u"n";
  const std::vector<QV7ActionAtom> atoms = converted(atom);
  ASSERT_EQ(identifiers(atoms),
            (std::vector<String>{u"quorvane.if.match.text", u"quorvane.applycleaner", u"quorvane.if.end"}));
  // Comparing the whole dictionary also shows what is left out: `wrapAmount` means nothing to a
  // find or to applying a cleaner, so it reaches neither atom. `regex_flags` has no counterpart in
  // the source and is added by the conversion.
  EXPECT_EQ(atoms[0].parameters,
            (Dictionary{{u"find", u"x"}, {u"type", int64_t{0}}, {u"ignore_case", true}, {u"regex_flags", int64_t{0}}}));
  EXPECT_FALSE(atoms[0].enabled);
  // The note is expected on the atom that opens the block, while the disabled state must also
  // reach the action inside it; otherwise a switched-off action would come back partly switched
  // on.
  EXPECT_EQ(atoms[0].userNote, u"n");
  EXPECT_EQ(atoms[1].parameters, (Dictionary{{u"cleaner_name", u"#T"}}));
  EXPECT_FALSE(atoms[1].enabled);
  EXPECT_TRUE(atoms[2].parameters.empty());
}

TEST(QV6Cleaner, RewritesTheReplaceTemplateOfARegularExpressionFind) {
  const std::vector<QV7ActionAtom> regex =
      converted(v6Atom(u"quorvane.findreplace", {{u"regEx", int64_t{1}}, {u"replaceString", u"\\1$"}}));
  ASSERT_EQ(regex.size(), 1u);
  EXPECT_EQ(regex[0].identifier, u"quorvane.find");
  // In the old template `\1` refers to a group and a bare `$` is plain text. The new syntax uses
  // `$1` for the group, so the plain dollar has to be escaped: `\1$` becomes `$1\$`.
  EXPECT_EQ(regex[0].parameters.at(u"replace"), Value(u"$1\\$"));
  EXPECT_EQ(regex[0].parameters.at(u"regex_flags"), Value(int64_t{16}));
  // The template as it was before rewriting is kept at the end of the note, so the user can
  // compare the two.
  EXPECT_TRUE(regex[0].userNote.ends_with(u"\noriginal: \\1$"));

  const std::vector<QV7ActionAtom> literal =
      converted(v6Atom(u"quorvane.findreplace", {{u"regEx", int64_t{0}}, {u"replaceString", u"\\1$"}}));
  // With `regEx` 0 the replacement is plain text, so the same `\1$` passes through untouched and
  // no note is added. `regex_flags` is still 16, as in the regular expression case.
  EXPECT_EQ(literal[0].parameters,
            (Dictionary{{u"type", int64_t{0}}, {u"replace", u"\\1$"}, {u"regex_flags", int64_t{16}}}));
  EXPECT_EQ(literal[0].userNote, u"");

  // This capture is inspected below, so the bulk action does not go through `converted`, which
  // would swallow its lines.
  platform::Log::Capture log;
  const std::vector<QV7ActionAtom> bulk =
      v6Atom(u"quorvane.findreplace.multiple",
             {{u"regEx", int64_t{1}}, {u"findArray", Array{Dictionary{{u"find", u"a"}, {u"replace", u"\\2"}}}}})
          .convertedAtomArray();
  // Each entry of the find array carries its own template, so the rewriting has to reach inside
  // the array: `\2` becomes `$2` while the find text stays as it is.
  EXPECT_EQ(bulk[0].parameters.at(u"find_array"), Value(Array{Dictionary{{u"find", u"a"}, {u"replace", u"$2"}}}));
  ASSERT_EQ(log.systemLines().size(), 1u);
  // `rfind` with position 0 can match only at the start, which makes this a prefix test; the rest
  // of the line is left open.
  EXPECT_EQ(log.systemLines()[0].rfind("Bulk: ", 0), 0u);
}

TEST(QV6Cleaner, RewritesReplaceTemplates) {
  // The digits 0 and 9, both ends of the range, become references, so `\0\9x` gives `$0$9x`. Every
  // plain dollar gets its own backslash, so `$$` gives `\$\$`.
  const std::pair<String, String> cases[] = {
      {u"\\1$", u"$1\\$"}, {u"\\\\1", u"\\1"}, {u"\\0\\9x", u"$0$9x"}, {u"$$", u"\\$\\$"}, {u"plain", u"plain"}};
  for (const auto& [from, to] : cases) EXPECT_EQ(updatedRegexReplaceString(from), to) << toUtf8(from);
}

TEST(QV6Cleaner, InsertsConditionallyOrPlainly) {
  // A conditional value is present here but `useConditional` is false. The flag alone decides, so
  // one plain insert comes out and the value "c" is dropped.
  const std::vector<QV7ActionAtom> plain = converted(
      v6Atom(u"quorvane.inserttext", {{u"textValue", u"T"}, {u"useConditional", false}, {u"conditionalValue", u"c"}}));
  ASSERT_EQ(identifiers(plain), std::vector<String>{u"quorvane.text.insert"});
  EXPECT_EQ(plain[0].parameters, (Dictionary{{u"text_value", u"T"}}));

  const std::vector<QV7ActionAtom> conditional = converted(
      v6Atom(u"quorvane.inserttext",
             {{u"textValue", u"T"}, {u"where", int64_t{1}}, {u"useConditional", true}, {u"conditionalValue", u"c"}}));
  ASSERT_EQ(identifiers(conditional),
            (std::vector<String>{u"quorvane.if.match.text", u"quorvane.text.insert", u"quorvane.if.end"}));
  // The old conditional value becomes the search text of the opening atom, whereas `where` belongs
  // to the insertion and stays with it.
  EXPECT_EQ(conditional[0].parameters.at(u"find"), Value(u"c"));
  EXPECT_EQ(conditional[1].parameters, (Dictionary{{u"text_value", u"T"}, {u"where", int64_t{1}}}));
}

TEST_F(QV6FontTest, SplitsAStyleActionIntoFontSizeAndColourAtoms) {
  // These bytes are no real colour. They only have to arrive unchanged, which shows that the
  // conversion passes colour data on without decoding it.
  const Data color{1, 2};
  // `identifiers` and `parameterSets` run in parallel, one entry for each expected atom, and must
  // have the same length because the loop below indexes both by atom.
  struct Case {
    Dictionary parameters;
    std::vector<String> identifiers;
    std::vector<Dictionary> parameterSets;
  };
  // A relative setting of 2 turns size 3 into an adjustment of -3, while 0 makes the same 3 an
  // absolute size with `use_size`. A face name is split into family and traits: Sans-BoldItalic
  // gives family Sans plus both flags, and a face without traits gets no `use_typeface`. In the
  // last case the colour is switched on but no colour data is stored, so no atom comes out at all.
  const Case cases[] = {
      {{{u"useSize", true}, {u"fontSizeRelative", int64_t{2}}, {u"fontSize", int64_t{3}}},
       {u"quorvane.style.text.adjustsize"},
       {{{u"font_size", int64_t{-3}}}}},
      {{{u"useSize", true}, {u"fontSizeRelative", int64_t{0}}, {u"fontSize", int64_t{3}}},
       {u"quorvane.style.text.font"},
       {{{u"font_size", int64_t{3}}, {u"use_size", true}}}},
      {{{u"useFont", true}, {u"fontName", u"Sans-BoldItalic"}, {u"useColor", true}, {u"fontColor", color}},
       {u"quorvane.style.text.font", u"quorvane.style.text.color"},
       {{{u"use_family", true},
         {u"font_family", u"Sans"},
         {u"use_typeface", true},
         {u"font_italic", true},
         {u"font_bold", true}},
        {{u"use_color", true}, {u"color", color}}}},
      // An unknown font falls back to Helvetica.
      {{{u"useFont", true}, {u"fontName", u"Nowhere"}},
       {u"quorvane.style.text.font"},
       {{{u"use_family", true}, {u"font_family", u"Helvetica"}}}},
      {{{u"useColor", true}}, {}, {}},
  };
  for (const Case& c : cases) {
    QV6ActionAtom atom = v6Atom(u"quorvane.style.text", c.parameters);
    atom.enabled = false;
    const std::vector<QV7ActionAtom> atoms = converted(atom);
    // Has to be a fatal assertion: with more atoms than expected, the loop would read past the end
    // of `parameterSets`.
    ASSERT_EQ(identifiers(atoms), c.identifiers);
    for (size_t i = 0; i < atoms.size(); ++i) {
      EXPECT_EQ(atoms[i].parameters, c.parameterSets[i]);
      EXPECT_FALSE(atoms[i].enabled);  // the style action's state stays with its parts
    }
  }
}

TEST_F(QV6FontTest, FindsAStyleByTheFamilyOfANamedFont) {
  const std::vector<QV7ActionAtom> atoms = converted(v6Atom(
      u"quorvane.findstyle",
      {{u"useFont", true}, {u"fontName", u"Sans-BoldItalic"}, {u"fontSize", int64_t{12}}, {u"cleanerName", u"#C"}}));
  ASSERT_EQ(identifiers(atoms),
            (std::vector<String>{u"quorvane.if.match.font", u"quorvane.applycleaner", u"quorvane.if.end"}));
  // The face name is resolved into family and traits just as for a style action. The size needs no
  // switch here: it is carried over although the source has no `useSize`, and no `use_size` is
  // written.
  EXPECT_EQ(atoms[0].parameters, (Dictionary{{u"font_size", int64_t{12}},
                                             {u"use_family", true},
                                             {u"font_family", u"Sans"},
                                             {u"use_typeface", true},
                                             {u"font_italic", true},
                                             {u"font_bold", true}}));
  const std::vector<QV7ActionAtom> unknown = converted(
      v6Atom(u"quorvane.findstyle", {{u"useFont", true}, {u"fontName", u"Nowhere"}, {u"fontFamilyName", u"F"}}));
  // An unknown name does not fall back to Helvetica here, unlike in the style action. The family
  // match stays switched on without a family name, and the stored `fontFamilyName` is not used in
  // its place.
  EXPECT_EQ(unknown[0].parameters, (Dictionary{{u"use_family", true}}));
}

TEST(QV6Cleaner, ExpandsAStyleReplacementFromItsOptions) {
  // `replaceOptions` holds the settings of a style action one level down. They are converted by
  // the same rules, so a size of 20 without `fontSizeRelative` counts as absolute and gives a font
  // atom, not an adjustment.
  const std::vector<QV7ActionAtom> atoms = converted(
      v6Atom(u"quorvane.findtext.applystyle",
             {{u"findString", u"x"}, {u"replaceOptions", Dictionary{{u"useSize", true}, {u"fontSize", int64_t{20}}}}}));
  ASSERT_EQ(identifiers(atoms),
            (std::vector<String>{u"quorvane.if.match.text", u"quorvane.style.text.font", u"quorvane.if.end"}));
  EXPECT_EQ(atoms[1].parameters, (Dictionary{{u"font_size", int64_t{20}}, {u"use_size", true}}));
}

TEST(QV6Cleaner, KeepsUnknownIdentifiersWithAWarning) {
  platform::Log::Capture log;
  const std::vector<QV7ActionAtom> atoms = v6Atom(u"quorvane.unknown", {{u"stringValue", u"s"}}).convertedAtomArray();
  ASSERT_EQ(identifiers(atoms), std::vector<String>{u"quorvane.unknown"});
  // The identifier cannot be mapped, but parameter names are still translated: `stringValue`
  // becomes `text_value`, the same key that `textValue` gives in the insert action.
  EXPECT_EQ(atoms[0].parameters, (Dictionary{{u"text_value", u"s"}}));
  EXPECT_EQ(log.systemLines(), std::vector<std::string>{"Warning: could not find v7Identifier for [quorvane.unknown]"});
}

TEST(QV6Cleaner, ReadsTheVersion2LayoutIntoFurtherSubroutines) {
  // In version 2 the subroutines are a dictionary from name to action array, without any order of
  // their own. The literal names "other" first on purpose, since the result below has "main"
  // first.
  const Dictionary form{
      {u"version", int64_t{2}},
      {u"name", u"Old"},
      {u"subroutine_defn",
       Dictionary{{u"other", Array{Dictionary{{u"identifier", u"quorvane.wraptext"}}}}, {u"main", Array{}}}},
  };
  const QV6Cleaner cleaner = QV6Cleaner::makeWithDictionary(form);
  // The cleaner counts as version 3 once it is read, whatever version the dictionary had.
  EXPECT_EQ(cleaner.formatVersion, 3);
  EXPECT_EQ(cleaner.mainSubroutine.name, u"main");
  // The old "main" entry is not merged into the main subroutine. It becomes an ordinary entry of
  // `subList`, and the real main subroutine stays empty.
  EXPECT_TRUE(cleaner.mainSubroutine.items.empty());
  ASSERT_EQ(cleaner.subList.size(), 2u);
  EXPECT_EQ(cleaner.subList[0].name, u"main");
  EXPECT_EQ(cleaner.subList[1].name, u"other");
  EXPECT_EQ(cleaner.subList[1].items.size(), 1u);
}

TEST(QV6Cleaner, ReadsAndWritesTheDictionaryForm) {
  QV6Cleaner cleaner;
  cleaner.uuid = u"U6";
  cleaner.revision = 5;
  cleaner.mainSubroutine.items.push_back(v6Atom(u"quorvane.wraptext", {{u"wrapAmount", int64_t{72}}}));
  QV6Subroutine other;
  other.name = u"other";
  cleaner.subList.push_back(other);
  const Dictionary form = cleaner.dictionary();
  EXPECT_EQ(form.at(u"minRequired"), Value(u"6.0"));
  // Writing, reading and writing again must give the same dictionary, so a key that is lost or
  // altered in reading shows up without naming each one.
  EXPECT_EQ(QV6Cleaner::makeWithDictionary(form).dictionary(), form);

  // Converts the cleaner that was read back, not the original, so the checks below cover reading
  // and conversion together.
  const QV7Cleaner seven = QV6Cleaner::makeWithDictionary(form).quorvane7Cleaner();
  EXPECT_EQ(seven.uuid, u"U6");
  EXPECT_EQ(seven.revision, 5);
  ASSERT_EQ(seven.mainSubroutine.items.size(), 1u);
  EXPECT_EQ(seven.mainSubroutine.items[0].identifier, u"quorvane.text.wrap");
  EXPECT_EQ(seven.mainSubroutine.items[0].parameters, (Dictionary{{u"wrap_amount", int64_t{72}}}));
  ASSERT_EQ(seven.subList.size(), 1u);
  // `push_back` copied `other` together with its uuid, and that uuid must survive both the
  // dictionary form and the conversion.
  EXPECT_EQ(seven.subList[0].uuid, other.uuid);
}

TEST(QV6Cleaner, RefusesANewerVersion) {
  platform::Log::Capture log;
  const QV6Cleaner cleaner =
      QV6Cleaner::makeWithDictionary(Dictionary{{u"version", int64_t{4}}, {u"uuid", u"U"}, {u"minRequired", u"7.0"}});
  // A refusal still returns a cleaner, but one that took nothing from the dictionary. The log is
  // where the caller learns of it, including the program version the file asks for.
  EXPECT_NE(cleaner.uuid, u"U");
  EXPECT_EQ(log.systemLines(), (std::vector<std::string>{"Encountered a dictionary with file version (4) is unknown",
                                                         "Marked as requiring: 7.0"}));
}

// Compound actions reach the current format as a conditional holding its action.
TEST(QV6Cleaner, ReachesTheCurrentFormatThroughFormat7) {
  QV6Cleaner cleaner;
  cleaner.mainSubroutine.items.push_back(
      v6Atom(u"quorvane.findtext.applycleaner", {{u"findString", u"x"}, {u"cleanerName", u"#UPPERCASE"}}));
  cleaner.mainSubroutine.items.push_back(v6Atom(u"quorvane.wraptext", {{u"wrapAmount", int64_t{72}}}));
  platform::Log::Capture quiet;
  // Format 7 stores a flat list, here four atoms: the conditional, the applied cleaner, the end
  // atom and the wrap. `unflattenWithList` rebuilds the nesting from it.
  const Dictionary out = QV7CleanerImporter(cleaner.quorvane7Cleaner().dictionary()).outDictionary();
  ActionAtomPtr root = QVActionAtom::unflattenWithList(*out.at(u"actionList").array());
  ASSERT_TRUE(root);
  // Two children remain at the top because the end atom merely closes its block and the applied
  // cleaner moves inside the conditional.
  ASSERT_EQ(root->children().size(), 2u);
  EXPECT_EQ(root->children()[0]->identifier(), u"if.match.text");
  ASSERT_EQ(root->children()[0]->children().size(), 1u);
  EXPECT_EQ(root->children()[0]->children()[0]->identifier(), u"applycleaner");
  EXPECT_EQ(root->children()[1]->identifier(), u"text.wrap");
}

}  // namespace
}  // namespace qv
