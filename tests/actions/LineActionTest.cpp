/*
 * Checks the actions that work line by line: adding and removing text at line ends, reversing and
 * shuffling. Table tests run an identifier with its parameters and compare the string, while
 * others look at attributes index by index. The common rule is that a known operation ends each
 * line with a plain "\n", even where the input had another break or none, while an unknown
 * identifier leaves the text untouched.
 */
#include "actions/LineAction.h"

#include <gtest/gtest.h>

#include "engine/CommandMap.h"
#include "helpers/KQArrayUtilities.h"
#include "helpers/KQAttributedStringUtil.h"
#include "platform/AttributeValue.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

struct LineCase {
  const char16_t* identifier;
  const char16_t* text;  // the "text" parameter
  // For line.addto and line.removefrom, 0 works at the start of a line and 1 at its end.
  int option;
  const char16_t* input;
  const char16_t* expected;
};

String perform(const LineCase& row) {
  auto action = LineAction::actionWithIdentifier(
      row.identifier, {{u"text", Value(row.text)}, {u"option", Value(row.option)}});
  AttributedString text{String(row.input)};
  action->performAction(text);
  return text.string();
}

TEST(LineAction, RewritesEveryLineAndEndsEachWithABreak) {
  // Removal takes one occurrence per line: "b;;" loses one ";" and becomes "b;". The match must be
  // complete, so ">b" keeps its ">" when "> " is removed. The parameter in the raw string is a
  // backslash and a "t", which the action turns into a tab.
  const std::vector<LineCase> cases = {
      {u"line.addto", u"> ", 0, u"a\nb", u"> a\n> b\n"},
      // Empty lines take part like any other.
      {u"line.addto", u";", 1, u"a\n\nb\n", u"a;\n;\nb;\n"},
      {u"line.addto", uR"(\t)", 0, u"a", u"\ta\n"},
      {u"line.removefrom", u";", 1, u"a;\nb;;\nc", u"a\nb;\nc\n"},
      {u"line.removefrom", u"> ", 0, u"> > a\n>b\n> ", u"> a\n>b\n\n"},
      // Case counts.
      {u"line.removefrom", u"A", 0, u"ab\nAb", u"ab\nb\n"},
      {u"line.removefrom", u"", 0, u"ab", u"ab\n"},
      // The dedicated identifiers ignore "option".
      {u"line.prefix.add", u"-", 1, u"a\r\nb", u"-a\n-b\n"},
      {u"line.suffix.add", u"!", 0, u"a\nb", u"a!\nb!\n"},
      {u"line.prefix.remove", u"#", 1, u"#a\nb", u"a\nb\n"},
      {u"line.suffix.remove", u"#", 0, u"a#\n#b", u"a\n#b\n"},
      {u"LINE_REVERSE", u"", 0, u"1\n2\n3", u"3\n2\n1\n"},
      {u"LINE_REVERSE", u"", 0, u"1\n\n3\n", u"3\n\n1\n"},
      {u"line.addto", u"> ", 0, u"", u""},
      {u"LINE_REVERSE", u"", 0, u"", u""},
      {u"LINE_RANDOMIZE", u"", 0, u"", u""},
      // Not an operation: the text stays exactly as it was.
      {u"line.sort", u"x", 0, u"b\na", u"b\na"},
      {u"", u"x", 0, u"b\na", u"b\na"},
  };
  for (const LineCase& row : cases) {
    EXPECT_EQ(perform(row), row.expected) << toUtf8(row.identifier) << " on " << toUtf8(row.input);
  }
}

TEST(LineAction, AddedTextTakesTheLooksOfItsLineAndBreaksHaveNone) {
  const Attributes underlined{{AttributeName::Underline, int64_t{1}}};
  AttributedString text(u"ab", underlined);
  text.append(u"\n", {});
  text.append(u"cd", {});
  auto prefix = LineAction::actionWithIdentifier(u"line.addto", {{u"text", Value(u"> ")}});
  prefix->performAction(text);
  ASSERT_EQ(text.string(), u"> ab\n> cd\n");
  // Index 0 is the added ">" and index 3 is the "b"; index 4 is the break, and index 5 begins the
  // second line, which was plain.
  EXPECT_EQ(text.attributes(0), underlined);
  EXPECT_EQ(text.attributes(3), underlined);
  EXPECT_TRUE(text.attributes(4).empty());
  EXPECT_TRUE(text.attributes(5).empty());

  auto suffix =
      LineAction::actionWithIdentifier(u"line.addto", {{u"text", Value(u"!")}, {u"option", Value(1)}});
  // Works on the result of the prefix step, so "!" now stands at index 4 and the break has moved
  // to 5.
  suffix->performAction(text);
  ASSERT_EQ(text.string(), u"> ab!\n> cd!\n");
  EXPECT_EQ(text.attributes(4), underlined);
  EXPECT_TRUE(text.attributes(5).empty());
}

