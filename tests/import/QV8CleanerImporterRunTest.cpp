// A converted format-8 cleaner cleans like the current cleaner written by hand for the same job.
#include <gtest/gtest.h>

#include "engine/CleanEntry.h"
#include "engine/QVMatchModifierOptions.h"
#include "import/Format8Fixtures.h"
#include "import/QV8CleanerImporter.h"
#include "library/Bootstrap.h"
#include "library/MyLibrary.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

using test::action;
using test::dict;

// Children are moved in one by one in the order given, so nested calls spell out the whole tree.
// Parameters and children default to empty, which keeps leaf atoms short.
ActionAtomPtr atom(StringView identifier, Value::Dictionary parameters = {}, ActionAtomList children = {}) {
  ActionAtomPtr made = QVActionAtom::make(identifier, std::move(parameters));
  for (ActionAtomPtr& child : children) made->addChild(std::move(child));
  return made;
}

// The actions go under one cleaner.actions atom because setCoreAction takes a single root, not a
// list.
CleanerRecordPtr currentCleaner(ActionAtomList actions) {
  CleanerRecordPtr cleaner = QV9Cleaner::make();
  cleaner->setCoreAction(atom(QV9Identifier::cleanerActions, {}, std::move(actions)));
  return cleaner;
}

// Returns the options in the nested dictionary form that the result_modifier_options parameter
// holds. Skipping one match spares the first hit, so deleting "x" turns "x1x2x3" into "x123".
Value::Dictionary skipOne() {
  QVMatchModifierOptions modifiers;
  modifiers.skipMatches = 1;
  return modifiers.dictionary();
}

// One job written twice, in the old form and in the current one, with the texts both are run on.
// The old lists here are flat, so a container needs its own endlist entry, while the current atoms
// nest their children directly.
struct Case {
  const char* name;
  Value::Array format8;
  ActionAtomList current;
  std::vector<std::pair<String, String>> cleans;  // input, output
};

TEST(QV8CleanerImporter, AConvertedCleanerCleansLikeItsCurrentEquivalent) {
  // Positions count from 0: start 1 and count 3 take "bcd" out of "abcdef", and "ab" has only "b"
  // left to give. The line actions end the last line with a newline even where the input has none.
  const Case cases[] = {
      {"line options",
       {action(u"line.prefix.add", dict({{u"text-value", Value(u"> ")}})),
        action(u"line.suffix.remove", dict({{u"text-value", Value(u";")}}))},
       {atom(u"line.addto", dict({{u"option", Value(0)}, {u"text", Value(u"> ")}})),
        atom(u"line.removefrom", dict({{u"option", Value(1)}, {u"text", Value(u";")}}))},
       {{u"a;\nb;", u"> a\n> b\n"}, {u"x", u"> x\n"}}},
      {"middle characters",
       {action(u"text.midchars", dict({{u"start-pos", Value(1)}, {u"count", Value(3)}}))},
       {atom(u"text.substring", dict({{u"cmd", Value(2)}, {u"start", Value(1)}, {u"count", Value(3)}}))},
       {{u"abcdef", u"bcd"}, {u"ab", u"b"}}},
      {"sort direction",
       {action(u"line.sort", dict({{u"direction", Value(1)}}))},
       {atom(u"line.sort", dict({{u"reversed", Value(true)}}))},
       {{u"b\na\nc", u"c\nb\na\n"}}},
      {"find keys",
       {action(u"find", dict({{u"find", Value(u"A")}, {u"replace", Value(u"b")}, {u"match-case", Value(true)}}))},
       {atom(u"find", dict({{u"find", Value(u"A")}, {u"replace", Value(u"b")}, {u"match_case", Value(true)}}))},
       {{u"aA", u"ab"}}},
      {"result modifiers",
       {action(u"if.match.text", dict({{u"find", Value(u"x")}})),
        action(u"modify.results.skip", dict({{u"modifier-count", Value(1)}})), action(u"text.delete"),
        action(u"endlist")},
       {atom(u"if.match.text", dict({{u"find", Value(u"x")}, {u"result_modifier_options", Value(skipOne())}}),
             {atom(u"text.delete")})},
       {{u"x1x2x3", u"x123"}, {u"none", u"none"}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    test::ScopedServices services;
    // In-memory defaults are put in place before the engine starts, so stored settings of the
    // machine cannot change a result.
    services->standardDefaults = platform::UserDefaults::inMemory();
    const QV8CleanerImporter importer(test::cleaner8(test.format8));
    const CleanerRecordPtr converted = QV9Cleaner::makeWithDictionary(&importer.outDictionary(), false);
    ASSERT_TRUE(converted);
    const CleanerRecordPtr current = currentCleaner(test.current);
    auto library = std::make_shared<MyLibrary>(std::nullopt);
    library->add({converted, current}, {});
    startEngine(library);
    for (const auto& [input, output] : test.cleans) {
      // Comparing the two cleaners alone would pass if both were wrong in the same way, so the
      // next check also pins the output itself.
      EXPECT_EQ(applyCleaner(input, converted->uuid()), applyCleaner(input, current->uuid())) << toUtf8(input);
      EXPECT_EQ(applyCleaner(input, converted->uuid()), output) << toUtf8(input);
    }
  }
}

}  // namespace
}  // namespace qv
