/*
 * Checks how the batch options are built from a dictionary and from the shipped defaults, without
 * a window. The values pass from fromDictionary() or defaults() into the parameters, and from
 * there through runOptions() to a run.
 */
#include "app/BatchFileParameters.h"

#include <gtest/gtest.h>

namespace qv::app {
namespace {

// The text is stored from the start, but it counts only once useExtensionList is set. It is then
// split at runs of spaces and tabs and lowered, so "Txt " becomes "txt".
TEST(BatchFileParameters, SplitsTheExtensionListAtBlanksOnlyWhenItApplies) {
  BatchFileParameters parameters =
      BatchFileParameters::fromDictionary({{u"extensionListString", Value(u"  log   CSV \tTxt ")}});
  EXPECT_TRUE(parameters.userSpecifiedExtensions().empty());
  EXPECT_TRUE(parameters.runOptions().extensions.empty());

  parameters.useExtensionList = true;
  const std::vector<String> expected = {u"log", u"csv", u"txt"};
  EXPECT_EQ(parameters.userSpecifiedExtensions(), expected);
  EXPECT_EQ(parameters.runOptions().extensions, expected);
}

TEST(BatchFileParameters, ChoosesScrubWhenNoCleanerIsNamed) {
  EXPECT_EQ(BatchFileParameters::fromDictionary({}).options.cleanerName, String(u"#SCRUB"));
  // A number is no cleaner name and is treated like a missing one.
  EXPECT_EQ(BatchFileParameters::fromDictionary({{u"cleanerName", Value(int64_t{3})}}).options.cleanerName,
            String(u"#SCRUB"));
  // The switch is given as the text "1" and still reads as true.
  const BatchFileParameters chosen = BatchFileParameters::fromDictionary(
      {{u"cleanerName", Value(u"#QUOTE_TEXT")}, {u"useExtensionList", Value(u"1")}});
  EXPECT_EQ(chosen.options.cleanerName, String(u"#QUOTE_TEXT"));
  EXPECT_TRUE(chosen.useExtensionList);
}

TEST(BatchFileParameters, ShippedDefaultsSetEveryOption) {
  const BatchFileParameters defaults = BatchFileParameters::defaults();
  EXPECT_EQ(defaults.options.cleanerName, String(u"#SCRUB"));
  EXPECT_EQ(defaults.options.readEncoding, String(u"Automatic"));
  EXPECT_EQ(defaults.options.writeEncoding, String(u"Automatic"));
  EXPECT_EQ(defaults.options.destFolder, String(u"cleaned"));
  EXPECT_FALSE(defaults.options.useDestinationFolder);
  EXPECT_FALSE(defaults.useExtensionList);
}

}  // namespace
}  // namespace qv::app
