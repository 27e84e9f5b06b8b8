/*
 * Pins down how a Value compares, copies and converts. Two families of getters are set against
 * each other: the strict ones refuse to turn text, booleans or reals into integers, while the
 * lenient ones convert between numbers, booleans and text. Last come the free functions that read
 * a number or a truth value from the start of a text.
 */
#include "platform/Value.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qv {
namespace {

TEST(Value, KindsStayApart) {
  EXPECT_NE(Value(true), Value(1));
  EXPECT_NE(Value(1), Value(1.0));
  EXPECT_NE(Value(u"1"), Value(1));
  EXPECT_NE(Value(Date{1}), Value(1.0));
  EXPECT_NE(Value(Uid{1}), Value(1));
  EXPECT_NE(Value(*Decimal::parse("1")), Value(1));
  // Decimals compare by amount, so trailing zeros make no difference.
  EXPECT_EQ(Value(*Decimal::parse("1.50")), Value(*Decimal::parse("1.5")));
  EXPECT_TRUE(Value(Decimal()).isNumber());
  EXPECT_EQ(Value(true).kind(), Value::Kind::Bool);
  // An unsigned argument that fits int64_t is held as Integer, so 5 equals 5 whichever type it
  // came from; UINT64_MAX does not fit and stays Unsigned.
  EXPECT_EQ(Value(uint64_t{5}).kind(), Value::Kind::Integer);
  EXPECT_EQ(Value(uint64_t{5}), Value(5));
  EXPECT_EQ(Value(UINT64_MAX).kind(), Value::Kind::Unsigned);
  EXPECT_EQ(Value(INT64_MIN).kind(), Value::Kind::Integer);
  EXPECT_TRUE(Value().isNone());
}

TEST(Value, CopiesAreDeepAndMovesLeaveNone) {
  Value original(Value::Dictionary{{u"list", Value::Array{1, u"two", Value::Dictionary{{u"x", 3.5}}}}});
  Value copy = original;
  EXPECT_EQ(copy, original);
  (*copy.find(u"list")->array())[0] = Value(false);
  EXPECT_NE(copy, original);
  // The original still holding 1 shows that the write went to a separate nested array.
  EXPECT_EQ((*original.find(u"list")->array())[0], Value(1));

  Value moved = std::move(copy);
  // A moved-from Value must be None, not merely in some unspecified state.
  EXPECT_TRUE(copy.isNone());  // NOLINT(bugprone-use-after-move): documented
  EXPECT_EQ(moved.find(u"list")->array()->at(0), Value(false));
}

TEST(Value, DictionaryEqualityIsKeyByKey) {
  Value a(Value::Dictionary{{u"a", 1}, {u"b", Value::Array{}}});
  Value b(Value::Dictionary{{u"b", Value::Array{}}, {u"a", 1}});
  Value c(Value::Dictionary{{u"a", 1}, {u"b", Value::Array{Value()}}});
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  EXPECT_EQ(a.find(u"missing"), nullptr);
  // A lookup in something other than a dictionary gives null, just as a missing key does.
  EXPECT_EQ(Value(1).find(u"a"), nullptr);
}

TEST(Value, StrictGettersGiveTheFallbackForOtherKinds) {
  Value text(u"12");
  EXPECT_EQ(text.integerOr(-1), -1);
  EXPECT_EQ(text.stringOr(u"x"), u"12");
  EXPECT_EQ(text.array(), nullptr);
  EXPECT_EQ(Value(7).realOr(-1), -1);  // an Integer is not a Real
  EXPECT_EQ(Value(7.5).integerOr(-1), -1);
  EXPECT_EQ(Value(1).boolOr(false), false);
  EXPECT_EQ(Value(true).integerOr(-1), -1);
  // Between the integer kinds, a value that is too large is clamped to INT64_MAX, but a negative
  // one read as unsigned gives the fallback.
  EXPECT_EQ(Value(UINT64_MAX).integerOr(), INT64_MAX);
  EXPECT_EQ(Value(UINT64_MAX).unsignedOr(), UINT64_MAX);
  EXPECT_EQ(Value(-3).unsignedOr(9), 9u);
  EXPECT_EQ(Value(Data{1, 2}).data()->size(), 2u);
  EXPECT_EQ(Value(Uid{4}).uid()->value, 4u);
}

TEST(Value, LenientGettersConvertNumbersAndNumericText) {
  struct Case {
    Value value;
    int64_t integer;
    double real;
    bool flag;
    String text;
  };
  // Conversion to an integer drops the fraction towards zero, so -2.75 gives -2, and clamps what
  // is too large, so 1e300 gives INT64_MAX. Text with no number, such as YES, gives 0 and not the
  // fallback.
  const Case cases[] = {
      {Value(true), 1, 1, true, u"1"},
      {Value(false), 0, 0, false, u"0"},
      {Value(-42), -42, -42, true, u"-42"},
      {Value(UINT64_MAX), INT64_MAX, 18446744073709551615.0, true, u"18446744073709551615"},
      {Value(-2.75), -2, -2.75, true, u"-2.75"},
      {Value(1e300), INT64_MAX, 1e300, true, u"1e+300"},
      {Value(0.1), 0, 0.1, true, u"0.1"},
      {Value(u"  12.5kg"), 12, 12.5, true, u"  12.5kg"},
      {Value(u"YES"), 0, 0, true, u"YES"},
      {Value(*Decimal::parse("-12.75")), -12, -12.75, true, u"-12.75"},
      {Value(*Decimal::parse("1e30")), INT64_MAX, 1e30, true, u"1000000000000000000000000000000"},
      {Value(*Decimal::parse("0.000")), 0, 0, false, u"0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(toUtf8(c.text));
    // No row expects -9, so a fallback slipping through would show up.
    EXPECT_EQ(c.value.integerValue(-9), c.integer);
    EXPECT_EQ(c.value.doubleValue(-9), c.real);
    EXPECT_EQ(c.value.boolValue(false), c.flag);
    EXPECT_EQ(c.value.stringValue(u"fallback"), c.text);
  }
  // NaN counts as a number: it gives 0, not the fallback.
  EXPECT_EQ(Value(std::nan("")).integerValue(-9), 0);
  for (const Value& other :
       {Value(), Value(Data{1}), Value(Value::Array{1}), Value(Date{5}), Value(Uid{1})}) {
    EXPECT_EQ(other.integerValue(-9), -9);
    EXPECT_EQ(other.doubleValue(-9), -9);
    EXPECT_EQ(other.boolValue(true), true);
    EXPECT_EQ(other.stringValue(u"fallback"), u"fallback");
  }
}

TEST(StringNumbers, IntegerValueReadsAPrefixAndSaturates) {
  // A sign must touch its digits, so "- 5" gives 0. One past INT64_MAX clamps and does not wrap
  // round to a negative number.
  const std::pair<const char16_t*, int64_t> cases[] = {
      {u"  -12abc", -12},
      {u"+7", 7},
      {u"\t\n 0042", 42},
      {u"9223372036854775807", INT64_MAX},
      {u"9223372036854775808", INT64_MAX},
      {u"-9223372036854775808", INT64_MIN},
      {u"-99999999999999999999999", INT64_MIN},
      {u"12.9", 12},
      {u"abc", 0},
      {u"- 5", 0},
      {u"", 0},
      {u"\u00A0\u30003", 3},  // Unicode white space
  };
  for (auto [text, expected] : cases) EXPECT_EQ(integerValue(text), expected) << toUtf8(text);
}

TEST(StringNumbers, DoubleValueReadsLikeStrtodInTheCLocale) {
  // The decimal mark is a point, so "1,5" stops at the comma and gives 1.
  const std::pair<const char16_t*, double> cases[] = {
      {u" 3.5e2x", 350}, {u"1,5", 1}, {u"-.5", -0.5}, {u"+2", 2}, {u"", 0}, {u"x1", 0}, {u"1e999", HUGE_VAL},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(doubleValue(text), expected) << toUtf8(text);
}

TEST(StringNumbers, BoolValueLooksAtTheFirstCharacter) {
  // White space, a sign and leading zeros are passed over; then Y, T or a nonzero digit means
  // true. So 0001 is true, but 0x1 is false because x follows the zero.
  const std::pair<const char16_t*, bool> cases[] = {
      {u"YES", true}, {u"yes", true},   {u"true", true}, {u" T", true},  {u"0001", true},
      {u"+1", true},  {u"-5", true},    {u"000", false}, {u"-0", false}, {u"no", false},
      {u"", false},   {u"Nope", false}, {u"0x1", false},
  };
  for (auto [text, expected] : cases) EXPECT_EQ(boolValue(text), expected) << toUtf8(text);
}

}  // namespace
}  // namespace qv
