/*
 * Feeds HTML source to the action as plain text and compares the string that is left. The fixture
 * starts the engine first, because the extraction depends on built-in cleaners. The tests cover
 * dropped blocks, very long input, quoted attribute values and text without tags.
 */
#include "actions/HTMLTextAction.h"

#include <gtest/gtest.h>

#include "engine/CleanEntry.h"
#include "support/ScopedServices.h"

namespace qv {
namespace {

// The extraction runs built-in cleaners by name, so it needs a started engine.
class HTMLTextActionTest : public ::testing::Test {
 protected:
  void SetUp() override { services_.startBuiltinEngine(); }

  static String extract(const String& html) {
    AttributedString text(html);
    HTMLTextAction().performAction(text);
    return text.string();
  }

  test::ScopedServices services_;
};

TEST_F(HTMLTextActionTest, DropsStyleAndScriptBlocksWithTheirContents) {
  EXPECT_EQ(extract(u"<HTML><Style type=\"text/css\">\nbody {\n color: red;\n}\n</style>"
                    u"<p>Hi</p><script>\nvar a = 1 < 2;\n</script></HTML>"),
            u"Hi");
}

TEST_F(HTMLTextActionTest, DropsBlocksAndTagsOfAMillionCharacters) {
  String css;
  while (css.size() < 1'000'000) css += u"p { color: red; }\u2028\n";
  const String script = String(1'000'000, u'x');
  const String value = String(1'000'000, u'v');
  EXPECT_EQ(extract(u"<style>" + css + u"</style>a<script>" + script + u"</script>b<a title=\"" + value + u"\">c</a>"),
            u"abc");
}

TEST_F(HTMLTextActionTest, RemovesATagWhoseQuotedValueHoldsAGreaterThanSign) {
  // Both quoted values hold a ">". If the first one ended the tag, the rest of the attributes
  // would show up in front of "link".
  EXPECT_EQ(extract(u"<a title=\"a > b\" alt='>'>link</a>"), u"link");
}

TEST_F(HTMLTextActionTest, CleansTextWithoutTags) {
  EXPECT_EQ(extract(u"a\t&lt;b&gt;   c"), u"a<b> c");
}

}  // namespace
}  // namespace qv
