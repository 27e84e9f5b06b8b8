/*
 * Checks that cleanFiles turns a dictionary of options into a complete batch run, returns the log
 * lines as its result and writes the cleaned copy under a new name.
 */
#include "client/CleanFiles.h"

#include <gtest/gtest.h>

#include "support/ScopedServices.h"
#include "support/TemporaryFolder.h"

namespace qv {
namespace {

TEST(CleanFiles, RunsABatchWithAScriptsArgumentsAndAnswersItsLog) {
  test::ScopedServices services;
  services.startBuiltinEngine();
  test::TemporaryFolder folder;
  const std::filesystem::path file = folder.write("a.txt", "caf\xC3\xA9  bar");
  // The added text makes the output clean-a.txt, which is why the source can still be compared
  // unchanged at the end.
  const std::vector<String> log = cleanFiles({file}, {{u"cleanerName", Value(u"#REMOVE_EXTRA_SPACES")},
                                                      {u"writeEncoding", Value(u"Western (ISO Latin 1)")},
                                                      {u"useAddTextToName", Value(true)},
                                                      {u"textToAdd", Value(u"clean-")}});
  EXPECT_EQ(log, (std::vector<String>{u"---CleanFiles---", u"Cleaner: \"Remove Extra Spaces\"", u"Files:",
                                      u"-: " + fromUtf8(file.string()) +
                                          u"  [public.plain-text][r:Unicode (UTF-8)][w:Western (ISO Latin 1)]",
                                      u"--end---"}));
  // The accented letter is read as the two bytes C3 A9 and written as the single byte E9, so the
  // chosen write encoding reached the file.
  EXPECT_EQ(folder.read("clean-a.txt"), "caf\xE9 bar");
  EXPECT_EQ(folder.read("a.txt"), "caf\xC3\xA9  bar");
}

}  // namespace
}  // namespace qv
