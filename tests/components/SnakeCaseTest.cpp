/*
 * Converts names between camel case and snake case through UTF-8 tables, including inputs that do
 * not survive a round trip.
 */
#include "components/SnakeCase.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

struct Conversion {
  const char* from;
  const char* to;
};

TEST(SnakeCase, SplitsBeforeCapitalsAndKeepsRunsOfCapitalsButTheirLast) {
  // The first character is passed over when looking for capitals, so "URL" gives "u_rl". In a
  // later run, the last capital before a small letter opens the next word.
  const Conversion cases[] = {
      {"myURLProperty", "my_url_property"}, {"oneTwoThree", "one_two_three"}, {"userID", "user_id"},
      {"version2Name", "version2_name"},    {"ABCd", "a_b_cd"},               {"URL", "u_rl"},
      {"HTTPServer", "h_ttp_server"},       {"_privateKey", "_private_key"},  {"already_snake", "already_snake"},
      {"a", "a"},                           {"A", "a"},                       {"", ""},
      {"straßeÜber", "straße_über"},
  };
  for (const auto& [from, to] : cases) EXPECT_EQ(toUtf8(snakeCased(fromUtf8(from))), to) << from;
}

TEST(SnakeCase, TurnsSnakeCaseIntoCamelCaseAndKeepsOuterUnderscores) {
  // A single word keeps its case, as "_Single_" does; with several, the first is lowercased and
  // the others capitalized.
  const Conversion cases[] = {
      {"user_name", "userName"}, {"_private_key_", "_privateKey_"}, {"a__b", "aB"},
      {"MAX_WIDTH", "maxWidth"}, {"alreadyCamel", "alreadyCamel"},  {"__", "__"},
      {"", ""},                  {"_Single_", "_Single_"},          {"first_name", "firstName"},
  };
  for (const auto& [from, to] : cases) EXPECT_EQ(toUtf8(keyFromSnakeCase(fromUtf8(from))), to) << from;
}

}  // namespace
}  // namespace qv
