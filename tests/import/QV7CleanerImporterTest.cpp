/*
 * Checks how version 4 cleaner dictionaries are converted to the version 6 form, first by
 * structure and finally by running a result through the engine. v7Atom and v7Cleaner build the
 * input, convert runs the importer on it, and tree rebuilds the nesting from the flat action list
 * so that tests can compare atoms level by level. convertedActions chains these steps for tests
 * that are concerned only with the main subroutine. Expected parameters are mostly compared as
 * whole dictionaries, so an old key left behind fails a test just as a missing new one does. The
 * last test needs started services, because it adds cleaners to the library and applies them by
 * uuid.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/CCBatchList.h"
#include "engine/CleanEntry.h"
#include "engine/QuorvaneEngine.h"
#include "import/QV7CleanerImporter.h"
#include "library/MyLibrary.h"
#include "platform/Log.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

using Dictionary = Value::Dictionary;
using Array = Value::Array;

// Both keys are written even when there are no parameters, so such an atom carries an empty
// dictionary. State such as "enabled" or "user_note" is left out; a test that needs it adds the
// key to the dictionary itself.
Value v7Atom(String identifier, Dictionary parameters = {}) {
  return Dictionary{{u"identifier", std::move(identifier)}, {u"parameters", std::move(parameters)}};
}

// Puts the main routine first and the others after it in the order given. The fixed values
// reappear in the expectations: uuid U7 is kept, and revision 3 comes out as 4.
Dictionary v7Cleaner(Array mainActions, Array otherSubroutines = {}) {
  Array routines{Dictionary{{u"name", u"main"}, {u"uuid", u"UM"}, {u"actions", std::move(mainActions)}}};
  // The array is a by-value parameter, so its elements can be moved out without touching the
  // caller's data.
  for (Value& routine : otherSubroutines) routines.push_back(std::move(routine));
  return Dictionary{{u"version", int64_t{4}},          {u"uuid", u"U7"},    {u"name", u"Seven"},
                    {u"revision", int64_t{3}},         {u"author", u"Ann"}, {u"description", u"About"},
                    {u"sub_list", std::move(routines)}};
}

// Builds a new importer on each call, so two calls with one input are independent conversions; the
// test for fresh uuids relies on this. The captured log is gone when the function returns, so a
// test of the printed text has to use the importer directly.
Dictionary convert(const Dictionary& input) {
  platform::Log::Capture quiet;  // the conversion prints its input and output
  return QV7CleanerImporter(input).outDictionary();
}

// The converted list is flat: a container is followed by its children and then by an "endlist"
// entry, and unflattenWithList turns that back into a tree. A value that is not an array gives
// null, while a missing "actionList" key makes at() throw.
ActionAtomPtr tree(const Dictionary& converted) {
  const Value* list = converted.at(u"actionList").array() ? &converted.at(u"actionList") : nullptr;
  return list ? QVActionAtom::unflattenWithList(*list->array()) : nullptr;
}

// The root's direct children, converted from these main-subroutine atoms.
ActionAtomList convertedActions(Array mainActions) {
  // A null root becomes an empty list, so the caller's check of size or identifiers fails instead
  // of the test dereferencing null.
  ActionAtomPtr root = tree(convert(v7Cleaner(std::move(mainActions))));
  return root ? root->children() : ActionAtomList{};
}

// Keeps the order and looks at one level only, so a comparison checks number and sequence of
// siblings; nested atoms need a call of their own on their parent's children.
std::vector<String> identifiers(const ActionAtomList& atoms) {
  std::vector<String> out;
  for (const ActionAtomPtr& atom : atoms) out.push_back(atom->identifier());
  return out;
}

// What a conditional carries when no modifier was folded into it: all four keys are present with
// false or zero, not left out. Tests copy this and overwrite the entries they expect to change.
const Dictionary noModifiers{{u"result_modifier_invert", false},
                             {u"result_modifier_skip", int64_t{0}},
                             {u"result_modifier_limit", int64_t{0}},
                             {u"result_modifier_direction", int64_t{0}}};

TEST(QV7CleanerImporter, ConvertsACleanerWithAFind) {
  // Has to be alive before the conversion runs, since the printed dump is examined at the end of
  // this test.
  platform::Log::Capture log;
  const Dictionary input =
      v7Cleaner({v7Atom(u"quorvane.find", {{u"find", u"a"}, {u"ignore_case", true}, {u"regex_flags", int64_t{60}}})});
  const Dictionary out = QV7CleanerImporter(input).outDictionary();

  EXPECT_EQ(out.at(u"fileVersion"), Value(int64_t{6}));
  EXPECT_EQ(out.at(u"version"), Value(int64_t{6}));
  EXPECT_EQ(out.at(u"min-required"), Value(u"9.0"));
  EXPECT_EQ(out.at(u"uuid"), Value(u"U7"));
  EXPECT_EQ(out.at(u"name"), Value(u"Seven"));
  // The conversion raises the revision by one, here from 3 to 4.
  EXPECT_EQ(out.at(u"revision"), Value(int64_t{4}));
  // Author and description move from the top level into "properties", where the description is
  // stored under "comment".
  EXPECT_EQ(out.at(u"properties").find(u"author")->stringOr(), u"Ann");
  EXPECT_EQ(out.at(u"properties").find(u"comment")->stringOr(), u"About");

  // The three entries are the root that opens the list, the find as its only child, and the
  // "endlist" that closes the root.
  const Array& flat = *out.at(u"actionList").array();
  ASSERT_EQ(flat.size(), 3u);  // no "runtime.group" without further subroutines
  EXPECT_EQ(flat[0].find(u"identifier")->stringOr(), u"cleaner.actions");
  EXPECT_EQ(flat[2].find(u"identifier")->stringOr(), u"endlist");
  EXPECT_EQ(flat[1].find(u"identifier")->stringOr(), u"find");
  // The case flag changes its sense: ignore_case true becomes match_case false. The number in
  // regex_flags becomes a comma-separated text under regex_options.
  EXPECT_EQ(*flat[1].find(u"parameters"),
            Value(Dictionary{{u"find", u"a"}, {u"match_case", false}, {u"regex_options", u"m,s,w,x"}}));

  // Input and output are printed by one call, so the whole dump is a single entry with line breaks
  // inside it.
  ASSERT_EQ(log.outLines().size(), 1u);
  const std::string dump = log.outLines()[0];
  // Searching backwards from position 0 can match only at the very start, which makes this a test
  // for a prefix.
  EXPECT_EQ(dump.rfind("Input:\n\n<?xml", 0), 0u);
  EXPECT_NE(dump.find("\n\nOutput:\n<?xml"), std::string::npos);
  EXPECT_NE(dump.find("quorvane.find"), std::string::npos);
  EXPECT_NE(dump.find("m,s,w,x"), std::string::npos);
}

// Only version 4 is read here. With version 3 nothing of the input survives: the uuid is not U7,
// the find is gone, and the revision is 1 instead of the 4 that an input revision of 3 would give.
TEST(QV7CleanerImporter, GivesADefaultCleanerForAnotherVersion) {
  Dictionary input = v7Cleaner({v7Atom(u"quorvane.find")});
  input[u"version"] = int64_t{3};
  const Dictionary out = convert(input);
  EXPECT_NE(out.at(u"uuid"), Value(u"U7"));
  EXPECT_EQ(out.at(u"revision"), Value(int64_t{1}));
  // An empty root still takes two entries, its opening atom and its "endlist".
  EXPECT_EQ(out.at(u"actionList").array()->size(), 2u);  // the empty root
}

// A missing uuid is replaced by a new one in each conversion, so two runs over the same input must
// differ. The revision stays at the largest int64_t, because adding one to it would be signed
// overflow.
TEST(QV7CleanerImporter, GivesAFreshUuidAndASaturatingRevision) {
  Dictionary input = v7Cleaner({});
  input.erase(u"uuid");
  input[u"revision"] = std::numeric_limits<int64_t>::max();
  const Dictionary first = convert(input);
  const Dictionary second = convert(input);
  ASSERT_TRUE(first.at(u"uuid").isString());
  EXPECT_FALSE(first.at(u"uuid").string()->empty());
  EXPECT_NE(first.at(u"uuid"), second.at(u"uuid"));
  EXPECT_EQ(first.at(u"revision"), Value(std::numeric_limits<int64_t>::max()));
}

// A multiple find becomes two atoms: a list definition that holds the rows, and a find that names
// this list and reads its columns through $v{A}, $v{B} and so on. The definition has to come
// first, as the find refers to it by name. Atoms whose array yields no usable row vanish without
// using up a number, so the fourth input atom gets "List 2" and not "List 4".
TEST(QV7CleanerImporter, TurnsFindArraysIntoNumberedListsBeforeTheirFinds) {
  const Value findArray = Array{Dictionary{{u"find", u"x"}, {u"replace", u"y"}}};
  const ActionAtomList actions = convertedActions({
      v7Atom(u"quorvane.find.multiple", {{u"find_array", findArray}, {u"column_sizes", u"1,2"}}),
      v7Atom(u"quorvane.find.multiple.assignlinks", {{u"find_array", Array{}}}),                       // empty: dropped
      v7Atom(u"quorvane.find.multiple", {{u"find_array", Array{Dictionary{{u"find", int64_t{1}}}}}}),  // dropped
      v7Atom(u"quorvane.find.multiple.template",
             {{u"find_array", findArray}, {u"replace", u"{key}={value3}; {value1}{value2}"}}),
  });
  ASSERT_EQ(identifiers(actions),
            (std::vector<String>{u"runtime.definelist", u"find", u"runtime.definelist", u"find"}));
  EXPECT_EQ(actions[0]->stringParamWithKey(u"list_name"), u"List 1");
  // Loading the stored dictionary through CCBatchList shows that it is in a form this class can
  // read, with the find text in column A and the replacement in column B.
  const CCBatchList list(*actions[0]->parameters().at(u"batchlist").dictionary());
  EXPECT_EQ(list.name, u"List 1");
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.list[0].columnA, u"x");
  EXPECT_EQ(list.list[0].columnB, u"y");
  // The comparison is exact, so find_array and column_sizes must not remain on the find.
  EXPECT_EQ(actions[1]->parameters(),
            (Dictionary{{u"list_name", u"List 1"}, {u"find", u"$v{A}"}, {u"replace", u"$v{B}"}}));
  EXPECT_EQ(actions[2]->stringParamWithKey(u"list_name"), u"List 2");
  // The placeholders map to columns in order: {key} is A, {value1} is B, {value2} is C and
  // {value3} is D. The text between them is kept.
  EXPECT_EQ(actions[3]->stringParamWithKey(u"replace"), u"$v{A}=$v{D}; $v{B}$v{C}");
}

// The find takes over the disabled state and the note of the atom it came from. The variant also
// keeps its own kind, find.assignlinks, instead of becoming a plain find.
TEST(QV7CleanerImporter, KeepsTheStateOfAConvertedMultipleFind) {
  // The atom is a temporary, so its dictionary is copied within this statement; a pointer to it
  // would dangle afterwards.
  Dictionary disabled =
      *v7Atom(u"quorvane.find.multiple.assignlinks", {{u"find_array", Array{Dictionary{{u"find", u"x"}}}}})
           .dictionary();
  disabled[u"enabled"] = false;
  disabled[u"user_note"] = u"why";
  const ActionAtomList actions = convertedActions({disabled});
  ASSERT_EQ(identifiers(actions), (std::vector<String>{u"runtime.definelist", u"find.assignlinks"}));
  EXPECT_FALSE(actions[1]->enabled());
  EXPECT_EQ(actions[1]->comment(), u"why");
}

// Several occurrences are expressed by wrapping the text in a group with a lower bound: "a.b" with
// 3 becomes (?:a\.b){3,}. The group makes the count apply to the whole text and not just its last
// character, and because it does not capture, it leaves the numbering of other groups alone.
TEST(QV7CleanerImporter, TurnsARepeatingFindIntoARegularExpression) {
  struct Case {
    Dictionary parameters;
    Dictionary expected;
  };
  // In the second case the text already is a pattern, so "a+" goes into the group unescaped. The
  // cases with one occurrence or none gain neither granularity nor match_case, and "occurrences"
  // is gone from every result.
  const Case cases[] = {
      // A literal text is escaped, and so is its replacement, since both now read as a pattern.
      {{{u"find", u"a.b"}, {u"replace", u"$1"}, {u"occurrences", int64_t{3}}, {u"type", int64_t{0}}},
       {{u"find", u"(?:a\\.b){3,}"},
        {u"replace", u"\\$1"},
        {u"granularity", int64_t{0}},
        {u"match_case", true},
        {u"type", int64_t{1}}}},
      {{{u"find", u"a+"}, {u"occurrences", int64_t{2}}, {u"type", int64_t{1}}, {u"ignore_case", true}},
       {{u"find", u"(?:a+){2,}"}, {u"granularity", int64_t{0}}, {u"match_case", false}, {u"type", int64_t{1}}}},
      // One occurrence or none: a plain find that keeps its type.
      {{{u"find", u"ab"}, {u"occurrences", int64_t{1}}, {u"type", int64_t{0}}},
       {{u"find", u"ab"}, {u"type", int64_t{0}}}},
      {{{u"find", u"ab"}}, {{u"find", u"ab"}}},
  };
  for (const Case& c : cases) {
    const ActionAtomList actions = convertedActions({v7Atom(u"quorvane.find.repeating", c.parameters)});
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0]->identifier(), u"find");
    EXPECT_EQ(actions[0]->parameters(), c.expected) << toUtf8(actions[0]->stringParamWithKey(u"find"));
  }
}

// By default an identifier only loses its "quorvane." prefix and keeps its parameters; the table
// lists the exceptions next to some plain cases.
TEST(QV7CleanerImporter, MapsIdentifiersAndTheirParameters) {
  struct Case {
    String identifier;
    Dictionary parameters;
    String expectedIdentifier;
    Dictionary expected;
  };
  // Left, right and middle characters share one identifier and differ in cmd 0, 1 and 2; likewise
  // option 0 is a prefix and 1 a suffix. Value types matter: direction counts as reversed for the
  // integer 1 but not for the text "1", and ignore_case stays as it is when it holds an integer
  // instead of a boolean. The last two rows show that "quorvane." is removed throughout an
  // identifier that begins with it, but not from one that merely contains it.
  const Case cases[] = {
      {u"quorvane.text.leftchars",
       {{u"count", int64_t{2}}},
       u"text.substring",
       {{u"count", int64_t{2}}, {u"cmd", int64_t{0}}}},
      {u"quorvane.text.rightchars", {}, u"text.substring", {{u"cmd", int64_t{1}}}},
      {u"quorvane.text.midchars",
       {{u"start_pos", int64_t{4}}},
       u"text.substring",
       {{u"start", int64_t{4}}, {u"cmd", int64_t{2}}}},
      {u"quorvane.line.prefix.add",
       {{u"text_value", u"> "}},
       u"line.addto",
       {{u"text", u"> "}, {u"option", int64_t{0}}}},
      {u"quorvane.line.prefix.remove", {}, u"line.removefrom", {{u"option", int64_t{0}}}},
      {u"quorvane.line.suffix.add", {}, u"line.addto", {{u"option", int64_t{1}}}},
      {u"quorvane.line.suffix.remove", {}, u"line.removefrom", {{u"option", int64_t{1}}}},
      {u"quorvane.line.sort", {{u"direction", int64_t{1}}}, u"line.sort", {{u"reversed", true}}},
      {u"quorvane.line.sort", {{u"direction", u"1"}}, u"line.sort", {{u"reversed", false}}},
      {u"quorvane.style.backcolor", {}, u"style.text.backcolor", {}},
      {u"quorvane.run.workflow", {{u"workflow_name", u"W"}}, u"runtime.workflow", {{u"workflow_name", u"W"}}},
      {u"quorvane.run.gosub", {{u"subroutine_name", u"s"}}, u"runtime.applymacro", {{u"subroutine_name", u"s"}}},
      {u"quorvane.applycleaner.static", {{u"cleaner_name", u"#T"}}, u"applycleaner", {{u"cleaner_name", u"#T"}}},
      {u"quorvane.text.extract",
       {{u"result_pattern", u"$0"}, {u"capture-group", int64_t{1}}},
       u"text.extract",
       {{u"pattern", u"$0"}, {u"capture_group", int64_t{1}}}},
      {u"quorvane.find",
       {{u"regex_flags", int64_t{0}}, {u"ignore_case", int64_t{1}}},
       u"find",
       {{u"regex_options", u""}, {u"ignore_case", int64_t{1}}}},
      {u"other.quorvane.kind", {}, u"other.quorvane.kind", {}},
      {u"quorvane.x.quorvane.y", {}, u"x.y", {}},
  };
  for (const Case& c : cases) {
    const ActionAtomList actions = convertedActions({v7Atom(c.identifier, c.parameters)});
    ASSERT_EQ(actions.size(), 1u) << toUtf8(c.identifier);
    EXPECT_EQ(actions[0]->identifier(), c.expectedIdentifier);
    EXPECT_EQ(actions[0]->parameters(), c.expected) << toUtf8(c.identifier);
  }
}

// The flags collapse into one number: 1 for plain, 2 for bold, 3 for italic, 4 for bold and
// italic. Plain wins over the others, and no flags at all also give 1.
TEST(QV7CleanerImporter, GivesTypefacesFromEitherSpellingOfTheFlags) {
  struct Case {
    Dictionary flags;
    int64_t typeface;
  };
  const Case cases[] = {
      {{{u"font-plain", true}, {u"font-bold", true}}, 1},
      {{{u"font-bold", true}, {u"font-italic", true}}, 4},
      {{{u"font-bold", true}}, 2},
      {{{u"font-italic", true}, {u"font-bold", false}}, 3},
      {{}, 1},
      {{{u"font_bold", true}, {u"font_italic", true}, {u"font_plain", false}}, 4},
      {{{u"font_italic", true}}, 3},
      {{{u"font-bold", false}, {u"font_bold", true}}, 1},  // the hyphenated flag decides
  };
  // The style action and the font condition must treat the flags alike, so both run through the
  // same table.
  for (const char16_t* identifier : {u"quorvane.style.text.font", u"quorvane.if.match.font"}) {
    for (const Case& c : cases) {
      const ActionAtomList actions = convertedActions({v7Atom(identifier, c.flags)});
      ASSERT_EQ(actions.size(), 1u);
      Dictionary parameters = actions[0]->parameters();
      // The condition also carries modifier options, which are not the subject here. Erasing an
      // absent key does nothing, so the line suits the style action too.
      parameters.erase(u"result_modifier_options");
      EXPECT_EQ(parameters, (Dictionary{{u"font_typeface", c.typeface}})) << c.flags.size();
    }
  }
}

// An archived colour as the old non-keyed form wrote it: RGB (1, 0.5, 0).
Data archivedOrange() {
  // The explicit lengths, here and below, keep the zero bytes in the data; without a length the
  // string would end at the first of them.
  std::string out("\x04\x0bstreamtyped\x81\xe8\x03", 16);
  out += std::string("\x84\x01@\x84\x84\x84\x07NSColor", 14);
  out += std::string("\x00\x84\x84\x08NSObject\x00\x85", 14);
  // The literal is split because a hex escape takes in all hex digits that follow it: "\x01"
  // directly before "c", or "\x04" before "ffff", would be read as one longer escape.
  out += std::string(
      "\x84\x01"
      "c\x01\x84\x04"
      "ffff\x01\x83\x00\x00\x00\x3f\x00\x01\x86",
      19);
  return Data(out.begin(), out.end());
}

// Both "color" and "line_color" end up under "hexcolor". The components 1, 0.5 and 0 become FF, 80
// and 00, where 0.5 * 255 = 127.5 is rounded up to 128. Data that cannot be read as a colour stays
// under its old key, unchanged.
TEST(QV7CleanerImporter, WritesArchivedColoursAsHexText) {
  const Data garbage{1, 2, 3};
  const ActionAtomList actions = convertedActions({
      v7Atom(u"quorvane.style.text.color", {{u"color", archivedOrange()}}),
      v7Atom(u"quorvane.style.text.underline", {{u"line_color", archivedOrange()}}),
      v7Atom(u"quorvane.style.text.color", {{u"color", garbage}}),
  });
  ASSERT_EQ(actions.size(), 3u);
  EXPECT_EQ(actions[0]->parameters(), (Dictionary{{u"hexcolor", u"#FF8000"}}));
  EXPECT_EQ(actions[1]->parameters(), (Dictionary{{u"hexcolor", u"#FF8000"}}));
  EXPECT_EQ(actions[2]->parameters(), (Dictionary{{u"color", garbage}}));
}

// All further subroutines go into a single group that follows main's own actions, each as a macro
// with its name and uuid. The call in main keeps the name s1, which is also the name of its macro.
TEST(QV7CleanerImporter, MakesTheSubroutinesMacrosOfOneGroup) {
  const Dictionary out = convert(
      v7Cleaner({v7Atom(u"quorvane.run.gosub", {{u"subroutine_name", u"s1"}})},
                {Dictionary{{u"name", u"s1"}, {u"uuid", u"U1"}, {u"actions", Array{v7Atom(u"quorvane.text.wrap")}}},
                 Dictionary{{u"name", u"s2"}, {u"uuid", u"U2"}}}));
  ActionAtomPtr root = tree(out);
  ASSERT_TRUE(root);
  ASSERT_EQ(identifiers(root->children()), (std::vector<String>{u"runtime.applymacro", u"runtime.group"}));
  const ActionAtomPtr& group = root->children()[1];
  EXPECT_EQ(group->parameters(), (Dictionary{{u"name", u"Macros"}, {u"uuid", u"#MACROLIST"}}));
  ASSERT_EQ(identifiers(group->children()), (std::vector<String>{u"runtime.macro", u"runtime.macro"}));
  EXPECT_EQ(group->children()[0]->parameters(), (Dictionary{{u"name", u"s1"}, {u"uuid", u"U1"}}));
  EXPECT_EQ(identifiers(group->children()[0]->children()), std::vector<String>{u"text.wrap"});
  // The subroutine s2 has no "actions" key at all and still becomes a macro, just an empty one.
  EXPECT_TRUE(group->children()[1]->children().empty());
}

// The old form marks nesting with separate end atoms, while the new one nests the atoms
// themselves. Each end closes the innermost open conditional, and a modifier goes to the
// conditional that is open where it stands. Neither ends nor folded modifiers appear in the
// result.
TEST(QV7CleanerImporter, ClosesConditionalsAtTheirEnd) {
  const ActionAtomList actions = convertedActions({
      v7Atom(u"quorvane.if.match.text", {{u"find", u"a"}}),
      v7Atom(u"quorvane.modify.results.skip", {{u"modifier-count", int64_t{2}}}),
      v7Atom(u"quorvane.modify.results.invert"),
      v7Atom(u"quorvane.if.match.font"),
      v7Atom(u"quorvane.text.wrap"),
      v7Atom(u"quorvane.if.end"),
      v7Atom(u"quorvane.modify.results.limit"),
      v7Atom(u"quorvane.if.end"),
      v7Atom(u"quorvane.if.end"),  // closes nothing
      v7Atom(u"quorvane.text.quote"),
      v7Atom(u"quorvane.if.match.text.line"),  // no container now: its end closes nothing either
      v7Atom(u"quorvane.if.match.attribute"),
      v7Atom(u"quorvane.text.delete"),
      v7Atom(u"quorvane.if.end"),
      v7Atom(u"quorvane.if.end"),
      v7Atom(u"quorvane.if.match.text"),  // still open at the end of main
      v7Atom(u"quorvane.text.tag"),
  });
  // Of the seventeen atoms five remain at the top level. The font condition is missing here
  // because it opened inside the first text condition, and text.quote is back at the top because
  // two ends had closed both by then.
  ASSERT_EQ(identifiers(actions), (std::vector<String>{u"if.match.text", u"text.quote", u"if.match.text.line",
                                                       u"if.match.attribute", u"if.match.text"}));
  const ActionAtomPtr& text = actions[0];
  EXPECT_EQ(identifiers(text->children()), std::vector<String>{u"if.match.font"});
  // Skip and invert stand before the font condition opens, so they belong to the text condition.
  // The limit comes after the font condition has closed and therefore goes to the text condition
  // as well, which leaves the font condition with the defaults.
  Dictionary modifiers = noModifiers;
  modifiers[u"result_modifier_skip"] = int64_t{2};
  modifiers[u"result_modifier_invert"] = true;
  EXPECT_EQ(text->parameters().at(u"result_modifier_options"), Value(modifiers));
  const ActionAtomPtr& font = text->children()[0];
  EXPECT_EQ(identifiers(font->children()), std::vector<String>{u"text.wrap"});
  EXPECT_EQ(font->parameters().at(u"result_modifier_options"), Value(noModifiers));
  EXPECT_EQ(identifiers(actions[3]->children()), std::vector<String>{u"text.delete"});
  EXPECT_EQ(identifiers(actions[4]->children()), std::vector<String>{u"text.tag"});
  // A limit without a count folds in as no limit.
  EXPECT_EQ(text->parameters().at(u"result_modifier_options").find(u"result_modifier_limit")->integerOr(), 0);
}

// With no conditional open there is nothing to fold the modifier into, so it stays as an atom of
// its own and only loses its prefix.
TEST(QV7CleanerImporter, KeepsAStrayModifierWhereItStands) {
  const ActionAtomList actions = convertedActions({v7Atom(u"quorvane.modify.results.limit")});
  EXPECT_EQ(identifiers(actions), std::vector<String>{u"modify.results.limit"});
}

// A converted cleaner runs through the engine like the current cleaner it stands for.
TEST(QV7CleanerImporter, ConvertedCleanerCleansLikeItsCurrentEquivalent) {
  test::ScopedServices services;
  // The cast to a reference throws if the engine's library is of another type, so the test stops
  // here instead of going on with a bad reference.
  auto& library = dynamic_cast<MyLibrary&>(services.startBuiltinEngine().myLibrary());

  Dictionary input = v7Cleaner({
      v7Atom(u"quorvane.find.repeating",
             {{u"find", u"a."}, {u"replace", u"-"}, {u"occurrences", int64_t{2}}, {u"type", int64_t{0}}}),
      v7Atom(u"quorvane.find",
             {{u"find", u"cat"}, {u"replace", u"dog"}, {u"ignore_case", true}, {u"type", int64_t{0}}}),
      v7Atom(u"quorvane.if.match.text", {{u"find", u"x+"}, {u"type", int64_t{1}}}),
      v7Atom(u"quorvane.applycleaner.static", {{u"cleaner_name", u"#UPPERCASE"}}),
      v7Atom(u"quorvane.if.end"),
  });
  const Dictionary form = convert(input);
  CleanerRecordPtr converted = QV9Cleaner::makeWithDictionary(&form, false);
  ASSERT_TRUE(converted);

  // The same cleaner built by hand in the current form, with the repeating find written as the
  // pattern the importer is expected to produce.
  ActionAtomPtr root = QVActionAtom::make(QV9Identifier::cleanerActions);
  root->addChild(QVActionAtom::make(u"find", {{u"find", u"(?:a\\.){2,}"},
                                              {u"replace", u"-"},
                                              {u"type", int64_t{1}},
                                              {u"match_case", true},
                                              {u"granularity", int64_t{0}}}));
  root->addChild(QVActionAtom::make(u"find", {{u"find", u"cat"}, {u"replace", u"dog"}, {u"match_case", false}}));
  ActionAtomPtr conditional = QVActionAtom::make(u"if.match.text", {{u"find", u"x+"}, {u"type", int64_t{1}}});
  conditional->addChild(QVActionAtom::make(u"applycleaner", {{u"cleaner_name", u"#UPPERCASE"}}));
  root->addChild(conditional);
  CleanerRecordPtr equivalent = QV9Cleaner::make();
  equivalent->setCoreAction(root);
  // applyCleaner is given only a uuid, so both cleaners have to be in the library before the loop.
  library.add({converted, equivalent}, {});

  // In the first case the two "a." become one "-" and "Cat" matches in spite of its capital. In
  // the second, three repeats still give a single "-", and only the runs of x are put in capitals.
  // "abac" must survive: with an unescaped dot, "ab" and "ac" would count as two occurrences.
  const std::pair<String, String> cases[] = {
      {u"a.a. Cat", u"- dog"}, {u"a.a.a. axbxxa", u"- aXbXXa"}, {u"abac CAT", u"abac dog"}, {u"", u""}};
  for (const auto& [text, expected] : cases) {
    // Each cleaner is compared with the fixed text and not with the other, so a mistake common to
    // both would still show.
    EXPECT_EQ(applyCleaner(text, converted->uuid()), expected) << toUtf8(text);
    EXPECT_EQ(applyCleaner(text, equivalent->uuid()), expected) << toUtf8(text);
  }
}

}  // namespace
}  // namespace qv
