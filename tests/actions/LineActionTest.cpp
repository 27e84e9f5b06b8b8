#include "actions/LineAction.h"

#include <gtest/gtest.h>

#include "engine/CommandMap.h"
#include "helpers/KQArrayUtilities.h"
#include "platform/AttributeValue.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

struct LineCase {
  const char16_t* identifier;
  const char16_t* text;  // the "text" parameter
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
  EXPECT_EQ(text.attributes(0), underlined);
  EXPECT_EQ(text.attributes(3), underlined);
  EXPECT_TRUE(text.attributes(4).empty());
  EXPECT_TRUE(text.attributes(5).empty());

  auto suffix =
      LineAction::actionWithIdentifier(u"line.addto", {{u"text", Value(u"!")}, {u"option", Value(1)}});
  suffix->performAction(text);
  ASSERT_EQ(text.string(), u"> ab!\n> cd!\n");
  EXPECT_EQ(text.attributes(4), underlined);
  EXPECT_TRUE(text.attributes(5).empty());
}

// Answers the numbers it was given, in turn.
class FixedSource : public RandomSource {
 public:
  explicit FixedSource(std::vector<uint64_t> numbers) : numbers_(std::move(numbers)) {}
  uint64_t next() override { return numbers_[next_++ % numbers_.size()]; }

 private:
  std::vector<uint64_t> numbers_;
  size_t next_ = 0;
};

TEST(LineAction, ShufflesWithTheSharedRandomSource) {
  test::ScopedServices services;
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
    UserActionPtr action = (*factory)({{u"identifier", Value(identifier)}, {u"text", Value(u"x")}});
    AttributedString text{String(u"xa")};
    action->performAction(text);
    EXPECT_EQ(text.string(), identifier == String(u"line.addto") ? u"xxa\n" : u"a\n");
  }
}

}  // namespace
}  // namespace qv
