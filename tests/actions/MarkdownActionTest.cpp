/*
 * Tests the Markdown action in its replace, append and preview forms, and the static rewrite from
 * HTML back to Markdown. The plain string cases go through perform, which wraps a string, runs one
 * action on it and reads the string back; the font and colour case builds its attributed text
 * itself. The preview presenter is static state shared by the actions, so the test that sets it
 * also takes it off before it ends.
 */
#include "actions/MarkdownAction.h"

#include <gtest/gtest.h>

#include "platform/AttributedString.h"
#include "platform/FontManager.h"
#include "support/Concurrently.h"

namespace qv {
namespace {

using Type = MarkdownAction::ActionType;

String perform(Type type, const String& text) {
  AttributedString attributed(text);
  MarkdownAction(type).performAction(attributed);
  return attributed.string();
}

TEST(MarkdownAction, ReplacesMarkdownByItsHtmlInTheFixedPitchFont) {
  AttributedString text(u"# Title", {{AttributeName::Color, Color::white()}});
  MarkdownAction().performAction(text);
  EXPECT_EQ(text.string(), u"<h1>Title</h1>\n");
  Range run;
  const Attributes& attributes = text.attributes(0, &run);
  // The run found at index 0 spans the whole result, so the font and the black that replaces the
  // white hold for the last character as well as the first.
  EXPECT_EQ(run.length, text.length());
  EXPECT_EQ(attributes.at(AttributeName::Font),
            AttributeValue(platform::FontManager::shared()->userFixedPitchFontOfSize(12)));
  EXPECT_EQ(attributes.at(AttributeName::Color), AttributeValue(Color::black()));
}

TEST(MarkdownAction, OmitsRawHtml) {
  EXPECT_EQ(perform(Type::replace, u"<script>alert(1)</script>"), u"<!-- raw HTML omitted -->\n");
}

TEST(MarkdownAction, AppendsTheHtmlUnlessThereIsNone) {
  EXPECT_EQ(perform(Type::append, u"a"), u"a\n\n<p>a</p>\n");
  // White space alone renders to no HTML, and the result is then empty: the original blanks go
  // too.
  EXPECT_EQ(perform(Type::append, u"  \n \n"), u"");
}

struct Presenter : MarkdownPreviewPresenter {
  void showPreviewWithHTMLString(const String& html) override { shown.push_back(html); }
  std::vector<String> shown;
};

TEST(MarkdownAction, PreviewShowsTheHtmlAndKeepsTheText) {
  EXPECT_EQ(perform(Type::preview, u"*a*"), u"*a*");  // no presenter: nothing happens
  auto presenter = std::make_shared<Presenter>();
  MarkdownAction::setPreviewPresenter(presenter);
  EXPECT_EQ(perform(Type::preview, u"*a*"), u"*a*");
  EXPECT_EQ(perform(Type::preview, u" "), u" ");  // empty HTML is not shown
  // Taken off before the check, so that later tests start without a presenter; the shared pointer
  // held here keeps the recorded strings alive.
  MarkdownAction::setPreviewPresenter(nullptr);
  EXPECT_EQ(presenter->shown, std::vector<String>{u"<p><em>a</em></p>\n"});
}

TEST(MarkdownAction, RewritesSimpleHtmlAsMarkdown) {
  // Line break tags vanish without leaving a break, so a, b and c join up as abc. A paragraph tag
  // with a class stays as it is, while the plain one beside it becomes its text and a line break.
  const struct {
    const char16_t* html;
    const char16_t* markdown;
  } cases[] = {
      {u"<html><body><h2>T</h2></body></html>", u"## T\n"},
      {u"<strong>s</strong> <em>e</em>", u"__s__ *e*"},
      {u"a<br/>b<br>c<hr/>", u"abc\n-------\n"},
      {u"<a title=\"t\" href=\"http://x.org\">x</a>", u"[x](http://x.org)"},
      {u"<p class=\"c\">p</p><p>q</p>", u"<p class=\"c\">p</p>q\n"},
      // "." does not cross a line break, so a body opened on line two keeps its tag and what is before it.
      {u"<html>\n<body>b</body>", u"<html>\n<body>b"},
      {u"<h1>a\nb</h1><span>s</span>", u"<h1>a\nb</h1><span>s</span>"},
  };
  for (const auto& row : cases) EXPECT_EQ(MarkdownAction::htmlToMarkdown(row.html), row.markdown) << toUtf8(row.html);
}

TEST(MarkdownAction, ThreadsRewriteHtmlAtOnce) {
  String html = u"<html><body>";
  for (int i = 0; i < 100; ++i) html += u"<h2>T</h2><p><em>a</em> <a href=\"u\">b</a></p>";
  html += u"</body></html>";
  // One run made alone gives the reference; each concurrent rewrite of the same input must equal
  // it.
  const String markdown = MarkdownAction::htmlToMarkdown(html);
  qv::testing::runConcurrently(4, [&](int) {
    for (int round = 0; round < 10; ++round) EXPECT_EQ(MarkdownAction::htmlToMarkdown(html), markdown);
  });
}

}  // namespace
}  // namespace qv
