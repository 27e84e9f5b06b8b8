#include "helpers/LiteralCharacters.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(LiteralCharacters, ReplacesEveryEscapeOfTheGrammar) {
  struct Case {
    String typed;
    String expected;
  };
  const Case cases[] = {
      {u"a\\tb", u"a\tb"},
      {u"\\n\\r\\f\\v\\s", u"\n\r\f\v "},
      {u"\\\\n", u"\\n"},  // the inserted backslash is not read again
      {u"\\u00e9", u"\u00e9"},
      {u"\\u00E9x", u"\u00e9x"},
      {u"\\d{65}", u"A"},
      {u"\\d{ +66}z", u"Bz"},
      {u"\\x{41}", u"A"},
      {u"\\x{1F600}", u"\U0001F600"},       // beyond 0xFFFF: the surrogate pair
      {u"\\d{1114111}", u"\U0010FFFF"},
      {u"\\.", u"."},
      {u"\\a\\e\\q\\w\\Z", u"aeqwZ"},        // any other character loses its backslash
      {u"end\\", u"end\\"},                   // a final backslash stays
      {u"\\d", u"\\d"},
      {u"\\x", u"\\x"},
      {u"\\dx", u"\\dx"},
      {u"\\d{}", u"\\d{}"},
      {u"\\x{zz}", u"\\x{zz}"},
      {u"\\u12", u"\\u12"},                   // fewer than four characters follow
      {u"\\uzzzz", u"\\uzzzz"},
      {u"\\d{-5}", u"\\d{-5}"},               // negative: stays as typed
      {u"\\x{110000}", u"\\x{110000}"},       // beyond Unicode: stays
      {u"\\d{99999999999999999999}", u"\\d{99999999999999999999}"},
      {u"", u""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(kq_stringByProcessingLiteralCharacters(c.typed), c.expected) << toUtf8(c.typed);
  }
}

TEST(LiteralCharacters, UnclosedBraceCoversOnlyTheDigitsRead) {
  EXPECT_EQ(kq_stringByProcessingLiteralCharacters(u"\\d{66"), u"B");
  EXPECT_EQ(kq_stringByProcessingLiteralCharacters(u"\\d{66 and \\t more"), u"B and \t more");
  EXPECT_EQ(kq_stringByProcessingLiteralCharacters(u"\\x{41BCz rest"), u"\u41BCz rest");
}

}  // namespace
}  // namespace qv
