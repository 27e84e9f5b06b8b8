/*
 * Checks how insert data turns a chosen item into pattern text and how it is loaded. Two tests
 * work on values directly: one adds a count and a capture, the other fills a category's template.
 * The other two load data from disk, first the program's own resource, whose categories and items
 * must all resolve, then files that can't be used, which must give empty data and a log line
 * instead of a failure.
 */
#include "editor/find/QVTextFindInsertData.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/FileIO.h"
#include "platform/Log.h"

namespace qv::editor {
namespace {

// One row of the table below. The options read count type, minimum, maximum, capture.
struct CountCase {
  CountOptions options;
  const char16_t* value;
  const char16_t* expected;
};

TEST(QVTextFindInsertData, AppendsTheCountAndWrapsTheCapture) {
  // Types 0 to 5 give nothing, *, +, {n}, {n,} and {n,m}; an unknown type such as 9 adds nothing.
  // Types that need no minimum or maximum ignore the numbers. The capture goes around the count,
  // and a value already in parentheses isn't wrapped a second time.
  for (const CountCase& c : {
           CountCase{{0, 1, 99, false}, u"\\d", u"\\d"},
           CountCase{{1, 1, 99, false}, u"\\d", u"\\d*"},
           CountCase{{2, 1, 99, false}, u"\\d", u"\\d+"},
           CountCase{{3, 4, 99, false}, u"\\d", u"\\d{4}"},
           CountCase{{4, 2, 99, false}, u"\\d", u"\\d{2,}"},
           CountCase{{5, 2, 7, false}, u"\\d", u"\\d{2,7}"},
           CountCase{{5, 3, 0, false}, u"\\d", u"\\d{3,}"},   // no maximum, not "{3,3}"
           CountCase{{5, 5, 2, false}, u"\\d", u"\\d{5,5}"},  // the maximum rises to the minimum
           CountCase{{9, 5, 2, false}, u"\\d", u"\\d"},
           CountCase{{0, 1, 99, true}, u"\\d", u"(\\d)"},
           CountCase{{2, 1, 99, true}, u"\\d", u"(\\d+)"},
           CountCase{{0, 1, 99, true}, u"(x)", u"(x)"},
       }) {
    EXPECT_EQ(QVTextFindInsertData::adjustForCaptureAndCount(c.value, c.options), c.expected)
        << c.options.countType << " " << c.options.countMin << " " << c.options.countMax;
  }
}

TEST(QVTextFindInsertData, AppliesTheCategoryTemplate) {
  const QVTextFindInsertData data(Value::Dictionary{
      {u"defn", Value(Value::Dictionary{
                    {u"cat-set", Value(Value::Dictionary{{u"template", Value(u"[$0$0]")}})},
                    {u"cat-prop", Value(Value::Dictionary{{u"template", Value(u"\\p{$0}")},
                                                          {u"template-negate", Value(u"\\P{$0}")}})},
                })}});
  // Every $0 in the template is replaced, not just the first.
  EXPECT_EQ(data.templateAdjustedValue(u"a", u"cat-set", false), u"[aa]");
  EXPECT_EQ(data.templateAdjustedValue(u"a", u"cat-set", true), u"a");  // no negated template
  EXPECT_EQ(data.templateAdjustedValue(u"L", u"cat-prop", true), u"\\P{L}");
  EXPECT_EQ(data.templateAdjustedValue(u"a", u"cat-none", false), u"a");
}

TEST(QVTextFindInsertData, ItsResourceOffersCategoriesForEveryFieldType) {
  const QVTextFindInsertData data = QVTextFindInsertData::load();
  ASSERT_FALSE(data.empty());
  for (int64_t fieldType = 0; fieldType < 4; ++fieldType) {
    const std::vector<String> categories = data.categoryList(fieldType);
    ASSERT_FALSE(categories.empty()) << fieldType;
    for (const String& category : categories) {
      EXPECT_FALSE(data.text(category, u"name").empty());
      // A category lists its items by id, so an id without a definition would leave a row with
      // nothing to show.
      for (const String& item : data.itemsOfCategory(category)) EXPECT_NE(data.definition(item), nullptr);
    }
  }
  EXPECT_FALSE(data.itemsOfCategory(u"cat-textchar").empty());
  // The second argument asks for the long form.
  EXPECT_EQ(data.itemValue(u"char-letter", true), u"\\p{Letter}");
  EXPECT_EQ(data.itemValue(u"char-digit", true), u"\\d");  // no long form: the value
}

TEST(QVTextFindInsertData, AnUnreadableFileGivesEmptyDataAndALogLine) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "qv-insert-data.plist";
  // Well-formed, but the root is an array where a dictionary is needed. The write call returns its
  // error, so false means the file was written.
  ASSERT_FALSE(platform::writeFileAtomically(path, "<plist><array/></plist>"));
  platform::Log::Capture log;
  EXPECT_TRUE(QVTextFindInsertData::load(path).empty());
  EXPECT_TRUE(QVTextFindInsertData::load(path.string() + "-missing").empty());
  // The wrong root and the missing file log the same line, hence two equal entries.
  EXPECT_EQ(log.systemLines(), (std::vector<std::string>(2, "Error!! Unable to load Insert Data file!!")));
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace qv::editor
