/*
 * Checks how match modifiers are written to a dictionary and read back, including what absent or
 * mistyped entries turn into.
 */
#include "engine/QVMatchModifierOptions.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(QVMatchModifierOptions, DictionaryRoundTripWritesAllFourKeys) {
  QVMatchModifierOptions options;
  options.invertMatch = true;
  options.skipMatches = 2;
  options.limitMatches = 3;
  options.direction = 1;
  Value::Dictionary form = options.dictionary();
  EXPECT_EQ(form, (Value::Dictionary{{u"result_modifier_invert", Value(true)},
                                     {u"result_modifier_skip", Value(2)},
                                     {u"result_modifier_limit", Value(3)},
                                     {u"result_modifier_direction", Value(1)}}));
  EXPECT_EQ(QVMatchModifierOptions(form), options);
  // Default values are written out too, so a stored form does not depend on what a reader takes as
  // default.
  EXPECT_EQ(QVMatchModifierOptions().dictionary().size(), 4u);
}

TEST(QVMatchModifierOptions, MissingOrMistypedValuesReadAsDefaults) {
  // Text is not converted: "YES" does not become true and "4" does not become 4. The limit key is
  // absent altogether, and all four fields end at their defaults.
  QVMatchModifierOptions options(Value::Dictionary{{u"result_modifier_invert", Value(u"YES")},
                                                   {u"result_modifier_skip", Value(u"4")},
                                                   {u"result_modifier_direction", Value::Array{}}});
  EXPECT_EQ(options, QVMatchModifierOptions());

  // updateWith resets fields whose keys are absent.
  options.limitMatches = 9;
  // The dictionary describes the complete state and is not merged into it: with the skip key
  // alone, the limit goes from 9 back to 0.
  options.updateWith(Value::Dictionary{{u"result_modifier_skip", Value(5)}});
  EXPECT_EQ(options.skipMatches, 5);
  EXPECT_EQ(options.limitMatches, 0);
}

}  // namespace
}  // namespace qv
