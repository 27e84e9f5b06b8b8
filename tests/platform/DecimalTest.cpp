/*
 * Checks a decimal number type that is parsed from text, printed in a normal form and converted to
 * and from doubles and 64-bit integers. Equality goes by value, so different spellings of a number
 * must print and compare alike. Conversions that cannot give a proper result return an empty
 * optional.
 */
#include "platform/Decimal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

// A text that fails to parse is recorded as a failure and replaced by zero, so the calling test
// runs on without touching an empty optional.
Decimal decimal(std::string_view text) {
  std::optional<Decimal> parsed = Decimal::parse(text);
  EXPECT_TRUE(parsed) << text;
  return parsed.value_or(Decimal());
}

TEST(Decimal, KeepsEveryDigitAndComparesByValue) {
  // Pairs of written form and normal form: no exponent, plus sign or needless zeros, and no
  // negative zero. The long row has 38 digits.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"12.50", "12.5"},  {"-.5", "-0.5"},    {"+007", "7"},       {"0.050", "0.05"},
      {"1e3", "1000"},    {"1.5E-3", "0.0015"}, {"-0", "0"},       {"0e9", "0"},
      {"123.456", "123.456"},
      {"3.1415926535897932384626433832795028841", "3.1415926535897932384626433832795028841"},
  };
  for (const auto& [written, text] : cases) EXPECT_EQ(decimal(written).text(), text) << written;
  EXPECT_EQ(decimal("1.50"), decimal("1.5"));
  EXPECT_EQ(decimal("-0.0"), Decimal());
  EXPECT_NE(decimal("1.5"), decimal("-1.5"));
}

TEST(Decimal, RefusesOtherTextAndWhatDoesNotFit) {
  // Spaces around the number are refused too. The last three have the right form but do not fit:
  // 1e401 is just beyond the accepted 1e400, and the last has 39 digits.
  for (std::string_view text : {"", ".", "-", "1e", "1e+", "1.2.3", "+-1", "1 ", " 1", "0x10", "inf", "1,5",
                                "1e401", "1e-439", "123456789012345678901234567890123456789"}) {
    EXPECT_FALSE(Decimal::parse(text)) << text;
  }
}

TEST(Decimal, ConvertsDoublesThroughTheirShortestText) {
  // The exact binary value of 0.1 has many more digits; the shortest text that reads back as the
  // same double is what counts.
  EXPECT_EQ(Decimal::fromDouble(0.1)->text(), "0.1");
  EXPECT_EQ(Decimal::fromDouble(-2.5e-7)->text(), "-0.00000025");
  EXPECT_EQ(Decimal::fromDouble(5e-324)->doubleValue(), 5e-324);
  EXPECT_EQ(Decimal::fromDouble(std::numeric_limits<double>::max())->doubleValue(), std::numeric_limits<double>::max());
  EXPECT_FALSE(Decimal::fromDouble(std::numeric_limits<double>::infinity()));
  EXPECT_FALSE(Decimal::fromDouble(std::nan("")));
  // A decimal may lie outside the range of double: too large becomes infinity, too small becomes
  // zero.
  EXPECT_EQ(decimal("1e400").doubleValue(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(decimal("-1e-400").doubleValue(), 0.0);
}

TEST(Decimal, GivesIntegersOnlyWhenItIsOneThatFits) {
  EXPECT_EQ(decimal("9223372036854775807").int64Value(), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(decimal("-9223372036854775808").int64Value(), std::numeric_limits<int64_t>::min());
  // One past the largest signed value is refused rather than wrapped, yet it still fits the
  // unsigned type as 2^63.
  EXPECT_FALSE(decimal("9223372036854775808").int64Value());
  EXPECT_EQ(decimal("9223372036854775808").uint64Value(), uint64_t{1} << 63);
  EXPECT_EQ(decimal("18446744073709551615").uint64Value(), std::numeric_limits<uint64_t>::max());
  EXPECT_FALSE(decimal("18446744073709551616").uint64Value());
  EXPECT_FALSE(decimal("-1").uint64Value());
  EXPECT_FALSE(decimal("1.5").int64Value());
  EXPECT_EQ(decimal("12e2").int64Value(), 1200);
  // Truncation goes toward zero: -12.99 becomes -12, not -13.
  EXPECT_EQ(decimal("-12.99").truncated(), decimal("-12"));
  EXPECT_EQ(decimal("0.99").truncated(), Decimal());
}

}  // namespace
}  // namespace qv
