/*
 * Checks the catalogue of default actions: which keys it has, how its six groups combine, and
 * chosen defaults. Each entry is a dictionary with its parameters nested one level down, which
 * parameter() looks up. A default counts as right only when its value matches and it is a bool
 * exactly where the table has one.
 */
#include "engine/QVCleanerActionManagerDefinitions.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using Defs = QVCleanerActionManagerDefinitions;

// Null means that either the action key or the parameter is missing. The result points into the
// shared catalogue, which is built once, so it stays valid after the return.
const Value* parameter(StringView key, StringView name) {
  const auto& catalogue = Defs::actionDictionary();
  const auto entry = catalogue.find(key);
  if (entry == catalogue.end()) return nullptr;
  const Value* parameters = entry->second.find(u"parameters");
  return parameters ? parameters->find(name) : nullptr;
}

TEST(QVCleanerActionManagerDefinitions, HoldsTheFortyThreeKindsOfSixDisjointGroups) {
  const auto& catalogue = Defs::actionDictionary();
  EXPECT_EQ(catalogue.size(), 43u);
  EXPECT_EQ(&catalogue, &Defs::actionDictionary());  // built once

  size_t grouped = 0;
  for (const auto& group : {Defs::defineRuntimeActions(), Defs::defineFindActions(), Defs::defineTextActions(),
                            Defs::defineStyleActions(), Defs::defineConditionalActions(), Defs::defineLineActions()}) {
    // Each group's entries must be in the catalogue unchanged. If the sizes also add up to the
    // catalogue's, no key occurs in two groups: a shared key would be counted twice here but once
    // there.
    grouped += group.size();
    for (const auto& [key, entry] : group) EXPECT_EQ(catalogue.at(key), entry) << toUtf8(key);
  }
  EXPECT_EQ(grouped, catalogue.size());  // no group replaces another's entry

  for (StringView absent : {u"cleaner.actions", u"runtime.macrolist", u"runtime.definevar", u"runtime.askuser",
                            u"text.clipaction", u"find.batch", u"if.end", u"endlist"}) {
    EXPECT_EQ(catalogue.count(absent), 0u) << toUtf8(absent);
  }
}

TEST(QVCleanerActionManagerDefinitions, FindRegexMakesFindAtomsOfTypeOne) {
  const Value* identifier = Defs::actionDictionary().at(u"find.regex").find(u"identifier");
  ASSERT_NE(identifier, nullptr);
  EXPECT_EQ(*identifier, Value(u"find"));
  EXPECT_EQ(*parameter(u"find.regex", u"type"), Value(1));
  EXPECT_EQ(*parameter(u"find", u"type"), Value(0));
  // No other entry names an identifier of its own.
  for (const auto& [key, entry] : Defs::actionDictionary()) {
    // find.regex is the exception because its key isn't the identifier of the atoms it makes.
    if (key != u"find.regex") {
      EXPECT_EQ(entry.find(u"identifier"), nullptr) << toUtf8(key);
    }
  }
}

// Defaults whose kind or text is easy to get wrong: the actions read them by kind.
TEST(QVCleanerActionManagerDefinitions, KeepsTheKindOfEveryDefault) {
  struct Case {
    StringView key;
    StringView name;
    Value expected;
  };
  // Similar parameters differ in kind from one action to the next: match_case is the number 0 for
  // if.match.text but false for find, and noparams is true for text.copytoclip but 1 for
  // text.delete.
  const Case cases[] = {
      {u"if.match.text", u"match_case", Value(0)},
      {u"find", u"match_case", Value(false)},
      {u"text.copytoclip", u"noparams", Value(true)},
      {u"text.delete", u"noparams", Value(1)},
      {u"runtime.javascript", u"script",
       Value(u"function textOptions()\n{\n}\n\nfunction textHandler(text)\n{\n\treturn text;\n}\n")},
      {u"text.hyperlinks2text", u"pattern", Value(u"<a href=\"{link}\">{text}</a>")},
      {u"runtime.macro", u"uuid", Value(u"##")},
      {u"runtime.group", u"name", Value(u"Group Name")},
      {u"find.assignlinks", u"createlinks", Value(true)},
      {u"find.delete", u"capture_group", Value(0)},
      {u"style.text.backcolor", u"hexcolor", Value(u"#FFFFFF")},
      {u"style.text.exactfont", u"font_name", Value(u"HelveticaNeue")},
      {u"if.match.font", u"font_size", Value(13)},
      {u"text.quote", u"quote_prefix", Value(u" ")},
      {u"line.sort", u"template", Value(u"")},
      {u"applycleaner.static", u"cleaner_name", Value(u"#SCRUB")},
  };
  for (const Case& c : cases) {
    const Value* value = parameter(c.key, c.name);
    ASSERT_NE(value, nullptr) << toUtf8(c.key) << " " << toUtf8(c.name);
    EXPECT_EQ(*value, c.expected) << toUtf8(c.key) << " " << toUtf8(c.name);
    // Checked apart from equality, so the kind is held to the table even where a number and a bool
    // might compare equal.
    EXPECT_EQ(value->isBool(), c.expected.isBool()) << toUtf8(c.key) << " " << toUtf8(c.name);
  }
  EXPECT_EQ(Defs::actionDictionary().at(u"find.assignlinks").find(u"parameters")->dictionary()->size(), 6u);
  EXPECT_EQ(Defs::actionDictionary().at(u"line.sort").find(u"parameters")->dictionary()->size(), 8u);
}

}  // namespace
}  // namespace qv
