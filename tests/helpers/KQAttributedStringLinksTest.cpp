/*
 * Checks how web and mail addresses in attributed text become links, and how links are listed and
 * removed. Most tests run `kq_createHyperlinks` and then read the result through
 * `linkedStretches`, which pairs the visible text with the link target. The text itself must stay
 * the same, except where the MIME action decodes it.
 */
#include "helpers/KQAttributedStringLinks.h"

#include <gtest/gtest.h>

#include "actions/RemoveMimeEncodingAction.h"
#include "support/Concurrently.h"

namespace qv {
namespace {

// Each linked stretch as "text -> address".
std::vector<String> linkedStretches(const AttributedString& text) {
  std::vector<String> found;
  for (Range range : kq_rangesOfURLs(text)) {
    // The result is used without a null check, since the range was reported as linked. `std::get`
    // throws for a link stored as a `String`, so this helper suits only texts whose links are
    // `Url` values.
    const AttributeValue* link = text.attribute(AttributeName::Link, range.location);
    found.push_back(text.substring(range) + u" -> " + std::get<Url>(*link).absoluteString);
  }
  return found;
}

TEST(KQAttributedStringLinks, LinksTheAddressesWrittenInTheText) {
  struct Case {
    const char16_t* text;
    std::vector<String> links;
  };
  const std::vector<Case> cases = {
      {u"see http://a.example/x and https://b.example.",
       {u"http://a.example/x -> http://a.example/x", u"https://b.example -> https://b.example"}},
      {u"(www.a.example/p), mail me@a.example!",
       {u"www.a.example/p -> http://www.a.example/p", u"me@a.example -> mailto:me@a.example"}},
      {u"http://w.example/A_(b) done", {u"http://w.example/A_(b) -> http://w.example/A_(b)"}},
      {u"no links: www. http:// a@b", {}},
  };
  for (const Case& row : cases) {
    AttributedString text{String(row.text)};
    kq_createHyperlinks(text);
    EXPECT_EQ(text.string(), row.text);
    EXPECT_EQ(linkedStretches(text), row.links) << toUtf8(row.text);
  }
}

// Mail allows 64 characters before the "@"; a longer run is no address.
TEST(KQAttributedStringLinks, LinksMailAddressesWithLocalPartsOfUpTo64Characters) {
  const String longest = String(64, u'a') + u"@b.example";
  const struct {
    String text;
    std::vector<String> links;
  } cases[] = {
      {longest, {longest + u" -> mailto:" + longest}},
      {u"a" + longest, {}},
  };
  for (const auto& row : cases) {
    AttributedString text{row.text};
    kq_createHyperlinks(text);
    EXPECT_EQ(text.string(), row.text);
    EXPECT_EQ(linkedStretches(text), row.links) << toUtf8(row.text);
  }
}

TEST(KQAttributedStringLinks, ListsAndRemovesLinksRunByRun) {
  AttributedString text{String(u"ab cd")};
  EXPECT_TRUE(kq_extractedURLs(text).empty());
  text.addAttribute(AttributeName::Link, Url{u"x:1"}, {0, 2});
  text.addAttribute(AttributeName::Link, String(u"y"), {3, 2});
  // Underlining only index 1 splits the link over {0, 2} into two attribute runs.
  text.addAttribute(AttributeName::Underline, int64_t{1}, {1, 1});
  // The first link spans two runs and is listed once per run.
  EXPECT_EQ(kq_extractedURLs(text),
            (std::vector<AttributeValue>{Url{u"x:1"}, Url{u"x:1"}, String(u"y")}));
  // Unlike the list of addresses, the ranges join neighbouring runs with the same link, so {0, 2}
  // appears once.
  EXPECT_EQ(kq_rangesOfURLs(text), (std::vector<Range>{{0, 2}, {3, 2}}));
  kq_removeHyperlinks(text);
  EXPECT_TRUE(kq_extractedURLs(text).empty());
  EXPECT_NE(text.attribute(AttributeName::Underline, 1), nullptr);
}

TEST(RemoveMimeEncodingAction, DecodesTheTextButNotTheTargetsOfLinks) {
  AttributedString text{String(u"go http://a.example/x%20y now%21")};
  RemoveMimeEncodingAction().performAction(text);
  EXPECT_EQ(text.string(), u"go http://a.example/x y now!");
  // The link reaches past the decoded space and its target keeps "%20". Linking after decoding
  // would have ended the address at "x", so the links have to be made first.
  EXPECT_EQ(linkedStretches(text), (std::vector<String>{u"http://a.example/x y -> http://a.example/x%20y"}));
}

TEST(KQAttributedStringLinks, ThreadsLinkTheirTextsAtOnce) {
  String written;
  for (int i = 0; i < 100; ++i) written += u"see http://a.example/x or me@a.example, ";
  // Each thread edits its own `AttributedString`; the shared `written` is only read.
  qv::testing::runConcurrently(4, [&](int) {
    for (int round = 0; round < 10; ++round) {
      AttributedString text(written);
      kq_createHyperlinks(text);
      // 100 repetitions with one web and one mail address each.
      EXPECT_EQ(kq_rangesOfURLs(text).size(), 200u);
    }
  });
}

}  // namespace
}  // namespace qv