// Takes its text by value, so the caller's source stays unchanged for comparison.
AttributedString reversedLines(AttributedString text) {
  LineAction::actionWithIdentifier(u"LINE_REVERSE")->performAction(text);
  return text;
}

TEST(LineAction, ReversesAPlainTextLikeTheJoinOfItsReversedLines) {
  // Every paragraph break (CR LF, CR, NEL, U+2029) becomes "\n"; U+2028, \v and \f stay inside
  // their lines; pairs and long lines come back unit for unit.
  const String longLine = u"0123456789abcdefghij\U0001F600klmnopqrstuvwxyz\u00e9\u0301";
  const std::vector<std::pair<String, String>> cases = {
      {u"1\r\n2\r\n3", u"3\n2\n1\n"},
      {u"a\rb\r\n\r\nc\u0085d\u2029", u"d\nc\n\nb\na\n"},
      {u"a\u2028b\vc\fd\ne", u"e\na\u2028b\vc\fd\n"},
      {u"\n", u"\n"},
      {u"\r\n\r\n", u"\n\n"},
      {u"x", u"x\n"},
      {longLine + u"\n" + longLine + u"!\r\n\n", u"\n" + longLine + u"!\n" + longLine + u"\n"},
  };
  for (const auto& [input, expected] : cases) {
    const AttributedString source{String(input)};
    // Builds the same result by separate steps: find the line ranges, turn their order round, then
    // join them. The ranges point into the source, which must therefore stay as it is until the
    // join.
    LineAction::Lines lines = kq_lineRanges(source);
    LineAction::invertLines(lines);
    const AttributedString joined = LineAction::combineLineArray(source, lines);
    const AttributedString reversed = reversedLines(source);
    EXPECT_EQ(reversed.string(), expected) << toUtf8(input);
    EXPECT_EQ(reversed, joined) << toUtf8(input);
  }
}

TEST(LineAction, ReversedLinesKeepTheirRunsAndBreaksHaveNone) {
  const Attributes bold{{AttributeName::Font, int64_t{1}}};
  const Attributes red{{AttributeName::Color, int64_t{2}}};
  // A run that crosses a break, and a last line without one.
  AttributedString text(u"ab", bold);
  // The red run holds both the break and the "c". After reversal the "c" keeps its red while the
  // new break has no attributes.
  text.append(u"\r\nc", red);
  text.append(u"d", bold);
  const AttributedString reversed = reversedLines(text);
  ASSERT_EQ(reversed.string(), u"cd\nab\n");
  EXPECT_EQ(reversed.attributes(0), red);
  EXPECT_EQ(reversed.attributes(1), bold);
  EXPECT_TRUE(reversed.attributes(2).empty());
  EXPECT_EQ(reversed.attributes(3), bold);
  EXPECT_TRUE(reversed.attributes(5).empty());

  // One run over the whole text still gives attribute-free breaks.
  const AttributedString uniform = reversedLines(AttributedString(u"a\nb", bold));
  EXPECT_EQ(uniform.attributes(0), bold);
  EXPECT_TRUE(uniform.attributes(1).empty());
  EXPECT_TRUE(uniform.attributes(3).empty());
}

// Answers the numbers it was given, in turn.
class FixedSource : public RandomSource {
 public:
  explicit FixedSource(std::vector<uint64_t> numbers) : numbers_(std::move(numbers)) {}
  // Starts over after the last number, so a short list serves any number of draws. The list must
  // not be empty, as its size is the divisor.
  uint64_t next() override { return numbers_[next_++ % numbers_.size()]; }

 private:
  std::vector<uint64_t> numbers_;
  size_t next_ = 0;
};

TEST(LineAction, ShufflesWithTheSharedRandomSource) {
  test::ScopedServices services;
  // With 1 as the answer to each draw, the lines "1", "2" and "" become "2", "1", "" and then "2",
  // "", "1".
  services->random = std::make_shared<FixedSource>(std::vector<uint64_t>{1});
  AttributedString text{String(u"1\n2\n\n")};
  LineAction::actionWithIdentifier(u"LINE_RANDOMIZE")->performAction(text);
  // Swaps 0 with 1, then 1 with 2: the empty line moves like any other.
  EXPECT_EQ(text.string(), u"2\n\n1\n");
}

TEST(LineAction, CompilesFromBothLineIdentifiers) {
  for (const char16_t* identifier : {u"line.addto", u"line.removefrom"}) {
    const CommandMap::Factory* factory = CommandMap::shared().find(identifier);
    ASSERT_NE(factory, nullptr) << toUtf8(identifier);
    // No "option" is given, so both forms work at the start of the line: "xa" becomes "xxa" or
    // "a".
    UserActionPtr action = (*factory)({{u"identifier", Value(identifier)}, {u"text", Value(u"x")}});
    AttributedString text{String(u"xa")};
    action->performAction(text);
    // The String on the right makes this compare characters; two bare pointers would compare
    // addresses.
    EXPECT_EQ(text.string(), identifier == String(u"line.addto") ? u"xxa\n" : u"a\n");
  }
}

}  // namespace
}  // namespace qv
